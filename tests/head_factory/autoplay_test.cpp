// The patient player in the real Head Factory: what it buys it pays for through the screens, it never taps
// a button that does nothing, and a restart goes on with what it bought.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/auto_player.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "framework/boot/load_test.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/novice_guide.h"
#include "screens/create_diamond_plane.h"
#include "screens/tasks_panel.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"

namespace {

using hfkit::HeadFactoryKit;

TEST(AutoPlayer, AFreshWorldIsHandedOverBoughtUpThroughTheScreensAndGoesOnAfterARestart) {
    hfkit::KitOptions options;
    options.returningPlayer = false;
    options.autoplay = true;
    HeadFactoryKit kit(options);
    kit.Build();
    std::vector<std::string> actions;
    ASSERT_NE(kit.player(), nullptr);
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    kit.RunMinutes(3.0);

    // It followed the first tutorial to its hand-over, then bought; every level was paid by the unit rows.
    EXPECT_TRUE(yindao::IsFinished());
    const AutoPlayer::Tally tally = kit.player()->tally();
    EXPECT_GE(tally.unitLevels, 5);
    EXPECT_EQ(tally.refused, 0) << "a tap that did nothing";
    EXPECT_LT(kit.Paid("unit_upgrade", ResourcesType::Money), 0.0);
    EXPECT_EQ(kit.Number("autoplay.unit_levels").value_or(0.0), static_cast<double>(tally.unitLevels));
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.front(), "tutorial step 1");
    // The tutorial and the novice guide first, then nothing but play.
    const auto lesson = [](const std::string& a) {
        return a.rfind("tutorial step", 0) == 0 || a.rfind("guide step", 0) == 0;
    };
    const auto played = std::find_if_not(actions.begin(), actions.end(), lesson);
    EXPECT_EQ(played - actions.begin(), static_cast<long>(tally.tutorialSteps));
    EXPECT_EQ(std::count_if(played, actions.end(), lesson), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(NoviceGuide::kFinishedKey, 0), 1) << "the guide to its end";
    EXPECT_EQ(tally.handovers, 0) << "the game ends its own tutorial";
    // The first tasks are done within minutes, and their rewards are claimed through the task panel.
    EXPECT_TRUE(
        std::any_of(played, actions.end(), [](const std::string& a) { return a.rfind("task ", 0) == 0; }));
    EXPECT_GT(kit.Paid("mission", ResourcesType::Coin), 0.0);
    EXPECT_GE(tally.tutorialSteps, 16) << "every step but the two that move on by themselves";
    EXPECT_DOUBLE_EQ(kit.Paid("yindao", ResourcesType::Money), -120.0);
    EXPECT_EQ(actions.back(), kit.player()->last());
    // Never left a screen open for long: it closes what it opened within a few thoughts (a purchase just
    // made may still have it open).
    kit.RunSeconds(3.0);
    EXPECT_TRUE(kit.harness().StepUntil([] { return !UpgradePanel::Instance()->IsShow(); }, 60 * 5));
    for (const eng::LogRecord& record : kit.harness().log().Records())
        if (record.level == eng::LogLevel::Error) ADD_FAILURE() << record.text;

    // The next start keeps the wallet and the levels (no tutorial restart back to 200) and plays on.
    const float money = kit.main()->Money();
    const int cows = BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, 110101);
    const int feed = BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, 110201);
    kit.Restart();
    EXPECT_NEAR(kit.main()->Money(), money, 1.0f + 0.05f * money);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, 110101), cows);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, 110201), feed);
    ASSERT_NE(kit.player(), nullptr);
    kit.RunMinutes(1.0);
    EXPECT_GT(kit.player()->tally().unitLevels, 0);
    EXPECT_EQ(kit.player()->tally().refused, 0);
}

TEST(AutoPlayer, WakesTheLazyMilkTrucksAcrossTheDayChangeAndTheMilkComesAgain) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    // Late on the second day, the first start a day and two minutes back: the trucks may fall lazy.
    const auto local = [](int day, int hour, int minute) {
        return eng::DateTime::SpecifyKind(eng::DateTime(2026, 1, day, hour, minute, 0),
                                          eng::DateTimeKind::Local);
    };
    kit.harness().clock().Set(local(6, 23, 50));
    eng::PlayerPrefs::SetString("first_login_time", Load_test::PackedText(local(5, 23, 48)));
    kit.Build();
    double deliveredAtWake = -1.0;
    kit.player()->onAction = [&](const std::string& what) {
        if (what == "woke the milk trucks" && deliveredAtWake < 0.0)
            deliveredAtWake = kit.Number("flow.milk.delivered").value_or(0.0);
    };
    kit.RunMinutes(16.0);
    EXPECT_GT(kit.player()->tally().wakeUps, 0) << "the trucks fell lazy and were woken";
    EXPECT_EQ(kit.player()->tally().refused, 0);
    EXPECT_EQ(kit.Number("autoplay.wake_ups").value_or(0.0),
              static_cast<double>(kit.player()->tally().wakeUps));
    ASSERT_GE(deliveredAtWake, 0.0);
    EXPECT_GT(kit.Number("flow.milk.delivered").value_or(0.0), deliveredAtWake)
        << "milk delivered after the wake-up";
}

