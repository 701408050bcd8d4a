/*
 * Checks the MathUtilLite helpers that need live engine objects, a camera and an animator, which a
 * test harness creates. The screen size and the orthographic size are set before any conversion,
 * because all the expected coordinates follow from them. The animator is asked before and after it
 * gets a controller, and null pointers must give a harmless answer.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "framework/math_util_lite.h"

namespace {

TEST(MathUtilLiteCamera, ConversionsAndViewMargins) {
    eng::testing::Harness h;
    eng::Device::SetScreenSize(800, 400);
    auto* camera = h.Add<eng::Camera>("camera");
    camera->SetOrthographic(true);
    // The size is half the visible height. The screen is twice as wide as high, so the view spans
    // -10..10 in x and -5..5 in y.
    camera->SetOrthographicSize(5);

    const eng::Vector2 corner = MathUtilLite::ProjectToScreen(camera, {10, 5, 3});
    EXPECT_NEAR(corner.x, 800, 1e-3f);
    EXPECT_NEAR(corner.y, 400, 1e-3f);
    // The last argument is the depth in front of the camera, and it comes back as z = 7 because
    // the camera stands at z = 0.
    const eng::Vector3 world = MathUtilLite::ScreenToWorld(camera, {0, 0}, 7);
    EXPECT_NEAR(world.x, -10, 1e-4f);
    EXPECT_NEAR(world.z, 7, 1e-4f);
    EXPECT_NEAR(MathUtilLite::ViewToScreen(camera, {0.5f, 0.5f, 1}).x, 400, 1e-3f);
    // x = 5 lies 15 units from the left edge of a view 20 wide, and 15 / 20 = 0.75.
    EXPECT_NEAR(MathUtilLite::WorldToView(camera, {5, 0, 1}).x, 0.75f, 1e-5f);

    // The centre, with margins (up, down, left, right); the bounds are strict.
    EXPECT_TRUE(MathUtilLite::IsInView(camera, {0, 0, 10}, 0.1f, 0.1f, 0.1f, 0.1f));
    // The centre is at 0.5 and a margin of 0.5 moves the upper bound to 0.5 too, so the strict
    // comparison fails.
    EXPECT_FALSE(MathUtilLite::IsInView(camera, {0, 0, 10}, 0.5f, 0, 0, 0));
    EXPECT_FALSE(MathUtilLite::IsInView(camera, {0, 0, 10}, 0, 0, 0.5f, 0));
    EXPECT_FALSE(MathUtilLite::IsInView(camera, {10, 0, 10}, 0, 0, 0, 0)) << "on the right edge";

    EXPECT_FALSE(MathUtilLite::IsInView(nullptr, {0, 0, 10}, 0, 0, 0, 0));
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "MathUtilLite.IsInView"));
}

TEST(MathUtilLiteAnimator, DurationAndSecondsLeftOfTheCurrentState) {
    eng::testing::Harness h;
    auto* animator = h.Add<eng::Animator>("stirrer");
    EXPECT_EQ(MathUtilLite::GetCurAnimationDuration(animator), 0.0f) << "no controller yet";

    eng::AnimatorControllerBuilder b("stir");
    b.State("Stir", 2.0f);
    animator->SetController(b.Build());
    // Half a second into a state of 2 s leaves 1.5 s, while the duration stays 2.
    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(MathUtilLite::GetCurAnimationDuration(animator), 2.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::GetCurAnimationResidue(animator), 1.5f);
    EXPECT_EQ(MathUtilLite::GetCurAnimationResidue(nullptr), 0.0f);
}

}  // namespace
