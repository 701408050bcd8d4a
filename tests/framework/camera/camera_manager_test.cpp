#include "framework/camera/camera_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "head_factory_screens/dev/gmui.h"

namespace {

using eng::testing::Harness;

// Root at the origin, the camera looking straight down with its up along +z, on a 750 px wide screen.
class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene("HeadFactory");
        h.Build([&] {
            root = h.CreateObject("CameraRoot");
            eng::GameObject* eye = h.CreateObject("Camera", root->transform());
            eye->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            camera = eye->AddComponent<eng::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
            mgr = eye->AddComponent<CameraManager>();
            mgr->minBoundary = {-100.0f, 100.0f, -100.0f, 100.0f};
            mgr->maxBoundary = {-10.0f, 10.0f, -10.0f, 10.0f};
        });
        h.Step();
    }
    eng::Vector3 Root() const { return root->transform()->position(); }

    Harness h;
    eng::GameObject* root = nullptr;
    eng::Camera* camera = nullptr;
    CameraManager* mgr = nullptr;
};

TEST_F(CameraManagerTest, PanStepMovesTheRootAgainstThePointer) {
    EXPECT_EQ(mgr->cameraRoot.get(), root);
    mgr->CameraMove({750.0f, 0.0f});  // a full screen width: one unit at ratio 1
    EXPECT_NEAR(Root().x, -1.0f, 1e-4f);
    mgr->CameraMove({0.0f, 375.0f});
    EXPECT_NEAR(Root().z, -0.5f, 1e-4f);
    EXPECT_EQ(mgr->inertialMoveSpeeds.size(), 2u);

    // Two fingers stop pans until exactly one touches again.
    eng::Input::Current().TouchDown(0, {10.0f, 10.0f});
    eng::Input::Current().TouchDown(1, {20.0f, 10.0f});
    h.Step();
    const eng::Vector3 held = Root();
    mgr->CameraMove({750.0f, 0.0f});
    EXPECT_EQ(Root(), held);
    eng::Input::Current().TouchUp(1, {20.0f, 10.0f});
    h.Step(2);
    mgr->CameraMove({750.0f, 0.0f});
    EXPECT_NE(Root(), held);
}

TEST_F(CameraManagerTest, InertiaRingAveragesItsSamples) {
    for (int i = 3; i <= 9; ++i) mgr->InertialMoveSpeedsAdd({static_cast<float>(i), 0.0f, 0.0f});
    // Five slots; the sixth and seventh samples overwrote the first two.
    ASSERT_EQ(mgr->inertialMoveSpeeds.size(), 5u);
    EXPECT_FLOAT_EQ(mgr->inertialMoveSpeeds[0].x, 8.0f);
    EXPECT_FLOAT_EQ(mgr->inertialMoveSpeeds[1].x, 9.0f);
    EXPECT_EQ(mgr->inertialMoveSpeedsIndex, 2);

    // A mean longer than 5 (here 7) is a jump, not a glide.
    mgr->StartInertialMove();
    EXPECT_FALSE(mgr->inertialMove);

    mgr->CleanInertialMoveSpeeds();
    EXPECT_EQ(mgr->inertialMoveSpeedsIndex, 2);
    mgr->StartInertialMove();  // empty: nothing
    EXPECT_FALSE(mgr->inertialMove);

    // With the default decay base of 1 the glide never slows down.
    mgr->InertialMoveSpeedsAdd({0.5f, 0.0f, 0.0f});
    mgr->StartInertialMove();
    ASSERT_TRUE(mgr->inertialMove);
    h.Step(10);
    EXPECT_TRUE(mgr->inertialMove);
    EXPECT_NEAR(Root().x, -10.0f, 1e-3f);  // 0.5 twice per frame
    EXPECT_FLOAT_EQ(mgr->inertialMoveSpeed.x, 0.5f);

    // A decay base below 1 brings it to rest; a pan step stops it at once.
    mgr->inertialDecaySpeed = 0.001f;
    h.StepSeconds(3.0);
    EXPECT_FALSE(mgr->inertialMove);
    mgr->InertialMoveSpeedsAdd({0.5f, 0.0f, 0.0f});
    mgr->StartInertialMove();
    mgr->CameraMove({1.0f, 0.0f});
    EXPECT_FALSE(mgr->inertialMove);
    EXPECT_EQ(mgr->inertialMoveSpeedsIndex, 0);
    EXPECT_EQ(mgr->inertialMoveSpeeds.size(), 1u);  // emptied, then this step's sample
}

