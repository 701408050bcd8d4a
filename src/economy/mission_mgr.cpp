/*
 * Runs the missions of one world: loads the table and save, counts progress reports, finishes
 * missions and pays their rewards. InitMissions picks the world's share of the table, lays the
 * saved states over it and registers open missions by condition type. UpdateMissionProgress then
 * finds the missions of a type through that register, updates them and stores the document.
 * Rewards move a mission or batch to its last state, and once a batch is paid the next one in the
 * world's order becomes current. The missions live in the table owned here and the other
 * containers hold pointers or ids into it, so InitMissions must run before anything else is asked.
 */
#include "economy/mission_mgr.h"

#include <algorithm>
#include <cmath>

#include "economy/main_mgr.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/red_dot.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/user_review_panel.h"

namespace {

constexpr int kReviewBatchMission = 102;
constexpr const char* kRewardChannel = "Mission";

// Reaching the target within the tolerance or passing it both count. A target of 0 is therefore
// met with no progress at all.
bool MeetsTarget(const Mission& mission) {
    return std::fabs(mission.progressValue - mission.conditionValue) < MissionMgr::kFinishTolerance ||
           mission.progressValue > mission.conditionValue;
}

void SendEvent(uint32_t key) {
    if (LogicNodeMgr* root = LogicNodeMgr::Instance()) root->SendEvent(key, EventParams());
}

bool Contains(const std::vector<Mission>& missions, int id) {
    return std::any_of(missions.begin(), missions.end(), [id](const Mission& m) { return m.id == id; });
}

}  // namespace

void MissionMgr::OnDestroy() {
    Reset();
}

void MissionMgr::Reset() {
    // Everything below points into the table.
    keyMissionDic.clear();
    // Kept beside keyMissionDic as the order in which the world's missions were first added; both
    // must be cleared together.
    m_keyMissionOrder.clear();
    conditionTypeCdDic.clear();
    conditionMissionDic.clear();
    batchMission = nullptr;
    batchMissionList.clear();
    municipalMission = nullptr;
    handBookMission = nullptr;
    // The table is freed only after the pointers into it have been dropped above.
    m_missionData.reset();
    m_missionSaveData.reset();
}

// ---- loading ----

void MissionMgr::InitMissions(int worldId) {
    // The badge callback may run after this object is gone, so it goes through a Ref and answers
    // that there is no reward when the Ref is empty.
    eng::Ref<MissionMgr> self(this);
    if (RedDotMgr* badges = RedDotMgr::Instance())
        badges->AddRedDotCallBack(RedDotTag::MissionComplete, [self] {
            MissionMgr* missions = self.get();
            return missions && missions->IsHasReward();
        });
    Reset();
    m_iWorldID = worldId;
    // Kept apart from m_iWorldID, which TakeWorldShare may change to 1. The save stays under the
    // id that was asked for, so a world that borrows the missions of world 1 does not write over
    // the save of world 1.
    m_iSaveWorldID = worldId;

    std::optional<MissionData> table = DataMgr::ReadObject<MissionData>(MissionPath);
    if (!table) {
        // Reported by the reader; the world simply has no missions.
        eng::Log::Warning("MissionMgr: no mission table; the world has no missions");
        // Empty objects rather than null pointers, so later calls find no missions instead of no
        // table.
        m_missionData = std::make_unique<MissionData>();
        m_missionSaveData = std::make_unique<MissionSaveData>();
        return;
    }
    m_missionData = std::make_unique<MissionData>(std::move(*table));
    // Init stores addresses of rows, so it runs only once the table has reached its final place on
    // the heap.
    m_missionData->Init();

    // The share comes first: LoadSave restores batch states through batchMissionList and walks
    // m_keyMissionOrder, and both are filled here.
    TakeWorldShare(worldId);
    LoadSave();

    for (int id : m_keyMissionOrder) {
        Mission& mission = *keyMissionDic[id];
        // A save may still hold NotAccept; SetState turns it into an accepted mission. The Listen
        // that follows adds nothing twice.
        if (mission.m_missionState == MissionState::NotAccept) SetState(mission, MissionState::NotAccept);
        Listen(mission);
    }
    // Needs the restored states and progress, as it picks the current batch and compares each of
    // its missions with its target.
    UpdateLockMissionsStatus();
    FillBuildingMissions();
    SendTaskPanelUpdate();
}

