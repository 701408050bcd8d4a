/*
 * Drives the tasks panel of a loaded play scene and checks its rows, payouts, tip icon and notice
 * sound. Tests change missions through the manager or press the panel's own buttons, then step
 * frames, because the panel redraws from events and animates over time. Expected coins and texts
 * are mostly read from the same Mission and BatchMission objects that the rows show, so few table
 * values are written into the tests. Open has to run first in each test, as it finds the objects
 * the helpers work on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/mission_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/math_util_lite.h"
#include "framework/ui_services/hs_mgr.h"
#include "new_factory/office/vault_tip.h"
#include "screens/batch_task_item.h"
#include "screens/task_item.h"
#include "screens/task_tips.h"
#include "screens/tasks_panel.h"
#include "world_screen_fixture.h"

namespace {

class TaskPanelTest : public screens_test::WorldScreenTest {
protected:
    // Loads the scene before it asks for the singletons, since the panel comes with the scene. The
    // batch is read once here, so the pointer goes on naming this one after the panel has moved to
    // the next.
    void Open(const char* scene = scenes::kPlayScene101) {
        Load(scene);
        panel = TasksPanel::Instance();
        ASSERT_NE(panel, nullptr);
        missions = MissionMgr::Instance();
        batch = missions->GetBatchMission();
        ASSERT_NE(batch, nullptr);
    }
    // The instance is static and would outlive the scene of the test that sets it; clearing it
    // keeps the next test from meeting a jar that is gone.
    void TearDown() override { VaultTip::instance = {}; }

    Mission* MissionAt(std::size_t i) { return missions->GetMission(batch->missionIds.at(i)); }
    // Row i is expected to show the mission that MissionAt(i) gives, so both take the same index.
    // The list holds a base type: the cast gives null for a row of another class, and at() throws
    // when the row has not been built.
    TaskItem* Row(std::size_t i) { return dynamic_cast<TaskItem*>(panel->normalTaskList.at(i).get()); }
    BatchTaskItem* BatchRow() { return dynamic_cast<BatchTaskItem*>(panel->batchTaskItem.get()); }
    // An event sent between frames is heard in the second frame.
    void Send(uint32_t key, EventParams params = {}) {
        LogicNodeMgr::Instance()->SendEvent(key, std::move(params));
        h.Step(2);
    }
    void Finish(std::size_t i) {
        Mission* mission = MissionAt(i);
        // Progress is filled to the target by hand, as nothing is played here to earn it.
        mission->progressValue = mission->conditionValue;
        missions->FinishMission(mission->id);
        h.Step(2);
    }
    // Claims through the manager and not through the row's button, so that it also works while the
    // panel is closed. A refused claim fails the assertion before any frame is stepped.
    void Claim(std::size_t i) {
        ASSERT_TRUE(missions->GetMissionRewards(MissionAt(i)->id, 1));
        h.Step(2);
    }
    void OpenPanel() {
        ASSERT_TRUE(ui.Tap(panel->openBtn->gameObject()));
        // Long enough for the opening animation: a test expects the panel's scale to be 1
        // afterwards.
        h.StepSeconds(0.4);
    }
    void ClosePanel() {
        ASSERT_TRUE(ui.Tap(panel->closeBtn->gameObject()));
        h.StepSeconds(0.3);
    }
    // Reads the object's own flag and not its parents', so a row can count as shown under a hidden
    // root. An empty reference counts as hidden.
    bool Shown(const eng::Ref<eng::GameObject>& go) const { return go && go->activeSelf(); }
    template <typename T>
    bool Shown(const eng::Ref<T>& c) const {
        return c && c->gameObject()->activeSelf();
    }
    // The tip's status as its icon shows it: 1 to 3, or 4 once hidden.
    int TipStatus() const {
        const TaskTips* tips = panel->taskTips.get();
        // Checked before the sprites, because a hidden image can still hold the sprite of its last
        // status.
        if (!tips->icon->gameObject()->activeSelf()) return 4;
        for (std::size_t i = 0; i < tips->bgIcons.size(); ++i)
            if (tips->icon->sprite() == tips->bgIcons[i]) return static_cast<int>(i) + 1;
        // A visible icon whose sprite is not in bgIcons gives 0, a value no test expects, so the
        // comparison fails.
        return 0;
    }
    // The notice sounds the change brings while the panel is closed (every other effect silenced).
    int NoticesFrom(const std::function<void()>& change) {
        AudioMgr* audio = AudioMgr::Instance();
        // The list holds the addresses of the manager's clip pointers, so the assignment in the
        // loop clears the manager's own fields and not copies of them.
        for (const eng::AudioClip** clip :
             {&audio->tap, &audio->pick, &audio->ticking, &audio->tip, &audio->star, &audio->unlock,
              &audio->car, &audio->money, &audio->coin, &audio->diamond, &audio->show_icon, &audio->show_ui,
              &audio->close_ui, &audio->select_ui, &audio->Dcost})
            *clip = nullptr;
        // One-shots left from an earlier step would be counted too, so the source is emptied
        // before the change.
        audio->srcSfx->Stop();
        change();
        Send(GameEventKey::UpdateTaskPanel);
        // Counted right after the two frames of Send, while a notice started by the change is
        // still playing.
        return audio->srcSfx->oneShotsPlaying();
    }

    TasksPanel* panel = nullptr;
    MissionMgr* missions = nullptr;
    BatchMission* batch = nullptr;
};

TEST_F(TaskPanelTest, TwoQuickTapsOnAClaimableRowPayOnce) {
    Open();
    Finish(0);
    OpenPanel();
    TaskItem* row = Row(0);
    ASSERT_EQ(row->rewardBtnText->text(), TaskItem::kClaim);
    ASSERT_EQ(row->rewardBtnImg->sprite(), row->rewardBtnActive);
    const float coins = main->Coin();
    const float reward = MissionAt(0)->rewardValue;
    ASSERT_EQ(MissionAt(0)->m_rewardType, ResourcesType::Coin);
    // Both presses come in one frame, before the row can redraw and hide its button, so the
    // mission's state has to refuse the second one.
    row->getRewardsBtn->onClick.Invoke();
    row->getRewardsBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(main->Coin(), coins + reward);
    EXPECT_EQ(MissionAt(0)->m_missionState, MissionState::HasGotRewards);
    // Coins and state change at once, but the row follows a redraw, so its look is checked two
    // frames later.
    h.Step(2);
    EXPECT_TRUE(Shown(row->gotRewards));
    EXPECT_FALSE(Shown(row->getRewardsBtn));
    // Invoke runs the listeners even though the button is hidden by now, which shows that payment
    // does not depend on the button being out of reach.
    row->getRewardsBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(main->Coin(), coins + reward);
}

TEST_F(TaskPanelTest, OpeningAndClosingHoldTheFlagTheCameraAndTheButtonGroup) {
    Open();
    OpenPanel();
    EXPECT_TRUE(TasksPanel::IsShow);
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl);
    EXPECT_EQ(HSMgr::Instance()->m_dicStatus[HSTag::PanelButton], HSStatus::Hide);
    EXPECT_FALSE(Shown(panel->openBtn));
    EXPECT_FLOAT_EQ(panel->bgPanel->transform()->localScale().x, 1.0f);
    // Each row shows its mission with its reward and progress.
    const Mission* first = MissionAt(0);
    EXPECT_EQ(Row(0)->NowDes, first->desc);
    EXPECT_EQ(Row(0)->progressStr->text(), "0 / " + MathUtilLite::FormatNum(first->conditionValue));

    ClosePanel();
    EXPECT_FALSE(TasksPanel::IsShow);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);
    EXPECT_FALSE(Shown(panel->panelRoot));
    EXPECT_TRUE(Shown(panel->openBtn));
    // The button has to be enabled again by the end of the closing, or the next opening could not
    // be closed with it.
    EXPECT_TRUE(panel->closeBtn->enabled());

    // The events open and close it too; the guide's hand goes to the point's screen place, or the middle.
    Send(GameEventKey::TaskPanelOpen);
    EXPECT_TRUE(Shown(panel->panelRoot));
    // Opening shows the root within the two frames of Send, while closing plays out before the
    // root is hidden, hence the extra time.
    Send(GameEventKey::TaskPanelClose);
    h.StepSeconds(0.3);
    EXPECT_FALSE(Shown(panel->panelRoot));
    Send(GameEventKey::TaskGoGuide, {eng::Vector3::zero});
    EXPECT_TRUE(Shown(panel->taskGuide));
    const eng::Vector3 hand = panel->taskGuide->transform()->position();
    // For a zero vector the hand is expected at half the width and 0.6 of the height, for example
    // at (540, 1152) on a screen of 1080 x 1920.
    EXPECT_FLOAT_EQ(hand.x, 0.5f * static_cast<float>(eng::Device::ScreenWidth()));
    EXPECT_FLOAT_EQ(hand.y, 0.6f * static_cast<float>(eng::Device::ScreenHeight()));
}

TEST_F(TaskPanelTest, TheTipAndItsNoticeSoundFollowTheBatch) {
    Open();
    for (int id : batch->missionIds) missions->AcceptMission(id);
    struct Step {
        const char* what;
        std::function<void()> change;
        int tip;
        int sounds;
    };
    // The steps build on each other, so their order matters. A notice belongs to leaving status 1:
    // the tips 1, 2, 2, 2, 1, 3, 3 go with the sounds 0, 1, 0, 0, 0, 1, 0. A second claimable
    // mission stays silent because the tip is at 2 already.
    const Step steps[] = {
        {"all in progress", [] {}, 1, 0},
        {"a mission claimable", [&] { Finish(0); }, 2, 1},
        {"a second one claimable", [&] { Finish(1); }, 2, 0},
        {"one claimed, one still claimable", [&] { Claim(0); }, 2, 0},
        {"back to a mission in progress", [&] { Claim(1); }, 1, 0},
        // Re-armed by the mission in progress: the batch becoming claimable sounds once.
        {"the last one claimed at once: the batch claimable",
         [&] {
             // No frame runs between finishing and claiming, so the panel does not see a claimable
             // mission in between and its tip goes from 1 straight to 3.
             missions->FinishMission(MissionAt(2)->id);
             ASSERT_TRUE(missions->GetMissionRewards(MissionAt(2)->id, 1));
         },
         3, 1},
        {"still the batch", [] {}, 3, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // This has to come before TipStatus, as the call applies the change and sends the refresh
        // that the icon follows.
        EXPECT_EQ(NoticesFrom(step.change), step.sounds);
        EXPECT_EQ(TipStatus(), step.tip);
    }
    // The last batch rewarded: no batch is left and the tip hides at the next refresh.
    for (BatchMission* other : missions->batchMissionList)
        if (other != batch) other->m_missionState = MissionState::HasGotRewards;
    ASSERT_TRUE(missions->GetBatchMissionRewards(batch->id, 1));
    Send(GameEventKey::UpdateTaskPanel);
    EXPECT_EQ(TipStatus(), 4);
}

TEST_F(TaskPanelTest, ABatchOfFiveGrowsTheRowsAndTheNextBatchOfTwoHidesTheRest) {
    Open();
    const std::vector<int> three = batch->missionIds;
    // Five missions of the world's table in this batch, two in the next.
    std::vector<int> five = three;
    BatchMission* next = missions->batchMissionList.at(1);
    five.push_back(next->missionIds.at(0));
    five.push_back(next->missionIds.at(1));
    batch->missionIds = five;
    // The next batch gave its first two missions away; it keeps its third and borrows the first of
    // the batch after it, so neither of its two is among the five. The braces are evaluated before
    // the assignment, so at(2) still reads the old list.
    next->missionIds = {next->missionIds.at(2), missions->batchMissionList.at(2)->missionIds.at(0)};
    for (int id : five) missions->ModifyMissionState(id, MissionState::HasAccepedButNoFinish);
    OpenPanel();
    ASSERT_EQ(panel->normalTaskList.size(), 5u);
    EXPECT_TRUE(panel->taskScroll->vertical());
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Shown(panel->normalTaskList[i])) << i;
    // Added rows are named by their index from 0, so the fifth row is TaskItem4.
    EXPECT_EQ(panel->normalTaskList[4]->gameObject()->name(), "TaskItem4");

    for (int id : five) {
        missions->ModifyMissionState(id, MissionState::HasFinishedButNoGetRewards);
        ASSERT_TRUE(missions->GetMissionRewards(id, 1));
    }
    h.Step(2);
    EXPECT_TRUE(Shown(BatchRow()->getRewardsBtn));
    BatchRow()->getRewardsBtn->onClick.Invoke();
    // Leaves time for the payout and for the rows to change over to the next batch.
    h.StepSeconds(2.5);
    EXPECT_EQ(panel->batchMission, next);
    EXPECT_FALSE(panel->taskScroll->vertical());
    // The list keeps its five rows and hides those without a mission: with two missions, rows 0
    // and 1 show and rows 2 to 4 do not.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Shown(panel->normalTaskList[i]), i < 2) << i;
    EXPECT_EQ(Row(0)->m_iTaskID, next->missionIds[0]);
    EXPECT_EQ(BatchRow()->m_iTaskID, next->id);
    // The change of batch must leave the layout group on and the rows at full height, or the new
    // rows would stand in the wrong place or look squashed.
    EXPECT_TRUE(panel->layoutGroup->enabled());
    EXPECT_FLOAT_EQ(Row(0)->transform()->localScale().y, 1.0f);
}

TEST_F(TaskPanelTest, TheLastBatchClaimedLeavesTheEmptyState) {
    Open();
    for (BatchMission* other : missions->batchMissionList)
        if (other != batch) other->m_missionState = MissionState::HasGotRewards;
    for (int id : batch->missionIds) {
        missions->ModifyMissionState(id, MissionState::HasFinishedButNoGetRewards);
        ASSERT_TRUE(missions->GetMissionRewards(id, 1));
    }
    OpenPanel();
    ASSERT_TRUE(Shown(BatchRow()->getRewardsBtn));
    ASSERT_EQ(batch->m_rewardType, ResourcesType::Coin);
    const float coins = main->Coin();
    BatchRow()->getRewardsBtn->onClick.Invoke();
    BatchRow()->getRewardsBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(main->Coin(), coins + batch->rewardValue);
    h.StepSeconds(1.5);
    EXPECT_EQ(panel->batchMission, nullptr);
    EXPECT_TRUE(Shown(panel->notMission));
    ClosePanel();
    EXPECT_EQ(TipStatus(), 4);
    // Opening again with no batch must keep the empty state, as there is no mission left to fill
    // the rows from.
    OpenPanel();
    EXPECT_TRUE(Shown(panel->notMission));
    EXPECT_FALSE(Shown(panel->taskItemRoot));
}

TEST_F(TaskPanelTest, TheDoubledBatchRewardFloatsTwiceTheValueAndPaysTwice) {
    Open();
    for (int id : batch->missionIds) {
        missions->ModifyMissionState(id, MissionState::HasFinishedButNoGetRewards);
        ASSERT_TRUE(missions->GetMissionRewards(id, 1));
    }
    OpenPanel();
    BatchTaskItem* row = BatchRow();
    ASSERT_TRUE(Shown(row->getRewardsByAdsBtn));
    EXPECT_TRUE(Shown(row->freeStatus));
    ASSERT_EQ(batch->m_rewardType, ResourcesType::Coin);
    const float coins = main->Coin();
    const float reward = batch->rewardValue;
    row->getRewardsByAdsBtn->onClick.Invoke();
    row->getRewardsByAdsBtn->onClick.Invoke();
    EXPECT_FALSE(Shown(row->getRewardsByAdsBtn));
    h.StepSeconds(0.3);
    // Two presses pay one doubled reward and not two: with 500 coins and a reward of 100 the
    // result is 700, not 900.
    EXPECT_FLOAT_EQ(main->Coin(), coins + 2.0f * reward);
    EXPECT_TRUE(Shown(row->rewardTip));
    EXPECT_EQ(row->rewardTip->text(), "+" + MathUtilLite::FormatNum(2.0f * reward));
    h.StepSeconds(3.0);
    EXPECT_FALSE(Shown(row->rewardTip));
}

TEST_F(TaskPanelTest, RowsByStateGuideAndTheTipJar) {
    Open();
    OpenPanel();
    TaskItem* row = Row(0);
    Mission* mission = MissionAt(0);
    const bool guided = missions->IsHasMisssionGuide(mission->m_conditionType);
    // The Go button below depends on a guide for this kind of mission, so the test stops here if
    // the scene's first mission has none.
    ASSERT_TRUE(guided);
    // In progress with a place to go to: Go, which closes the panel.
    EXPECT_TRUE(Shown(row->btnText));
    EXPECT_EQ(row->rewardBtnImg->sprite(), row->rewardBtnGo);
    row->getRewardsBtn->onClick.Invoke();
    h.StepSeconds(0.3);
    EXPECT_FALSE(Shown(panel->panelRoot));
    OpenPanel();

    // A tip mission waits while the vault jar shows no tip, and goes once it does.
    eng::GameObject* jar = h.CreateObject("VaultTip");
    VaultTip* tip = jar->AddComponent<VaultTip>();
    tip->model = h.CreateObject("money");
    tip->model->SetActive(false);
    VaultTip::instance = tip;
    // The live mission is changed in place and the panel redrawn by a direct call, so no event or
    // frame is needed before the row is read.
    mission->m_conditionType = MCType::GetTips;
    panel->UpdateTask(true);
    EXPECT_EQ(row->rewardBtnText->text(), TaskItem::kNotYet);
    EXPECT_FALSE(Shown(row->btnText));
    EXPECT_FALSE(row->IsEnable);
    row->getRewardsBtn->onClick.Invoke();
    h.StepSeconds(0.3);
    // The same 0.3 s closed the panel after the press on Go above, so a panel still shown means
    // that the waiting row ignored its press.
    EXPECT_TRUE(Shown(panel->panelRoot));
    tip->model->SetActive(true);
    panel->UpdateTask(true);
    EXPECT_TRUE(Shown(row->btnText));
    EXPECT_TRUE(row->IsEnable);

    // A target of 0 is met: a full bar, not a division by zero.
    mission->conditionValue = 0.0f;
    panel->UpdateTask(true);
    EXPECT_FLOAT_EQ(row->progress->fillAmount(), 1.0f);
    // Rewards are shown short.
    row->InitValue(mission->id, mission->desc, 2500.0f, mission->desc, mission->m_missionState,
                   ResourcesType::Money);
    // 2500 / 1000 = 2.5, written with the suffix K.
    EXPECT_EQ(row->rewardDesc->text(), "x 2.5K");
}

}  // namespace
