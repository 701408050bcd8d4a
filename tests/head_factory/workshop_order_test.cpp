// The food workshop's cheese order in the Head Factory with its box store: an order while the workshop's
// cheese store has room, a box every 1.5 s once accepted, the whole amount at the end, the 20 s pause, a
// reload in the middle, and never a box counted that left no store.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/packing/xiangzi.h"
#include "meta_screens/food_order_card.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/order_panel.h"
#include "meta_screens/order_workshop_card.h"
#include "new_factory/orders/food_workshop.h"
#include "scenes/milk_farm_builders.h"
#include "scenes/milk_road_builders.h"
#include "scenes/office_builders.h"
#include "scenes/packing_box_store_builders.h"
#include "scenes/packing_builders.h"
#include "scenes/workshop_builders.h"

namespace {

using hfkit::HeadFactoryKit;

// The order office and the built workshop, with `boxes` in the box store.
struct Workshop {
    explicit Workshop(int boxes, std::map<std::string, int> ints = {})
        : kit(Options(boxes, std::move(ints))) {
        kit.Build({scenes::BuildDairyFarms, scenes::BuildFactoryTank, scenes::BuildMilkTrucks,
                   scenes::BuildOffice, scenes::BuildBoxStore, scenes::BuildOrderOffice,
                   scenes::BuildFoodWorkshop});
        Take();
    }
    static hfkit::KitOptions Options(int boxes, std::map<std::string, int> ints) {
        hfkit::KitOptions options;
        options.storeInts = std::move(ints);
        options.storeInts[hfkit::UnlockKey(BAreaType::Workshop, FoodWorkshop::kBuildingId)] = 1;
        options.storeInts["st_storage_cheese_box_1"] = boxes;
        return options;
    }
    void Take() {
        panel = FoodWorkshopPanel::Instance();
        card = OrderPanel::Instance()->orderWorkshop.get();
        store = kit.hub()->storageBox.get();
    }
    // Runs until the workshop has put an order on the card.
    void AwaitOrder() {
        for (int i = 0; i < 30 && !card->IsHasOrder(); ++i) kit.RunSeconds(0.5);
        ASSERT_TRUE(card->IsHasOrder());
    }

