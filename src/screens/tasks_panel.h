#pragma once
// The task panel: the world's current batch mission as rows (one per mission, then the batch row), claims,
// the swap to the next batch with a short animation, and the empty state once no batch is left. While the
// panel is closed its open button carries a tip naming the mission to work on or the reward waiting, with a
// notice sound once each time something becomes claimable. Missions, batches and their payment belong to
// MissionMgr; the panel listens to events 7 to 14.
//
// Object names the interface driver can rely on (the scene builder keeps them):
//   Canvas/TasksPanel/openBtn                                   opens the panel (the tip hangs on it)
//   Canvas/TasksPanel/panelRoot/bgPanel/closeBtn
//   Canvas/TasksPanel/panelRoot/bgPanel/taskScroll/Viewport/taskItemRoot/TaskItem<i>/getRewardsBtn
//   Canvas/TasksPanel/panelRoot/bgPanel/BatchTaskItem/getRewardsBtn   .../getRewardsByAdsBtn

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/routine/routine.h"
#include "framework/logic/logic_types.h"
#include "framework/singletons.h"

namespace eng {
class Button;
class GridLayoutGroup;
class ScrollRect;
class Transform;
}  // namespace eng

struct BatchMission;
class TaskItemBase;
class TaskTips;

class TasksPanel : public SingletonMono<TasksPanel>, public IEventListener {
public:
    static constexpr const char* FIRST_NEWTASK = "first_newtask";
    static constexpr const char* kRowAnimation = "TaskItem Animation";
    static constexpr const char* kBatchAnimation = "BatchItem";
    static constexpr const char* kRowHide = "TaskItem Hide";
    static constexpr const char* kEmptyShow = "BatchItemShow";

    // True while the panel is open; the Head Factory's tap handling ignores taps then.
    static inline bool IsShow = false;

    // ---- scene-wired ----
    eng::Ref<eng::GameObject> panelRoot;
    eng::Ref<eng::GameObject> bgPanel;
    // The first mission row and the template of further rows.
    eng::Ref<TaskItemBase> taskItem;
    eng::Template taskItemTemplate;
    eng::Ref<TaskItemBase> batchTaskItem;
    eng::Ref<eng::Button> openBtn;
    // Where the tutorial's pointing hand goes.
    eng::Ref<eng::Transform> openBtnIcon;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> getBtn;
    eng::Ref<eng::ScrollRect> taskScroll;
    eng::Ref<eng::GameObject> taskItemRoot;
    eng::Ref<eng::GameObject> notMission;
    eng::Ref<eng::GameObject> taskGuide;

    // ---- state ----
    // Taken from the rows' parent at start.
    eng::Ref<eng::GridLayoutGroup> layoutGroup;
    std::vector<eng::Ref<TaskItemBase>> normalTaskList;
    BatchMission* batchMission = nullptr;
    // The next claimable tip plays the notice sound.
    bool NewsAudio = true;
    eng::Ref<TaskTips> taskTips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    void Init();
    void OpenBtnOnClick();
    void ShowTaskPanel();
    void CloseBtnOnClick();
    void UpdateTaskPanel() { UpdateBatchMission(); }
    void ClickHideTaskGuide();
    void ReloadLanguage() {}

    // Keeps the shown batch current: refreshes it, or moves on to the next batch (or the empty state).
    void UpdateBatchMission();
    // Rows for the batch (grown from the first row); with isInit each row takes its mission.
    void SetPanelByBatchMission(bool isInit);
    // Progress of every row, and of the batch row with isUpdateBatch; the empty state without a batch.
    void UpdateTask(bool isUpdateBatch);
    // The tip on the open button.
    void UpdateStatus();

private:
    // The rows for `count` missions; vertical scrolling beyond three.
    void GrowRows(std::size_t count);
    void InitRows();
    void InitBatchRow();
    void PlayNotice();
    eng::Routine SetPanelByBatchMissionAnimation();
    eng::Routine LastHideItems();
    void StartAnimation(eng::Routine routine);

    eng::Coroutine m_animation;
};
