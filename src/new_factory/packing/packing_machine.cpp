/*
 * Runs one packing machine, from a dropped load of cheese to closed boxes. A drop plays the
 * cutting animation, whose event puts pieces on the conveyor paths; trigger zones then queue each
 * piece for wrapping and finally turn it into a count at the line's end. Two endless coroutines,
 * Packaging and Sorting, drive the wrapping machine and the arm, while animation events do the
 * actual moves between queues and counts. InitValue sets up the piece pool and the points, and
 * UpdateMachineLv must then choose a level setup, which supplies the zones, animators and paths.
 */
#include "new_factory/packing/packing_machine.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "framework/utility.h"
#include "new_factory/packing/cheese_packing.h"

namespace {

const char* const kIdle = "Idle";
const char* const kCutting = "Cutting";
const char* const kPackage = "Package";
const char* const kIntoBox = "IntoBox";
const char* const kPackageBox = "PackageBox";
const char* const kBoxOpen = "BoxOpen";
const char* const kTurn = "Turn";

void Play(const eng::Ref<eng::Animator>& animator, const char* state) {
    if (eng::Animator* live = animator.get()) live->Play(state);
}

void PlayWorker(const eng::Ref<PackingWorker>& worker, const char* state) {
    if (PackingWorker* live = worker.get()) live->PlayAnimation(state);
}

// A missing animator reads as finished, so a coroutine waiting on it goes on instead of hanging.
float NormalizedTime(const eng::Ref<eng::Animator>& animator) {
    const eng::Animator* live = animator.get();
    return live ? live->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

bool InState(const eng::Ref<eng::Animator>& animator, const char* state) {
    const eng::Animator* live = animator.get();
    return live && live->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// A count above the number of children simply shows them all.
void ShowFirst(eng::Transform* node, int count) {
    if (!node) return;
    for (std::size_t i = 0; i < node->childCount(); ++i)
        node->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < count);
}

template <typename T>
bool Contains(const std::deque<eng::Ref<T>>& queue, const T* item) {
    return std::any_of(queue.begin(), queue.end(), [item](const eng::Ref<T>& e) { return e.get() == item; });
}

}  // namespace

// ---- CheeseItem ----

void CheeseItem::InitStart(eng::PathCurve* path, float delayDistance) {
    gameObject()->SetActive(true);
    if (eng::Collider* volume = trigger.get()) volume->SetEnabled(true);
    distanceTravelled = 0.0f;
    pathCreator = path;
    m_bIsCanMove = false;
    // Set already during the delay, so a waiting piece counts in PiecesOnConveyor too.
    m_bInFlight = true;
    ChangeStatus(1);
    m_fDelay = delayDistance;
    m_fDelayTravelled = 0.0f;
    m_bWaiting = true;
    if (m_fDelay <= 0.0f) {
        m_bWaiting = false;
        PlaceOnPath();
        m_bIsCanMove = true;
    }
}

// Only runs down the start delay, and does so even while the machine is stopped; FixedUpdate then
// holds the piece at the start of its path.
void CheeseItem::Update() {
    if (!m_bWaiting) return;
    m_fDelayTravelled += speed * eng::Time::deltaTime();
    if (m_fDelayTravelled < m_fDelay) return;
    m_bWaiting = false;
    PlaceOnPath();
    m_bIsCanMove = true;
}

void CheeseItem::FixedUpdate() {
    const PackingMachine* owner = machine.get();
    if (!pathCreator || !m_bIsCanMove || m_bWaiting || (owner && owner->IsStopMachine())) return;
    distanceTravelled += speed * eng::Time::deltaTime();
    PlaceOnPath();
}

// Derives the pose from the distance travelled alone, so it can be called again after a path
// change. The local x angle is cleared to keep the piece from pitching where the path slopes.
void CheeseItem::PlaceOnPath() {
    const eng::PathCurve* path = pathCreator.get();
    if (!path) return;
    transform()->SetPosition(path->GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    const eng::Vector3 facing =
        path->GetDirectionAtDistance(distanceTravelled, eng::EndOfPathInstruction::Loop);
    transform()->SetRotation(eng::Quaternion::LookRotation(facing));
    eng::Vector3 angles = transform()->localEulerAngles();
    angles.x = 0.0f;
    transform()->SetLocalEulerAngles(angles);
}

// Tags count from 1: tag 1 shows child 0, the look at the start of a run, and tag 2 shows child 1,
// the look after wrapping. A tag outside the children hides them all.
void CheeseItem::ChangeStatus(int tag) {
    eng::Transform* looks = cheeseStatus.get();
    if (!looks) return;
    for (std::size_t i = 0; i < looks->childCount(); ++i)
        looks->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) == tag - 1);
}

