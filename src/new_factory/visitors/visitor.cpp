/*
 * Walks visitor groups from the car to reception, on to a tasting and back, and pools them between
 * trips. VisitorMgr builds a group from one visitor and a chain of followers. Each leg runs
 * through StartWalk, WalkRoute and ArriveTarget, with m_eWorkStatus set beforehand to say where it
 * ends. At a desk or seat the point's event takes over, and the visitor stands until ReceivedEnd
 * or TastingEnd sends it on. FindTargets halts and resumes the ways in through curStatus and the
 * agent's speed, while the walk routine keeps running.
 */
#include "new_factory/visitors/visitor.h"

#include <any>

#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/visitors/field_of_view.h"
#include "new_factory/visitors/tasting_room.h"

namespace {

constexpr const char* kWalkRoutine = "WalkRoute";

// Shows one body of the list at random and returns its animator (null when it has none).
eng::Animator* ShowOneBody(const std::vector<eng::Ref<eng::GameObject>>& bodies) {
    // Null also results when the drawn entry is gone or has no animator; the callers then keep the
    // animator they had.
    if (bodies.empty()) return nullptr;
    const int shown = eng::Random::Range(0, static_cast<int>(bodies.size()));
    eng::Animator* animator = nullptr;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (eng::GameObject* body = bodies[i].get()) {
            body->SetActive(static_cast<int>(i) == shown);
            if (static_cast<int>(i) == shown) animator = body->GetComponentInChildren<eng::Animator>(true);
        }
    return animator;
}

// Height is ignored, so a route point above or below the walking surface still counts as reached:
// (0, 0, 0) and (3, 5, 4) are 5 apart.
float FlatDistance(eng::Vector3 a, eng::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return eng::Vector3::Distance(a, b);
}

}  // namespace

// ---- visitor ----

TastingRoom* Visitor::Room() {
    if (TastingRoom* room = m_cTastingRoom.get()) return room;
    MainMgr* main = MainMgr::Instance();
    auto* area = main ? main->GetBArea<CheeseTastingArea>(BAreaType::Tasting) : nullptr;
    m_cTastingRoom = area ? area->GetTastingRoom() : nullptr;
    if (!m_cTastingRoom) eng::Log::Error("Visitor: the scene has no CheeseTastingArea with a tasting room");
    return m_cTastingRoom.get();
}

void Visitor::InitValue() {
    StartInit();
    if (!m_cMeshAgent) m_cMeshAgent = GetComponent<eng::NavMeshAgent>();
    if (!m_cView) m_cView = GetComponentInChildren<FieldOfView>(true);
    if (!m_cCollider) m_cCollider = GetComponent<eng::Collider>();
    Room();
    if (FieldOfView* view = m_cView.get())
        view->findTargets = [self =
                                 eng::Ref<Visitor>(this)](const std::vector<eng::Ref<eng::Transform>>& seen) {
            if (Visitor* visitor = self.get()) visitor->FindTargets(seen);
        };
}

void Visitor::AddFollower(Follower* follower) {
    if (!follower) return;
    m_lstCurFollowers.emplace_back(follower);
    if (FieldOfView* view = m_cView.get()) view->AddWhitelist(follower->gameObject());
    follower->transform()->SetPosition(transform()->position());
}

int Visitor::GetMsgTag() {
    // The reception tag wins while it is set, so ReceivedEnd has to clear it before the tasting
    // tag can show. Tags are index + 1, so a real one is above 0.
    if (m_iCurReceive > 0) return m_iCurReceive;
    if (m_iCurTast > 0) return m_iCurTast;
    return -1;
}

void Visitor::SetAgentSpeed(float speed) {
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get()) agent->SetSpeed(speed);
}

void Visitor::GetOffCar(PathCell* cartPoint) {
    if (FieldOfView* view = m_cView.get()) view->AddWhitelist(gameObject());
    gameObject()->SetActive(true);
    m_cCartPoint = cartPoint;
    if (eng::Animator* animator = ShowOneBody(lstModels)) actorAnima = animator;
    const eng::Vector3 start = cartPoint ? cartPoint->position() : transform()->position();
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get()) {
        agent->SetAreaMask(static_cast<std::uint32_t>(enterMask));
        agent->Warp(start);
    } else {
        transform()->SetPosition(start);
    }
    for (const eng::Ref<Follower>& entry : m_lstCurFollowers)
        if (Follower* follower = entry.get()) follower->StartFollow(start);
    m_eWorkStatus = WorkStatus::ToReception;
    TastingRoom* room = Room();
    PathCellList route = room ? room->GetGuestPoints(m_iCurReceive) : PathCellList{};
    if (route.empty()) {
        // Nobody can receive this group: it goes home rather than stand here for good.
        GoBackToCar();
        return;
    }
    StartWalk(std::move(route));
}

