/*
 * Drives one pooled visitor car through its whole trip as a state machine. Two values steer it:
 * curStatus tells Update whether the car is moving, while m_eWorkStatus tells ArriveTarget what
 * the end of the current route means. Each stage fills m_lstPaths, sets m_iMoveIndex back to 0 and
 * lets Update drive point by point; the reverse move out of a space runs in FixedUpdate instead.
 * The ParkingLot supplies routes, gates and fee, and gets the car back through CartEnd. InitValue
 * has to run before the first trip, since it hooks up the obstacle box and the event that reports
 * the returning group.
 */
#include "new_factory/visitors/parking_cart.h"

#include "economy/main_mgr.h"
#include "economy/trigger_event.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "new_factory/visitors/parking_lot.h"
#include "new_factory/visitors/visitor.h"

void ParkingCart::InitValue() {
    StartInit();
    // The callback holds a Ref and looks the car up again on each call, so a box that outlives its
    // car does nothing.
    if (TriggerEvent* box = triggerEvent.get())
        box->TriggerAreaFind = [self =
                                    eng::Ref<ParkingCart>(this)](const std::vector<eng::Collider*>& found) {
            if (ParkingCart* cart = self.get()) cart->TriggerItems(found);
        };
    // The pick-up point sits on the car's own object, so it moves with the car. An existing
    // PathCell is reused before a new one is added.
    if (!m_cPoint) {
        m_cPoint = GetComponent<PathCell>();
        if (!m_cPoint) m_cPoint = gameObject()->AddComponent<PathCell>();
    }
    if (PathCell* point = m_cPoint.get())
        point->AddPathEvent(this, OwnedEvent<>::Callback([this] { CustomerComeBack(); }));
}

void ParkingCart::TurnTowards(const PathCell* point) {
    if (point) DOLookAtXZ(point->position(), nullptr);
}

// Pooled cars come through here again, so the state of the last trip is reset field by field
// before the new route starts.
void ParkingCart::StartToParkingLot(ParkingLot* parkingLot, PathCellList paths) {
    gameObject()->SetActive(true);
    m_cCurParkingLot = parkingLot;
    m_lstPaths = std::move(paths);
    m_eWorkStatus = WorkStatus::ToParking;
    m_iMoveIndex = 0;
    m_fTimer = 0.0f;
    m_bIsTriggerWait = false;
    m_bHoldSpace = false;
    m_bIsBackOut = false;
    curStatus = AStatus::Move;
    // The car is put on the first point at once. With the usual two-point route, the first Update
    // finds distance 0, moves the index to 1 and turns the car to the waiting point.
    if (!m_lstPaths.empty())
        if (const PathCell* first = m_lstPaths.front().get()) transform()->SetPosition(first->position());
    if (m_lstPaths.size() > 1)
        if (const PathCell* second = m_lstPaths[1].get()) {
            // The target is levelled to the car's own height so that the car does not tilt. If
            // both positions are then equal there is no direction to look in, and the turn is
            // skipped.
            eng::Vector3 ahead = second->position();
            ahead.y = transform()->position().y;
            if (!eng::Vector3::Exact(ahead, transform()->position())) transform()->LookAt(ahead);
        }
    if (!lstModel.empty()) {
        // The upper bound is exclusive: with 3 models the draw gives 0, 1 or 2. The loop below
        // shows that model and hides the others, including the one from the last trip.
        const int shown = eng::Random::Range(0, static_cast<int>(lstModel.size()));
        for (std::size_t i = 0; i < lstModel.size(); ++i)
            if (eng::GameObject* model = lstModel[i].get()) model->SetActive(static_cast<int>(i) == shown);
    }
}

