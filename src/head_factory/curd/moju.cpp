/*
 * Runs three cheese-press lines as state machines and keeps their levels, unlocks, income and
 * office rows in step. Each frame Update passes the unlocked lines to PressStep, which drains the
 * vat, runs the press and puts the batch at the output. SliderDone pays for the batch and releases
 * the porters, TakeLump counts the output down, and CloseCycle sets press and stirring back to
 * state 1. Vat and output amounts live in the linked shuju and the stirring state and batch size
 * in jiaobanji, so a line stands still without them. InitShow has to set the levels before it
 * applies unit values, and restores saved batches last.
 */
#include "head_factory/curd/moju.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/path_cell.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/handbook_reports.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/cheese_rack.h"
#include "head_factory/curd/jiaobanji.h"
#include "head_factory/curd/npc1.h"
#include "head_factory/curd/npc_yamo.h"
#include "head_factory/curd/processing_slider_list.h"
#include "head_factory/gather.h"
#include "head_factory/office/office_item.h"
#include "head_factory/station_units.h"
#include "meta_screens/novice_guide.h"
#include "publisher/analytics/sdk_log.h"

namespace {

// Indexed by line - 1, like the two tables below, so a line number must be in 1 to 3 before it is
// used here.
constexpr int kBuildingIds[] = {21, 22, 23};
constexpr const char* kEventNames[] = {"Processing1", "Processing2", "Processing3"};
constexpr int kSliderIndex[] = {0, 2, 4};
// The mould-count base of each line level.
constexpr int kMouldBase[] = {0, 8, 12, 16, 20};
// A batch larger than any cap the tables can give is a damaged record.
constexpr int kMostLumps = 10000;

int Unit(int line, int kind) {
    return (20 + line) * 10000 + kind * 100 + 1;
}

// A unit without level data counts as 0, so income, speed and racks derived from it become 0 as
// well.
float UnitValue(int dataId) {
    const std::optional<UnitLevelMsg> msg = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Processing, dataId);
    return msg ? msg->value : 0.0f;
}

// Reads the value at a given level rather than the current one, and falls back to the current
// value when that level has no entry.
float UnitValueAt(int dataId, int level) {
    const std::optional<UnitLevelMsg> msg = BUpgradeCtrl::GetUnitLvMsg(BAreaType::Processing, dataId, level);
    return msg ? msg->value : UnitValue(dataId);
}

float DirectorBuff(int line) {
    const DirectorMgr* directors = DirectorMgr::Instance();
    return directors ? directors->GetDirectorBuff(3 + line) : 0.0f;
}

bool LineUnlockSaved(int line) {
    return DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Processing, kBuildingIds[line - 1]), 0) == 1;
}

// Bounds-checked lookup for the lists of linked objects. A negative index, one past the end and an
// empty Ref all come back as null, so callers need a single test.
template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void Play(const std::vector<eng::Ref<eng::ParticleSystem>>& effects, std::initializer_list<int> which) {
    for (int i : which)
        if (eng::ParticleSystem* fx = At(effects, i)) fx->Play();
}

void Report(MCType condition, int value) {
    ReportMission(condition, value);
}

// Guards the tables indexed by line - 1 and the per-line arrays of four, whose slot 0 stays
// unused.
bool ValidLine(int line) {
    return line >= 1 && line <= 3;
}

}  // namespace

// ---- per line ----

MilkLumpRacks* moju::LumpRacks(int line) {
    switch (line) {
        case 1:
            return &lumpRacks01;
        case 2:
            return &lumpRacks02;
        case 3:
            return &lumpRacks03;
        default:
            return nullptr;
    }
}

// A line number outside 1 to 3 reads as level 0, the same as a line that is not built.
int moju::LineLevel(int line) const {
    return line == 3 ? tingcheLV3 : line == 2 ? tingcheLV2 : line == 1 ? tingcheLV : 0;
}

int moju::PressCount(int line) const {
    return line == 3 ? pressCount03 : line == 2 ? pressCount02 : pressCount01;
}

int& moju::PressState(int line) {
    return line == 3 ? zhuangtai3 : line == 2 ? zhuangtai2 : zhuangtai;
}

// Returns a reference so that callers can count the output down in place. Without a hub they get
// one shared dummy that is set back to 0 on each call, so a value written to it does not survive
// until the next call.
float& moju::Output(int line) {
    ::shuju* hub = sj.get();
    static float none = 0.0f;
    if (!hub) return none = 0.0f;
    return line == 3 ? hub->moju3 : line == 2 ? hub->moju2 : hub->moju;
}

bool& moju::LineUnlocked(int line) {
    return line == 3 ? jiesuo3 : line == 2 ? jiesuo2 : jiesuo1;
}

// Covers just the unit value and its multiplier. Director bonus, ad doubling and batch size are
// applied later by CycleIncome.
float moju::LineIncome(int line) {
    const int unit = Unit(line, 1);
    return UnitValue(unit) * BUpgradeCtrl::GetMutiply(BAreaType::Processing, unit);
}

// The fallback factor 0.01 turns a unit value of 100 into playback speed 1.0.
float moju::LineSpeed(int line) {
    MainMgr* main = MainMgr::Instance();
    return UnitValue(Unit(line, 2)) * (main ? main->zoomCount : 0.01f);
}

