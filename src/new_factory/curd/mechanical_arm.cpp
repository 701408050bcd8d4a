/*
 * Drives the arm as a state machine shared by a polling coroutine, the physics step and three work
 * coroutines. OnUpdate picks a slot every 0.2 seconds while the arm is idle or homeward,
 * FixedUpdate moves it along the rail, and ArriveTarget starts the work that belongs to
 * m_eWorkStatus. Grabbing leads on to the dump run, dumping to idling with an empty case, and
 * putting down to the way home. m_cWorkTarget must be set before a slot run starts, because the
 * start methods reserve whatever it holds.
 */
#include "new_factory/curd/mechanical_arm.h"

#include <cmath>

#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/path_curve.h"
#include "engine/platform/log.h"
#include "framework/math_util_lite.h"
#include "new_factory/curd/die_machine.h"
#include "new_factory/curd/finishing_die.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/packing/goods_shelf.h"

void MechanicalArm::Start() {
    Actor::Start();
    curStatus = AStatus::Idle;
}

// Home's stored distance fixes the arm's place on the rail. The home point is then moved onto the
// rail at that distance, so that the arrival tests by position and by distance agree.
void MechanicalArm::InitValue(FinishingDie* building, eng::PathCurve* rail) {
    StartInit();
    m_cFinishingDie = building;
    railPath = rail;
    if (!rail) eng::Log::Error("MechanicalArm: no rail; the arm stays at home");
    if (PathPoint* home = startPoint.get()) {
        distanceTravelled = home->distanceTravelled;
        if (rail) home->SetPosition(rail->GetPointAtDistance(distanceTravelled));
    }
    PlaceOnRail();
    if (eng::GameObject* lumps = milkLumps.get()) lumps->SetActive(false);
    if (eng::GameObject* box = lumpCase.get()) box->SetActive(false);
    curStatus = AStatus::Idle;
}

void MechanicalArm::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade) ShowUpgradeBoxFx({1.0f, 1.0f, 1.0f});
}

void MechanicalArm::StartToGrabMilkLumps() {
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::ToGrab;
    if (PathCell* target = m_cWorkTarget.get()) target->isUsed = true;
    if (eng::GameObject* lumps = milkLumps.get()) lumps->SetActive(false);
    if (eng::GameObject* box = lumpCase.get()) box->SetActive(false);
}

void MechanicalArm::StartToPutDownCase() {
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::ToPutDown;
    if (PathCell* target = m_cWorkTarget.get()) target->isUsed = true;
}

// Dumping and resting share startPoint; m_eWorkStatus alone tells ArriveTarget which of the two to
// do there.
void MechanicalArm::StartToDump() {
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::ToDump;
    m_cWorkTarget = startPoint.get();
}

void MechanicalArm::StartToIdle() {
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::ToIdle;
    m_cWorkTarget = startPoint.get();
}

void MechanicalArm::StartIdle() {
    curStatus = AStatus::Idle;
}

void MechanicalArm::OnEnable() {
    Actor::OnEnable();
    StartCoroutine(OnUpdate());
}

eng::Routine MechanicalArm::OnUpdate() {
    co_await eng::WaitSeconds(0.5f);
    MainMgr* main = MainMgr::Instance();
    BAreaBase* registered = main ? main->GetArea(BAreaType::FinishingDie) : nullptr;
    m_cFinishingDieArea = dynamic_cast<FinishingDieArea*>(registered);
    // The area is looked up once. If that fails, the coroutine ends and the arm gets no work until
    // OnEnable starts another.
    if (!m_cFinishingDieArea) {
        eng::Log::Error("MechanicalArm: no FinishingDieArea registered; the arm finds no cases");
        co_return;
    }
    while (true) {
        FinishingDieArea* owner = m_cFinishingDieArea.get();
        if (!owner) co_return;
        PathCell* point = nullptr;
        // A homeward arm carries nothing, since PutDownEmtpyCase clears m_bIsHasCase first, so it
        // can turn to a full case without reaching home.
        if (curStatus == AStatus::Move && m_eWorkStatus == WorkStatus::ToIdle) {
            if (owner->TryGetFullCasesPoint(point)) {
                m_cWorkTarget = point;
                StartToGrabMilkLumps();
            }
        } else if (curStatus == AStatus::Idle && m_bIsHasCase) {
            // Idle with a case means DumpMilkLumps has just emptied it; the case must go before
            // the next full one is sought.
            if (owner->TryGetNullEmptyCasesPoint(point)) {
                m_cWorkTarget = point;
                StartToPutDownCase();
            }
        } else if (curStatus == AStatus::Idle) {
            if (owner->TryGetFullCasesPoint(point)) {
                m_cWorkTarget = point;
                StartToGrabMilkLumps();
            }
        }
        co_await eng::WaitSeconds(0.2f);
    }
}

