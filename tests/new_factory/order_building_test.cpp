// The New Factory's order building by its parts: what a porter may fetch for its lane's cart, lanes sharing
// an order never bringing more than it needs, the carts' drive-in, bay and drive-out as orders are
// accepted and completed, boxes an order no longer takes, and lanes that lack a part.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/order_base.h"
#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/orders/order_building.h"
#include "new_factory/orders/order_cart.h"
#include "new_factory/packing/goods_shelf.h"
#include "new_factory/packing/packed_cheeses.h"

namespace {

using Work = OrderCart::WorkStatus;

// An order of a fixed need; like the order cards, it completes once full, also when a carrier takes it.
class TestOrder : public OrderBase {
public:
    // Boxes delivered so far. The tests also set it directly to stage an order that is already
    // full.
    int cur = 0;
    int need = 0;
    // Counts each accept the order hears, including one that changes nothing in the cart.
    int accepted = 0;
    // Dock points this at the building's OrderComplete, so completion runs inside the call that
    // delivers the last box.
    std::function<void()> onFull;

    int GetCurOrderCheese() override { return cur; }
    int GetMaxOrderCheese() override { return need; }
    // The argument is the new total, not the number added. Without the check on need, an order
    // that needs 0 would complete on its first update, as 0 is not below 0.
    void UpdateInOrderCheese(int num) override {
        cur = num;
        if (need > 0 && cur >= need && onFull) onFull();
    }
    void AcceptStatus() override {
        ++accepted;
        if (need > 0 && cur >= need && onFull) onFull();
    }
};

// Lane 0 serves the selected order, the others the fixed one. The porters stand at their store and
// put-down cells (their walks end at once); the carts drive real routes at 10 units a second.
struct Dock {
    // Builds the whole dock by hand: areas, store, orders, routes and one cart, porter and door
    // per lane. The parts are linked before the world starts; capacity, cart speed and the number
    // of open lanes are set after it.
    explicit Dock(int lanes = 3, int carry = 2, std::vector<OrderType> types = {}) : world(101, false) {
        eng::testing::Harness& h = world.harness;
        packing = h.Add<CheesePackingArea>("Packing");
        store = h.Add<PackedCheeses>("Store", packing->transform());
        packing->packedCheeses = store;
        store->lstPutDownPoints = {h.Add<PathCell>("StorePutDown", store->transform())};
        area = h.Add<OrderArea>("OrderArea");
        building = h.Add<OrderBuilding>("OrderBuilding", area->transform());
        area->lstBuildings = {building};
        selected = h.Add<TestOrder>("Selected");
        fixed = h.Add<TestOrder>("Fixed");
        // These callbacks keep a pointer to this Dock, so it must stay where it was built.
        selected->onFull = [this] { building->OrderComplete(OrderType::SelectedOrder); };
        fixed->onFull = [this] { building->OrderComplete(OrderType::FixedOrder); };
        // A type other than the two known ones gets no order, which is how a test makes a lane
        // that can't be served.
        building->getOrder = [this](OrderType type) -> OrderBase* {
            return type == OrderType::SelectedOrder ? selected : type == OrderType::FixedOrder ? fixed : nullptr;
        };
        building->isCanAcceptFixedOrder = [this] { return fixedTakesCarts; };
        building->buildingDoors = h.CreateObject("Doors")->transform();
        building->startPoint = {Cell("Start0", {-10.0f, 0.0f, 5.0f}), Cell("Start1", {-5.0f, 0.0f, 5.0f})};
        building->endPoint = {Cell("End0", {5.0f, 0.0f, 3.0f}), Cell("End1", {10.0f, 0.0f, 3.0f})};
        for (int i = 0; i < lanes; ++i) {
            const std::string n = std::to_string(i);
            const float x = 3.0f * static_cast<float>(i);
            h.CreateObject("Door" + n, building->buildingDoors.get());
            auto* cart = h.Add<OrderCart>("Cart" + n);
            // Given types apply by lane index and lanes past the end of the list take the default.
            // With no list, three lanes are selected, fixed, fixed.
            cart->orderType = i < static_cast<int>(types.size()) ? types[static_cast<std::size_t>(i)]
                              : i == 0                            ? OrderType::SelectedOrder
                                                                  : OrderType::FixedOrder;
            cart->orderPoint = Cell("OrderPoint" + n, {x, 0.0f, 0.0f});
            cart->leavePoint = Cell("LeavePoint" + n, {x, 0.0f, 1.0f});
            cart->backPoint = Cell("BackPoint" + n, {x, 0.0f, 4.0f});
            building->lstOrderCarts.emplace_back(cart);
            auto* porter = h.Add<GoodsPorter>("OrderPorter" + n);
            porter->transform()->SetPosition({x, 0.0f, -3.0f});
            porter->m_iCarryCount = carry;
            porter->startPoint = h.Add<PathCell>("Home", porter->transform());
            building->lstBoxPorters.emplace_back(porter);
            store->lstPutUpPoints.emplace_back(Cell("StorePutUp" + n, {x, 0.0f, -3.0f}));
            building->lstWorkerPutDown.emplace_back(Cell("PutDown" + n, {x, 0.0f, -3.0f}));
        }
        world.Start();
        // The new base counts once the call below recomputes the limit. The test of a full store
        // relies on exactly 56.
        store->m_iBaseMax = 56;
        store->UpdateStorageMax();
        building->UpdateOrderCartSpeed(1.0f, false);
        building->UpdateOrderCarts(lanes, false);
    }
    PathCell* Cell(const std::string& name, eng::Vector3 at) {
        auto* cell = world.harness.Add<PathCell>(name);
        cell->transform()->SetPosition(at);
        return cell;
    }
    // The index is not checked, so the lane must be one that the constructor made.
    OrderCart* Cart(int lane) const { return building->lstOrderCarts[static_cast<std::size_t>(lane)].get(); }
    // Steps until the cart is in that state; false after `seconds`.
    bool Until(int lane, Work state, double seconds = 10.0) {
        // Seconds become frames at 60 a second: the default 10 allows 600 steps.
        return world.harness.StepUntil([&] { return Cart(lane)->m_eCurWork == state; },
                                       static_cast<int>(seconds * 60.0));
    }

