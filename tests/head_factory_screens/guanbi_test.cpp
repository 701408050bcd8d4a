// The Head Factory's pop-up controller: its openings and closings with their tweens, the pop-up flag, the
// camera lock, the reward button's variant and the taps it holds back.

#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "engine/render/camera.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/guanbi.h"

namespace {

// Drives the pop-up through its opening and closing methods, steps the harness clock through the
// tweens, and reads the result from the object's active flag, the shared pop-up flag and the main
// manager's camera switch. The slide moves the root transform while the opening scale acts on a
// child body, so each can be checked apart from the other. PanelStatus is static and outlives a
// test, so it is reset both once the world has started and at teardown.
class PopUpTest : public ::testing::Test {
protected:
    PopUpTest() {
        world.harness.Build([&] {
            popUp = world.harness.Add<guanbi>("PopUp");
            popUp->ScaleTransform = world.harness.CreateObject("Body", popUp->transform())->transform();
            camera = world.harness.CreateObject("MainCamera")->AddComponent<eng::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
            popUp->mainCamera = camera;
            popUp->gameObject()->SetActive(false);
        });
        world.Start();
        PanelStatus::Reset();
    }
    ~PopUpTest() override { PanelStatus::Reset(); }

    bool Shown() const { return popUp->gameObject()->activeSelf(); }
    float Y() const { return popUp->transform()->localPosition().y; }
    // CameraClickCtrl is true while the camera is free, so the lock is its inverse.
    bool CameraLocked() const { return !world.main->CameraClickCtrl; }
    void Step(double seconds) { world.harness.StepSeconds(seconds); }

    economy_test::World world;
    guanbi* popUp = nullptr;
    eng::Camera* camera = nullptr;
};

TEST_F(PopUpTest, TheBigOpeningLocksTheCameraAndScalesItsBodyFromNothingIn03Seconds) {
    popUp->ShowPlaneBig();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(CameraLocked());
    EXPECT_FLOAT_EQ(popUp->ScaleTransform->localScale().x, 0.0f);
    // 0.15 s falls inside the 0.3 s tween and the later total of 0.35 s just past it, so neither
    // check sits on the tween's last frame.
    Step(0.15);
    EXPECT_GT(popUp->ScaleTransform->localScale().x, 0.0f);
    EXPECT_LT(popUp->ScaleTransform->localScale().x, 1.0f);
    EXPECT_TRUE(popUp->ScaleTween.IsActive());
    Step(0.2);
    EXPECT_FLOAT_EQ(popUp->ScaleTransform->localScale().x, 1.0f);
    EXPECT_FALSE(popUp->ScaleTween.IsActive());
}

TEST_F(PopUpTest, TheSlidingOpeningRisesFromBelowAndLeavesTheCameraLockAsItIs) {
    // Both starting states are needed: with one alone, an opening that forced that same value
    // would pass. The second pass also opens a panel already resting at 0, which shows that the
    // start position is set on each call.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        world.main->CameraCtrl(!locked);
        popUp->ShowPlaneMove();
        EXPECT_TRUE(PanelStatus::IsPopUpShow());
        EXPECT_EQ(popUp->transform()->localPosition(), eng::Vector3(0.0f, guanbi::kSlideY, 1.0f));
        Step(0.35);
        EXPECT_FLOAT_EQ(Y(), 0.0f);
        EXPECT_EQ(CameraLocked(), locked);
    }
}

TEST_F(PopUpTest, TheAnimatedCloseSlidesAwayAndZoomsTheCameraTo35WhileTheFlagAndLockGoAtOnce) {
    popUp->ShowPlaneBig();
    Step(0.35);
    popUp->guanbi2();
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(CameraLocked());
    // The object has to stay active after the flags have gone, or the exit slide would not be
    // seen; it is hidden only when the slide ends.
    EXPECT_TRUE(Shown());
    // 20 + (35 - 20) * 0.5 = 27.5. The zoom covers 50 units a second, so the 0.6 tolerance allows
    // about 0.012 s of frame timing.
    Step(0.15);
    // Linear: half way from 20 to 35.
    EXPECT_NEAR(camera->orthographicSize(), 27.5f, 0.6f);
    EXPECT_TRUE(Shown());
    Step(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Y(), guanbi::kSlideY);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), guanbi::kClosedCameraSize);
    EXPECT_FALSE(popUp->ScaleTween.IsActive());
}

