/*
 * Shows the current batch of missions and keeps the tip on the open button in step with it. Taps
 * and events end up in UpdateBatchMission, which either refreshes the rows or moves on to the next
 * batch, with an animation if one was shown before. While the panel is closed, UpdateStatus makes
 * the same call and then chooses the tip and the notice sound. The batchMission pointer and the
 * row list are shared by all of this, and row i stands for the batch's mission i.
 */
#include "screens/tasks_panel.h"

#include <algorithm>
#include <string>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/anim/animator.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/math_util_lite.h"
#include "framework/ui_services/hs_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "screens/task_item_base.h"
#include "screens/task_tips.h"
#include "screens/widget_shows.h"

namespace {

using screens::Show;
using screens::Shows;

// Init and OnDestroy walk every key from the first to the last, so the keys in between must be
// consecutive.
constexpr uint32_t kFirstEvent = GameEventKey::UpdateTaskPanel;
constexpr uint32_t kLastEvent = GameEventKey::NewbieGuideFinish;
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
constexpr float kShowButtonSeconds = 0.5f;
constexpr float kRowStagger = 0.15f;
// Rows beyond this many scroll.
constexpr std::size_t kRowsInView = 3;

void PlayState(TaskItemBase* row, const char* state) {
    if (!row) return;
    if (eng::Animator* animator = row->GetComponent<eng::Animator>()) animator->Play(state);
}

void PlayState(eng::GameObject* go, const char* state) {
    if (!go) return;
    if (eng::Animator* animator = go->GetComponent<eng::Animator>()) animator->Play(state);
}

void SetButtonEnabled(const eng::Ref<eng::Button>& button, bool enabled) {
    if (eng::Button* live = button.get()) live->SetEnabled(enabled);
}

// A mission's progress toward its target; a target of 0 is met from the start.
float Fill(const Mission& mission) {
    // Written as a negation so that negative and NaN targets count as met too. A progress of 3
    // toward 4 gives 0.75; 5 toward 4 is clamped to 1.
    if (!(mission.conditionValue > 0.0f)) return 1.0f;
    return std::clamp(mission.progressValue / mission.conditionValue, 0.0f, 1.0f);
}

}  // namespace

void TasksPanel::Awake() {
    if (eng::Button* button = openBtn.get()) taskTips = button->GetComponent<TaskTips>();
}

void TasksPanel::Start() {
    Init();
}

void TasksPanel::OnDestroy() {
    IsShow = false;
    // The logic root may already be gone when the scene is torn down, so it is asked about before
    // it is used. While it lives, it must not keep a pointer to a destroyed panel.
    if (!LogicNodeMgr::IsInitialized()) return;
    LogicNodeMgr* logic = LogicNodeMgr::Instance();
    for (uint32_t key = kFirstEvent; key <= kLastEvent; ++key) logic->DetachListener(key, this);
}

void TasksPanel::Init() {
    Show(panelRoot, false);
    Show(openBtn, true);
    normalTaskList.clear();
    // The scene's own row is entry 0; GrowRows adds further ones when a batch needs them.
    if (taskItem) normalTaskList.push_back(taskItem);
    eng::Ref<TasksPanel> self(this);
    if (eng::Button* button = openBtn.get())
        button->onClick.AddListener([self] {
            if (TasksPanel* owner = self.get()) owner->OpenBtnOnClick();
        });
    if (eng::Button* button = closeBtn.get())
        button->onClick.AddListener([self] {
            if (TasksPanel* owner = self.get()) owner->CloseBtnOnClick();
        });
    if (TaskItemBase* first = taskItem.get())
        if (eng::Transform* parent = first->transform()->parent())
            layoutGroup = parent->gameObject()->GetComponent<eng::GridLayoutGroup>();
    // Attached last, so the first event already finds the row list and the grid in place.
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
        for (uint32_t key = kFirstEvent; key <= kLastEvent; ++key) logic->AttachListener(key, this);
}

