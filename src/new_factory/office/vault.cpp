/*
 * Applies the income level to the tip jar and shows the room model that fits the building level.
 * Updates and upgrades share one path: both unit calls go through ApplyIncome, and UpgradeBuilding
 * ends in UpdateBuilding once its camera move calls back. The upgrade calls add the sound, effects
 * and analytics on top.
 */
#include "new_factory/office/vault.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/station_units.h"
#include "new_factory/office/vault_tip.h"
#include "publisher/analytics/sdk_log.h"

void Vault::Awake() {
    BuildingBase::Awake();
    BuildingName = "Vault";
}

bool Vault::ApplyIncome(int unitDataId, int level) {
    if (UnitTypeOfData(*this, unitDataId) != BUnitType::VaultIncome) return false;
    // The lookup is not given the level argument; that one only reaches the mission report.
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Vault, unitDataId);
    if (VaultTip* jar = vaultTip.get(); jar && row) jar->UpdateMaxTip(row->value);
    ReportMission(MCType::UpgradeVaultIncome, level);
    return true;
}

void Vault::UpdateUnit(int unitDataId, int level) {
    ApplyIncome(unitDataId, level);
}

void Vault::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    if (ApplyIncome(unitDataId, level))
        MainMgr::ShowUpgradeBoxFx(transform(), {-0.4f, 0.0f, 0.68f}, eng::Vector3::zero, {5.2f, 3.0f, 4.0f});
}

void Vault::UpdateBuilding(int id, int level) {
    (void)id;
    if (lstRoomModels.empty()) {
        eng::Log::Format(eng::LogLevel::Error, "Vault {}: no room models", buildingID);
    } else {
        // Levels start at 1 and models at 0: with three models, level 2 shows index 1, level 5
        // stays at index 2 and level 0 at index 0.
        const int shown = std::clamp(level - 1, 0, static_cast<int>(lstRoomModels.size()) - 1);
        for (std::size_t i = 0; i < lstRoomModels.size(); ++i)
            if (eng::GameObject* room = lstRoomModels[i].get()) room->SetActive(static_cast<int>(i) == shown);
    }
    ReportMission(MCType::UpgradeFactoryVault, level);
}

void Vault::UpgradeBuilding(int id, int level) {
    // The callback runs later, so it asks the Ref whether the vault still exists.
    eng::Ref<Vault> self(this);
    UpgradeCameraAni(MCType::UpgradeFactoryVault, BAreaType::Vault, id, [self, id, level] {
        Vault* vault = self.get();
        if (!vault) return;
        vault->UpdateBuilding(id, level);
        MainMgr::ShowUnlockSmokeFx(vault->transform(), {0.0f, 0.5f, 0.0f}, eng::Vector3::zero,
                                   {4.0f, 4.0f, 4.0f});
        SDKLog::SendMsgs(vault->BuildingName, 0, level);
    });
}

void Vault::Unlock(int id) {
    (void)id;
    UnlockStatus(true);
    SaveUnlock();
}
