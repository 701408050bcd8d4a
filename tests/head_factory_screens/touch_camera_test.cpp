// The Head Factory's touch cameras: the zoom range of each tuning for pinch and wheel, the root's bound,
// drags and their inertia; the drag adapter and the pointer dispatcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "framework/camera/camera_manager.h"
#include "head_factory_screens/move_scal.h"
#include "head_factory_screens/touch_camera.h"
#include "head_factory_screens/user_input.h"

namespace {

// A camera looking straight down from a root at the origin, with the controller on the camera.
template <typename Controller>
class CameraRig {
public:
    CameraRig() {
        world.harness.Build([&] {
            eng::GameObject* root = world.harness.CreateObject("CameraRoot");
            eng::GameObject* eye = world.harness.CreateObject("Camera", root->transform());
            eye->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
            eye->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            camera = eye->AddComponent<eng::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
            controller = eye->AddComponent<Controller>();
            controller->boundary = {-100.0f, 100.0f, -100.0f, 100.0f};
            this->root = root->transform();
        });
        world.Start();
    }
    eng::InputState& input() { return eng::Input::Current(); }
    float Width() const { return static_cast<float>(eng::Device::ScreenWidth()); }
    // Two fingers down `from` screen widths apart, then moved to `to` widths apart.
    void Pinch(float from, float to) {
        const float y = 400.0f;
        input().TouchDown(0, {0.0f, y});
        input().TouchDown(1, {from * Width(), y});
        world.harness.Step();
        input().TouchMove(1, {to * Width(), y});
        world.harness.Step();
        input().TouchUp(0, {0.0f, y});
        input().TouchUp(1, {to * Width(), y});
        world.harness.Step(2);
    }
    void Wheel(float value) {
        // The wheel axis reads a tenth of the notches.
        input().AddScroll({0.0f, value * 10.0f});
        world.harness.Step();
    }

    economy_test::World world;
    eng::Camera* camera = nullptr;
    Controller* controller = nullptr;
    eng::Transform* root = nullptr;
};

TEST(TouchCameras, PinchAndWheelZoomWithinEachTuningsRange) {
    CameraRig<yidong> rig;
    rig.Pinch(1.0f, 0.5f);  // closing by half the screen at speed 30: 15 larger
    EXPECT_NEAR(rig.camera->orthographicSize(), 35.0f, 0.01f);
    rig.Pinch(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize(), 50.0f);
    rig.Wheel(0.005f);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize(), 50.0f);
    rig.Wheel(1.0f);  // away from the user zooms in: -300 x 1 x 30 / width
    EXPECT_NEAR(rig.camera->orthographicSize(), 50.0f - 9000.0f / rig.Width(), 0.01f);
    rig.Wheel(5.0f);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize(), 10.0f);
    rig.controller->jiaoju100();
    rig.Pinch(40.0f, 0.0f);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize(), 1000.0f);

    CameraRig<CameraManager1> reduced;
    reduced.Pinch(0.0f, 1.0f);  // opening by a screen at speed 20: 20 smaller, held at 10
    EXPECT_FLOAT_EQ(reduced.camera->orthographicSize(), 10.0f);
    reduced.Pinch(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(reduced.camera->orthographicSize(), 20.0f);
    reduced.Wheel(-1.0f);  // not read
    EXPECT_FLOAT_EQ(reduced.camera->orthographicSize(), 20.0f);

    // Zooming follows the scene controller's switch.
    rig.world.main->CameraCtrl(false);
    rig.Wheel(1.0f);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize(), 1000.0f);
}

TEST(TouchCameras, ARootBeyondTheBoundIsPutOnItsEdgeInTheSameFrame) {
    CameraRig<yidong> rig;
    rig.controller->boundary = {-10.0f, 10.0f, -5.0f, 5.0f};
    rig.root->SetPosition({30.0f, 7.0f, -20.0f});
    rig.world.harness.Step();
    EXPECT_EQ(rig.root->position(), eng::Vector3(10.0f, 7.0f, -5.0f));
    EXPECT_EQ(rig.controller->cameraPoint, rig.root->position());
}

