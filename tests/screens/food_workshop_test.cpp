// The food workshop screen in the real Head Factory: the ingredient rewards it hands to customer orders, its
// caps by the storage manager, recipe unlocks, and the food order card's cooking: stage times by manager
// 302, ingredient use by manager 303, the diamond finish, offline time, the frozen money and bad saves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/director_mgr.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/composite_format.h"
#include "framework/config/director_tables.h"
#include "framework/locale/language_manager.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "meta_screens/food_order_card.h"
#include "meta_screens/food_workshop_panel.h"
#include "screens/widget_shows.h"
#include "screens/world_screen_fixture.h"

namespace {

// Loads the scene with the workshop unlocked and its order card initialised. The helpers write
// straight into the loaded table and the panel's fields, so that a test can work with round
// numbers.
class FoodWorkshopTest : public screens_test::WorldScreenTest {
protected:
    void SetUp() override {
        Load("PlayScene01");
        h.Step();
        panel = FoodWorkshopPanel::Instance();
        ASSERT_TRUE(panel && panel->Config());
        // A locked workshop hands out nothing, so every test starts from an unlocked one.
        panel->SetUnlockStatus(true);
        ASSERT_TRUE(panel->IsUnlock());
        card = panel->foodOrderCard.get();
        ASSERT_TRUE(card && card->isInitValue);
    }
    // Gives the panel's own table, not a copy, so edits take effect in the game code. It must not
    // be called once a test has reset workshopConfig.
    FoodWorkshopConfig& Config() { return *panel->workshopConfig; }
    // The manager hired at level 1 with that buff.
    void Buff(int id, float buff) {
        DirectorMgr* directors = DirectorMgr::Instance();
        // The level comes first, so that the row changed below is the one in force.
        directors->SetDiretorLevel(id, 1);
        DirectorUpgradeData* row = directors->GetDirectorData(id)->GetUpgradeData(1);
        ASSERT_TRUE(row && !row->effectValues.empty());
        // The table stores effects in ten-thousandths: a buff of 0.25 is written as 2500.
        row->effectValues[0] = static_cast<int>(buff * 10000.0f);
    }
    // Recipe 1 becomes this one (order 1 cooks it) and the card shows order 1.
    void Recipe(std::vector<int> minutes, std::vector<int> cheese, std::vector<int> sides,
                std::vector<int> seasoning) {
        // Each list has one entry per cooking stage, so all four need the same length. {3, 1}
        // minutes is a recipe of two stages.
        FoodData food;
        food.id = 1;
        food.foodName = "Test dish";
        food.needMinutes = std::move(minutes);
        food.needCheese = std::move(cheese);
        food.needSideDishes = std::move(sides);
        food.needSeasoning = std::move(seasoning);
        // The number of points the claim test expects to be added.
        food.rAchievement = 7;
        Config().foods[0] = food;
        // The table is initialised again after the row is replaced and before the card reads the
        // order.
        Config().Init();
        card->UpdateOrderMsg(*panel->GetOrder(1));
    }
    void Fill(int cheese, int sides, int seasoning) {
        // The caps go up first, because AddRes cuts the stock off at the cap.
        panel->m_iCurMaxCheese = panel->m_iCurMaxSideDishes = panel->m_iCurMaxSeasoning = 100;
        // AddRes takes a change, not a total. Going from 4 to 2 adds -2, so Fill can lower a stock
        // as well as raise it.
        panel->AddRes(WorkshopRes::Cheese, cheese - panel->StorageCheese());
        panel->AddRes(WorkshopRes::SideDishes, sides - panel->StorageSideDishes());
        panel->AddRes(WorkshopRes::Seasoning, seasoning - panel->StorageSeasoning());
    }
    // The stage's ingredients must be in stock before this is called, or the cooking button does
    // nothing and the second assertion fails.
    void AcceptAndCook() {
        card->AccpetBtnOnClick();
        ASSERT_TRUE(card->IsAccept());
        card->CookingBtnOnClick();
        ASSERT_TRUE(card->IsCooking());
    }

