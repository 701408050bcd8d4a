#pragma once
// An order cart of the New Factory's order building: one per loading lane, serving either the fixed or the
// selected order. When its order is accepted it drives in along the building's drive-in route, turns at the
// back point and backs into its loading bay, where it stands open while the lane's box porter fills it;
// when the order is complete it closes and drives out along the drive-out route and waits, hidden, for the
// next order. Nothing of the cart is saved: every cart starts hidden in None, and a resumed order puts it
// straight into its bay.
//
// The cart runs one motion at a time: a new motion stops the one running, and a completion that arrives
// while it drives in cuts the drive-in short.

#include "economy/order_base.h"
#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "framework/actor.h"
#include "framework/dairy_enum.h"

#define DAIRY_ORDER_CART_WORK_STATUS(X, E) \
    X(E, None, 0)                          \
    X(E, ToLoadCheese, 1)                  \
    X(E, ToUploadCheese, 2)                \
    X(E, Loading, 3)
DAIRY_ENUM(OrderCartWorkStatus, int32_t, DAIRY_ORDER_CART_WORK_STATUS);

class OrderCart : public Actor {
public:
    using WorkStatus = OrderCartWorkStatus;
    static constexpr float kBackInSpeed = 0.7f;
    static constexpr float kTurnToBaySpeed = 150.0f;
    static constexpr float kFirstHideDepth = 10.0f;
    static constexpr float kHideDepth = 20.0f;

    OrderType orderType = OrderType::None;
    // The loading bay; its rotation is the cart's heading while loading.
    eng::Ref<PathCell> orderPoint;
    // In front of the bay: the cart backs in from it and pulls out to it.
    eng::Ref<PathCell> leavePoint;
    // The turning point at the end of the drive-in route.
    eng::Ref<PathCell> backPoint;
    PathCellList startPoints;
    PathCellList endPoints;
    WorkStatus m_eCurWork = WorkStatus::None;
    eng::Ref<OrderBase> m_cOrder;

    void Awake() override;

    // Once per cart: the routes, the order it fills, its three points kept in place and the cart hidden
    // below its bay.
    void InitValue(const PathCellList& start, const PathCellList& end, OrderBase* order);
    // The order is taken (the order's AcceptStatus runs in every state); a resumed order (`accept`) puts
    // the cart straight into its bay, a new one starts the drive-in. `cheese` is not used.
    void AcceptOrder(bool accept, int cheese);
    void CompleteOrder();
    // Boxes brought to the cart: the order takes what it still needs while the cart stands open at its bay.
    // Returns the boxes the order took.
    int AddCheeseBox(int count);
    // `cur` = the boxes still missing from the order, at most `max`; true when some are.
    bool IsNeedUse(int max, int& cur);

    bool IsLoading() const { return m_eCurWork == WorkStatus::Loading; }
    bool ReadyToWork() const { return m_eCurWork == WorkStatus::None; }
    bool IsUnlock() const { return m_bIsUnlock; }
    void SetUnlockStatus(bool unlocked) { m_bIsUnlock = unlocked; }
    bool IsEmpty(int num);
    bool IsFull();
    // A drive-in waits for the drive-out to end.
    bool IsWaitingToLoad() const { return m_bWaitToLoad; }

private:
    void StartToLoadBoxCheese();
    void BeginDriveIn();
    void LoadBoxCheese();
    void UploadBoxCheese();
    void StartMotion(eng::Routine motion);
    void StopMotion();
    void TurnTowards(eng::Vector3 target);
    eng::Routine DriveTo(eng::Vector3 target, bool turn, float fixedSpeed = 0.0f);
    eng::Routine DriveIn();
    eng::Routine DriveOut();
    eng::Routine WaitToLoad();

    eng::Coroutine m_cMotion{};
    bool m_bWaitToLoad = false;
};