void MissionMgr::TakeWorldShare(int worldId) {
    MissionData& data = *m_missionData;
    // A world also counts as missing when none of its listed batches exists, because
    // MissionData::Init makes no entry for it then.
    if (!data.worldBatchMissionIDDic.count(worldId)) {
        eng::Log::Format(eng::LogLevel::Error, "任务表 ID {} 不存在，使用默认ID 1!!!", worldId);
        m_iWorldID = 1;
    }
    batchMissionList.clear();
    auto list = data.worldBatchMissionIDDic.find(m_iWorldID);
    // Stays empty when world 1 has no entry either; the world then has no batch missions.
    batchMissionIDList = list == data.worldBatchMissionIDDic.end() ? std::vector<int>() : list->second;
    municipalMission = data.idMunicipalDic.Find(m_iWorldID);
    handBookMission = data.idHandBookDic.Find(m_iWorldID);

    for (int batchId : batchMissionIDList) {
        // Not null: MissionData::Init lists only ids that idBatchMissionDic knows.
        BatchMission* batch = data.idBatchMissionDic.Find(batchId);
        // A value above 0 replaces the reward of every batch in this world; 0 or less leaves the
        // rewards of the table.
        if (batchMissionRewardValue > 0.0f) batch->rewardValue = batchMissionRewardValue;
        batchMissionList.push_back(batch);
        for (int missionId : batch->missionIds) {
            if (Mission* mission = data.idMissionDic.Find(missionId))
                AddToWorld(*mission);
            else
                eng::Log::Format(eng::LogLevel::Error, "不存在{}的任务", missionId);
        }
    }

    std::vector<Mission*> groups;
    if (municipalMission) {
        for (Mission& mission : municipalMission->missions) {
            // Scales the target to a whole number. With a base of 1.5 a target of 3 becomes 4.5
            // and then 4, as ties go to the even neighbour in the default rounding mode.
            // InitMissions reads the table anew each time, so the factor is not applied twice.
            mission.conditionValue = static_cast<float>(
                std::nearbyint(static_cast<double>(mission.conditionValue) * municipalMissionBase));
            groups.push_back(&mission);
        }
    }
    if (handBookMission) {
        for (auto* page : {&handBookMission->missions_Customer, &handBookMission->missions_Cheese,
                           &handBookMission->missions_CheeseJoyful})
            for (Mission& mission : *page) groups.push_back(&mission);
    }
    for (Mission* mission : groups) {
        // idMissionDic already holds the task-list missions of all worlds, so an id clashes even
        // with a world that is not loaded. The mission registered first keeps the id and the later
        // one is left out of the world.
        if (data.idMissionDic.Find(mission->id)) {
            eng::Log::Format(eng::LogLevel::Error, "不能存在相同id的任务 {}", mission->id);
            continue;
        }
        data.idMissionDic[mission->id] = mission;
        AddToWorld(*mission);
    }
}

void MissionMgr::AddToWorld(Mission& mission) {
    // A mission listed by two batches gets one place in the order, that of its first appearance.
    if (!keyMissionDic.count(mission.id)) m_keyMissionOrder.push_back(mission.id);
    keyMissionDic[mission.id] = &mission;
}

