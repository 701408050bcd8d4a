/*
 * Keeps up to three mission cards filled from the current batch and replaces each one when its
 * reward has been claimed. A click on a finished card claims through MissionMgr and sends
 * UpdateTaskPanel; the list hears it, waits on a one-frame timer and runs UpdateTask, which
 * refills the cards or passes a claimed one to OneMissionIsFinish. TaskIdList and normalTaskList
 * are parallel: the same slot holds a mission's id and its card, so both must change together.
 * NowGetNumber counts the missions taken, is saved at each change and is where the search for the
 * next one starts. Init must run before events have any effect.
 */
#include "meta_screens/limited_activity_task.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "economy/mission_data.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/dotween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "screens/icons.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;

constexpr float kSlide = 0.5f;

// The states in which a mission still needs a card. A mission whose reward has been claimed is not
// among them.
bool Listed(MissionState state) {
    return state == MissionState::NotUnLock || state == MissionState::HasAccepedButNoFinish ||
           state == MissionState::HasFinishedButNoGetRewards;
}

// A card with a RectTransform is placed relative to its anchor; any other is placed by local
// position with z at 0.
void Place(LimitedActivityTaskItem* card, float x, float y) {
    if (auto* rect = dynamic_cast<eng::RectTransform*>(card->transform()))
        rect->SetAnchoredPosition({x, y});
    else
        card->transform()->SetLocalPosition({x, y, 0.0f});
}

}  // namespace

// ---- a card ----

void LimitedActivityTaskItem::InitValue(int taskID, const std::string& descKey, float reward,
                                        const std::string& taskCondition, MissionState state,
                                        ResourcesType rewardType) {
    (void)taskCondition;
    (void)state;
    // The condition text and state arguments are ignored here. The state reaches the card through
    // UpdateTask, which Fill calls right after this method.
    IsEnable = true;
    m_iTaskID = taskID;
    NowDes = descKey;
    SetText(TaskTitel, LanguageManager::Text(descKey));
    SetText(ReNumber, "+" + MathUtilLite::FormatNum(reward));
    if (Icons* set = icons.get()) set->ShowIcon(rewardType);
    // Fill runs this method on every refresh and on reuse for another mission, so the listener may
    // be added just once; a second one would make a single click act twice. The handler reads
    // m_iTaskID at click time and so follows the card to its new mission.
    if (!wired_) {
        wired_ = true;
        eng::Ref<LimitedActivityTaskItem> self(this);
        if (eng::Button* b = button.get())
            b->onClick.AddListener([self] {
                if (LimitedActivityTaskItem* item = self.get()) item->GetRewardOnClick();
            });
    }
}

void LimitedActivityTaskItem::UpdateTask(const std::string& progressText, float fill,
                                         MissionState missionState, bool isTaksGuide) {
    m_bHasTaksGuide = isTaksGuide;
    SetText(progressStr, progressText);
    shownFill = fill;
    if (eng::Image* bar = progress.get()) bar->SetFillAmount(fill);
    // This flag decides what a click does: true claims the reward, false at most opens the guide.
    // A missing sprite leaves the present picture in place.
    m_iBtnStatus = missionState == MissionState::HasFinishedButNoGetRewards;
    if (eng::Image* look = buttonImage.get()) {
        const eng::Sprite* sprite = m_iBtnStatus ? GetRewardSprite : NormalSprite;
        if (sprite) look->SetSprite(sprite);
    }
    m_curState = missionState;
}

void LimitedActivityTaskItem::GetRewardOnClick() {
    if (!IsEnable || m_curState == MissionState::HasGotRewards) return;
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions) return;
    if (m_iBtnStatus) {
        // Both flags are cleared before the claim, so another click before the next refresh
        // neither claims again nor opens the guide. UpdateTask sets them anew when the card is
        // refilled.
        m_iBtnStatus = false;
        m_bHasTaksGuide = false;
        missions->GetMissionRewards(m_iTaskID, 1);
        // Finishing a mission is itself progress for missions that count completions. It is
        // reported before the event goes out, so the refresh that follows already sees it.
        missions->UpdateMissionProgress(MCType::MissionComplete, 1.0f);
        if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
            logic->SendEvent(GameEventKey::UpdateTaskPanel, {});
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
        if (MainMgr* main = MainMgr::Instance()) main->NoviceGuideNext(0);
    } else if (m_bHasTaksGuide) {
        missions->MissionTipGuide(m_iTaskID);
    }
}

eng::Vector3 LimitedActivityTaskItem::GetPosition() {
    return transform()->position();
}

// ---- the list ----

