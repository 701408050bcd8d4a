// The patient player in the real New Factory: on a first visit it reads the guide, then buys through the
// screens (unit rows, office units, building levels, unlock cards), serves the order screen while the carts
// fill its orders, wakes the lazy milk trucks and keeps the fixed order on auto; it gets there with the event
// screen's enter button.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/auto_player.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"
#include "head_factory/head_factory_kit.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/order_fixed_card.h"
#include "meta_screens/order_panel.h"
#include "screens/event_fixture.h"
#include "screens/upgrade_panel.h"

namespace {

using hfkit::HeadFactoryKit;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(AutoPlayerNewFactory, AFirstVisitReadsTheGuideThenBuysThroughTheScreensAndWakesTheTrucks) {
    hfkit::KitOptions options;
    options.scene = "PlayScene101";
    options.returningPlayer = false;
    options.autoplay = true;
    options.seed = 1;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    kit.Build();
    std::vector<std::string> actions;
    double deliveredAtWake = -1.0;
    kit.player()->onAction = [&](const std::string& what) {
        actions.push_back(what);
        if (StartsWith(what, "woke the New Factory") && deliveredAtWake < 0.0)
            deliveredAtWake =
                kit.Number("goods.milk.storage").value_or(0.0) + kit.Number("flow.milk.mixed").value_or(0.0);
    };
    kit.RunMinutes(12.0);

    // The guide's two bubbles first: nothing else while they show.
    ASSERT_GE(actions.size(), 3u);
    EXPECT_EQ(actions[0], "New Factory guide");
    EXPECT_EQ(actions[1], "New Factory guide");
    const AutoPlayer::Tally& tally = kit.player()->tally();
    EXPECT_EQ(tally.tutorialSteps, 2);
    // Paid for on the screens: unit rows (the office's fleet rows among them), building levels, a card.
    EXPECT_GE(tally.unitLevels, 50);
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const std::string& a) {
        return StartsWith(a, "unit 81");
    })) << "an office unit";
    EXPECT_GE(tally.buildingLevels, 2);
    EXPECT_GE(tally.unlocks, 1);
    EXPECT_LT(kit.Paid("unit_upgrade", ResourcesType::Money), 0.0);
    EXPECT_EQ(kit.Number("autoplay.unit_levels").value_or(0.0), static_cast<double>(tally.unitLevels));
    EXPECT_EQ(kit.Number("autoplay.unlocks").value_or(0.0), static_cast<double>(tally.unlocks));
    // Orders picked, accepted and claimed on the order screen while the carts fill them.
    const auto count = [&actions](const char* prefix) {
        return std::count_if(actions.begin(), actions.end(),
                             [prefix](const std::string& a) { return StartsWith(a, prefix); });
    };
    EXPECT_GE(count("order claimed"), 3);
    EXPECT_GE(count("order accepted"), count("order claimed"));
    EXPECT_GT(kit.Number("flow.boxes.sold").value_or(0.0), 10.0);
    EXPECT_GE(kit.Number("orders").value_or(0.0), static_cast<double>(count("order claimed")));
    EXPECT_GT(kit.Paid("Order_Reward", ResourcesType::Money), 0.0);
    // The trucks fell lazy and milk came again after the wake-up.
    EXPECT_GE(tally.wakeUps, 1);
    ASSERT_GE(deliveredAtWake, 0.0);
    EXPECT_GT(kit.Number("goods.milk.storage").value_or(0.0) + kit.Number("flow.milk.mixed").value_or(0.0),
              deliveredAtWake);
    EXPECT_EQ(kit.player()->tally().refused, 0);
    // It leaves no screen open for long.
    EXPECT_TRUE(kit.harness().StepUntil([] { return !UpgradePanel::Instance()->IsShow(); }, 20 * 5));
    for (const eng::LogRecord& record : kit.harness().log().Records())
        if (record.level == eng::LogLevel::Error) ADD_FAILURE() << record.text;
}