// ---- opening and closing ----

void TasksPanel::OpenBtnOnClick() {
    PanelStatus::SetIsPopUpShow(true);
    IsShow = true;
    ShowTaskPanel();
}

void TasksPanel::ShowTaskPanel() {
    if (HSMgr* groups = HSMgr::Instance()) groups->SwitchHideOrShow(HSTag::PanelButton, HSStatus::Hide);
    Show(panelRoot, true);
    transform()->SetAsLastSibling();
    Show(openBtn, false);
    Show(taskGuide, false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    UpdateBatchMission();
    if (eng::GameObject* frame = bgPanel.get()) {
        eng::Transform* t = frame->transform();
        // Stops a tween still running on the frame, which would otherwise compete with the new one
        // for the scale.
        eng::DOKill(t);
        t->SetLocalScale(eng::Vector3::zero);
        eng::DOScale(t, 1.0f, kOpenSeconds).SetEase(eng::Ease::OutBack);
    }
}

// The flags, the button group and the sound change at once; hiding the root, bringing back the
// open button and releasing the camera wait until the frame has shrunk.
void TasksPanel::CloseBtnOnClick() {
    PanelStatus::SetIsPopUpShow(false);
    IsShow = false;
    if (HSMgr* groups = HSMgr::Instance()) groups->SwitchHideOrShow(HSTag::PanelButton, HSStatus::Show);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    Show(taskGuide, false);
    // Off while the frame shrinks, so a second tap cannot start another close; the completion
    // below turns it on again.
    SetButtonEnabled(closeBtn, false);
    eng::Ref<TasksPanel> self(this);
    auto closed = [self] {
        TasksPanel* owner = self.get();
        if (!owner) return;
        SetButtonEnabled(owner->closeBtn, true);
        Show(owner->panelRoot, false);
        Show(owner->openBtn, true);
        // While the panel was open, events refreshed the rows but did not choose a new mission for
        // the tip, so that is caught up here, after the root is hidden.
        owner->UpdateStatus();
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    };
    if (eng::GameObject* frame = bgPanel.get()) {
        eng::Transform* t = frame->transform();
        eng::DOKill(t);
        eng::DOScale(t, 0.0f, kCloseSeconds).OnComplete(closed);
    } else {
        // Without a frame there is no tween to wait for, so the closing ends immediately.
        closed();
    }
    if (MainMgr* main = MainMgr::Instance()) main->NoviceGuideNext(18);
}

void TasksPanel::ClickHideTaskGuide() {
    Show(taskGuide, false);
}

// ---- events ----

bool TasksPanel::HandleEvent(uint32_t key, const EventParams& paramList) {
    switch (key) {
        case GameEventKey::UpdateTaskPanel:
            // An open panel needs only its rows refreshed; a closed one also needs its tip and
            // perhaps the notice sound.
            if (Shows(panelRoot))
                UpdateBatchMission();
            else
                UpdateStatus();
            break;
        case GameEventKey::TaskPanelGuide:
            Show(taskGuide, true);
            // The hand is of no use over a row that ignores taps, so the first row is switched on
            // with it.
            if (!normalTaskList.empty())
                if (TaskItemBase* row = normalTaskList.front().get()) row->IsEnable = true;
            break;
        case GameEventKey::TaskPanelOpen:
            // The panel counts as open until its root is hidden, so a request that comes while it
            // is closing is dropped too.
            if (!Shows(panelRoot)) OpenBtnOnClick();
            break;
        case GameEventKey::TaskPanelClose:
            if (Shows(panelRoot)) CloseBtnOnClick();
            break;
        case GameEventKey::TaskPanelShowOpenBtn: {
            const bool* enable = paramList.Get<bool>(0);
            // A missing parameter counts as false: the button still grows into view but ends up
            // disabled.
            const bool enabled = enable && *enable;
            eng::Button* button = openBtn.get();
            if (!button) break;
            eng::Transform* t = button->transform();
            eng::DOKill(t);
            // Scaled to zero before it is activated, so it is not seen at full size first.
            t->SetLocalScale(eng::Vector3::zero);
            button->gameObject()->SetActive(true);
            eng::Ref<eng::Button> ref(button);
            // The enabled state is applied only when the growth has finished; until then the
            // button keeps the one it had.
            eng::DOScale(t, 1.0f, kShowButtonSeconds)
                .SetEase(eng::Ease::InOutBack)
                .OnComplete([ref, enabled] { SetButtonEnabled(ref, enabled); });
            break;
        }
        case GameEventKey::TaskGoGuide: {
            eng::GameObject* hand = taskGuide.get();
            if (!hand) break;
            eng::Vector3 point;
            // The target comes either as one vector or as three separate floats.
            if (const eng::Vector3* given = paramList.Get<eng::Vector3>(0)) {
                point = *given;
            } else {
                const float* x = paramList.Get<float>(0);
                const float* y = paramList.Get<float>(1);
                const float* z = paramList.Get<float>(2);
                if (x && y && z) point = {*x, *y, *z};
            }
            eng::Vector2 screen;
            // A point at the origin means no target, and the hand goes to a default place: on a
            // 1080 by 1920 screen that is (540, 1152).
            if (point.sqrMagnitude() < 1e-10f)
                screen = {0.5f * static_cast<float>(eng::Device::ScreenWidth()),
                          0.6f * static_cast<float>(eng::Device::ScreenHeight())};
            else
                screen = MathUtilLite::ProjectToScreen(eng::Camera::main(), point);
            eng::Transform* t = hand->transform();
            t->SetPosition({screen.x, screen.y, 0.0f});
            t->SetRotation(eng::Quaternion::identity);
            hand->SetActive(true);
            break;
        }
        case GameEventKey::NewbieGuideFinish:
            SetButtonEnabled(openBtn, true);
            SetButtonEnabled(closeBtn, true);
            // The lesser of 3 and the row count keeps the index within a shorter list.
            for (std::size_t i = 0; i < std::min<std::size_t>(3, normalTaskList.size()); ++i)
                if (TaskItemBase* row = normalTaskList[i].get()) row->IsEnable = true;
            break;
        default:
            break;
    }
    return true;
}

// ---- the batch ----

void TasksPanel::UpdateBatchMission() {
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions) return;
    // A batch stays on show until its own reward has been claimed; only then is the next one asked
    // for. The finished batch is read here through the kept pointer, so it must still exist after
    // its claim.
    if (batchMission && batchMission->m_missionState != MissionState::HasGotRewards) {
        // The manager brings the batch up to date first, so that the rows are drawn from the new
        // state.
        missions->UpdateBatchMission();
        UpdateTask(true);
        return;
    }
    BatchMission* old = batchMission;
    batchMission = missions->GetBatchMission();
    if (batchMission) missions->UpdateBatchMission();
    // One batch follows another: the animation swaps the contents step by step, so nothing is
    // filled in here.
    if (old && batchMission) {
        StartAnimation(SetPanelByBatchMissionAnimation());
        return;
    }
    // The last batch is done. As batchMission is now null, the next call finds no old batch and
    // takes the plain path below, where UpdateTask shows the empty state and hides the tip.
    if (old) {
        StartAnimation(LastHideItems());
        return;
    }
    // Reached when no batch was shown before. If there is still none, the first call returns at
    // once and the second shows the empty state.
    SetPanelByBatchMission(true);
    UpdateTask(true);
}