void MissionMgr::LoadSave() {
    MissionData& data = *m_missionData;
    m_missionSaveData = std::make_unique<MissionSaveData>();
    const std::string key = SaveKey(m_iSaveWorldID);
    const std::string text = eng::PlayerPrefs::GetString(key, "");
    // Empty both for a world never saved and after ClearMission; either way the document starts
    // blank.
    if (!text.empty()) {
        if (std::optional<MissionSaveData> read = eng::Json::Read<MissionSaveData>(text, key))
            *m_missionSaveData = std::move(*read);
        else
            DataMgr::KeepUnreadable(key, text, "not a mission document");
    }
    // Runs for a blank document as well as for one just read, since the JSON carries only the
    // lists and not the lookups.
    m_missionSaveData->Init();
    // Init may have dropped duplicates or replaced unknown state names, so the next save writes
    // the document even if no mission changes.
    m_bSaveChanged = true;

    // Every mission of the lookup: the task lists of all worlds in table order, then this world's groups.
    std::vector<Mission*> all;
    // When two rows share an id only the indexed one passes, so a replaced row does not write into
    // the same save entry.
    for (Mission& mission : data.missions)
        if (data.idMissionDic.Find(mission.id) == &mission) all.push_back(&mission);
    for (int id : m_keyMissionOrder) {
        Mission* mission = keyMissionDic[id];
        if (std::find(all.begin(), all.end(), mission) == all.end()) all.push_back(mission);
    }

    // Without mission entries this is a fresh start: each mission is recorded as the table gives
    // it, locked with progress 0, and flushed to storage at once.
    if (!m_missionSaveData->HasMissions()) {
        for (Mission* mission : all) RecordMission(*mission);
        SaveMissions();
        eng::PlayerPrefs::Save();
        return;
    }
    // A batch without a saved entry is added in its present state, so it is part of the next
    // document.
    for (BatchMission* batch : batchMissionList) {
        if (const MissionSave* saved = m_missionSaveData->FindBatch(batch->id))
            batch->m_missionState = saved->m_missionState;
        else if (m_missionSaveData->RecordBatch(batch->id, batch->m_missionState))
            m_bSaveChanged = true;
    }
    for (Mission* mission : all) {
        // A mission that an existing save does not mention, such as a row added to the table
        // since, starts accepted with no progress, unlike on a fresh start, where it is locked.
        mission->progressValue = 0.0f;
        mission->m_missionState = MissionState::HasAccepedButNoFinish;
        if (const MissionSave* saved = m_missionSaveData->FindMission(mission->id)) {
            mission->progressValue = saved->progressValue;
            mission->m_missionState = saved->m_missionState;
        }
    }
}

void MissionMgr::FillBuildingMissions() {
    // Pairs of a condition type and the unit it points to, given as raw enumerator numbers;
    // renumbering MCType or BUnitType silently breaks them. Two conditions may share a unit, as 7
    // and 2 both lead to 105.
    static const std::pair<int, int> kGuides[] = {
        {3, 101},   {4, 103},   {5, 104},   {6, 102},   {7, 105},   {2, 105},   {10, 201},  {11, 202},
        {12, 203},  {13, 204},  {9, 299},   {16, 301},  {17, 302},  {15, 399},  {19, 402},  {21, 401},
        {20, 403},  {18, 499},  {23, 501},  {24, 502},  {22, 599},  {26, 601},  {25, 699},  {29, 702},
        {30, 701},  {28, 799},  {32, 1101}, {33, 1102}, {31, 1199}, {36, 1001}, {37, 1002}, {38, 1003},
        {39, 1004}, {40, 1005}, {35, 1099}, {41, 801},  {42, 802},  {43, 803},  {45, 811},  {46, 813},
        {44, 812},  {47, 821},  {48, 822},  {49, 823},  {51, 831},  {50, 832},  {52, 841},  {53, 842},
        {54, 843},  {57, 901},  {58, 902},  {56, 999},  {61, 1201}, {62, 1202}, {60, 1299}};
    dicBuildingMission.clear();
    for (const auto& [condition, unit] : kGuides)
        dicBuildingMission[static_cast<MCType>(condition)] = static_cast<BUnitType>(unit);
}

// ---- states ----

void MissionMgr::SetState(Mission& mission, MissionState state) {
    // NotAccept is never kept: a mission that may be accepted is accepted at once.
    mission.m_missionState = state == MissionState::NotAccept ? MissionState::HasAccepedButNoFinish : state;
    // Must follow the assignment, because Listen decides by the new state. The change stays in
    // memory; it enters the save document only when RecordMission is called for the mission.
    Listen(mission);
}

// Registers a locked or accepted mission under its condition type, so that UpdateMissionProgress
// finds it. Locked ones are included because maximum kinds track progress before they are
// unlocked. Ids stay registered after the mission finishes; RefreshMission skips those.
void MissionMgr::Listen(Mission& mission) {
    if (mission.m_missionState != MissionState::NotUnLock &&
        mission.m_missionState != MissionState::HasAccepedButNoFinish)
        return;
    std::vector<int>& ids = conditionTypeCdDic[mission.m_conditionType];
    if (std::find(ids.begin(), ids.end(), mission.id) == ids.end()) ids.push_back(mission.id);
}

// NotAccept becomes accepted in SetState, so this ends in the same state as AcceptMission.
void MissionMgr::UnlockMission(int id) {
    ModifyMissionState(id, MissionState::NotAccept);
}

void MissionMgr::AcceptMission(int id) {
    ModifyMissionState(id, MissionState::HasAccepedButNoFinish);
}