TEST(TouchCameras, ADragMovesTheRootAgainstThePointerAndItsFlingGlidesWithinEachTuningsLimit) {
    CameraRig<yidong> rig;
    yidong& cam = *rig.controller;
    // Looking down, the camera's right is world x and its up is world z.
    cam.CameraMove(rig.Width() * 2.0f, 0.0f);
    EXPECT_NEAR(rig.root->position().x, -2.0f, 1e-4f);
    cam.CameraMove(0.0f, rig.Width());
    EXPECT_NEAR(rig.root->position().z, -1.0f, 1e-4f);
    ASSERT_EQ(cam.inertialMoveSpeeds.size(), 2u);

    // The ring keeps the last five offsets.
    cam.inertialMoveSpeeds.clear();
    for (int i = 0; i < 7; ++i) cam.InertialMoveSpeedsAdd({static_cast<float>(i + 10), 0.0f, 0.0f});
    ASSERT_EQ(cam.inertialMoveSpeeds.size(), 5u);
    EXPECT_FLOAT_EQ(cam.inertialMoveSpeeds[0].x, 15.0f);
    EXPECT_FLOAT_EQ(cam.inertialMoveSpeeds[1].x, 16.0f);
    EXPECT_FLOAT_EQ(cam.inertialMoveSpeeds[2].x, 12.0f);
    EXPECT_EQ(cam.inertialMoveSpeedsIndex, 2);

    struct Case {
        const char* name;
        float fling;
        bool yidongGlides;
        float yidongSpeed;
        bool reducedGlides;
    };
    for (const Case& c : {Case{"slow", 3.0f, true, 3.0f, true}, Case{"fast", 30.0f, true, 20.0f, false}}) {
        SCOPED_TRACE(c.name);
        CameraRig<yidong> a;
        CameraRig<CameraManager1> b;
        a.controller->inertialMoveSpeeds = {{c.fling, 0.0f, 0.0f}};
        b.controller->inertialMoveSpeeds = {{c.fling, 0.0f, 0.0f}};
        a.controller->StartInertialMove();
        b.controller->StartInertialMove();
        EXPECT_EQ(a.controller->inertialMove, c.yidongGlides);
        EXPECT_FLOAT_EQ(a.controller->inertialMoveSpeed.x, c.yidongSpeed);
        EXPECT_EQ(b.controller->inertialMove, c.reducedGlides);
        // yidong steps twice a frame at most 5 each; the reduced one once, uncapped.
        a.world.harness.Step();
        b.world.harness.Step();
        EXPECT_FLOAT_EQ(a.root->position().x, -2.0f * std::min(c.fling, 5.0f));
        EXPECT_FLOAT_EQ(b.root->position().x, c.reducedGlides ? -c.fling : 0.0f);
    }
    CameraRig<yidong> idle;
    idle.controller->StartInertialMove();
    EXPECT_FALSE(idle.controller->inertialMove);
}

// The drag adapter hands the shared camera the drag's own screen movement.
TEST(DragAdapter, ADragMovesTheSharedCameraByThePointersMovement) {
    economy_test::World world;
    CameraManager* shared = nullptr;
    Move_Scal* drag = nullptr;
    eng::Transform* root = nullptr;
    world.harness.Build([&] {
        eng::GameObject* top = world.harness.CreateObject("Root");
        root = top->transform();
        eng::GameObject* eye = world.harness.CreateObject("Camera", root);
        eye->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        eye->AddComponent<eng::Camera>()->SetOrthographic(true);
        shared = eye->AddComponent<CameraManager>();
        shared->minBoundary = shared->maxBoundary = {-1000.0f, 1000.0f, -1000.0f, 1000.0f};
        drag = world.harness.Add<Move_Scal>("Drag");
        drag->cameraManager = shared;
        drag->ma = world.harness.CreateObject("Axes", nullptr)->transform();
        drag->ma->SetPosition({400.0f, 0.0f, 900.0f});
        drag->dragSpeed = 3.0f;
    });
    world.Start();
    const float width = static_cast<float>(eng::Device::ScreenWidth());
    eng::PointerEventData data;
    data.delta = {width, 0.0f};
    drag->OnDrag(data);
    // One screen width is one world unit; the world point of the drag (x 400) is not an offset.
    EXPECT_NEAR(root->position().x, -shared->cameraMoveRatio, 1e-3f);
    EXPECT_NEAR(root->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(drag->p1.x, 400.0f, 1e-3f);

    // Pointer reports move it only after a start and outside the guide.
    drag->ControlMove(eng::Vector2(width, 0.0f));
    drag->ControlStart(eng::Vector2(0.0f, 0.0f));
    drag->ControlMove(eng::Vector2(width, 0.0f));
    EXPECT_NEAR(root->position().x, -shared->cameraMoveRatio, 1e-3f);
    drag->m_bIsNewbieGuide = false;
    drag->ControlMove(eng::Vector2(2.0f * width, 0.0f));
    EXPECT_NEAR(root->position().x, -2.0f * shared->cameraMoveRatio, 1e-3f);
    drag->m_bIsLockMouse = true;
    drag->ControlMove(eng::Vector2(5.0f * width, 0.0f));
    EXPECT_EQ(drag->mouseLastPoint, eng::Vector2(2.0f * width, 0.0f));
}

TEST(PointerDispatcher, AMouseHeldStillIsStationaryOnlyInTheFourCallbackForm) {
    eng::testing::Harness h;
    std::vector<std::string> four;
    std::vector<std::string> three;
    auto record = [](std::vector<std::string>& into, const char* what) {
        return [&into, what](eng::Vector2) { into.emplace_back(what); };
    };
    UserInput full(record(four, "start"), record(four, "move"), record(four, "stationary"),
                   record(four, "end"));
    UserInput reduced(record(three, "start"), record(three, "move"), record(three, "end"));
    eng::InputState& input = eng::Input::Current();
    auto frame = [&] {
        h.Step();
        full.UserControl();
        reduced.UserControl();
    };
    input.SetMousePosition({100.0f, 100.0f});
    frame();
    input.PressMouseButton(0);
    frame();
    frame();  // held still
    input.SetMousePosition({100.0f, 140.0f});
    frame();
    input.ReleaseMouseButton(0);
    frame();
    EXPECT_EQ(four, (std::vector<std::string>{"start", "stationary", "move", "end"}));
    EXPECT_EQ(three, (std::vector<std::string>{"start", "move", "end"}));
}

}  // namespace