void LimitedActivityTaskMgr::Init() {
    // Runs once: a second pass would append more cards and attach the listeners again.
    if (IsInit) return;
    IsInit = true;
    MissionMgr* missions = MissionMgr::Instance();
    batchMission = missions ? missions->GetBatchMission() : nullptr;
    NowGetNumber = std::max(0, eng::PlayerPrefs::GetInt(G::LA_TASK_NUMBER, 0));
    if (batchMission) {
        // A saved count above 0 means missions were taken earlier, so those still open are listed
        // first and the loop below fills the free places. On a fresh save with three locked
        // missions at the front of the batch, the loop takes indices 0, 1 and 2 and leaves the
        // count at 3.
        std::vector<int> listed = NowGetNumber > 0 ? GetNowBathMission() : std::vector<int>{};
        while (static_cast<int>(listed.size()) < kShown) {
            int id = -1;
            if (!TakeAMission(id)) break;
            ++NowGetNumber;
            SaveNumber();
            listed.push_back(id);
        }
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (LimitedActivityTaskItem* card = MakeCard(static_cast<int>(i)))
                CreateNewOneMission(card, static_cast<int>(i), listed[i], true);
    }
    // Listening starts after the cards exist. The whole run of keys between these two is attached,
    // though HandleEvent acts on the first alone; OnDestroy has to detach the same run.
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
        for (uint32_t key = GameEventKey::UpdateTaskPanel; key <= GameEventKey::NewbieGuideFinish; ++key)
            logic->AttachListener(key, this);
}

void LimitedActivityTaskMgr::OnDestroy() {
    // Without Init nothing was attached, and the manager may already be gone at shutdown, so both
    // are checked before Instance is used.
    if (!LogicNodeMgr::IsInitialized() || !IsInit) return;
    LogicNodeMgr* logic = LogicNodeMgr::Instance();
    for (uint32_t key = GameEventKey::UpdateTaskPanel; key <= GameEventKey::NewbieGuideFinish; ++key)
        logic->DetachListener(key, this);
}

bool LimitedActivityTaskMgr::HandleEvent(uint32_t key, const EventParams& paramList) {
    (void)paramList;
    // The refresh is put on a timer and not run inside SendEvent, because the sender can be a card
    // still in the middle of GetRewardOnClick.
    if (key == GameEventKey::UpdateTaskPanel) Timer::FrameTimer(this, 1, [this] { UpdateTask(); });
    return true;
}

void LimitedActivityTaskMgr::SaveNumber() {
    eng::PlayerPrefs::SetInt(G::LA_TASK_NUMBER, NowGetNumber);
}

std::vector<int> LimitedActivityTaskMgr::GetNowBathMission() {
    std::vector<int> listed;
    MissionMgr* missions = MissionMgr::Instance();
    if (!batchMission || !missions) return listed;
    const std::vector<int>& ids = batchMission->missionIds;
    // One mission past the count is looked at as well, limited by the batch's length. With 3
    // taken, indices 0 to 3 are scanned, and the scan stops early once three are listed.
    const std::size_t last = std::min(static_cast<std::size_t>(NowGetNumber) + 1, ids.size());
    for (std::size_t i = 0; i < last && listed.size() < static_cast<std::size_t>(kShown); ++i) {
        Mission* mission = missions->GetMission(ids[i]);
        if (!mission) continue;
        // The state is copied before the unlock, so a mission unlocked on the next line is still
        // judged by its old state and gets listed.
        const MissionState state = mission->m_missionState;
        if (state == MissionState::NotUnLock) missions->UnlockMission(ids[i]);
        if (Listed(state)) listed.push_back(ids[i]);
    }
    return listed;
}

Mission* LimitedActivityTaskMgr::GetNotUnlockMission() {
    MissionMgr* missions = MissionMgr::Instance();
    if (!batchMission || !missions) return nullptr;
    const std::vector<int>& ids = batchMission->missionIds;
    // Starts at the count, so missions taken earlier are passed over. Besides locked missions it
    // accepts finished ones with an unclaimed reward; those in progress or claimed are skipped.
    // Nothing is changed here.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, NowGetNumber)); i < ids.size(); ++i) {
        Mission* mission = missions->GetMission(ids[i]);
        if (mission && (mission->m_missionState == MissionState::NotUnLock ||
                        mission->m_missionState == MissionState::HasFinishedButNoGetRewards))
            return mission;
    }
    return nullptr;
}

// Finds the next mission and unlocks it if needed, leaving -1 in id when there is none. It does
// not touch NowGetNumber: the caller raises and saves the count after a success.
bool LimitedActivityTaskMgr::TakeAMission(int& id) {
    id = -1;
    Mission* mission = GetNotUnlockMission();
    if (!mission) return false;
    if (mission->m_missionState == MissionState::NotUnLock)
        if (MissionMgr* missions = MissionMgr::Instance()) missions->UnlockMission(mission->id);
    id = mission->id;
    return true;
}

