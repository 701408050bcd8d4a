#pragma once
// The New Factory's visitors: each parked car lets out a visitor and a follower who trails it. The visitor
// walks on the navigation mesh to a receptionist of the tasting room, then to a chef, then back to its car,
// which then pays and leaves. On the way in it gives way to older groups (lower weight) its vision sensor
// sees heading for a desk or seat of the same number. VisitorMgr pools both kinds; nothing of a visit is
// saved.

#include <deque>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/actor.h"
#include "framework/dairy_enum.h"
#include "framework/singletons.h"

namespace eng {
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace eng

class FieldOfView;
class Follower;
class TastingRoom;
class TastingWorker;

#define DAIRY_VISITOR_WORK_STATUS(X, E) \
    X(E, None, 0)                       \
    X(E, ToReception, 1)                \
    X(E, ToTasting, 2)                  \
    X(E, ToCar, 3)
DAIRY_ENUM(VisitorWorkStatus, int32_t, DAIRY_VISITOR_WORK_STATUS);

class Visitor : public Actor {
public:
    using WorkStatus = VisitorWorkStatus;
    static constexpr float kArriveDistance = 0.06f;

    std::vector<eng::Ref<eng::GameObject>> lstModels;
    eng::Ref<eng::NavMeshAgent> m_cMeshAgent;
    eng::Ref<PathCell> m_cCurWorkTarget;
    WorkStatus m_eWorkStatus = WorkStatus::None;
    eng::Ref<TastingRoom> m_cTastingRoom;
    eng::Ref<PathCell> m_cCartPoint;
    int enterMask = 33;
    int leaveMask = 65;
    std::vector<eng::Ref<Follower>> m_lstCurFollowers;
    PathCellList m_lstPaths;
    eng::Ref<FieldOfView> m_cView;
    eng::Ref<eng::Collider> m_cCollider;
    int m_iCurReceive = -1;
    int m_iCurTast = -1;

    void InitValue();
    void AddFollower(Follower* follower);
    void GetOffCar(PathCell* cartPoint);
    // Called by the receptionist and by the chef when they are done with the visitor.
    void ReceivedEnd();
    void TastingEnd();
    int GetMsgTag() override;

    // Walking back or pooled: the visit is over for the room.
    bool IsVisiting() const { return static_cast<bool>(m_cCartPoint); }

private:
    bool m_bResumePending = false;
    // Bumped when the visitor stops again or leaves: a resume drawn before then is dropped.
    int m_iResumeTicket = 0;

    void StartWalk(PathCellList route);
    eng::Routine WalkRoute();
    void ArriveTarget();
    void GoBackToCar();
    void GetOnCar();
    void FindTargets(const std::vector<eng::Ref<eng::Transform>>& targets);
    void SetAgentSpeed(float speed);
    TastingRoom* Room();
};

class Follower : public Actor {
public:
    float followDistance = 1.0f;
    std::vector<eng::Ref<eng::GameObject>> lstModels;
    eng::Ref<eng::Transform> m_cFollowTarget;
    eng::Ref<eng::NavMeshAgent> m_cMeshAgent;
    eng::Ref<Visitor> m_cTarget;

    void InitValue();
    void SetFollowMsg(eng::GameObject* target);
    void StartFollow(eng::Vector3 start);
    int GetMsgTag() override;
    void Update() override;
};

class VisitorMgr : public SingletonAutoMono<VisitorMgr> {
public:
    eng::Ref<Visitor> visitor;
    eng::Ref<Follower> follower;
    // The builders of further copies of the templates.
    eng::Template visitorTemplate;
    eng::Template followerTemplate;
    std::deque<eng::Ref<Visitor>> awaitVisitors;
    std::deque<eng::Ref<Follower>> awaitFollowers;
    int m_iMainWeight = 1;

    void Start() override;
    // A hidden visitor of the next weight with its followers; null (logged) without a template.
    Visitor* GetNewVisitor(int followerCount);
    void RecycleVistor(Visitor* visitor);
    void RecycleFollower(Follower* follower);

private:
    bool m_bIsInit = false;
    void InitTemplates();
    template <typename T>
    T* Take(std::deque<eng::Ref<T>>& pool, const eng::Template& copies);
};
