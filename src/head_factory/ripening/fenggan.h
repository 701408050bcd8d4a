#pragma once
// The Head Factory's air-drying building (area Ripening, building 41): its drying spots (lianggan1) dry a
// cheese each for the time of the speed unit (410201) and pay when done; the equipment unit (410101) decides
// which rack models show. It keeps the list of the two ripening forklifts the office takes over, and
// restores the spots whose dried cheese was not taken away ("completeCheese" + index).
//
// niuLV slots: 1 the equipment unit's level, 2 the speed unit's level, 5 the building level.

#include <vector>

#include "economy/building_base.h"
#include "economy/building_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}

class jindu;
class lianggan1;

class fenggan : public BuildingBase {
public:
    static constexpr int kBuildingId = 41;
    static constexpr int kEquipmentUnit = 410101;
    static constexpr int kSpeedUnit = 410201;

    // The two ripening forklifts; the office takes entries 0 and 1.
    std::vector<eng::Ref<eng::GameObject>> huoche;
    // Rack models 1, 2, 3 and their placeholders 5, 6, 7.
    std::vector<eng::Ref<eng::GameObject>> huojia;
    // Older level models, all hidden at every refresh.
    std::vector<eng::Ref<eng::GameObject>> huojia1;
    std::vector<eng::Ref<eng::GameObject>> huojia2;
    std::vector<eng::Ref<eng::GameObject>> huojia3;
    std::vector<eng::Ref<eng::GameObject>> huojia4;
    std::vector<BuildingUpgradObject> buildingUpgradObjects;
    // Upgrade effects: entry 1 for the equipment, entries 3 to 6 for the speed.
    std::vector<eng::Ref<eng::ParticleSystem>> PRA;
    // Old office prices (entries 3 and 4).
    std::vector<int> Price0;
    eng::Ref<jindu> jd;
    // In a fixed order: the index names each spot's saved flag.
    std::vector<eng::Ref<lianggan1>> allCheeseItem;
    int tingcheLV = 0;

    void GetName() override { BuildingName = "Ripening"; }
    void jindutiao() override;
    void UpdateOfficeUI() override;
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    // 0 while the drying time is 0: nothing dries, so nothing is earned.
    float GetIcomeOneMin() override;

    // The drying time of one cheese in seconds.
    float GetSpeed();
    void InitCheese();
    // The level display: the handbook's level and the rack models of the equipment level.
    void shuju();
    void ShowLevelObj();
    bool CanUnlock(int index) const {
        (void)index;
        return true;
    }
    const char* GetLevelUpNeedName(int index) const {
        (void)index;
        return "";
    }

private:
    int& Slot(int index);
};
