/*
 * Runs coroutines through a table of records addressed by index plus generation. Start files a
 * record and resumes the coroutine at once; at each wait the awaiter calls back here, where true
 * leaves the coroutine suspended and false lets it carry on. Timed and conditional waits go into
 * lists drained by the frame steps, while a wait for another routine hangs in a linked list on
 * that routine's record. Finish releases the record, destroys the coroutine frame and then resumes
 * the waiters. Game code can run inside a resume or a wait condition and stop routines, so state
 * is checked again afterwards.
 */
#include "engine/routine/scheduler.h"

#include <cmath>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Frame times add up in double; a wait of exactly n frames must not slip a frame by rounding.
constexpr double kTimeEpsilon = 1e-6;

// An exception_ptr cannot be inspected directly, so the error is rethrown here to reach its
// message.
std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

RoutineScheduler* SchedulerOf(Routine::Handle self) {
    return self.promise().scheduler;
}

}  // namespace

namespace detail {

bool SuspendRoutine(Routine::Handle self, RoutineWait kind, double seconds,
                    std::function<bool()>* predicate) {
    RoutineScheduler* scheduler = SchedulerOf(self);
    // Without a scheduler nothing could resume the coroutine later, so it carries on instead of
    // suspending.
    if (!scheduler) return false;
    return scheduler->Suspend(self.promise().record, kind, seconds, predicate);
}

}  // namespace detail

bool Routine::NestedAwaiter::await_suspend(Handle self) {
    RoutineScheduler* scheduler = SchedulerOf(self);
    if (!scheduler || !child) return false;
    // The exchange hands the child frame to the scheduler and empties the awaiter, whose
    // destructor would otherwise destroy the same frame a second time.
    return scheduler->AwaitNested(self.promise().record, std::exchange(child, {}));
}

bool Coroutine::Awaiter::await_suspend(Routine::Handle self) const {
    RoutineScheduler* scheduler = SchedulerOf(self);
    if (!scheduler) return false;
    return scheduler->AwaitRoutine(self.promise().record, record, generation);
}

bool Coroutine::running() const {
    Engine* engine = Engine::Current();
    return engine && engine->routines().IsRunning(*this);
}

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {
    records_.emplace_back();  // index 0 means "none"
    frameList_.reserve(256);
    processing_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    // Set before any frame is destroyed: destructors of a coroutine's locals may stop other
    // routines, and Finish must not resume waiters during teardown.
    shuttingDown_ = true;
    for (std::size_t i = 1; i < records_.size(); ++i) {
        Record& record = records_[i];
        if (record.inUse && record.handle) {
            record.handle.destroy();
            record.handle = {};
        }
        // The behaviour can outlive this table, so its list head is cleared rather than left
        // pointing at a record that is gone.
        if (record.inUse && record.owner) record.owner->firstRoutine_ = 0;
    }
}

