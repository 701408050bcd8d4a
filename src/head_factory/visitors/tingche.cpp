/*
 * Applies the car park's levels to the scene and to the route manager. InitShow reads the levels
 * and sends them through the same UpdateUnit and UpdateBuilding calls that an upgrade uses. The
 * space level drives ObjInit, which frees spaces in the route manager's list; jiancha has to
 * follow it, because the car gate depends on the count made there. In niuLV, entry 1 is the space
 * level and entry 2 the fee level.
 */
#include "head_factory/visitors/tingche.h"

#include <optional>
#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/older_level_bar.h"
#include "head_factory/shown.h"
#include "head_factory/station_units.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/shangdianluxian.h"
#include "meta_screens/hand_book_panel.h"
#include "publisher/analytics/sdk_log.h"

namespace {

float UnitValue(int unitDataId) {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Parking, unitDataId);
    // A unit without a current row counts as 0, which GetIcomeOneMin turns into no income.
    return row ? row->value : 0.0f;
}

}  // namespace

void tingche::InitShow() {
    GetName();
    if (niuLV.size() < 3) niuLV.resize(3, 0);
    niuLV[1] = BUpgradeCtrl::GetUnitLevel(BAreaType::Parking, kSpaceUnit);
    niuLV[2] = BUpgradeCtrl::GetUnitLevel(BAreaType::Parking, kFeeUnit);
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Parking, kBuildingId);
    // A building level of 0 becomes 1 before anything is shown, and this first step is logged.
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("Parking", 0, 1);
    }
    UpdateBuilding(kBuildingId, tingcheLV);
    UpdateUnit(kSpaceUnit, niuLV[1]);
    UpdateUnit(kFeeUnit, niuLV[2]);
    // UpdateUnit has already run this for the space unit, so the second pass frees no space again:
    // the cached level equals the current one.
    ObjInit();
    if (shangdianluxian* routes = tc.get()) routes->jiancha();
    UnlockStatus(IsUnlock());
}

void tingche::Unlock(int id) {
    (void)id;
    UnlockStatus(true);
}

void tingche::ObjInit() {
    const int level = SpaceLevel();
    if (shangdianluxian* routes = tc.get()) {
        for (int g = 0; g < kSpaceGroups; ++g) {
            // Handles only groups between the cached level and the new one. Going from level 2 to
            // 3 passes g = 2 alone and frees spaces 6, 7 and 8. Clearing older groups again would
            // mark spaces as free while cars hold them.
            if (level <= g || cacheParkingSpaceLevel > g) continue;
            for (int k = 0; k < 3; ++k) {
                const auto space = static_cast<std::size_t>(3 * g + k);
                if (space < routes->tingche.size()) routes->tingche[space].kaiguan = false;
            }
        }
    }
    chewei = level * 3;
    if (eng::Text* text = dangqianchewei.get()) text->SetText(std::to_string(chewei));
    // Entry i shows its open model from level i on and its locked look below that. At level 2,
    // models 0 to 2 are visible, and so are the locked looks 3 to 6.
    for (std::size_t i = 0; i < tingchewei.size() && i <= 6; ++i)
        SetShown(tingchewei[i], level >= static_cast<int>(i));
    for (std::size_t i = 0; i < tingchewei0.size() && i <= 6; ++i)
        SetShown(tingchewei0[i], level < static_cast<int>(i));
    cacheParkingSpaceLevel = level;
}

void tingche::UnlockCheck() {
    const pinchang* room = TastingArea.get();
    // A missing tasting room counts as locked.
    const bool open = room && room->tingcheLV > 0;
    SetShown(LockZone, !open);
    SetShown(UnlockZone, open);
}

void tingche::UpdateUnit(int unitDataId, int level) {
    if (niuLV.size() < 3) niuLV.resize(3, 0);
    if (unitDataId == kFeeUnit) {
        niuLV[2] = level;
        ReportMission(MCType::UpgradeParkingCharge, level);
    } else if (unitDataId == kSpaceUnit) {
        // The level must be stored before ObjInit, which reads it through SpaceLevel, and the
        // recount must come last to include the spaces just freed.
        niuLV[1] = level;
        ObjInit();
        if (shangdianluxian* routes = tc.get()) routes->jiancha();
        ReportMission(MCType::UnlockParkingSpaces, level);
    }
}

