/*
 * Adds up the electricity values of two generator units and writes the sum into the shared hub, if
 * there is one.
 */
#include "head_factory/fadianji.h"

#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/shuju.h"
#include "engine/math/mathf.h"

namespace {

int EnergyOf(int unitDataId) {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Generator, unitDataId);
    // Each value is cut before adding, so 12.9 and 7.8 give 19. A unit without a row counts as 0.
    return row ? eng::TruncToInt(row->value) : 0;
}

}  // namespace

void fadianji::UpdateDian2() {
    if (shuju* hub = shuju::instance.get())
        hub->dian2 = GetEquipElectricEnergy() + GetBatteryElectricEnergy();
}

int fadianji::GetEquipElectricEnergy() {
    return EnergyOf(710101);
}

int fadianji::GetBatteryElectricEnergy() {
    return EnergyOf(710201);
}