void Visitor::StartWalk(PathCellList route) {
    StopCoroutine(kWalkRoutine);
    m_lstPaths = std::move(route);
    StartCoroutine(kWalkRoutine, WalkRoute());
}

eng::Routine Visitor::WalkRoute() {
    SetAgentSpeed(moveSpeed);
    PlayAnimation(AName::Walk);
    curStatus = AStatus::Move;
    // The loop runs over its own copy, because m_lstPaths can be replaced or cleared while the
    // routine is suspended.
    const PathCellList route = m_lstPaths;
    for (const eng::Ref<PathCell>& entry : route) {
        PathCell* point = entry.get();
        if (!point) continue;
        m_cCurWorkTarget = point;
        // The goal is read and set again each frame until the visitor is near. Giving way does not
        // end this loop: the agent then has speed 0, and without an agent the Move test holds the
        // visitor in place.
        while (true) {
            const eng::Vector3 goal = point->position();
            if (FlatDistance(transform()->position(), goal) < kArriveDistance) break;
            if (eng::NavMeshAgent* agent = m_cMeshAgent.get())
                agent->SetDestination(goal);
            else if (curStatus == AStatus::Move)
                transform()->SetPosition(eng::Vector3::MoveTowards(transform()->position(), goal,
                                                                   moveSpeed * eng::Time::deltaTime()));
            co_await eng::NextFrame();
        }
    }
    ArriveTarget();
}

void Visitor::ArriveTarget() {
    curStatus = AStatus::Work;
    PathCell* point = m_cCurWorkTarget.get();
    switch (m_eWorkStatus) {
        case WorkStatus::ToReception:
            // Cleared before the event, because a handler may call ReceivedEnd at once, and
            // clearing afterwards would wipe the ToTasting it sets. With None, FindTargets also
            // leaves the standing visitor alone.
            m_eWorkStatus = WorkStatus::None;
            SetAgentSpeed(0.0f);
            PlayAnimation(AName::Idle);
            if (point) point->InvokeEvent(std::any(this));
            break;
        case WorkStatus::ToTasting:
            m_eWorkStatus = WorkStatus::None;
            SetAgentSpeed(0.0f);
            PlayAnimation(AName::Idle);
            if (point) {
                DORotate(point->eulerAngles(), rotateSpeed);
                for (const eng::Ref<Follower>& entry : m_lstCurFollowers)
                    if (Follower* follower = entry.get())
                        follower->DORotate(point->eulerAngles(), rotateSpeed);
                point->InvokeEvent(std::any(this));
            }
            break;
        case WorkStatus::ToCar:
            GetOnCar();
            break;
        default:
            break;
    }
}

void Visitor::ReceivedEnd() {
    m_iCurReceive = -1;
    m_eWorkStatus = WorkStatus::ToTasting;
    TastingRoom* room = Room();
    PathCellList route = room ? room->GetTastPoints(m_iCurTast) : PathCellList{};
    if (route.empty()) {
        GoBackToCar();
        return;
    }
    StartWalk(std::move(route));
}

void Visitor::TastingEnd() {
    m_iCurTast = -1;
    GoBackToCar();
}

// Ends a normal visit and also one that finds no reception or tasting route. The collider is off
// for the walk back; GetOnCar turns it on again so that the next trip starts with it enabled.
void Visitor::GoBackToCar() {
    m_iCurReceive = -1;
    m_iCurTast = -1;
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get())
        agent->SetAreaMask(static_cast<std::uint32_t>(leaveMask));
    m_eWorkStatus = WorkStatus::ToCar;
    if (eng::Collider* body = m_cCollider.get()) body->SetEnabled(false);
    StartWalk({m_cCartPoint});
}

