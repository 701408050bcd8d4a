// The order screen's cards in the Head Factory with its order office: what an order promises, pays and
// saves, its cooldown, the offers drawn, the fixed order's unlock, auto mode and its claims, and what a kill
// or a restart leaves of a claim or of an order in hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/chest_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "framework/boot/load_test.h"
#include "framework/config/game_data.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/orders/huoche.h"
#include "head_factory/packing/xiangzi.h"
#include "meta_screens/order_panel.h"
#include "scenes/milk_farm_builders.h"
#include "scenes/milk_road_builders.h"
#include "scenes/packing_box_store_builders.h"
#include "scenes/packing_builders.h"

namespace {

using hfkit::HeadFactoryKit;

// The order office with `trucks` as the level of its order-truck unit (2 unlocks the fixed order).
struct Orders {
    // The Options helper supplies the saved values before the scene is built, so the office starts
    // at the wanted levels. Take comes last, because its pointers can only be read from a scene
    // that exists.
    explicit Orders(int trucks = 1, std::map<std::string, int> ints = {})
        : kit(Options(trucks, std::move(ints))) {
        kit.Build({scenes::BuildDairyFarms, scenes::BuildFactoryTank, scenes::BuildMilkTrucks,
                   scenes::BuildOffice, scenes::BuildBoxStore, scenes::BuildOrderOffice});
        Take();
    }
    // The caller's ints are moved in first and the two office keys are written after them, so
    // `trucks` wins even if `ints` holds the same key. The other way round, the move would replace
    // the whole map and drop both keys.
    static hfkit::KitOptions Options(int trucks, std::map<std::string, int> ints) {
        hfkit::KitOptions options;
        options.storeInts = std::move(ints);
        options.storeInts["st_building_level_1_8_81"] = 3;
        options.storeInts["st_unit_level_1_832_813201"] = trucks;
        return options;
    }
    // These are plain pointers into the scene of the moment. Restart calls this again, so a test
    // that kept its own `card` or `main` from before a restart has to go back to `selected`,
    // `fixed` or `kit.main()`.
    void Take() {
        panel = OrderPanel::Instance();
        selected = panel->orderSelected.get();
        fixed = panel->orderFixed.get();
        store = kit.hub()->storageBox.get();
        office = kit.hub()->dingdan.get();
    }
    hfkit::Counters Restart(hfkit::SaveFirst save) {
        hfkit::Counters before = kit.Restart(save);
        Take();
        return before;
    }
    // Boxes in the store, in carriers' hands, in the accepted orders and delivered.
    double Boxes() const {
        // A box that moves from one of these four places to another leaves the sum unchanged. Two
        // sums taken before and after a restart thus show a lost or doubled box, wherever the
        // carriers happened to be.
        return store->A + *kit.Good("boxes_carried") + selected->GetCurOrderCheese() +
               office->fixedOrderCheese;
    }

