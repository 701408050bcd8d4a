#pragma once
// The New Factory's packing building (area type Packing 10). Cheese forklifts unload ripened cheese onto its
// shelf; the cheese porter (tag 1) carries a load to the packing machine while the machine is idle, and
// every drop pays the packing income once and starts one cut; the box porter (tag 2) carries finished boxes
// to the area's box store. Unit 1001 is the pay per drop, 1002 the speed of both porters, the machine and
// its workers.
//
// The shelf starts with 8 pieces at every scene start (its content is not saved); the machine starts empty.

#include "economy/building_base.h"
#include "economy/path_cell.h"
#include "engine/core/ref.h"

class GoodsPorter;
class GoodsShelf;
class PackedCheeses;
class PackingMachine;

class CheesePacking : public BuildingBase {
public:
    static constexpr int kStartPieces = 8;

    eng::Ref<GoodsShelf> cheeseShelf;
    eng::Ref<PackingMachine> packingMachine;
    eng::Ref<GoodsPorter> cheesePorter;
    eng::Ref<GoodsPorter> boxPorter;
    eng::Ref<PackedCheeses> cheeseStorage;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    void Unlock(int id) override;
    bool TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                              PathCellList& putDownPath) override;
    float GetIcomeOneMin() override;

    // The box store is full.
    bool IsStopMachine() const;
    // The shelf's put-down point while the building is unlocked, free and with room for `upload`.
    bool TryGetTruckUploadPoint(int upload, PathCell*& putdown);
    // One drop's pay before double income: unit 1001 x the income ratio x (1 + the manager's buff).
    float PackingIncome();
    void EarnIncome();

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
};
