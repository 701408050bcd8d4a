#pragma once
// The Head Factory packing line (area Packing, building 101): it turns ripe cheese pieces into boxes. The
// packing forklifts fill its input shelf; its four workers carry the pieces onto the first conveyor, the
// full packing boxes to the box shelf between the conveyors, the boxes onto the second conveyor, and the
// last worker stacks them in the box store and is paid once per box. The building holds the unit levels:
// worker and conveyor speeds, cutting and packing rooms, the box store's base capacity and the income per
// box. Only the levels are saved; the shelves and the goods on the line start every scene afresh.

#include <vector>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/building_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/owned_event.h"

namespace eng {
class ParticleSystem;
class PathCurve;
class Transform;
}  // namespace eng

class dingdan;
class liushuixianHJ;
class xiangzi;

class liushuixianUI : public BuildingBase {
public:
    static constexpr int kBuildingId = 101;
    static constexpr int kIncomeUnit = 1010101;
    static constexpr int kSpeedUnit = 1010201;
    static constexpr int kSliceUnit = 1010301;
    static constexpr int kEquipmentUnit = 1010401;
    static constexpr int kStorageUnit = 1010501;
    static constexpr int kManager = 10;

    // Worker speed and the two conveyors' speeds.
    float speed = 1.0f;
    float speed2 = 1.0f;
    float speed3 = 1.0f;
    int workerBaseSpeed = 0;
    int trackBaseSpeed = 0;
    // Told after every speed change (the packing workers).
    OwnedEvent<> workeLvUpAct;
    int tingcheLV = 0;
    std::vector<eng::Ref<eng::GameObject>> cuttingRoomObjs;
    std::vector<eng::Ref<eng::GameObject>> cuttingUnlockRoomObjs;
    std::vector<eng::Ref<eng::GameObject>> packageRoomObjs;
    std::vector<eng::Ref<eng::GameObject>> packageUnlockRoomObjs;
    // One effect per cutting room, then one per packing room.
    std::vector<eng::Ref<eng::ParticleSystem>> PRA;
    eng::Ref<xiangzi> boxStorage;
    eng::Ref<eng::ParticleSystem> boxStorageFx;
    std::vector<BuildingUpgradObject> buildingUpgradObjects;
    // The goods path; its height follows the building level.
    eng::Ref<eng::Transform> Path;
    eng::Ref<eng::PathCurve> BPath;
    eng::Ref<::dingdan> dd;
    // The input shelf the packing forklifts fill.
    eng::Ref<liushuixianHJ> hj;

    // The money of one box before buffs: the income unit's value times its multiplier.
    float GetIncome();
    // The speed unit's value times the scene's zoom factor.
    float GetSpeed();
    // What the last worker pays for one box: GetIncome x double income x (1 + manager 10's buff) x (1 +
    // the managers' income multiplier), before the income ratio.
    float BoxIncome();

    void GetName() override;
    void jindutiao() override;
    void InitShow() override;
    void UpdateUnit(int dataId, int curLv) override;
    void UpgradeUnit(int dataId, int curLv) override;
    void UpgradeBuilding(int buildingId, int curLv) override;
    void UpdateBuilding(int buildingId, int curLv) override;
    void Unlock(int buildingId) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    float GetIcomeOneMin() override;

private:
    float UnitValue(int dataId) const;
    void ShowRooms(const std::vector<eng::Ref<eng::GameObject>>& rooms,
                   const std::vector<eng::Ref<eng::GameObject>>& placeholders, int count);
};

// The packing line's area; the New Factory's camera-only area of the same type is PackingArea.
class PackingLineArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Packing; }
    void InitValue() override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override {
        return GuideToFirstBuilding(task, position, orthographicSize);
    }
};
