#pragma once
// The Head Factory generator room. For now it carries what the data hub calls: the electricity capacity it
// writes into the hub and its low-power bubble.

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class fadianji : public BuildingBase {
public:
    // The low-power bubble; the hub shows it while the electricity mirror is below 10.
    eng::Ref<eng::GameObject> emoji;

    // The hub's dian2 = the generator's and the battery's values at their current levels.
    void UpdateDian2();
    // Unit 710101 and unit 710201 at their current levels, truncated towards zero.
    int GetEquipElectricEnergy();
    int GetBatteryElectricEnergy();
};