// Three missions fit without scrolling; a fourth turns it on.
void TasksPanel::GrowRows(std::size_t count) {
    screens::Grow(normalTaskList, taskItem, taskItemTemplate, count, "TaskItem");
    if (eng::ScrollRect* scroll = taskScroll.get()) scroll->SetVertical(count > kRowsInView);
}

void TasksPanel::InitRows() {
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions || !batchMission) return;
    const std::vector<int>& ids = batchMission->missionIds;
    for (std::size_t i = 0; i < normalTaskList.size(); ++i) {
        TaskItemBase* row = normalTaskList[i].get();
        if (!row) continue;
        // The list can be longer than the batch, so rows without a mission are hidden: with five
        // rows and three ids, rows 3 and 4 go.
        const Mission* mission = i < ids.size() ? missions->GetMission(ids[i]) : nullptr;
        row->gameObject()->SetActive(mission != nullptr);
        if (mission)
            row->InitValue(mission->id, mission->desc, mission->rewardValue, mission->desc,
                           mission->m_missionState, mission->m_rewardType);
    }
}

void TasksPanel::InitBatchRow() {
    if (TaskItemBase* row = batchTaskItem.get(); row && batchMission)
        row->InitValue(batchMission->id, batchMission->desc, batchMission->rewardValue, batchMission->desc,
                       batchMission->m_missionState, batchMission->m_rewardType);
}