// Ends the run and hides the piece for reuse. The collider goes off as well, and InitStart turns
// it on again.
void CheeseItem::FinishProgress() {
    m_bIsCanMove = false;
    m_bWaiting = false;
    m_bInFlight = false;
    if (eng::Collider* volume = trigger.get()) volume->SetEnabled(false);
    gameObject()->SetActive(false);
}

// Keeps the distance travelled, so a moving piece continues at the same distance on the new path.
// A piece still in its delay is placed when the delay ends, and a finished one only remembers the
// path.
void CheeseItem::ResetPath(eng::PathCurve* path) {
    pathCreator = path;
    if (!m_bWaiting && m_bInFlight) PlaceOnPath();
}

// ---- the trigger zone and the relays ----

void PackingRange::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(CheeseItem::kTag) || !ItemTriggerEvent) return;
    if (CheeseItem* item = other->gameObject()->GetComponent<CheeseItem>()) ItemTriggerEvent(item);
}

// The relays turn named animation events into events the machine can listen to; the names must
// match those set in the animation clips. SubscribeSetup connects them.
void CheeseCuttingEvent::Awake() {
    OnAnimationEvent("AddMiniCheese", [this] { StartCheeseEvent.Invoke(); });
}

void CheesePackageEvent::Awake() {
    OnAnimationEvent("AddNewPackage", [this] { PackageEvent.Invoke(); });
}

void IntoBoxEvent::Awake() {
    OnAnimationEvent("PutUpCheese", [this] { PutUpCheeseEvent.Invoke(); });
    OnAnimationEvent("PutDownCheese", [this] { PutDownCheeseEvent.Invoke(); });
}

void PackingWorker::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade) ShowUpgradeBoxFx(eng::Vector3::one);
}

// ---- PackingMachine ----

void PackingMachine::InitValue(CheesePacking* cheesePacking) {
    room = cheesePacking;
    // The scene's own piece starts the pool: it is hidden, queued as ready and listed with all
    // pieces. Further pieces are copied only when the queue runs dry.
    if (CheeseItem* first = cheeseItem.get()) {
        first->InitValue(this);
        first->FinishProgress();
        awaitStartItems.emplace_back(first);
        lstAllCheeseItems.emplace_back(first);
    }
    if (PathCell* point = putDownPoint.get()) point->AddPathEvent(this, [this] { StartWorking(); });
    if (PathCell* point = putUpPoint.get())
        point->AddPathEvent(this, [this](const std::any& value) {
            const int* count = std::any_cast<int>(&value);
            // A pickup that carries no int counts as one box.
            PutUpBox(count ? *count : 1);
        });
    for (const eng::Ref<PackingWorker>& worker : {cuttingWorker, packingWorker, sortingWorker})
        if (PackingWorker* live = worker.get()) live->InitValue();
    // All level setups start hidden; UpdateMachineLv shows the chosen one.
    for (const eng::Ref<PackageMachineMsg>& setup : lstLvMsgs)
        if (PackageMachineMsg* live = setup.get()) live->gameObject()->SetActive(false);
}

void PackingMachine::OnEnable() {
    BaseBehavior::OnEnable();
    StartCoroutine(Packaging());
    StartCoroutine(Sorting());
}