    FoodWorkshopPanel* panel = nullptr;
    FoodOrderCard* card = nullptr;
};

TEST_F(FoodWorkshopTest, IngredientRewardsFollowTheShortfallsTheRequestLimitAndTheSwitchCount) {
    struct Case {
        const char* what;
        int side, season;  // shortfalls
        bool requestLimit;
        int countBefore;
        bool super;
        bool equalRange;
        bool yields;
        WorkshopRes kind;
        int minAmount, maxAmount;
    };
    // Caps 20 / 20; thresholds 5 / 5; normal amounts 2 to 4, super 5 to 9; the switch after 3 draws.
    const Case cases[] = {
        {"no room at all", 0, 0, false, 0, false, false, false, WorkshopRes::None, 0, 0},
        {"only side dishes short", 6, 0, false, 0, false, false, true, WorkshopRes::SideDishes, 2, 4},
        {"only seasoning short", 0, 6, true, 0, false, false, true, WorkshopRes::Seasoning, 2, 4},
        {"limit: sides short but not beyond 5", 3, 10, true, 0, false, false, true, WorkshopRes::Seasoning, 2,
         4},
        {"limit: sides shorter than seasoning, beyond 5", 7, 10, true, 0, false, false, true,
         WorkshopRes::SideDishes, 2, 4},
        {"the switch flips to seasoning, which has no room", 6, 0, false, 3, false, false, false,
         WorkshopRes::Seasoning, 0, 0},
        {"a super order", 20, 0, false, 0, true, false, true, WorkshopRes::SideDishes, 5, 9},
        {"capped at the shortfall", 1, 0, false, 0, true, false, true, WorkshopRes::SideDishes, 1, 1},
        {"a range of one value", 10, 0, false, 0, false, true, true, WorkshopRes::SideDishes, 2, 2},
    };
    // The equal-range case overwrites this setting in the shared table, so each round restores it
    // from here.
    const int normalMax = Config().normalMaxRes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Config().normalMaxRes = c.equalRange ? Config().normalMinRes : normalMax;
        panel->m_iCurMaxSideDishes = panel->m_iCurMaxSeasoning = 20;
        // The stock is set from the shortfall: a shortfall of 6 under a cap of 20 leaves 14 in
        // store.
        panel->m_iStorageSideDishes = 20 - c.side;
        panel->m_iStorageSeasoning = 20 - c.season;
        panel->m_bIsRequestLimit = c.requestLimit;
        panel->m_iSelecteOrderCount = c.countBefore;
        WorkshopRes res = WorkshopRes::None;
        // Starts at -1 so that an amount left unwritten fails the lower bound, even in the case
        // that yields nothing and expects 0.
        int amount = -1;
        EXPECT_EQ(panel->TryGetOrder(c.super, res, amount), c.yields);
        // With no room for either kind only the return value is checked, not the outputs or the
        // saved count.
        if (c.side == 0 && c.season == 0) continue;
        EXPECT_EQ(res, c.kind);
        // The amount is drawn from a range, so the test checks its bounds. With a shortfall of 1,
        // the super range of 5 to 9 is cut down to exactly 1.
        EXPECT_GE(amount, c.minAmount);
        EXPECT_LE(amount, c.maxAmount);
        EXPECT_EQ(DataMgr::GetInt("workshop_order_count", -1), panel->m_iSelecteOrderCount);
        // Reaching the switch count starts it again at 0, even though the draw in this case finds
        // no room and yields nothing.
        if (c.countBefore >= Config().switchOtherResCount) {
            EXPECT_EQ(panel->m_iSelecteOrderCount, 0);
        }
    }
    // A locked workshop hands out nothing.
    panel->SetUnlockStatus(false);
    WorkshopRes res = WorkshopRes::None;
    int amount = 0;
    EXPECT_FALSE(panel->TryGetOrder(false, res, amount));
}

