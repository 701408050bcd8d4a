#pragma once
// A headless engine for tests: make a scene, add objects and components, step frames or simulated seconds
// at a fixed frame time, and read the log. Each harness starts from a clean platform: device defaults, the
// shared random generator seeded with 0, a fake clock that moves with the simulated frames, and an empty
// preference store in a temporary data folder that is removed afterwards.
//
//   eng::testing::Harness h;
//   auto* counter = h.Add<Counter>("counter");
//   h.StepSeconds(1.0);                      // 60 frames of 1/60 s
//   EXPECT_TRUE(h.log().Contains("done"));

#include <functional>
#include <string>
#include <utility>

#include "engine/core/core.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"

namespace eng::testing {

class Harness {
public:
    explicit Harness(double frameTime = Engine::kHeadlessFrameTime);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return engine_; }
    FakeClock& clock() { return clock_; }
    const std::filesystem::path& dataFolder() const { return prefs_.Folder(); }
    double frameTime() const { return frameTime_; }
    LogCapture& log() { return log_; }

    // The scene new objects go to.
    Scene& scene();
    // Registers the builder under `name` and loads it at once (an empty builder makes an empty scene).
    Scene& LoadScene(const std::string& name, SceneBuilder builder = {});
    // Runs `build` as one build: Awake/OnEnable of what it makes run when it returns.
    void Build(const std::function<void()>& build);

    GameObject* CreateObject(std::string name = GameObject::kDefaultName, Transform* parent = nullptr);
    // A new object named `name` with a T on it.
    template <typename T>
    T* Add(std::string name = GameObject::kDefaultName, Transform* parent = nullptr) {
        GameObject* object = CreateObject(std::move(name), parent);
        return object ? object->AddComponent<T>() : nullptr;
    }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of frame time have passed; returns the frames stepped.
    int StepSeconds(double seconds);
    // Steps until `done()` holds (tested before each frame) or maxFrames have run; true when it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);

private:
    // The clock moves first, so code running in the frame sees the frame's time.
    void StepOne();

    struct PlatformReset {
        PlatformReset();
    };

    // Declared first so that it sees every line, the engine's teardown included.
    LogCapture log_;
    PlatformReset reset_;
    FakeClock clock_;
    ScopedPrefsFolder prefs_;
    Engine engine_;
    double frameTime_;
    double simulatedSeconds_ = 0.0;
};

}  // namespace eng::testing