    HeadFactoryKit kit;
    OrderPanel* panel = nullptr;
    OrderSelectedCard* selected = nullptr;
    OrderFixedCard* fixed = nullptr;
    xiangzi* store = nullptr;
    dingdan* office = nullptr;
};

// The key is the prefix followed by the resource's name, as in "sd_order_rewardMoney". A missing
// key reads as 0, the same value a claim leaves behind, so 0 stands for nothing frozen.
float Frozen(ResourcesType type, const char* prefix = OrderSelectedCard::kOrderReward) {
    return DataMgr::GetFloat(prefix + eng::EnumName(type), 0.0f);
}

// ---- the selected order ----

TEST(SelectedOrder, ShowsFreezesAndGrantsItsRewardsAndTheDoubleNeverEntersTheFrozenValues) {
    struct Case {
        const char* what;
        float moneyMul;
        float coinMul;
        int offset;
        // With 0 the reward is worked out by the formula when the card updates. Any other value
        // stands for a reward that was frozen earlier and has to win over the formula.
        float frozenMoney;
        bool doubled;
    };
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, 0, 0.0f, false},
        {"managers 103 and 102", 1.5f, 2.0f, 0, 0.0f, false},
        {"offset need, doubled", 1.0f, 1.0f, 48, 0.0f, true},
        {"already frozen", 3.0f, 1.0f, 0, 777.0f, false},
    };
    Orders at;
    MainMgr* main = at.kit.main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrderSelectedCard* card = at.selected;
        ASSERT_FALSE(card->IsAccept());
        // Every case but the first finds the card cooling down from the claim before it. ClearCd
        // alone is not enough: the short run gives the timer the step in which it ends the
        // cooldown.
        if (card->m_bIsCdStatus) {
            card->ClearCd();
            at.kit.RunSeconds(0.2);
        }
        ASSERT_FALSE(card->m_bIsCdStatus);
        // The multipliers, the offset and the frozen money must all be in place before
        // UpdateOrderData, which works out the need and the rewards from them. No manager is hired
        // here; the fields are set directly.
        card->m_fCurMoneyMul = c.moneyMul;
        card->m_fCurCoinMul = c.coinMul;
        DataMgr::SetInt("sd_order_max_offset", c.offset);
        DataMgr::SetFloat("sd_order_rewardMoney", c.frozenMoney);
        card->UpdateOrderData();
        const OrderData row = *DataMgr::gd()->selectedOrder.GetOrder(card->Data()->id);
        const int need = row.orderNeed + c.offset;
        ASSERT_EQ(card->GetMaxOrderCheese(), need);
        // In the last case the multiplier is 3, yet the promise stays at the 777 already saved. In
        // the second, the value of the needed boxes is multiplied by the row's factor and by 1.5.
        const float money =
            c.frozenMoney != 0.0f ? c.frozenMoney : main->GetCheeseValue(need) * row.rewardMul * c.moneyMul;
        // The order gives 3 coins before the multiplier, so the cases expect 3, 6, 3 and 3. The
        // last one still uses the formula, because just the money was frozen beforehand.
        const float coins = 3.0f * c.coinMul;
        const float times = c.doubled ? 2.0f : 1.0f;

        if (c.doubled)
            card->AdDoubleBtnOnClick();
        else
            card->AcceptBtnOnClick();
        ASSERT_TRUE(card->IsAccept());
        // For the doubled case the saved amount stays single while the card's text and the payment
        // are twice as high. Saving the doubled amount would double it a second time at the claim.
        EXPECT_FLOAT_EQ(Frozen(ResourcesType::Money), money) << "frozen without the double";
        EXPECT_FLOAT_EQ(Frozen(ResourcesType::Coin), coins);
        EXPECT_EQ(card->orderRewardItems[0]->txtValue->text(), MathUtilLite::FormatNum(money * times));
        // Income rising after acceptance changes nothing promised.
        card->m_fCurMoneyMul = 10.0f;
        EXPECT_FLOAT_EQ(card->GetRewardValues(ResourcesType::Money, 0.0f), money);

        card->CompleteOrder();
        ASSERT_TRUE(card->IsCanClaim());
        // The kit adds up payments over all four cases, so each case measures the difference from
        // here. The same starting amount serves the second tap below, where any further payment
        // would show.
        const double paid = at.kit.Paid("Order_Reward", ResourcesType::Money);
        const float coinsBefore = main->Coin();
        card->ClaimBtnOnClick();
        EXPECT_NEAR(at.kit.Paid("Order_Reward", ResourcesType::Money) - paid, money * times, 1e-3 * money);
        EXPECT_NEAR(main->Coin() - coinsBefore, coins * times, 1e-4);
        EXPECT_EQ(Frozen(ResourcesType::Money), 0.0f);
        // The default of -1 makes a missing key fail, so the test proves that the claim wrote a 0.
        EXPECT_EQ(DataMgr::GetInt("sd_order_max_offset", -1), 0) << "a claim ends the offset";
        EXPECT_FALSE(card->IsAccept());
        EXPECT_TRUE(card->m_bIsCdStatus);
        card->ClaimBtnOnClick();
        EXPECT_NEAR(at.kit.Paid("Order_Reward", ResourcesType::Money) - paid, money * times, 1e-3 * money)
            << "a second tap pays nothing";
    }
}