// Takes a slot from the free list or grows the table. A reused slot keeps the generation that
// Finish advanced, which is what makes older handles to the slot stale.
std::uint32_t RoutineScheduler::NewRecord(Behaviour* owner, Routine::Handle handle, std::string name) {
    std::uint32_t index;
    if (freeHead_ != 0) {
        index = freeHead_;
        freeHead_ = records_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[index];
    record.handle = handle;
    record.owner = owner;
    record.inUse = true;
    record.running = false;
    record.stopping = false;
    record.doomed = false;
    record.wait = RoutineWait::None;
    record.nestedChild = record.nestedParent = record.awaiting = record.firstWaiter = record.nextWaiter = 0;
    record.nextFree = 0;
    record.name = std::move(name);
    // The promise carries the scheduler and its own index, so an awaiter that is given only the
    // coroutine handle can find the record.
    handle.promise().scheduler = this;
    handle.promise().record = index;
    // Link at the head of the owner's list.
    record.prevOfOwner = 0;
    record.nextOfOwner = owner ? owner->firstRoutine_ : 0;
    if (record.nextOfOwner) records_[record.nextOfOwner].prevOfOwner = index;
    if (owner) owner->firstRoutine_ = index;
    ++live_;
    return index;
}

Coroutine RoutineScheduler::Start(Behaviour* owner, std::string name, Routine routine) {
    if (!routine) return {};
    if (!owner) {
        Log::Error("Routine not started: it has no owner");
        return {};
    }
    GameObject* go = owner->gameObject();
    // On a refusal the Routine parameter still owns the frame and frees it on return; ownership
    // passes to the record only at Release below.
    if (!go || !go->activeInHierarchy() || !owner->alive() || !go->alive()) {
        Log::Format(LogLevel::Error, "Routine not started: object '{}' is not active", go ? go->name() : "");
        return {};
    }
    std::uint32_t index = NewRecord(owner, routine.Release(), std::move(name));
    // The handle is built before Resume because the routine may end during its first run. Its slot
    // then has a new generation, and this handle correctly reports that it is not running.
    Coroutine handle(index, records_[index].generation);
    Resume(index);
    return handle;
}

// False as soon as a stop is requested, even while the routine is still executing towards its next
// wait. The generation test rejects handles whose slot has been released or reused.
bool RoutineScheduler::IsRunning(Coroutine routine) const {
    if (routine.record_ == 0 || routine.record_ >= records_.size()) return false;
    const Record& record = records_[routine.record_];
    return record.inUse && record.generation == routine.generation_ && !record.stopping;
}

void RoutineScheduler::Stop(Coroutine routine) {
    if (IsRunning(routine)) StopRecord(routine.record_);
}

void RoutineScheduler::StopNamed(Behaviour* owner, std::string_view name) {
    if (!owner) return;
    // Restart from the head after each stop: stopping may resume waiters that change the list.
    bool found = true;
    while (found) {
        found = false;
        for (std::uint32_t i = owner->firstRoutine_; i != 0; i = records_[i].nextOfOwner) {
            // Nested routines are skipped: they are filed with an empty name and stop along with
            // their outer routine.
            if (records_[i].name == name && records_[i].nestedParent == 0) {
                StopRecord(i);
                found = true;
                break;
            }
        }
    }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner) return;
    // Mark them all first: stopping a nested routine would otherwise resume its outer one, which is about
    // to be stopped too.
    for (std::uint32_t i = owner->firstRoutine_; i != 0; i = records_[i].nextOfOwner)
        records_[i].doomed = true;
    while (owner->firstRoutine_ != 0) StopRecord(owner->firstRoutine_);
}

// Clearing the owner makes a second call harmless, which matters because both StopRecord and
// Finish unlink.
void RoutineScheduler::UnlinkOwner(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.owner) return;
    if (record.prevOfOwner)
        records_[record.prevOfOwner].nextOfOwner = record.nextOfOwner;
    else
        record.owner->firstRoutine_ = record.nextOfOwner;
    if (record.nextOfOwner) records_[record.nextOfOwner].prevOfOwner = record.prevOfOwner;
    record.prevOfOwner = record.nextOfOwner = 0;
    record.owner = nullptr;
}

void RoutineScheduler::UnlinkWaiter(std::uint32_t index) {
    Record& record = records_[index];
    std::uint32_t target = record.awaiting;
    record.awaiting = 0;
    if (target == 0) return;
    // Walks the links themselves rather than the records, so removing the first waiter and
    // removing a later one are the same assignment.
    std::uint32_t* link = &records_[target].firstWaiter;
    while (*link != 0 && *link != index) link = &records_[*link].nextWaiter;
    if (*link == index) *link = record.nextWaiter;
    record.nextWaiter = 0;
}

// Detaches the routine from its owner and from what it awaits, then stops the nested chain.
// Unlinking the wait comes before stopping the child; otherwise the child's Finish would find this
// routine among its waiters.
void RoutineScheduler::StopRecord(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.inUse || record.stopping) return;
    record.stopping = true;
    record.wait = RoutineWait::None;
    record.predicate = nullptr;
    UnlinkOwner(index);
    UnlinkWaiter(index);
    if (std::uint32_t child = record.nestedChild) {
        record.nestedChild = 0;
        StopRecord(child);
    }
    // A routine that stops itself (or is stopped by code it called) is freed once it suspends.
    if (records_[index].running) return;
    Finish(index);
}