TEST_F(FoodWorkshopTest, CapsFollowTheStorageManagerAndTheStoresStayWithinThem) {
    DirectorMgr::Instance()->SetDiretorLevel(FoodWorkshopPanel::kStorageManager, 99);
    // The caps are kept in panel fields, so they are worked out again after each change of level.
    panel->UpdateStorageMax();
    EXPECT_EQ(panel->m_iCurMaxCheese, Config().maxCheese.back()) << "past the table: its last entry";
    EXPECT_EQ(panel->m_iCurMaxSideDishes, Config().maxSideDishes.back());
    DirectorMgr::Instance()->SetDiretorLevel(FoodWorkshopPanel::kStorageManager, 0);
    panel->UpdateStorageMax();
    // Level 0 means the manager is not hired and uses the first entry.
    EXPECT_EQ(panel->m_iCurMaxCheese, Config().maxCheese.front());

    // Overshoots in both directions: the stock stops at the cap and then at 0, and the label has
    // to follow.
    panel->AddRes(WorkshopRes::Seasoning, 1000);
    EXPECT_EQ(panel->StorageSeasoning(), panel->m_iCurMaxSeasoning);
    panel->AddRes(WorkshopRes::Seasoning, -1000);
    EXPECT_EQ(panel->StorageSeasoning(), 0);
    EXPECT_EQ(panel->txtSeasoning->text(), "0/" + std::to_string(panel->m_iCurMaxSeasoning));
    EXPECT_FALSE(panel->TryUseRes(WorkshopRes::Seasoning, 1));
}

TEST_F(FoodWorkshopTest, AStarLimitShowsItsProgressAndStaysUnlockedOnceMet) {
    // Recipe 2 names its limit by id. The limit's value is set to 5 below so that the progress
    // text is known.
    FoodUnlockLimit* limit = Config().GetUnlockLimit(Config().GetFood(2)->unlockLimit);
    ASSERT_TRUE(limit && limit->limitType == "Star");
    limit->limitValue = 5;
    main->SetStar(3);
    std::string tips;
    EXPECT_FALSE(panel->IsFoodUnlock(2, tips));
    EXPECT_EQ(tips, CompositeFormat(LanguageManager::Text(limit->limitDec), std::string("5 [3/5]")));
    // Guards the comparison above: if the localised text had no placeholder, both sides would
    // match without any progress in them.
    EXPECT_NE(tips.find("5 [3/5]"), std::string::npos);
    main->SetStar(5);
    EXPECT_TRUE(panel->IsFoodUnlock(2, tips));
    // A successful check also has to clear the text left by the failed one.
    EXPECT_TRUE(tips.empty());
    main->SetStar(3);
    EXPECT_TRUE(panel->IsFoodUnlock(2, tips)) << "an unlocked recipe stays unlocked";
    EXPECT_FALSE(panel->IsFoodUnlock(999, tips)) << "a recipe not in the table";
}

TEST_F(FoodWorkshopTest, StageTimesFollowManager302WithinATenthAndTheFullTime) {
    struct Case {
        float buff;
        int seconds;
    };
    // Three minutes are 180 s, scaled by 1 - buff: 0.25 gives 135 s. A buff of 0.95 would give 9
    // s, but a tenth of the full time, 18 s, is the least allowed.
    for (const Case& c : {Case{0.0f, 180}, Case{0.25f, 135}, Case{0.95f, 18}}) {
        SCOPED_TRACE(c.buff);
        // The previous round leaves the card accepted and at stage 1, so its state is cleared
        // before the next recipe.
        card->m_bIsAccept = card->m_bIsCooking = card->m_bIsClaim = false;
        card->m_iCurStageIndex = 0;
        Buff(FoodWorkshopPanel::kTimeManager, c.buff);
        Recipe({3, 1}, {1, 1}, {0, 0}, {0, 0});
        Fill(10, 0, 0);
        AcceptAndCook();
        EXPECT_EQ(card->m_iCurMaxSecond, c.seconds);
        // Cooking ends by itself at its time, and the next stage waits for its tap.
        card->Online(static_cast<float>(c.seconds) - 0.5f);
        EXPECT_TRUE(card->IsCooking());
        h.StepSeconds(1.5);
        EXPECT_FALSE(card->IsCooking());
        EXPECT_EQ(card->m_iCurStageIndex, 1);
        EXPECT_EQ(DataMgr::GetInt("sd_food_order_stage", -1), 1);
    }
}

