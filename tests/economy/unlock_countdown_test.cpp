// Construction countdowns: price, skip and time texts, the time away taken off once whatever the start
// order, the clock set back, the finish, the diamond finish saved with its payment, and the markers.

#include <gtest/gtest.h>

#include <string>

#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "economy/unlock_buiding_canvas.h"
#include "economy/unlock_buiding_manager.h"
#include "economy/unlock_buidlging_tips.h"
#include "engine/core/core.h"
#include "engine/platform/clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/logic/time_stamp.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "scenes/unlock_countdown.h"

namespace {

using economy_test::World;

// Saved and Create must use the same name: both save keys are built from it, and a countdown
// created under another name would not find what Saved wrote.
constexpr const char* kHall = "Tasting";

// Gives the local clock in the same whole seconds as the stored stamps, so a test can place a
// stamp any number of seconds before or after the present.
std::int64_t Now() {
    return TimeStamp::GetTimeStamp(eng::Clock::NowLocal());
}

// A New Factory scene with the countdown manager: 3600 s to build, 900 s per reward, 5 diamonds a minute.
class Countdowns {
public:
    // Order matters here: the template is registered before Find looks it up, and the config is
    // filled before Init and before the world starts. The numbers are chosen for easy sums: an
    // hour to build, a quarter of an hour per reward.
    Countdowns() : world(101, false) {
        scenes::RegisterUnlockCountdownTemplate();
        world.harness.Build([&] {
            manager = world.harness.Add<UnlockBuidingManager>("UnlockBuidingManager");
            anchor = world.harness.CreateObject("HallAnchor")->transform();
        });
        UnlockBuidingCanvasConfig& config = DataMgr::gd()->unlockBuidingCanvasConfig;
        config.originBuildingTime_Tasting = 3600.0f;
        config.originAdsSaveTime = 900.0f;
        config.extrangeRatio = 5;
        manager->Init();
        manager->canvasPrefab = eng::Templates::Find(scenes::kUnlockCountdownTemplate);
        world.Start();
    }

    // What a building left behind when the game closed `away` seconds ago with `left` seconds to go.
    void Saved(float left, std::int64_t away) {
        // The two halves of the saved state live in different stores: the seconds left go through
        // DataMgr, the stamp goes straight to PlayerPrefs as decimal text. A negative `away` puts
        // the stamp in the future.
        DataMgr::SetFloat(UnlockBuidingCanvas::RemainingKey(kHall), left);
        eng::PlayerPrefs::SetString(UnlockBuidingCanvas::StampKey(kHall), std::to_string(Now() - away));
    }

    // Gives nullptr when the anchor already has a countdown. The finish callback captures this
    // object, so the countdown must not tick after the fixture is gone.
    UnlockBuidingCanvas* Create() {
        return manager->CreatUnlockCanvas(
            anchor, [this] { ++finished; }, kHall, UnlockBuildingType::Tasting);
    }