// The model index is the line's level, so this is null when the list holds no model for that
// level.
eng::Animator* moju::PressModel(int line) {
    const std::vector<eng::Ref<eng::Animator>>& models = line == 3 ? yamoji3 : line == 2 ? yamoji2 : yamoji1;
    return At(models, LineLevel(line));
}

void moju::Porters(int line, npc1*& first, npc1*& second) const {
    switch (line) {
        case 2:
            first = npc2.get();
            second = npc2a.get();
            return;
        case 3:
            first = npc3.get();
            second = npc3a.get();
            return;
        default:
            first = npc.get();
            second = npca.get();
    }
}

// Keeps the level field and its copy in niuLV equal. niuLV needs 13 entries: slots 1 to 3 hold
// line levels, 6, 8 and 10 the kind 1 unit levels, 7, 9 and 11 the kind 2 levels, and 4, 5 and 12
// are set by InitShow.
void moju::SetLevel(int line, int level) {
    if (line == 1) tingcheLV = level;
    if (line == 2) tingcheLV2 = level;
    if (line == 3) tingcheLV3 = level;
    if (niuLV.size() < 13) niuLV.resize(13, 0);
    niuLV[static_cast<std::size_t>(line)] = level;
}

void moju::ShowOutput(int line, bool shown) {
    eng::GameObject* output = (line == 3 ? zhishi3 : line == 2 ? zhishi2 : zhishi).get();
    if (output) output->SetActive(shown);
}

// ---- the building's operations ----

void moju::GetName() {
    BuildingName = "Processing1";
}

// May run more than once. Each run reloads levels and unit values, while the saved batches are
// restored just the first time.
void moju::InitShow() {
    BuildingName = "Processing";
    if (niuLV.size() < 13) niuLV.resize(13, 0);
    // Cleared first so that the increment further down leaves slot 5 at 1 however often InitShow
    // runs.
    niuLV[4] = 0;
    niuLV[5] = 0;
    niuLV[12] = 0;
    // Written as a negated comparison so that a NaN duration also falls back to the default.
    if (!(pressDuration >= Processing_SliderList::kShortest)) {
        eng::Log::Format(eng::LogLevel::Error,
                         "moju: pressDuration {} is below {} s and would start no press timer; {} s is used",
                         pressDuration, Processing_SliderList::kShortest, kDefaultPressDuration);
        pressDuration = kDefaultPressDuration;
    }
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Processing, 21);
    tingcheLV2 = 0;
    tingcheLV3 = 0;
    if (LineUnlockSaved(2)) {
        tingcheLV2 = BUpgradeCtrl::GetBulidingLevel(BAreaType::Processing, 22);
        jiesuo2 = true;
    }
    if (LineUnlockSaved(3)) {
        tingcheLV3 = BUpgradeCtrl::GetBulidingLevel(BAreaType::Processing, 23);
        jiesuo3 = true;
    }
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("Processing", 0, 1);
    }
    niuLV[5] += 1;
    // Has to be set before UpdateData, because SpeedUp multiplies it into the walking speeds. With
    // the initial 0 the workers and porters would get a walking speed of 0.
    if (const GameData* root = DataMgr::gd()) workerBaseSpeed = root->originBuildData.proccessingWorkerSpeed;
    UpdateBuilding(21, tingcheLV);
    UpdateBuilding(22, tingcheLV2);
    UpdateBuilding(23, tingcheLV3);
    // The unit handlers read LineLevel to choose models and mould bases, so this comes after the
    // three levels are in place.
    for (int line = 1; line <= 3; ++line) UpdateData(line);
    for (int line = 1; line <= 3; ++line)
        if (LineLevel(line) > 0) LineUnlocked(line) = true;
    // The rack count is derived from the line levels, so it can be asked for only now.
    if (::shuju* hub = sj.get())
        if (yanshuichi* brine = hub->yanshui.get())
            brine->InitEmptyRacks(DataSoakingEmptyRacks(), "Soaking_");
    // Set after the first unit pass, so UpdatePressCount passes false to SetActives during loading
    // and true from then on.
    m_bIsInitValue = true;
    // A later InitShow must not overwrite a batch in progress with the stored record.
    if (!m_bRestored) {
        m_bRestored = true;
        for (int line = 1; line <= 3; ++line) RestoreLine(line);
    }
    jindutiao();
}

void moju::UpdateData(int proccessId) {
    if (!ValidLine(proccessId)) return;
    for (int kind = 1; kind <= 4; ++kind) {
        const int unit = Unit(proccessId, kind);
        UpdateUnit(unit, BUpgradeCtrl::GetUnitLevel(BAreaType::Processing, unit));
    }
}