void ParkingCart::Update() {
    const float dt = eng::Time::deltaTime();
    // Time behind an obstacle and time at the waiting point add up in the same timer. A car held
    // up for 30 s and then queuing for 91 s has passed 120 s and gives up.
    if (curStatus == AStatus::Wait && !m_bHoldSpace && m_eWorkStatus != WorkStatus::ToAngryLeave) {
        m_fTimer += dt;
        if (m_fTimer > m_fWaitingDuration) StartAngryToLeave();
    }
    if (curStatus != AStatus::Move || m_lstPaths.empty()) return;
    // A route already driven to its end has nothing to drive to.
    if (m_iMoveIndex < 0 || m_iMoveIndex >= static_cast<int>(m_lstPaths.size())) return;
    const PathCell* point = m_lstPaths[static_cast<std::size_t>(m_iMoveIndex)].get();
    // A lost point is skipped instead of stopping the car. If it was the last one, the route
    // counts as finished, so the trip still goes on to its next stage.
    if (!point) {
        eng::Log::Warning("ParkingCart: a route point is gone");
        ++m_iMoveIndex;
        if (m_iMoveIndex >= static_cast<int>(m_lstPaths.size())) ArriveTarget();
        return;
    }
    const eng::Vector3 target = point->position();
    // MoveTowards does not overshoot, so the distance reaches 0 even at a low frame rate, and the
    // 0.02 test below is met.
    transform()->SetPosition(eng::Vector3::MoveTowards(transform()->position(), target, moveSpeed * dt));
    if (eng::Vector3::Distance(transform()->position(), target) >= kArriveDistance) return;
    ++m_iMoveIndex;
    if (m_iMoveIndex >= static_cast<int>(m_lstPaths.size()))
        ArriveTarget();
    else
        TurnTowards(m_lstPaths[static_cast<std::size_t>(m_iMoveIndex)].get());
}

// Backs the car out of its space. CustomerComeBack leaves curStatus at Idle, so Update does not
// move the car at the same time.
void ParkingCart::FixedUpdate() {
    if (!m_bIsBackOut) return;
    ParkingLot* lot = m_cCurParkingLot.get();
    // Without an exit point there is nowhere to drive, so the trip ends here and the car goes back
    // to the pool.
    PathCell* leave = lot ? lot->cartLeave.get() : nullptr;
    if (!leave) {
        m_bIsBackOut = false;
        End();
        return;
    }
    eng::Vector3 target = transform()->position();
    // Just z changes, so the car rolls straight back into the lane. From (12, 0, 8) with the exit
    // at z = 2 it stops at (12, 0, 2).
    target.z = leave->position().z;
    transform()->SetPosition(
        eng::Vector3::MoveTowards(transform()->position(), target, moveSpeed * eng::Time::fixedDeltaTime()));
    if (eng::Vector3::Distance(transform()->position(), target) >= kArriveDistance) return;
    m_bIsBackOut = false;
    m_lstPaths = {eng::Ref<PathCell>(leave)};
    m_iMoveIndex = 0;
    eng::Ref<ParkingCart> self(this);
    // Update stays idle until the turn reports back. The callback checks the car and its stage
    // again, because either may have changed by then.
    DOLookAtXZ(leave->position(), [self] {
        ParkingCart* cart = self.get();
        if (cart && cart->m_eWorkStatus == WorkStatus::ToLeave) cart->curStatus = AStatus::Move;
    });
}

void ParkingCart::ArriveTarget() {
    curStatus = AStatus::Work;
    // The event of the last point is raised before the switch, because the stages below replace or
    // clear m_lstPaths. For cartLeave this event opens the exit gate.
    if (!m_lstPaths.empty())
        if (PathCell* last = m_lstPaths.back().get()) last->InvokeEvent();
    switch (m_eWorkStatus) {
        case WorkStatus::ToParking:
            curStatus = AStatus::Wait;
            StartCoroutine("SearchSpace", SearchSpace());
            break;
        case WorkStatus::ToSpace:
            StopInParkingLot();
            break;
        case WorkStatus::ToLeave:
            StartToLeaveParkingLot();
            break;
        case WorkStatus::ToEnd:
        case WorkStatus::ToAngryLeave:
            End();
            break;
        default:
            break;
    }
}

// Tries at once, then again after each interval. A failed try leaves m_lstPaths as it was, and the
// loop also ends when the stage is no longer ToParking.
eng::Routine ParkingCart::SearchSpace() {
    while (m_eWorkStatus == WorkStatus::ToParking) {
        ParkingLot* lot = m_cCurParkingLot.get();
        if (lot && lot->TryGetSpace(m_lstPaths)) {
            m_fTimer = 0.0f;
            StartToSpace();
            co_return;
        }
        co_await eng::WaitSeconds(kSearchInterval);
    }
}

// Relies on the three-point route that TryGetSpace has just written, so front and back exist.
void ParkingCart::StartToSpace() {
    m_iMoveIndex = 0;
    if (PathCell* enter = m_lstPaths.front().get()) enter->InvokeEvent();
    // The lot hands out a space without marking it. The mark is set here with no wait since the
    // search, so another car's search cannot be given the same space.
    if (PathCell* space = m_lstPaths.back().get()) space->isUsed = true;
    m_bHoldSpace = true;
    TurnTowards(m_lstPaths.front().get());
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::ToSpace;
}