void Visitor::GetOnCar() {
    VisitorMgr* pools = VisitorMgr::Instance();
    for (const eng::Ref<Follower>& entry : m_lstCurFollowers)
        if (Follower* follower = entry.get()) {
            if (pools)
                pools->RecycleFollower(follower);
            else
                follower->gameObject()->SetActive(false);
        }
    // Kept in a local because the field is cleared below. The car's event comes last, when the
    // visitor and its followers are already pooled, so a handler that asks for a new group can be
    // given these same objects.
    PathCell* car = m_cCartPoint.get();
    m_cCurWorkTarget = {};
    m_cCartPoint = {};
    m_lstPaths.clear();
    m_lstCurFollowers.clear();
    if (FieldOfView* view = m_cView.get()) view->ClearWhitelist();
    curStatus = AStatus::None;
    m_eWorkStatus = WorkStatus::None;
    if (eng::Collider* body = m_cCollider.get()) body->SetEnabled(true);
    m_iCurReceive = -1;
    m_iCurTast = -1;
    ++m_iResumeTicket;
    if (pools)
        pools->RecycleVistor(this);
    else
        gameObject()->SetActive(false);
    if (car) car->InvokeEvent();
}

void Visitor::FindTargets(const std::vector<eng::Ref<eng::Transform>>& targets) {
    // Only on the ways in: walking back it ignores everyone, and standing at a desk or seat it has no way.
    if (m_eWorkStatus != WorkStatus::ToReception && m_eWorkStatus != WorkStatus::ToTasting) return;
    // Gives way to a lower weight with the same tag; with tag -1, to a lower weight of any tag. A
    // visitor of weight 5 and tag 2 stops for weight 3 with tag 2, but not for weight 3 with tag 1
    // or weight 7 with tag 2. Equal weight does not count, so its own followers never stop it, and
    // two visitors cannot both wait for each other.
    const int tag = GetMsgTag();
    bool giveWay = false;
    for (const eng::Ref<eng::Transform>& entry : targets) {
        eng::Transform* target = entry.get();
        Actor* other = target ? target->gameObject()->GetComponent<Actor>() : nullptr;
        if (other && other->weight < weight && (tag == -1 || other->GetMsgTag() == tag)) {
            giveWay = true;
            break;
        }
    }
    if (giveWay) {
        // The new ticket cancels a resume already scheduled: one made at ticket 4 finds 5 and does
        // not restart the walk.
        ++m_iResumeTicket;
        m_bResumePending = false;
        curStatus = AStatus::Idle;
        SetAgentSpeed(0.0f);
        PlayAnimation(AName::Idle);
        return;
    }
    // The way is clear. Only a halted visitor needs a restart, and the random delay of 0.1 to 0.5
    // seconds keeps visitors halted together from setting off in the same moment.
    if (curStatus != AStatus::Idle || m_bResumePending) return;
    m_bResumePending = true;
    const int ticket = m_iResumeTicket;
    Invoke(
        [this, ticket] {
            m_bResumePending = false;
            if (ticket != m_iResumeTicket || curStatus != AStatus::Idle) return;
            if (m_eWorkStatus != WorkStatus::ToReception && m_eWorkStatus != WorkStatus::ToTasting) return;
            curStatus = AStatus::Move;
            SetAgentSpeed(moveSpeed);
        },
        eng::Random::Range(0.1f, 0.5f));
}

// ---- follower ----

void Follower::InitValue() {
    StartInit();
    if (!m_cMeshAgent) m_cMeshAgent = GetComponent<eng::NavMeshAgent>();
}

void Follower::SetFollowMsg(eng::GameObject* target) {
    if (!target) return;
    m_cFollowTarget = target->transform();
    transform()->SetPosition(target->transform()->position());
    // m_cTarget is the group's visitor however long the chain: the first follower takes it from
    // the visitor, the second copies it from the first. The one ahead must therefore be set up
    // before the one behind.
    if (Visitor* visitor = target->GetComponent<Visitor>())
        m_cTarget = visitor;
    else if (Follower* ahead = target->GetComponent<Follower>())
        m_cTarget = ahead->m_cTarget;
    if (eng::Animator* animator = ShowOneBody(lstModels)) actorAnima = animator;
}

void Follower::StartFollow(eng::Vector3 start) {
    transform()->SetPosition(start);
    curStatus = AStatus::Idle;
    gameObject()->SetActive(true);
    PlayAnimation(AName::Idle);
}

