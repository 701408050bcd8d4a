/*
 * Drives CameraMgr through a simulated scene and checks where the rig stands and how much the
 * camera shows after each frame. Touches are written into the shared input state, and the next
 * Step lets InputMgr turn them into the events by which the rig pans, coasts and zooms, so a touch
 * has no effect until a frame has run. Tweens, limits and the wheel are exercised by calling the
 * manager directly. The expected numbers rest on a screen 750 pixels wide, an orthographic size of
 * 20 and frames of 1/60 second.
 */
#include "framework/camera/camera_mgr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/main_mgr.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "framework/camera/input_mgr.h"

namespace {

using eng::testing::Harness;

class CameraMgrTest : public ::testing::Test {
protected:
    void SetUp() override { Build(0.0f); }

    // Loads the scene afresh and points mgr and camera at the new objects, so a pointer kept from
    // an earlier call must not be used again. Bounds and zoom range are wide, which keeps drags
    // and pinches clear of the limits unless a test narrows them.
    void Build(float yaw) {
        h.LoadScene("Camera");
        h.Build([&] {
            h.CreateObject("InputMgr")->AddComponent<InputMgr>();
            eng::GameObject* rig = h.CreateObject("Rig");
            mgr = rig->AddComponent<CameraMgr>();
            mgr->size = {1000.0f, 1.0f, 1000.0f};
            mgr->viewScale = {1.0f, 100.0f};
            eng::GameObject* eye = h.CreateObject("MainCamera", rig->transform());
            eye->SetTag(eng::Camera::kMainCameraTag);
            eye->transform()->SetLocalEulerAngles({45.0f, yaw, 0.0f});
            camera = eye->AddComponent<eng::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
        });
        h.Step();
    }

    eng::InputState& input() { return eng::Input::Current(); }
    eng::Vector3 Rig() const { return mgr->transform()->position(); }

    // A press, then one move per frame across the screen's width in `steps`; the finger stays down.
    void DragAcross(int steps) {
        // With 10 steps at size 20 each move is 75 pixels or 0.75 units, which makes 45 units per
        // second, far below the speed cap.
        input().TouchDown(0, {0.0f, 500.0f});
        h.Step();
        for (int i = 1; i <= steps; ++i) {
            input().TouchMove(0, {750.0f * static_cast<float>(i) / static_cast<float>(steps), 500.0f});
            h.Step();
        }
    }