// Sets the state without looking at the present one, so a finished or even rewarded mission can be
// reopened. Its progress is left alone.
void MissionMgr::ModifyMissionState(int id, MissionState state) {
    auto it = keyMissionDic.find(id);
    if (it == keyMissionDic.end()) {
        eng::Log::Format(eng::LogLevel::Error, "MissionMgr::ModifyMissionState-> id {} 任务不存在！", id);
        return;
    }
    SetState(*it->second, state);
}

// Marks the mission as ready for its reward without touching progress or the save document.
// UpdateLockMissionsStatus reaches the same result again after the next load by comparing progress
// with the target.
void MissionMgr::FinishMission(int id) {
    auto it = keyMissionDic.find(id);
    if (it == keyMissionDic.end()) return;
    it->second->m_missionState = MissionState::HasFinishedButNoGetRewards;
    RefreshBadge();
    SendTaskPanelUpdate();
}

// Opens the missions of the current batch only, and brings their states in line with their
// targets. Runs after loading and each time a batch has been paid.
void MissionMgr::UpdateLockMissionsStatus() {
    BatchMission* batch = GetBatchMission();
    if (!batch) return;
    for (int id : batch->missionIds) {
        auto it = keyMissionDic.find(id);
        if (it == keyMissionDic.end()) continue;
        Mission& mission = *it->second;
        // A copy from before any change. The tests after SetState read the mission itself, so a
        // locked mission already at its target is accepted and finished in a single pass.
        const MissionState state = mission.m_missionState;
        // The New Factory's event task list unlocks its missions one by one.
        if ((state == MissionState::NotUnLock || state == MissionState::NotAccept) && m_iWorldID < 100)
            SetState(mission, MissionState::NotAccept);
        // Targets may differ from those the save was made with. Progress 5 finishes a mission
        // whose target fell from 8 to 5; one finished at 5 whose target rose to 8 is open again.
        if (mission.m_missionState == MissionState::HasAccepedButNoFinish && MeetsTarget(mission))
            FinishMission(id);
        else if (mission.m_missionState == MissionState::HasFinishedButNoGetRewards && !MeetsTarget(mission))
            SetState(mission, MissionState::HasAccepedButNoFinish);
    }
}

// ---- progress ----

bool MissionMgr::IsSumType(MCType type) {
    // The range test depends on the order of MCType: each kind placed between EarnMoney and
    // MissionComplete is treated as a sum, where reports add up instead of replacing a lower
    // value.
    const int kind = static_cast<int>(type);
    return type == MCType::GetTips ||
           (kind >= static_cast<int>(MCType::EarnMoney) &&
            kind <= static_cast<int>(MCType::MissionComplete)) ||
           type == MCType::CompletedWorkshopOrder;
}

bool MissionMgr::IsProgressType(MCType type) const {
    (void)type;
    return true;
}

bool MissionMgr::IsHasMisssionGuide(MCType type) const {
    // Kinds from EarnMoney up to, but not including, UnlockWorkshop have no guide; this too rests
    // on the order of MCType.
    const int kind = static_cast<int>(type);
    return kind < static_cast<int>(MCType::EarnMoney) || kind >= static_cast<int>(MCType::UnlockWorkshop);
}

bool MissionMgr::IsFocusOnType(MCType type) const {
    return IsHasMisssionGuide(type) && type != MCType::GetTips && type != MCType::CompletedWorkshopOrder;
}

void MissionMgr::UpdateMissionProgress(MCType type, float value) {
    // A NaN added to a sum would stay for good, since clamping lets it through and no comparison
    // with the target succeeds afterwards. A positive infinity would finish the mission at once.
    if (!std::isfinite(value)) {
        eng::Log::Format(eng::LogLevel::Error, "MissionMgr: a report of {} that is not a number is ignored",
                         eng::EnumName(type));
        return;
    }
    auto it = conditionTypeCdDic.find(type);
    if (it != conditionTypeCdDic.end()) {
        // Walks the same list Listen appends to, so handling a mission here must not register a
        // new id under this type.
        for (int id : it->second) {
            auto found = keyMissionDic.find(id);
            if (found != keyMissionDic.end()) RefreshMission(*found->second, type, value);
        }
        // The whole document, also when nothing changed.
        SaveMissions();
    }
    if (type == MCType::CompletedCheese) SendEvent(GameEventKey::UpdateMunicipalPanel);
    if (MainMgr* main = MainMgr::Instance()) main->HideTaskGuides(type);
    // Worlds above 100 refresh the panel on every valid report; in the others RefreshMission does
    // so only when a mission finishes.
    if (m_iWorldID > 100) SendTaskPanelUpdate();
}

