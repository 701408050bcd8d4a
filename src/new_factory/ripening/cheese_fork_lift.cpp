/*
 * Runs one forklift's round trips. A polling coroutine looks for a loading and an unloading point
 * and reserves both. From then on m_eWorkStatus holds the current leg, and curStatus tells the
 * poller and Update whether they may act. A leg passes through WorkToTarget, MoveAfter, the
 * arrival test in Update and DoingWork; at the two trip points HandOver then moves the pieces and
 * starts the next leg. Pieces change hands through InvokeEvent on the reserved point, so whatever
 * listens there does its own counting.
 */
#include "new_factory/ripening/cheese_fork_lift.h"

#include <any>
#include <cstdint>

#include "economy/b_area_base.h"
#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "framework/math_util_lite.h"
#include "new_factory/truck_path.h"

namespace {

const char* const kSlopeTag = "TruckRotateArea";
// The values follow the trip: 1 driving to the loading point, 2 taking pieces, 3 driving loaded, 4
// putting pieces down.
const char* const kWorkStep = "WorkStep";
constexpr float kLegDelay = 0.2f;

}  // namespace

void CheeseForkLift::InitValue() {
    StartInit();
    // The home point stays where the scene put it.
    if (PathCell* home = startPoint.get()) home->transform()->SetParent(transform()->parent());
    m_cMeshAgent = GetComponent<eng::NavMeshAgent>();
    if (m_eWorkStatus == WorkStatus::None) GoIdle();
}

void CheeseForkLift::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade && m_bIsUnlock) ShowUpgradeBoxFx({1.0f, 3.0f, 2.0f});
    // Upgrades speed up driving, not the forks.
    if (eng::Animator* animator = actorAnima.get()) animator->SetSpeed(m_fBaseAnimatorSpeed);
}

void CheeseForkLift::UpdateActive(bool isActive, bool isUnlockOperation) {
    Actor::UpdateActive(isActive, isUnlockOperation);
    if (isUnlockOperation) ShowUpgradeBoxFx({1.0f, 3.0f, 2.0f});
}

void CheeseForkLift::OnEnable() {
    Actor::OnEnable();
    StartCoroutine(OnUpdate());
}

eng::Routine CheeseForkLift::OnUpdate() {
    co_await eng::WaitSeconds(0.5f);
    MainMgr* main = MainMgr::Instance();
    // An area that is missing at this moment stays null, and FindToCarryMilkCase then fails at
    // each poll.
    m_cUpload = main ? main->GetArea(uploadArea) : nullptr;
    m_cLoad = main ? main->GetArea(loadArea) : nullptr;
    while (true) {
        const bool idle = curStatus == AStatus::Idle;
        // A lift on its way home may be given a new trip, but not on the slope: OnTriggerExit must
        // first switch the area mask for the side it has reached.
        const bool homeward =
            curStatus == AStatus::Move && m_eWorkStatus == WorkStatus::ToIdle && !m_bIsInSlope;
        if (idle || homeward) FindToCarryMilkCase();
        co_await eng::WaitSeconds(0.2f);
    }
}

bool CheeseForkLift::FindToCarryMilkCase() {
    // An area that does not serve forklifts gives none.
    auto* unloading = dynamic_cast<ITruckUpLoadPath*>(m_cUpload.get());
    auto* loading = dynamic_cast<ITruckLoadPath*>(m_cLoad.get());
    if (!unloading || !loading) return false;
    PathCell* unload = nullptr;
    PathCell* load = nullptr;
    // A full unloading area ends the search before the loading area is asked.
    if (!unloading->TryGetUpLoadPoint(m_iCarryCount, unload) || !unload) return false;
    // isUsed is set only after both answers, so giving up here leaves nothing to undo.
    if (!loading->TryGetLoadPoint(m_iCarryCount, load) || !load) return false;
    // Both ends are taken now: another forklift must not be sent to unload at the same point meanwhile.
    unload->isUsed = true;
    load->isUsed = true;
    m_cCurUploadTarget = unload;
    m_cCurLoadTarget = load;
    StartWork();
    return true;
}

void CheeseForkLift::StartWork() {
    // Work status keeps the poller from choosing a second trip, and keeps Update from acting on
    // the home point, during the pause before the lift moves.
    curStatus = AStatus::Work;
    PlayAnimationByInt(kWorkStep, 1);
    m_eWorkStatus = WorkStatus::ToPutUpMilk;
    WorkToTarget(m_cCurLoadTarget.get());
}