// Ends a routine that is not executing, whether it completed, threw or was stopped. An exception
// is logged here and not passed on, so routines waiting for this one continue as after a normal
// end.
void RoutineScheduler::Finish(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.inUse) return;
    Routine::Handle handle = std::exchange(record.handle, {});
    UnlinkOwner(index);
    UnlinkWaiter(index);
    if (record.nestedParent) {
        Record& parent = records_[record.nestedParent];
        if (parent.nestedChild == index) parent.nestedChild = 0;
        record.nestedParent = 0;
    }
    // Take the waiters before the record can be reused.
    std::array<Entry, 4> few{};
    std::vector<Entry> many;
    std::size_t waiterCount = 0;
    for (std::uint32_t w = record.firstWaiter; w != 0;) {
        Record& waiter = records_[w];
        std::uint32_t next = waiter.nextWaiter;
        waiter.awaiting = 0;
        waiter.nextWaiter = 0;
        waiter.wait = RoutineWait::None;
        Entry entry{w, waiter.generation};
        if (waiterCount < few.size())
            few[waiterCount] = entry;
        else
            many.push_back(entry);
        ++waiterCount;
        w = next;
    }
    record.firstWaiter = 0;
    std::exception_ptr error;
    // The exception lives in the promise, which is part of the frame, so it is taken out before
    // destroy.
    if (handle) error = std::exchange(handle.promise().exception, nullptr);

    record.inUse = false;
    record.stopping = false;
    record.doomed = false;
    record.running = false;
    record.predicate = nullptr;
    record.name.clear();
    // Generation 0 is skipped on wrap-around because an empty Coroutine carries it. The record is
    // fully released before the frame is destroyed, so destructors running there already see this
    // routine as ended.
    if (++record.generation == 0) record.generation = 1;
    record.nextFree = freeHead_;
    freeHead_ = index;
    --live_;

    if (handle) handle.destroy();
    if (error) Log::Format(LogLevel::Error, "Routine stopped by an exception: {}", ExceptionText(error));
    if (shuttingDown_) return;

    for (std::size_t i = 0; i < waiterCount; ++i) {
        // The first four waiters sit in the fixed array and the rest in the vector: waiter i = 5
        // is many[1]. Each is validated because one resumed earlier may have stopped it.
        Entry entry = i < few.size() ? few[i] : many[i - few.size()];
        if (Valid(entry)) Resume(entry.record);
    }
}

bool RoutineScheduler::MayResume(const Record& record) const {
    if (!record.inUse || record.stopping || record.doomed || record.running || !record.handle) return false;
    // A routine of an object that is going (or inactive) is about to be stopped; it must not run first.
    const Behaviour* owner = record.owner;
    if (!owner) return true;
    const GameObject* go = owner->gameObject();
    return owner->alive() && go && go->alive() && go->activeInHierarchy();
}

bool RoutineScheduler::Valid(Entry entry) const {
    const Record& record = records_[entry.record];
    return record.inUse && record.generation == entry.generation;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    {
        Record& record = records_[index];
        if (!MayResume(record)) {
            // The owner has gone or become inactive, so the routine is stopped instead of resumed.
            // Doomed ones are left for the loop in StopAll.
            if (record.inUse && !record.running && !record.stopping && !record.doomed) StopRecord(index);
            return;
        }
        // While this is set, a stop only marks the record, since a coroutine frame must not be
        // destroyed while it is executing. The check after resume then finishes it.
        record.running = true;
        record.wait = RoutineWait::None;
        record.predicate = nullptr;
    }
    Routine::Handle handle = records_[index].handle;
    ++resumeDepth_;
    handle.resume();
    --resumeDepth_;
    Record& record = records_[index];  // the table may have grown meanwhile
    record.running = false;
    if (record.stopping || handle.done()) Finish(index);
}

bool RoutineScheduler::Suspend(std::uint32_t index, RoutineWait kind, double seconds,
                               std::function<bool()>* predicate) {
    Record& record = records_[index];
    if (record.stopping) return true;  // stays suspended; Resume frees it
    // A NaN or infinite wake time would never be reached; as 0 the wait ends in the next frame's
    // step.
    if (!std::isfinite(seconds)) seconds = 0.0;
    switch (kind) {
        case RoutineWait::Until:
            // A condition that already holds, or an empty one, does not suspend at all.
            if (!predicate || !*predicate || (*predicate)()) return false;
            break;
        case RoutineWait::While:
            if (!predicate || !*predicate || !(*predicate)()) return false;
            break;
        default:
            break;
    }
    // The predicate may have stopped this routine or grown the table.
    Record& current = records_[index];
    if (current.stopping) return true;
    current.wait = kind;
    // Ready compares against this frame number, so a wait begun in frame 10 cannot end before
    // frame 11, even if frame 10's routines step is still to come.
    current.awaitFrame = time_.frameCount;
    if (kind == RoutineWait::Seconds) current.wakeTime = time_.time + seconds;
    if (kind == RoutineWait::Realtime) current.wakeTime = time_.realtimeSinceStartup + seconds;
    if (predicate) current.predicate = std::move(*predicate);
    Entry entry{index, current.generation};
    switch (kind) {
        case RoutineWait::FixedStep:
            fixedList_.push_back(entry);
            break;
        case RoutineWait::EndOfFrame:
            endOfFrameList_.push_back(entry);
            break;
        default:
            frameList_.push_back(entry);
            break;
    }
    return true;
}

