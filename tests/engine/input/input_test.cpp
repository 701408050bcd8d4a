/*
 * Checks how InputState turns raw presses, touches, keys and scrolls into per-frame answers.
 * Events recorded between frames take effect at the next BeginFrame, which also moves edges and
 * touch phases on by one step. When a press and its release fall in the same gap, the release
 * waits a frame so that game code sees both. The first finger also acts as mouse button 0 and the
 * mouse position, which ties the touch and mouse queries together.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Input, ClickBetweenTwoFramesShowsDownThenUp) {
    InputState in;
    in.SetMousePosition({10, 20});
    in.PressMouseButton(0);
    // Both events come before the first BeginFrame. That frame shows the button down and held, and
    // the release is put off to the second.
    in.ReleaseMouseButton(0);
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), Vector3(10, 20, 0));
    in.BeginFrame(kDt);
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame(kDt);
    EXPECT_FALSE(in.GetMouseButtonUp(0));

    // Held over several frames: one down edge, one up edge.
    in.PressMouseButton(1);
    in.BeginFrame(kDt);
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetMouseButton(1));
    EXPECT_FALSE(in.GetMouseButtonDown(1));
    in.ReleaseMouseButton(1);
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    EXPECT_FALSE(in.GetMouseButton(5));  // out of range reads as up
}

TEST(Input, TouchPhasesFollowTheFinger) {
    InputState in;
    in.TouchDown(3, {100, 100});
    in.BeginFrame(kDt);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    in.BeginFrame(kDt);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.TouchMove(3, {110, 95});
    in.BeginFrame(kDt);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // Movement since the previous frame: (110 - 100, 95 - 100) = (10, -5).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(10, -5));
    in.TouchUp(3, {110, 95});
    in.BeginFrame(kDt);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame(kDt);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);  // out of range: a default touch, no crash

    // A tap shorter than a frame still shows both phases.
    in.TouchDown(1, {5, 5});
    in.TouchUp(1, {5, 5});
    in.BeginFrame(kDt);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame(kDt);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);

    in.TouchDown(2, {5, 5});
    in.BeginFrame(kDt);
    // A cancelled finger ends in its own phase, so game code can tell it from a real lift.
    in.TouchCancel(2);
    in.BeginFrame(kDt);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(Input, TwoFingersKeepTheirOrderAndTheFirstDrivesTheMouse) {
    InputState in;
    in.TouchDown(7, {10, 10});
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vector3(10, 10, 0));
    in.TouchDown(8, {50, 50});
    // Finger 7 is still the first, so the mouse follows it to (12, 10) and takes no notice of
    // finger 8 at (50, 50).
    in.TouchMove(7, {12, 10});
    in.BeginFrame(kDt);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    // Button 0 is already held by finger 7, so a second finger landing gives no new down edge.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vector3(12, 10, 0));
    in.TouchUp(8, {50, 50});
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetMouseButton(0));  // the second finger lifting is not a mouse release
    in.TouchUp(7, {12, 10});
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST(Input, NamedAxes) {
    InputState in;
    in.SetMousePosition({100, 100});
    // This frame fixes the starting position, so that the next one measures its movement from
    // (100, 100).
    in.BeginFrame(kDt);
    in.SetMousePosition({130, 80});
    in.AddScroll({0, 1});
    in.BeginFrame(kDt);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.1f);
    // Mouse axes are a tenth of the pixel movement: 30 right gives 3, 20 down gives -2.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("No Such Axis"), 0.0f);
    in.BeginFrame(kDt);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);  // scroll lasts one frame

    in.PressKey(KeyCode::RightArrow);
    in.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    // The raw axis jumps to 1 at once, while the smoothed one climbs by 3 per second: 0.1 s gives
    // 0.3.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-6f);
    // Ten more steps would add 3.0, so this also checks that the axis stops at 1.
    for (int i = 0; i < 10; ++i) in.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
    in.ReleaseKey(KeyCode::RightArrow);
    in.PressKey(KeyCode::A);  // reversing snaps through zero
    in.BeginFrame(0.1f);
    // From 1.0 the value drops to 0 and then moves 0.3 the other way. Without the snap it would
    // read 0.7.
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.3f, 1e-6f);
}

TEST(Input, KeysHaveEdgesAndIgnoreUnknownCodes) {
    InputState in;
    in.PressKey(KeyCode::Space);
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.anyKeyDown());
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    // Letting go of everything still yields an ordinary up edge in the next frame, so code waiting
    // for a release is not left hanging.
    in.ReleaseAll();
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.anyKey());
    // A code far outside the key range is dropped on press and reads as up.
    in.PressKey(static_cast<KeyCode>(100000));
    in.BeginFrame(kDt);
    EXPECT_FALSE(in.GetKey(static_cast<KeyCode>(100000)));
    // Mouse buttons can also be pressed through their key codes, and then show up in the mouse
    // queries.
    in.PressKey(KeyCode::Mouse0);
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
}

// Keys are followed only while something happens to them: one tapped within a frame still goes down, up,
// then idle, and goes down again when pressed once more.
TEST(Input, AKeyTappedWithinAFrameGoesDownUpAndCanBePressedAgain) {
    InputState in;
    in.PressKey(KeyCode::Space);
    in.ReleaseKey(KeyCode::Space);
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKey(KeyCode::Space));
    // The third frame is the idle one: neither edge nor hold remains.
    in.BeginFrame(kDt);
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.anyKey());
    // Pressing again after the idle frame shows that a key no longer followed is picked up afresh,
    // with a new down edge.
    in.PressKey(KeyCode::Space);
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    in.BeginFrame(kDt);
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace eng