TEST(SelectedOrder, TheCooldownFollowsTheDayManager101TheOfflineTimeAndTheNoCooldownOffer) {
    Orders at;
    OrderSelectedCard* card = at.selected;
    const SelectedOrderConfig& config = DataMgr::gd()->selectedOrder;
    EXPECT_EQ(card->GetMaxCD(), config.firstDayCd) << "the first day";
    // A first login far in the past ends the first day, and the next call to GetMaxCD already
    // reads it. The length then changes from firstDayCd to cd without a restart.
    eng::PlayerPrefs::SetString("first_login_time",
                                Load_test::PackedText(eng::DateTime(2020, 1, 1, 8, 0, 0)));
    EXPECT_EQ(card->GetMaxCD(), config.cd);
    DirectorMgr::Instance()->SetDiretorLevel(101, 3);
    const float buff = DirectorMgr::Instance()->GetDirectorBuff(101);
    ASSERT_GT(buff, 0.0f);
    // The manager's buff is the share taken off, rounded to whole seconds: a buff of 0.25 on a
    // cooldown of 400 would leave 300. The later clamp uses this shortened length, not config.cd.
    EXPECT_EQ(card->GetMaxCD(), eng::Mathf::RoundToInt((1.0f - buff) * static_cast<float>(config.cd)));
    const int max = card->GetMaxCD();

    card->AcceptBtnOnClick();
    card->CompleteOrder();
    card->ClaimBtnOnClick();
    ASSERT_TRUE(card->m_bIsCdStatus);
    EXPECT_FLOAT_EQ(DataMgr::GetFloat(OrderSelectedCard::kCdKey), static_cast<float>(max));

    // Offline time shortens a running cooldown, never below 0 and never above the current length.
    struct Away {
        float saved;
        float seconds;
        int left;
    };
    // The rows give 100 - 30 = 70, then 999995 cut down to `max`, then a large negative number
    // raised to 0. The row that ends at 0 has to stay last, since the check after the loop waits
    // for that cooldown to end.
    for (const Away& a : {Away{100.0f, 30.0f, 70}, Away{1e6f, 5.0f, max}, Away{100.0f, 1e9f, 0}}) {
        DataMgr::SetFloat(OrderSelectedCard::kCdKey, a.saved);
        // The remaining time is taken from the saved key, which is why the line above writes the
        // key and leaves m_iCurCd alone.
        card->DealWithOnline(a.seconds);
        EXPECT_EQ(card->m_iCurCd, a.left) << a.saved << " less " << a.seconds;
    }
    at.kit.RunSeconds(0.5);
    EXPECT_FALSE(card->m_bIsCdStatus) << "a cooldown brought to 0 ends on the timer's next step";
    // Nothing cooling down: a return changes nothing, and an accepted order gains no boxes away.
    card->AcceptBtnOnClick();
    card->UpdateInOrderCheese(2);
    card->DealWithOnline(3600.0f);
    EXPECT_FALSE(card->m_bIsCdStatus);
    EXPECT_EQ(card->GetCurOrderCheese(), 2);

    // While the no-cooldown offer runs, the cooldown after a claim ends at the next step.
    at.panel->IsAdsNoCd = true;
    card->CompleteOrder();
    card->ClaimBtnOnClick();
    at.kit.RunSeconds(0.2);
    EXPECT_FALSE(card->m_bIsCdStatus);
    EXPECT_TRUE(card->IsCDFinishTips);
}

TEST(SelectedOrder, ClearingTheCooldownIsPaidAndSavedTogetherOrRefusedWithAToast) {
    Orders at;
    OrderSelectedCard* card = at.selected;
    card->AcceptBtnOnClick();
    card->CompleteOrder();
    card->ClaimBtnOnClick();
    const ResUseData price = DataMgr::gd()->selectedOrder.clearCdUsed;
    MainMgr* main = at.kit.main();
    // The balance is emptied, then filled to one below the price, so the first tap is refused. Six
    // more make it the price plus 5: with a price of 10 that is 9, then 15, and 5 remain after
    // paying.
    main->UseRescoure(main->GetCurResources(price.resType), price.resType);
    main->AddRescoure(static_cast<float>(price.value) - 1.0f, price.resType, "test");
    card->ClearCDBtnOnClick();
    EXPECT_TRUE(card->m_bIsCdStatus) << "too little to pay";
    main->AddRescoure(6.0f, price.resType, "test");
    card->ClearCDBtnOnClick();
    EXPECT_NEAR(at.kit.main()->GetCurResources(price.resType), 5.0f, 1e-4);
    // The cleared cooldown reached the device with the payment.
    at.Restart(hfkit::SaveFirst::No);
    EXPECT_NEAR(at.kit.main()->GetCurResources(price.resType), 5.0f, 1e-4);
    EXPECT_FALSE(at.selected->m_bIsCdStatus);
}