    // Declared first, so the harness exists before the constructor's body uses it and outlives the
    // other members. The pointers below refer to objects made through it.
    economy_test::World world;
    CheesePackingArea* packing = nullptr;
    PackedCheeses* store = nullptr;
    OrderArea* area = nullptr;
    OrderBuilding* building = nullptr;
    TestOrder* selected = nullptr;
    TestOrder* fixed = nullptr;
    // Read by the building's callback at each call, so a test can change it midway.
    bool fixedTakesCarts = false;
};

// The request is granted for the smallest of three numbers: with 3 free, a carry of 2 and 1
// missing, the porter gets 1. A refused request must leave the store's free count as it was.
TEST(OrderBuilding, APorterFetchesTheLeastOfTheFreeBoxesItsCarryAndWhatTheOrderStillMisses) {
    struct Row {
        int free;
        int carry;
        int missing;
        bool atBay;
        bool fetches;
        int carried;
        int freeAfter;
    };
    const Row rows[] = {
        {3, 2, 1, true, true, 1, 2},   // the order misses one box
        {5, 2, 5, true, true, 2, 3},   // the carry
        {0, 2, 5, true, false, 0, 0},  // no free box: 1 is asked for and refused
        {3, 2, 0, true, false, 0, 3},  // the order needs nothing
        {3, 2, 5, false, false, 0, 3}, // the cart is not open at its bay
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.free << " free, carry " << row.carry << ", " << row.missing
                                        << " missing");
        Dock dock(1, row.carry);
        dock.store->AddCheeseBox(row.free);
        dock.selected->need = row.missing;
        // Accepting as resumed opens the cart at its bay at once, so no frames have to be stepped
        // before the request.
        if (row.atBay) dock.building->OrderAccept(OrderType::SelectedOrder, true, 0);
        int carried = 0;
        PathCellList up, down;
        EXPECT_EQ(dock.building->TryGetPorterWorkPath(0, row.carry, carried, up, down), row.fetches);
        if (row.fetches) {
            EXPECT_EQ(carried, row.carried);
            ASSERT_EQ(up.size(), 1u);
            EXPECT_EQ(up[0].get(), dock.store->GetPutUpPoint(0));
            EXPECT_EQ(down[0].get(), dock.building->lstWorkerPutDown[0].get());
        }
        // Granting a request lowers only the count of free boxes: 3 free with 1 granted leaves 2,
        // while the stored count still reads 3.
        EXPECT_EQ(dock.store->m_iPrepareStorage, row.freeAfter);
        EXPECT_EQ(dock.store->m_iCurStorage, row.free) << "a reservation takes nothing yet";
    }
}

