/*
 * Tests two small camera helpers. CameraFollow copies position, rotation and orthographic size
 * from its target within one frame, and Controll turns a held mouse drag into movement of its own
 * object, remembering the last pointer position between frames.
 */
#include "framework/camera/camera_follow.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"

namespace {

using eng::testing::Harness;

TEST(CameraFollow, CopiesTheFollowedCameraInTheLateStep) {
    Harness h;
    eng::Camera* main = nullptr;
    eng::Camera* second = nullptr;
    h.Build([&] {
        main = h.Add<eng::Camera>("Main");
        second = h.Add<eng::Camera>("Second");
        second->gameObject()->AddComponent<CameraFollow>()->followTarget = main;
    });
    main->transform()->SetPosition({3.0f, 25.0f, -4.0f});
    main->transform()->SetEulerAngles({45.0f, 30.0f, 0.0f});
    main->SetOrthographicSize(17.0f);
    h.Step();
    EXPECT_EQ(second->transform()->position(), eng::Vector3(3.0f, 25.0f, -4.0f));
    EXPECT_EQ(second->transform()->rotation(), main->transform()->rotation());
    EXPECT_FLOAT_EQ(second->orthographicSize(), 17.0f);
}

TEST(Controll, DragsItsObjectAgainstThePointerAfterTheFirstFrame) {
    Harness h;
    Controll* mover = h.Add<Controll>("Mover");
    eng::InputState& input = eng::Input::Current();
    input.SetMousePosition({100.0f, 100.0f});
    input.PressMouseButton(0);
    h.Step();
    EXPECT_EQ(mover->transform()->position(), eng::Vector3::zero);  // the press only records
    input.SetMousePosition({120.0f, 90.0f});
    h.Step();
    // The pointer moved by (20, -10) pixels. At 0.05 units per pixel, reversed, with screen y
    // mapped to world z, that gives (-1, 0, 0.5).
    EXPECT_EQ(mover->transform()->position(), eng::Vector3(-1.0f, 0.0f, 0.5f));
    input.ReleaseMouseButton(0);
    h.Step();
    // Release resets the remembered position to zero, which marks that no drag is under way.
    EXPECT_EQ(mover->lastMousePosition, eng::Vector3::zero);
    // A large move with no button held must leave the object where it is.
    input.SetMousePosition({500.0f, 500.0f});
    h.Step();
    EXPECT_EQ(mover->transform()->position(), eng::Vector3(-1.0f, 0.0f, 0.5f));
}

}  // namespace