void MissionMgr::RefreshMission(Mission& mission, MCType type, float value) {
    const MissionState state = mission.m_missionState;
    // Progress is frozen once the target has been reached, whether or not the reward has been
    // collected.
    if (state == MissionState::HasGotRewards || state == MissionState::HasFinishedButNoGetRewards) return;
    // A locked mission of a maximum kind keeps tracking; one of a sum kind counts nothing.
    if (state == MissionState::NotUnLock && IsSumType(type)) return;
    // With 3 stored and 2 reported, a sum kind moves to 5 while a maximum kind stays at 3.
    float progress = IsSumType(type) ? mission.progressValue + value : std::max(mission.progressValue, value);
    // Keeps progress between 0 and the target: 3 plus 4 against a target of 5 gives 5. The inner
    // max keeps the upper bound from falling below 0, which std::clamp does not allow.
    progress = std::clamp(progress, 0.0f, std::max(0.0f, mission.conditionValue));
    mission.progressValue = progress;
    // Clamping has cut any overshoot down to the target, so closeness alone decides. A locked
    // mission of a maximum kind can finish here without having been accepted.
    if (std::fabs(progress - mission.conditionValue) < kFinishTolerance) {
        mission.m_missionState = MissionState::HasFinishedButNoGetRewards;
        RefreshBadge();
        SendTaskPanelUpdate();
    }
    // Only updates the document in memory; UpdateMissionProgress stores it once, after all
    // missions of the type.
    RecordMission(mission);
}

void MissionMgr::RecordMission(const Mission& mission) {
    if (!m_missionSaveData) return;
    if (m_missionSaveData->RecordMission(mission.id, mission.progressValue, mission.m_missionState))
        m_bSaveChanged = true;
}

// ---- lookups ----

Mission* MissionMgr::GetMission(int id) {
    // An id of 0 is an empty slot of a batch and answers as already rewarded, so it does not hold
    // up UpdateBatchMission. The blank is one shared member, rebuilt on each such call, so changes
    // made to it do not last.
    if (id == 0) {
        m_blankMission = Mission();
        m_blankMission.m_missionState = MissionState::HasGotRewards;
        return &m_blankMission;
    }
    auto it = keyMissionDic.find(id);
    if (it == keyMissionDic.end()) {
        eng::Log::Format(eng::LogLevel::Error, "不存在{}的任务", id);
        return nullptr;
    }
    return it->second;
}

bool MissionMgr::TryGetMission(int id, Mission*& mission) {
    mission = GetMission(id);
    return mission != nullptr;
}

BatchMission* MissionMgr::GetBatchMission() {
    if (batchMissionList.empty()) {
        // A world without a table has been reported once already.
        if (m_missionData && !m_missionData->worldMissions.empty())
            eng::Log::Error("不存在任何批任务，请检查配置！");
        return nullptr;
    }
    // The current batch is remembered until it is rewarded; only then does the search below run
    // again.
    if (batchMission && batchMission->m_missionState != MissionState::HasGotRewards) return batchMission;
    batchMission = nullptr;
    // Takes the first batch in the world's order that is not yet rewarded. Null means that all of
    // them are done.
    for (BatchMission* batch : batchMissionList) {
        if (batch->m_missionState == MissionState::HasGotRewards) continue;
        if (std::find(batchMissionIDList.begin(), batchMissionIDList.end(), batch->id) ==
            batchMissionIDList.end())
            continue;
        batchMission = batch;
        break;
    }
    return batchMission;
}

int MissionMgr::GetCurBatchMissionID() {
    BatchMission* batch = GetBatchMission();
    return batch ? batch->id : kNoBatchMission;
}

// The position counts from 1 through the batches of every world in table order, so the first batch
// of a later world does not start at 1 again. 0 means no current batch.
int MissionMgr::GetCurBatchMissionGroup() {
    BatchMission* batch = GetBatchMission();
    if (!batch || !m_missionData) return 0;
    const std::vector<BatchMission*>& all = m_missionData->batchMissionsList;
    auto it = std::find(all.begin(), all.end(), batch);
    return it == all.end() ? 0 : static_cast<int>(it - all.begin()) + 1;
}

