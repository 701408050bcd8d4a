/*
 * Runs the generator room, whose generator and battery units supply electricity and whose building
 * level picks the visible model. UpdateUnit applies a unit level to the slots, tasks, battery
 * models and the hub's dian2. UpgradeUnit adds the effects, grants the gained electricity and
 * saves around that same step. Energy figures come from the upgrade controller's current rows, not
 * from the level passed in, so the controller must hold the new level before these methods run.
 */
#include "head_factory/office/fadianji.h"

#include <algorithm>
#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/jindu.h"
#include "head_factory/shown.h"
#include "head_factory/station_units.h"
#include "meta_screens/hand_book_panel.h"
#include "publisher/analytics/sdk_log.h"

namespace {

// Fractions are cut off, and a missing row counts as 0.
int EnergyOf(const std::optional<UnitLevelMsg>& row) {
    return row ? static_cast<int>(eng::TruncToInt(row->value)) : 0;
}

int CurrentEnergy(int unitDataId) {
    return EnergyOf(BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Generator, unitDataId));
}

// The gain of the latest level: a row of 50 after one of 30 gives 20. Without a previous row the
// whole current value counts.
int ChangeEnergy(int unitDataId) {
    const int now = CurrentEnergy(unitDataId);
    const std::optional<UnitLevelMsg> previous =
        BUpgradeCtrl::GetUnitPreLvMsg(BAreaType::Generator, unitDataId);
    return previous ? now - EnergyOf(previous) : now;
}

void AddElectricity(int amount) {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    // A named object, so that it still exists while AddRescoure runs; an unnamed temporary would
    // be gone by then.
    MainMgr::LedgerSource source("generator");
    main->AddRescoure(static_cast<float>(amount), ResourcesType::Electricity, "");
}

}  // namespace

void fadianji::InitShow() {
    GetName();
    // Slots 1 and 2 are written below, so the list needs at least three entries.
    if (niuLV.size() < 3) niuLV.resize(3, 0);
    niuLV[1] = BUpgradeCtrl::GetUnitLevel(BAreaType::Generator, kGeneratorUnit);
    niuLV[2] = BUpgradeCtrl::GetUnitLevel(BAreaType::Generator, kBatteryUnit);
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Generator, 71);
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("GeneratorRoom", 0, 1);
    }
}

// Grants no electricity and plays no effect, so it can apply a level without paying for it again.
void fadianji::UpdateUnit(int unitDataId, int level) {
    if (niuLV.size() < 3) niuLV.resize(3, 0);
    if (unitDataId == kBatteryUnit) {
        niuLV[2] = level;
        UpdateDian2();
        ReportMission(MCType::UnlockBattery, level);
        // Battery level 3 shows models 0 to 3 and hides 4 to 6.
        for (std::size_t i = 0; i < dianchi.size() && i <= 6; ++i)
            SetShown(dianchi[i], level >= static_cast<int>(i));
        // From level 6 on, model 8 takes the place of model 7. Lower levels leave both as they
        // are, and a list of fewer than nine skips the swap.
        if (level >= 6 && dianchi.size() > 8) {
            SetShown(dianchi[7], false);
            SetShown(dianchi[8], true);
        }
    } else if (unitDataId == kGeneratorUnit) {
        niuLV[1] = level;
        ReportMission(MCType::UpgradeAlternator, level);
        UpdateDian2();
    }
}

void fadianji::UpgradeUnit(int unitDataId, int level) {
    if (unitDataId == kBatteryUnit) {
        if (eng::ParticleSystem* fx = par2.get()) fx->Play();
        AddElectricity(GetBatteryChangeEnergy());
    } else if (unitDataId == kGeneratorUnit) {
        if (eng::ParticleSystem* fx = par1.get()) fx->Play();
        AddElectricity(GetEquipChangeEnergy());
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(unitDataId, level);
    // The electricity pairs with the level the controller stored.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void fadianji::UpdateBuilding(int id, int level) {
    (void)id;
    // Set before jindutiao, which picks the model from tingcheLV.
    tingcheLV = level;
    ReportMission(MCType::UpgradeAlternatorRoom, level);
    if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("GeneratorRoom", level, 0);
    jindutiao();
}

void fadianji::UpgradeBuilding(int id, int level) {
    eng::Ref<fadianji> self(this);
    // The new level is applied only when the camera step calls back, so tingcheLV keeps the old
    // value until then. The Ref covers a room that is gone by that time.
    UpgradeCameraAni(MCType::UpgradeAlternatorRoom, BAreaType::Generator, id, [self, id, level] {
        fadianji* room = self.get();
        if (!room) return;
        room->UpdateBuilding(id, level);
        MainMgr::ShowUpgradeSmokeFx(room->transform(), {0.0f, 2.0f, 0.0f}, eng::Vector3::zero,
                                    {1.5f, 1.5f, 1.5f}, 3.0f);
        SDKLog::SendMsgs("GeneratorRoom", 0, level);
    });
}

void fadianji::jindutiao() {
    BuildingBase::jindutiao();
    for (eng::Ref<eng::GameObject>& model : fadianjia) SetShown(model, false);
    if (fadianjia.empty()) return;
    // Levels 0 and 1 show model 0, level 4 shows model 3, and levels from 6 up show model 5. If
    // the list is too short for the index, all models stay hidden.
    const int shown = std::min(std::max(tingcheLV - 1, 0), 5);
    if (static_cast<std::size_t>(shown) < fadianjia.size())
        SetShown(fadianjia[static_cast<std::size_t>(shown)], true);
}

// The sum is rebuilt from both units instead of being added to, so repeated calls cannot count a
// level twice.
void fadianji::UpdateDian2() {
    if (shuju* hub = shuju::instance.get())
        hub->dian2 = GetEquipElectricEnergy() + GetBatteryElectricEnergy();
}

int fadianji::GetEquipElectricEnergy() {
    return CurrentEnergy(kGeneratorUnit);
}

int fadianji::GetBatteryElectricEnergy() {
    return CurrentEnergy(kBatteryUnit);
}

int fadianji::GetEquipChangeEnergy() {
    return ChangeEnergy(kGeneratorUnit);
}

int fadianji::GetBatteryChangeEnergy() {
    return ChangeEnergy(kBatteryUnit);
}
