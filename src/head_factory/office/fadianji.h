#pragma once
// The Head Factory generator room: building 71 of the area Generator. Its two units (the generator 710101 and
// the battery 710201) set the factory's electricity capacity, written into the hub's dian2; an upgrade of
// either adds the rise of that unit's value to the electricity wallet. The room shows one generator model per
// building level and one battery model per battery level.

#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}

class fadianji : public BuildingBase {
public:
    static constexpr int kGeneratorUnit = 710101;
    static constexpr int kBatteryUnit = 710201;

    eng::Ref<eng::ParticleSystem> par1;
    eng::Ref<eng::ParticleSystem> par2;
    int tingcheLV = 1;
    // Generator models for room levels 1 to 6, and the battery models (at least nine).
    std::vector<eng::Ref<eng::GameObject>> fadianjia;
    std::vector<eng::Ref<eng::GameObject>> dianchi;
    // The low-power bubble; the hub shows it while the electricity mirror is below 10.
    eng::Ref<eng::GameObject> emoji;

    void Init(const std::vector<BuildingLevelData>& datas) override { (void)datas; }
    void GetName() override { BuildingName = "GeneratorRoom"; }
    void jindutiao() override;
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;

    // The hub's dian2 = the generator's and the battery's values at their current levels.
    void UpdateDian2();
    // Unit 710101 and unit 710201 at their current levels, truncated towards zero.
    int GetEquipElectricEnergy();
    int GetBatteryElectricEnergy();
    // The current value less the previous level's (the whole value without a previous row), each truncated.
    int GetEquipChangeEnergy();
    int GetBatteryChangeEnergy();
};