void TasksPanel::SetPanelByBatchMission(bool isInit) {
    if (!batchMission) return;
    GrowRows(batchMission->missionIds.size());
    if (!isInit) return;
    InitRows();
    InitBatchRow();
}

void TasksPanel::UpdateTask(bool isUpdateBatch) {
    // No batch is an ordinary state here: the empty mark replaces the rows and status 4 hides the
    // tip.
    if (!batchMission) {
        Show(notMission, true);
        Show(taskItemRoot, false);
        if (TaskTips* tips = taskTips.get()) tips->UpdateStatus(4, "");
        return;
    }
    Show(notMission, false);
    Show(taskItemRoot, true);
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions) return;
    const std::vector<int>& ids = batchMission->missionIds;
    for (std::size_t i = 0; i < ids.size() && i < normalTaskList.size(); ++i) {
        TaskItemBase* row = normalTaskList[i].get();
        const Mission* mission = missions->GetMission(ids[i]);
        // A gap is skipped without shifting the others, so each row keeps the mission at its own
        // index.
        if (!row || !mission) continue;
        const std::string text = MathUtilLite::FormatNum(mission->progressValue) + " / " +
                                 MathUtilLite::FormatNum(mission->conditionValue);
        row->UpdateTask(text, Fill(*mission), mission->m_missionState,
                        missions->IsHasMisssionGuide(mission->m_conditionType));
    }
    if (isUpdateBatch)
        if (TaskItemBase* row = batchTaskItem.get())
            row->UpdateTask("", 0.0f, batchMission->m_missionState, false);
}

void TasksPanel::StartAnimation(eng::Routine routine) {
    // A batch that changes again while the last change still plays starts over from the new batch.
    if (m_animation) StopCoroutine(m_animation);
    m_animation = StartCoroutine(std::move(routine));
}

