#pragma once
// The engine: owns the scenes, runs the frame loop, the routines and the systems of later modules.
//
// One engine is current at a time (the last one made that still lives); the static facades
// (eng::Destroy, eng::Instantiate, eng::FindObjectOfType, eng::SceneManager, eng::Time, eng::Application)
// go through it. There is no other mutable global state besides the handle table behind eng::Ref.
//
// A frame, Step(dt), runs in this order:
//   1. time advances (dt capped at maximumDeltaTime, times timeScale)
//   2. systems of FramePhase::Input
//   3. Start of behaviours enabled since the last frame
//   4. fixed steps of fixedDeltaTime (0.02 s) while the accumulated scaled time allows, at most
//      kMaxFixedStepsPerFrame (the rest of a backlog is dropped); each runs FixedUpdate, the systems of
//      FramePhase::FixedStep (trigger calls), then routines waiting for the fixed step
//   5. Start of behaviours enabled during steps 2-4; Update; systems of FramePhase::Update
//   6. routines waiting for a frame, seconds, a condition
//   7. systems of FramePhase::Tweens, ::Animators, ::Navigation
//   8. LateUpdate; systems of FramePhase::LateUpdate
//   9. systems of FramePhase::Draw
//  10. routines waiting for the end of the frame; systems of FramePhase::EndOfFrame
//  11. objects and components whose Destroy is due are destroyed
//  12. scene switch (pending loads)
//  13. preferences: saved when changes are about a second old
// Headless runs step with a fixed frame time (kHeadlessFrameTime unless a test chooses another).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace eng {

class World;
class RoutineScheduler;
class GameObject;

enum class FramePhase : std::uint8_t {
    Input,
    FixedStep,
    Update,
    Tweens,
    Animators,
    Navigation,
    LateUpdate,
    Draw,
    EndOfFrame,
};
inline constexpr std::size_t kFramePhaseCount = 9;

using SystemId = std::uint32_t;

class Engine {
public:
    static constexpr double kHeadlessFrameTime = 1.0 / 60.0;
    static constexpr int kMaxFixedStepsPerFrame = 20;

    Engine();
    // Tears every scene down (OnDisable/OnDestroy), then frees routines, services and systems.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    static int NextInstanceId();

    // One frame of dt seconds of real time. A negative or non-finite dt counts as 0.
    void Step(double dt);
    bool inFrame() const { return inFrame_; }

    // Systems run at their phase in ascending order, then in order of addition. A system added while its
    // phase runs first runs the next time the phase comes round.
    SystemId AddSystem(FramePhase phase, std::function<void()> system, int order = 0);
    void RemoveSystem(SystemId id);

    // Per-engine state of a later module (its physics world, tween list, ...), made on first use and
    // destroyed with the engine after the scenes have been torn down, in reverse order of creation.
    template <typename T>
    T& Service() {
        std::size_t slot = ServiceSlot<T>();
        if (slot >= services_.size() || !services_[slot].object) {
            auto owned = std::make_shared<T>();
            T& ref = *owned;
            StoreService(slot, std::move(owned));
            return ref;
        }
        return *static_cast<T*>(services_[slot].object.get());
    }
    template <typename T>
    T* FindService() const {
        std::size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].object.get()) : nullptr;
    }

    // Application events, raised by the window or a test. Pause(true) and Quit also save the preferences.
    void RaisePause(bool paused);
    void RaiseFocus(bool focused);
    void RaiseQuit();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    World& world() { return *world_; }
    RoutineScheduler& routines() { return *routines_; }

    // Application flags.
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool runInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool run) { runInBackground_ = run; }
    bool keepAwake() const { return keepAwake_; }
    void SetKeepAwake(bool keep) { keepAwake_ = keep; }

    // The seconds the preferences' autosave is paced by (PlayerPrefs::AutoSave): by default the real time
    // the frames were given, which a headless run simulates; one running faster than real time gives the
    // wall clock here, so it does not commit once every simulated second. Empty: the default again.
    void SetAutoSaveClock(std::function<double()> clock) { autoSaveClock_ = std::move(clock); }

private:
    struct ServiceEntry {
        std::shared_ptr<void> object;
        std::uint64_t created = 0;
    };
    struct SystemEntry {
        SystemId id;
        int order;
        std::uint64_t sequence;
        std::function<void()> run;
        bool removed;
    };

    static std::size_t NextServiceSlot();
    template <typename T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    void StoreService(std::size_t slot, std::shared_ptr<void> object);

    void RunSystems(FramePhase phase);
    void FixedSteps(double scaledDelta);
    // Where the frame hands the preference store its chance to save.
    void SavePreferences(bool now);

    static inline Engine* current_ = nullptr;

    TimeState time_;
    double fixedAccumulator_ = 0.0;
    int nextInstanceId_ = 1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool runInBackground_ = false;
    bool keepAwake_ = false;
    std::function<double()> autoSaveClock_;

    std::vector<SystemEntry> systems_[kFramePhaseCount];
    std::vector<SystemEntry> pendingSystems_[kFramePhaseCount];
    bool runningPhase_[kFramePhaseCount] = {};
    SystemId nextSystemId_ = 1;
    std::uint64_t systemSequence_ = 0;

    std::vector<ServiceEntry> services_;
    std::uint64_t serviceSequence_ = 0;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
};

// Makes the objects and components added in its lifetime wait for their Awake/OnEnable until it ends (scene
// and template builders use one; tests may too). Nested scopes wake everything when the outermost ends.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// Queues the object (a game object with everything under it, or one component) for destruction at the end
// of the frame, or at the end of the first frame at least `delay` seconds of scaled time later.
// A transform cannot be destroyed on its own (logged).
void Destroy(Object* object, float delay = 0.0f);

// The type's explicit execution order: lower runs first within each phase; types without one are 0; equal
// orders run in creation order. Applies to existing and future behaviours of exactly that type.
void SetExecutionOrder(const std::type_info& type, int order);
template <typename T>
void SetExecutionOrder(int order) {
    SetExecutionOrder(typeid(T), order);
}

namespace Application {
void Quit();  // asks the main loop to end; the engine raises OnApplicationQuit when it does
bool quitRequested();
bool runInBackground();
void SetRunInBackground(bool run);
bool keepAwake();  // keep the screen on
void SetKeepAwake(bool keep);
}  // namespace Application

}  // namespace eng
