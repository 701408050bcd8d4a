// The patient player and the food workshop in the real Head Factory, seeded, from a store at star 2 with
// the workshop's price in the wallet, a full box store and some of each ingredient in the workshop's stores
// (the customer orders compete for the boxes): it buys the workshop, skips the construction, accepts the
// workshop's cheese orders and cooks food orders through the screen.
// The ledger shows every box sent to the workshop taken from the box store, and each food order's money and
// achievement points paid once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/auto_player.h"
#include "economy/main_mgr.h"
#include "engine/platform/player_prefs.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "meta_screens/food_order_card.h"
#include "meta_screens/food_workshop_panel.h"
#include "new_factory/orders/food_workshop.h"

namespace {

using hfkit::HeadFactoryKit;

int Count(const std::vector<std::string>& actions, const std::string& prefix) {
    int n = 0;
    for (const std::string& a : actions)
        if (a.rfind(prefix, 0) == 0) ++n;
    return n;
}

double Figure(const nlohmann::json& line, const char* name) {
    return line.at(name).get<double>();
}

TEST(AutoPlayerWorkshop, BuysTheWorkshopFeedsItCheeseAndCooksFoodOrdersEachPaidOnce) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.seed = 5;
    options.money = 2.5e6f;
    options.storeInts = {{"Star_Number_1", 2},
                         {"workshop_sidedishes", 12},
                         {"workshop_seasoning", 12},
                         {"workshop_cheese", 20},
                         {"st_storage_cheese_box_1", 48}};
    HeadFactoryKit kit(options);
    // The star sum that star 2 stands for, as MainMgr::InitStar reads it.
    eng::PlayerPrefs::SetFloat("SumOfUpgradeValue1", 400.0f);
    kit.Build();
    ASSERT_EQ(kit.main()->Star(), 2);
    FoodWorkshopPanel* panel = FoodWorkshopPanel::Instance();
    ASSERT_TRUE(panel && !panel->IsUnlock());
    std::vector<std::string> actions;
    // The money each accepted order froze, and what the claimed ones promised.
    double frozen = 0.0;
    double promisedMoney = 0.0;
    double promisedPoints = 0.0;
    kit.player()->onAction = [&](const std::string& what) {
        actions.push_back(what);
        const FoodOrderCard* card = panel->foodOrderCard.get();
        if (what.rfind("accepted food order", 0) == 0)
            frozen = DataMgr::GetFloat("sd_food_order_money", 0.0f);
        if (what.rfind("claimed food order", 0) == 0) {
            promisedMoney += frozen;
            const int id = std::stoi(what.substr(what.rfind(' ') + 1));
            const FoodOrder* order = panel->GetOrder(id);
            const FoodData* food = order ? panel->GetFood(order->foodId) : nullptr;
            promisedPoints += food ? food->rAchievement : 0;
            EXPECT_FALSE(card->IsAccept());
        }
    };

    kit.RunMinutes(9.0);

    EXPECT_TRUE(panel->IsUnlock()) << kit.player()->last();
    EXPECT_FALSE(FoodWorkshop::IsConstructing());
    EXPECT_GE(Count(actions, "skipped the workshop's construction"), 1);
    EXPECT_GE(Count(actions, "accepted a workshop cheese order"), 1);
    const int claimed = Count(actions, "claimed food order");
    EXPECT_GE(claimed, 1) << kit.player()->last();
    EXPECT_EQ(DataMgr::GetInt(SaveTags::FoodOrderCompleteTag(), 0), claimed);
    for (const std::string& a : actions) {
        if (a.find("workshop") != std::string::npos || a.find("food") != std::string::npos) {
            EXPECT_NE(a.rfind("refused", 0), 0u) << a;
        }
    }

    // Every box sent to the workshop left the box store: those handed over sit in its cheese store or were
    // cooked, the rest are on their way.
    const std::vector<nlohmann::json> lines = kit.LedgerLines();
    ASSERT_FALSE(lines.empty());
    const nlohmann::json& last = lines.back();
    const double taken = Figure(last, "flow.boxes.workshop");
    EXPECT_GT(taken, 0.0);
    EXPECT_EQ(taken, Figure(last, "flow.cheese.workshop") + Figure(last, "goods.boxes.workshop_order"));
    EXPECT_EQ(Figure(last, "food_orders"), claimed);

    // Each claim paid its dish's achievement points and the money frozen at its acceptance, once.
    EXPECT_GT(promisedMoney, 0.0);
    EXPECT_NEAR(kit.Paid("workshop_order", ResourcesType::Money), promisedMoney, promisedMoney * 1e-5);
    EXPECT_DOUBLE_EQ(kit.Paid("workshop_order", ResourcesType::Achievement), promisedPoints);
    EXPECT_FALSE(panel->IsShow());
}

}  // namespace