TEST(OrderBuilding, TwoFixedLanesNeverBringMoreThanTheOrderNeedsAndEveryBoxTakenIsDelivered) {
    // With a carry of 2, two lanes could bring 4 for a need of 3, so one porter has to take a
    // smaller load. A need of 7 tests the same over several trips.
    for (const int need : {3, 4, 7}) {
        SCOPED_TRACE(need);
        Dock dock(3, 2);
        dock.store->AddCheeseBox(20);
        dock.fixed->need = need;
        dock.building->OrderAccept(OrderType::FixedOrder, false, 0);
        int most = 0;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            dock.world.harness.Step();
            // Sampled every frame, because too many boxes underway would no longer show once the
            // order is full.
            most = std::max(most, dock.fixed->cur + dock.building->OnTheWay(1) + dock.building->OnTheWay(2));
        }
        EXPECT_EQ(dock.fixed->cur, need);
        EXPECT_LE(most, need) << "boxes on the way and in the order never pass the need";
        EXPECT_EQ(dock.store->m_iCurStorage, 20 - need);
        // The free count must meet the stored count again at the end, 13 and 13 for a need of 7. A
        // difference would be a reservation never used or released.
        EXPECT_EQ(dock.store->m_iPrepareStorage, 20 - need);
        EXPECT_EQ(dock.building->BoxesInHands(), 0);
        EXPECT_EQ(dock.building->m_lSoldBoxes, need);
        // Taken equals sold, so no box was fetched in excess.
        EXPECT_EQ(dock.store->m_lTaken, need);
        for (int lane : {1, 2}) EXPECT_EQ(dock.Cart(lane)->m_eCurWork, Work::None) << "both drove out";
        EXPECT_EQ(dock.Cart(0)->m_eCurWork, Work::None) << "the selected cart took no part";
    }
}

// The store starts one short of its limit of 56, so the single box sent back fills it and the next
// two have nowhere to go.
TEST(OrderBuilding, BoxesAnOrderNoLongerTakesGoBackToTheStoreAndTheRestWaitsForRoom) {
    Dock dock(1, 2);
    dock.store->AddCheeseBox(55);
    dock.selected->need = 1;
    dock.building->OrderAccept(OrderType::SelectedOrder, true, 0);
    // Firing this cell's event with a number stands for a porter arriving with that many boxes. It
    // skips the reservation, which would never have granted two for one missing.
    PathCell* down = dock.building->lstWorkerPutDown[0].get();
    // Two boxes come for one missing: one fills the order, one goes back.
    down->InvokeEvent(std::any(2));
    EXPECT_EQ(dock.selected->cur, 1);
    EXPECT_EQ(dock.building->m_lSoldBoxes, 1);
    EXPECT_EQ(dock.store->m_iCurStorage, 56);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::SoldCheeseBox(), 0), 1);
    // The cart drives out: what arrives now fills nothing, and a full store keeps it in hand until room.
    down->InvokeEvent(std::any(2));
    EXPECT_EQ(dock.selected->cur, 1);
    EXPECT_EQ(dock.building->BoxesInHands(), 2);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::CarryBoxTag("OrderPorter0"), 0), 2);
    // Room for one box takes one of the two from the porter's hands: the store goes from 56 to 55
    // and back to 56, and the saved carry follows from 2 to 1.
    dock.store->RemoveCheeseBox(1);
    dock.world.harness.StepSeconds(0.5);
    EXPECT_EQ(dock.building->BoxesInHands(), 1);
    EXPECT_EQ(dock.store->m_iCurStorage, 56);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::CarryBoxTag("OrderPorter0"), 0), 1);
}

