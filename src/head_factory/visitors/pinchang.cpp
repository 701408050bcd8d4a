/*
 * Keeps the tasting room in step with its saved state. InitShow reads the levels, applies them
 * through UpdateBuilding and UpdateUnit and resumes a construction that was still running. Unlock
 * starts the countdown; Unlocked, its callback, opens the room and runs InitShow again. Two saved
 * keys carry the state, one for the countdown and one for the unlocking, and the order in which
 * they are written decides what InitShow sees. Upgrades use the same Update methods and add
 * effects and log entries around them.
 */
#include "head_factory/visitors/pinchang.h"

#include <algorithm>
#include <optional>
#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/unlock_buiding_manager.h"
#include "economy/unlock_buidlging_tips.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/older_level_bar.h"
#include "head_factory/shown.h"
#include "head_factory/station_units.h"
#include "head_factory/visitors/shengcheng.h"
#include "head_factory/visitors/tingche.h"
#include "meta_screens/hand_book_panel.h"
#include "publisher/analytics/sdk_log.h"

namespace {

void SetShown(const eng::Ref<eng::Animator>& animator, bool shown) {
    if (eng::Animator* a = animator.get()) a->gameObject()->SetActive(shown);
}

std::string CountdownKey() {
    return SaveTags::ConstructionTag("Tasting");
}

// Without a row for the unit's current level the value is 0, which callers have to expect.
float UnitValue(int unitDataId) {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Tasting, unitDataId);
    return row ? row->value : 0.0f;
}

std::string UnlockKey() {
    return SaveTags::GetBUnlockTag(BAreaType::Tasting, pinchang::kBuildingId);
}

}  // namespace

bool pinchang::IsConstructing() {
    return DataMgr::GetInt(CountdownKey(), 0) == 1;
}

bool pinchang::IsOpen() {
    // The unlock key reads 1 for a moment after the construction starts; a save made then must not open
    // the room at the next start while its countdown still runs.
    return DataMgr::GetInt(UnlockKey(), 0) == 1 && !IsConstructing();
}

float pinchang::TastingIncome() {
    return UnitValue(kIncomeUnit) * BUpgradeCtrl::GetMutiply(BAreaType::Tasting, kIncomeUnit);
}

float pinchang::TastingSpeed() {
    return UnitValue(kSpeedUnit);
}

// A tie goes to the lower route number. With P1 = 2, P2 = 1, P3 = 1 and length 3, P1 <= P2 fails
// and P2 > P3 fails, so the result is 2. Lengths other than 1 and 2 compare all three routes.
int pinchang::GetMin(int length) const {
    if (length == 1) return 1;
    if (length == 2) return P1 > P2 ? 2 : 1;
    if (P1 <= P2) return P1 > P3 ? 3 : 1;
    return P2 > P3 ? 3 : 2;
}

// Hands out the address of the counter so that the caller can raise or lower it in place; the
// pointer is valid as long as this room is.
int* pinchang::RouteCount(int route) {
    switch (route) {
        case 1:
            return &P1;
        case 2:
            return &P2;
        case 3:
            return &P3;
        default:
            return nullptr;
    }
}

void pinchang::InitShow() {
    GetName();
    // Slots 1 to 3 are written below: income unit level, speed unit level and the unlocked flag.
    if (niuLV.size() < 4) niuLV.resize(4, 0);
    niuLV[1] = BUpgradeCtrl::GetUnitLevel(BAreaType::Tasting, kIncomeUnit);
    niuLV[2] = BUpgradeCtrl::GetUnitLevel(BAreaType::Tasting, kSpeedUnit);
    tingcheLV = 0;
    if (IsOpen()) {
        tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Tasting, kBuildingId);
        if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("Tasting", tingcheLV, 0);
        // An open room has at least level 1. A saved 0 is raised before UpdateBuilding, which
        // would otherwise show the room without chefs.
        if (tingcheLV == 0) {
            tingcheLV = 1;
            SDKLog::SendMsgs("Tasting", 0, 1);
        }
    }
    // The task book's "tasting unlocked" survives a reload.
    niuLV[3] = tingcheLV > 0 ? 1 : 0;
    UpdateBuilding(kBuildingId, tingcheLV);
    UpdateUnit(kIncomeUnit, niuLV[1]);
    UpdateUnit(kSpeedUnit, niuLV[2]);
    if (tingche* parking = Parking.get()) {
        parking->TastingArea = this;
        parking->UnlockCheck();
    }
    if (tingcheLV <= 0) {
        SetShown(gangjian1, false);
        SetShown(gangjian2, true);
    } else {
        if (eng::Animator* door = doorAni.get()) door->SetEnabled(true);
        SetShown(gangjian1, true);
        SetShown(gangjian2, false);
        if (shengcheng* spawner = shengcheng::Instance()) spawner->unlockTasteArea = 1;
    }
    isUnlocking = IsConstructing();
    // Unlock serves the resumed countdown as well as a new one. When Unlocked calls InitShow, the
    // countdown key is already 0, so the construction does not start over.
    if (isUnlocking) Unlock(0);
}

