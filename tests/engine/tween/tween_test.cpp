/*
 * Checks single tweens: how the value moves, in which order the callbacks come, and what delay,
 * speed, loops and kills change about it. The fixture holds the manager, one float that most
 * tweens drive through a getter and a setter, and a log the callbacks append to. Time passes only
 * when a test calls Update, which takes a scaled and an unscaled step. The manager keeps a tween
 * going even when its handle is dropped, and a handle kept past the end reports itself inactive.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Steps whole frames of `dt` until `seconds` have passed.
    void Run(float seconds, float dt = 0.1f) {
        // Rounded to the nearest count, so 0.6 / 0.1 gives 6 frames even if the quotient falls
        // slightly below 6.
        for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) tweens.Update(dt, dt);
    }

    Tween FloatTo(float end, float duration) {
        // The getter is read when the tween starts, not here, so a test may still change the value
        // after this call.
        return tweens.To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                                duration);
    }

    // Records every callback of a tween by name.
    template <typename H>
    H& Record(H& handle) {
        // OnUpdate is not among them, so the logs hold no entry per frame; a test that needs it
        // adds it to the returned handle.
        handle.OnStart([this] { log.push_back("start"); })
            .OnStepComplete([this] { log.push_back("step"); })
            .OnComplete([this] { log.push_back("complete"); })
            .OnKill([this] { log.push_back("kill"); });
        return handle;
    }

    TweenManager tweens;
    float value = 0.0f;
    std::vector<std::string> log;
};

TEST_F(TweenTest, RunsFromTheValueAtStartToTheEndThenDies) {
    value = 2.0f;
    Tween tween = FloatTo(12.0f, 1.0f).SetEase(Ease::Linear);
    Record(tween);
    EXPECT_FLOAT_EQ(value, 2.0f) << "nothing moves before the first update";
    Run(0.5f);
    // The way from 2 to 12 is 10 long, so half the time gives 2 + 5 = 7.
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    Run(0.6f);
    EXPECT_FLOAT_EQ(value, 12.0f);
    EXPECT_FALSE(tween.IsActive());
    // A tween without loops still counts as one pass, so the step comes before completion. The
    // kill callback follows a natural end too.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, UnnamedEaseIsTheGlobalDefault) {
    Tween outQuad = FloatTo(1.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f) << "OutQuad out of the box";

    tweens.settings.defaultEase = Ease::InQuad;
    value = 0.0f;
    // Otherwise the first tween would go on writing the same float. Halfway, OutQuad gives 1 - 0.5
    // * 0.5 = 0.75 and InQuad 0.5 * 0.5 = 0.25.
    outQuad.Kill();
    FloatTo(1.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, SpeedBasedDurationIsFixedWhenItStarts) {
    // With SetSpeedBased the second argument counts as units per second instead of seconds.
    Tween tween = FloatTo(10.0f, 4.0f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.3f);
    value = 2.0f;  // moved before the delay ends: 8 units at 4 per second
    // The delay ends here, and the duration becomes 8 / 4 = 2 s. One second later the value is 2 +
    // 4 = 6.
    Run(0.2f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    Run(1.0f);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, SpeedBasedWithoutSpeedEndsAtOnce) {
    LogCapture capture;
    Tween tween = FloatTo(5.0f, 0.0f).SetSpeedBased().OnComplete([this] { log.push_back("complete"); });
    // No duration can be derived from a speed of 0, so the tween goes to its end in the first
    // update and logs a warning.
    tweens.Update(0.016f, 0.016f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "speed"));
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStart) {
    Tween tween = FloatTo(1.0f, 1.0f).SetDelay(1.0f).SetEase(Ease::Linear);
    Record(tween);
    Run(0.9f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(log.empty());
    // 1.5 s have now passed: 1.0 of delay and 0.5 of movement. The start callback waits for the
    // delay as well.
    Run(0.6f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

struct LoopCase {
    const char* name;
    LoopType type;
    // The number of passes; -1 repeats without end.
    int loops;
    float at;        // seconds after the start (one pass lasts 1 s, 0 to 10, linear)
    float expected;  // value
    bool complete;
};

TEST_F(TweenTest, LoopTypes) {
    // Incremental shifts each pass by the full way, so 2.5 s means two whole passes and half of
    // the third: 20 + 5 = 25. The endless yoyo has 41 passes behind it at 41.5 s and is halfway
    // through the next, at 5.
    const LoopCase cases[] = {
        {"restart, second pass", LoopType::Restart, 2, 1.25f, 2.5f, false},
        {"restart, done", LoopType::Restart, 2, 3.0f, 10.0f, true},
        {"yoyo, on the way back", LoopType::Yoyo, 2, 1.25f, 7.5f, false},
        {"yoyo, even count ends at the start", LoopType::Yoyo, 2, 2.5f, 0.0f, true},
        {"yoyo, odd count ends at the end", LoopType::Yoyo, 3, 3.5f, 10.0f, true},
        {"incremental, third pass", LoopType::Incremental, 3, 2.5f, 25.0f, false},
        {"incremental, done", LoopType::Incremental, 3, 4.0f, 30.0f, true},
        {"endless yoyo", LoopType::Yoyo, -1, 41.5f, 5.0f, false},
    };
    for (const LoopCase& c : cases) {
        // Each row gets its own manager, so a tween left unfinished by one row is not stepped by
        // the next.
        TweenManager manager;
        float v = 0.0f;
        Tween tween = manager.To<float>([&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type);
        // Quarter seconds are exact in floating point, so 1.25 s is five frames without drift.
        for (int i = 0; i < static_cast<int>(c.at * 4.0f + 0.5f); ++i) manager.Update(0.25f, 0.25f);
        EXPECT_NEAR(v, c.expected, 1e-4f) << c.name;
        EXPECT_EQ(!tween.IsActive(), c.complete) << c.name;
    }
}

TEST_F(TweenTest, EveryPassCompletesOnceEvenWithinOneFrame) {
    Tween tween = FloatTo(1.0f, 0.1f).SetLoops(5);
    Record(tween);
    // All five passes of 0.1 s fit into this one update. Each reports its step, while start,
    // complete and kill come once.
    tweens.Update(10.0f, 10.0f);
    EXPECT_EQ(
        log, (std::vector<std::string>{"start", "step", "step", "step", "step", "step", "complete", "kill"}));
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
    value = 3.0f;
    // Without SetRelative the same call would end at 2 instead of 3 + 2.
    FloatTo(2.0f, 1.0f).SetRelative();
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsComplete) {
    Tween tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Record(tween);
    Run(0.5f);
    tween.Kill();
    Run(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "kill"}));
    tween.Kill(true);  // a dead tween ignores everything
    // Setters on a dead handle may still be called and chained, but they have no effect, so the
    // log keeps its two entries.
    tween.SetLoops(3).OnComplete([this] { log.push_back("late"); });
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndEvenDuringTheDelay) {
    Tween tween = FloatTo(10.0f, 1.0f).SetDelay(5.0f).SetLoops(3, LoopType::Incremental);
    Record(tween);
    Run(1.0f);
    // Only 1 s of the 5 s delay has passed, so the tween has not started. The completing kill
    // starts it and runs all three passes of 10 each, callbacks included.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 30.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillCompletingAnEndlessTweenEndsItsPass) {
    Tween tween = FloatTo(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Record(tween);
    Run(1.5f);
    // At 1.5 s the second pass is halfway back. An endless tween has no last pass, so the kill
    // finishes the current one; the single step in the log belongs to the first pass.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 0.0f) << "the backward pass ends at the start";
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTarget) {
    int a = 0, b = 0;
    float other = 0.0f;
    FloatTo(1.0f, 1.0f).SetTarget(&a).OnComplete([this] { log.push_back("a1"); });
    FloatTo(1.0f, 1.0f).SetTarget(&a).OnComplete([this] { log.push_back("a2"); });
    Tween keep =
        tweens.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f).SetTarget(&b);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // Returns how many tweens were killed. Without the second argument they stop where they are
    // and skip completion.
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(keep.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.Kill(&b, true), 1);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, GoneTargetDiesSilently) {
    bool alive = true;
    Tween tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    // Sets the check for a living target directly on the core, so no real object is needed. Once
    // it returns false, neither the setter nor a callback may run, the kill callback included.
    tween.core()->targetAlive = [&alive] { return alive; };
    Record(tween).OnUpdate([this] { log.push_back("update"); });
    Run(0.5f);
    const float before = value;
    // Drops what was logged so far, so later entries could only come from after the target went.
    log.clear();
    alive = false;
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f;
    tweens.To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The scaled step is 0 and the unscaled one 0.5, so only the tween with SetUpdate(true) moves.
    tweens.Update(0.0f, 0.5f);  // paused game
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    Tween first = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    // The tween kills itself from inside the manager's update, and its kill callback then adds
    // another tween during that same update. The manager has to cope with both while it goes
    // through its tweens.
    first.OnUpdate([&] {
        if (value >= 5.0f) first.Kill();
    });
    float second = 0.0f;
    first.OnKill(
        [&] { tweens.To<float>([&] { return second; }, [&](const float& v) { second = v; }, 1.0f, 0.0f); });
    Run(0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FLOAT_EQ(second, 0.0f) << "a tween made during an update waits for the next";
    tweens.Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(second, 1.0f);
}

TEST_F(TweenTest, EndlessTweenOfNoLengthDoesNotHang) {
    int steps = 0;
    // A pass without length would fit into one update any number of times, so an endless loop is
    // held to one pass per update.
    FloatTo(3.0f, 0.0f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    tweens.Update(5.0f, 5.0f);
    tweens.Update(5.0f, 5.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, CurveEase) {
    // The curve climbs to 2 at time 1, so at 0.25 it gives 0.5 and the value is 5.
    FloatTo(10.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, DestroyingTheManagerBreaksSelfReferences) {
    auto manager = std::make_unique<TweenManager>();
    std::weak_ptr<TweenCore> watch;
    {
        Tween tween = manager->To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0f);
        // The callback holds a handle to its own tween, a cycle that could keep the core alive for
        // good.
        tween.OnUpdate([tween] { (void)tween; });
        // A weak pointer observes the core without keeping it alive.
        watch = tween.core();
    }
    // The local handle is gone by now, so destroying the manager must also release the handle
    // inside the callback.
    manager.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace eng