void moju::UpdateUnit(int dataId, int curLv) {
    const int line = dataId / 10000 - 20;
    const int kind = dataId / 100 % 100;
    if (!ValidLine(line) || dataId % 100 != 1 || kind < 1 || kind > 4) return;
    if (niuLV.size() < 13) niuLV.resize(13, 0);
    switch (kind) {
        case 1:
            niuLV[static_cast<std::size_t>(4 + 2 * line)] = curLv;
            Report(MCType::UpgradeProcessingEquipment, curLv);
            break;
        case 2:
            niuLV[static_cast<std::size_t>(5 + 2 * line)] = curLv;
            SpeedUp(line);
            Report(MCType::UpgradeProcessingSpeed, curLv);
            break;
        case 3:
            // The mould count is worked out from the unit's current value, so curLv serves only
            // the mission report here.
            UpdatePressCount(line);
            Report(MCType::UpgradeProcessingCount, curLv);
            break;
        default: {
            // Uses the value at curLv, rounded and kept from going below 0, as the number of racks
            // to unlock.
            const int racks = std::max(0, eng::Mathf::RoundToInt(UnitValueAt(dataId, curLv)));
            MilkLumpRacks* store = LumpRacks(line);
            // Read before UpdateUnlock, since what counts is whether the group was initialised
            // before this call. The figures are added on that first pass alone.
            const bool first = !store->isInit;
            store->UpdateUnlock(racks, std::to_string(dataId) + "_");
            if (first) store->AddFigures(this);
            Report(MCType::UpgradeProcessingStorage, curLv);
            break;
        }
    }
}

// Plays the effects and then leaves the actual change to UpdateUnit, so loading and upgrading
// apply values the same way.
void moju::UpgradeUnit(int dataId, int curLv) {
    const int line = dataId / 10000 - 20;
    const int kind = dataId / 100 % 100;
    if (ValidLine(line)) {
        if (kind == 1 || kind == 2) Play(PRA, {10 + 2 * line, 11 + 2 * line});
        if (kind == 4)
            if (const CheeseRack* first = LumpRacks(line)->lstStorageSort.empty()
                                              ? nullptr
                                              : LumpRacks(line)->lstStorageSort.front().get())
                MainMgr::ShowUnlockSmokeFx(first->transform()->parent(), {0.0f, 1.0f, 0.0f},
                                           eng::Vector3::zero, {2.0f, 2.0f, 2.0f});
    }
    UpdateUnit(dataId, curLv);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
}

// An id outside 21 to 23 changes no level, though the report and the redraw still happen. The
// handbook gets the highest level among the three lines.
void moju::UpdateBuilding(int buildingId, int curLv) {
    if (buildingId >= 21 && buildingId <= 23) SetLevel(buildingId - 20, curLv);
    Report(MCType::UpgradeProcessing, curLv);
    HandBookReports::Test("Processing", std::max({LineLevel(1), LineLevel(2), LineLevel(3)}));
    jindutiao();
}

// The level itself changes inside the callback given to UpgradeCameraAni. Until then
// curUpgradeBuilidingId tells the camera which line to frame.
void moju::UpgradeBuilding(int buildingId, int curLv) {
    curUpgradeBuilidingId = buildingId;
    buildingID = buildingId;
    // Levels 2, 3 and 4 each bring one more soaking rack, the same steps DataSoakingEmptyRacks
    // counts; level 5 and above add none.
    if (curLv >= 2 && curLv <= 4)
        if (::shuju* hub = sj.get())
            if (yanshuichi* brine = hub->yanshui.get()) brine->AddEmptyRacks(1);
    // The callback keeps a Ref instead of a bare this and tests it, so it does nothing when the
    // Ref no longer yields a building.
    eng::Ref<moju> self(this);
    UpgradeCameraAni(MCType::UpgradeProcessing, BAreaType::Processing, buildingId, [self, buildingId, curLv] {
        moju* press = self.get();
        if (!press) return;
        press->UpdateBuilding(buildingId, curLv);
        const int line = buildingId - 20;
        if (ValidLine(line)) {
            for (int k = 0; k < 2; ++k) {
                eng::Transform* at = At(press->fxTrans, 2 * (line - 1) + k);
                if (!at) continue;
                const bool machine = k == 0 && curLv > 2;
                MainMgr::ShowUpgradeSmokeFx(
                    at, machine ? eng::Vector3(0.0f, 2.0f, 0.0f) : eng::Vector3(0.0f, 1.0f, 0.0f),
                    eng::Vector3::zero, machine ? eng::Vector3(3.0f, 3.0f, 3.0f) : eng::Vector3::one, 2.0f);
            }
            press->BuildingName = kEventNames[line - 1];
            // The mould count depends on the line level as well as on its own unit, so it is
            // worked out again for the new level and its model.
            const int moulds = Unit(line, 3);
            press->UpdateUnit(moulds, BUpgradeCtrl::GetUnitLevel(BAreaType::Processing, moulds));
        }
        SDKLog::SendMsgs(press->BuildingName, 0, curLv);
        press->curUpgradeBuilidingId = 0;
    });
}

// Acts only on a line still at level 0, so a second call for the same building adds no racks and
// sends no reports; it just redraws.
void moju::Unlock(int buildingId) {
    const int line = buildingId - 20;
    if (ValidLine(line) && LineLevel(line) <= 0) {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
        if (line == 1)
            Play(PRA, {4, 5});
        else
            Play(PRA, {line});
        // Level and unlock flag come before UpdateData, whose handlers pick the model and mould
        // base from the level.
        SetLevel(line, 1);
        LineUnlocked(line) = true;
        // Three racks match what DataSoakingEmptyRacks counts for a line at level 1.
        if (::shuju* hub = sj.get())
            if (yanshuichi* brine = hub->yanshui.get()) brine->AddEmptyRacks(3);
        UpdateData(line);
        Report(MCType::UnlockProcessing, line);
        SDKLog::SendMsgs(kEventNames[line - 1], 0, 1);
    }
    jindutiao();
}