void pinchang::Unlock(int id) {
    (void)id;
    GameSceneManager* scene = GameSceneManager::Instance();
    UnlockBuidingManager* countdowns = scene ? scene->unlockBuidingManager.get() : nullptr;
    // The countdown may outlive the room, so its callback goes through a reference.
    eng::Ref<pinchang> self(this);
    if (countdowns && buildCanvasTrans)
        countdowns->CreatUnlockCanvas(
            buildCanvasTrans.get(),
            [self] {
                if (pinchang* room = self.get()) room->Unlocked();
            },
            "Tasting", UnlockBuildingType::Tasting);
    DataMgr::SetInt(CountdownKey(), 1);
    // Both keys now read 1, yet IsOpen stays false because it also asks IsConstructing.
    DataMgr::SetInt(UnlockKey(), 1);
    UnlockBuidlgingTips::UpdateUnlockStatus(BAreaType::Tasting, kBuildingId, true);
    if (eng::BoxCollider* room = tasteRoom.get()) room->SetEnabled(false);
    if (eng::BoxCollider* lot = parkingLot.get()) lot->SetEnabled(false);
    for (const eng::Ref<eng::GameObject>& object : hideObjs) SetShown(object, false);
    // While the countdown runs the room counts as locked: it earns nothing and no visitors come.
    Timer::DelayTimer(this, 0.1f, [] {
        // The check protects a construction that ended within the 0.1 s: its unlock key must stay
        // 1.
        if (IsConstructing()) DataMgr::SetInt(UnlockKey(), 0);
    });
    // Saved at once so that a restart finds the countdown key and can resume.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

// Ends the construction. The countdown key must be cleared and the unlock key set before InitShow
// runs, because IsOpen depends on both.
void pinchang::Unlocked() {
    DataMgr::SetInt(CountdownKey(), 0);
    GameSceneManager* scene = GameSceneManager::Instance();
    if (UnlockBuidingManager* countdowns = scene ? scene->unlockBuidingManager.get() : nullptr)
        countdowns->RemoveUnlockCanvas(buildCanvasTrans.get());
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    if (eng::Animator* door = doorAni.get()) door->SetEnabled(true);
    MainMgr::ShowUpgradeSmokeFx(fxTrans.get(), {0.0f, 2.0f, 0.0f}, eng::Vector3::zero, {3.0f, 3.0f, 3.0f},
                                5.0f);
    tingcheLV = 1;
    if (niuLV.size() < 4) niuLV.resize(4, 0);
    niuLV[3] += 1;
    jindutiao();
    eng::PlayerPrefs::SetInt("Collction", 1);
    eng::PlayerPrefs::SetInt("unlockTasteArea", 1);
    if (HandBookPanel* book = HandBookPanel::Instance()) {
        SetShown(book->customerObj, true);
        book->AddNewVisitorModel();
        book->TestConditions("Tasting", tingcheLV, 0);
    }
    ReportMission(MCType::UnlockTasting, niuLV[3]);
    if (tingche* parking = Parking.get()) parking->UnlockCheck();
    // If this came after InitShow, the room would read as locked and tingcheLV would fall back to
    // 0.
    DataMgr::SetInt(UnlockKey(), 1);
    InitShow();
    SDKLog::SendMsgs("Tasting", 0, 1);
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void pinchang::jindutiao() {
    BuildingBase::jindutiao();
    for (const eng::Ref<eng::GameObject>& room : fangjian) SetShown(room, false);
    ShowLevelObj();
    // Maps the level to a model index and holds it in range: level 1 gives 0, level 3 gives 2,
    // level 5 still 2. A locked room, level 0, also gets index 0.
    const int shown = std::clamp(tingcheLV - 1, 0, 2);
    if (static_cast<std::size_t>(shown) < fangjian.size())
        SetShown(fangjian[static_cast<std::size_t>(shown)], true);
    // Chefs add up with the level: at level 2 the first two are shown, from level 3 on all three.
    SetShown(chef01, tingcheLV > 0);
    SetShown(chef02, tingcheLV > 1);
    SetShown(chef03, tingcheLV > 2);
}

void pinchang::ShowLevelObj() {
    // Everything is hidden before the chosen entry is shown, so an object listed under several
    // levels still ends up visible.
    for (const BuildingUpgradObject& entry : buildingUpgradObjects)
        for (const eng::Ref<eng::GameObject>& object : entry.building) SetShown(object, false);
    if (buildingUpgradObjects.empty()) return;
    // The first entry is the fallback when no entry has the current level; if several have it, the
    // last one wins.
    const BuildingUpgradObject* chosen = &buildingUpgradObjects.front();
    for (const BuildingUpgradObject& entry : buildingUpgradObjects)
        if (entry.Level == tingcheLV) chosen = &entry;
    for (const eng::Ref<eng::GameObject>& object : chosen->building) SetShown(object, true);
}

// Stores the level and reports it, without effects, since InitShow also calls this while loading.
// Other unit ids change nothing.
void pinchang::UpdateUnit(int unitDataId, int level) {
    if (niuLV.size() < 4) niuLV.resize(4, 0);
    if (unitDataId == kSpeedUnit) {
        niuLV[2] = level;
        ReportMission(MCType::UpgradeTastingSpeed, level);
    } else if (unitDataId == kIncomeUnit) {
        niuLV[1] = level;
        ReportMission(MCType::UpgradeTastingEnvironment, level);
    }
}

void pinchang::UpgradeUnit(int unitDataId, int level) {
    if (unitDataId == kSpeedUnit) {
        if (eng::ParticleSystem* fx = par2.get()) fx->Play();
    } else if (unitDataId == kIncomeUnit) {
        if (eng::ParticleSystem* fx = par1.get()) fx->Play();
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(unitDataId, level);
}

void pinchang::UpdateBuilding(int id, int level) {
    (void)id;
    tingcheLV = level;
    ReportMission(MCType::UpgradeTasting, level);
    jindutiao();
}

// The new level is applied in the callback given to UpgradeCameraAni, not on return from this
// method, so tingcheLV may still hold the old level right after the call.
void pinchang::UpgradeBuilding(int id, int level) {
    eng::Ref<pinchang> self(this);
    UpgradeCameraAni(MCType::UpgradeTasting, BAreaType::Tasting, id, [self, id, level] {
        pinchang* room = self.get();
        if (!room) return;
        room->UpdateBuilding(id, level);
        if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("Tasting", level, 0);
        MainMgr::ShowUpgradeSmokeFx(room->fxTrans.get(), eng::Vector3::zero, eng::Vector3::zero,
                                    {2.0f, 2.0f, 2.0f}, 5.0f);
        SDKLog::SendMsgs("Tasting", 0, level);
    });
}

bool pinchang::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    position = cameraCenter ? cameraCenter->position() : transform()->position();
    orthographicSize = 30.0f;
    return true;
}

float pinchang::GetIcomeOneMin() {
    if (!IsOpen()) return 0.0f;
    // Ticket and tasting take TastingSpeed seconds each, hence the factor 2. With a value of 100
    // and a speed of 3 s, one visit lasts 6 s and the result is 100 / 6 * 60 = 1000 per minute.
    const float seconds = UnitValue(kSpeedUnit) * 2.0f;
    // A tasting of no duration earns nothing per minute rather than dividing by zero.
    if (!(seconds > 0.0f)) return 0.0f;
    return UnitValue(kIncomeUnit) / seconds * 60.0f;
}

void pinchang::UpgradeLv(int index) {
    eng::Ref<pinchang> self(this);
    OlderBarButton(*this, index, [self, index] {
        pinchang* room = self.get();
        if (!room) return;
        const int level = OlderBarLevelUp(*room, index);
        // A negative result means no new level, so neither the display nor the log is touched.
        if (level < 0) return;
        // Only index 0 is the building itself; tingcheLV has to follow it before jindutiao picks
        // models and chefs by it.
        if (index == 0) room->tingcheLV = room->LVList[0];
        room->jindutiao();
        SDKLog::SendMsgs("Tasting", 0, level);
    });
}

// The index matches the slot in niuLV: 1 is the income unit here, 2 the speed unit in shen2. The
// mission is reported only if OlderRewardLevel succeeds.
void pinchang::shen1() {
    if (OlderRewardLevel(*this, 1)) ReportMission(MCType::UpgradeTastingEnvironment, niuLV[1]);
}

void pinchang::shen2() {
    if (OlderRewardLevel(*this, 2)) ReportMission(MCType::UpgradeTastingSpeed, niuLV[2]);
}
