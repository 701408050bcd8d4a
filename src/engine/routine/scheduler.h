#pragma once
// The engine's routine scheduler: owns every started routine's frame, resumes them in the frame's routine
// steps and frees them when they end or stop. Game code reaches it through Behaviour::StartCoroutine.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"

namespace eng {

class Behaviour;
struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour* owner, std::string name, Routine routine);
    void Stop(Coroutine routine);
    void StopNamed(Behaviour* owner, std::string_view name);
    void StopAll(Behaviour* owner);
    bool IsRunning(Coroutine routine) const;

    // Frame steps.
    void RunFixedStep();
    void RunFrame();
    void RunEndOfFrame();

    // Routines alive (started, neither finished nor stopped), nested ones included.
    std::size_t liveCount() const { return live_; }
    // A routine is running right now (game code is on the stack).
    bool resuming() const { return resumeDepth_ > 0; }

    // Entry points of the awaiters.
    bool Suspend(std::uint32_t record, RoutineWait kind, double seconds, std::function<bool()>* predicate);
    bool AwaitRoutine(std::uint32_t record, std::uint32_t target, std::uint32_t targetGeneration);
    bool AwaitNested(std::uint32_t record, Routine::Handle child);

private:
    struct Record {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t prevOfOwner = 0;
        std::uint32_t nextOfOwner = 0;
        std::uint32_t nestedChild = 0;   // a routine awaited directly; stops with this one
        std::uint32_t nestedParent = 0;  // for a nested routine: the one that awaits it
        std::uint32_t awaiting = 0;      // the routine this one waits for
        std::uint32_t firstWaiter = 0;   // routines waiting for this one to end
        std::uint32_t nextWaiter = 0;    // next in the waiter list of `awaiting`
        std::uint32_t nextFree = 0;
        RoutineWait wait = RoutineWait::None;
        bool inUse = false;
        bool running = false;
        bool stopping = false;
        bool doomed = false;  // its owner is stopping all of its routines
        std::uint64_t awaitFrame = 0;
        double wakeTime = 0.0;
        std::function<bool()> predicate;
        std::string name;
    };
    struct Entry {
        std::uint32_t record;
        std::uint32_t generation;
    };

    std::uint32_t NewRecord(Behaviour* owner, Routine::Handle handle, std::string name);
    void Resume(std::uint32_t index);
    void StopRecord(std::uint32_t index);
    void Finish(std::uint32_t index);
    void UnlinkOwner(std::uint32_t index);
    void UnlinkWaiter(std::uint32_t index);
    bool Valid(Entry entry) const;
    bool MayResume(const Record& record) const;
    void RunList(std::vector<Entry>& list, RoutineWait kind);
    bool Ready(Entry entry);

    const TimeState& time_;
    std::deque<Record> records_;  // a deque: references stay valid while routines start more routines
    std::uint32_t freeHead_ = 0;
    std::size_t live_ = 0;
    std::vector<Entry> frameList_, fixedList_, endOfFrameList_, processing_;
    bool shuttingDown_ = false;
    int resumeDepth_ = 0;
};

}  // namespace eng
