/*
 * Keeps two brine pools in one building object: reads their levels, turns them into slot counts,
 * crane speeds, models and income, and reacts to upgrades and unlocks. SoakingArea forwards
 * outside calls to the building, where the building id or unit data id selects the pool. InitShow
 * loads the levels into niuLV and pushes them through UpdateBuilding and UpdateUnit, the same
 * methods an upgrade ends in, and UpdateBuilding finishes with jindutiao for the visible state.
 * The empty-rack shelves run apart from this, and InitEmptyRacks must run before racks can leave
 * them.
 */
#include "head_factory/brine/yanshuichi.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/hj.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/office/office_item.h"
#include "head_factory/station_units.h"
#include "meta_screens/hand_book_panel.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/upgrade_panel.h"

namespace {

constexpr int kIncome1 = 310101;
constexpr int kSpeed1 = 310201;
constexpr int kCrane1 = 310301;
constexpr int kIncome2 = 320101;
constexpr int kSpeed2 = 320201;
constexpr int kCrane2 = 320301;

// A data id without a current level row counts as 0, which makes the income or crane speed built
// on it 0 as well.
float Value(int dataId) {
    const std::optional<UnitLevelMsg> msg = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Soaking, dataId);
    return msg ? msg->value : 0.0f;
}

float Zoom() {
    const MainMgr* main = MainMgr::Instance();
    return main ? main->zoomCount : 0.01f;
}

float Buff(int director) {
    const DirectorMgr* directors = DirectorMgr::Instance();
    return directors ? directors->GetDirectorBuff(director) : 0.0f;
}

// Null for an index past the end as well as for an unset entry, so callers need only one check for
// lists of differing length.
template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void Play(const std::vector<eng::Ref<eng::ParticleSystem>>& effects, std::size_t index) {
    if (eng::ParticleSystem* fx = At(effects, index)) fx->Play();
}

// Hides the models of all levels before showing one, so a model listed under several levels ends
// up visible. If two entries carry the same level the later one wins, and a level without an entry
// leaves everything hidden.
void ShowLevel(std::vector<BuildingUpgradObject>& models, int level) {
    for (BuildingUpgradObject& entry : models)
        for (const eng::Ref<eng::GameObject>& go : entry.building)
            if (go) go->SetActive(false);
    BuildingUpgradObject* shown = nullptr;
    for (BuildingUpgradObject& entry : models)
        if (entry.Level == level) shown = &entry;
    if (shown)
        for (const eng::Ref<eng::GameObject>& go : shown->building)
            if (go) go->SetActive(true);
}

// Grows the list with zeros up to the index, so a slot can be read or assigned before it was
// filled. A later call that grows the list invalidates the returned reference. Slots 1, 2 and 3
// hold pool 1's income, speed and building level; 5, 6 and 4 hold the same for pool 2.
int& Level(std::vector<int>& levels, std::size_t index) {
    if (levels.size() <= index) levels.resize(index + 1, 0);
    return levels[index];
}

}  // namespace

bool yanshuichi::PoolUnlocked(int buildingId) {
    return DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Soaking, buildingId), 0) == 1;
}

float yanshuichi::CraneAnimSpeed(int level) {
    const GameData* root = DataMgr::gd();
    if (!root || root->originBuildData.soakingCraneSpeed.empty()) return 1.0f;
    const std::vector<float>& speeds = root->originBuildData.soakingCraneSpeed;
    // The level itself is the index. With four entries, level -1 reads entry 0, level 2 entry 2
    // and level 9 entry 3.
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(level, 0)), speeds.size() - 1);
    return Zoom() * speeds[index];
}

float yanshuichi::S1Income() const {
    return Value(kIncome1) * BUpgradeCtrl::GetMutiply(BAreaType::Soaking, kIncome1);
}

float yanshuichi::S2Income() const {
    return Value(kIncome2) * BUpgradeCtrl::GetMutiply(BAreaType::Soaking, kIncome2);
}

float yanshuichi::S1UpgradeSpeed() const {
    return Value(kCrane1) * Zoom();
}

float yanshuichi::S2UpgradeSpeed() const {
    return Value(kCrane2) * Zoom();
}

