#include "new_factory/curd/die_machine.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "new_factory/curd/finishing_die.h"

namespace {

const char* const kCutting = "Cutting";
const char* const kIdle = "Idle";

}  // namespace

void DieMachine::Start() {
    BaseBehavior::Start();
    if (!m_bListening) {
        if (PathCell* point = putUpPoint.get())
            point->AddPathEvent(this, [this](const std::any& value) { ReduceMilkLump(value); });
        m_bListening = true;
    }
}

void DieMachine::InitValue(FinishingDie* die) {
    finishingDie = die;
    m_iCurMilks = 0;
    for (const eng::Ref<DieMachineList>& set : lstLvMachines)
        if (DieMachineList* live = set.get()) live->gameObject()->SetActive(false);
    m_cCurMachines = nullptr;
    UpdateMilkShow();
}

int DieMachine::LevelSetIndex(int lv, int sets) {
    if (sets <= 0) return -1;
    return lv <= 0 ? 0 : std::min(lv, sets) - 1;
}

void DieMachine::UpdateMachineLv(int lv) {
    if (eng::GameObject* group = workers.get()) group->SetActive(lv < 3);
    const int index = LevelSetIndex(lv, static_cast<int>(lstLvMachines.size()));
    if (index < 0) {
        eng::Log::Error("DieMachine: no machine set for level " + std::to_string(lv));
        return;
    }
    DieMachineList* next = lstLvMachines[static_cast<std::size_t>(index)].get();
    DieMachineList* old = m_cCurMachines.get();
    if (!next || next == old) return;
    m_cCurMachines = next;
    for (eng::Animator* machine : {next->cuttingMachine.get(), next->filterMachine.get(),
                                   next->pressMachine.get(), next->packageMachine.get()})
        if (machine) machine->SetSpeed(m_fCurSpeed);
    next->gameObject()->SetActive(true);
    if (old) old->gameObject()->SetActive(false);
}

void DieMachine::UpdateSpeed(float mul, bool isUpgrade) {
    (void)isUpgrade;
    m_fCurSpeed = m_fSpeedBase * mul;
    if (eng::Animator* lumps = cuttingLumps.get()) lumps->SetSpeed(m_fCurSpeed);
    if (DieMachineList* set = m_cCurMachines.get())
        for (eng::Animator* machine : {set->cuttingMachine.get(), set->filterMachine.get(),
                                       set->pressMachine.get(), set->packageMachine.get()})
            if (machine) machine->SetSpeed(m_fCurSpeed);
}

bool DieMachine::IsStopMachine() const {
    const FinishingDie* die = finishingDie.get();
    return die && die->IsStopMachine();
}

bool DieMachine::TryStartDiePressing() {
    FinishingDie* die = finishingDie.get();
    if (m_bIsWorking || !die || die->IsStopMachine()) return false;
    eng::Transform* cutter = transform();
    if (DieMachineList* set = m_cCurMachines.get())
        if (eng::Animator* machine = set->cuttingMachine.get()) cutter = machine->transform();
    die->EarnIncome(cutter->position() + eng::Vector3::up * 2.5f);
    ++m_lPressings;
    m_bIsWorking = true;
    StartCoroutine(ShowDiePressingMilk());
    return true;
}

eng::Routine DieMachine::ShowDiePressingMilk() {
    eng::Animator* cutter = nullptr;
    if (DieMachineList* set = m_cCurMachines.get()) cutter = set->cuttingMachine.get();
    if (eng::Animator* lumps = cuttingLumps.get()) lumps->Play(kCutting);
    if (cutter) cutter->Play(kCutting);
    co_await eng::NextFrame();
    // The cutter's clip times the cut; a line without one cuts in a fixed time at its speed.
    if (cutter && cutter->GetCurrentAnimatorStateInfo(0).IsName(kCutting)) {
        while (cutter && cutter->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
            co_await eng::NextFrame();
    } else {
        co_await eng::WaitSeconds(kCuttingSeconds / std::max(m_fCurSpeed, 0.01f));
    }
    if (eng::Animator* lumps = cuttingLumps.get()) lumps->Play(kIdle);
    if (cutter) cutter->Play(kIdle);
    m_bIsWorking = false;
    // The pieces of the pressing reach the end of the line once the shelf has room.
    for (int i = 0; i < piecesPerPressing; ++i) {
        while (IsStopMachine()) co_await eng::WaitSeconds(0.2f);
        co_await eng::WaitSeconds(0.5f / std::max(m_fCurSpeed, 0.01f));
        TriggerEndArea();
    }
}

void DieMachine::TriggerEndArea() {
    ++m_lPiecesCut;
    if (m_iCurMilks + 1 > m_iMaxMilks) {
        m_iCurMilks = m_iMaxMilks;
        ++m_iOverflow;
        eng::Log::Warning("机器产能溢出了!!");
    } else {
        ++m_iCurMilks;
    }
    UpdateMilkShow();
}

void DieMachine::ReduceMilkLump(const std::any& value) {
    const int* taken = std::any_cast<int>(&value);
    if (!taken) return;
    if (m_iCurMilks < *taken) eng::Log::Error("数据出错！");
    m_iCurMilks = std::clamp(m_iCurMilks - *taken, 0, m_iMaxMilks);
    UpdateMilkShow();
}

void DieMachine::UpdateMilkShow() {
    eng::Transform* parent = compressedMilks.get();
    if (!parent) return;
    const std::size_t models =
        std::min(parent->childCount(), static_cast<std::size_t>(std::max(m_iMaxMilks, 0)));
    for (std::size_t i = 0; i < models; ++i)
        parent->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < m_iCurMilks);
}