LimitedActivityTaskItem* LimitedActivityTaskMgr::MakeCard(int position) {
    (void)position;
    eng::GameObject* made = eng::Instantiate(cardTemplate, transform());
    return made ? made->GetComponent<LimitedActivityTaskItem>() : nullptr;
}

void LimitedActivityTaskMgr::Fill(LimitedActivityTaskItem* card, int id) {
    MissionMgr* missions = MissionMgr::Instance();
    Mission* mission = missions ? missions->GetMission(id) : nullptr;
    if (!card || !mission) return;
    // The fill is held between 0 and 1 while the text shows the real figures. 30 of 120 fills
    // 0.25; 150 of 120 fills 1 and still reads as 150 of 120.
    const float target = mission->conditionValue;
    // A target of 0 is met by anything.
    const float fill = target > 0.0f ? std::clamp(mission->progressValue / target, 0.0f, 1.0f) : 1.0f;
    const std::string text =
        MathUtilLite::FormatNum(mission->progressValue) + " / " + MathUtilLite::FormatNum(target);
    card->InitValue(id, mission->desc, mission->rewardValue, "", mission->m_missionState,
                    mission->m_rewardType);
    card->UpdateTask(text, fill, mission->m_missionState,
                     missions->IsHasMisssionGuide(mission->m_conditionType));
}

void LimitedActivityTaskMgr::CreateNewOneMission(LimitedActivityTaskItem* card, int index, int id,
                                                 bool isInit) {
    if (!card) return;
    card->gameObject()->SetActive(true);
    // Cards stand 170 apart, with half a step before the first: x is 85, 255 and 425 for indices
    // 0, 1 and 2.
    Place(card, static_cast<float>(index) * kSpacing + kSpacing / 2.0f, 0.0f);
    Fill(card, id);
    TaskIdList.push_back(id);
    normalTaskList.emplace_back(card);
    (void)isInit;
}

void LimitedActivityTaskMgr::OneMissionIsFinish(int id) {
    // While a replacement is under way, this method and UpdateTask return at once, so a call
    // arriving from inside the unlock cannot edit the two lists halfway.
    if (IsOnCreat) return;
    auto at = std::find(TaskIdList.begin(), TaskIdList.end(), id);
    if (at == TaskIdList.end()) {
        eng::Log::Error("列表没有此ID:" + std::to_string(id));
        return;
    }
    const std::size_t slot = static_cast<std::size_t>(at - TaskIdList.begin());
    // The Ref is copied out because the erase below removes the list's own entry. The card object
    // is reused and not destroyed.
    eng::Ref<LimitedActivityTaskItem> card = normalTaskList[slot];
    TaskIdList.erase(at);
    normalTaskList.erase(normalTaskList.begin() + static_cast<std::ptrdiff_t>(slot));
    LimitedActivityTaskItem* item = card.get();
    if (!item) return;
    IsOnCreat = true;
    int next = -1;
    if (TakeAMission(next)) {
        ++NowGetNumber;
        SaveNumber();
        // The entry moves to the end of both lists: with ids 4, 5, 6 and mission 5 claimed, taking
        // 7 leaves 4, 6, 7.
        Fill(item, next);
        TaskIdList.push_back(next);
        normalTaskList.push_back(card);
    } else {
        NowGetNumber = std::max(0, NowGetNumber - 1);
        SaveNumber();
        item->gameObject()->SetActive(false);
        // The hidden card keeps its slot under id -1, so the lists stay equal in length;
        // UpdateTask and ShownIds pass over negative ids.
        TaskIdList.push_back(-1);
        normalTaskList.push_back(card);
    }
    IsOnCreat = false;
}

void LimitedActivityTaskMgr::UpdateTask() {
    if (IsOnCreat || !batchMission) return;
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions) return;
    // A replaced card moves to the end of both lists, so each card is looked up by its mission.
    const std::vector<int> ids = TaskIdList;
    // The loop runs over a copy because OneMissionIsFinish erases from and appends to TaskIdList.
    // A mission taken during the pass is not in the copy, but it has already been drawn by Fill.
    for (int id : ids) {
        if (id < 0) continue;
        Mission* mission = missions->GetMission(id);
        if (!mission) continue;
        if (mission->m_missionState == MissionState::HasGotRewards) {
            OneMissionIsFinish(id);
            continue;
        }
        auto at = std::find(TaskIdList.begin(), TaskIdList.end(), id);
        if (at != TaskIdList.end())
            Fill(normalTaskList[static_cast<std::size_t>(at - TaskIdList.begin())].get(), id);
    }
}

std::vector<int> LimitedActivityTaskMgr::ShownIds() const {
    std::vector<int> shown;
    for (int id : TaskIdList)
        if (id >= 0) shown.push_back(id);
    return shown;
}
