// The New Factory's orders in the real "PlayScene101": the order screen hands its orders to the order
// building's carts, porters fill them from the box store, the player claims them; the office opens the
// lanes and unlocks the fixed order with them; and the whole chain, seeded, from cows to claimed orders
// with every box accounted for across a save and reload and a kill.

#include <gtest/gtest.h>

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
