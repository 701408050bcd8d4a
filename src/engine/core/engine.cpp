#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/routine/scheduler.h"

namespace eng {
namespace {

// Frame times add up in double; six frames of 1/60 s must make exactly five steps of 0.02 s.
constexpr double kFixedEpsilon = 1e-9;

int g_orphanInstanceIds = 0;

// Engines alive, oldest first; the newest is current.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

}  // namespace

Engine::Engine() {
    LiveEngines().push_back(this);
    current_ = this;
    routines_ = std::make_unique<RoutineScheduler>(time_);
    world_ = std::make_unique<World>(*this);
}

Engine::~Engine() {
    current_ = this;  // teardown callbacks reach this engine through the facades
    world_->TearDown();
    world_.reset();
    // Services go after the scenes (components unregister from them in OnDestroy), newest first.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < services_.size(); ++i)
        if (services_[i].object) order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return services_[a].created > services_[b].created; });
    for (std::size_t i : order) services_[i].object.reset();
    routines_.reset();
    for (auto& list : systems_) list.clear();
    for (auto& list : pendingSystems_) list.clear();
    std::erase(LiveEngines(), this);
    current_ = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

int Engine::NextInstanceId() {
    return current_ ? current_->nextInstanceId_++ : --g_orphanInstanceIds;
}

std::size_t Engine::NextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}

void Engine::StoreService(std::size_t slot, std::shared_ptr<void> object) {
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot].object = std::move(object);
    services_[slot].created = ++serviceSequence_;
}

// ---- systems --------------------------------------------------------------------------------------------

SystemId Engine::AddSystem(FramePhase phase, std::function<void()> system, int order) {
    SystemId id = nextSystemId_++;
    pendingSystems_[static_cast<std::size_t>(phase)].push_back(
        SystemEntry{id, order, ++systemSequence_, std::move(system), false});
    return id;
}

void Engine::RemoveSystem(SystemId id) {
    for (std::size_t p = 0; p < kFramePhaseCount; ++p) {
        for (auto& entry : systems_[p])
            if (entry.id == id) entry.removed = true;
        std::erase_if(pendingSystems_[p], [id](const SystemEntry& e) { return e.id == id; });
    }
}

void Engine::RunSystems(FramePhase phase) {
    auto p = static_cast<std::size_t>(phase);
    auto& list = systems_[p];
    if (!pendingSystems_[p].empty()) {
        for (auto& entry : pendingSystems_[p]) list.push_back(std::move(entry));
        pendingSystems_[p].clear();
        std::stable_sort(list.begin(), list.end(), [](const SystemEntry& a, const SystemEntry& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
    }
    if (list.empty()) return;
    runningPhase_[p] = true;
    bool anyRemoved = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].removed) {
            anyRemoved = true;
            continue;
        }
        try {
            list[i].run();
        } catch (const std::exception& e) {
            Log::Format(LogLevel::Error, "Exception in a frame system: {}", e.what());
        }
    }
    runningPhase_[p] = false;
    if (anyRemoved) std::erase_if(list, [](const SystemEntry& e) { return e.removed; });
}

// ---- the frame ------------------------------------------------------------------------------------------

void Engine::Step(double dt) {
    if (inFrame_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;

    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    double unscaled = std::min(dt, static_cast<double>(time_.maximumDeltaTime));
    double scaled = unscaled * time_.timeScale;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    time_.unscaledTime += unscaled;
    time_.realtimeSinceStartup += dt;

    RunSystems(FramePhase::Input);
    world_->MergeAdded();
    world_->RunStarts();
    FixedSteps(scaled);
    world_->MergeAdded();
    world_->RunStarts();
    world_->RunUpdate();
    RunSystems(FramePhase::Update);
    routines_->RunFrame();
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animators);
    RunSystems(FramePhase::Navigation);
    world_->RunLateUpdate();
    RunSystems(FramePhase::LateUpdate);
    RunSystems(FramePhase::Draw);
    routines_->RunEndOfFrame();
    RunSystems(FramePhase::EndOfFrame);
    world_->ProcessDestroyQueue();
    world_->ProcessSceneSwitch();
    world_->Compact();
    inFrame_ = false;
    SavePreferences(false);
}

void Engine::FixedSteps(double scaled) {
    double step = time_.fixedDeltaTime;
    if (!(step > 0.0)) return;
    fixedAccumulator_ += scaled;
    int steps = 0;
    while (fixedAccumulator_ + kFixedEpsilon >= step) {
        if (steps == kMaxFixedStepsPerFrame) {
            // Too far behind (a long stall or a huge time scale): drop the backlog rather than spiral.
            fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
            break;
        }
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        ++steps;
        time_.inFixedStep = true;
        world_->RunFixedUpdate();
        RunSystems(FramePhase::FixedStep);
        routines_->RunFixedStep();
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

// ---- application events ---------------------------------------------------------------------------------

void Engine::RaisePause(bool paused) {
    world_->BroadcastPause(paused);
    if (paused) SavePreferences(true);
}

void Engine::RaiseFocus(bool focused) {
    world_->BroadcastFocus(focused);
}

void Engine::RaiseQuit() {
    world_->BroadcastQuit();
    SavePreferences(true);
}

void Engine::SavePreferences(bool now) {
    if (!PlayerPrefs::IsOpen()) return;
    if (now)
        PlayerPrefs::Save();
    else
        PlayerPrefs::AutoSave(autoSaveClock_ ? autoSaveClock_() : time_.realtimeSinceStartup);
}

// ---- facades --------------------------------------------------------------------------------------------

BuildScope::BuildScope() {
    if (Engine* engine = Engine::Current()) engine->world().BeginBuild();
}

BuildScope::~BuildScope() {
    if (Engine* engine = Engine::Current()) engine->world().EndBuild();
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    if (Engine* engine = Engine::Current()) engine->world().RequestDestroy(object, delay);
}

void SetExecutionOrder(const std::type_info& type, int order) {
    if (Engine* engine = Engine::Current()) engine->world().SetExecutionOrder(type, order);
}

namespace Application {
void Quit() {
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
}
bool quitRequested() {
    return Engine::Current() && Engine::Current()->quitRequested();
}
bool runInBackground() {
    return Engine::Current() && Engine::Current()->runInBackground();
}
void SetRunInBackground(bool run) {
    if (Engine* engine = Engine::Current()) engine->SetRunInBackground(run);
}
bool keepAwake() {
    return Engine::Current() && Engine::Current()->keepAwake();
}
void SetKeepAwake(bool keep) {
    if (Engine* engine = Engine::Current()) engine->SetKeepAwake(keep);
}
}  // namespace Application

}  // namespace eng
