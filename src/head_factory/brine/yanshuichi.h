#pragma once
// The brine building of the Head Factory (area Soaking): pool 1 is building 31, pool 2 building 32. It owns
// the pools' levels, the number of usable soaking slots of each pool (4 per level up to 16), the crane
// speeds, the soaking area's empty-rack shelves, the income per minute and the upgrade and unlock reactions.
// SoakingArea connects it to the upgrade screen.

#include <string>
#include <vector>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/building_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

class HJ;
class diaoji;
class shuju;
class yanshui2;

class yanshuichi : public BuildingBase {
public:
    static constexpr int kPool1 = 31;
    static constexpr int kPool2 = 32;
    static constexpr int kSlotsPerLevel = 4;
    static constexpr const char* kFirstInitKey = "empty_racks_first_init";

    eng::Ref<diaoji> dj;
    eng::Ref<diaoji> dj2;
    eng::Ref<::shuju> sj;
    eng::Ref<yanshui2> yanshui;
    int tingcheLV = 0;
    int tingcheLV2 = 0;
    int yanshuidengji1 = 0;
    int yanshuidengji2 = 0;
    // Written for strip 0 and for any other strip by the older level rows ("SoakNumber"); the cranes read
    // them every frame.
    int MaxNumber1 = kSlotsPerLevel;
    int MaxNumber2 = kSlotsPerLevel;
    float s1CraneSpeed = 0.0f;
    float s2CraneSpeed = 0.0f;
    bool firstWorkTime = true;
    std::vector<eng::Ref<eng::Transform>> upgradeTrans;
    std::vector<eng::Ref<eng::ParticleSystem>> PRA;
    std::vector<eng::Ref<eng::GameObject>> yanshuichijiesuo1;
    std::vector<BuildingUpgradObject> buildingUpgradObjects;
    std::vector<BuildingUpgradObject> buildingUpgradObjects2;
    std::vector<eng::Ref<HJ>> lstEmptyRacks;
    bool m_bIsInitEmptyRacks = false;
    int m_iRacksTakenBeforeInit = 0;
    int curUpgradeBuilidingId = 0;
    std::vector<int> Price0;
    int yanshuiLV1 = 0, yanshuiLV1a = 0, yanshuiLV2 = 0, yanshuiLV2a = 0, yanshuiLV3 = 0, yanshuiLV3a = 0;

    void GetName() override;
    void jindutiao() override;
    void UpdateOfficeUI() override;
    void InitShow() override;
    void UpdateUnit(int dataId, int curLv) override;
    void UpgradeUnit(int dataId, int curLv) override;
    void UpgradeBuilding(int buildingId, int curLv) override;
    void UpdateBuilding(int buildingId, int curLv) override;
    void Unlock(int buildingId) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    float GetIcomeOneMin() override;

    float S1Income() const;
    float S2Income() const;
    float S1UpgradeSpeed() const;
    float S2UpgradeSpeed() const;
    bool Soaking01NeedRack(int count);
    bool Soaking02NeedRack(int count);
    // Once per scene: the shelves under prefix + index + "_"; the first time ever also `count` empty racks.
    void InitEmptyRacks(int count, const std::string& prefix);
    // Each returns what no shelf could take or give; racks removed before the shelves are filled come off
    // their first fill.
    int AddEmptyRacks(int count);
    int RemoveEmptyRacks(int count);
    void UpAniSpeed(int level, int pool);

    static bool PoolUnlocked(int buildingId);
    // The crane animation speed of a level: the last entry beyond the list, 1 without a list.
    static float CraneAnimSpeed(int level);
};

class SoakingArea : public BAreaBase {
public:
    eng::Ref<BuildingBase> soaking;

    BAreaType GetAreaType() override { return BAreaType::Soaking; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    void InitAreaShow() override;
    void UpgradeUnit(int buildingId, int unitDataId, int level) override;
    void UpgradeBuilding(int buildingId, int level) override;
    void UnlockBuilding(int buildingId) override;
    BuildingBase* GetBuilding(int buildingId) override;
};