TEST(AutoPlayerNewFactory, PutsTheFixedOrderBackOnAuto) {
    hfkit::KitOptions options;
    options.scene = "PlayScene101";
    options.autoplay = true;
    options.frameTime = 0.05;
    // The order carts' unit opens the fixed order (an office level lets it that far); its switch was left
    // off.
    options.storeInts = {{hfkit::BuildingLevelKey(static_cast<int>(BAreaType::Office), 81, 101), 5},
                         {hfkit::UnitLevelKey(832, OrderPanel::kOrderTruckUnit, 101), 2},
                         {"sd_auto", 0}};
    HeadFactoryKit kit(options);
    kit.Build();
    OrderPanel* panel = OrderPanel::Instance();
    ASSERT_NE(panel, nullptr);
    OrderFixedCard* card = panel->orderFixed.get();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(OrderPanel::IsUnlockFixedOrder());
    ASSERT_FALSE(card->m_bIsAutoStatus);
    std::vector<std::string> actions;
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    kit.RunSeconds(20.0);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "fixed order on auto"), 1);
    EXPECT_TRUE(card->m_bIsAutoStatus);
    EXPECT_FALSE(panel->IsShow());
    // Back on auto the cooldown runs again, and the order then takes itself and fills.
    EXPECT_FALSE(card->IsAccept());
    kit.RunSeconds(static_cast<double>(card->m_iMaxCd) + 60.0);
    EXPECT_TRUE(card->IsAccept() || card->m_bIsCdStatus);
    EXPECT_GT(card->m_iInOrderCheese + (card->m_bIsCdStatus ? card->m_cOrderData.orderNeed : 0), 0);
    EXPECT_EQ(kit.player()->tally().refused, 0);
}

TEST(AutoPlayerNewFactory, TheEventsEnterButtonTakesItThereAndItPlaysOn) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    // A period that runs now, in a New Factory whose guide was seen.
    screens_test::RunTheEvent();
    kit.Build();
    std::vector<std::string> actions;
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    ASSERT_TRUE(kit.harness().StepUntil(
        [] { return MainMgr::Instance() && MainMgr::Instance()->worldID == 101; }, 20 * 120));
    const auto entered = std::find(actions.begin(), actions.end(), "event: to the New Factory");
    ASSERT_NE(entered, actions.end());
    const std::int64_t before = kit.player()->tally().unitLevels;
    kit.RunMinutes(2.0);
    EXPECT_GT(kit.player()->tally().unitLevels, before) << "levels bought in the New Factory";
    EXPECT_GT(kit.Number("event").value_or(0.0), 0.0);
    EXPECT_EQ(kit.player()->tally().refused, 0);
}

TEST(AutoPlayerNewFactory, APeriodIsSharedBetweenTheWorldsVisitByVisit) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.frameTime = 0.05;
    HeadFactoryKit kit(options);
    screens_test::RunTheEvent();
    kit.Build();
    // A short visit stands for the two hours a visit lasts.
    kit.player()->visitSeconds = 60.0f;
    std::vector<std::string> actions;
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    const auto world = [] { return MainMgr::Instance() ? MainMgr::Instance()->worldID : 0; };
    const auto stepUntilWorld = [&](int id) {
        return kit.harness().StepUntil([&] { return world() == id; }, 20 * 120);
    };
    const auto count = [&](const char* what) {
        return std::count(actions.begin(), actions.end(), std::string(what));
    };

    ASSERT_TRUE(stepUntilWorld(101));
    // Home after a visit's length, and back after as long at home.
    ASSERT_TRUE(stepUntilWorld(1));
    EXPECT_EQ(count("event: home"), 1);
    kit.RunSeconds(40.0);
    EXPECT_EQ(world(), 1) << "a stay at home lasts a visit's length";
    ASSERT_TRUE(stepUntilWorld(101));
    EXPECT_EQ(count("event: to the New Factory"), 2);
    EXPECT_EQ(kit.player()->tally().refused, 0);
}

}  // namespace
