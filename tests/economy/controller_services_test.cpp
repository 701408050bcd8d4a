// The scene controller's smaller services: the novice guide's hook, the camera permissions around a camera
// move, the offline seconds handed on, the days since the first start, haptics and a failed travel.

#include <gtest/gtest.h>

#include <string>

#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/date_time.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/text.h"
#include "framework/boot/switch_loading.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "meta_screens/novice_guide.h"
#include "new_factory/new_factory_areas.h"
#include "scenes/load_scene.h"

namespace {

using economy_test::World;

// An area whose buildings have an upgrade view.
class ViewArea : public NewFactoryArea<BAreaType::Vault> {
public:
    // Answers every building id with the same view, so the camera move under test has a target
    // whatever id it is given.
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override {
        (void)buildingId;
        position = {5.0f, 0.0f, 5.0f};
        orthographicSize = 25.0f;
        return true;
    }
};

TEST(ControllerServices, TheNoviceGuidesHookAnswersOrAdvancesByStep) {
    struct Case {
        int index;
        int step;
        bool answer;
        int stepAfter;
    };
    // Each row sets the guide to `step`, passes `index` and expects `answer` with the guide left
    // on `stepAfter`. Index 0 moves a guide on step 4 to step 5, while 13 advances only a guide
    // already on 13 and 18 leaves one on 17 alone.
    const Case cases[] = {
        {0, 4, false, 5},     // advance
        {2, 2, true, 2},      // ask: at that step, not advanced
        {6, 5, false, 5},     // ask: elsewhere
        {11, 11, true, 11},   //
        {13, 13, false, 14},  // advance when at that step
        {18, 17, false, 17},  // not at that step
        {3, 3, false, 3},     // any other index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // A new world for each row, because a call may move the guide's step.
        World world(101, false);
        world.Start();
        EXPECT_FALSE(world.main->NoviceGuideNext(c.index)) << "no guide in the scene";
        auto* guide = world.harness.Add<NoviceGuide>("NoviceGuide");
        guide->NowGuideIndex = c.step;
        // The guide now exists but its flag is still off, so even the advancing index 0 must leave
        // the step alone. This has to be checked before the flag is set below.
        EXPECT_FALSE(world.main->NoviceGuideNext(c.index)) << "in world 101 the guide never runs";
        EXPECT_EQ(guide->NowGuideIndex, c.step);
        guide->isNoviceGuide = true;
        EXPECT_EQ(world.main->NoviceGuideNext(c.index), c.answer);
        EXPECT_EQ(guide->NowGuideIndex, c.stepAfter);
    }
}

TEST(ControllerServices, EveryPressHidesTheGuidesPointersAndTellsItsListeners) {
    World world(101, false);
    world.Start();
    auto* guide = world.harness.Add<NoviceGuide>("NoviceGuide");
    guide->isNoviceGuide = true;
    guide->guideHand = world.harness.CreateObject("Hand");
    world.main->taskGuide = world.harness.CreateObject("TaskGuide");
    int presses = 0;
    world.main->anyOnClickEvent.Add(guide, [&] { ++presses; });

    eng::testing::UIDriver ui(world.harness);
    ui.PointerDown(eng::Vector2(300.0f, 300.0f));
    EXPECT_FALSE(world.main->taskGuide->activeSelf());
    EXPECT_FALSE(guide->guideHand->activeSelf());
    EXPECT_EQ(presses, 1);
    // The pointer stays down for three more frames and is then released. The count must stay at 1,
    // so neither holding nor letting go may count as another press.
    world.harness.Step(3);
    ui.PointerUp();
    EXPECT_EQ(presses, 1) << "once per press";
}

TEST(ControllerServices, WhileTheGuideRunsTheCameraPermissionsCanBeSwitchedOffButNotOn) {
    World world(101, false);
    world.Start();
    auto* guide = world.harness.Add<NoviceGuide>("NoviceGuide");
    guide->isNoviceGuide = true;
    world.main->CameraCtrl(false);
    // This call has to be ignored while the guide's flag is set, leaving in force what the call
    // before it switched off.
    world.main->CameraCtrl(true);
    // Joined with "or" under EXPECT_FALSE, so a single permission left on fails the test.
    EXPECT_FALSE(world.main->CameraDragCtrl || world.main->CameraClickCtrl || world.main->CameraScaleCtrl);
    guide->isNoviceGuide = false;
    world.main->CameraCtrl(true);
    EXPECT_TRUE(world.main->CameraDragCtrl && world.main->CameraClickCtrl && world.main->CameraScaleCtrl);
}

TEST(ControllerServices, ACameraMoveGivesThePermissionsBackWhenItArrivesAndWhenItIsStopped) {
    // The first pass lets the move arrive by itself, the second stops it after 0.1 seconds. Both
    // must end in the same state.
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        World world(101, false);
        CameraMgr* rig = nullptr;
        world.harness.Build([&] {
            world.harness.Add<ViewArea>("Vault");
            rig = world.harness.Add<CameraMgr>("Rig");
            rig->size = {100.0f, 1.0f, 100.0f};
            // The range from 10 to 40 contains the size of 25 that ViewArea asks for.
            rig->viewScale = {10.0f, 40.0f};
            eng::GameObject* eye = world.harness.CreateObject("Camera", rig->transform());
            eye->SetTag(eng::Camera::kMainCameraTag);
            eye->AddComponent<eng::Camera>()->SetOrthographic(true);
        });
        world.Start();
        int arrived = 0;
        world.main->UpdateUpgradeCamera(BAreaType::Vault, 61, [&] { ++arrived; });
        // Clicking is withdrawn within the call itself, before a frame has run.
        EXPECT_FALSE(world.main->CameraClickCtrl);
        world.harness.StepSeconds(0.1);
        if (stopped) rig->StopCamraMove();
        // Together with the 0.1 seconds above this makes 0.8 seconds, by which time the
        // undisturbed move must have arrived.
        world.harness.StepSeconds(0.7);
        EXPECT_TRUE(world.main->CameraDragCtrl && world.main->CameraClickCtrl && world.main->CameraScaleCtrl);
        // Exactly one call in both passes: stopping the move must still report its end, and
        // nothing may report it a second time afterwards.
        EXPECT_EQ(arrived, 1);
    }
}

