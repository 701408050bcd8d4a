/*
 * Runs the order lanes; a lane number picks the cart, porter, put-down cell and door that belong
 * together. InitShow sizes the counters per lane, finds the box store and listens to the path
 * cells, while the carts are set up by the first call that needs them. A porter's trip starts in
 * TryGetPorterWorkPath, which books boxes with the store, and ends in PutIntoCart, which loads the
 * cart. What the order does not take waits in m_lstCarryBack until ReturnToStore gets it placed,
 * and SaveCarry keeps the boxes in hand across a restart.
 */
#include "new_factory/orders/order_building.h"

#include <algorithm>
#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/orders/order_cart.h"
#include "new_factory/packing/goods_shelf.h"
#include "new_factory/packing/packed_cheeses.h"

namespace {

template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    // An index outside the list and an empty entry both give null, so the lists of the lanes may
    // differ in length.
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

int Count(const std::any& value) {
    // A value that is not an int counts as 0, and so does a negative one.
    const int* n = std::any_cast<int>(&value);
    return n ? std::max(0, *n) : 0;
}

}  // namespace

// ---- lanes ----

OrderCart* OrderBuilding::Cart(int lane) const {
    return At(lstOrderCarts, lane);
}

GoodsPorter* OrderBuilding::Porter(int lane) const {
    return At(lstBoxPorters, lane);
}

bool OrderBuilding::LaneWorks(int lane) const {
    const OrderCart* cart = Cart(lane);
    if (!cart || !Porter(lane) || !At(lstWorkerPutDown, lane)) return false;
    // Before InitOrderCarts no cart has been given its order, so a missing one counts against the
    // lane only afterwards.
    if (m_bIsInitCar && !cart->m_cOrder) return false;
    const PackedCheeses* store = packedCheeses.get();
    // A missing store does not close the lane here; a store without a put-up cell for it does.
    return !store || store->GetPutUpPoint(lane);
}

// Goes through the tests of LaneWorks in the same order to log the first that fails, so a
// condition added there belongs here too.
void OrderBuilding::CheckLane(int lane) {
    const OrderCart* cart = Cart(lane);
    if (!cart || !Porter(lane) || !At(lstWorkerPutDown, lane))
        eng::Log::Format(eng::LogLevel::Error,
                         "OrderBuilding: lane {} lacks its cart, porter or put-down cell; it stays closed", lane);
    else if (m_bIsInitCar && !cart->m_cOrder)
        eng::Log::Format(eng::LogLevel::Error, "OrderBuilding: lane {}'s cart has no {} order; it stays closed",
                         lane, eng::EnumName(cart->orderType));
    else if (const PackedCheeses* store = packedCheeses.get(); store && !store->GetPutUpPoint(lane))
        eng::Log::Format(eng::LogLevel::Error,
                         "OrderBuilding: the box store has no put-up cell for lane {}; it stays closed", lane);
}

void OrderBuilding::ShowDoor(int lane, bool shown) {
    eng::Transform* doors = buildingDoors.get();
    // Child n of the doors belongs to lane n, and a shown door marks a closed lane.
    if (doors && lane >= 0 && static_cast<std::size_t>(lane) < doors->childCount())
        doors->GetChild(static_cast<std::size_t>(lane))->gameObject()->SetActive(shown);
}

int OrderBuilding::BoxesInHands() const {
    int held = 0;
    for (int lane = 0; lane < LaneCount(); ++lane) {
        if (const GoodsPorter* porter = Porter(lane)) held += porter->m_iInHands;
        // The list is empty until InitShow has sized it, hence the check.
        if (static_cast<std::size_t>(lane) < m_lstCarryBack.size())
            held += m_lstCarryBack[static_cast<std::size_t>(lane)];
    }
    return held;
}

int OrderBuilding::OnTheWay(int tag) const {
    return tag >= 0 && static_cast<std::size_t>(tag) < m_lstOnTheWay.size()
               ? m_lstOnTheWay[static_cast<std::size_t>(tag)]
               : 0;
}

// ---- set-up ----