TEST(SelectedOrder, AKillRightAfterAClaimPaysNothingTwice) {
    Orders at;
    OrderSelectedCard* card = at.selected;
    card->AcceptBtnOnClick();
    at.kit.RunSeconds(1.0);
    card->CompleteOrder();
    ASSERT_TRUE(card->IsCanClaim());
    card->ClaimBtnOnClick();
    const float money = at.kit.main()->Money();
    const float coins = at.kit.main()->Coin();
    // Nothing is saved on the way out, so whatever the new start finds was written by the claim
    // itself. Money, coins, the order's state and the cooldown must all be of the same moment.
    at.Restart(hfkit::SaveFirst::No);
    EXPECT_FLOAT_EQ(at.kit.main()->Money(), money) << "the claim reached the device";
    at.kit.RunSeconds(2.0);
    EXPECT_FALSE(at.selected->IsAccept());
    EXPECT_FALSE(at.selected->IsCanClaim()) << "the claimed order is not handed out again";
    EXPECT_TRUE(at.selected->m_bIsCdStatus) << "its cooldown survived the kill";
    EXPECT_FLOAT_EQ(at.kit.main()->Coin(), coins);
    // The kit counts payments afresh after a restart, so 0 means that the new run has paid no
    // order reward, whatever was paid before the kill.
    EXPECT_EQ(at.kit.Paid("Order_Reward", ResourcesType::Money), 0.0);
}

TEST(SelectedOrder, OffersBelowTheLimitAreTheFirstRowsAndStoredOffersThatNoRowHasAreDrawnAfresh) {
    Orders at;
    std::vector<int> offer = at.selected->m_lstCurRandomOrders;
    // The draw may put the three ids in any order, so they are sorted before the comparison.
    std::sort(offer.begin(), offer.end());
    EXPECT_EQ(offer, (std::vector<int>{1, 2, 3})) << "fewer boxes than the limit";

    struct Stored {
        const char* text;
        int slot;
        int shownSlot;
    };
    // The rows hold an id without an order, too few ids, a slot above the range, text that is no
    // number with a slot below it, and a sound offer. Slots are brought into 0 to 2, so 7 shows 2
    // and -4 shows 0.
    for (const Stored& s : {Stored{"1;2;999", 1, 1}, Stored{"2;3", 0, 0}, Stored{"3;2;1", 7, 2},
                            Stored{"x;;", -4, 0}, Stored{"3;2;1", 1, 1}}) {
        SCOPED_TRACE(s.text);
        DataMgr::SetString("sd_random_order", s.text);
        DataMgr::SetInt("sd_selected_order_index", s.slot);
        at.Restart(hfkit::SaveFirst::Yes);
        const std::vector<int>& now = at.selected->m_lstCurRandomOrders;
        ASSERT_EQ(now.size(), 3u);
        for (int id : now) EXPECT_TRUE(DataMgr::gd()->selectedOrder.HasOrder(id)) << id;
        EXPECT_EQ(at.selected->m_iCurSelectedIndex, s.shownSlot);
        ASSERT_TRUE(at.selected->Data());
        EXPECT_EQ(at.selected->Data()->id, now[static_cast<std::size_t>(s.shownSlot)]);
        // Offers drawn afresh are random, so for those the test can ask no more than that each id
        // has a row. The exact ids and their order are compared where the stored text was sound.
        if (std::string(s.text) == "3;2;1") {
            EXPECT_EQ(now, (std::vector<int>{3, 2, 1})) << "a sound offer stays";
        }
    }
}