// The building's stop takes hold only while a closed box waits here. A machine with none keeps
// running until it has closed one.
bool PackingMachine::IsStopMachine() const {
    const CheesePacking* building = room.get();
    return building && building->IsStopMachine() && m_iCurStorage > 0;
}

// The capacity is the number of piece models under the box, so it can change with the level setup.
// Without a box it is 0.
int PackingMachine::BoxSize() const {
    const eng::Transform* box = boxCheeses.get();
    return box ? static_cast<int>(box->childCount()) : 0;
}

int PackingMachine::PiecesOnConveyor() const {
    return static_cast<int>(
        std::count_if(lstAllCheeseItems.begin(), lstAllCheeseItems.end(),
                      [](const eng::Ref<CheeseItem>& item) { return item && item->IsInFlight(); }));
}

// The animators get the base speed times `mul`, but workers and pieces get `mul` itself: with a
// base of 1.5 and a `mul` of 2 the animators run at 3. Before the first level setup there are no
// animators to set; SubscribeSetup applies the stored speed later.
void PackingMachine::UpdateSpeed(float mul, bool isUpgrade) {
    m_fCurSpeed = m_fSpeedBase * mul;
    if (curLvMsg)
        for (const eng::Ref<eng::Animator>& animator :
             {cuttingAnimator, packageAnimator, intoBoxAnimator, boxAnimator})
            if (eng::Animator* live = animator.get()) live->SetSpeed(m_fCurSpeed);
    for (const eng::Ref<PackingWorker>& worker : {cuttingWorker, packingWorker, sortingWorker})
        if (PackingWorker* live = worker.get()) live->UpdateSpeed(mul, isUpgrade);
    for (const eng::Ref<CheeseItem>& item : lstAllCheeseItems)
        if (CheeseItem* live = item.get()) live->UpdateSpeed(mul);
}

// Runs once per load dropped at the put-down point. Income is earned here, at the drop, and not
// when a box is closed.
void PackingMachine::StartWorking() {
    ++m_lDrops;
    if (CheesePacking* building = room.get()) building->EarnIncome();
    m_bIsWorking = true;
    StartCoroutine(Cutting());
}

// Only plays the animation and holds the working flag until it ends; the pieces come from the
// clip's event through StartCheeseItems.
eng::Routine PackingMachine::Cutting() {
    PlayWorker(cuttingWorker, kTurn);
    Play(cuttingAnimator, kCutting);
    // The new state shows in the animator only after a frame; read at once, the time could still
    // be that of the previous state. The loop reads the member each time, so it follows a level
    // change to the new cutter.
    co_await eng::NextFrame();
    while (cuttingAnimator && NormalizedTime(cuttingAnimator) < 1.0f) co_await eng::NextFrame();
    Play(cuttingAnimator, kIdle);
    PlayWorker(cuttingWorker, kIdle);
    m_bIsWorking = false;
}

// Takes the oldest ready piece, dropping references that have died, and copies a new one when none
// is left. The pool therefore grows to the largest number in use at once. Null means the copy
// failed.
CheeseItem* PackingMachine::TakePiece() {
    while (!awaitStartItems.empty()) {
        CheeseItem* item = awaitStartItems.front().get();
        awaitStartItems.pop_front();
        if (item) return item;
    }
    CheeseItem* first = cheeseItem.get();
    eng::GameObject* copy =
        eng::Instantiate(cheeseItemTemplate, first ? first->transform()->parent() : transform());
    CheeseItem* item = copy ? copy->GetComponent<CheeseItem>() : nullptr;
    if (!item) {
        eng::Log::Error("PackingMachine: no cheese piece could be made");
        return nullptr;
    }
    item->InitValue(this);
    lstAllCheeseItems.emplace_back(item);
    return item;
}