// Rows start one after another and take their new contents while already animating. With three
// rows they start at 0, 0.15 and 0.3 seconds; the texts change at 0.5, progress and buttons at
// 0.65, the batch row starts at 1.0 and is filled at 1.4.
eng::Routine TasksPanel::SetPanelByBatchMissionAnimation() {
    eng::Log::Info("SetPanelByBatchMissionAnimation");
    if (!batchMission) co_return;
    const std::size_t n = batchMission->missionIds.size();
    GrowRows(n);
    const std::size_t c = normalTaskList.size();
    // The grid is off while the rows animate, so it does not rearrange them meanwhile; it comes
    // back on at the end.
    if (eng::GridLayoutGroup* grid = layoutGroup.get()) grid->SetEnabled(false);
    bool first = true;
    for (std::size_t i = 0; i < c; ++i) {
        TaskItemBase* row = normalTaskList[i].get();
        if (!row) continue;
        if (i >= n) {
            row->gameObject()->SetActive(false);
            continue;
        }
        // Waiting before each row except the first means the animation begins without delay and
        // skipped rows cost no time.
        if (!first) co_await eng::WaitSeconds(kRowStagger);
        first = false;
        // Looked up again because the row may have been destroyed during the wait.
        if (TaskItemBase* live = normalTaskList[i].get()) {
            live->gameObject()->SetActive(true);
            PlayState(live, kRowAnimation);
        }
    }
    co_await eng::WaitSeconds(0.2f);
    InitRows();
    co_await eng::WaitSeconds(0.15f);
    // Follows InitRows because InitValue leaves a mission row's button and bar untouched.
    UpdateTask(true);
    co_await eng::WaitSeconds(0.35f);
    PlayState(batchTaskItem.get(), kBatchAnimation);
    co_await eng::WaitSeconds(0.4f);
    InitBatchRow();
    if (TaskItemBase* row = batchTaskItem.get(); row && batchMission)
        row->UpdateTask("", 0.0f, batchMission->m_missionState, false);
    if (eng::GridLayoutGroup* grid = layoutGroup.get()) grid->SetEnabled(true);
}

// Plays the hide animation row by row, then on the batch row, and ends with the empty mark. It
// changes no mission data.
eng::Routine TasksPanel::LastHideItems() {
    eng::Log::Info("LastHideItems");
    if (eng::GridLayoutGroup* grid = layoutGroup.get()) grid->SetEnabled(false);
    bool first = true;
    for (std::size_t i = 0; i < normalTaskList.size(); ++i) {
        TaskItemBase* row = normalTaskList[i].get();
        // Rows already hidden are passed over before the wait, so they leave no pause in the
        // sequence.
        if (!row || !row->gameObject()->activeSelf()) continue;
        if (!first) co_await eng::WaitSeconds(kRowStagger);
        first = false;
        PlayState(normalTaskList[i].get(), kRowHide);
    }
    co_await eng::WaitSeconds(kRowStagger);
    PlayState(batchTaskItem.get(), kRowHide);
    co_await eng::WaitSeconds(0.2f);
    // Made visible before its animation is started.
    Show(notMission, true);
    PlayState(notMission.get(), kEmptyShow);
}

// ---- the tip on the open button ----

void TasksPanel::PlayNotice() {
    // One sound announces a stretch of unclaimed rewards. If two missions become claimable in
    // turn, only the first is heard; UpdateStatus raises the flag again once nothing is left to
    // claim.
    if (!NewsAudio) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Bo();
    NewsAudio = false;
}

void TasksPanel::UpdateStatus() {
    // This may replace the batch or leave none, so batchMission is tested only afterwards.
    UpdateBatchMission();
    if (!batchMission) {
        NewsAudio = true;
        return;
    }
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions) return;
    TaskTips* tips = taskTips.get();
    const Mission* claimable = nullptr;
    const Mission* inProgress = nullptr;
    for (int id : batchMission->missionIds) {
        const Mission* mission = missions->GetMission(id);
        if (!mission) continue;
        // The first mission in batch order wins for each of the two states.
        if (!claimable && mission->m_missionState == MissionState::HasFinishedButNoGetRewards)
            claimable = mission;
        if (!inProgress && mission->m_missionState == MissionState::HasAccepedButNoFinish)
            inProgress = mission;
    }
    if (claimable && tips) tips->UpdateStatus(2, claimable->desc);
    // The batch's own reward comes before a single mission's, so status 3 overwrites the status 2
    // just set.
    if (batchMission->m_missionState == MissionState::HasFinishedButNoGetRewards) {
        if (tips) tips->UpdateStatus(3, batchMission->tips);
        PlayNotice();
    } else if (claimable) {
        PlayNotice();
    } else {
        if (inProgress && tips) tips->UpdateStatus(1, inProgress->desc);
        // Nothing is waiting to be claimed, so the next finished mission may sound again.
        NewsAudio = true;
    }
}