void OrderBuilding::InitShow() {
    const std::size_t lanes = lstBoxPorters.size();
    m_lstOnTheWay.assign(lanes, 0);
    m_lstCarryBack.assign(lanes, 0);
    for (int lane = 0; lane < LaneCount(); ++lane)
        if (GoodsPorter* porter = Porter(lane)) {
            porter->InitValue(this, lane);
            // A speed that came in before the porters were set up was kept, and is applied here.
            if (m_bHasSpeed) porter->UpdateSpeed(m_fSpeedMul, false);
        }
    const MainMgr* main = MainMgr::Instance();
    const auto* packing = main ? main->GetBArea<CheesePackingArea>(BAreaType::Packing) : nullptr;
    packedCheeses = packing ? packing->packedCheeses : eng::Ref<PackedCheeses>();
    if (!packedCheeses) eng::Log::Error("OrderBuilding: no box store in a packing area; the porters stay idle");
    m_lSoldBoxes = std::max(0, DataMgr::GetInt(SaveTags::SoldCheeseBox(), 0));

    // InitShow may run again. A second set of listeners would hand each delivery to PutIntoCart
    // twice.
    if (!m_bListening) {
        m_bListening = true;
        for (int lane = 0; lane < LaneCount(); ++lane) {
            if (PathCell* down = At(lstWorkerPutDown, lane))
                down->AddPathEvent(this, [this, lane](const std::any& v) { PutIntoCart(lane, Count(v)); });
            if (PathCell* up = packedCheeses ? packedCheeses->GetPutUpPoint(lane) : nullptr)
                up->AddPathEvent(this, [this, lane] { SaveCarry(lane); });
        }
    }
    for (int lane = 0; lane < LaneCount(); ++lane) {
        // The save key is the name of the porter's object, so the names must differ between lanes
        // and stay the same from one start to the next.
        if (const GoodsPorter* porter = Porter(lane))
            m_lstCarryBack[static_cast<std::size_t>(lane)] =
                std::max(0, DataMgr::GetInt(SaveTags::CarryBoxTag(porter->gameObject()->name()), 0));
        // A working lane is left alone here; UpdateOrderCarts decides whether it opens.
        if (LaneWorks(lane)) continue;
        CheckLane(lane);
        if (OrderCart* cart = Cart(lane)) cart->UpdateActive(false, false);
        if (GoodsPorter* porter = Porter(lane)) porter->UpdateActive(false, false);
        ShowDoor(lane, true);
    }
    // The boxes the porters held when the game was left go back to the store.
    StartCoroutine(ReturnCarried());
}

eng::Routine OrderBuilding::ReturnCarried() {
    // A frame later, once the store has read its own count.
    co_await eng::NextFrame();
    // What the store cannot take stays in m_lstCarryBack and is tried again when the porter next
    // asks for work.
    for (int lane = 0; lane < LaneCount(); ++lane) ReturnToStore(lane);
}

void OrderBuilding::InitOrderCarts() {
    if (m_bIsInitCar) return;
    // Set before the loop, because LaneWorks and CheckLane look at the carts' orders only once
    // this is true.
    m_bIsInitCar = true;
    for (int lane = 0; lane < LaneCount(); ++lane) {
        if (OrderCart* cart = Cart(lane)) {
            // Without a getOrder callback the cart is given no order.
            cart->InitValue(startPoint, endPoint, getOrder ? getOrder(cart->orderType) : nullptr);
            if (m_bHasSpeed) cart->UpdateSpeed(m_fSpeedMul, false);
        }
        if (!LaneWorks(lane)) CheckLane(lane);
    }
}

void OrderBuilding::UpdateOrderCarts(int unlockNum, bool isUnlockOperation) {
    InitOrderCarts();
    int fixedCarts = 0;
    for (int lane = 0; lane < LaneCount(); ++lane) {
        // A lane that does not work is not replaced by the next one: with unlockNum 2 and lane 1
        // broken, only lane 0 opens.
        const bool open = lane < unlockNum && LaneWorks(lane);
        OrderCart* cart = Cart(lane);
        if (cart) cart->UpdateActive(open, isUnlockOperation);
        if (GoodsPorter* porter = Porter(lane)) porter->UpdateActive(open, isUnlockOperation);
        ShowDoor(lane, !open);
        // An open lane has passed LaneWorks, so its cart is not null here.
        if (!open || cart->orderType != OrderType::FixedOrder) continue;
        m_bIsUnlockFixedOrder = true;
        ++fixedCarts;
        // On an unlock this reaches every open fixed-order cart, not just the new one.
        if (isUnlockOperation && isCanAcceptFixedOrder && isCanAcceptFixedOrder()) cart->AcceptOrder(false, 0);
    }
    // Counted afresh on each call, so it can fall again, whereas m_bIsUnlockFixedOrder stays true
    // once set here.
    m_iUnlockFixedCarts = fixedCarts;
}

void OrderBuilding::UpdateOrderCartSpeed(float speedmul, bool isUpgrade) {
    // Kept for carts and porters that are set up after this call.
    m_bHasSpeed = true;
    m_fSpeedMul = speedmul;
    InitOrderCarts();
    for (int lane = 0; lane < LaneCount(); ++lane) {
        if (OrderCart* cart = Cart(lane)) cart->UpdateSpeed(speedmul, isUpgrade);
        // A porter gets its speed once it is set up (InitShow), so that its base speed stays its own.
        if (GoodsPorter* porter = Porter(lane); porter && porter->m_bIsInit) porter->UpdateSpeed(speedmul, isUpgrade);
    }
}

// ---- orders ----

void OrderBuilding::OrderAccept(OrderType orderType, bool accept, int cheese) {
    InitOrderCarts();
    for (int lane = 0; lane < LaneCount(); ++lane)
        if (OrderCart* cart = Cart(lane); cart && cart->IsUnlock() && cart->orderType == orderType)
            cart->AcceptOrder(accept, cheese);
}