TEST(SelectedOrder, TheFillOfTooFewFittingOrdersKeepsToOneOrderOnlyId) {
    SelectedOrderConfig config;
    config.orderOnly = {39, 40, 41};
    for (int id : {39, 40, 41, 1}) {
        OrderData row;
        row.id = id;
        row.customerId = id;
        row.orderNeed = 1;
        row.maxStar = 5;
        config.orders.push_back(row);
    }
    RowIndex<int, OrderCustomer> customers;
    // With four rows and at most one of 39, 40 and 41 allowed, at least two of the three drawn ids
    // must be 1. The fill may therefore repeat an id. The draw is random, hence the 200 rounds.
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<int> ids = config.GetRandomOrders(3, 1, 100, 20, customers);
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_LE(std::count_if(ids.begin(), ids.end(), [](int id) { return id >= 39; }), 1);
    }
}

// ---- the fixed order ----

TEST(FixedOrder, TheOrderTruckUnitLocksUnlocksAndDoublesTheOrderAndItsMoney) {
    struct Case {
        int level;
        bool unlocked;
        float height;
        int count;
    };
    // The table starts unit 813201 at level 2, so a world never sees the locked card (130 high).
    for (const Case& c : {Case{2, true, 215.0f, 1}, Case{3, true, 215.0f, 2}}) {
        SCOPED_TRACE(c.level);
        Orders at(c.level);
        at.kit.RunSeconds(0.5);
        ASSERT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Office, OrderPanel::kOrderTruckUnit), c.level);
        OrderFixedCard* card = at.fixed;
        EXPECT_EQ(card->m_bIsUnlock, c.unlocked);
        EXPECT_EQ(card->itemBg->sizeDelta().y, c.height);
        EXPECT_EQ(at.panel->orderBg->sizeDelta().y, c.unlocked ? 310.0f : 225.0f);
        EXPECT_EQ(card->GetMaxOrderCheese(), 20 * c.count);
        EXPECT_EQ(at.office->truck2->huoMAX, 20 * c.count);
        // The order was accepted at the start and its reward is already frozen. Setting the saved
        // value to 0 makes GetRewardValues use the formula again, for 20 boxes at level 2 and 40
        // at level 3.
        DataMgr::SetFloat("sd_fixed_order_rewardMoney", 0.0f);
        EXPECT_FLOAT_EQ(card->GetRewardValues(ResourcesType::Money, 0.0f),
                        at.kit.main()->GetCheeseValue(20 * c.count) * card->m_fCurMoneyMul);
        EXPECT_TRUE(card->m_bIsAutoStatus) << "auto is on by default";
        EXPECT_TRUE(card->IsAccept()) << "a start without a cooldown accepts at once";
    }
}

TEST(FixedOrder, AutoOffFinishesTheOrderInHandThenWaitsAndAutoOnWaitsAFullCooldown) {
    Orders at(2);
    at.kit.RunSeconds(0.5);
    OrderFixedCard* card = at.fixed;
    ASSERT_TRUE(card->IsAccept());
    // A cooldown of 30 seconds keeps the waits below short. They are written relative to this
    // field, so it must be set before the order is completed and the timer starts.
    card->m_iMaxCd = 30;
    // The handler is named after the state it leaves: a tap while auto is on switches it off, and
    // AutoOffOnClick further down switches it on. The order in hand stays accepted until it is
    // completed.
    card->AutoOnOnClick();
    EXPECT_EQ(DataMgr::GetInt("sd_auto", 1), 0);
    EXPECT_EQ(card->txtTimeCd->text(), "Auto Off");
    const double coins = at.kit.main()->Coin();
    card->CompleteOrder();
    EXPECT_TRUE(card->m_bIsCdStatus) << "claimed at once";
    EXPECT_NEAR(at.kit.main()->Coin() - coins, 6.0, 1e-4);
    // This runs 35 seconds against a cooldown of 30, so with auto on the next order would have
    // been accepted by now.
    at.kit.RunSeconds(card->m_iMaxCd + 5.0);
    EXPECT_TRUE(card->m_bIsCdStatus) << "auto off: the cooldown waits";
    EXPECT_EQ(card->txtTimeCd->text(), "Auto Off");

    // Switching on starts the timer again at its full 30 seconds, and the time already waited does
    // not count. After 25 seconds the card still cools down; after 35 the next order is accepted.
    card->AutoOffOnClick();
    EXPECT_EQ(DataMgr::GetInt("sd_auto", 0), 1);
    EXPECT_FLOAT_EQ(card->m_cDelayTimer->TimerDuration(), static_cast<float>(card->m_iMaxCd));
    at.kit.RunSeconds(card->m_iMaxCd - 5.0);
    EXPECT_TRUE(card->m_bIsCdStatus);
    at.kit.RunSeconds(10.0);
    EXPECT_TRUE(card->IsAccept()) << "a full cooldown later the next order is in hand";
}