// While an upgrade is pending its building takes precedence over the last buildingID. Each further
// line shifts the view 12 along z, so the z offset is -4, 8 or 20.
bool moju::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    if (curUpgradeBuilidingId != 0) buildingID = curUpgradeBuilidingId;
    orthographicSize = 25.0f;
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position() + eng::Vector3(8.0f, 0.0f, -4.0f);
    if (buildingID == 22) position.z += 12.0f;
    if (buildingID == 23) position.z += 24.0f;
    return true;
}

// Estimates income per minute from the lines whose unlock is saved. With a line income of 1000, no
// director bonus and speed value 100, a cycle takes 54 s and the line adds 1000 / 54 * 60, about
// 1111. The ad doubling and batch size used by CycleIncome are not part of it.
float moju::GetIcomeOneMin() {
    float sum = 0.0f;
    for (int line = 1; line <= 3; ++line) {
        if (!LineUnlockSaved(line)) continue;
        const float s = UnitValue(Unit(line, 2));
        sum += LineIncome(line) * (1.0f + DirectorBuff(line)) / CycleSeconds(s) * 60.0f;
    }
    return sum;
}

// Brings the visible building in line with levels and unlock flags. It must be called after either
// of them changes, because nothing here watches them.
void moju::jindutiao() {
    BuildingBase::jindutiao();
    for (std::size_t i = 0; i < LVList.size(); ++i) {
        if (niuLV.size() < 13) niuLV.resize(13, 0);
        if (i == 0) niuLV[1] = LVList[0];
        // Slots 2 and 3 take the listed level only once the line is unlocked, so a locked line's
        // entry is not copied.
        if (i == 1 && jiesuo2) niuLV[2] = LVList[1];
        if (i == 2 && jiesuo3) niuLV[3] = LVList[2];
    }
    auto show = [this](int index, bool shown) {
        if (eng::GameObject* go = At(fj, index)) go->SetActive(shown);
    };
    show(0, jiesuo2);
    show(1, jiesuo3);
    show(2, !jiesuo2);
    show(3, !jiesuo3);
    // Just the model whose index equals the level stays active, which also switches off the one of
    // the previous level.
    for (int line = 1; line <= 3; ++line) {
        const std::vector<eng::Ref<eng::Animator>>& models = line == 3   ? yamoji3
                                                             : line == 2 ? yamoji2
                                                                         : yamoji1;
        for (std::size_t i = 0; i < models.size(); ++i)
            if (eng::Animator* model = models[i].get())
                model->gameObject()->SetActive(static_cast<int>(i) == LineLevel(line));
        if (LineLevel(line) > 3)
            if (eng::ParticleSystem* fx = At(PRA, 5 + line))
                fx->transform()->SetLocalScale({1.0f, 4.0f, 4.0f});
    }
    if (jiaobanji* lines = jb.get()) lines->shuju();
}

void moju::UpdateOfficeUI() {
    auto row = [this](int index, int price, bool unlocked, bool canUnlock, const std::string& text) {
        OfficeItem* item = At(officeItems, index);
        if (!item) return;
        item->NeedMoney = price;
        item->UpdateLvUpBtn(unlocked, canUnlock, text);
    };
    // A price list that is too short gives price 0 instead of a read past its end.
    auto olderPrice = [this](std::size_t i) { return i < Price0.size() ? Price0[i] : 0; };
    if (niuLV.size() < 13) niuLV.resize(13, 0);
    row(0, kLine2Price, jiesuo2, CanUnlock(0), GetLevelUpNeedName(0));
    row(1, kLine3Price, jiesuo3, CanUnlock(1), GetLevelUpNeedName(1));
    row(2, olderPrice(12), niuLV[12] > 2, true, "");
    row(3, olderPrice(5), niuLV[5] > 1, true, "");
}

bool moju::CanUnlock(int index) const {
    if (index == 0) return tingcheLV > 1;
    if (index == 1) return tingcheLV2 > 2;
    return true;
}

std::string moju::GetLevelUpNeedName(int index) const {
    if (index == 0) return "Need\nProcessing 1\nLevel 2";
    if (index == 1) return "Need\nProcessing 2\nLevel 3";
    return "";
}

namespace {

bool FirstTutorialRuns() {
    const NoviceGuide* guide = NoviceGuide::Instance();
    return guide && guide->isNoviceGuide;
}

}  // namespace

// The factor leaves 1.0 only while firstWorkTime is set, the hub is linked and the novice guide
// runs. CheckIfFirstWork_Time uses the same test.
float moju::CheckIfFirstWork_Move() const {
    return firstWorkTime && sj && FirstTutorialRuns() ? 1.5f : 1.0f;
}

float moju::CheckIfFirstWork_Time() const {
    return firstWorkTime && sj && FirstTutorialRuns() ? 2.5f : 1.0f;
}

// ---- speed, moulds, income ----