bool RoutineScheduler::AwaitRoutine(std::uint32_t index, std::uint32_t target,
                                    std::uint32_t targetGeneration) {
    if (records_[index].stopping) return true;
    if (!IsRunning(Coroutine(target, targetGeneration))) return false;
    // A routine filed as its own waiter would only be resumed by its own end, which could then
    // never come.
    if (target == index) {
        Log::Error("A routine cannot wait for itself");
        return false;
    }
    Record& record = records_[index];
    record.wait = RoutineWait::Routine;
    record.awaiting = target;
    record.nextWaiter = 0;
    // Appends at the tail, so waiters are resumed in the order they began waiting.
    std::uint32_t* link = &records_[target].firstWaiter;
    while (*link != 0) link = &records_[*link].nextWaiter;
    *link = index;
    return true;
}

bool RoutineScheduler::AwaitNested(std::uint32_t index, Routine::Handle child) {
    if (records_[index].stopping) {
        child.destroy();
        return true;
    }
    // The child shares the outer routine's owner, so stopping that owner's routines reaches it
    // too. Both links are set before Resume, since the child may stop the outer routine during its
    // first run.
    std::uint32_t childIndex = NewRecord(records_[index].owner, child, {});
    std::uint32_t childGeneration = records_[childIndex].generation;
    records_[childIndex].nestedParent = index;
    records_[index].nestedChild = childIndex;
    Resume(childIndex);
    if (records_[index].stopping) return true;
    // The child ended without needing to wait, so the outer routine continues at once. Otherwise
    // it becomes an ordinary waiter, resumed by the child's Finish.
    if (!IsRunning(Coroutine(childIndex, childGeneration))) {
        records_[index].nestedChild = 0;
        return false;
    }
    return AwaitRoutine(index, childIndex, childGeneration);
}

bool RoutineScheduler::Ready(Entry entry) {
    Record& record = records_[entry.record];
    if (time_.frameCount <= record.awaitFrame) return false;
    RoutineWait kind = record.wait;
    switch (kind) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            // Summed frame times can land just short of the target: with wakeTime 1.0, a clock at
            // 0.9999999 counts as reached.
            return time_.time + kTimeEpsilon >= record.wakeTime;
        case RoutineWait::Realtime:
            return time_.realtimeSinceStartup + kTimeEpsilon >= record.wakeTime;
        case RoutineWait::Until:
        case RoutineWait::While: {
            if (!record.predicate) return true;
            // Called from a local: the condition may stop its own routine, which clears the record.
            std::function<bool()> predicate = std::move(record.predicate);
            bool value = predicate();
            // The condition goes back for the next frame's test, unless it stopped its routine and
            // the record was released or marked.
            if (Valid(entry) && !records_[entry.record].stopping)
                records_[entry.record].predicate = std::move(predicate);
            return kind == RoutineWait::Until ? value : !value;
        }
        default:
            return false;
    }
}

void RoutineScheduler::RunList(std::vector<Entry>& list, RoutineWait kind) {
    processing_.clear();
    // Swapping first means waits registered during this pass land in the emptied list and are left
    // for the next pass, so a routine that loops on one wait cannot keep this loop going.
    std::swap(processing_, list);
    for (std::size_t i = 0; i < processing_.size(); ++i) {
        Entry entry = processing_[i];
        if (!Valid(entry)) continue;
        Record& record = records_[entry.record];
        if (record.stopping || record.running) continue;
        bool ready = true;
        if (kind == RoutineWait::NextFrame) {
            // Relies on the declaration order of RoutineWait: NextFrame, Seconds, Realtime, Until
            // and While must stay adjacent.
            if (record.wait < RoutineWait::NextFrame || record.wait > RoutineWait::While) continue;
            try {
                ready = Ready(entry);
            } catch (const std::exception& e) {
                Log::Format(LogLevel::Error, "Routine stopped by an exception in its wait condition: {}",
                            e.what());
                StopRecord(entry.record);
                continue;
            }
            if (!Valid(entry) || record.stopping) continue;
        } else if (record.wait != kind) {
            continue;
        }
        if (ready)
            Resume(entry.record);
        else
            list.push_back(entry);
    }
    processing_.clear();
}

// No frame number is compared for these waits, so when one frame holds several fixed steps, a
// routine can advance by one wait in each.
void RoutineScheduler::RunFixedStep() {
    RunList(fixedList_, RoutineWait::FixedStep);
}
void RoutineScheduler::RunFrame() {
    RunList(frameList_, RoutineWait::NextFrame);
}
void RoutineScheduler::RunEndOfFrame() {
    RunList(endOfFrameList_, RoutineWait::EndOfFrame);
}

}  // namespace eng
