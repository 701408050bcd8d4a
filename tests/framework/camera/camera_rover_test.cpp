/*
 * Checks the scripted camera flights of CameraRover: a code in aa selects a row with a position
 * and mostly a size, and a routine started by name flies there over several frames. The rover
 * shares the tap gate with CameraControl and talks to the rest through the static slots of
 * GameEvent. Those slots have listeners only after Register or AppMain has run, so a test without
 * either sees the bare routine. Later tests cover stopping a flight, waiting for the zoom
 * permission and the lifetime of subscriptions.
 */
#include "framework/camera/camera_rover.h"

#include <gtest/gtest.h>

#include "economy/main_mgr.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "framework/camera/action_center.h"
#include "framework/camera/camera_control.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/feiji.h"
#include "head_factory_screens/guanbi.h"

namespace {

using eng::testing::Harness;

class CameraRoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These three hold static state that outlives a test, so leftovers from the previous one
        // must go before the scene is built.
        GameEvent::Reset();
        GameCache::Reset();
        PanelStatus::Reset();
        h.LoadScene("HeadFactory");
        h.Build([&] {
            eng::GameObject* rig = h.CreateObject("Rig");
            rover = rig->AddComponent<CameraRover>();
            gate = rig->AddComponent<CameraControl>();
            gate->isCameraCtrl = true;
            eng::GameObject* eye = h.CreateObject("MainCamera", rig->transform());
            camera = eye->AddComponent<eng::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
            rover->mainCamera = camera;
            rover->cc = gate;
            plane = h.Add<feiji>("feiji");
            plane->cam = gate;
            plane->UI2 = h.CreateObject("AirplaneOffer");
            plane->UI2->AddComponent<guanbi>();
            plane->UI2->SetActive(false);
            rover->fj = plane;
        });
        h.Step();
    }
    // Runs while the harness still exists. The slots may hold lambdas that refer to locals of the
    // finished test, such as pagesOpened, and must not be invoked again.
    void TearDown() override { GameEvent::Reset(); }

    // Does by hand what the hub does in the AppMain test: each action is initialised first and
    // then subscribed to the events.
    void Register() {
        for (ActionBase* action : {static_cast<ActionBase*>(rover), static_cast<ActionBase*>(gate)}) {
            action->Init();
            action->RegisterAction();
        }
    }
    eng::Vector3 Where() const { return rover->transform()->position(); }

    Harness h;
    CameraRover* rover = nullptr;
    CameraControl* gate = nullptr;
    eng::Camera* camera = nullptr;
    feiji* plane = nullptr;
};

TEST_F(CameraRoverTest, JumpFliesToTheRowOfItsCode) {
    struct Case {
        int code;
        eng::Vector3 at;
        float size;
    };
    // The order of the cases matters. Code 9 brings no size of its own and shows 17 only because
    // code 8 ran just before it. Codes 3 and 8 lead to the same place.
    for (const Case& c : {Case{4, {21.0f, 25.0f, -35.0f}, 17.0f}, Case{111, {-61.4f, 25.0f, -5.0f}, 48.0f},
                          Case{3, {7.2f, 25.0f, -15.0f}, 17.0f}, Case{8, {7.2f, 25.0f, -15.0f}, 17.0f},
                          Case{9, {21.0f, 25.0f, -45.0f}, 17.0f} /* keeps the size of the jump before */,
                          Case{19, {-14.86f, 25.0f, -16.37f}, 21.6f}}) {
        SCOPED_TRACE(c.code);
        gate->isCameraCtrl = true;
        rover->aa = c.code;
        ASSERT_TRUE(rover->StartRoutine(CameraRover::kMainJump));
        EXPECT_EQ(rover->currentAnim, CameraRover::kMainJump);
        h.StepSeconds(0.5);
        EXPECT_EQ(Where(), c.at);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.size);
        EXPECT_FALSE(gate->isCameraCtrl);  // the jump ends with the tap gate closed
    }
}