bool yanshuichi::Soaking01NeedRack(int count) {
    diaoji* crane = dj.get();
    return crane && crane->IsSoakingNeedFullRack(count);
}

bool yanshuichi::Soaking02NeedRack(int count) {
    diaoji* crane = dj2.get();
    return crane && crane->IsSoakingNeedFullRack(count);
}

void yanshuichi::InitEmptyRacks(int count, const std::string& prefix) {
    if (m_bIsInitEmptyRacks) return;
    // The key uses the shelf's position in the list, so an unset entry still uses up its number,
    // and reordering the list would change which key a shelf gets.
    for (std::size_t i = 0; i < lstEmptyRacks.size(); ++i)
        if (HJ* shelf = lstEmptyRacks[i].get()) shelf->InitEmptyCount(0, prefix + std::to_string(i) + "_");
    if (DataMgr::GetInt(kFirstInitKey, 0) == 0) {
        DataMgr::SetInt(kFirstInitKey, 1);
        AddEmptyRacks(count);
    }
    // Must be set before the debt is paid below: until then RemoveEmptyRacks only adds to the
    // debt. With 6 racks added and 1 owed, 5 remain on the shelves.
    m_bIsInitEmptyRacks = true;
    // Racks taken before the shelves were filled (the tutorial's first soaked rack) come off them now, so the
    // rack total stays.
    const int owed = std::exchange(m_iRacksTakenBeforeInit, 0);
    if (owed > 0) RemoveEmptyRacks(owed);
}

// Fills the shelves in list order, passing what one shelf could not take on to the next. A
// negative count is treated as 0.
int yanshuichi::AddEmptyRacks(int count) {
    int rest = std::max(0, count);
    for (const eng::Ref<HJ>& entry : lstEmptyRacks) {
        if (rest <= 0) break;
        if (HJ* shelf = entry.get()) rest = shelf->AddEmptyRack(rest);
    }
    return rest;
}

int yanshuichi::RemoveEmptyRacks(int count) {
    int rest = std::max(0, count);
    // Before the shelves are filled the removal is only noted and reported as fully met;
    // InitEmptyRacks takes the noted racks off later.
    if (!m_bIsInitEmptyRacks) {
        m_iRacksTakenBeforeInit += rest;
        return 0;
    }
    for (const eng::Ref<HJ>& entry : lstEmptyRacks) {
        if (rest <= 0) break;
        if (HJ* shelf = entry.get(); shelf && shelf->GetShowRack() > 0) rest = shelf->RemoveEmptyRack(rest);
    }
    return rest;
}

void yanshuichi::GetName() {
    BuildingName = "Soaking1";
}

void yanshuichi::InitShow() {
    BuildingName = "Soaking";
    Level(niuLV, 1) = BUpgradeCtrl::GetUnitLevel(BAreaType::Soaking, kIncome1);
    Level(niuLV, 2) = BUpgradeCtrl::GetUnitLevel(BAreaType::Soaking, kSpeed1);
    Level(niuLV, 5) = BUpgradeCtrl::GetUnitLevel(BAreaType::Soaking, kIncome2);
    Level(niuLV, 6) = BUpgradeCtrl::GetUnitLevel(BAreaType::Soaking, kSpeed2);
    tingcheLV = Level(niuLV, 3) = BUpgradeCtrl::GetBulidingLevel(BAreaType::Soaking, kPool1);
    // Pool 2 stays at level 0 unless its unlock flag is saved, whatever level the upgrade data
    // would give.
    tingcheLV2 = 0;
    const GameData* root = DataMgr::gd();
    const float base = root ? static_cast<float>(root->originBuildData.craneMoveSpeed) : 0.0f;
    // The base speeds must be in place before the UpdateUnit calls below, which multiply them into
    // the cranes' SpeedUp.
    s1CraneSpeed = s2CraneSpeed = base;
    if (PoolUnlocked(kPool2)) tingcheLV2 = BUpgradeCtrl::GetBulidingLevel(BAreaType::Soaking, kPool2);
    Level(niuLV, 4) = tingcheLV2;
    // Pool 1 starts at level 1 when no level is stored. Slot 3 still holds the 0 at this point and
    // gets the 1 from UpdateBuilding below.
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("Soaking", 0, tingcheLV);
    }
    firstWorkTime = DataMgr::GetInt("SoakingFirstWork", 0) == 0;
    UpdateBuilding(kPool1, tingcheLV);
    UpdateBuilding(kPool2, tingcheLV2);
    // Indexing directly works because the Level calls above have grown the list to at least seven
    // entries.
    UpdateUnit(kIncome1, niuLV[1]);
    // The crane ids are passed rather than the speed ids, since only they make UpdateUnit set the
    // crane's SpeedUp.
    UpdateUnit(kCrane1, niuLV[2]);
    UpdateUnit(kIncome2, niuLV[5]);
    UpdateUnit(kCrane2, niuLV[6]);
}