TEST_F(PopUpTest, OpeningDuringTheExitSlideKillsItAndOnlyTheSlidingOpeningResetsThePosition) {
    popUp->ShowPlaneBig();
    Step(0.35);
    popUp->guanbi2();
    Step(0.1);
    popUp->ShowPlaneBig();
    const float stopped = Y();
    EXPECT_LT(stopped, 0.0f);
    // Longer than what was left of the exit slide. Had that tween survived the opening, it would
    // have carried the panel on to kSlideY and hidden it.
    Step(1.0);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Y(), stopped);

    popUp->guanbi2();
    Step(0.5);
    ASSERT_FALSE(Shown());
    popUp->ShowPlaneBig();
    EXPECT_FLOAT_EQ(Y(), guanbi::kSlideY);  // the big opening keeps where the slide left it
    popUp->ShowPlaneMove();
    Step(0.1);
    // No step follows, so the close must take effect within the call. The lock it releases was
    // taken by the big opening above, as the sliding one leaves the lock alone.
    popUp->guanbi1();  // an instant close during the rise
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(CameraLocked());
}

TEST_F(PopUpTest, TheFreeButtonReplacesTheOtherTwoOnlyWhereThereIsOne) {
    eng::GameObject* ads = nullptr;
    eng::GameObject* ticket = nullptr;
    eng::GameObject* free = nullptr;
    world.harness.Build([&] {
        ads = world.harness.CreateObject("Ads");
        ticket = world.harness.CreateObject("Ticket");
        free = world.harness.CreateObject("Free");
        free->SetActive(false);
    });
    popUp->AdsBtn = ads;
    popUp->TicketBtn = ticket;
    // FreeBtn is still null here, so the other two buttons must stay as they are.
    popUp->AdsShow();
    EXPECT_TRUE(ads->activeSelf());
    EXPECT_TRUE(ticket->activeSelf());
    popUp->FreeBtn = free;
    popUp->AdsShow();
    EXPECT_FALSE(ads->activeSelf());
    EXPECT_FALSE(ticket->activeSelf());
    EXPECT_TRUE(free->activeSelf());
}

TEST_F(PopUpTest, TheOfficeViewsAndTheTapItHoldsBackWhileShown) {
    for (int i = 0; i < 5; ++i) popUp->UI.push_back(world.harness.CreateObject("View"));
    // Called first so that entry 1 is off and entry 4 on, giving shengji() something to reverse.
    popUp->jingli();
    EXPECT_FALSE(popUp->UI[1]->activeSelf());
    EXPECT_FALSE(popUp->UI[2]->activeSelf());
    EXPECT_TRUE(popUp->UI[3]->activeSelf());
    EXPECT_TRUE(popUp->UI[4]->activeSelf());
    popUp->shengji();
    EXPECT_TRUE(popUp->UI[1]->activeSelf());
    EXPECT_FALSE(popUp->UI[4]->activeSelf());
    EXPECT_TRUE(popUp->UI[0]->activeSelf());  // entry 0 is not a view

    shexian* router = nullptr;
    world.harness.Build([&] { router = world.harness.Add<shexian>("shexian"); });
    popUp->sx = router;
    popUp->ShowPlaneBig();
    // Set by hand in place of a tap. One step with the panel shown must clear it; after the
    // instant close the same value must survive a step.
    router->kaiguan = true;
    Step(0.02);
    EXPECT_FALSE(router->kaiguan);
    popUp->guanbi1();
    router->kaiguan = true;
    Step(0.02);
    EXPECT_TRUE(router->kaiguan);
}

}  // namespace