void moju::SpeedUp(int processingCount) {
    const int line = processingCount;
    if (!ValidLine(line)) return;
    const float speed = LineSpeed(line);
    if (eng::Animator* model = PressModel(line)) model->SetSpeed(speed);
    const float walk = speed * static_cast<float>(workerBaseSpeed);
    if (jiaobanji* lines = jb.get()) {
        const std::vector<eng::Ref<eng::Animator>>& machines = line == 3   ? lines->yamoji3
                                                               : line == 2 ? lines->yamoji2
                                                                           : lines->yamoji1;
        if (eng::Animator* machine = At(machines, LineLevel(line))) machine->SetSpeed(speed);
        if (eng::Animator* stirrer = At(lines->jiaobanren, line)) stirrer->SetSpeed(speed);
        for (int k : {2 * line - 1, 2 * line}) {
            if (NPCyamo* worker = At(lines->yamonpc, k)) {
                if (eng::Animator* animator = worker->an.get()) animator->SetSpeed(speed);
                worker->moveSpeed = walk;
            }
        }
    }
    npc1* first = nullptr;
    npc1* second = nullptr;
    Porters(line, first, second);
    // Each porter applies its own buff on top of the line's walking speed, so the two can walk at
    // different speeds.
    for (npc1* porter : {first, second})
        if (porter) porter->speed = walk * porter->GetSpeedBuff();
}

// Turns the mould unit's value into active mould groups of two. At level 2 the base is 8, so a
// value of 14 gives (14 - 8) / 2 = 3 and groups 0 to 2 are switched on. A value at or below the
// base switches on none.
void moju::UpdatePressCount(int processingTag) {
    const int line = processingTag;
    if (!ValidLine(line)) return;
    const int level = LineLevel(line);
    // Levels above 5 share the last base, which keeps the index inside the table.
    const int base = level >= 1 ? kMouldBase[std::min(level, 5) - 1] : 0;
    const int c = eng::Mathf::RoundToInt(UnitValue(Unit(line, 3)));
    const int k = (c - base) / 2;
    int count = 4;
    if (eng::Animator* model = PressModel(line)) {
        if (auto* items = model->GetComponent<ItemsAcitive>()) {
            for (std::size_t i = 0; i < items->lstActiveGathers.size(); ++i)
                items->lstActiveGathers[i].SetActives(static_cast<int>(i) < k, m_bIsInitValue);
            // Only level 1 lets the number of groups decide the press count. Higher levels, and a
            // model without the component, use 4.
            count = level == 1 ? k : 4;
        }
    }
    if (line == 1) pressCount01 = count;
    if (line == 2) pressCount02 = count;
    if (line == 3) pressCount03 = count;
    // Called after the new count is stored, so that jiaobanji can work from the updated value.
    if (jiaobanji* lines = jb.get()) lines->UpdateProMaxCheeseCount();
}

// Multiplies all factors of a payment. A line income of 10 with director bonus 0.5, ads doubled, 4
// lumps and the other factors neutral gives 10 * 1.5 * 2 * 4 = 120. Without a MainMgr its factors
// count as neutral.
float moju::CycleIncome(int line, int lumps) {
    MainMgr* main = MainMgr::Instance();
    float amount = LineIncome(line) * (1.0f + DirectorBuff(line));
    amount *= main && main->doubleAdsEffect() ? 2.0f : 1.0f;
    amount *= 1.0f + (main ? main->Add_Director_Multiple : 0.0f);
    amount *= static_cast<float>(lumps);
    amount *= main ? main->processIncomeRatio : 1.0f;
    return amount;
}

// Pays at once on every call and does not check whether the batch was paid before. SliderDone
// guards that with m_bPaid.
void moju::EquipmentIncome(eng::Transform* pos, int Number) {
    if (!ValidLine(Number)) return;
    jiaobanji* lines = jb.get();
    const int lumps = lines ? lines->LineBatch(Number) : 0;
    const float amount = CycleIncome(Number, lumps);
    shengchengqian* spawner = moneyData.get();
    // The price goes in before shengcheng is called at the end, so the spawned money carries this
    // batch's amount.
    if (spawner) spawner->jiage = amount;
    paidLumps[static_cast<std::size_t>(Number)] += lumps;
    if (::shuju* hub = sj.get()) {
        // Declared in the same block as AddMoney so that its lifetime covers the booking.
        MainMgr::LedgerSource source("press");
        hub->AddMoney(eng::TruncToInt(amount), "加工区 加钱");
    }
    // SliderDone passes null when the line's slider is not found, and the effects then appear at
    // the building itself.
    const eng::Vector3 at = pos ? pos->position() : transform()->position();
    if (eng::GameObject* fx = eng::Instantiate(eng::Templates::Find("Fx/Fx_Exp_Money_less"), at,
                                               eng::Quaternion(), transform()))
        eng::Destroy(fx, 2.0f);
    if (MainMgr* main = MainMgr::Instance()) main->ShowX2Ani(at);
    if (spawner) {
        if (pos) spawner->t = pos;
        spawner->shengcheng(0.5f);
    }
}

// ---- the press cycle ----

void moju::Update() {
    for (int line = 1; line <= 3; ++line) {
        // From level 3 on each line swaps a pair of objects, the even index off and the odd one
        // on. Nothing here switches them back.
        if (LineLevel(line) > 2) {
            if (eng::GameObject* off = At(mujushengji, 2 * (line - 1))) off->SetActive(false);
            if (eng::GameObject* on = At(mujushengji, 2 * (line - 1) + 1)) on->SetActive(true);
        }
    }
    for (int line = 1; line <= 3; ++line)
        if (LineUnlocked(line)) PressStep(line);
}

