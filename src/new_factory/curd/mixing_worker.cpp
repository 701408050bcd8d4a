/*
 * Acts out a worker's part in a pool's cycle as a chain of walks, turns and animations.
 * StartMixing leads into MixingProcess, which stirs until StartCutting changes the work status,
 * and then FinishWorlk starts the walk home. The coroutines and their callers communicate through
 * curStatus and m_eWorkStatus.
 */
#include "new_factory/curd/mixing_worker.h"

#include "economy/path_cell.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "new_factory/curd/route_porter.h"

namespace {

const char* const kOperation = "Operation";
const char* const kMixing = "Mixing";
const char* const kCutting = "Cutting";

}  // namespace

void MixingWorker::InitValue() {
    StartInit();
    // Moved out to the worker's parent, because points below the worker would move along with it
    // and never be reached.
    for (PathCell* point : {startPoint.get(), workPoint.get()})
        if (point) point->transform()->SetParent(transform()->parent());
}

void MixingWorker::StartOperation() {
    curStatus = AStatus::Work;
    PlayAnimation(kOperation);
}

void MixingWorker::StartMixing() {
    PathCell* work = workPoint.get();
    if (!work) return;
    // A call that comes while the last cycle's walk home is still under way starts the walk over.
    StopAllCoroutines();
    curStatus = AStatus::Move;
    PlayAnimation(AName::Walk);
    DOLookAtXZ(work->position(), [this] { StartCoroutine(MixingProcess()); });
}

// Only sets the status; MixingProcess notices it on a later frame and changes the animation.
void MixingWorker::StartCutting() {
    m_eWorkStatus = WorkStatus::Cutting;
}

void MixingWorker::FinishWorlk() {
    PathCell* home = startPoint.get();
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::None;
    PlayAnimation(AName::Walk);
    if (!home) return;
    DOLookAtXZ(home->position(), [this] { StartCoroutine(FinishWork_()); });
}

void MixingWorker::StartIdle() {
    curStatus = AStatus::Idle;
    PlayAnimation(AName::Idle);
    m_eWorkStatus = WorkStatus::None;
}

void MixingWorker::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade) ShowUpgradeBoxFx(eng::Vector3::one);
}

// True on arrival. A missing cell counts as reached, so the walking loops end.
bool MixingWorker::MoveToPoint(PathCell* cell) {
    return !cell || WalkStepTowards(transform(), cell->position(), moveSpeed);
}

bool MixingWorker::PlayedTo(float time) const {
    const eng::Animator* animator = actorAnima.get();
    return !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= time;
}

// The turn's callback sets curStatus to Work, which ends the wait after the walk.
eng::Routine MixingWorker::MixingProcess() {
    while (!MoveToPoint(workPoint.get())) co_await eng::NextFrame();
    if (PathCell* work = workPoint.get())
        DORotate(work->eulerAngles(), [this] { curStatus = AStatus::Work; });
    else
        curStatus = AStatus::Work;
    while (curStatus == AStatus::Move) co_await eng::NextFrame();
    // A worker that arrives after the pool switched to cutting stirs on until a later cycle's cutting.
    m_eWorkStatus = WorkStatus::Mixing;
    PlayAnimation(kMixing);
    while (m_eWorkStatus == WorkStatus::Mixing) co_await eng::NextFrame();
    m_eWorkStatus = WorkStatus::Cutting;
    PlayAnimation(kCutting);
    // Lets the cutting state begin before its progress is read.
    co_await eng::NextFrame();
    while (!PlayedTo(0.99f)) co_await eng::NextFrame();
    // Restarts the same state from time 0 for the second cut.
    if (eng::Animator* animator = actorAnima.get()) animator->Play(kCutting, 0, 0.0f);
    co_await eng::NextFrame();
    while (!PlayedTo(0.99f)) co_await eng::NextFrame();
    co_await eng::WaitSeconds(0.5f);
    FinishWorlk();
}

eng::Routine MixingWorker::FinishWork_() {
    while (!MoveToPoint(startPoint.get())) co_await eng::NextFrame();
    if (PathCell* work = workPoint.get())
        DORotate(work->eulerAngles(), [this] { StartIdle(); });
    else
        StartIdle();
}
