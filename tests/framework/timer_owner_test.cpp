// Timers bound to their owner: a destroyed owner's timer detaches without calling back. Under the sanitizers
// a callback that reached the freed behaviour would be a heap-use-after-free.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/testing/harness.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/timer.h"

namespace {

using eng::testing::Harness;

class Counter : public eng::Behaviour {
public:
    int calls = 0;
    float progress = 0.0f;
};

TEST(TimerOwner, EveryKindOfTimerStopsCallingBackOnceItsOwnerIsGone) {
    enum Kind { Delay, Frames, Progress };
    for (Kind kind : {Delay, Frames, Progress}) {
        for (TimerMode mode : {TimerMode::Once, TimerMode::Loop}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " mode " << static_cast<int>(mode));
            Harness h{0.25};
            Counter* owner = h.Add<Counter>("owner");
            std::shared_ptr<Timer> timer;
            if (kind == Delay)
                timer = Timer::DelayTimer(
                    owner, 1.0f, [owner] { ++owner->calls; }, mode);
            if (kind == Frames)
                timer = Timer::FrameTimer(
                    owner, 4, [owner] { ++owner->calls; }, mode);
            if (kind == Progress)
                timer = Timer::ProgressTimer(
                    owner, 1.0f, [owner](float p) { owner->progress = p; }, mode);
            ASSERT_NE(timer, nullptr);
            h.Step(2);  // mid-flight
            eng::Destroy(owner->gameObject());
            h.Step(20);  // the owner is freed at the end of the first of these frames
            EXPECT_FALSE(LogicNodeMgr::Instance()->HasLogic(timer.get())) << "detached";
        }
    }
}

TEST(TimerOwner, ALiveOwnerChangesNothingAndANullOneCountsAsGone) {
    Harness h{0.25};
    Counter* owner = h.Add<Counter>("owner");
    int unowned = 0;
    Timer::DelayTimer(
        owner, 0.5f, [owner] { ++owner->calls; }, TimerMode::Loop);
    Timer::DelayTimer(
        0.5f, [&unowned] { ++unowned; }, TimerMode::Loop);
    int orphan = 0;
    Timer::DelayTimer(nullptr, 0.0f, [&orphan] { ++orphan; });
    h.Step(9);
    EXPECT_EQ(owner->calls, 3);
    EXPECT_EQ(unowned, 3);
    EXPECT_EQ(orphan, 0);
}

}  // namespace
