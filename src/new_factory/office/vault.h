#pragma once
// The New Factory's vault (building 61 of the area Vault): its income unit (601) sets the tip jar's full
// pay, and the building level picks one of its room models.

#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class VaultTip;

class Vault : public BuildingBase {
public:
    eng::Ref<VaultTip> vaultTip;
    // One vault model per building level (set in the scene).
    std::vector<eng::Ref<eng::GameObject>> lstRoomModels;

    void Awake() override;
    // The locked cover until the vault is unlocked.
    void InitShow() override { UnlockStatus(IsUnlock()); }
    void Unlock(int id) override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;

private:
    // False for any unit but the vault income.
    bool ApplyIncome(int unitDataId, int level);
};
