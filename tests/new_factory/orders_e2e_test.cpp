// The New Factory's orders in the real "PlayScene101": the order screen hands its orders to the order
// building's carts, porters fill them from the box store, the player claims them; the office opens the
// lanes and unlocks the fixed order with them; and the whole chain, seeded, from cows to claimed orders
// with every box accounted for across a save and reload and a kill.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "framework/camera/action_center.h"
#include "framework/save/data_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "meta_screens/order_panel.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "new_factory/orders/order_building.h"
#include "new_factory/orders/order_cart.h"
#include "new_factory/packing/packed_cheeses.h"
#include "scenes/new_factory_milk_builders.h"

namespace {

using hfkit::Counters;
using hfkit::HeadFactoryKit;
using Work = OrderCart::WorkStatus;

constexpr int kCartsUnit = 832;
constexpr int kCartsData = 813201;

OrderBuilding* Orders() {
    auto* area = MainMgr::Instance()->GetBArea<OrderArea>(BAreaType::OrderArea);
    return area ? area->GetOrderBuilding() : nullptr;
}

PackedCheeses* Store() {
    auto* area = MainMgr::Instance()->GetBArea<CheesePackingArea>(BAreaType::Packing);
    return area ? area->packedCheeses.get() : nullptr;
}

OrderCart* Cart(int lane) {
    return Orders()->lstOrderCarts[static_cast<std::size_t>(lane)].get();
}

double Figure(const Counters& figures, const std::string& name) {
    const auto found = figures.find(name);
    return found == figures.end() ? -1.0 : hfkit::AsNumber(found->second).value_or(-1.0);
}

// The office at level 2, where unit 832 goes up to 2.
hfkit::KitOptions NewFactory(int carts) {
    return {.scene = "PlayScene101",
            .seed = 7,
            .storeInts = {{hfkit::UnitLevelKey(kCartsUnit, kCartsData, 101), carts},
                          {hfkit::BuildingLevelKey(8, 81, 101), 2}}};
}

TEST(NewFactoryOrders, AnAcceptedSelectedOrderDrivesItsCartInIsFilledFromTheStoreAndDrivesItOut) {
    HeadFactoryKit kit(NewFactory(1));
    kit.Build();
    OrderPanel* panel = OrderPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->orderMgr.get(), Orders()) << "the screen routes to the order building";
    OrderSelectedCard* card = panel->orderSelected.get();
    ASSERT_NE(card, nullptr);
    Store()->AddCheeseBox(30);
    const int stored = Store()->m_iCurStorage;
    card->AcceptBtnOnClick();
    EXPECT_TRUE(card->IsAccept()) << "the cart took the order";
    EXPECT_EQ(Cart(0)->m_eCurWork, Work::ToLoadCheese);
    const int need = card->GetMaxOrderCheese();
    ASSERT_GT(need, 0);
    ASSERT_TRUE(kit.harness().StepUntil([&] { return card->IsCanClaim(); }, 60 * 120));
    EXPECT_EQ(Cart(0)->m_eCurWork, Work::ToUploadCheese);
    EXPECT_EQ(Orders()->m_lSoldBoxes, need);
    EXPECT_EQ(Figure(kit.Figures(), "flow.boxes.sold"), need);
    const int finished = panel->orderSaveNumb;
    card->ClaimBtnOnClick();
    EXPECT_EQ(panel->orderSaveNumb, finished) << "the completion was counted once, when it filled";
    ASSERT_TRUE(kit.harness().StepUntil([&] { return Cart(0)->m_eCurWork == Work::None; }, 60 * 60));
    EXPECT_EQ(Orders()->BoxesInHands(), 0);
    EXPECT_EQ(Store()->m_lTaken, Orders()->m_lSoldBoxes) << "every box taken from the store was delivered";
    EXPECT_GE(Store()->m_iCurStorage, stored - need);
}