void CheeseForkLift::WorkToTarget(PathCell* target) {
    m_cCurWorkTarget = target;
    if (!target) {
        GoIdle();
        return;
    }
    target->isUsed = true;
    StartCoroutine(MoveAfter(target));
}

eng::Routine CheeseForkLift::MoveAfter(PathCell* target) {
    const eng::Ref<PathCell> point(target);
    co_await eng::WaitSeconds(kLegDelay);
    // The point can be destroyed or another leg chosen during the wait; a stale coroutine must not
    // send the lift to the old place.
    if (!point || m_cCurWorkTarget.get() != point.get()) co_return;
    curStatus = AStatus::Move;
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get(); agent && agent->isActiveAndEnabled()) {
        // Arrival set the agent's speed to 0, so each leg has to restore it.
        agent->SetSpeed(moveSpeed);
        agent->SetDestination(point->position());
    }
}

void CheeseForkLift::Update() {
    Actor::Update();
    if (curStatus != AStatus::Move) return;
    PathCell* target = m_cCurWorkTarget.get();
    if (!target || MathUtilLite::DistanceXZ(transform()->position(), target->position()) >= kArriveDistance)
        return;
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get()) agent->SetSpeed(0.0f);
    // Leaving Move before the tweens start keeps the next frame from counting the same arrival
    // again. The tweens cover the last stretch of under 0.5 and turn the lift to the point's
    // angles.
    curStatus = AStatus::Work;
    DOMove(target->position(), nullptr);
    DORotate(target->eulerAngles(), [this] { DoingWork(); });
}

void CheeseForkLift::DoingWork() {
    switch (m_eWorkStatus) {
        case WorkStatus::ToPutUpMilk:
            StartCoroutine(HandOver(true));
            break;
        case WorkStatus::ToPutDownMilk:
            StartCoroutine(HandOver(false));
            break;
        // The homeward leg ends here, since ToIdle has no goods to hand over.
        default:
            GoIdle();
            break;
    }
}

// With 4 pieces the events fire 0.35, 0.85, 1.35 and 1.85 s after the start. The loop also waits
// after the last piece, so the point is freed at 2.85 s. Fork counts change only together with an
// event, so a point destroyed midway stops both.
eng::Routine CheeseForkLift::HandOver(bool loading) {
    PlayAnimationByInt(kWorkStep, loading ? 2 : 4);
    const eng::Ref<PathCell> point(loading ? m_cCurLoadTarget.get() : m_cCurUploadTarget.get());
    co_await eng::WaitSeconds(kBeforeHandOver);
    for (int i = 0; i < m_iCarryCount; ++i) {
        if (PathCell* live = point.get()) {
            live->InvokeEvent(std::any(1));
            if (loading) {
                ++m_iOnForks;
                ++m_lLoaded;
            } else {
                --m_iOnForks;
                ++m_lUnloaded;
            }
            ShowForkGoods();
        }
        co_await eng::WaitSeconds(kBetweenPieces);
    }
    co_await eng::WaitSeconds(kAfterHandOver);
    if (PathCell* live = point.get()) live->isUsed = false;
    if (loading) {
        m_eWorkStatus = WorkStatus::ToPutDownMilk;
        PlayAnimationByInt(kWorkStep, 3);
        WorkToTarget(m_cCurUploadTarget.get());
    } else {
        m_eWorkStatus = WorkStatus::ToIdle;
        WorkToTarget(startPoint.get());
    }
}

void CheeseForkLift::GoIdle() {
    curStatus = AStatus::Idle;
    m_eWorkStatus = WorkStatus::None;
    m_cCurWorkTarget = nullptr;
    PlayAnimation("Idle");
}

void CheeseForkLift::ShowForkGoods() {
    eng::Transform* models = forkGoods.get();
    if (!models) return;
    for (std::size_t i = 0; i < models->childCount(); ++i)
        models->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < m_iOnForks);
}

void CheeseForkLift::SetSlopeMaskStatus(bool isUp) {
    m_bIsUpSlope = isUp;
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get())
        agent->SetAreaMask(static_cast<std::uint32_t>(isUp ? m_iUpMask : m_iDownMask));
}

void CheeseForkLift::OnTriggerEnter(eng::Collider* other) {
    if (other && other->gameObject()->CompareTag(kSlopeTag)) m_bIsInSlope = true;
}

void CheeseForkLift::OnTriggerExit(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(kSlopeTag)) return;
    m_bIsInSlope = false;
    // Each exit flips the direction: m_bIsUpSlope starts true, so the first exit applies
    // m_iDownMask and the second m_iUpMask.
    SetSlopeMaskStatus(!m_bIsUpSlope);
}