// Advances one line by one frame. States 1 to 3 are tested in order without else, so a line may
// pass from draining through the output check into pressing within a single frame.
void moju::PressStep(int line) {
    jiaobanji* lines = jb.get();
    ::shuju* hub = sj.get();
    if (!lines || !hub) return;
    // State, output, vat, timer and first-frame flag are references, so the assignments below
    // change the line's real fields. Level and model are read once for this frame.
    int& state = PressState(line);
    float& output = Output(line);
    float& vat = line == 3 ? hub->GCjiaoban3 : line == 2 ? hub->GCjiaoban2 : hub->GCjiaoban1;
    const float vatMax = line == 3 ? hub->GCjiaobanmax3 : line == 2 ? hub->GCjiaobanmax2 : hub->GCjiaobanmax1;
    const int level = LineLevel(line);
    eng::Animator* model = PressModel(line);
    const std::size_t i = static_cast<std::size_t>(line);
    float& timer = line == 3 ? time3 : line == 2 ? time2 : time;
    bool& firstFrame = line == 3 ? a3 : line == 2 ? a2 : a1;
    AudioMgr* audio = AudioMgr::Instance();

    if (state == 1) {
        // Draining starts only when stirring has reached state 3 and the previous batch has been
        // carried off completely.
        if (lines->LineState(line) != 3 || !(vat >= 0.0f) || output != 0.0f) return;
        // Up to level 2 the press animation is already set going while the vat drains. Higher
        // levels wait for the first frame of state 3.
        if (level <= 2) {
            if (model) model->SetInteger("muju", level);
            if (audio) audio->PlaySfx_3D(AudioSourceType::Laminator_Work, true, nullptr, nullptr, 0.0f, 1.0f);
        }
        if (line == 1) lines->guandao1a();
        if (line == 2) lines->guandao2a();
        if (line == 3) lines->guandao3a();
        // The drain goes by frames, not by time. A vat of 120 falls to 70 and then to 20; as that
        // is no more than one step, it is set to 0 and the line moves on in the second frame.
        vat -= kDrainPerFrame;
        if (vat > kDrainPerFrame) return;
        vat = 0.0f;
        state = 2;
        SaveLine(line);
    }
    if (state == 2) {
        // The limit is 24 or a thousandth of the vat's maximum, whichever is lower: a maximum of
        // 8000 allows up to 8 at the output.
        if (!(output <= 24.0f && output <= vatMax / 1000.0f)) return;
        state = 3;
        SaveLine(line);
    }
    if (state == 3 || state == 4) {
        // One slider, and one payment, per batch: a press that outlasts its slider asks for no second one.
        if (!m_bPaid[i] && !m_bSliderRuns[i]) {
            Processing_SliderList* list = sliders.get();
            eng::Ref<moju> self(this);
            // If the list is missing or refuses, m_bSliderRuns stays false and the next frame
            // tries again. A restored batch that is not yet paid gets its slider the same way,
            // with the full duration.
            if (list && list->SliderWakeUp(kSliderIndex[line - 1], pressDuration, [self, line] {
                    if (moju* press = self.get()) press->SliderDone(line);
                }))
                m_bSliderRuns[i] = true;
        }
    }
    if (state == 3) {
        // Work done once at the start of a press. The flag is set again when the press reaches
        // kPressDone.
        if (firstFrame) {
            if (level > 2 && model)
                if (auto* items = model->GetComponent<ItemsAcitive>())
                    items->lstItem01.SetActives(true, false);
            ShowOutput(line, false);
            if (model) model->SetInteger("muju", level);
            if (audio) audio->PlaySfx_3D(AudioSourceType::Laminator_Work, true, nullptr, nullptr, 0.0f, 1.0f);
            firstFrame = false;
            m_bOutput[i] = false;
        }
        // The animator is read only after one second, because a reading right after the integer
        // was set could still belong to the previous animation state.
        timer += eng::Time::deltaTime();
        if (timer < 1.0f) return;
        // Without a model the progress counts as 1, so both thresholds below are met in the same
        // frame and the line does not get stuck.
        const float t = model ? model->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
        if (t >= kOutputAt && !m_bOutput[i]) {
            // Once per press: lumps a porter has already taken are not put back.
            m_bOutput[i] = true;
            if (model) model->SetInteger("muju", 0);
            ShowOutput(line, line == 1 ? level == 5 : level >= 3);
            output = static_cast<float>(lines->LineBatch(line));
            lines->ClearCarryRecords(line);
            SaveLine(line);
        }
        // Tested after the output step, so a long frame that jumps past both thresholds still puts
        // the lumps out before the press ends. Timer and flag are made ready for the next press.
        if (t >= kPressDone) {
            timer = 0.0f;
            firstFrame = true;
            state = 4;
            SaveLine(line);
        }
        return;
    }
    // A batch with nothing to carry closes at once, once paid.
    if (state == 4 && output <= 0.0f && m_bOutput[i] && m_bPaid[i]) CloseCycle(line);
}