void PackingMachine::StartCheeseItems() {
    const eng::Transform* slots = cheeseItems.get();
    const std::size_t slotCount = slots ? slots->childCount() : 0;
    for (int i = 0; i < m_iOnceCheese; ++i) {
        // Checked before a piece is taken, so none leaves the ready queue without a path to run
        // on.
        if (lstPaths.empty()) {
            eng::Log::Error("PackingMachine: the level setup has no conveyor path");
            return;
        }
        CheeseItem* item = TakePiece();
        if (!item) return;
        ++m_lPiecesCut;
        // The piece lies at its cutting slot until its delay ends, so the position has to be set
        // before InitStart, which moves a piece without delay straight onto its path.
        if (slotCount > 0)
            item->transform()->SetPosition(
                slots->GetChild(static_cast<std::size_t>(i) % slotCount)->position());
        item->UpdateSpeed(1.0f);
        // Pieces are dealt to the paths in turn with growing delays: with 2 paths and 4 pieces,
        // path 0 gets delays 0 and 2, and path 1 gets 1 and 3.
        item->InitStart(lstPaths[static_cast<std::size_t>(i) % lstPaths.size()].get(), static_cast<float>(i));
    }
}

// Holds the piece in front of the wrapping machine until Packaging releases it. A piece that is
// already queued is ignored.
void PackingMachine::TriggerPreparePackageArea(CheeseItem* item) {
    if (!item || Contains(awaitPackageItems, item)) return;
    awaitPackageItems.emplace_back(item);
    item->StopMove();
}

// Queues the piece for the wrapping event; PackageCheese takes them in order of arrival.
void PackingMachine::TriggerPackageArea(CheeseItem* item) {
    if (!item || Contains(packageItems, item)) return;
    packageItems.emplace_back(item);
}

// From here on the piece exists only as a number: the object goes back to the ready queue and the
// end count rises by one. The check on that queue keeps a second trigger from counting it twice.
void PackingMachine::TriggerEndArea(CheeseItem* item) {
    if (!item || Contains(awaitStartItems, item)) return;
    item->FinishProgress();
    awaitStartItems.emplace_back(item);
    ++m_iCurMiniCheese;
    UpdateShows();
}

// Releases one held piece per run of the wrapping machine, and looks again every 0.2 seconds while
// there is none or the machine is stopped.
eng::Routine PackingMachine::Packaging() {
    co_await eng::WaitSeconds(0.5f);
    while (true) {
        if (awaitPackageItems.empty() || IsStopMachine()) {
            co_await eng::WaitSeconds(0.2f);
            continue;
        }
        PlayWorker(packingWorker, kPackage);
        Play(packageAnimator, kPackage);
        CheeseItem* released = awaitPackageItems.front().get();
        awaitPackageItems.pop_front();
        // Released as the animation starts, so that the piece can travel into the packing zone and
        // be queued there for the clip's event.
        if (released) released->StartMove();
        co_await eng::NextFrame();
        while (packageAnimator && NormalizedTime(packageAnimator) < 1.0f) co_await eng::NextFrame();
        Play(packageAnimator, kIdle);
        PlayWorker(packingWorker, kIdle);
        co_await eng::WaitSeconds(0.2f);
    }
}

// Called by the wrapping clip's event. Dead references are dropped first; if no piece has reached
// the zone, the event is logged and has no other effect.
void PackingMachine::PackageCheese() {
    while (!packageItems.empty() && !packageItems.front()) packageItems.pop_front();
    if (packageItems.empty()) {
        eng::Log::Error("包装芝士块出错！！");
        return;
    }
    CheeseItem* item = packageItems.front().get();
    packageItems.pop_front();
    item->ChangeStatus(2);
    item->StartMove();
}

// Runs the arm while at least `intoBoxValue` pieces lie at the end and no box is being closed.
// With a value of 2, a single piece waits for the next. The counts change in the arm clip's
// events, not here.
eng::Routine PackingMachine::Sorting() {
    co_await eng::WaitSeconds(0.5f);
    while (true) {
        if (m_iCurMiniCheese < intoBoxValue || m_bIsPackageBox || IsStopMachine()) {
            co_await eng::WaitSeconds(0.2f);
            continue;
        }
        Play(intoBoxAnimator, kIntoBox);
        co_await eng::NextFrame();
        while (intoBoxAnimator && NormalizedTime(intoBoxAnimator) < 1.0f) co_await eng::NextFrame();
        Play(intoBoxAnimator, kIdle);
        co_await eng::WaitSeconds(0.2f);
    }
}

