/*
 * Runs the ripening building and the two area classes in front of it. InitShow gives each shelf
 * group its key prefix and a first ripening time; later unit levels reach the groups through
 * ApplyUnit, shared by UpdateUnit and UpgradeUnit. Forklift queries pass from MilkRipeningArea to
 * its buildings and on to their groups, and the first one to offer a point ends the search. The
 * building also works out income per minute and hands offline seconds to unlocked groups, which it
 * does only once it is initialised.
 */
#include "new_factory/ripening/milk_ripening.h"

#include <algorithm>
#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/station_units.h"
#include "new_factory/ripening/milk_ripening_area.h"
#include "new_factory/ripening/ripen_shelf.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/upgrade_panel.h"

namespace {

constexpr int kSpeedData = 410201;
constexpr int kIncomeData = 410301;
// The manager of the income-per-minute figure.
constexpr int kRipeningDirector = 9;

// True when MainMgr holds data; it decides how many neighbouring groups share one shelf id.
bool HeadFactory() {
    const MainMgr* main = MainMgr::Instance();
    return main && main->data;
}

}  // namespace

void MilkRipening::Awake() {
    BuildingBase::Awake();
    if (MainMgr* main = MainMgr::Instance())
        main->OnlineEvent.Add(this, [this](float seconds) { Online(seconds); });
}

int MilkRipening::GetCheeseShelfId(const RipenShelfGroup* item) const {
    const auto found = std::find_if(lstRipenShelves.begin(), lstRipenShelves.end(),
                                    [item](const eng::Ref<RipenShelfGroup>& g) { return g.get() == item; });
    // A null item would match an empty list entry, so it is refused separately.
    if (!item || found == lstRipenShelves.end()) return 0;
    const int index = static_cast<int>(found - lstRipenShelves.begin());
    // With the divisor 4, groups 0 to 3 get id 0 and groups 4 to 7 get id 1; with 2, groups 0 and
    // 1 get id 0 and groups 2 and 3 get id 1.
    return index / (HeadFactory() ? 4 : 2);
}

void MilkRipening::InitShow() {
    // The number is part of the key prefix: the first group of building 41 gets "41_1", and
    // shelves and slots append their own numbers. Empty entries are counted too, so the groups
    // after them keep their prefixes. Reordering the list would change them.
    int number = 1;
    for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves) {
        if (RipenShelfGroup* group = entry.get())
            group->InitValue(GetCheeseShelfId(group),
                             std::to_string(buildingID) + "_" + std::to_string(number));
        ++number;
    }
    const std::optional<UnitLevelMsg> first = BUpgradeCtrl::GetUnitLvMsg(BAreaType::Ripening, kSpeedData, 1);
    // Without it the slots ripen in no time until the unit's own level is applied.
    if (!first)
        eng::Log::Error("MilkRipening: GameData/BuildingData/4_ripening_data_" +
                        std::to_string(DataMgr::CurrentWorldId()) + " has no level 1 of unit data " +
                        std::to_string(kSpeedData));
    const float speed = first ? first->value : 0.0f;
    for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
        if (RipenShelfGroup* group = entry.get()) group->UpdateRipenSpeed(speed, false);
}

// The value comes from GetUnitLvValue and not from `level`, which only goes into the mission
// reports of speed and income.
void MilkRipening::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    const float v = GetUnitLvValue(type);
    switch (type) {
        case BUnitType::RipeningNumber: {
            const int open = eng::TruncToInt(v);
            // Starting from true lets the first group show its lock message when none is open.
            // With 3 open, groups 0 to 2 unlock, group 3 shows the message because its predecessor
            // is open, and group 4 and later stay locked without one.
            bool previousUnlocked = true;
            for (std::size_t i = 0; i < lstRipenShelves.size(); ++i) {
                RipenShelfGroup* group = lstRipenShelves[i].get();
                if (!group) continue;
                group->UpdateActive(static_cast<int>(i) < open, previousUnlocked, isUpgrade);
                previousUnlocked = group->IsUnlock();
            }
            ReportMission(MCType::UnlockRipeningEquipment, open);
            break;
        }
        case BUnitType::RipeningSpeed:
            for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
                if (RipenShelfGroup* group = entry.get()) group->UpdateRipenSpeed(v, isUpgrade);
            ReportMission(MCType::UpgradeRipeningSpeed, level);
            break;
        case BUnitType::RipeningIncome:
            for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
                if (RipenShelfGroup* group = entry.get()) group->UpdateRipenIncome(v, isUpgrade);
            ReportMission(MCType::UpgradeRipeningIncome, level);
            break;
        default:
            break;
    }
}

void MilkRipening::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void MilkRipening::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void MilkRipening::UpdateBuilding(int id, int level) {
    (void)id;
    for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
        if (RipenShelfGroup* group = entry.get()) group->UpdateShelfModel(level, false);
    if (!lstFloors.empty()) {
        // Levels outside the list take the nearest floor: with 3 floors, level 1 shows floor 0,
        // and level 5 shows floor 2.
        const int shown = std::clamp(level - 1, 0, static_cast<int>(lstFloors.size()) - 1);
        for (std::size_t i = 0; i < lstFloors.size(); ++i)
            if (eng::GameObject* floor = lstFloors[i].get()) floor->SetActive(static_cast<int>(i) == shown);
    }
    ReportMission(MCType::UpgradeRipening, level);
}