BatchMission* MissionMgr::GetFinialBatchMission() const {
    return batchMissionList.empty() ? nullptr : batchMissionList.back();
}

// Marks the current batch as ready once each of its missions has been rewarded, not merely
// finished. An id that GetMission cannot find keeps the batch open. A batch with no missions is
// ready at once.
void MissionMgr::UpdateBatchMission() {
    BatchMission* batch = GetBatchMission();
    if (!batch || batch->m_missionState == MissionState::HasGotRewards) return;
    for (int id : batch->missionIds) {
        const Mission* mission = GetMission(id);
        if (!mission || mission->m_missionState != MissionState::HasGotRewards) return;
    }
    batch->m_missionState = MissionState::HasFinishedButNoGetRewards;
}

bool MissionMgr::IsHasReward() {
    // The remembered batch is used as it is; a search is made only when there is none or it has
    // been paid.
    if (!batchMission || batchMission->m_missionState == MissionState::HasGotRewards) GetBatchMission();
    BatchMission* batch = batchMission;
    if (!batch) return false;
    // UpdateBatchMission sets this state, so a batch whose last mission was just rewarded shows
    // here only after that call. Town-hall and handbook missions do not count towards the answer.
    if (batch->m_missionState == MissionState::HasFinishedButNoGetRewards) return true;
    for (int id : batch->missionIds) {
        auto it = keyMissionDic.find(id);
        if (it != keyMissionDic.end() &&
            it->second->m_missionState == MissionState::HasFinishedButNoGetRewards)
            return true;
    }
    return false;
}

// ---- rewards ----

bool MissionMgr::GetMissionRewards(int id, int multiple) {
    bool paid = false;
    auto it = keyMissionDic.find(id);
    if (it == keyMissionDic.end()) {
        eng::Log::Format(eng::LogLevel::Error, "不存在{}的任务", id);
    } else if (Mission& mission = *it->second;
               mission.m_missionState == MissionState::HasFinishedButNoGetRewards) {
        MissionSDKLog(id);
        // The multiple applies to the value alone: a reward of 50 taken with 2 pays 100.
        GetActualReward(id, mission.rewardId, mission.rewardValue * static_cast<float>(multiple),
                        mission.m_rewardType);
        // Leaves the only state that pays, so a second call for the same id gives nothing and
        // returns false.
        mission.m_missionState = MissionState::HasGotRewards;
        RefreshBadge();
        SendTaskPanelUpdate();
        RecordMission(mission);
        // Stores the paid state together with the grant, so that after a restart the mission is
        // not offered again.
        SaveWithGrant();
        paid = true;
    }
    OpenEventIfNamed(id);
    return paid;
}

bool MissionMgr::GetBatchMissionRewards(int id, int multiple) {
    // The batch becomes ready only through this call, so it has to come before the state is tested
    // below.
    UpdateBatchMission();
    BatchMission* batch = GetBatchMission();
    bool paid = false;
    // Only the current batch can be paid; the id of an earlier or later one returns false.
    if (batch && batch->id == id && batch->m_missionState == MissionState::HasFinishedButNoGetRewards) {
        if (id == kReviewBatchMission) {
            UserReviewPanel* review = UserReviewPanel::Instance();
            if (review && review->missionCompleteUse) review->ShowReviewPanel();
        }
        SDKLog::SendMsgs("BatchMission", 0, id);
        GetActualReward(id, 0, batch->rewardValue * static_cast<float>(multiple), batch->m_rewardType);
        batch->m_missionState = MissionState::HasGotRewards;
        if (m_missionSaveData && m_missionSaveData->RecordBatch(id, MissionState::HasGotRewards))
            m_bSaveChanged = true;
        SaveWithGrant();
        // Must follow the change to HasGotRewards: GetBatchMission then moves on to the next
        // batch, and it is that batch's missions which are opened here.
        UpdateLockMissionsStatus();
        SendTaskPanelUpdate();
        RefreshBadge();
        paid = true;
    }
    OpenEventIfNamed(id);
    return paid;
}

void MissionMgr::GetActualReward(int id, int rewardId, float value, ResourcesType rewardType) {
    (void)id;
    (void)rewardId;
    if (MainMgr* main = MainMgr::Instance()) main->GetRewards(rewardType, value, kRewardChannel);
}