bool MechanicalArm::StepReaches(float before, float after, float target, float length, float offset) {
    // No length means nothing to travel, and the early return also keeps fmod from dividing by
    // zero.
    if (length <= 0.0f) return true;
    const auto wrap = [length](float d) {
        const float r = std::fmod(d, length);
        return r < 0.0f ? r + length : r;
    };
    // Travelled from `before` towards `after`: did it pass the target on the way?
    const float step = after - before;
    // The distance to the target in the direction of travel. On a rail of 100, a step from 2 to -1
    // with the target at 99.5 gives wrap(-97.5) = 2.5; the step of 3 covers that, so the arm has
    // arrived across the seam.
    const float ahead = step >= 0.0f ? wrap(target - before) : wrap(before - target);
    if (std::fabs(step) >= ahead) return true;
    // The shorter way round between step end and target. With length 100, after 99.98 and target
    // 0.01, it is 0.03 rather than 99.97, which is within an offset of 0.05.
    const float gap = std::fabs(wrap(after - target + length * 0.5f) - length * 0.5f);
    return gap < offset;
}

float MechanicalArm::TargetDistance() const {
    const PathCell* target = m_cWorkTarget.get();
    const eng::PathCurve* rail = railPath.get();
    if (!target || !rail) return distanceTravelled;
    // A PathPoint brings its own rail distance; another kind of cell is projected onto the nearest
    // place on the rail.
    if (const auto* point = dynamic_cast<const PathPoint*>(target)) return point->distanceTravelled;
    return rail->GetClosestDistanceAlongPath(target->position());
}

void MechanicalArm::PlaceOnRail() {
    const eng::PathCurve* rail = railPath.get();
    if (!rail) return;
    transform()->SetPosition(rail->GetPointAtDistance(distanceTravelled));
    // The rail's direction points towards growing distance, so with dir at -1 it is reversed to
    // face the way the arm travels.
    const eng::Vector3 forward = rail->GetDirectionAtDistance(distanceTravelled) * static_cast<float>(dir);
    transform()->SetRotation(eng::Quaternion::LookRotation(forward));
}

void MechanicalArm::FixedUpdate() {
    Actor::FixedUpdate();
    const eng::PathCurve* rail = railPath.get();
    if (debug) PlaceOnRail();
    if (curStatus != AStatus::Move || !rail || !m_cWorkTarget) return;
    const float before = distanceTravelled;
    distanceTravelled += moveSpeed * eng::Time::fixedDeltaTime() * static_cast<float>(dir);
    const float length = rail->length();
    PlaceOnRail();
    const PathCell* target = m_cWorkTarget.get();
    const bool close = MathUtilLite::DistanceXZ(transform()->position(), target->position()) < offset;
    if (close || StepReaches(before, distanceTravelled, TargetDistance(), length, offset)) {
        // A long step lands on the target rather than beyond it.
        if (!close) {
            // Without this the arm would start its work past the slot, by up to one step's length.
            distanceTravelled = TargetDistance();
            PlaceOnRail();
        }
        ArriveTarget();
    }
    // fmod keeps the sign, so with dir at -1 the distance may stay negative; StepReaches folds it
    // back itself.
    if (length > 0.0f) distanceTravelled = std::fmod(distanceTravelled, length);
}

