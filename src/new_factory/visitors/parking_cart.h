#pragma once
// A visitor car of the New Factory's parking lot. Its trip: to the waiting point (ToParking), searching for
// a space every 0.1 s, into the space (ToSpace), parked until its group is back (None), backing out and to
// the exit gate (ToLeave), out of the scene (ToEnd), back into the pool. A car that holds no space and
// stands (Wait) uses up patience; at 120 s it leaves by the angry route, through every obstacle.

#include <vector>

#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/actor.h"
#include "framework/dairy_enum.h"

namespace eng {
class Collider;
}

class ParkingLot;
class TriggerEvent;

#define DAIRY_PARKING_CART_WORK_STATUS(X, E) \
    X(E, None, 0)                            \
    X(E, Wait, 1)                            \
    X(E, ToParking, 2)                       \
    X(E, ToSpace, 3)                         \
    X(E, ToLeave, 4)                         \
    X(E, ToEnd, 5)                           \
    X(E, ToAngryLeave, 6)
DAIRY_ENUM(ParkingCartWorkStatus, int32_t, DAIRY_PARKING_CART_WORK_STATUS);

class ParkingCart : public Actor {
public:
    using WorkStatus = ParkingCartWorkStatus;
    static constexpr float kArriveDistance = 0.02f;
    static constexpr float kSearchInterval = 0.1f;

    // The obstacle box in front of the car.
    eng::Ref<TriggerEvent> triggerEvent;
    std::vector<eng::Ref<eng::GameObject>> lstModel;
    eng::Ref<ParkingLot> m_cCurParkingLot;
    PathCellList m_lstPaths;
    WorkStatus m_eWorkStatus = WorkStatus::None;
    int m_iMoveIndex = 0;
    // Patience used.
    float m_fTimer = 0.0f;
    float m_fWaitingDuration = 120.0f;
    // Where the group gets back in; its event is the group's return.
    eng::Ref<PathCell> m_cPoint;
    bool m_bIsTriggerWait = false;

    void InitValue();
    void StartToParkingLot(ParkingLot* parkingLot, PathCellList paths);
    // The group is back: free the space, pay the fee, back out.
    void CustomerComeBack();
    void TriggerItems(const std::vector<eng::Collider*>& colliders);

    // From StartToSpace until the group is back.
    bool HoldsSpace() const { return m_bHoldSpace; }
    bool IsBackingOut() const { return m_bIsBackOut; }

    void Update() override;
    void FixedUpdate() override;

private:
    bool m_bHoldSpace = false;
    bool m_bIsBackOut = false;

    void ArriveTarget();
    eng::Routine SearchSpace();
    void StartToSpace();
    void StopInParkingLot();
    void StartToLeaveParkingLot();
    void StartAngryToLeave();
    void End();
    void TurnTowards(const PathCell* point);
};