    World world;
    // The manager and the anchor belong to the scene, not to this fixture. RemoveUnlockCanvas
    // destroys the anchor with its countdown, and the pointer here is not reset.
    UnlockBuidingManager* manager = nullptr;
    eng::Transform* anchor = nullptr;
    // A count and not a flag, because the callback runs again on later ticks.
    int finished = 0;
};

TEST(UnlockCountdown, ThePriceTheSkipAndTheTimeFollowTheSecondsLeft) {
    struct Case {
        float left;
        // Minutes are rounded up before they are multiplied by 5: 61 s count as 2 minutes and cost
        // 10, 899 s count as 15 and cost 75.
        int diamonds;
        const char* time;
        // The skip shows from 900 s up, the seconds one reward takes off; at 899 s it is hidden.
        bool skipShown;
    };
    for (const Case c : {Case{3600.0f, 300, "01:00:00", true}, Case{1800.0f, 150, "00:30:00", true},
                         Case{3725.0f, 300, "01:00:00", true}, Case{900.0f, 75, "00:15:00", true},
                         Case{899.0f, 75, "00:14:59", false}, Case{61.0f, 10, "00:01:01", false}}) {
        SCOPED_TRACE(c.left);
        // Each row needs its own scene, since an anchor takes only one countdown.
        Countdowns scene;
        scene.Saved(c.left, 0);
        UnlockBuidingCanvas* countdown = scene.Create();
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->curDimondCount, c.diamonds);
        EXPECT_EQ(countdown->diamondText->text(), std::to_string(c.diamonds));
        EXPECT_EQ(countdown->timeStampText->text(), c.time);
        EXPECT_EQ(countdown->adsBtn->gameObject()->activeSelf(), c.skipShown);
        EXPECT_EQ(countdown->adsText->text(), "SKIP 15 MIN");
        EXPECT_EQ(countdown->title->text(), "Tasting Area");
        // The bar shows the share already done: 900 s left of 3600 gives 0.75. The row with 3725 s
        // is cut to the total first and gives 0.
        EXPECT_FLOAT_EQ(countdown->progressImg->fillAmount(), 1.0f - std::min(c.left, 3600.0f) / 3600.0f);
    }
    // More than the total is not kept: the hours of a longer wait show once the total allows it.
    Countdowns scene;
    scene.Saved(3725.0f, 0);
    UnlockBuidingCanvas* countdown = scene.Create();
    // Both fields are set by hand because Create has already cut the saved 3725 s to 3600. With a
    // total of 7200 the text is 1 h, 2 min and 5 s.
    countdown->buidingTime = 7200.0f;
    countdown->timeStamp = 3725.0f;
    EXPECT_EQ(countdown->GetTimeStr(), "01:02:05");
}

TEST(UnlockCountdown, TheTimeTheGameWasClosedIsTakenOffOnceWhateverTheStartOrder) {
    // The countdown starts first, then the scene controller reports the same time away.
    {
        Countdowns scene;
        scene.Saved(1800.0f, 600);
        UnlockBuidingCanvas* countdown = scene.Create();
        EXPECT_FLOAT_EQ(countdown->timeStamp, 1200.0f) << "10 minutes closed with 30 left shows 20";
        // The countdown has already taken the 600 s off by its own stamp; counting the report as
        // well would leave 600.
        scene.world.main->Online(600.0f);
        EXPECT_FLOAT_EQ(countdown->timeStamp, 1200.0f);
    }
    // The report arrives while the countdown is awake but not set up yet; it is tried again a second later.
    {
        Countdowns scene;
        scene.Saved(1800.0f, 600);
        // Added directly and not through the manager, so that Init has not run yet when the report
        // comes.
        auto* countdown = scene.world.harness.Add<UnlockBuidingCanvas>("Countdown", scene.anchor);
        scene.world.main->Online(600.0f);
        // Init reads the saved 1800 s and takes the 600 s off by the stamp, although the report
        // came earlier.
        countdown->Init(3600.0f, 900.0f, 5, {}, kHall);
        EXPECT_FLOAT_EQ(countdown->timeStamp, 1200.0f);
        // Long enough for the repeated report and one tick. Had the report been counted again, 599
        // would be left.
        scene.world.harness.StepSeconds(1.5);
        EXPECT_FLOAT_EQ(countdown->timeStamp, 1199.0f) << "one tick, and the report took nothing more";
    }
}

TEST(UnlockCountdown, TimeInTheBackgroundIsTakenOffWhenTheAppReturns) {
    Countdowns scene;
    scene.Saved(1800.0f, 0);
    UnlockBuidingCanvas* countdown = scene.Create();
    // Three whole ticks fit into 3.5 s, and the half second keeps the check clear of a tick
    // boundary.
    scene.world.harness.StepSeconds(3.5);
    EXPECT_FLOAT_EQ(countdown->timeStamp, 1797.0f);
    // Five minutes without frames, then the offline screen's report.
    scene.world.harness.clock().AdvanceSeconds(300.0);
    // Only the clock moved, so no tick has run and the report is what makes the countdown catch
    // up: 1797 - 300 = 1497.
    scene.world.main->Online(300.0f);
    // Stamps hold whole seconds while the clock may stand between two, so the difference can be
    // one second off.
    EXPECT_NEAR(countdown->timeStamp, 1497.0f, 1.0f);
    // The saved value must follow at once, or a restart would begin from the time before the
    // pause.
    EXPECT_FLOAT_EQ(DataMgr::GetFloat(UnlockBuidingCanvas::RemainingKey(kHall)), countdown->timeStamp);
}