TEST(NewFactoryOrders, Unit832AtStartOpensItsLanesAloneAndAnUpgradeAlsoUnlocksTheFixedOrder) {
    HeadFactoryKit kit(NewFactory(1));
    int told = 0;
    kit.Build();
    GameEvent::FixedOrderUnlockStatus.Add(kit.main(), [&told] { ++told; });
    OrderFixedCard* fixed = OrderPanel::Instance()->orderFixed.get();
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(Cart(0)->IsUnlock());
    EXPECT_FALSE(Cart(1)->IsUnlock());
    EXPECT_FALSE(fixed->m_bIsUnlock);
    EXPECT_FALSE(Orders()->IsUnlockFixedOrder());

    BUpgradeCtrl* ctrl = BUpgradeCtrl::Instance();
    ctrl->UpdateSelecteBuilding(BAreaType::Office, 81);
    ASSERT_TRUE(ctrl->UpgradeUnit(kCartsData));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Cart(1)->IsUnlock());
    EXPECT_FALSE(Cart(2)->IsUnlock());
    EXPECT_TRUE(fixed->m_bIsUnlock) << "the fixed order unlocks with its cart";
    EXPECT_EQ(Orders()->UnlockFixedCarts(), 1);
    // A restart applies the saved level without telling the card.
    kit.Restart();
    GameEvent::FixedOrderUnlockStatus.Add(kit.main(), [&told] { ++told; });
    kit.RunSeconds(1.0);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Cart(1)->IsUnlock());
    EXPECT_TRUE(OrderPanel::Instance()->orderFixed->m_bIsUnlock);
}

TEST(NewFactoryOrders, AnOfficeWithoutAnOrderAreaLogsItsCartUnitsAndActsOnNothing) {
    HeadFactoryKit kit(NewFactory(1));
    kit.Build({scenes::BuildNewFactoryOffice});
    auto* offices = kit.main()->GetBArea<FactoryOffice>(BAreaType::Office);
    ASSERT_NE(offices, nullptr);
    EXPECT_EQ(offices->GetOffice()->orderMgr.get(), nullptr);
    EXPECT_TRUE(kit.harness().log().Contains("Office: no order building for unit OrderTruckNumber"));
    EXPECT_TRUE(kit.harness().log().Contains("Office: no order building for unit OrderTruckSpeed"));
    BUpgradeCtrl* ctrl = BUpgradeCtrl::Instance();
    ctrl->UpdateSelecteBuilding(BAreaType::Office, 81);
    EXPECT_TRUE(ctrl->UpgradeUnit(kCartsData));
    kit.RunSeconds(1.0);
}

}  // namespace

namespace {

// The player's part, through the calls the order screen makes: claim a full selected order, accept an
// offered one. The money each claim pays is added up from the frozen rewards as they are cleared.
struct OrderDesk {
    double paidMoney = 0.0;
    int claims = 0;
    float fixedFrozen = 0.0f;

