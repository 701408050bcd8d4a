#pragma once
// The milk offer's trucks in the New Factory: while the offer's effect runs and the entry of its route is
// free, one full truck comes in (an idle one from the pool, or a new one from the template's builder), pours
// its load into the milk storage and leaves; 7 s after it sets off the offer counts again and the entry is
// free. So one accepted offer brings one truck, and a second acceptance while a truck uses the entry only
// adds effect time.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class AdsItems;
class MilkTruck;

class AdsMilkTruck : public BaseBehavior {
public:
    // The template truck, and the builder of another one beside it (templates are builders).
    eng::Ref<MilkTruck> adsMilkTruck;
    std::function<MilkTruck*()> newTruck;
    // Shown while a truck pours at the last point of the enter route.
    eng::Ref<eng::GameObject> uploadFx;
    PathCellList lstEnter;
    PathCellList lstLeave;
    std::deque<eng::Ref<MilkTruck>> adsVehicles;
    eng::Ref<AdsItems> adsUI;
    // Every truck made so far, the template first.
    std::vector<eng::Ref<MilkTruck>> lstTrucks;

    void Start() override;

    // The milk offer's effect state, each frame while it runs.
    void AdsEffectState(bool on);
    void AddNewAdsTruck();
    PathCellList GetEnterPath() const { return lstEnter; }
    PathCellList GetLeavePath() const { return lstLeave; }
    void AdsTruckLeave(MilkTruck* truck);
    void MilkTruckEnd(MilkTruck* truck);
    // Milk the trucks poured into the storage since the scene started.
    std::int64_t PouredMilk() const;
};