// Runs when the batch's slider ends. The paid mark is tested first, so a second call for the same
// batch pays nothing.
void moju::SliderDone(int line) {
    const std::size_t i = static_cast<std::size_t>(line);
    m_bSliderRuns[i] = false;
    if (m_bPaid[i]) return;
    npc1* first = nullptr;
    npc1* second = nullptr;
    Porters(line, first, second);
    // gongzuio is the start signal for both porters; RestoreLine gives it too when a restart falls
    // after this point.
    for (npc1* porter : {first, second})
        if (porter) porter->gongzuio = true;
    eng::Slider* slider = nullptr;
    if (Processing_SliderList* list = sliders.get()) {
        const auto index = static_cast<std::size_t>(kSliderIndex[line - 1]);
        if (index < list->sliders.size()) slider = list->sliders[index].get();
    }
    m_bPaid[i] = true;
    EquipmentIncome(slider ? slider->transform() : nullptr, line);
    SaveLine(line);
    // The payment and its paid mark reach the store together.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

// Called once for each lump carried off. An output of 3 is saved as 2, then as 1, and the third
// call closes the cycle instead of saving a 0 in the old state.
void moju::TakeLump(int line) {
    if (!ValidLine(line)) return;
    float& output = Output(line);
    output -= 1.0f;
    if (output <= 0.0f) {
        output = 0.0f;
        CloseCycle(line);
        return;
    }
    SaveLine(line);
}

// Returns press and stirring to state 1 together, since a press in state 1 waits for stirring to
// reach 3 again. Saving comes last, so the record shows the line idle and not half reset.
void moju::CloseCycle(int line) {
    const std::size_t i = static_cast<std::size_t>(line);
    ShowOutput(line, false);
    PressState(line) = 1;
    m_bPaid[i] = false;
    m_bOutput[i] = false;
    if (jiaobanji* lines = jb.get()) {
        lines->LineState(line) = 1;
        if (line == 1) lines->guandao1();
        if (line == 2) lines->guandao2();
        if (line == 3) lines->guandao3();
    }
    SaveLine(line);
}

// ---- the saved line record ----

void moju::SaveLine(int line) {
    jiaobanji* lines = jb.get();
    ::shuju* hub = sj.get();
    if (!ValidLine(line) || !lines || !hub) return;
    const float vat = line == 3 ? hub->GCjiaoban3 : line == 2 ? hub->GCjiaoban2 : hub->GCjiaoban1;
    DataMgr::SetInt(SaveTags::PressLineTag(line, "stir"), lines->LineState(line));
    DataMgr::SetInt(SaveTags::PressLineTag(line, "press"), PressState(line));
    DataMgr::SetInt(SaveTags::PressLineTag(line, "batch"), lines->LineBatch(line));
    DataMgr::SetInt(SaveTags::PressLineTag(line, "vat"), eng::TruncToInt(std::max(0.0f, vat)));
    DataMgr::SetInt(SaveTags::PressLineTag(line, "out"), eng::TruncToInt(std::max(0.0f, Output(line))));
    DataMgr::SetInt(SaveTags::PressLineTag(line, "made"), m_bOutput[static_cast<std::size_t>(line)] ? 1 : 0);
    DataMgr::SetInt(SaveTags::PressLineTag(line, "paid"), m_bPaid[static_cast<std::size_t>(line)] ? 1 : 0);
}

// Takes over a record only if it passes every range check; otherwise the line keeps its fresh
// state and starts a new batch.
void moju::RestoreLine(int line) {
    jiaobanji* lines = jb.get();
    ::shuju* hub = sj.get();
    if (!lines || !hub) return;
    const std::size_t i = static_cast<std::size_t>(line);
    const int stir = DataMgr::GetInt(SaveTags::PressLineTag(line, "stir"), 1);
    const int press = DataMgr::GetInt(SaveTags::PressLineTag(line, "press"), 1);
    const int batch = DataMgr::GetInt(SaveTags::PressLineTag(line, "batch"), 0);
    const int vat = DataMgr::GetInt(SaveTags::PressLineTag(line, "vat"), 0);
    const int out = DataMgr::GetInt(SaveTags::PressLineTag(line, "out"), 0);
    const bool made = DataMgr::GetInt(SaveTags::PressLineTag(line, "made"), 0) == 1;
    const bool paid = DataMgr::GetInt(SaveTags::PressLineTag(line, "paid"), 0) == 1;
    // Stirring must be 2 or 3, the press 1 to 4, and the output no larger than the batch: 9 lumps
    // out of a batch of 8 drop the record.
    if (stir < 2 || stir > 3 || press < 1 || press > 4 || batch <= 0 || batch > kMostLumps || vat < 0 ||
        out < 0 || out > batch) {
        // An idle or absent record reads as stirring 1, press 1 and output 0. That is normal and
        // passes without a warning.
        if (stir != 1 || press != 1 || out != 0)
            eng::Log::Format(eng::LogLevel::Warning,
                             "moju: line {} record (stir {}, press {}, lumps {}, out {}) dropped", line, stir,
                             press, batch, out);
        return;
    }
    // Set before ResumeStirring is called, so the batch size is known when stirring goes on.
    lines->LineBatch(line) = batch;
    float& vatLevel = line == 3 ? hub->GCjiaoban3 : line == 2 ? hub->GCjiaoban2 : hub->GCjiaoban1;
    vatLevel = static_cast<float>(vat);
    // The batch was still being stirred, so there is no press progress to restore and the press
    // stays in state 1.
    if (stir == 2) {
        lines->ResumeStirring(line);
        return;
    }
    lines->LineState(line) = 3;
    PressState(line) = press;
    m_bPaid[i] = paid;
    m_bOutput[i] = made;
    Output(line) = made ? static_cast<float>(out) : 0.0f;
    if (made) ShowOutput(line, true);
    // A paid batch gets no new slider, so SliderDone will not run for it. The porters get their
    // start signal here, or the remaining lumps would stay at the output and the line would never
    // close.
    if (paid && made && out > 0) {
        npc1* first = nullptr;
        npc1* second = nullptr;
        Porters(line, first, second);
        for (npc1* porter : {first, second})
            if (porter) porter->gongzuio = true;
    }
}

// Counts a batch from stirring until its lumps are out. After that they are counted through
// Output, so this returns 0 and no lump is counted twice.
int moju::PendingLumps(int line) {
    const jiaobanji* lines = jb.get();
    if (!ValidLine(line) || !lines) return 0;
    const int stir = line == 3 ? lines->jiaobanI3 : line == 2 ? lines->jiaobanI2 : lines->jiaobanI1;
    const int batch = line == 3   ? lines->curProCheeseCount03
                      : line == 2 ? lines->curProCheeseCount02
                                  : lines->curProCheeseCount01;
    const bool out = m_bOutput[static_cast<std::size_t>(line)];
    return stir == 2 || (stir == 3 && !out) ? batch : 0;
}

int moju::LumpsInHands() const {
    int sum = 0;
    const std::array<const npc1*, 6> porters{npc.get(),   npca.get(), npc2.get(),
                                             npc2a.get(), npc3.get(), npc3a.get()};
    // Adds up the porters of all three lines; one that is not linked counts as 0.
    for (const npc1* porter : porters)
        if (porter) sum += porter->m_iCarry;
    return sum;
}

// ---- racks for the soaking forklift and the bookkeeping ----

bool moju::TryGetCheeseRack(PathCell*& loadPoint, MilkLumpRacks*& lumpRacks) {
    const int a = lumpRacks01.GetFullRack();
    const int b = lumpRacks02.GetFullRack();
    const int c = lumpRacks03.GetFullRack();
    MilkLumpRacks* first = c > a && c > b ? &lumpRacks03 : a < b ? &lumpRacks02 : &lumpRacks01;
    // The counts only set the preference. If the preferred group yields no point, the groups are
    // asked in line order.
    for (MilkLumpRacks* store : {first, &lumpRacks01, &lumpRacks02, &lumpRacks03}) {
        PathCell* point = nullptr;
        if (store->TryGetUpLoadPoint(point)) {
            loadPoint = point;
            lumpRacks = store;
            return true;
        }
    }
    lumpRacks = nullptr;
    return false;
}

// Chooses like TryGetCheeseRack, but by the GetNotRack counts.
bool moju::TryGetNeedRack(PathCell*& point, MilkLumpRacks*& lumpRacks) {
    const int a = lumpRacks01.GetNotRack();
    const int b = lumpRacks02.GetNotRack();
    const int c = lumpRacks03.GetNotRack();
    MilkLumpRacks* first = c > a && c > b ? &lumpRacks03 : a < b ? &lumpRacks02 : &lumpRacks01;
    for (MilkLumpRacks* store : {first, &lumpRacks01, &lumpRacks02, &lumpRacks03}) {
        PathCell* found = nullptr;
        if (store->TryGetNotRackPonit(found)) {
            point = found;
            lumpRacks = store;
            // The result also requires that some line had a count above 0, so it can be false
            // although both outputs have been set.
            return a > 0 || b > 0 || c > 0;
        }
    }
    lumpRacks = nullptr;
    return false;
}

// Tags are compared exactly, and an unknown one gives null, so the caller has to test the result.
MilkLumpRacks* moju::GetLumpRacksByTag(const std::string& onlyTag) {
    for (MilkLumpRacks* store : {&lumpRacks01, &lumpRacks02, &lumpRacks03})
        if (store->lumpRacksTag == onlyTag) return store;
    return nullptr;
}

// The rack total the unit values call for, over built lines only. CurCheeseRacks adds up what the
// groups actually show.
int moju::DataCheeseRacks() {
    int sum = 0;
    for (int line = 1; line <= 3; ++line)
        if (LineLevel(line) > 0) sum += eng::Mathf::RoundToInt(UnitValue(Unit(line, 4)));
    return sum;
}

int moju::CurCheeseRacks() {
    int sum = 0;
    for (int line = 1; line <= 3; ++line)
        if (LineLevel(line) > 0) sum += LumpRacks(line)->m_iCurShowRack;
    return sum;
}

// A built line gives level + 2 racks up to level 3 and 6 above that, so levels 5, 2 and 0 give 6 +
// 4 + 0 = 10. Unlock and UpgradeBuilding add racks in the same steps, so the three must change
// together.
int moju::DataSoakingEmptyRacks() {
    int sum = 0;
    for (int line = 1; line <= 3; ++line) {
        const int level = LineLevel(line);
        sum += level <= 0 ? 0 : level <= 3 ? level + 2 : 6;
    }
    return sum;
}