void ParkingCart::StopInParkingLot() {
    // The stage has to be None before CustomerComeBack is called below, as that method turns down
    // other stages.
    m_eWorkStatus = WorkStatus::None;
    curStatus = AStatus::Idle;
    VisitorMgr* visitors = VisitorMgr::Instance();
    Visitor* visitor = visitors ? visitors->GetNewVisitor(1) : nullptr;
    if (!visitor || !m_cPoint) {
        // No group can come back to this car: let it go at once rather than hold its space for good.
        eng::Log::Error("ParkingCart: no visitor for a parked car");
        CustomerComeBack();
        return;
    }
    visitor->GetOffCar(m_cPoint.get());
}

void ParkingCart::CustomerComeBack() {
    // Only a parked car's group comes back, and only once.
    if (!m_bHoldSpace || m_bIsBackOut || m_eWorkStatus != WorkStatus::None) return;
    m_iMoveIndex = 0;
    // The space is read from the end of the route, so it must be freed before m_lstPaths is
    // cleared.
    if (!m_lstPaths.empty())
        if (PathCell* space = m_lstPaths.back().get()) space->isUsed = false;
    m_bHoldSpace = false;
    m_lstPaths.clear();
    m_eWorkStatus = WorkStatus::ToLeave;
    m_bIsBackOut = true;
    ParkingLot* lot = m_cCurParkingLot.get();
    if (MainMgr* main = MainMgr::Instance(); main && lot) {
        MainMgr::LedgerSource source("parking");
        // The fee is read at this moment, so an upgrade made while the car was parked already
        // counts.
        main->AddRescoure(lot->Fee(), ResourcesType::Money, "");
    }
}

void ParkingCart::StartToLeaveParkingLot() {
    m_iMoveIndex = 0;
    curStatus = AStatus::Move;
    ParkingLot* lot = m_cCurParkingLot.get();
    m_lstPaths = lot ? lot->GetLeavePaths() : PathCellList{};
    if (!m_lstPaths.empty()) TurnTowards(m_lstPaths.front().get());
    m_eWorkStatus = WorkStatus::ToEnd;
    if (m_lstPaths.empty()) End();
}

void ParkingCart::StartAngryToLeave() {
    m_iMoveIndex = 0;
    m_fTimer = 0.0f;
    curStatus = AStatus::Move;
    // The search writes into m_lstPaths, so it is stopped before the angry route is put there.
    StopCoroutine("SearchSpace");
    ParkingLot* lot = m_cCurParkingLot.get();
    m_lstPaths = lot ? lot->angryLeavePaths : PathCellList{};
    m_eWorkStatus = WorkStatus::ToAngryLeave;
    if (m_lstPaths.empty()) {
        End();
        return;
    }
    TurnTowards(m_lstPaths.front().get());
}

// The state is cleared and the car hidden before CartEnd, because from that call on the lot may
// send it out again.
void ParkingCart::End() {
    curStatus = AStatus::None;
    m_eWorkStatus = WorkStatus::None;
    m_bIsTriggerWait = false;
    m_lstPaths.clear();
    gameObject()->SetActive(false);
    if (ParkingLot* lot = m_cCurParkingLot.get()) lot->CartEnd(this);
}

void ParkingCart::TriggerItems(const std::vector<eng::Collider*>& colliders) {
    bool found = false;
    // Colliders under the car's own transform do not count, otherwise the car would block itself.
    for (eng::Collider* collider : colliders)
        if (collider && !collider->transform()->IsChildOf(transform())) found = true;
    if (found) {
        if (m_eWorkStatus == WorkStatus::ToAngryLeave) return;
        // Only a driving car stops; one standing (waiting, parked, backing out) stays as it is.
        if (curStatus == AStatus::Move) {
            m_bIsTriggerWait = true;
            curStatus = AStatus::Wait;
        }
        return;
    }
    // The flag tells a stop for an obstacle from waiting for a space. Without it, a clear box
    // would set a queuing car moving again.
    if (!m_bIsTriggerWait) return;
    m_bIsTriggerWait = false;
    if (curStatus == AStatus::Wait) curStatus = AStatus::Move;
}
