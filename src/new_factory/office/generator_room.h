#pragma once
// The New Factory's generator room (building 71 of the area Generator). Its alternator (unit 701) and its
// batteries (unit 702) set the wallet's electricity cap (MainMgr::GetMaxElectricity); every upgrade that
// raises the cap adds the rise to the wallet. The building level picks one room model; the battery unit's
// level (not its value) says how many of the model's batteries show.

#include <optional>
#include <vector>

#include "economy/building_base.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Transform;
}

// One room model: its battery models (the children of `batterys`, in order) and its alternator.
class GeneratorRoomLvMsg : public BaseBehavior {
public:
    eng::Ref<eng::Transform> batterys;
    eng::Ref<eng::Transform> generator;

    // Batteries below clamp(count, 0, n) show, the others hide; on an upgrade each newly shown one smokes.
    void UpdateBatterys(int count, bool isUpgrade);
    // The level-up box at the alternator.
    void UpgradeGenerator();
};

class GeneratorRoom : public BuildingBase {
public:
    static constexpr int kAlternatorUnit = 701;
    static constexpr int kBatteryUnit = 702;

    // One room model per building level (set in the scene).
    std::vector<eng::Ref<GeneratorRoomLvMsg>> lstLvMsg;
    eng::Ref<GeneratorRoomLvMsg> m_cCurLvMsg;
    // The electricity cap last seen.
    float m_fCacheMaxPower = 0.0f;

    void Awake() override;
    void InitShow() override {}
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;

private:
    // The level of unit 702 in the building's current level row; nullopt (logged) when the row lacks it.
    std::optional<int> BatteryLevel();
};