TEST(OrderCart, AResumedOrderOpensAtTheBayAndANewOneDrivesInFirst) {
    Dock dock(2, 2);
    dock.selected->need = 5;
    dock.fixed->need = 5;
    dock.building->OrderAccept(OrderType::SelectedOrder, true, 2);
    EXPECT_EQ(dock.Cart(0)->m_eCurWork, Work::Loading) << "nothing is driven in";
    EXPECT_EQ(dock.Cart(0)->transform()->position(), dock.Cart(0)->orderPoint->position());
    dock.building->OrderAccept(OrderType::FixedOrder, false, 0);
    EXPECT_EQ(dock.Cart(1)->m_eCurWork, Work::ToLoadCheese);
    EXPECT_EQ(dock.Cart(1)->curStatus, AStatus::Move);
    ASSERT_TRUE(dock.Until(1, Work::Loading));
    EXPECT_LT(eng::Vector3::Distance(dock.Cart(1)->transform()->position(), dock.Cart(1)->orderPoint->position()),
              0.02f);
    EXPECT_EQ(dock.selected->accepted, 1);
    EXPECT_EQ(dock.fixed->accepted, 1);
    // A second accept while loading changes nothing in the cart, but the order hears it.
    dock.building->OrderAccept(OrderType::FixedOrder, false, 0);
    EXPECT_EQ(dock.Cart(1)->m_eCurWork, Work::Loading);
    EXPECT_EQ(dock.fixed->accepted, 2);
}

// The order finds itself full while being accepted and reports completion from inside that call,
// so the cart is already leaving when OrderAccept returns.
TEST(OrderCart, AResumedOrderThatIsAlreadyFullSendsTheCartAwayInsteadOfIntoTheBay) {
    Dock dock(1, 2);
    dock.selected->need = 5;
    dock.selected->cur = 5;
    dock.building->OrderAccept(OrderType::SelectedOrder, true, 5);
    EXPECT_EQ(dock.Cart(0)->m_eCurWork, Work::ToUploadCheese);
    EXPECT_TRUE(dock.Until(0, Work::None));
}

TEST(OrderCart, AnAcceptDuringTheDriveOutWaitsForItAndDrivesInOneFrameAfter) {
    Dock dock(1, 2);
    dock.selected->need = 5;
    dock.building->OrderAccept(OrderType::SelectedOrder, true, 0);
    dock.building->OrderComplete(OrderType::SelectedOrder);
    dock.world.harness.StepSeconds(1.0);
    ASSERT_EQ(dock.Cart(0)->m_eCurWork, Work::ToUploadCheese);
    // Accepted twice, so a repeat during the wait is covered as well.
    dock.building->OrderAccept(OrderType::SelectedOrder, false, 0);
    dock.building->OrderAccept(OrderType::SelectedOrder, false, 0);
    EXPECT_EQ(dock.Cart(0)->m_eCurWork, Work::ToUploadCheese) << "it finishes the drive-out";
    ASSERT_TRUE(dock.Until(0, Work::None));
    EXPECT_EQ(dock.Cart(0)->transform()->position(),
              dock.building->endPoint.back()->position() - eng::Vector3::up * OrderCart::kHideDepth);
    // The waiting accept is acted on one step after the cart becomes idle, which is why the idle
    // state can be seen above.
    dock.world.harness.Step();
    EXPECT_EQ(dock.Cart(0)->m_eCurWork, Work::ToLoadCheese);
    EXPECT_TRUE(dock.Until(0, Work::Loading));
}

