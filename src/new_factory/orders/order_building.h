#pragma once
// The New Factory's order building (area type OrderArea 999), the last station of the chain. It has a row of
// loading lanes; lane i pairs order cart i, box porter i, put-down cell i, door child i and the box store's
// put-up cell i. The office opens the first n lanes (unit 832) and sets the carts' and porters' speed (unit
// 831); the order screen starts and ends the carts' work. A porter fetches boxes for its lane's cart while
// the cart stands open at its bay: the least of the store's free boxes, its carry and what the order still
// misses, counting the boxes other lanes are bringing to the same order, so that lanes sharing an order
// never bring more than it needs. Income is not paid here: the order screen pays when the player claims.
//
// Saved: the boxes delivered since the world began ("st_sold_cheese_box_" + world) and the boxes in each
// porter's hands ("st_carry_box_" + its name). Boxes an order no longer takes, and boxes in hand at a
// restart, go back to the store as soon as it has room. No cart state is saved.
//
// A lane is checked when the carts are set up: one without a cart, porter or put-down cell, whose cart has
// no order, or without a put-up cell at the store is logged and stays closed.

#include <cstdint>
#include <functional>
#include <vector>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/order_base.h"
#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "framework/game_enums.h"

namespace eng {
class Transform;
}  // namespace eng

class GoodsPorter;
class OrderCart;
class PackedCheeses;

class OrderBuilding : public BuildingBase {
public:
    // Child i is the closed door of lane i.
    eng::Ref<eng::Transform> buildingDoors;
    // The shared drive-in and drive-out routes, in order.
    PathCellList startPoint;
    PathCellList endPoint;
    // Per lane: where the porter puts boxes into the cart.
    PathCellList lstWorkerPutDown;
    std::vector<eng::Ref<GoodsPorter>> lstBoxPorters;
    std::vector<eng::Ref<OrderCart>> lstOrderCarts;
    bool m_bIsUnlockFixedOrder = false;
    int m_iUnlockFixedCarts = 0;
    bool m_bIsInitCar = false;
    eng::Ref<PackedCheeses> packedCheeses;

    // The order screen, a higher floor, as the scene wires it: its order of a type (null for None), and
    // whether its fixed-order card can take more carts (auto mode on and its order accepted).
    std::function<OrderBase*(OrderType)> getOrder;
    std::function<bool()> isCanAcceptFixedOrder;

    // Boxes delivered to orders since the world began.
    std::int64_t m_lSoldBoxes = 0;

    void InitShow() override;
    void InitOrderCarts();
    void UpdateOrderCarts(int unlockNum, bool isUnlockOperation);
    void UpdateOrderCartSpeed(float speedmul, bool isUpgrade);
    bool TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                              PathCellList& putDownPath) override;
    void OrderAccept(OrderType orderType, bool accept, int cheese);
    void OrderComplete(OrderType orderType);
    bool IsUnlockFixedOrder() const { return m_bIsUnlockFixedOrder; }
    int UnlockFixedCarts() const { return m_iUnlockFixedCarts; }

    int LaneCount() const { return static_cast<int>(lstBoxPorters.size()); }
    // Boxes out of the store and in no order: in the porters' hands, and held for the store's room.
    int BoxesInHands() const;
    // Granted to lane `tag`'s porter and not yet delivered.
    int OnTheWay(int tag) const;

private:
    OrderCart* Cart(int lane) const;
    GoodsPorter* Porter(int lane) const;
    bool LaneWorks(int lane) const;
    void CheckLane(int lane);
    void ShowDoor(int lane, bool shown);
    // Lane `lane`'s porter put `count` boxes down at its cart.
    void PutIntoCart(int lane, int count);
    // Boxes held for the store go back as far as it has room.
    void ReturnToStore(int lane);
    void SaveCarry(int lane) const;
    eng::Routine ReturnCarried();

    std::vector<bool> m_lstLaneBroken;
    std::vector<int> m_lstOnTheWay;
    std::vector<int> m_lstCarryBack;
    bool m_bHasSpeed = false;
    float m_fSpeedMul = 1.0f;
    bool m_bListening = false;
};

class OrderArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::OrderArea; }
    // The order building sets itself up; the area has no table of its own.
    void InitValue() override;
    // Its first building, when that is an order building.
    OrderBuilding* GetOrderBuilding() const;
};