// Stores the level, applies it and reports the mission without effects or sound, so InitShow can
// use it on loading. The speed and crane ids of a pool share one level slot, and the last call
// wins. SpeedUp is base speed times row value times zoom: 3 * 2 * 0.01 gives 0.06.
void yanshuichi::UpdateUnit(int dataId, int curLv) {
    switch (dataId) {
        case kIncome1:
            Level(niuLV, 1) = curLv;
            ReportMission(MCType::UpgradeSoakingEquipment, curLv);
            break;
        case kIncome2:
            Level(niuLV, 5) = curLv;
            ReportMission(MCType::UpgradeSoakingEquipment, curLv);
            break;
        case kSpeed1:
        case kCrane1:
            Level(niuLV, 2) = curLv;
            if (dataId == kCrane1)
                if (diaoji* crane = dj.get()) crane->SpeedUp = s1CraneSpeed * S1UpgradeSpeed();
            ReportMission(MCType::UpgradeSoakingSpeed, curLv);
            break;
        case kSpeed2:
        case kCrane2:
            Level(niuLV, 6) = curLv;
            if (dataId == kCrane2)
                if (diaoji* crane = dj2.get()) crane->SpeedUp = s2CraneSpeed * S2UpgradeSpeed();
            ReportMission(MCType::UpgradeSoakingSpeed, curLv);
            break;
        default:
            break;
    }
}