// The lifted piece is counted in the arm until it is put down, so it is in neither the end count
// nor the box count meanwhile.
void PackingMachine::PutUpCheese() {
    if (m_iCurMiniCheese <= 0) {
        eng::Log::Error("拾取失败！！");
        return;
    }
    --m_iCurMiniCheese;
    ++m_iInArm;
    UpdateShows();
}

void PackingMachine::PutDownCheeseInBox() {
    // Only what the arm lifted goes into the box: a failed pickup must not become a piece.
    if (m_iInArm <= 0) return;
    --m_iInArm;
    ++m_iInBoxCheese;
    UpdateShows();
    if (m_iInBoxCheese >= BoxSize() && !m_bIsPackageBox) {
        // Set before the coroutine starts, so that further put-downs cannot start a second closing
        // and Sorting begins no new arm run.
        m_bIsPackageBox = true;
        StartCoroutine(PackageBox());
    }
}

eng::Routine PackingMachine::PackageBox() {
    Play(boxAnimator, kPackageBox);
    PlayWorker(sortingWorker, kPackageBox);
    co_await eng::NextFrame();
    // Both tests are needed: the time alone could come from the previous state and already be past
    // 1, which would end the closing too early.
    while (boxAnimator && (!InState(boxAnimator, kPackageBox) || NormalizedTime(boxAnimator) < 1.0f))
        co_await eng::NextFrame();
    Play(boxAnimator, kBoxOpen);
    PlayWorker(sortingWorker, kIdle);
    // The box is emptied and counted as closed only after the animation, and clearing the flag
    // lets Sorting fill the next one.
    m_iInBoxCheese = 0;
    ++m_iCurStorage;
    ++m_lBoxesClosed;
    m_bIsPackageBox = false;
    UpdateShows();
}

// Takes no more than are waiting: asked for 3 with 2 there, it logs an error, leaves 0 and adds 2
// to the taken count. Reaching 0 also lets a stopped machine run again, as IsStopMachine needs a
// waiting box.
void PackingMachine::PutUpBox(int count) {
    if (m_iCurStorage < count) eng::Log::Error("PackingMachine: a box pickup of more boxes than wait");
    const int taken = std::clamp(count, 0, m_iCurStorage);
    m_iCurStorage -= taken;
    m_lBoxesTaken += taken;
    UpdateShows();
}

void PackingMachine::UpdateShows() {
    ShowFirst(completeBoxs.get(), m_iCurStorage);
    ShowFirst(boxCheeses.get(), m_iInBoxCheese);
    ShowFirst(endCheeseItems.get(), m_iCurMiniCheese);
}

// Points the machine at one setup's zones and animators. A zone holds a single callback, which is
// replaced, while the relays' events take added listeners. The current speed is applied at the end
// because the new animators have not received it yet.
void PackingMachine::SubscribeSetup(PackageMachineMsg* setup) {
    const PackingRangeMsg& ranges = setup->rangeMsg;
    preparePackageRange = ranges.preparePackageRange;
    packingRange = ranges.packingRange;
    endRange = ranges.endRange;
    if (PackingRange* zone = preparePackageRange.get())
        zone->ItemTriggerEvent = [this](CheeseItem* item) { TriggerPreparePackageArea(item); };
    if (PackingRange* zone = packingRange.get())
        zone->ItemTriggerEvent = [this](CheeseItem* item) { TriggerPackageArea(item); };
    if (PackingRange* zone = endRange.get())
        zone->ItemTriggerEvent = [this](CheeseItem* item) { TriggerEndArea(item); };
    const PackingAnimators& machines = setup->packingAnimators;
    cuttingAnimator = machines.cuttingMachine;
    packageAnimator = machines.packageMachine;
    intoBoxAnimator = machines.intoboxMachine;
    boxAnimator = machines.cheeseBox;
    const auto relay = [](const eng::Ref<eng::Animator>& animator) -> eng::GameObject* {
        return animator ? animator->gameObject() : nullptr;
    };
    if (eng::GameObject* cutter = relay(cuttingAnimator))
        if (auto* events = cutter->GetComponent<CheeseCuttingEvent>())
            events->StartCheeseEvent.Add(this, [this] { StartCheeseItems(); });
    if (eng::GameObject* packer = relay(packageAnimator))
        if (auto* events = packer->GetComponent<CheesePackageEvent>())
            events->PackageEvent.Add(this, [this] { PackageCheese(); });
    if (eng::GameObject* arm = relay(intoBoxAnimator))
        if (auto* events = arm->GetComponent<IntoBoxEvent>()) {
            events->PutUpCheeseEvent.Add(this, [this] { PutUpCheese(); });
            events->PutDownCheeseEvent.Add(this, [this] { PutDownCheeseInBox(); });
        }
    for (const eng::Ref<eng::Animator>& animator :
         {cuttingAnimator, packageAnimator, intoBoxAnimator, boxAnimator})
        if (eng::Animator* live = animator.get()) live->SetSpeed(m_fCurSpeed);
}