    Harness h;
    CameraMgr* mgr = nullptr;
    eng::Camera* camera = nullptr;
};

TEST_F(CameraMgrTest, FullWidthDragPansBySizeAndYaw) {
    struct Case {
        float yaw;
        float size;
        eng::Vector3 moved;
    };
    // At size 20 a pixel is worth 0.01 units, so 750 pixels move the rig 7.5 units against the
    // finger, and twice the size gives twice the distance. A yaw of 90 turns the same drag onto
    // the z axis. The camera's pitch of 45 degrees must neither shorten the move nor lift the rig.
    for (const Case& c : {Case{0.0f, 20.0f, {-7.5f, 0.0f, 0.0f}}, Case{0.0f, 40.0f, {-15.0f, 0.0f, 0.0f}},
                          Case{90.0f, 20.0f, {0.0f, 0.0f, 7.5f}}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " size " << c.size);
        Build(c.yaw);
        camera->SetOrthographicSize(c.size);
        DragAcross(10);
        const eng::Vector3 rig = Rig();
        EXPECT_NEAR(rig.x, c.moved.x, 1e-3f);
        EXPECT_NEAR(rig.z, c.moved.z, 1e-3f);
        EXPECT_NEAR(rig.y, 0.0f, 1e-6f);
        input().TouchUp(0, {750.0f, 500.0f});
        h.Step();
    }
}

TEST_F(CameraMgrTest, FastFlingIsCappedAt1200) {
    input().TouchDown(0, {0.0f, 500.0f});
    h.Step();
    input().TouchMove(0, {2400.0f, 500.0f});  // 24 units in one frame: 1440 units per second
    h.Step();
    EXPECT_TRUE(h.log().Contains("滑动速度超过最大值 1200"));
    EXPECT_NEAR(Rig().x, -20.0f, 1e-3f);  // 1200 x 1/60
}

TEST_F(CameraMgrTest, CoastingDecaysToATenthPerSecondThenStops) {
    DragAcross(10);
    input().TouchUp(0, {750.0f, 500.0f});
    h.Step();
    const float before = mgr->m_vSpeed.magnitude();
    ASSERT_GT(before, 1.0f);
    const float x = Rig().x;
    h.Step(60);
    EXPECT_NEAR(mgr->m_vSpeed.magnitude() / before, 0.1f, 1e-3f);
    EXPECT_LT(Rig().x, x);  // it kept sliding the same way
    h.StepSeconds(3.0);
    // Decay alone would still leave about a ten-thousandth of the speed after four seconds, so an
    // exact zero shows that a small remainder is cut off.
    EXPECT_EQ(mgr->m_vSpeed, eng::Vector3::zero);
    EXPECT_FALSE(mgr->m_bIsDeceleration);

    // A press during coasting stops the rig at once.
    DragAcross(5);
    input().TouchUp(0, {750.0f, 500.0f});
    h.Step();
    input().TouchDown(0, {300.0f, 500.0f});
    h.Step();
    // Taken after the frame that reports the press; any speed left over would show as drift in the
    // ten frames that follow.
    const eng::Vector3 held = Rig();
    h.Step(10);
    EXPECT_EQ(Rig(), held);
}

TEST_F(CameraMgrTest, FrameWithoutTimeKeepsTheSpeedFiniteAndLosesNoDistance) {
    input().TouchDown(0, {0.0f, 500.0f});
    h.Step();
    input().TouchMove(0, {375.0f, 500.0f});
    // In a frame of zero length the 3.75 units dragged cannot be divided by time. The rig waits,
    // and the next real frame covers all 750 pixels since the press, not just the second half.
    h.engine().Step(0.0);
    EXPECT_TRUE(std::isfinite(mgr->m_vSpeed.x));
    EXPECT_EQ(Rig(), eng::Vector3::zero);
    input().TouchMove(0, {750.0f, 500.0f});
    h.Step();
    EXPECT_NEAR(Rig().x, -7.5f, 1e-3f);
}

TEST_F(CameraMgrTest, DragLockKeepsTheRigButNotTheSpeed) {
    MainMgr* main = nullptr;
    // MainMgr joins the scene already built. The other tests drag without one, so its absence
    // counts as permission.
    h.Build([&] { main = h.Add<MainMgr>("MainMgr"); });
    main->CameraCtrl(false);
    DragAcross(10);
    input().TouchUp(0, {750.0f, 500.0f});
    h.Step();
    EXPECT_EQ(Rig(), eng::Vector3::zero);
    EXPECT_GT(mgr->m_vSpeed.magnitude(), 1.0f);
    // Lifting the lock while speed is left: the rig coasts from where it stands.
    main->CameraCtrl(true);
    h.Step();
    EXPECT_LT(Rig().x, 0.0f);
    // Zoom is locked with it.
    main->CameraCtrl(false);
    mgr->CameraScaleView(5.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 20.0f);
}

TEST_F(CameraMgrTest, BoundsAndZoomLimitsPullBackInTheSameFrame) {
    mgr->center = {10.0f, 0.0f, -10.0f};
    mgr->size = {20.0f, 1.0f, 40.0f};
    mgr->viewScale = {15.0f, 30.0f};
    mgr->SetPosition({100.0f, 7.0f, -100.0f});
    mgr->SetOrthographicSize(500.0f);
    h.Step();
    // Center and size give x from 0 to 20 and z from -30 to 10, so both are pulled to an edge.
    // Height has no bound and stays at 7.
    EXPECT_EQ(Rig(), eng::Vector3(20.0f, 7.0f, -30.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 30.0f);
    // Wheel: a positive value zooms out, the limit holds.
    mgr->UserMouseScrollWheel(-100.0f);
    h.Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 15.0f);
}

TEST_F(CameraMgrTest, PinchWithoutReportedStartMeasuresFromTheStoredDistance) {
    // A completed pinch leaves the stored distance at 0.
    input().TouchDown(0, {100.0f, 100.0f});
    input().TouchDown(1, {300.0f, 100.0f});
    h.Step();
    input().TouchMove(1, {400.0f, 100.0f});  // spread by 100 px: zoom in by 1
    h.Step();
    EXPECT_NEAR(camera->orthographicSize(), 19.0f, 1e-4f);
    input().TouchUp(1, {400.0f, 100.0f});
    input().TouchUp(0, {100.0f, 100.0f});
    h.Step(2);
    EXPECT_EQ(mgr->m_fTwoClickDistance, 0.0f);

    // Now a pinch whose start frame is hidden behind the interface.
    h.Build([] {
        eng::ui::EnsureEventSystem();
        eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
        eng::GameObject* panel = eng::ui::CreateObject("Panel", canvas->transform());
        dynamic_cast<eng::RectTransform*>(panel->transform())->SetSizeDelta({200.0f, 200.0f});
        panel->AddComponent<eng::Image>();
    });
    h.Step();
    // The first finger lands on the panel, which covers x 275 to 475 and y 567 to 767, so InputMgr
    // raises nothing in this frame and the manager never hears of the pinch's start.
    input().TouchDown(0, {375.0f, 667.0f});
    input().TouchDown(1, {375.0f, 967.0f});
    h.Step();
    input().TouchMove(0, {375.0f, 100.0f});
    input().TouchMove(1, {375.0f, 250.0f});  // 150 px apart, measured against 0
    h.Step();
    // 150 pixels at 0.01 per pixel take 1.5 off the 19 left by the first pinch.
    EXPECT_NEAR(camera->orthographicSize(), 17.5f, 1e-4f);
}

TEST_F(CameraMgrTest, CullingMaskOpensAfterTwoSeconds) {
    EXPECT_EQ(camera->cullingMask(), 0xFFFFFFFFu);
    h.StepSeconds(1.9);
    EXPECT_EQ(camera->cullingMask(), 0xFFFFFFFFu);
    h.StepSeconds(0.2);
    // Only bit 31 is cleared; the other layers stay in the mask.
    EXPECT_EQ(camera->cullingMask(), 0x7FFFFFFFu);
}

// The end callback has to run exactly once for a move, whether it arrives or is stopped, and
// stopping ends the position tween alone.
TEST_F(CameraMgrTest, TweenedMovesReportTheirEndEvenWhenStopped) {
    int finished = 0;
    mgr->CameraMove({10.0f, 0.0f, 10.0f}, 30.0f, [&] { ++finished; });
    h.StepSeconds(0.2);
    mgr->StopCamraMove();
    EXPECT_EQ(finished, 1);  // a caller's camera lock is lifted by its end callback
    const eng::Vector3 stopped = Rig();
    EXPECT_GT(stopped.x, 0.0f);
    EXPECT_LT(stopped.x, 10.0f);
    h.StepSeconds(0.5);
    EXPECT_EQ(Rig(), stopped);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 30.0f);  // the size tween went on
    EXPECT_EQ(finished, 1);

    mgr->CameraMoveView({-5.0f, 0.0f, 5.0f}, 25.0f, 1.0f, [&] { ++finished; });
    h.StepSeconds(1.1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Rig(), eng::Vector3(-5.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 25.0f);
    mgr->CameraMoveView({0.0f, 0.0f, 0.0f}, 25.0f, 1.0f, nullptr);  // no end event: nothing to call
    h.StepSeconds(1.1);
}

TEST_F(CameraMgrTest, MoveToTargetStepsAtFollowSpeed) {
    mgr->MoveToTarget({1000.0f, 0.0f, 0.0f}, 0.0f);  // this frame's time: 1/60 s
    h.Step();
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(Rig().x, 144.0f * dt, 1e-3f);
    // At 144 units per second this time would carry the rig far beyond x = 3, so the step must end
    // on the target. The call moves the rig at once, without waiting for a frame.
    mgr->MoveToTarget({3.0f, 0.0f, 0.0f}, 1000.0f);
    EXPECT_EQ(Rig(), eng::Vector3(3.0f, 0.0f, 0.0f));
}

}  // namespace