    HeadFactoryKit kit;
    FoodWorkshopPanel* panel = nullptr;
    OrderWorkshopCard* card = nullptr;
    xiangzi* store = nullptr;
};

TEST(WorkshopCheeseOrder, DeliversABoxEveryTickHandsOverTheWholeAmountOnceAndPausesBeforeTheNext) {
    Workshop at(40);
    ASSERT_TRUE(at.panel->IsUnlock());
    ASSERT_EQ(at.store->A, 40);
    at.AwaitOrder();
    const int cap = at.panel->m_iCurMaxCheese;
    ASSERT_GT(cap, 0);
    EXPECT_EQ(at.card->m_iCurNeedCheese, std::min(cap, FoodWorkshopPanel::kMaxCheeseOrder));
    ASSERT_EQ(at.card->m_iCurNeedCheese, 20);
    EXPECT_FALSE(at.card->IsAccept());
    at.kit.RunSeconds(5.0);
    EXPECT_EQ(at.store->A, 40) << "nothing moves before the order is accepted";

    at.card->AcceptBtnOnClick();
    at.kit.RunSeconds(28.5);
    EXPECT_LT(at.card->m_iCurOrderValue, 20) << "20 boxes take 30 s";
    EXPECT_GE(at.card->m_iCurOrderValue, 18);
    EXPECT_EQ(at.store->A, 40 - at.card->m_iCurOrderValue);
    EXPECT_EQ(DataMgr::GetInt("sd_cur_cheese", 0), at.card->m_iCurOrderValue);
    EXPECT_EQ(at.panel->StorageCheese(), 0) << "the store gains nothing box by box";

    at.kit.RunSeconds(2.5);
    EXPECT_FALSE(at.card->IsHasOrder());
    EXPECT_EQ(at.panel->StorageCheese(), 20);
    EXPECT_EQ(at.store->A, 20);
    EXPECT_EQ(at.card->boxesTaken, 20);
    EXPECT_EQ(at.card->cheeseDelivered, 20);
    EXPECT_EQ(DataMgr::GetInt("workshop_cheese", 0), 20);

    // The pause: no new order within 20 s, then one for what the store still lacks.
    at.kit.RunSeconds(18.5);
    EXPECT_FALSE(at.card->IsHasOrder());
    at.kit.RunSeconds(3.0);
    ASSERT_TRUE(at.card->IsHasOrder());
    EXPECT_EQ(at.card->m_iCurNeedCheese, std::min(cap - 20, FoodWorkshopPanel::kMaxCheeseOrder));
    EXPECT_EQ(at.panel->StorageCheese(), 20) << "the whole amount came once";
}

TEST(WorkshopCheeseOrder, WithoutBoxesOrWithoutTheBoxStoreNothingIsCountedAndDeliveryResumesByItself) {
    Workshop at(0);
    at.AwaitOrder();
    at.card->AcceptBtnOnClick();
    at.kit.RunSeconds(6.0);
    EXPECT_EQ(at.card->m_iCurOrderValue, 0);
    EXPECT_EQ(at.card->boxesTaken, 0);

    at.store->StorageBox(3);
    at.kit.RunSeconds(6.0);
    EXPECT_EQ(at.card->m_iCurOrderValue, 3);
    EXPECT_EQ(at.store->A, 0);
    EXPECT_EQ(at.card->boxesTaken, 3);

    // A saved count that no box store backs (as in a world without the hub's store): nothing leaves, nothing
    // is counted.
    const eng::Ref<xiangzi> shelf = at.kit.hub()->storageBox;
    at.kit.hub()->storageBox = eng::Ref<xiangzi>();
    DataMgr::SetInt("st_storage_cheese_box_1", 10);
    ASSERT_GT(at.kit.main()->GetCheeseBoxCount(), 0);
    at.kit.RunSeconds(6.0);
    EXPECT_EQ(at.card->m_iCurOrderValue, 3);
    EXPECT_EQ(at.card->boxesTaken, 3);
    at.kit.hub()->storageBox = shelf;
}

TEST(WorkshopCheeseOrder, AReloadMidOrderResumesFromTheSavedCountAndNoBoxIsLostOrMadeUp) {
    Workshop at(40);
    at.AwaitOrder();
    at.card->AcceptBtnOnClick();
    at.kit.RunSeconds(9.5);
    const int sent = at.card->m_iCurOrderValue;
    ASSERT_GT(sent, 3);
    ASSERT_LT(sent, 20);
    at.kit.Restart(hfkit::SaveFirst::Yes);
    at.Take();
    EXPECT_TRUE(at.card->IsAccept());
    EXPECT_EQ(at.card->m_iCurOrderValue, sent);
    EXPECT_EQ(at.store->A, 40 - sent);
    at.kit.RunSeconds(32.0);
    EXPECT_FALSE(at.card->IsHasOrder());
    // Boxes taken from the box store over both runs equal the cheese the workshop gained.
    EXPECT_EQ(at.store->A, 20);
    EXPECT_EQ(at.panel->StorageCheese(), 20);
    EXPECT_EQ(at.card->boxesTaken, 20 - sent);
}

// ---- the food order card across a kill ----

TEST(FoodOrderCard, AKillAfterADiamondFinishOrAClaimKeepsWhatWasPaidAndPaysNothingTwice) {
    // Farm 1 with cows, so that the factory earns and the dish is worth money.
    Workshop at(0, {{"workshop_cheese", 20},
                    {"workshop_sidedishes", 10},
                    {"workshop_seasoning", 10},
                    {hfkit::BuildingLevelKey(1, 11), 4},
                    {hfkit::UnitLevelKey(101, 110101), 20}});
    MainMgr* main = at.kit.main();
    FoodOrderCard* card = at.panel->foodOrderCard.get();
    card->UpdateOrderMsg(*at.panel->GetOrder(1));
    card->AccpetBtnOnClick();
    const float frozen = DataMgr::GetFloat("sd_food_order_money", 0.0f);
    ASSERT_GT(frozen, 0.0f);
    card->CookingBtnOnClick();
    card->Online(1.0e5f);
    card->CookingBtnOnClick();
    ASSERT_TRUE(card->IsCooking());

    // The last stage finished for diamonds, then killed before the next regular save.
    main->AddRescoure(100.0f, ResourcesType::Diamond);
    const int cost = card->GetCompleteCost();
    ASSERT_GT(cost, 0);
    card->CompleteBtnOnClick();
    ASSERT_TRUE(card->IsClaim());
    at.kit.Restart(hfkit::SaveFirst::No);
    at.Take();
    main = at.kit.main();
    card = at.panel->foodOrderCard.get();
    EXPECT_FLOAT_EQ(main->Diamond(), 100.0f - static_cast<float>(cost)) << "paid once";
    EXPECT_TRUE(card->IsClaim()) << "what was paid for is kept";

    // The claim, killed at once: the reward stays and the claim is not offered again.
    const float money = main->Money();
    const float points = main->Achievement();
    card->ClaimBtnOnClick();
    EXPECT_FLOAT_EQ(main->Money(), money + frozen);
    at.kit.Restart(hfkit::SaveFirst::No);
    at.Take();
    main = at.kit.main();
    card = at.panel->foodOrderCard.get();
    EXPECT_FALSE(card->IsClaim());
    EXPECT_FALSE(card->IsAccept());
    EXPECT_FLOAT_EQ(main->Money(), money + frozen);
    EXPECT_GT(main->Achievement(), points);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::FoodOrderCompleteTag(), 0), 1);
    EXPECT_FLOAT_EQ(DataMgr::GetFloat("sd_food_order_money", -1.0f), 0.0f);
    card->ClaimBtnOnClick();
    EXPECT_FLOAT_EQ(main->Money(), money + frozen);
}

}  // namespace
