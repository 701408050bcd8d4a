#include "engine/testing/harness.h"

#include <cmath>

#include "engine/platform/device.h"
#include "engine/platform/random.h"

namespace eng::testing {

Harness::PlatformReset::PlatformReset() {
    Device::Reset();
    Random::InitState(0);
}

Harness::Harness(double frameTime) : frameTime_(frameTime > 0.0 ? frameTime : Engine::kHeadlessFrameTime) {
    if (!prefs_.Folder().empty()) Device::SetDataFolder(prefs_.Folder());
}

Harness::~Harness() = default;

Scene& Harness::scene() {
    return *SceneManager::GetActiveScene();
}

Scene& Harness::LoadScene(const std::string& name, SceneBuilder builder) {
    if (!builder) builder = [](Scene&) {};
    SceneManager::Register(name, std::move(builder));
    SceneManager::LoadScene(name);
    return scene();
}

void Harness::Build(const std::function<void()>& build) {
    BuildScope scope;
    build();
}

GameObject* Harness::CreateObject(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepOne();
}

void Harness::StepOne() {
    // By the change of the rounded running total, so that 60 frames of 1/60 s are exactly one second on the
    // clock too, and a test's own jumps of the clock are kept.
    const auto before = std::llround(simulatedSeconds_ * TimeSpan::TicksPerSecond);
    simulatedSeconds_ += frameTime_;
    clock_.Advance(TimeSpan::FromTicks(std::llround(simulatedSeconds_ * TimeSpan::TicksPerSecond) - before));
    engine_.Step(frameTime_);
}

int Harness::StepSeconds(double seconds) {
    if (!(seconds > 0.0)) return 0;
    // The tolerance keeps 1.0 s at 1/60 s from becoming 61 frames by rounding.
    double count = std::ceil(seconds / frameTime_ - 1e-9);
    int frames = count > 1e9 ? 1000000000 : static_cast<int>(count);
    Step(frames);
    return frames;
}

bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        StepOne();
    }
    return done();
}

}  // namespace eng::testing