TEST_F(CameraRoverTest, UnknownCodeMovesNothingAndCodeZeroLeavesTheGate) {
    rover->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    rover->aa = 77;
    rover->StartRoutine(CameraRover::kMainJump);
    h.StepSeconds(0.5);
    EXPECT_EQ(Where(), eng::Vector3(1.0f, 2.0f, 3.0f));
    // A code without a row still closes the gate, although the rig stays where it was.
    EXPECT_FALSE(gate->isCameraCtrl);

    gate->isCameraCtrl = true;
    rover->aa = 0;
    rover->StartRoutine(CameraRover::kMainJump);
    h.StepSeconds(0.5);
    EXPECT_TRUE(gate->isCameraCtrl);  // nothing registered, so nothing closed it either
    EXPECT_FALSE(rover->StartRoutine("NoSuchJump"));
    EXPECT_TRUE(h.log().Contains("CameraRover: no routine NoSuchJump"));
}

// A running jump reads aa again at each row it passes, so changing the code midway can give it a
// second flight. Two overlapping jumps then both end at the row of code 7, and each opens the main
// page when it is done.
TEST_F(CameraRoverTest, JumpStartedDuringAnotherIsAlsoWalkedByIt) {
    Register();
    int pagesOpened = 0;
    GameEvent::OpenPage.Add(rover, [&](PageType page) { pagesOpened += page == PageType::Main ? 1 : 0; });
    rover->aa = 2;  // third row
    rover->StartRoutine(CameraRover::kMainJump);
    h.StepSeconds(0.1);
    EXPECT_FALSE(gate->isCameraCtrl);  // closed at the start through the registered event
    rover->aa = 7;                     // a later row: the first jump reaches it too
    rover->StartRoutine(CameraRover::kMainJump);
    // Now 0.45 s after the first start and 0.35 s after the second. The later jump had one row to
    // fly, the earlier one had its third row to finish first.
    h.StepSeconds(0.35);
    EXPECT_EQ(pagesOpened, 1);  // the second jump is done; the first still walks row 7
    h.StepSeconds(0.4);
    EXPECT_EQ(pagesOpened, 2);
    EXPECT_EQ(Where(), eng::Vector3(53.0f, 25.0f, -65.0f));
}

TEST_F(CameraRoverTest, AirplaneViewOpensTheOffer) {
    rover->yidingaaa();
    EXPECT_EQ(rover->aa, 12);
    h.StepSeconds(0.4);
    // The offer comes with a delay: no pop-up after 0.4 s, but it is there by 0.7 s.
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    h.StepSeconds(0.3);
    EXPECT_EQ(Where(), eng::Vector3(1.0f, 25.0f, -83.9f));
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(plane->OfferOpen());
    EXPECT_TRUE(plane->UI2->activeSelf());
}

TEST_F(CameraRoverTest, FollowCarCompletesAfterBothLegsAndAStopStillEndsIt) {
    int finished = 0;
    rover->PosToFollowCar([&] { ++finished; });
    h.StepSeconds(4.5);
    // The whole flight takes between 4.5 and 5.1 seconds, and the end of its first leg must not be
    // reported as the end.
    EXPECT_EQ(finished, 0);
    h.StepSeconds(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Where(), eng::Vector3(44.0f, 25.0f, -85.0f));

    // Wherever the flight is cut, the stop itself runs the callback. The five seconds afterwards
    // are enough for a whole flight, so they would reveal a leg that still starts or a second
    // report.
    for (double stopAt : {0.5, 2.0}) {
        SCOPED_TRACE(stopAt);
        finished = 0;
        rover->PosToFollowCar([&] { ++finished; });
        h.StepSeconds(stopAt);
        rover->StopLastMove();
        EXPECT_EQ(finished, 1);
        const eng::Vector3 stopped = Where();
        h.StepSeconds(5.0);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Where(), stopped);
    }
}

