#pragma once
// The Head Factory office (area Office, building 81): no production of its own; its units are the vehicle
// fleet's attributes. Each unit level becomes a speed, a number of active vehicles or a capacity on the
// vehicles, and reports its mission condition.
//
// The fleet: the three milk trucks (units 801 speed, 802 number, 803 capacity), the two soaking forklifts
// (811 speed and turn rate, 812 number, 813 carry size), the two ripening forklifts (821-823, taken from the
// drying building's list), the order office's trucks and box carriers (831 carrier speed, 832 number of
// trucks) and the two packing forklifts (841-843, set by the scene), each as a case of UpdateUnit. The
// ripening and packing forklifts' new speeds reach them one frame after the level.

#include "economy/building_base.h"
#include "engine/core/ref.h"

class chace;
class che;
class chace1;
class chace2;
class huoche;
class huocheSel;
class npc6;
class npc7;

class OfficeBuildingBase : public BuildingBase {
public:
    // niuLV slot of a fleet unit: its type - kFleetBase (1 to kFleetSlots).
    static constexpr int kFleetBase = 800;
    static constexpr int kFleetSlots = 43;
    static std::size_t FleetSlot(BUnitType type) {
        return static_cast<std::size_t>(static_cast<int>(type) - kFleetBase);
    }

    eng::Ref<che> milkTruck_1;
    eng::Ref<che> milkTruck_2;
    eng::Ref<che> milkTruck_3;
    // The press building's two soaking forklifts, taken at InitShow.
    eng::Ref<chace> forkTruck_1;
    eng::Ref<chace> forkTruck_2;
    eng::Ref<chace2> autoForklift_1;
    eng::Ref<chace2> autoForklift_2;
    eng::Ref<chace1> autoForkliftPacking01;
    eng::Ref<chace1> autoForkliftPacking02;
    eng::Ref<huoche> truck_1;
    eng::Ref<huocheSel> truck_2;
    eng::Ref<huocheSel> truck_3;
    eng::Ref<npc6> truckWorker_1;
    eng::Ref<npc7> truckWorker_2;
    eng::Ref<npc7> truckWorker_3;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;

private:
    // Speed and turn rate of a forklift pair, written after one frame.
    template <typename Forklift>
    void SetForkliftSpeed(eng::Ref<Forklift> first, eng::Ref<Forklift> second, float v, float z);
};
