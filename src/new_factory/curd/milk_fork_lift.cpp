/*
 * Runs the forklift's trips between the processing area and the pressing area. OnUpdate looks for
 * a trip every 0.2 seconds, and a find method reserves both ends and sends the truck to the
 * pick-up through WorkToTarget. Update notices the arrival and lines the truck up, then DoingWork
 * hands the case over and starts the next leg, until GoIdle closes the trip at the start point.
 * curStatus says whether it drives, works or rests, while m_eWorkStatus says what the current leg
 * is for.
 */
#include "new_factory/curd/milk_fork_lift.h"

#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/trashes_manager.h"

namespace {

const char* const kSlopeTag = "TruckRotateArea";

void ShowModel(const eng::Ref<eng::GameObject>& model, bool show) {
    if (eng::GameObject* live = model.get()) live->SetActive(show);
}

}  // namespace

void MilkForkLift::InitValue() {
    StartInit();
    // The start point is a separate object beside the forklift, not a child of it, so it stays
    // where it is when the truck drives off.
    eng::GameObject* home = eng::GameObject::Create(gameObject()->name() + "_Start", transform()->parent());
    auto* point = home->AddComponent<PathCell>();
    point->SetPosition(transform()->position());
    point->SetEulerAngles(transform()->eulerAngles());
    m_cStartPoint = point;
    ShowModel(milkLumpsCase, false);
    m_cMeshAgent = GetComponent<eng::NavMeshAgent>();
}

void MilkForkLift::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade) ShowUpgradeBoxFx({1.0f, 3.0f, 2.0f});
}

void MilkForkLift::UpdateActive(bool isActive, bool isUnlockOperation) {
    Actor::UpdateActive(isActive, isUnlockOperation);
    if (isUnlockOperation) ShowUpgradeBoxFx({1.0f, 3.0f, 2.0f});
}

// The unhappy face stays until a false arrives; the happy one hides itself after 2 seconds.
// Nothing changes while curbuffStatus is set or the forklift is inactive in the scene.
void MilkForkLift::EmojiShow(bool value) {
    if (curbuffStatus || !gameObject()->activeInHierarchy()) return;
    if (value) {
        ShowEmoji(EmojiType::vomit);
        return;
    }
    ShowEmoji(EmojiType::joy);
    Timer::DelayTimer(this, 2.0f, [this] { HideEmoji(); });
}

// The case model's visibility is the carrying state itself, so the ShowModel calls on
// milkLumpsCase are more than display.
bool MilkForkLift::IsCarrying() const {
    const eng::GameObject* model = milkLumpsCase.get();
    return model && model->activeSelf();
}

void MilkForkLift::OnEnable() {
    Actor::OnEnable();
    if (TrashesManager* stains = TrashesManager::Instance())
        stains->ProcessingEmoji.Add(this, [this](bool value) { EmojiShow(value); });
    StartCoroutine(OnUpdate());
}

eng::Routine MilkForkLift::OnUpdate() {
    while (!m_bIsInit) co_await eng::NextFrame();
    // A forklift enabled again in mid-trip has a work status other than None and keeps its trip.
    if (m_eWorkStatus == WorkStatus::None) GoIdle();
    co_await eng::WaitSeconds(0.5f);
    MainMgr* main = MainMgr::Instance();
    m_cProcessingArea =
        dynamic_cast<MilkProcessingArea*>(main ? main->GetArea(BAreaType::Processing) : nullptr);
    m_cFinishingDieArea =
        dynamic_cast<FinishingDieArea*>(main ? main->GetArea(BAreaType::FinishingDie) : nullptr);
    while (true) {
        // A homeward truck can take a new trip, but not on the slope: the tilt is chosen on
        // entering it, so turning round there would leave the body leaning the wrong way. Homeward
        // it tries empty cases first, at rest full ones.
        if (curStatus == AStatus::Move && m_eWorkStatus == WorkStatus::ToIdle && !m_bIsInSlope) {
            if (!FindToCarryEmptyCase()) FindToCarryMilkCase();
        } else if (curStatus == AStatus::Idle) {
            if (!FindToCarryMilkCase()) FindToCarryEmptyCase();
        }
        co_await eng::WaitSeconds(0.2f);
    }
}

bool MilkForkLift::FindToCarryMilkCase() {
    MilkProcessingArea* processing = m_cProcessingArea.get();
    FinishingDieArea* pressing = m_cFinishingDieArea.get();
    PathCell* from = nullptr;
    PathCell* to = nullptr;
    // Both ends must be found before either is reserved, so a failed search leaves no slot
    // blocked.
    if (!processing || !pressing || !processing->TryGetFullCasesPoint(from) ||
        !pressing->TryGetNullFullCasesPoint(to))
        return false;
    from->isUsed = true;
    to->isUsed = true;
    m_cCurProcessingTarget = from;
    m_cCurFinishingDieTarget = to;
    // The lane is left alone here; the climb comes after the pick-up, where DoingWork selects the
    // up lane.
    m_eWorkStatus = WorkStatus::ToPutUpMilk;
    WorkToTarget(from);
    return true;
}