TEST(UnlockCountdown, AClockSetBackNeitherAddsTimeNorGoesPastTheTotal) {
    {
        Countdowns scene;
        // The last tick's stamp lies 50 minutes in the future.
        scene.Saved(1800.0f, -3000);
        UnlockBuidingCanvas* countdown = scene.Create();
        // The difference comes out as -3000 s and is held at 0; subtracting it as it is would add
        // 50 minutes.
        EXPECT_EQ(countdown->Offline_Time, 0);
        EXPECT_FLOAT_EQ(countdown->timeStamp, 1800.0f);
    }
    // Nor does a saved value beyond the total survive.
    Countdowns scene;
    scene.Saved(5000.0f, 0);
    EXPECT_FLOAT_EQ(scene.Create()->timeStamp, 3600.0f);
}

TEST(UnlockCountdown, TheBuildingHearsAtTheFirstTickAtOrBelowZeroAndOnEveryTickAfter) {
    Countdowns scene;
    scene.Saved(2.0f, 0);
    scene.Create();
    // One tick has run and 1 s is left, so the building must not have heard yet.
    scene.world.harness.StepSeconds(1.1);
    EXPECT_EQ(scene.finished, 0);
    // The second tick brings the remaining time to 0, and that same tick calls the building.
    scene.world.harness.StepSeconds(1.0);
    EXPECT_EQ(scene.finished, 1);
    scene.world.harness.StepSeconds(1.0);
    EXPECT_EQ(scene.finished, 2) << "until the building removes the countdown";
    // The Ref turns false once the object is destroyed; the raw pointer in the fixture could not
    // show that.
    const eng::Ref<eng::Transform> anchor(scene.anchor);
    scene.manager->RemoveUnlockCanvas(scene.anchor);
    // Gives the removal a frame to take effect and a further tick the chance to call the callback
    // wrongly.
    scene.world.harness.StepSeconds(1.0);
    EXPECT_FALSE(anchor);
    EXPECT_EQ(scene.finished, 2);
}

TEST(UnlockCountdown, TheDiamondFinishIsSavedWithItsPaymentAndAShortWalletChangesNothing) {
    Countdowns scene;
    scene.Saved(1800.0f, 0);
    UnlockBuidingCanvas* countdown = scene.Create();
    scene.world.harness.Step();
    // 1800 s are 30 minutes at 5 diamonds each, a price of 150, so 100 diamonds fall short.
    scene.world.main->AddRescoure(100.0f, ResourcesType::Diamond, "test");
    countdown->ClickDimondBtn();
    EXPECT_EQ(scene.finished, 0);
    EXPECT_FLOAT_EQ(scene.world.main->Diamond(), 100.0f);

    scene.world.main->AddRescoure(100.0f, ResourcesType::Diamond, "test");
    // Goes through the button this time, which also shows that it is wired up. 200 held less 150
    // leaves 50.
    countdown->diamondBtn->onClick.Invoke();
    EXPECT_EQ(scene.finished, 1);
    EXPECT_FLOAT_EQ(scene.world.main->Diamond(), 50.0f);
    // On the device at once, as a fresh process would read it after a kill.
    eng::PreferenceStore disk(eng::PlayerPrefs::Store().File());
    // The default of -1 tells a key missing from the file apart from an amount of 0.
    EXPECT_FLOAT_EQ(disk.GetFloat(SaveTags::Diamond, -1.0f), 50.0f);
    const std::string saved = disk.GetString("data_float101", "");
    // Payment and finished countdown must be in the file together; with only one of them there, a
    // kill would lose the diamonds or give the building for free.
    EXPECT_NE(saved.find("\"TastingIsUnlocking_TimeStamp101\""), std::string::npos) << saved;
    EXPECT_FLOAT_EQ(countdown->timeStamp, 0.0f);
}