void OrderBuilding::OrderComplete(OrderType orderType) {
    InitOrderCarts();
    for (int lane = 0; lane < LaneCount(); ++lane)
        if (OrderCart* cart = Cart(lane); cart && cart->IsUnlock() && cart->orderType == orderType)
            cart->CompleteOrder();
}

// ---- the porters ----

bool OrderBuilding::TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                                         PathCellList& putDownPath) {
    // The tag is the lane number. Passing this test means that the cart and the put-down cell
    // exist, so they are used below without another check.
    if (!LaneWorks(tag)) return false;
    // Leftovers go back first, so that they are in the store before it is asked for boxes.
    ReturnToStore(tag);
    PackedCheeses* store = packedCheeses.get();
    OrderCart* cart = Cart(tag);
    int free = 0;
    // Asks for at least one box, even when the porter's work value is 0.
    if (!store || !store->CanUse(std::max(1, workValue), free)) return false;
    int cur = 0;
    if (!cart->IsLoading() || !cart->IsNeedUse(free, cur)) return false;
    // Boxes other lanes are bringing to the same order are no longer missing from it.
    int coming = 0;
    for (int lane = 0; lane < LaneCount(); ++lane)
        if (const OrderCart* other = Cart(lane); lane != tag && other && other->m_cOrder == cart->m_cOrder)
            coming += OnTheWay(lane);
    // If the order lacks 10 boxes, another lane brings 6 and cur is 8, this trip carries min(8, 10
    // - 6) = 4. When the others bring all that is missing, the trip is refused.
    cur = std::min(cur, cart->m_cOrder->GetIncomplete() - coming);
    if (cur <= 0) return false;
    putUpPath.clear();
    putDownPath.clear();
    // Comes after the last test that can refuse the trip, so a refused one books no boxes.
    store->ReduceCheeseBoxPre(cur);
    putUpPath.emplace_back(store->GetPutUpPoint(tag));
    putDownPath.push_back(lstWorkerPutDown[static_cast<std::size_t>(tag)]);
    // Other lanes subtract this number from what the order lacks until PutIntoCart clears it.
    m_lstOnTheWay[static_cast<std::size_t>(tag)] = cur;
    curValue = cur;
    return true;
}

void OrderBuilding::PutIntoCart(int lane, int count) {
    const std::size_t i = static_cast<std::size_t>(lane);
    // A negative lane turns into a huge index and is caught here as well.
    if (i >= m_lstOnTheWay.size()) return;
    OrderCart* cart = Cart(lane);
    const int taken = cart ? cart->AddCheeseBox(count) : 0;
    // The trip is over however many boxes the cart took; a number left here would keep other lanes
    // from filling the order.
    m_lstOnTheWay[i] = 0;
    if (taken > 0) {
        m_lSoldBoxes += taken;
        // The saved field is an int, so a count beyond its range is stored as the limit.
        DataMgr::SetInt(SaveTags::SoldCheeseBox(), eng::SaturateToInt(static_cast<double>(m_lSoldBoxes)));
    }
    // An order that needs no more keeps none: the rest goes back to the store.
    m_lstCarryBack[i] += count - taken;
    // If 5 boxes arrive and the order takes 3, 2 are waiting here; a store that accepts just 1
    // leaves the other for a later try.
    ReturnToStore(lane);
    // ReturnToStore saves only when boxes have moved, so this covers a full store and a delivery
    // without leftovers.
    SaveCarry(lane);
}

void OrderBuilding::ReturnToStore(int lane) {
    const std::size_t i = static_cast<std::size_t>(lane);
    PackedCheeses* store = packedCheeses.get();
    if (!store || i >= m_lstCarryBack.size() || m_lstCarryBack[i] <= 0) return;
    const int back = store->ReturnCheeseBox(m_lstCarryBack[i]);
    if (back <= 0) return;
    // Only the number the store reports as taken is removed, so no box is dropped when it is
    // nearly full.
    m_lstCarryBack[i] -= back;
    SaveCarry(lane);
}

void OrderBuilding::SaveCarry(int lane) const {
    const GoodsPorter* porter = Porter(lane);
    const std::size_t i = static_cast<std::size_t>(lane);
    if (!porter || i >= m_lstCarryBack.size()) return;
    // Boxes in hand and leftovers are saved as one sum, which InitShow reads back entirely as
    // leftovers.
    DataMgr::SetInt(SaveTags::CarryBoxTag(porter->gameObject()->name()), porter->m_iInHands + m_lstCarryBack[i]);
}

// ---- OrderArea ----

void OrderArea::InitValue() {
    BAreaBase::InitValue();
    if (OrderBuilding* building = GetOrderBuilding())
        building->InitShow();
    else
        eng::Log::Error("OrderArea: its first building is no order building");
}

OrderBuilding* OrderArea::GetOrderBuilding() const {
    // Only the first building is looked at; an empty list and a building of another type both give
    // null.
    return lstBuildings.empty() ? nullptr : dynamic_cast<OrderBuilding*>(lstBuildings.front().get());
}