TEST_F(FoodWorkshopTest, AStageTakesItsIngredientsAfterManager303AndOnlyWhenTheyAreThere) {
    Buff(FoodWorkshopPanel::kMaterialManager, 0.5f);
    // With the buff of 0.5 the first stage needs 2 of each: 4 x 0.5 is 2, and 3 x 0.5 is 1.5,
    // rounded up. The second stage needs nothing.
    Recipe({1, 1}, {4, 0}, {3, 0}, {3, 0});
    Fill(4, 0, 5);
    card->AccpetBtnOnClick();
    // Side dishes are short: nothing is taken, nothing cooks.
    card->CookingBtnOnClick();
    EXPECT_FALSE(card->IsCooking());
    // The cheese would have been enough, but all ingredients are checked before one of them is
    // taken.
    EXPECT_EQ(panel->StorageCheese(), 4);
    // Two side dishes are just enough for the reduced need, although the recipe asks for 3.
    Fill(4, 2, 5);
    card->CookingBtnOnClick();
    ASSERT_TRUE(card->IsCooking());
    EXPECT_EQ(panel->StorageCheese(), 2) << "4 at ratio 0.5";
    EXPECT_EQ(panel->StorageSideDishes(), 0) << "3 at ratio 0.5 take 2";
    EXPECT_EQ(panel->StorageSeasoning(), 3) << "3 at ratio 0.5 take 2";
    // The second stage needs nothing: its lines are hidden and count as met.
    card->Online(120.0f);
    ASSERT_FALSE(card->IsCooking());
    EXPECT_TRUE(card->IsStageReady());
}

TEST_F(FoodWorkshopTest, TheDiamondFinishCostsEveryStartedMinuteAndNothingWithoutTheDiamonds) {
    Recipe({3, 2}, {1, 1}, {0, 0}, {0, 0});
    Fill(10, 0, 0);
    AcceptAndCook();
    // Counted back from the stage's actual length, so 61 s remain whatever that length is.
    card->Online(static_cast<float>(card->m_iCurMaxSecond - 61));
    const int cost = card->GetCompleteCost();
    EXPECT_EQ(cost, 2 * Config().skipDiamond) << "61 s left: two started minutes";
    // One diamond short: the stage keeps cooking and the balance stays untouched.
    Hold(ResourcesType::Diamond, static_cast<float>(cost - 1));
    card->CompleteBtnOnClick();
    EXPECT_TRUE(card->IsCooking());
    EXPECT_FLOAT_EQ(main->Diamond(), static_cast<float>(cost - 1));
    // Five more than the price, so the exact charge can be read from what is left.
    Hold(ResourcesType::Diamond, static_cast<float>(cost + 5));
    card->CompleteBtnOnClick();
    EXPECT_FALSE(card->IsCooking());
    EXPECT_EQ(card->m_iCurStageIndex, 1);
    EXPECT_FLOAT_EQ(main->Diamond(), 5.0f);
}

TEST_F(FoodWorkshopTest, OfflineTimeGoesOnlyToACookingStageAndTheFrozenMoneyIsWhatTheClaimPays) {
    Recipe({2, 2}, {1, 1}, {0, 0}, {0, 0});
    Fill(10, 0, 0);
    card->AccpetBtnOnClick();
    // The reward is fixed and saved when the order is accepted, before any cooking.
    const float frozen = DataMgr::GetFloat("sd_food_order_money", 0.0f);
    ASSERT_GT(frozen, 0.0f);
    card->Online(500.0f);
    EXPECT_EQ(card->m_fCurSecond, 0.0f) << "no stage cooks";
    card->CookingBtnOnClick();
    // Far more than the two-minute stage needs. The surplus is lost and does not carry over to the
    // next stage.
    card->Online(5000.0f);
    EXPECT_FALSE(card->IsCooking());
    EXPECT_EQ(card->m_iCurStageIndex, 1) << "a finished stage never starts the next";
    card->CookingBtnOnClick();
    card->Online(5000.0f);
    // The last stage ends in the claim state instead of waiting for another tap.
    ASSERT_TRUE(card->IsClaim());

    // What income would pay now no longer matters: the claim pays what was frozen, once, with the points.
    EXPECT_FLOAT_EQ(card->GetRewardMoney(), frozen);
    const float money = main->Money();
    const float points = main->Achievement();
    const int done = DataMgr::GetInt(SaveTags::FoodOrderCompleteTag(), 0);
    card->ClaimBtnOnClick();
    EXPECT_FLOAT_EQ(main->Money(), money + frozen);
    EXPECT_FLOAT_EQ(main->Achievement(), points + 7.0f);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::FoodOrderCompleteTag(), 0), done + 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(DataMgr::GetFloat("sd_food_order_money", -1.0f), 0.0f);
    EXPECT_FALSE(card->IsAccept());
    EXPECT_EQ(card->m_lstCurRandomOrders.size(), static_cast<std::size_t>(FoodOrderCard::kOfferSize));
    card->ClaimBtnOnClick();
    EXPECT_FLOAT_EQ(main->Money(), money + frozen) << "a second tap pays nothing";
}