int Follower::GetMsgTag() {
    // Followers answer with their visitor's tag, so a visitor that sees one treats it as bound for
    // the same worker as its group.
    Visitor* visitor = m_cTarget.get();
    return visitor ? visitor->GetMsgTag() : -1;
}

void Follower::Update() {
    const eng::Transform* target = m_cFollowTarget.get();
    if (!target) return;
    const eng::Vector3 position = transform()->position();
    eng::Vector3 goal = target->position();
    // The distance and the step include height, while the turn uses a level direction. A target
    // straight above or below leaves that direction zero, and the turn is skipped.
    if (eng::Vector3::Distance(position, goal) > followDistance) {
        if (curStatus != AStatus::Move) {
            curStatus = AStatus::Move;
            PlayAnimation(AName::Walk);
        }
        const float dt = eng::Time::deltaTime();
        goal.y = position.y;
        const eng::Vector3 facing = goal - position;
        if (facing.sqrMagnitude() > 0.0f)
            transform()->SetRotation(eng::Quaternion::RotateTowards(
                transform()->rotation(), eng::Quaternion::LookRotation(facing), rotateSpeed * dt));
        transform()->SetPosition(eng::Vector3::MoveTowards(position, target->position(), moveSpeed * dt));
    } else if (curStatus == AStatus::Move) {
        curStatus = AStatus::Idle;
        PlayAnimation(AName::Idle);
    }
}

// ---- pools ----

void VisitorMgr::Start() {
    InitTemplates();
}

void VisitorMgr::InitTemplates() {
    // Runs once, from Start or from the first GetNewVisitor, whichever is earlier; a second run
    // would put the scene's models into the pools twice.
    if (m_bIsInit) return;
    m_bIsInit = true;
    if (Visitor* model = visitor.get()) {
        model->InitValue();
        RecycleVistor(model);
    }
    if (Follower* model = follower.get()) {
        model->InitValue();
        RecycleFollower(model);
    }
}

template <typename T>
T* VisitorMgr::Take(std::deque<eng::Ref<T>>& pool, const eng::Template& copies) {
    // References to destroyed objects are discarded on the way. Pooled objects have had their
    // InitValue; a new copy gets it below and is hidden, so both kinds come back inactive.
    while (!pool.empty()) {
        T* pooled = pool.front().get();
        pool.pop_front();
        if (pooled) return pooled;
    }
    eng::GameObject* copy = eng::Instantiate(copies, transform());
    T* made = copy ? copy->GetComponent<T>() : nullptr;
    if (!made) {
        eng::Log::Error("VisitorMgr: a template makes no visitor or follower");
        if (copy) eng::Destroy(copy);
        return nullptr;
    }
    made->InitValue();
    made->gameObject()->SetActive(false);
    return made;
}

Visitor* VisitorMgr::GetNewVisitor(int followerCount) {
    InitTemplates();
    Visitor* made = Take(awaitVisitors, visitorTemplate);
    if (!made) return nullptr;
    made->transform()->SetParent(transform());
    // The visitor and its followers share one weight, and the counter rises per group: if this
    // group gets 4, the next gets 5 and gives way to it.
    made->weight = m_iMainWeight;
    eng::GameObject* previous = made->gameObject();
    for (int i = 0; i < followerCount; ++i) {
        Follower* trailing = Take(awaitFollowers, followerTemplate);
        if (!trailing) break;
        made->AddFollower(trailing);
        trailing->SetFollowMsg(previous);
        trailing->weight = m_iMainWeight;
        previous = trailing->gameObject();
    }
    ++m_iMainWeight;
    return made;
}

// The pool is not searched for the visitor, so call this once per trip; a second call would let
// two groups draw the same visitor.
void VisitorMgr::RecycleVistor(Visitor* visitor) {
    if (!visitor) return;
    visitor->gameObject()->SetActive(false);
    awaitVisitors.emplace_back(visitor);
}

void VisitorMgr::RecycleFollower(Follower* follower) {
    if (!follower) return;
    follower->gameObject()->SetActive(false);
    // Without a follow target Update returns at once, so a pooled follower does not trail its
    // former group. SetFollowMsg gives it a new one.
    follower->m_cFollowTarget = {};
    awaitFollowers.emplace_back(follower);
}