TEST(OrderCart, ACompletionWhileHiddenShowsTheCartClosedAtItsBayAfter07SecondsAndOneDuringTheDriveInCutsIt) {
    Dock dock(2, 2);
    OrderCart* hidden = dock.Cart(0);
    const eng::Vector3 bay = hidden->orderPoint->position();
    dock.building->OrderComplete(OrderType::SelectedOrder);
    // The two waits bracket the 0.7 second delay: 0.65 is before it and 0.75 after it.
    dock.world.harness.StepSeconds(0.65);
    EXPECT_LT(hidden->transform()->position().y, -5.0f) << "still out of sight";
    dock.world.harness.StepSeconds(0.1);
    // The cart may already be rolling. In the 0.05 seconds since it appeared it covers about half
    // a unit at 10 units a second, within the tolerance of 1.
    EXPECT_LT(eng::Vector3::Distance(hidden->transform()->position(), bay), 1.0f) << "shown at its bay";
    EXPECT_TRUE(dock.Until(0, Work::None));

    dock.fixed->need = 5;
    dock.building->OrderAccept(OrderType::FixedOrder, false, 0);
    dock.world.harness.StepSeconds(1.2);
    ASSERT_EQ(dock.Cart(1)->m_eCurWork, Work::ToLoadCheese);
    dock.building->OrderComplete(OrderType::FixedOrder);
    // Remembers whether loading was seen on any frame, since the final state alone can't show that
    // it was skipped.
    bool loaded = false;
    ASSERT_TRUE(dock.world.harness.StepUntil(
        [&] {
            loaded = loaded || dock.Cart(1)->m_eCurWork == Work::Loading;
            return dock.Cart(1)->m_eCurWork == Work::None;
        },
        60 * 20));
    EXPECT_FALSE(loaded) << "the drive-in was cut short";
}

TEST(OrderBuilding, ALaneOpenedByAnUpgradeJoinsAnAcceptedFixedOrderOnAutoAndLoadingCartsStay) {
    Dock dock(3, 2);
    // No boxes are put in the store in this test, so the order can't fill and lane 1's cart stays
    // loading throughout.
    dock.fixed->need = 40;
    // Closing a lane hides its cart and shows its door; opening it does the reverse.
    dock.building->UpdateOrderCarts(2, false);
    EXPECT_FALSE(dock.Cart(2)->gameObject()->activeSelf());
    EXPECT_TRUE(dock.building->buildingDoors->GetChild(2)->gameObject()->activeSelf());
    EXPECT_EQ(dock.building->UnlockFixedCarts(), 1);
    dock.building->OrderAccept(OrderType::FixedOrder, false, 0);
    ASSERT_TRUE(dock.Until(1, Work::Loading));
    // The building may take fixed carts in both passes, so the upgrade flag alone decides. The
    // lane is already open in the second pass, and its cart is still sent.
    for (const bool upgrade : {false, true}) {
        SCOPED_TRACE(upgrade);
        dock.fixedTakesCarts = true;
        dock.building->UpdateOrderCarts(3, upgrade);
        EXPECT_TRUE(dock.Cart(2)->gameObject()->activeSelf());
        EXPECT_FALSE(dock.building->buildingDoors->GetChild(2)->gameObject()->activeSelf());
        EXPECT_EQ(dock.Cart(2)->m_eCurWork, upgrade ? Work::ToLoadCheese : Work::None)
            << "only an upgrade sends the new lane's cart";
        EXPECT_EQ(dock.Cart(1)->m_eCurWork, Work::Loading);
        EXPECT_EQ(dock.Cart(0)->m_eCurWork, Work::None);
    }
    EXPECT_TRUE(dock.building->IsUnlockFixedOrder());
    EXPECT_EQ(dock.building->UnlockFixedCarts(), 2);
}

TEST(OrderBuilding, ALaneWhoseCartHasNoOrderIsLoggedAndStaysClosed) {
    Dock dock(3, 2, {OrderType::SelectedOrder, OrderType::None, OrderType::FixedOrder});
    EXPECT_TRUE(dock.world.harness.log().Contains("OrderBuilding: lane 1's cart has no None order"));
    EXPECT_FALSE(dock.Cart(1)->gameObject()->activeSelf());
    EXPECT_TRUE(dock.building->buildingDoors->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(dock.Cart(2)->gameObject()->activeSelf());
    int carried = 0;
    PathCellList up, down;
    dock.store->AddCheeseBox(3);
    EXPECT_FALSE(dock.building->TryGetPorterWorkPath(1, 2, carried, up, down));
    // Lane 7 is past the three that exist and must be refused like the closed one.
    EXPECT_FALSE(dock.building->TryGetPorterWorkPath(7, 2, carried, up, down));
    // Neither refusal reserved anything: all 3 boxes are still free.
    EXPECT_EQ(dock.store->m_iPrepareStorage, 3);
}

}  // namespace