void MilkRipening::UpgradeBuilding(int id, int level) {
    // The new look, the smoke and the analytics message belong to the camera animation's callback,
    // so id and level are captured by value to outlive this call.
    UpgradeCameraAni(MCType::UpgradeRipening, BAreaType::Ripening, id, [this, id, level] {
        UpdateBuilding(id, level);
        MainMgr::ShowUpgradeSmokeFx(transform(), {3.0f, 3.0f, 0.0f}, eng::Vector3::zero, {3.0f, 3.0f, 3.0f},
                                    7.0f);
        SDKLog::SendMsgs("Ripening", 0, level);
    });
}

bool MilkRipening::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    // A building without a cameraCenter is framed around its own transform.
    position = (centre ? centre : transform())->position() + eng::Vector3(17.0f, 0.0f, -10.0f);
    orthographicSize = 30.0f;
    return true;
}

float MilkRipening::GetIcomeOneMin() {
    if (DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Ripening, buildingID), 0) != 1) return 0.0f;
    const GameData* root = DataMgr::gd();
    // The figure takes its ripening time from the world's table, so a change of the speed unit
    // does not move it.
    const int duration = root ? root->originBuildData.ripeningSliderTime : 0;
    // A table without a ripening time earns nothing rather than dividing by it.
    if (duration <= 0) return 0.0f;
    const std::optional<UnitLevelMsg> income =
        BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Ripening, kIncomeData);
    float buff = 0.0f;
    if (DirectorMgr* directors = DirectorMgr::Instance())
        buff = directors->GetDirectorBuff(kRipeningDirector);
    // Pay per ripening, raised by the director's share and scaled to 60 seconds. An income of 10
    // with a buff of 0.5 and a duration of 30 gives 10 * 1.5 / 30 * 60 = 30.
    return (income ? income->value : 0.0f) * (1.0f + buff) / static_cast<float>(duration) * 60.0f;
}

void MilkRipening::Online(float second) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(second > 0.0f)) return;
    if (!IsInitValue()) {
        m_fCacheOnlineTime = second;
        Timer::FrameTimer(this, 2, [this] {
            Online(static_cast<float>(eng::TruncToInt(m_fCacheOnlineTime)));
            m_fCacheOnlineTime = 0.0f;
        });
        return;
    }
    // Groups count in whole seconds: 90.7 becomes 90, and anything below 1 becomes 0, which a
    // group ignores.
    const int whole = eng::TruncToInt(second);
    for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
        if (RipenShelfGroup* group = entry.get(); group && group->IsUnlock()) group->Online(whole);
}

// Only finds a point and does not reserve it; the caller must set isUsed, as CheeseForkLift does.
// When nothing is found `putdown` keeps its old value.
bool MilkRipening::TryGetTruckUploadPoint(int upload, PathCell*& putdown) const {
    for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
        if (const RipenShelfGroup* group = entry.get();
            group && group->TryGetPutDownGoodsPoint(upload, putdown))
            return true;
    return false;
}

bool MilkRipening::TryGetTruckLoadPoint(int putUp, PathCell*& putup) const {
    for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
        if (const RipenShelfGroup* group = entry.get(); group && group->TryGetPutUpGoodsPoint(putUp, putup))
            return true;
    return false;
}

// Passing the forklift's own point matters: a shelf whose pickup point is in use counts only when
// that point is `usePoint`.
int MilkRipening::GetCurCompleteGoods(const PathCell* usePoint) const {
    int sum = 0;
    for (const eng::Ref<RipenShelfGroup>& entry : lstRipenShelves)
        if (const RipenShelfGroup* group = entry.get()) sum += group->GetCanUseCompleteGoods(usePoint);
    return sum;
}

// ---- the areas ----

namespace {

// The first building's view moved by (-5, 0, +5), 3 smaller.
bool RipeningView(BAreaBase& area, eng::Vector3& position, float& orthographicSize) {
    // For a MilkRipening the offsets add up to its centre plus (12, 0, -5) with size 27. Without a
    // building, the values the caller passed in are shifted instead.
    BuildingBase* first = area.lstBuildings.empty() ? nullptr : area.lstBuildings.front().get();
    if (first) first->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize -= 3.0f;
    return true;
}

void SetGuide(MCType task) {
    if (UpgradePanel* panel = UpgradePanel::Instance()) panel->SetGuideInfo(task, 0.0f, 0.0f);
}

}  // namespace

void MilkRipeningArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool MilkRipeningArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    return RipeningView(*this, position, orthographicSize);
}

bool MilkRipeningArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    SetGuide(task);
    return RipeningView(*this, position, orthographicSize);
}

// The cast passes over empty entries and other kinds of building. Buildings are asked in list
// order, so a later one gets work only when the earlier ones have no point to offer.
bool MilkRipeningArea::TryGetUpLoadPoint(int upload, PathCell*& target) {
    for (const eng::Ref<BuildingBase>& entry : lstBuildings)
        if (auto* ripening = dynamic_cast<MilkRipening*>(entry.get());
            ripening && ripening->TryGetTruckUploadPoint(upload, target))
            return true;
    return false;
}

bool MilkRipeningArea::TryGetLoadPoint(int load, PathCell*& target) {
    for (const eng::Ref<BuildingBase>& entry : lstBuildings)
        if (auto* ripening = dynamic_cast<MilkRipening*>(entry.get());
            ripening && ripening->TryGetTruckLoadPoint(load, target))
            return true;
    return false;
}

void RipeningArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool RipeningArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    return RipeningView(*this, position, orthographicSize);
}

bool RipeningArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    // True with position and size untouched leaves the caller's own values in force; the upgrade
    // panel gets no guide either.
    if (eng::PlayerPrefs::GetInt("baocun", 0) == 0) return true;
    RipeningView(*this, position, orthographicSize);
    SetGuide(task);
    return true;
}