TEST(UnlockCountdown, TheRewardSkipTakesItsSecondsOffAndFlashesTheBar) {
    Countdowns scene;
    scene.Saved(1800.0f, 0);
    UnlockBuidingCanvas* countdown = scene.Create();
    scene.world.harness.Step();
    countdown->adsBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(countdown->timeStamp, 900.0f);
    // Compared as Color32, in whole steps of 255, so float rounding in the colour parts does not
    // matter.
    EXPECT_EQ(eng::Color32(countdown->progressImg->color()), eng::Color32(153, 255, 119, 255));
    scene.world.harness.StepSeconds(0.6);
    EXPECT_EQ(eng::Color32(countdown->progressImg->color()), eng::Color32(129, 221, 97, 255));
    // Called directly, so it does not depend on the button being shown. Should a tick have left
    // 899 s, taking 900 off must still end at 0 and not at -1.
    countdown->ClickAdsBtn();
    EXPECT_FLOAT_EQ(countdown->timeStamp, 0.0f) << "never below zero";
}

TEST(UnlockCountdown, OneCountdownPerAnchor) {
    Countdowns scene;
    ASSERT_NE(scene.Create(), nullptr);
    EXPECT_EQ(scene.Create(), nullptr);
    eng::Transform* other = scene.world.harness.CreateObject("Other")->transform();
    // An anchor without a countdown is no error to remove, and the countdown on the other anchor
    // stays.
    scene.manager->RemoveUnlockCanvas(other);
    EXPECT_NE(scene.manager->Find(scene.anchor), nullptr);
}

TEST(UnlockCountdown, TheMarkersShowWhetherALockedBuildingCanBeUnlocked) {
    World world(101, false);
    world.Start();
    auto* tips = world.harness.Add<UnlockBuidlgingTips>("Tips");
    tips->bAreaType = BAreaType::Tasting;
    tips->buildingId = 91;
    tips->canUnlockTips = world.harness.CreateObject("Can");
    tips->notUnlockTips = world.harness.CreateObject("Cannot");
    // Called by hand once the area and the id are set; the table must still hold this marker a
    // single time.
    tips->OnEnable();
    ASSERT_EQ(UnlockBuidlgingTips::dicUnlockTips[BAreaType::Tasting].size(), 1u) << "listed once";

    UnlockBuidlgingTips::UpdateUnlockStatus(BAreaType::Tasting, 91, true);
    EXPECT_TRUE(tips->canUnlockTips->activeSelf());
    EXPECT_FALSE(tips->notUnlockTips->activeSelf());
    UnlockBuidlgingTips::UpdateUnlockStatus(BAreaType::Tasting, 91, false);
    EXPECT_FALSE(tips->canUnlockTips->activeSelf());
    EXPECT_TRUE(tips->notUnlockTips->activeSelf());
    // Once the building is stored as unlocked both markers go dark, even when the update says it
    // can be unlocked.
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Tasting, 91), 1);
    UnlockBuidlgingTips::UpdateUnlockStatus(BAreaType::Tasting, 91, true);
    EXPECT_FALSE(tips->canUnlockTips->activeSelf() || tips->notUnlockTips->activeSelf());

    // The table goes with the scene.
    eng::Destroy(tips->gameObject());
    // Destruction takes effect with the next frame. The table is static, so an entry left behind
    // would point to a dead marker in the next scene.
    world.harness.Step();
    EXPECT_TRUE(UnlockBuidlgingTips::dicUnlockTips.empty());
}

}  // namespace