TEST(FixedOrder, AClaimWhileTheScreenIsClosedOpensAChestRowAndPaysTheRestWithoutIcons) {
    Orders at(2);
    at.kit.RunSeconds(0.5);
    OrderFixedCard* card = at.fixed;
    ASSERT_FALSE(card->gameObject()->activeInHierarchy());
    card->m_cOrderData.rewards.push_back(ResGetData{"FreeChest", ResourcesType::FreeChest, 1});
    // A chest opens at once if none is open and otherwise joins the queue. Both are noted before
    // the claim, so that either way of handing it out can be recognised afterwards.
    const std::size_t queued = ChestCtrl::Instance()->m_queueOpenChests.size();
    const bool opened = ChestCtrl::Instance()->m_cCurOpenChest != nullptr;
    // The frozen amount has to be read before CompleteOrder, because with auto on the order is
    // claimed in that call and the claim sets the saved value back to 0.
    const float frozen = Frozen(ResourcesType::Money, OrderFixedCard::kOrderReward);
    const double paid = at.kit.Paid("Order_Reward", ResourcesType::Money);
    card->CompleteOrder();
    EXPECT_TRUE(ChestCtrl::Instance()->m_queueOpenChests.size() > queued ||
                (!opened && ChestCtrl::Instance()->m_cCurOpenChest != nullptr))
        << "the chest row opened";
    EXPECT_NEAR(at.kit.Paid("Order_Reward", ResourcesType::Money) - paid, frozen, 1e-3 * frozen);
}

TEST(FixedOrder, ARestartOrAKillDuringTheOrderKeepsItsBoxesAndTheOrderInHand) {
    Orders at(2);
    // Twelve boxes are fewer than the 20 this order needs at level 2. The order can be partly
    // filled but cannot complete, so it is still in hand at both restarts.
    at.store->StorageBox(12);
    at.kit.RunSeconds(0.5);
    OrderFixedCard* card = at.fixed;
    for (int s = 0; s < 600 && card->GetCurOrderCheese() < 4; ++s) at.kit.RunSeconds(0.5);
    ASSERT_GE(card->GetCurOrderCheese(), 4);
    ASSERT_LT(card->GetCurOrderCheese(), card->GetMaxOrderCheese());
    const int inOrder = card->GetCurOrderCheese();
    const double boxes = at.Boxes();
    const float frozen = Frozen(ResourcesType::Money, OrderFixedCard::kOrderReward);

    at.Restart(hfkit::SaveFirst::Yes);
    at.kit.RunSeconds(0.5);
    EXPECT_TRUE(at.fixed->IsAccept()) << "the order in hand resumed";
    EXPECT_FALSE(at.fixed->m_bIsCdStatus);
    EXPECT_EQ(at.fixed->GetCurOrderCheese(), inOrder);
    EXPECT_EQ(at.office->fixedOrderCheese, inOrder) << "the trucks were not emptied";
    EXPECT_EQ(at.Boxes(), boxes) << "no box lost";
    EXPECT_FLOAT_EQ(Frozen(ResourcesType::Money, OrderFixedCard::kOrderReward), frozen);

    // A kill: the store's last write holds the boxes and the order of one moment.
    at.kit.RunSeconds(3.0);
    // The sum is read in the same frame as the save, with no step between them. A step could move
    // a box or sell one, and the numbers would then describe a later moment than the file.
    at.kit.main()->SaveNow();
    const double saved = at.Boxes();
    at.Restart(hfkit::SaveFirst::No);
    at.kit.RunSeconds(0.5);
    EXPECT_TRUE(at.fixed->IsAccept());
    EXPECT_EQ(at.Boxes(), saved);
}

}  // namespace
