/*
 * Runs the die line as queues of pieces and coroutines that play the machines' clips.
 * TryStartDiePressing pays and plays the cutter; its clip events bring pieces out of cuttingItems,
 * the store of free pieces, and the trigger volumes then put them into pressWaitingItems,
 * pressItems and packageItems in turn. Two endless loops started in OnEnable serve those queues,
 * while PressMilkFrag and PackageLumps, called by clip events or by the loops when there is no
 * machine, send the pieces on. TriggerEndArea counts a piece and frees it again. InitValue has to
 * run before UpdateMachineLv, because it hides the machine sets.
 */
#include "new_factory/curd/die_machine.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "new_factory/curd/die_item.h"
#include "new_factory/curd/finishing_die.h"

namespace {

const char* const kCutting = "Cutting";
const char* const kIdle = "Idle";
const char* const kFilter = "Filter";
const char* const kDie = "Die";
const char* const kPackage = "Package";

// Progress of the current clip, 1.0 when it has played through. A missing animator reads as
// finished, so loops that wait for 1.0 end instead of waiting for ever.
float StateTime(const eng::Animator* machine) {
    return machine ? machine->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

void Trigger(const eng::Ref<DieWorker>& worker, const char* trigger) {
    if (DieWorker* live = worker.get()) live->PlayAnimationByTrigger(trigger);
}

}  // namespace

void DieMachine::Start() {
    BaseBehavior::Start();
    // Keeps a second call from subscribing twice, which would queue each arriving piece two times.
    if (m_bListening) return;
    m_bListening = true;
    if (PathCell* point = putUpPoint.get())
        point->AddPathEvent(this, [this](const std::any& value) { ReduceMilkLump(value); });
    const auto listen = [this](const eng::Ref<FinishingRange>& range, void (DieMachine::*handler)(DieItem*)) {
        if (FinishingRange* live = range.get())
            live->ItemTriggerEvent.Add(this, [this, handler](DieItem* item) { (this->*handler)(item); });
    };
    listen(fiterArea, &DieMachine::TriggerFilterArea);
    listen(dieArea, &DieMachine::TriggerDieArea);
    listen(dieWatingArea, &DieMachine::TriggerDieWaitingArea);
    listen(packageArea, &DieMachine::TriggerPackageArea);
    listen(endArea, &DieMachine::TriggerEndArea);
}

void DieMachine::OnEnable() {
    BaseBehavior::OnEnable();
    StartCoroutine(OnUpdatePressMachine());
    StartCoroutine(OnUpdatePackageMachine());
}

void DieMachine::InitValue(FinishingDie* die) {
    finishingDie = die;
    m_iCurMilks = 0;
    for (const eng::Ref<DieWorker>* worker : {&cuttingWorker, &fallWorker, &pressWorker})
        if (DieWorker* live = worker->get()) live->InitValue();
    // The template is itself the first free piece: it is hidden and stored for the first cut. The
    // search keeps a repeated InitValue from storing it twice, which would hand one object out for
    // two cuts.
    if (DieItem* first = itemTemplate.get();
        first && std::find(lstDieItems.begin(), lstDieItems.end(), itemTemplate) == lstDieItems.end()) {
        first->InitValue(this);
        first->FinishProgress();
        cuttingItems.push_back(itemTemplate);
        lstDieItems.push_back(itemTemplate);
    }
    for (const eng::Ref<DieMachineList>& set : lstLvMachines)
        if (DieMachineList* live = set.get()) live->gameObject()->SetActive(false);
    // Cleared so that the next UpdateMachineLv does not take its set for the one already shown and
    // leave it hidden.
    m_cCurMachines = nullptr;
    UpdateMilkShow();
}

// Levels count from 1 and indices from 0, and levels past the last set keep the last one. With 3
// sets, level 0 or 1 gives 0, level 2 gives 1 and level 5 gives 2.
int DieMachine::LevelSetIndex(int lv, int sets) {
    if (sets <= 0) return -1;
    return lv <= 0 ? 0 : std::min(lv, sets) - 1;
}

void DieMachine::ListenTo(DieMachineList& set) {
    // A set shown again must not cut, press or wrap twice per event.
    if (eng::Animator* cutter = set.cuttingMachine.get())
        if (auto* relay = cutter->gameObject()->GetComponent<LumpCuttingEvent>()) {
            relay->AddNewFragMilkEvent.RemoveOwner(this);
            relay->AddNewFragMilkEvent.Add(this, [this] { CuttingMiklLump(); });
        }
    if (eng::Animator* press = set.pressMachine.get())
        if (auto* relay = press->gameObject()->GetComponent<FragPressEvent>()) {
            relay->AddNewPressLumpEvent.RemoveOwner(this);
            relay->AddNewPressLumpEvent.Add(this, [this] { PressMilkFrag(); });
        }
    if (eng::Animator* wrapper = set.packageMachine.get())
        if (auto* relay = wrapper->gameObject()->GetComponent<PackageEvent>()) {
            relay->AddNewPackageEvent.RemoveOwner(this);
            relay->AddNewPackageEvent.Add(this, [this] { PackageLumps(); });
        }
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
    // The coroutines read these fields anew each frame, so a run in progress goes on with the new
    // set's animators.
    cuttingMachine = next->cuttingMachine;
    filterMachine = next->filterMachine;
    pressMachine = next->pressMachine;
    packageMachine = next->packageMachine;
    ListenTo(*next);
    for (eng::Animator* machine :
         {cuttingMachine.get(), filterMachine.get(), pressMachine.get(), packageMachine.get()})
        if (machine) machine->SetSpeed(m_fCurSpeed);
    next->gameObject()->SetActive(true);
    if (!old) return;
    // The new set goes on where the old one was. The press's working state is "Die": a press mid-squeeze
    // would otherwise start its piece over.
    const auto carry = [](eng::Animator* from, eng::Animator* to, const char* state) {
        if (!from || !to) return;
        const eng::AnimatorStateInfo info = from->GetCurrentAnimatorStateInfo(0);
        // A press 0.6 through Die hands 0.6 to the new one; a machine in another state passes
        // nothing on.
        if (info.IsName(state)) to->Play(state, 0, info.normalizedTime);
    };
    carry(old->cuttingMachine.get(), cuttingMachine.get(), kCutting);
    carry(old->pressMachine.get(), pressMachine.get(), kDie);
    carry(old->packageMachine.get(), packageMachine.get(), kPackage);
    old->gameObject()->SetActive(false);
}

void DieMachine::UpdateSpeed(float mul, bool isUpgrade) {
    m_fCurSpeed = m_fSpeedBase * mul;
    if (eng::Animator* lumps = cuttingLumps.get()) lumps->SetSpeed(m_fCurSpeed);
    if (m_cCurMachines)
        for (eng::Animator* machine :
             {cuttingMachine.get(), filterMachine.get(), pressMachine.get(), packageMachine.get()})
            if (machine) machine->SetSpeed(m_fCurSpeed);
    for (const eng::Ref<DieWorker>* worker : {&cuttingWorker, &fallWorker, &pressWorker})
        if (DieWorker* live = worker->get()) live->UpdateSpeed(mul, isUpgrade);
    // Each piece multiplies its own startSpeed: 2.0 with a mul of 1.5 gives 3.0. Free pieces are
    // in the list too.
    for (const eng::Ref<DieItem>& item : lstDieItems)
        if (DieItem* live = item.get()) live->UpdateSpeed(mul);
}

bool DieMachine::IsStopMachine() const {
    const FinishingDie* die = finishingDie.get();
    return die && die->IsStopMachine();
}

int DieMachine::PiecesOnConveyor() const {
    // lstDieItems holds the pieces made so far and cuttingItems the free ones: 5 made with 2 free
    // leaves 3 on the way, those waiting at a machine included. The casts come first to keep the
    // subtraction signed.
    return static_cast<int>(lstDieItems.size()) - static_cast<int>(cuttingItems.size());
}

bool DieMachine::TryStartDiePressing() {
    FinishingDie* die = finishingDie.get();
    // A refusal pays and counts nothing. m_bIsWorking stays set until the cutter's clip has ended,
    // so a second pressing cannot be paid during a cut.
    if (m_bIsWorking || !die || die->IsStopMachine()) return false;
    const eng::Transform* cutter = cuttingMachine ? cuttingMachine->transform() : transform();
    die->EarnIncome(cutter->position() + eng::Vector3::up * 2.5f);
    ++m_lPressings;
    m_bIsWorking = true;
    StartCoroutine(ShowDiePressingMilk());
    return true;
}

eng::Routine DieMachine::ShowDiePressingMilk() {
    if (eng::Animator* lumps = cuttingLumps.get()) lumps->Play(kCutting);
    Trigger(cuttingWorker, kCutting);
    if (eng::Animator* cutter = cuttingMachine.get()) cutter->Play(kCutting);
    // The frame lets the Cutting clip take over; read at once, the progress could still be that of
    // the idle state and end the wait too early.
    co_await eng::NextFrame();
    // The cutter of the set shown now: a level change carries the cut over to the new set.
    while (StateTime(cuttingMachine.get()) < 1.0f) co_await eng::NextFrame();
    if (eng::Animator* lumps = cuttingLumps.get()) lumps->Play(kIdle);
    if (eng::Animator* cutter = cuttingMachine.get()) cutter->Play(kIdle);
    m_bIsWorking = false;
}

void DieMachine::CuttingMiklLump() {
    DieItem* item = nullptr;
    while (!item && !cuttingItems.empty()) {
        item = cuttingItems.front().get();
        cuttingItems.pop_front();
    }
    if (!item) {
        DieItem* model = itemTemplate.get();
        eng::GameObject* copy = model ? eng::Instantiate(itemCopies, model->transform()->parent()) : nullptr;
        item = copy ? copy->GetComponent<DieItem>() : nullptr;
        if (!item) {
            eng::Log::Error("DieMachine: no piece to cut into; the piece is lost");
            return;
        }
        // The height matters here, since DieItem takes x and z from the path but keeps its own y.
        copy->transform()->SetLocalPosition(model->transform()->localPosition());
        item->conveyorPath = model->conveyorPath;
        item->endOfPathInstruction = model->endOfPathInstruction;
        item->startSpeed = model->startSpeed;
        item->InitValue(this);
        lstDieItems.emplace_back(item);
    }
    ++m_lPiecesCut;
    // The path has to be set by now, because InitStart places the piece at its beginning.
    item->InitStart();
    item->speed = m_fCurSpeed * item->startSpeed;
}

// The piece is not stopped: it rides through while the filter runs.
void DieMachine::TriggerFilterArea(DieItem* item) {
    (void)item;
    StartFilterMachine();
}

void DieMachine::StartFilterMachine() {
    // One run at a time: a later piece only restarts the shared timer.
    m_fFilterMachineTimer = 0.0f;
    // With the 3 second duration, a piece arriving 2 seconds into a run makes it end at 5 seconds.
    if (!m_bFilterRunning) StartCoroutine(WorkFilterMachine());
}

eng::Routine DieMachine::WorkFilterMachine() {
    m_bFilterRunning = true;
    Trigger(fallWorker, "Watering");
    if (eng::Animator* filter = filterMachine.get()) filter->Play(kFilter);
    while (m_fFilterMachineTimer < m_fFilterMachineDuration) {
        m_fFilterMachineTimer += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    if (eng::Animator* filter = filterMachine.get()) filter->Play(kIdle);
    Trigger(fallWorker, kIdle);
    m_bFilterRunning = false;
}

void DieMachine::StartPackageMachine() {
    m_fPackageMachineTimer = 0.0f;
    if (!m_bPackageRunning) StartCoroutine(WorkPackageMachine());
}

eng::Routine DieMachine::WorkPackageMachine() {
    m_bPackageRunning = true;
    if (eng::Animator* wrapper = packageMachine.get()) wrapper->Play(kPackage);
    while (m_fPackageMachineTimer < m_fPackageMachineDuration) {
        m_fPackageMachineTimer += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    if (eng::Animator* wrapper = packageMachine.get()) wrapper->Play(kIdle);
    m_bPackageRunning = false;
}

// The piece stands here until OnUpdatePressMachine finds no piece queued at the press and starts
// it again.
void DieMachine::TriggerDieWaitingArea(DieItem* item) {
    item->StopMove();
    pressWaitingItems.emplace_back(item);
}

void DieMachine::TriggerDieArea(DieItem* item) {
    item->StopMove();
    pressItems.emplace_back(item);
}

void DieMachine::TriggerPackageArea(DieItem* item) {
    item->StopMove();
    packageItems.emplace_back(item);
}

void DieMachine::TriggerEndArea(DieItem* item) {
    item->FinishProgress();
    cuttingItems.emplace_back(item);
    ++m_lPiecesEnded;
    // With room for 4 and 4 held, the count stays at 4 and m_iOverflow goes up by one; the piece
    // itself returns to the free store either way.
    if (m_iCurMilks + 1 > m_iMaxMilks) {
        m_iCurMilks = m_iMaxMilks;
        ++m_iOverflow;
        eng::Log::Warning("机器产能溢出了!!");
    } else {
        ++m_iCurMilks;
    }
    UpdateMilkShow();
}

eng::Routine DieMachine::OnUpdatePressMachine() {
    co_await eng::WaitSeconds(0.5f);
    while (true) {
        if (pressItems.empty()) {
            if (!pressWaitingItems.empty()) {
                eng::Ref<DieItem> next = pressWaitingItems.front();
                pressWaitingItems.pop_front();
                if (DieItem* live = next.get()) live->StartMove();
            }
            co_await eng::NextFrame();
            continue;
        }
        if (!pressMachine) {
            // A line without a press lets its pieces through unpressed rather than holding them for ever.
            PressMilkFrag();
            co_await eng::NextFrame();
            continue;
        }
        Trigger(pressWorker, "Pressing");
        pressMachine->Play(kDie);
        // Kept apart from the queue because PressMilkFrag can pop the piece while the clip is
        // still playing. From then on the squeeze acts on the cut curd, which ChangeStatus(2) has
        // hidden.
        const eng::Ref<DieItem> squeezed = pressItems.front();
        co_await eng::NextFrame();
        for (float t = StateTime(pressMachine.get()); t < 1.0f; t = StateTime(pressMachine.get())) {
            // The squeeze runs from 0.1 to 0.8 of the clip: t = 0.45 gives 0.35 / 0.7 = 0.5, and
            // outside that range it stays at 0 or 1.
            if (DieItem* live = squeezed.get())
                live->UpdatePress(std::clamp((t - 0.1f) / (0.8f - 0.1f), 0.0f, 1.0f));
            co_await eng::NextFrame();
        }
        if (eng::Animator* press = pressMachine.get()) press->Play(kIdle);
        co_await eng::NextFrame();
    }
}

void DieMachine::PressMilkFrag() {
    if (pressItems.empty()) {
        eng::Log::Error("压缩 牛奶出现问题请检查！！");
        return;
    }
    const eng::Ref<DieItem> item = pressItems.front();
    // Taken off the queue even if the piece no longer exists, so a dead entry cannot block the
    // press.
    pressItems.pop_front();
    if (DieItem* live = item.get()) {
        live->ChangeStatus(2);
        live->speed = m_fCurSpeed * live->startSpeed;
        live->StartMove();
    }
}

eng::Routine DieMachine::OnUpdatePackageMachine() {
    co_await eng::WaitSeconds(0.5f);
    while (true) {
        if (!packageItems.empty()) {
            if (eng::Animator* wrapper = packageMachine.get()) {
                // The wrap starts 0.3 into the clip, so the wait below covers the remaining 0.7.
                wrapper->Play(kPackage, 0, 0.3f);
                co_await eng::NextFrame();
                while (StateTime(packageMachine.get()) < 1.0f) co_await eng::NextFrame();
                if (eng::Animator* done = packageMachine.get()) done->Play(kIdle);
            } else {
                PackageLumps();
            }
        }
        co_await eng::NextFrame();
    }
}

void DieMachine::PackageLumps() {
    if (packageItems.empty()) {
        eng::Log::Error("包装 牛奶出现问题请检查！！");
        return;
    }
    const eng::Ref<DieItem> item = packageItems.front();
    packageItems.pop_front();
    if (DieItem* live = item.get()) {
        live->ChangeStatus(3);
        live->speed = m_fCurSpeed * live->startSpeed;
        live->StartMove();
    }
}

// Runs as putUpPoint's path event. The pointer form of any_cast gives null for anything but an
// int, and such values are ignored. Taking more than is held is logged and leaves zero: 1 held and
// 4 taken gives 0, not -3.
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
    // A negative maximum is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With 3 of 4 held, children 0 to 2 are shown and child 3 is hidden.
    const std::size_t models =
        std::min(parent->childCount(), static_cast<std::size_t>(std::max(m_iMaxMilks, 0)));
    for (std::size_t i = 0; i < models; ++i)
        parent->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < m_iCurMilks);
}