void MechanicalArm::ArriveTarget() {
    // Work stops both the movement in FixedUpdate and the search in OnUpdate until the started
    // coroutine sets another state.
    curStatus = AStatus::Work;
    switch (m_eWorkStatus) {
        case WorkStatus::ToIdle:
            curStatus = AStatus::Idle;
            break;
        case WorkStatus::ToDump:
            StartCoroutine(DumpMilkLumps());
            break;
        case WorkStatus::ToGrab:
            StartCoroutine(GrabMilkCase());
            break;
        case WorkStatus::ToPutDown:
            StartCoroutine(PutDownEmtpyCase());
            break;
        default:
            curStatus = AStatus::Idle;
            break;
    }
}

// Plays a state on layer 0 and returns once its normalized time reaches 1.0, one full play.
// Without an animator, or if Play refuses the state, a fixed 0.3 seconds stands in, so the work
// goes on.
eng::Routine MechanicalArm::PlayAndWait(const char* state) {
    eng::Animator* anim = actorAnima.get();
    if (!anim || !anim->Play(state)) {
        co_await eng::WaitSeconds(0.3f);
        co_return;
    }
    co_await eng::NextFrame();
    while (anim && anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) co_await eng::NextFrame();
}

eng::Routine MechanicalArm::GrabMilkCase() {
    co_await PlayAndWait("PutDown");
    // The slot's event fires between lowering and lifting, at the moment the arm's own case and
    // lumps appear.
    if (PathCell* target = m_cWorkTarget.get()) target->InvokeEvent();
    if (eng::GameObject* lumps = milkLumps.get()) lumps->SetActive(true);
    if (eng::GameObject* box = lumpCase.get()) box->SetActive(true);
    m_bIsHasCase = true;
    m_bIsFullCase = true;
    co_await eng::WaitSeconds(0.2f);
    co_await PlayAndWait("PutUp");
    // The slot is released before StartToDump, which replaces m_cWorkTarget and would lose it.
    if (PathCell* target = m_cWorkTarget.get()) target->isUsed = false;
    StartToDump();
}

eng::Routine MechanicalArm::DumpMilkLumps() {
    co_await eng::WaitSeconds(0.2f);
    while (const FinishingDie* die = m_cFinishingDie.get()) {
        if (!die->IsStopMachine()) break;
        co_await eng::WaitSeconds(0.2f);
    }
    // A running machine may still refuse a pressing, so the arm keeps asking and holds its curd.
    // The building is fetched afresh after each wait because it may be gone by then.
    while (true) {
        FinishingDie* die = m_cFinishingDie.get();
        if (!die) co_return;
        if (die->TryStartDieMachine()) break;
        co_await eng::WaitSeconds(0.2f);
    }
    ++m_lTipped;
    co_await PlayAndWait("Dump");
    m_bIsFullCase = false;
    if (eng::GameObject* lumps = milkLumps.get()) lumps->SetActive(false);
    // m_bIsHasCase stays true here; that is what sends the idle arm to an empty-case slot next.
    StartIdle();
}

eng::Routine MechanicalArm::PutDownEmtpyCase() {
    if (eng::GameObject* lumps = milkLumps.get()) lumps->SetActive(false);
    co_await PlayAndWait("PutDown");
    if (PathCell* target = m_cWorkTarget.get()) target->InvokeEvent();
    if (eng::GameObject* box = lumpCase.get()) box->SetActive(false);
    // Must be cleared before the arm goes home, or on arrival it would look for a slot for a case
    // it no longer holds.
    m_bIsHasCase = false;
    co_await eng::WaitSeconds(0.2f);
    co_await PlayAndWait("PutUp");
    if (PathCell* target = m_cWorkTarget.get()) target->isUsed = false;
    StartToIdle();
}