    void Play() {
        OrderPanel* panel = OrderPanel::Instance();
        OrderSelectedCard* selected = panel->orderSelected.get();
        if (selected->IsCanClaim()) {
            paidMoney += selected->GetRewardValues(ResourcesType::Money, 0.0f);
            ++claims;
            selected->ClaimBtnOnClick();
        } else if (!selected->IsAccept() && !selected->m_bIsCdStatus) {
            selected->AcceptBtnOnClick();
        }
    }
    // Each frame: a fixed order claims itself the frame it fills.
    void Watch() {
        const float frozen = DataMgr::GetFloat("sd_fixed_order_rewardMoney", 0.0f);
        if (fixedFrozen > 0.0f && frozen == 0.0f) {
            paidMoney += fixedFrozen;
            ++claims;
        }
        fixedFrozen = frozen;
    }
    // Plays every 5 s for `seconds`, or until `stop` holds; false when it never did.
    bool Run(HeadFactoryKit& kit, double seconds, const std::function<bool()>& stop = {}) {
        const double frameTime = kit.harness().frameTime();
        const int frames = static_cast<int>(seconds / frameTime);
        for (int frame = 0; frame < frames; ++frame) {
            kit.RunSeconds(frameTime);
            Watch();
            if (frame % 300 == 0) Play();
            if (stop && stop()) return true;
        }
        return !stop;
    }
};

// Boxes out of the store: in the order porters' hands (held for the store's room too) and delivered.
struct Boxes {
    int store;
    int hands;
    std::int64_t sold;
    int selected;
    int fixed;
    int finished;
};

Boxes Now() {
    OrderPanel* panel = OrderPanel::Instance();
    return {Store()->m_iCurStorage,
            Orders()->BoxesInHands(),
            Orders()->m_lSoldBoxes,
            panel->orderSelected->GetCurOrderCheese(),
            panel->orderFixed->GetCurOrderCheese(),
            panel->orderSaveNumb};
}

void ExpectBooksBalance(const Counters& f, int storedAtStart, std::int64_t soldAtStart, int returnedAtStart) {
    EXPECT_EQ(Figure(f, "flow.boxes.closed") + storedAtStart,
              Figure(f, "goods.boxes.machine") + Figure(f, "goods.boxes.porters") +
                  Figure(f, "goods.boxes.store") + Figure(f, "flow.boxes.taken"))
        << "closed boxes are at the machines, carried, stored or taken by the order porters";
    EXPECT_EQ(
        Figure(f, "flow.boxes.taken") + returnedAtStart,
        Figure(f, "goods.boxes.carriers") + Figure(f, "flow.boxes.sold") - static_cast<double>(soldAtStart))
        << "every box the order porters took is in their hands or delivered";
}

TEST(NewFactoryOrders, SeededFromCowsToClaimedOrdersEveryBoxIsAccountedForAcrossASaveAndAKill) {
    hfkit::KitOptions options = NewFactory(3);
    options.storeInts[hfkit::BuildingLevelKey(8, 81, 101)] = 3;
    // A stocked store, so that orders fill and are claimed while the cows' milk comes down the line.
    constexpr int kStocked = 40;
    options.storeInts["st_storage_cheese_box_101"] = kStocked;
    HeadFactoryKit kit(options);
    kit.Build();
    OrderDesk desk;
    desk.Run(kit, 8.0 * 60.0);
    Counters f = kit.Figures();
    ASSERT_GT(Figure(f, "flow.boxes.sold"), 0.0) << "boxes reached the orders";
    EXPECT_GT(desk.claims, 0) << "orders were claimed";
    EXPECT_GT(Figure(f, "orders"), 0.0);
    ExpectBooksBalance(f, kStocked, 0, 0);
    EXPECT_NEAR(kit.Paid("order_reward", ResourcesType::Money), desk.paidMoney, 1e-4 * desk.paidMoney + 1e-3)
        << "each claim pays its frozen reward once";
    for (const char* wrong : {"数据有问题！！", "包装芝士块出错！！", "拾取失败！！", "OrderBuilding:"})
        EXPECT_FALSE(kit.harness().log().Contains(wrong)) << wrong;

    // Save and reload while an order fills (a porter underway, when one sets out within two minutes): boxes
    // in hand go back to the store, the orders keep their boxes.
    desk.Run(kit, 120.0, [] { return Orders()->BoxesInHands() > 0; });
    const Boxes saved = Now();
    kit.Restart(hfkit::SaveFirst::Yes);
    Boxes back = Now();
    EXPECT_EQ(back.sold, saved.sold);
    EXPECT_EQ(back.selected, saved.selected);
    EXPECT_EQ(back.fixed, saved.fixed);
    EXPECT_EQ(back.finished, saved.finished);
    f = kit.Figures();
    const double stacked = Figure(f, "flow.boxes.closed");
    // The packing line goes on stacking during the restart's second; nothing else joins the store.
    const double gained = back.store + back.hands - (saved.store + saved.hands);
    EXPECT_GE(gained, 0.0) << "the boxes in hand came back";
    EXPECT_LE(gained, stacked + 2.0);
    for (int lane = 0; lane < Orders()->LaneCount(); ++lane)
        if (Cart(lane)->m_eCurWork != Work::None) {
            EXPECT_EQ(Cart(lane)->m_eCurWork, Work::Loading) << lane;
        }
    desk = OrderDesk{};
    desk.Run(kit, 2.0 * 60.0);
    ExpectBooksBalance(kit.Figures(), saved.store, saved.sold, saved.hands);
    EXPECT_NEAR(kit.Paid("order_reward", ResourcesType::Money), desk.paidMoney, 1e-4 * desk.paidMoney + 1e-3);

    // A kill: only what the last save held comes back, and it comes back whole.
    desk.Run(kit, 7.0);
    const Boxes before = Now();
    kit.Restart(hfkit::SaveFirst::No);
    const Boxes reloaded = Now();
    EXPECT_LE(reloaded.sold, before.sold);
    EXPECT_LE(reloaded.finished, before.finished);
    const std::int64_t soldAtLoad = reloaded.sold;
    desk = OrderDesk{};
    desk.Run(kit, 2.0 * 60.0);
    f = kit.Figures();
    EXPECT_GE(Figure(f, "flow.boxes.sold"), static_cast<double>(soldAtLoad));
    EXPECT_NEAR(kit.Paid("order_reward", ResourcesType::Money), desk.paidMoney, 1e-4 * desk.paidMoney + 1e-3)
        << "no claim is paid again after the kill";
    for (const char* wrong : {"数据有问题！！", "OrderBuilding:"})
        EXPECT_FALSE(kit.harness().log().Contains(wrong)) << wrong;
}

}  // namespace
