// Tweens and animators: one frame of 5,000 running transform tweens (target: under 1 ms) and one frame of
// 1,000 animators with transitions and animation events (target: under 300 us).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/testing/harness.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.0f / 60.0f;

void BM_Tweens5000RunningPerFrame(benchmark::State& state) {
    testing::Harness h;
    // A busy scene: moves, turns and pulses of every ease, looping so that they keep running.
    for (int i = 0; i < 5000; ++i) {
        Transform* t = h.CreateObject("unit")->transform();
        const float f = static_cast<float>(i);
        const Ease ease = static_cast<Ease>(1 + i % static_cast<int>(Ease::InOutBounce));
        switch (i % 3) {
            case 0:
                DOMove(t, {f, 1.0f, -f}, 2.0f + (i % 7)).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                DORotate(t, {0.0f, f, 0.0f}, 1.5f + (i % 5)).SetEase(ease).SetLoops(-1, LoopType::Restart);
                break;
            default:
                DOScale(t, 1.5f, 0.5f + (i % 3)).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    TweenManager& tweens = DOTween::Manager();
    tweens.Update(kFrame, kFrame);  // start-up of every tween happens once, outside the timing
    for (auto _ : state) tweens.Update(kFrame, kFrame);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_Tweens5000RunningPerFrame)->Unit(benchmark::kMicrosecond);

struct StepCounter : Behaviour, AnimationEventReceiver {
    int steps = 0;
    void Awake() override {
        OnAnimationEvent("Step", [this] { ++steps; });
    }
};

void BM_Animators1000PerFrame(benchmark::State& state) {
    // A worker's controller: walk and carry loops with footstep events, switched by an int.
    AnimatorControllerBuilder b("worker");
    b.Int("NPC").Trigger("PutUp");
    b.State("Idle", 2.0f, true).Transition("Walk").When("NPC", AnimatorConditionMode::Equals, 1);
    b.State("Walk", 0.8f, true)
        .Event(0.25f, "Step")
        .Event(0.75f, "Step")
        .Transition("Carry")
        .When("NPC", AnimatorConditionMode::Equals, 3)
        .Duration(0.2f);
    b.State("Carry", 1.0f, true)
        .Event(0.5f, "Step")
        .Transition("Walk")
        .When("NPC", AnimatorConditionMode::Equals, 1);
    b.AnyState("Lift").If("PutUp");
    b.State("Lift", 1.5f).Transition("Idle").ExitTime(1.0f).Duration(0.25f);
    auto controller = b.Build();

    testing::Harness h;
    std::vector<Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = h.CreateObject("worker");
        auto* animator = go->AddComponent<Animator>();
        go->AddComponent<StepCounter>();
        animator->SetController(controller);
        animator->SetSpeed(0.5f + 0.01f * (i % 100));
        animator->SetInteger("NPC", i % 4);
        animators.push_back(animator);
    }
    int frame = 0;
    for (auto _ : state) {
        // Some workers change their pose every frame, as the stations do.
        Animator* changing = animators[static_cast<size_t>(frame % 1000)];
        changing->SetInteger("NPC", (frame / 1000 + 1) % 4);
        if (frame % 97 == 0) changing->SetTrigger("PutUp");
        for (Animator* a : animators) a->Advance(kFrame);
        ++frame;
    }
}
BENCHMARK(BM_Animators1000PerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