TEST_F(CameraManagerTest, ZoomBlendsThePanBox) {
    root->transform()->SetPosition({50.0f, 0.0f, -50.0f});
    mgr->SetCameraSize(1000.0f * 750.0f);  // far out: the largest size
    h.Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 45.0f);
    EXPECT_FLOAT_EQ(mgr->cameraMoveRatio, 2.0f);
    EXPECT_EQ(Root(), eng::Vector3(50.0f, 0.0f, -50.0f));  // inside the wide box

    mgr->SetCameraSize(-1000.0f * 750.0f);  // all the way in: the narrow box pulls the root in
    h.Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 15.0f);
    EXPECT_FLOAT_EQ(mgr->cameraMoveRatio, 0.75f);
    EXPECT_EQ(Root(), eng::Vector3(10.0f, 0.0f, -10.0f));

    // A pinch that closes by the full width adds 20.
    mgr->SetCameraSize(750.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 35.0f);

    // With the developer switch zooming out has no practical limit; the box stays the widest one.
    GMUI* gm = nullptr;
    h.Build([&] { gm = h.Add<GMUI>("GMUI"); });
    gm->GMIgnoreViewScale();
    mgr->SetCameraSize(100.0f * 750.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2035.0f);
    root->transform()->SetPosition({90.0f, 0.0f, 0.0f});
    h.Step();
    EXPECT_EQ(Root(), eng::Vector3(90.0f, 0.0f, 0.0f));
}

TEST_F(CameraManagerTest, EqualSizeLimitsDoNotBreakTheBox) {
    mgr->minSize = mgr->maxSize = 20.0f;
    root->transform()->SetPosition({500.0f, 0.0f, 500.0f});
    h.Step();
    EXPECT_EQ(Root(), eng::Vector3(10.0f, 0.0f, 10.0f));  // at the limit counts as zoomed in
}

TEST_F(CameraManagerTest, TimedMovesAndStretchZoom) {
    int done = 0;
    mgr->SetPosition({5.0f, 0.0f, 5.0f});  // a tween, not a jump
    h.Step();
    EXPECT_GT(Root().x, 0.0f);
    EXPECT_LT(Root().x, 5.0f);
    h.StepSeconds(0.5);
    EXPECT_EQ(Root(), eng::Vector3(5.0f, 0.0f, 5.0f));

    // Overshoot by 0.9 only when growing; the callback runs as the overshoot ends.
    mgr->MoveSizeByTime(
        30.0f, 0.5f, [&] { ++done; }, true);
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        h.Step();
        peak = std::max(peak, camera->orthographicSize());
    }
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(peak, 30.9f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 30.0f);
    mgr->MoveSizeByTime(
        20.0f, 0.5f, [&] { ++done; }, true);
    peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        h.Step();
        peak = std::max(peak, camera->orthographicSize());
    }
    EXPECT_EQ(done, 2);
    EXPECT_LE(peak, 30.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 20.0f);

    // A speed-based move to the point already headed for is ignored; stopping ends it. (With no move under
    // way the remembered target is zero, so a move to the origin is ignored too.)
    mgr->MoveToLookatPointBySpeed({0.0f, 0.0f, 0.0f}, 10.0f, [&] { done += 100; });
    EXPECT_FALSE(mgr->m_bIsMove);
    mgr->MoveToLookatPointBySpeed({2.0f, 0.0f, 2.0f}, 10.0f, [&] { ++done; });
    EXPECT_TRUE(mgr->m_bIsMove);
    mgr->MoveToLookatPointBySpeed({2.0f, 0.0f, 2.0f}, 10.0f, [&] { done += 100; });
    mgr->StopCamraMove();
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(mgr->m_bIsMove);
    mgr->IsUpdateCamera = false;
    mgr->MoveToLookatPointByTime({1.0f, 0.0f, 1.0f}, 0.1f, [&] { ++done; });
    EXPECT_FALSE(mgr->m_bIsMove);
}

}  // namespace