TEST(AutoPlayer, PicksAcceptsAndClaimsOrdersThroughTheOrderScreenWhileTheTrucksFillThem) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    kit.Build();
    std::vector<std::string> actions;
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    kit.RunMinutes(25.0);
    const auto claims = std::count_if(actions.begin(), actions.end(),
                                      [](const std::string& a) { return a.rfind("order claimed", 0) == 0; });
    const auto accepts = std::count_if(actions.begin(), actions.end(), [](const std::string& a) {
        return a.rfind("order accepted", 0) == 0;
    });
    // Orders filled and claimed one after another, each next one taken after its cooldown (the tutorial
    // accepts the first).
    EXPECT_GE(claims, 2);
    EXPECT_GE(accepts, claims - 1);
    EXPECT_EQ(kit.player()->tally().refused, 0);
    EXPECT_GT(kit.Number("flow.boxes.sold").value_or(0.0), 5.0);
    EXPECT_GE(kit.Number("orders").value_or(0.0), static_cast<double>(claims));
    EXPECT_GT(kit.Paid("Order_Reward", ResourcesType::Money), 0.0);
}

TEST(AutoPlayer, SeesBothBrinePoolsOfTheOneBrineBuildingAndBuysThePoolCard) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    kit.Build();
    const std::vector<AutoPlayer::SceneBuilding> buildings = AutoPlayer::SceneBuildings();
    for (int pool : {31, 32})
        EXPECT_TRUE(std::any_of(buildings.begin(), buildings.end(),
                                [pool](const AutoPlayer::SceneBuilding& b) {
                                    return b.area == BAreaType::Soaking && b.id == pool;
                                }))
            << "brine pool " << pool;
    // The first pool's card is the cheapest worthwhile target of a fresh factory.
    kit.RunMinutes(1.0);
    EXPECT_TRUE(UIUnlockItem::IsBought(BAreaType::Soaking, 31));
    EXPECT_EQ(kit.player()->tally().refused, 0);
}

TEST(AutoPlayer, ClosesATaskPanelLeftOpenBehindARewardAndPlaysOn) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    kit.Build();
    kit.RunSeconds(2.0);
    // As a chest from a task's reward leaves it once the chest is taken.
    TasksPanel* tasks = TasksPanel::Instance();
    ASSERT_NE(tasks, nullptr);
    tasks->ShowTaskPanel();
    kit.RunSeconds(0.5);
    ASSERT_TRUE(tasks->panelRoot->activeInHierarchy());
    const std::int64_t bought = kit.player()->tally().unitLevels;
    kit.RunSeconds(20.0);
    EXPECT_FALSE(tasks->panelRoot->activeInHierarchy());
    EXPECT_GT(kit.player()->tally().unitLevels, bought);
    EXPECT_EQ(kit.player()->tally().refused, 0);
}

TEST(AutoPlayer, CollectsTheDiamondGeneratorsPopUpAndPlaysOn) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    kit.Build();
    kit.RunSeconds(2.0);
    // It covers whatever screen is open; left there, every tap behind it is refused.
    CreateDiamondPlane* generator = eng::FindObjectOfType<CreateDiamondPlane>(true);
    ASSERT_NE(generator, nullptr);
    generator->ShowPlane();
    const std::int64_t rewards = kit.player()->tally().rewards;
    const std::int64_t bought = kit.player()->tally().unitLevels;
    kit.RunSeconds(20.0);
    EXPECT_FALSE(generator->Plane->activeInHierarchy());
    EXPECT_GT(kit.player()->tally().rewards, rewards);
    EXPECT_GT(kit.player()->tally().unitLevels, bought);
    // At most the tap that was on its way when the pop-up came.
    EXPECT_LE(kit.player()->tally().refused, 1);
}

}  // namespace