// Adds the effect and the sound of a purchase, then leaves the actual change to UpdateUnit. An
// unknown id still plays the sound but changes nothing.
void yanshuichi::UpgradeUnit(int dataId, int curLv) {
    switch (dataId) {
        case kIncome1:
            Play(PRA, 0);
            break;
        case kIncome2:
            Play(PRA, 1);
            break;
        case kCrane1:
            Play(PRA, 2);
            break;
        case kSpeed1:
        case kSpeed2:
        case kCrane2:
            Play(PRA, 3);
            break;
        default:
            break;
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(dataId, curLv);
}

void yanshuichi::UpdateBuilding(int buildingId, int curLv) {
    if (buildingId == kPool1 || buildingId == kPool2) {
        const bool second = buildingId == kPool2;
        (second ? tingcheLV2 : tingcheLV) = curLv;
        Level(niuLV, second ? 4 : 3) = curLv;
        // The slot maximum set next is 4, 8, 12 and 16 for levels 1 to 4 and stays at 16 above.
        // Level 0 is clamped and also gives 4, so a locked pool's maximum is not 0.
        BuildingName = second ? "Soaking2" : "Soaking1";
        (second ? MaxNumber2 : MaxNumber1) = kSlotsPerLevel * std::clamp(curLv - 1, 0, 3) + kSlotsPerLevel;
        if (diaoji* crane = (second ? dj2 : dj).get())
            MainMgr::ShowUpgradeSmokeFx(crane->transform(),
                                        (second ? -1.0f : 3.0f) * crane->transform()->forward(),
                                        eng::Vector3::zero, eng::Vector3::one, 1.0f);
        if (eng::Transform* anchor = At(upgradeTrans, second ? 1 : 0))
            MainMgr::ShowUpgradeSmokeFx(anchor, eng::Vector3::zero, eng::Vector3::zero,
                                        eng::Vector3(2.0f, 2.0f, 2.0f), 3.0f);
        UpAniSpeed(curLv, second ? 2 : 1);
    }
    ReportMission(MCType::UpgradeSoaking, curLv);
    // Comes last because it draws the models and sets the belt speed from the levels stored above.
    jindutiao();
}

void yanshuichi::UpAniSpeed(int level, int pool) {
    const float speed = CraneAnimSpeed(level);
    if (diaoji* crane = (pool == 2 ? dj2 : dj).get()) {
        if (eng::Animator* animator = crane->an.get()) animator->SetSpeed(speed);
        if (eng::Animator* animator = crane->an2.get()) animator->SetSpeed(speed);
    }
}

void yanshuichi::jindutiao() {
    BuildingBase::jindutiao();
    yanshuidengji1 = tingcheLV;
    yanshuidengji2 = tingcheLV2;
    ShowLevel(buildingUpgradObjects, tingcheLV);
    ShowLevel(buildingUpgradObjects2, tingcheLV2);
    // Slot 4 is above 0 once pool 2 has a level; objects 0 and 2 of the list show then, and object
    // 1 shows until then.
    const bool second = Level(niuLV, 4) > 0;
    if (eng::GameObject* go = At(yanshuichijiesuo1, 0)) go->SetActive(second);
    if (eng::GameObject* go = At(yanshuichijiesuo1, 2)) go->SetActive(second);
    if (eng::GameObject* go = At(yanshuichijiesuo1, 1)) go->SetActive(!second);
    if (HandBookPanel* book = HandBookPanel::Instance()) {
        book->TestConditions("Soaking", tingcheLV, 0);
        book->TestConditions("Soaking", tingcheLV2, 0);
    }
    // Recomputed from the fixed 3.0 each time, so repeated calls do not add up: pool 2 at level 10
    // gives 3.2.
    if (yanshui2* belt = yanshui.get()) belt->speed = 3.0f + 0.02f * static_cast<float>(Level(niuLV, 4));
}

void yanshuichi::UpgradeBuilding(int buildingId, int curLv) {
    // curUpgradeBuilidingId holds the camera on this pool until the callback clears it, even if
    // GetBuilding sets buildingID to the other pool meanwhile.
    curUpgradeBuilidingId = buildingID = buildingId;
    // The callback reaches the building through this Ref and stops on null instead of relying on a
    // raw pointer.
    eng::Ref<yanshuichi> self(this);
    UpgradeCameraAni(MCType::UpgradeSoaking, BAreaType::Soaking, buildingId, [self, buildingId, curLv] {
        yanshuichi* pools = self.get();
        if (!pools) return;
        SDKLog::SendMsgs(pools->BuildingName, 0, curLv);
        pools->UpdateBuilding(buildingId, curLv);
        pools->curUpgradeBuilidingId = 0;
    });
}

void yanshuichi::Unlock(int buildingId) {
    if (buildingId == kPool2) {
        if (eng::Transform* anchor = At(upgradeTrans, 1))
            MainMgr::ShowUpgradeSmokeFx(anchor, eng::Vector3::zero, eng::Vector3::zero,
                                        eng::Vector3(2.0f, 2.0f, 2.0f), 3.0f);
        tingcheLV2 = 1;
        Level(niuLV, 4) += 1;
        Play(PRA, 3);
        ReportMission(MCType::UnlockSoaking, 2);
        SDKLog::SendMsgs("Soaking2", 0, tingcheLV);
    } else if (buildingId == kPool1) {
        if (eng::Transform* anchor = At(upgradeTrans, 0))
            MainMgr::ShowUpgradeSmokeFx(anchor, eng::Vector3::zero, eng::Vector3::zero,
                                        eng::Vector3(2.0f, 2.0f, 2.0f), 3.0f);
        SDKLog::SendMsgs("Soaking1", 0, tingcheLV);
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    // Reloads the levels, replacing those set above. The unlock flag of pool 2 must already be
    // saved by now, or its level falls back to 0.
    InitShow();
}

bool yanshuichi::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    // An upgrade in progress takes precedence over the id chosen last through GetBuilding.
    if (curUpgradeBuilidingId != 0) buildingID = curUpgradeBuilidingId;
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position();
    orthographicSize = 20.0f;
    if (buildingID == kPool2) {
        BuildingName = "Soaking2";
        position.x += 20.0f;
    } else if (buildingID == kPool1) {
        BuildingName = "Soaking1";
    }
    return true;
}

float yanshuichi::GetIcomeOneMin() {
    const GameData* root = DataMgr::gd();
    const int soak = root ? root->originBuildData.soakingSliderTime : 0;
    // A missing or zero soaking time would divide by zero below, so it counts as no income.
    if (soak <= 0) return 0.0f;
    const float seconds = static_cast<float>(soak);
    float sum = 0.0f;
    // One payout per soaking time, raised by the director's buff: income 100, buff 0.5 and 30
    // seconds give 100 * 1.5 / 30 * 60 = 300 a minute. The number of slots does not enter.
    if (PoolUnlocked(kPool1)) sum += S1Income() * (1.0f + Buff(7)) / seconds * 60.0f;
    if (PoolUnlocked(kPool2)) sum += S2Income() * (1.0f + Buff(8)) / seconds * 60.0f;
    return sum;
}

void yanshuichi::UpdateOfficeUI() {
    OfficeItem* row = officeItems.empty() ? nullptr : officeItems.front().get();
    if (!row) return;
    if (Price0.size() > 4) row->NeedMoney = Price0[4];
    // The second argument turns true from pool 1 level 3 on, matching the text of the requirement.
    row->UpdateLvUpBtn(Level(niuLV, 4) > 0, tingcheLV > 2, "Need\nSoaking 1\nLevel 3");
}

// ---- the area ----

void SoakingArea::InitValue() {
    BAreaBase::InitValue();
    if (yanshuichi::PoolUnlocked(yanshuichi::kPool1)) InitAreaShow();
}

void SoakingArea::InitAreaShow() {
    BuildingBase* building = soaking.get();
    if (!building) return;
    // Set before InitShow, so whatever InitShow sets off already finds the area.
    building->area = this;
    building->InitShow();
}

// Both pools are one building object, and the unit data id alone tells them apart, so the building
// id is not needed.
void SoakingArea::UpgradeUnit(int buildingId, int unitDataId, int level) {
    (void)buildingId;
    if (BuildingBase* building = soaking.get()) building->UpgradeUnit(unitDataId, level);
}

void SoakingArea::UpgradeBuilding(int buildingId, int level) {
    if (BuildingBase* building = soaking.get()) building->UpgradeBuilding(buildingId, level);
}

void SoakingArea::UnlockBuilding(int buildingId) {
    if (BuildingBase* building = soaking.get()) building->Unlock(buildingId);
}

// Also records the id in the shared building object, so that a following camera query knows which
// pool is meant. Asking for one pool therefore changes the selection of the other.
BuildingBase* SoakingArea::GetBuilding(int buildingId) {
    BuildingBase* building = soaking.get();
    if (building) building->buildingID = buildingId;
    return building;
}

bool SoakingArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    if (building) building->TryGetUpgradeCameraValue(position, orthographicSize);
    // The offset comes on top of the building's own values: pool 2 ends at x + 20 - 5 = x + 15
    // from the centre, with size 20 + 3 = 23.
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize += 3.0f;
    return true;
}

bool SoakingArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = soaking.get();
    if (!building) return false;
    const bool second = yanshuichi::PoolUnlocked(yanshuichi::kPool2);
    const auto level = [building](std::size_t i) {
        // Before InitShow has filled the list, a missing slot reads as level 0.
        return i < building->niuLV.size() ? building->niuLV[i] : 0;
    };
    int id = yanshuichi::kPool1;
    // Upgrade tasks go to pool 2 only when it is unlocked and its level is the higher one: speed
    // levels 3 and 5 choose pool 2, while 5 and 5 stay with pool 1. The unlock task goes to pool 2
    // while that is still locked.
    if ((task == MCType::UpgradeSoakingSpeed && second && level(2) < level(6)) ||
        (task == MCType::UpgradeSoakingEquipment && second && level(1) < level(5)) ||
        (task == MCType::UnlockSoaking && !second))
        id = yanshuichi::kPool2;
    building->buildingID = id;
    building->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize += 3.0f;
    if (UpgradePanel* panel = UpgradePanel::Instance()) panel->SetGuideInfo(task, 0.0f, 0.0f);
    return true;
}