void MissionMgr::MissionSDKLog(int missionId) {
    // Named by the group the mission belongs to.
    if (municipalMission && Contains(municipalMission->missions, missionId)) {
        SDKLog::SendMsgs("Association", 0, missionId, "");
    } else if (handBookMission && (Contains(handBookMission->missions_Customer, missionId) ||
                                   Contains(handBookMission->missions_Cheese, missionId) ||
                                   Contains(handBookMission->missions_CheeseJoyful, missionId))) {
        SDKLog::SendMsgs("Handbook", 0, missionId, "");
    } else {
        // Only task-list missions carry the id of the current batch; the other two groups send an
        // empty text in its place.
        SDKLog::SendMsgs("Mission", 0, missionId, std::to_string(GetCurBatchMissionID()));
    }
}

void MissionMgr::OpenEventIfNamed(int id) {
    const GameData* root = DataMgr::gd();
    // Both reward methods pass their id, paid or not, so the configured id may match a mission or
    // a batch.
    if (!root || id != root->activityTimeConfig.Open_MissionId) return;
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
        logic->SendEventNow(GameEventKey::UpdateLimitedActivityTime, EventParams());
}

// ---- groups ----

MunicipalMission* MissionMgr::GetMunicipalMission() {
    if (!municipalMission) return nullptr;
    // Asking for the group accepts its locked missions, which lets sum kinds start counting.
    // Finished and rewarded missions keep their state. The test relies on the order of
    // MissionState.
    for (Mission& mission : municipalMission->missions)
        if (static_cast<int>(mission.m_missionState) < static_cast<int>(MissionState::HasAccepedButNoFinish))
            SetState(mission, MissionState::HasAccepedButNoFinish);
    return municipalMission;
}

std::vector<Mission>* MissionMgr::GetHandBookMission(int page) {
    if (!handBookMission) return nullptr;
    // Pages are 0, 1 and 2; any other number yields null and changes nothing.
    std::vector<Mission>* missions = page == 0   ? &handBookMission->missions_Customer
                                     : page == 1 ? &handBookMission->missions_Cheese
                                     : page == 2 ? &handBookMission->missions_CheeseJoyful
                                                 : nullptr;
    if (!missions) return nullptr;
    for (Mission& mission : *missions)
        if (static_cast<int>(mission.m_missionState) < static_cast<int>(MissionState::HasAccepedButNoFinish))
            SetState(mission, MissionState::HasAccepedButNoFinish);
    return missions;
}

void MissionMgr::MissionTipGuide(int missionId) {
    const Mission* mission = GetMission(missionId);
    if (!mission) return;
    const int kind = static_cast<int>(mission->m_conditionType);
    // These are the sum kinds of the EarnMoney to MissionComplete range; the camera stays where it
    // is for them.
    if (kind >= static_cast<int>(MCType::EarnMoney) && kind <= static_cast<int>(MCType::MissionComplete))
        return;
    if (MainMgr* main = MainMgr::Instance()) main->UpdateMissionCamera(mission->m_conditionType);
}

// ---- saving ----

std::string MissionMgr::SaveKey(int worldId) {
    // The world id comes first, so world 1 and world 101 keep separate documents.
    return std::to_string(worldId) + G::MISSIONS_SAVE;
}

void MissionMgr::ClearMission(int worldId) {
    // An empty text makes the next LoadSave start afresh. Missions already in memory are
    // untouched, so if this world is loaded, its next changed save writes them back.
    eng::PlayerPrefs::SetString(SaveKey(worldId), "");
    eng::PlayerPrefs::Save();
}

void MissionMgr::SaveMissions() {
    // Reports that altered no entry stop here, which spares building and storing the document.
    // SetString below does not flush; callers that need the data on disk must do so themselves.
    if (!m_missionSaveData || !m_bSaveChanged) return;
    eng::PlayerPrefs::SetString(SaveKey(m_iSaveWorldID), m_missionSaveData->ToJson());
    m_bSaveChanged = false;
}

void MissionMgr::SaveWithGrant() {
    // The mission document is handed to PlayerPrefs first, so it is already in place when the save
    // that follows runs.
    SaveMissions();
    if (MainMgr* main = MainMgr::Instance())
        main->SaveNow();
    else
        eng::PlayerPrefs::Save();
}

void MissionMgr::RefreshBadge() {
    if (RedDotMgr* badges = RedDotMgr::Instance()) badges->UpdateRedDot(RedDotTag::MissionComplete);
}

void MissionMgr::SendTaskPanelUpdate() {
    SendEvent(GameEventKey::UpdateTaskPanel);
}