TEST_F(CameraRoverTest, SwitchSceneStopsTheRunningJumpAndStartsAnother) {
    Register();
    rover->aa = 16;
    GameEvent::SwitchScene.Invoke(SceneType::Main);
    EXPECT_EQ(GameCache::currentScene, SceneType::Main);
    h.StepSeconds(0.1);
    rover->aa = 1;
    GameEvent::SwitchScene.Invoke(SceneType::Null);  // stops the jump, starts none
    h.StepSeconds(0.5);
    EXPECT_EQ(GameCache::currentScene, SceneType::Null);
    const eng::Vector3 stopped = Where();
    // The rig stands at neither row: the flight under way was broken off, and the new code started
    // no other.
    EXPECT_NE(stopped, eng::Vector3(25.0f, 25.0f, -110.0f));
    EXPECT_NE(stopped, eng::Vector3(-57.4f, 25.0f, -78.0f));
}

TEST_F(CameraRoverTest, ZoomRequestWaitsForTheZoomPermission) {
    MainMgr* main = nullptr;
    h.Build([&] { main = h.Add<MainMgr>("MainMgr"); });
    main->CameraCtrl(false);
    rover->a1 = 33.0f;
    // The flag kai is a pending request for the size in a1. It stays set while MainMgr forbids
    // zooming and is cleared in the frame that applies the size.
    rover->kai = true;
    h.Step(2);
    EXPECT_TRUE(rover->kai);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 20.0f);
    main->CameraCtrl(true);
    h.Step();
    EXPECT_FALSE(rover->kai);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 33.0f);
}

TEST_F(CameraRoverTest, AppMainRegistersAndJumpsAfterAThirdOfASecond) {
    rover->aa = 5;
    h.Build([&] { h.Add<AppMain>("AppMain"); });
    ActionCenter* hub = ActionCenter::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject()->name(), "ActionCenter");
    // The rover and the tap gate, both found in the scene that SetUp built.
    EXPECT_EQ(hub->actionList.size(), 2u);
    EXPECT_TRUE(GameEvent::SwitchScene.HasListeners());
    h.StepSeconds(0.25);
    EXPECT_EQ(GameCache::currentScene, SceneType::Null);
    h.StepSeconds(0.1);
    // 0.35 s after the start the delay of a third of a second is over, and the scene switch starts
    // the jump.
    EXPECT_EQ(GameCache::currentScene, SceneType::Main);
    EXPECT_FALSE(gate->isCameraCtrl);
    h.StepSeconds(0.5);
    EXPECT_EQ(Where(), eng::Vector3(75.0f, 25.0f, -17.0f));

    // Taking an action off the hub's list leaves it subscribed; destroying the hub unsubscribes it.
    hub->RemoveAction(rover);
    EXPECT_EQ(hub->actionList.size(), 1u);
    EXPECT_TRUE(GameEvent::SwitchScene.HasListeners());
    eng::Destroy(hub->gameObject());
    h.Step();
    // The gate was still on the list and is unsubscribed with the hub; the rover, taken off
    // before, keeps its subscription.
    EXPECT_FALSE(GameEvent::StopCameraControl.HasListeners());
    EXPECT_TRUE(GameEvent::SwitchScene.HasListeners());
}

TEST(EventSlot, ListenerOfAGoneObjectIsDropped) {
    Harness h;
    EventSlot<int> slot;
    int heard = 0;
    eng::GameObject* owner = h.CreateObject("owner");
    // The owner is passed along so that the slot can tell when the listener has lost its object.
    // Without that, the second Invoke would make the sum 7.
    slot.Add(owner, [&](int v) { heard += v; });
    slot.Invoke(2);
    eng::Destroy(owner);
    h.Step();
    EXPECT_FALSE(slot.HasListeners());
    slot.Invoke(5);
    EXPECT_EQ(heard, 2);
}

}  // namespace