TEST_F(FoodWorkshopTest, ASavedOrderTheTableCannotCarryIsDroppedForANewOfferAndAStagePastTheLastIsHeld) {
    struct Case {
        const char* what;
        int order;
        int stage;
        bool kept;
    };
    const Case cases[] = {
        {"saved without an id", 0, 0, false},
        {"an id no longer configured", 9999, 0, false},
        {"a stage past the recipe's last", 1, 7, true},
    };
    // Each round writes a save and then has the card load it with InitValue, as if the game had
    // just started.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataMgr::SetInt("sd_accept_food_order", 1);
        DataMgr::SetInt("sd_selected_food_order", c.order);
        DataMgr::SetInt("sd_food_order_stage", c.stage);
        DataMgr::SetInt("sd_cooking_food", 1);
        // A new capture per round, so errors of an earlier case are not counted.
        eng::LogCapture log;
        card->InitValue();
        EXPECT_EQ(card->IsAccept(), c.kept);
        if (c.kept) {
            // Stages count from 0, so the saved stage 7 is brought back to the maximum minus 1 and
            // the order survives.
            const int last = panel->GetFood(panel->GetOrder(1)->foodId)->GetMaxStage() - 1;
            EXPECT_EQ(card->m_iCurStageIndex, last);
            // Runs the restored stage for a while, to show that it can be updated without reading
            // past the recipe's lists.
            h.StepSeconds(1.5);
        } else {
            // A dropped order logs an error, clears the saved accept flag and leaves the player
            // with a full new offer.
            EXPECT_GT(log.CountAtLeast(eng::LogLevel::Error), 0);
            EXPECT_EQ(DataMgr::GetInt("sd_accept_food_order", -1), 0);
            EXPECT_EQ(card->m_lstCurRandomOrders.size(), static_cast<std::size_t>(FoodOrderCard::kOfferSize));
        }
    }
}

TEST_F(FoodWorkshopTest, WithoutATableTheWorkshopStaysLockedAndHandsOutNothing) {
    // From here on the panel has no table, and every call below has to cope with that.
    panel->workshopConfig.reset();
    panel->SetUnlockStatus(true);
    // The unlock request is refused, since an unlocked workshop would need the table.
    EXPECT_FALSE(panel->IsUnlock());
    EXPECT_FALSE(screens::Shows(panel->btnShow));
    WorkshopRes res = WorkshopRes::Cheese;
    int amount = 1;
    EXPECT_FALSE(panel->TryGetOrder(true, res, amount));
    EXPECT_TRUE(panel->GetRandomOrders(3).empty());
    EXPECT_EQ(panel->GetCheeseMaxStorage(), 0);
    // Nothing is checked straight after these calls: they have to run through without a table and
    // leave no order accepted.
    panel->UpdateStorageMax();
    card->InitValue();
    h.StepSeconds(2.0);
    EXPECT_FALSE(card->IsAccept());
}

TEST_F(FoodWorkshopTest, ARecipeOfNoMinutesNeverDividesByZero) {
    // Both stages last 0 minutes, so the progress would be 0 / 0. The stage has to finish on the
    // tap itself, with a full bar.
    Recipe({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(10, 0, 0);
    card->AccpetBtnOnClick();
    card->CookingBtnOnClick();
    EXPECT_FALSE(card->IsCooking()) << "a stage of no time ends at once";
    EXPECT_EQ(card->m_iCurStageIndex, 1);
    EXPECT_FLOAT_EQ(card->imgProgress->fillAmount(), 1.0f);
}

}  // namespace
