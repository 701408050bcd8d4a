#pragma once
// A headless engine for tests: make a scene, add objects and components, step frames or simulated seconds
// at a fixed frame time, and read the log.
//
//   eng::testing::Harness h;
//   auto* counter = h.Add<Counter>("counter");
//   h.StepSeconds(1.0);                      // 60 frames of 1/60 s
//   EXPECT_TRUE(h.log().Contains("done"));

#include <functional>
#include <string>
#include <utility>

#include "engine/core/core.h"
#include "engine/platform/log.h"

namespace eng::testing {

class Harness {
public:
    explicit Harness(double frameTime = Engine::kHeadlessFrameTime);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return engine_; }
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
    // Declared first so that it sees every line, the engine's teardown included.
    LogCapture log_;
    // Fake clock: the lead installs the platform's FakeClock here, before the engine.
    // Temporary data folder: the lead adds the scoped preference/data folder here, before the engine.
    Engine engine_;
    double frameTime_;
};

}  // namespace eng::testing