bool MilkForkLift::FindToCarryEmptyCase() {
    MilkProcessingArea* processing = m_cProcessingArea.get();
    FinishingDieArea* pressing = m_cFinishingDieArea.get();
    PathCell* to = nullptr;
    PathCell* from = nullptr;
    if (!processing || !pressing || !processing->TryGetNullCasesPoint(to) ||
        !pressing->TryGetEmptyCasesPoint(from))
        return false;
    from->isUsed = true;
    to->isUsed = true;
    m_cCurProcessingTarget = to;
    m_cCurFinishingDieTarget = from;
    m_eWorkStatus = WorkStatus::ToPutUpEmpty;
    // An empty-case trip begins at the pressing area, so the truck needs the up lane before it has
    // loaded anything.
    SetSlopeMaskStatus(true);
    WorkToTarget(from);
    return true;
}

// Selects the lane through the agent's area mask and remembers it for the tilt. The default masks
// share bits 0 and 2; 13 adds bit 3 for up and 21 adds bit 4 for down.
void MilkForkLift::SetSlopeMaskStatus(bool isUp) {
    m_bIsUpSlope = isUp;
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get())
        agent->SetAreaMask(static_cast<std::uint32_t>(isUp ? m_iUpMask : m_iDownMask));
}

void MilkForkLift::WorkToTarget(PathCell* target) {
    m_cCurWorkTarget = target;
    if (!target) return;
    target->isUsed = true;
    curStatus = AStatus::Move;
    if (eng::NavMeshAgent* agent = m_cMeshAgent.get(); agent && agent->isActiveAndEnabled()) {
        // The speed is set again for each leg because Update drops it to 0 on arrival.
        agent->SetSpeed(moveSpeed);
        agent->SetDestination(target->position());
    }
    PlayAnimation("Walk");
}

void MilkForkLift::Update() {
    Actor::Update();
    if (curStatus != AStatus::Move) return;
    PathCell* target = m_cCurWorkTarget.get();
    if (target && MathUtilLite::DistanceXZ(transform()->position(), target->position()) < kArriveDistance) {
        if (eng::NavMeshAgent* agent = m_cMeshAgent.get()) agent->SetSpeed(0.0f);
        // Leaving Move at once makes the arrival fire a single time. The truck then glides over
        // the last half unit and turns, and DoingWork runs when the turn is done.
        curStatus = AStatus::Work;
        DOMove(target->position(), nullptr);
        DORotate(target->eulerAngles(), [this] { DoingWork(); });
    }
    SetEmojiPostion();
}

// Releases the reached point and fires its event before the switch, since WorkToTarget replaces
// m_cCurWorkTarget. A full trip runs ToPutUpMilk, ToPutDownMilk, ToIdle; an empty one runs
// ToPutUpEmpty, ToPutDownEmpty, ToIdle.
void MilkForkLift::DoingWork() {
    if (curStatus != AStatus::Work) return;
    if (PathCell* target = m_cCurWorkTarget.get()) {
        target->isUsed = false;
        target->InvokeEvent();
    }
    switch (m_eWorkStatus) {
        case WorkStatus::ToPutUpMilk:
            ShowModel(milkLumpsCase, true);
            ShowModel(milkLumps, true);
            m_eWorkStatus = WorkStatus::ToPutDownMilk;
            SetSlopeMaskStatus(true);
            WorkToTarget(m_cCurFinishingDieTarget.get());
            break;
        case WorkStatus::ToPutDownMilk:
            ShowModel(milkLumpsCase, false);
            ++m_lFullCases;
            m_eWorkStatus = WorkStatus::ToIdle;
            SetSlopeMaskStatus(false);
            WorkToTarget(m_cStartPoint.get());
            break;
        case WorkStatus::ToPutUpEmpty:
            ShowModel(milkLumpsCase, true);
            ShowModel(milkLumps, false);
            m_eWorkStatus = WorkStatus::ToPutDownEmpty;
            // An empty case is loaded at the top, so the way to processing uses the down lane.
            SetSlopeMaskStatus(false);
            WorkToTarget(m_cCurProcessingTarget.get());
            break;
        case WorkStatus::ToPutDownEmpty:
            ShowModel(milkLumpsCase, false);
            ++m_lEmptyCases;
            m_eWorkStatus = WorkStatus::ToIdle;
            SetSlopeMaskStatus(false);
            WorkToTarget(m_cStartPoint.get());
            break;
        case WorkStatus::ToIdle:
            GoIdle();
            if (TrashesManager* stains = TrashesManager::Instance()) stains->ProcessingTrashShow();
            break;
        default:
            GoIdle();
            break;
    }
}

void MilkForkLift::GoIdle() {
    curStatus = AStatus::Idle;
    m_eWorkStatus = WorkStatus::None;
    // Resting in the up lane readies the truck for a climb.
    SetSlopeMaskStatus(true);
    PlayAnimation("Idle");
    ShowModel(milkLumpsCase, false);
}

// The tween is speed based, so the rate is in degrees per second: 26.5 degrees at 53 would take
// half a second. m_CurRotateSpeed applies when positive, otherwise rotateSpeed.
void MilkForkLift::TiltTruck(float xAngle) {
    if (eng::Transform* body = truck.get())
        eng::DOLocalRotate(body, {xAngle, 0.0f, 0.0f},
                           m_CurRotateSpeed > 0.0f ? m_CurRotateSpeed : rotateSpeed)
            .SetSpeedBased();
}

void MilkForkLift::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(kSlopeTag)) return;
    m_bIsInSlope = true;
    // With the default angle the body turns to -26.5 degrees going up and +26.5 going down.
    TiltTruck(m_bIsUpSlope ? -m_fSlopeRotate : m_fSlopeRotate);
}

void MilkForkLift::OnTriggerExit(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(kSlopeTag)) return;
    m_bIsInSlope = false;
    TiltTruck(0.0f);
}