void tingche::UpgradeUnit(int unitDataId, int level) {
    if (unitDataId == kFeeUnit || unitDataId == kSpaceUnit)
        if (eng::ParticleSystem* fx = par1.get()) fx->Play();
    // The sound plays for any unit id, the particles only for the two known ones.
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(unitDataId, level);
}

void tingche::UpdateBuilding(int id, int level) {
    (void)id;
    tingcheLV = level;
    ReportMission(MCType::UpgradeParking, level);
    if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("Parking", level, 0);
    jindutiao();
}

void tingche::UpgradeBuilding(int id, int level) {
    // The callback holds a reference instead of the bare pointer and does nothing if the car park
    // is gone when it runs. The new level is applied inside it, so code after this call can't
    // count on tingcheLV having changed.
    eng::Ref<tingche> self(this);
    UpgradeCameraAni(MCType::UpgradeParking, BAreaType::Parking, buildingID, [self, id, level] {
        tingche* parking = self.get();
        if (!parking) return;
        parking->UpdateBuilding(id, level);
        parking->PlayeUpgradeFx();
        SDKLog::SendMsgs("Parking", 0, level);
    });
}

void tingche::PlayeUpgradeFx() {
    const int level = SpaceLevel();
    // Starts at 1, so the level 0 model gets no smoke; at level 3 the models 1, 2 and 3 do.
    for (std::size_t i = 1; i < tingchewei.size() && static_cast<int>(i) <= level; ++i)
        if (eng::GameObject* space = tingchewei[i].get())
            MainMgr::ShowUpgradeSmokeFx(space->transform(), {0.0f, 1.0f, 0.0f}, eng::Vector3::zero,
                                        eng::Vector3::one, 2.0f);
}

void tingche::jindutiao() {
    BuildingBase::jindutiao();
    // The shed sets exclude each other: level 1 shows neither, level 2 the first, level 3 and
    // above the second.
    const bool second = tingcheLV == 2;
    const bool third = tingcheLV >= 3;
    for (const eng::Ref<eng::GameObject>& shed : pengzi1) SetShown(shed, second);
    for (const eng::Ref<eng::GameObject>& shed : pengzi2) SetShown(shed, third);
}

bool tingche::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    eng::Log::Info("TryGetUpgradeCameraValue");
    // Falls back to the building's own position when no camera centre is set, so there is always a
    // value to return.
    position = cameraCenter ? cameraCenter->position() : transform()->position();
    orthographicSize = 35.0f;
    return true;
}

float tingche::GetIcomeOneMin() {
    if (DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Parking, kBuildingId), 0) != 1) return 0.0f;
    // With a space value of 2, a fee value of 100 and a multiplier of 1, this gives 2 x 15 = 30
    // and then 100 / 30 x 60 = 200 per minute.
    const float spaces = UnitValue(kSpaceUnit) * 15.0f;
    // No spaces, no cars: nothing per minute rather than a division by zero.
    if (!(spaces > 0.0f)) return 0.0f;
    return UnitValue(kFeeUnit) * BUpgradeCtrl::GetMutiply(BAreaType::Parking, kSpaceUnit) / spaces * 60.0f;
}

void tingche::UpgradeLv(int index) {
    eng::Ref<tingche> self(this);
    OlderBarButton(*this, index, [self, index] {
        tingche* parking = self.get();
        if (!parking || OlderBarLevelUp(*parking, index) < 0) return;
        // Index 0 is the building level. It is copied before jindutiao runs, because the sheds are
        // chosen by tingcheLV.
        if (index == 0) parking->tingcheLV = parking->LVList[0];
        parking->jindutiao();
        SDKLog::SendMsgs("Parking", 0, parking->tingcheLV);
    });
}

void tingche::shen1() {
    // The mission hears of the level only when the reward was really applied.
    if (OlderRewardLevel(*this, 1)) ReportMission(MCType::UnlockParkingSpaces, niuLV[1]);
}

void tingche::shen2() {
    if (OlderRewardLevel(*this, 2)) ReportMission(MCType::UpgradeParkingCharge, niuLV[2]);
}