TEST(ControllerServices, TheOfflineSecondsWaitForAListenerAndShortAbsencesAreIgnored) {
    World world(101, false);
    world.Start();
    world.main->Online(0.5f);
    world.main->Online(30.0f);
    // Five frames pass with nobody listening, and the 30 seconds must survive them.
    world.harness.Step(5);
    std::vector<float> heard;
    // The component is here only as an owner to register the listener with; the guide's own
    // behaviour plays no part.
    auto* listener = world.harness.Add<NoviceGuide>("Listener");
    world.main->OnlineEvent.Add(listener, [&](float seconds) { heard.push_back(seconds); });
    world.harness.Step(4);
    // One entry after four frames shows two things: the half second was dropped, and the 30
    // seconds were delivered once, not once per frame.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0], 30.0f);
}

// The first start as the loader writes it: a local date-time packed into a 64-bit integer.
void FirstStart(const eng::DateTime& local) {
    // The kind is set to local before packing, and the resulting integer is stored as decimal
    // text.
    eng::PlayerPrefs::SetString(
        G::FIRST_LOGIN_TIME,
        std::to_string(eng::DateTime::SpecifyKind(local, eng::DateTimeKind::Local).ToBinary()));
}

TEST(ControllerServices, TheDaysSinceTheFirstStartCompareCalendarDatesNotDaysOfTheMonth) {
    using eng::DateTime;
    struct Case {
        const char* what;
        DateTime first;
        DateTime now;
        int day;
        bool later;
    };
    // The day counts from 1 by calendar date: January 31 to February 2 is two dates on, so day 3,
    // though only 47 hours have passed. The 24-hour answer goes by elapsed time instead: exactly
    // 24 hours is not yet later, one minute more is. A clock set back before the first start stays
    // on day 1.
    const Case cases[] = {
        {"same day", DateTime(2024, 3, 5, 8, 0, 0), DateTime(2024, 3, 5, 23, 0, 0), 1, false},
        {"next day, earlier", DateTime(2024, 3, 5, 10, 0, 0), DateTime(2024, 3, 6, 10, 0, 0), 2, false},
        {"next day, later", DateTime(2024, 3, 5, 10, 0, 0), DateTime(2024, 3, 6, 10, 1, 0), 2, true},
        {"across the month", DateTime(2024, 1, 31, 10, 0, 0), DateTime(2024, 2, 2, 9, 0, 0), 3, true},
        {"a month on, same day", DateTime(2024, 1, 15, 10, 0, 0), DateTime(2024, 2, 15, 9, 0, 0), 32, true},
        {"clock set back", DateTime(2024, 1, 15, 10, 0, 0), DateTime(2024, 1, 14, 11, 0, 0), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world(101, false);
        world.Start();
        // Stored after the scene has started, so both answers must come from the preference and
        // the clock as they are when asked, not from values kept at the start.
        FirstStart(c.first);
        world.harness.clock().Set(eng::DateTime::SpecifyKind(c.now, eng::DateTimeKind::Local));
        EXPECT_EQ(world.main->GetCurDay(), c.day);
        EXPECT_EQ(world.main->Is24HoursLater(), c.later);
    }
    World world(101, false);
    world.Start();
    EXPECT_EQ(world.main->GetCurDay(), 1) << "no first start";
    EXPECT_FALSE(world.main->Is24HoursLater());
    // Text that is no number gives the same answers as no stored start.
    eng::PlayerPrefs::SetString(G::FIRST_LOGIN_TIME, "yesterday");
    EXPECT_EQ(world.main->GetCurDay(), 1);
    EXPECT_FALSE(world.main->Is24HoursLater());
}

TEST(ControllerServices, HapticsFollowTheSettingWithTheirStrengths) {
    World world(101, false);
    world.Start();
    // Drops whatever was requested earlier, because the checks below count every request.
    eng::Device::ClearRequests();
    world.main->SetIsHapticsOn(false);
    world.main->LightShake();
    world.main->TriggerVibrate();
    // With the setting off, neither an impact nor the plain vibration may reach the device.
    EXPECT_TRUE(eng::Device::Requests().empty());
    world.main->SetIsHapticsOn(true);
    world.main->LightShake();
    world.main->TriggerMediumImpact();
    world.main->TriggerHeavyImpact();
    world.main->TriggerVibrate();
    const std::vector<eng::DeviceRequest> requests = eng::Device::Requests();
    // One request per call, in call order, which is what the indices below rely on. The impacts
    // are told apart by their detail, the vibration by its kind.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].detail, "light");
    EXPECT_EQ(requests[1].detail, "medium");
    EXPECT_EQ(requests[2].detail, "heavy");
    EXPECT_EQ(requests[3].kind, eng::DeviceRequestKind::Vibrate);
}

TEST(ControllerServices, TravelToASceneThatCannotLoadRemovesTheOverlayAndStaysInTheWorld) {
    World world(101, false);
    scenes::RegisterLoadingTemplates();
    world.Start();
    world.main->JumpOtherWorld("PlayScene999");
    SwitchLoading* overlay = SwitchLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->LoadingText->text(), "Traveling to the New Factory");
    // The reference turns false once its object is destroyed. The raw pointer above could not be
    // tested after that.
    const eng::Ref<SwitchLoading> shown(overlay);
    world.harness.StepSeconds(0.6);
    EXPECT_FALSE(shown);
    // The controller must still be there and keep its world number, as the failed travel must not
    // have torn down the scene.
    EXPECT_NE(MainMgr::Instance(), nullptr);
    EXPECT_EQ(MainMgr::Instance()->worldID, 101);
}

}  // namespace