void PackingMachine::UpdateMachineLv(int lv) {
    if (eng::GameObject* group = workers.get()) group->SetActive(lv < 3);
    if (lstLvMsgs.empty()) {
        eng::Log::Error("PackingMachine: no level setup");
        return;
    }
    // Levels count from 1 and are limited to the setups there are: with 3 setups, level 5 uses the
    // third and level 0 the first.
    const int index = std::clamp(lv, 1, static_cast<int>(lstLvMsgs.size())) - 1;
    PackageMachineMsg* next = lstLvMsgs[static_cast<std::size_t>(index)].get();
    PackageMachineMsg* old = curLvMsg.get();
    if (!next || next == old) return;
    // Has to be read before SubscribeSetup replaces `cuttingAnimator`, or the progress of the
    // running cut would be lost.
    const bool cutting = old && InState(cuttingAnimator, kCutting);
    const float cutAt = cutting ? NormalizedTime(cuttingAnimator) : 0.0f;
    next->gameObject()->SetActive(true);
    curLvMsg = next;
    SubscribeSetup(next);
    // Cleared first, so that a setup without a "Cheeses" node does not leave the old setup's box
    // in use.
    boxCheeses = nullptr;
    if (eng::GameObject* box = boxAnimator ? boxAnimator->gameObject() : nullptr)
        if (eng::Transform* found = Utility::FindTarget(box->transform(), "Cheeses", true))
            boxCheeses = found;
    lstPaths = next->pathList;
    intoBoxValue = next->intoBoxValue;
    completeBoxs = next->completeBoxs;
    endCheeseItems = next->endCheeseItems;
    // The point is moved, not replaced, so the pickup listener added in InitValue stays in place.
    if (PathCell* point = putUpPoint.get(); point && next->putUpPoint)
        point->SetPosition(next->putUpPoint->position());
    if (old) {
        if (cutting) {
            eng::Log::Info("cutting " + std::to_string(cutAt));
            // Resumes the cut at the same fraction on the new cutter: a cut 0.4 through goes on
            // from 0.4, and the waiting Cutting coroutine runs to its end.
            if (eng::Animator* cutter = cuttingAnimator.get()) cutter->Play(kCutting, -1, cutAt);
        }
        if (!lstPaths.empty())
            for (std::size_t i = 0; i < lstAllCheeseItems.size(); ++i)
                if (CheeseItem* item = lstAllCheeseItems[i].get())
                    item->ResetPath(lstPaths[i % lstPaths.size()].get());
        // The new box may be smaller: 5 pieces in a box of 6 already fill one of 4. Closing is
        // otherwise started only by a put-down, so it is checked here as well.
        if (m_iInBoxCheese >= BoxSize() && BoxSize() > 0 && !m_bIsPackageBox) {
            m_bIsPackageBox = true;
            StartCoroutine(PackageBox());
        }
        old->gameObject()->SetActive(false);
    }
    UpdateShows();
}
