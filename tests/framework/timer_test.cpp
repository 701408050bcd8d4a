#include "framework/logic/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/time_stamp.h"
#include "framework/logic/timer_manager.h"

namespace {

using eng::testing::Harness;

// Quarter-second frames keep every sum of frame times exact.
constexpr double kFrame = 0.25;

class Timers : public ::testing::Test {
protected:
    Harness h{kFrame};
    std::vector<int> calls;  // frame numbers of the callbacks
    void Note() { calls.push_back(eng::Time::frameCount()); }
};

TEST(TimerModes, ModesAndKindsEndWhereTheyShould) {
    enum Kind { Delay, Frames };
    struct Case {
        const char* name;
        Kind kind;
        float amount;  // seconds or frames
        TimerMode mode;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"delay ends strictly after its duration", Delay, 0.5f, TimerMode::Once, {3}},
        {"delay of 0 ends on the first frame", Delay, 0.0f, TimerMode::Once, {1}},
        {"delay loop starts over the next frame", Delay, 0.5f, TimerMode::Loop, {3, 6, 9}},
        {"delay loop-stop waits after its end", Delay, 0.5f, TimerMode::LoopStop, {3}},
        {"frame timer of 2", Frames, 2, TimerMode::Once, {2}},
        {"frame loop of 3", Frames, 3, TimerMode::Loop, {3, 6, 9}},
        {"frame loop of 1", Frames, 1, TimerMode::Loop, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"frame timer of 0", Frames, 0, TimerMode::Once, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run{kFrame};
        std::vector<int> calls;
        auto note = [&calls] { calls.push_back(eng::Time::frameCount()); };
        std::shared_ptr<Timer> timer = c.kind == Delay
                                           ? Timer::DelayTimer(c.amount, note, c.mode)
                                           : Timer::FrameTimer(static_cast<int>(c.amount), note, c.mode);
        ASSERT_NE(timer, nullptr);
        run.Step(10);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(LogicNodeMgr::Instance()->HasLogic(timer.get()), c.mode != TimerMode::Once);
    }
}

TEST_F(Timers, AOnceTimerDetachesAtTheNextTreeUpdate) {
    std::shared_ptr<Timer> timer = Timer::DelayTimer(0.5f, [this] { Note(); });
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    h.Step(3);
    EXPECT_EQ(calls, std::vector<int>{3});
    EXPECT_TRUE(root->HasLogic(timer.get()));  // finished, still listed
    EXPECT_FALSE(timer->IsAccuming());
    h.Step(1);
    EXPECT_FALSE(root->HasLogic(timer.get()));
}

TEST_F(Timers, ProgressRisesToExactlyOne) {
    std::vector<float> seen;
    Timer::ProgressTimer(0.75f, [&](float p) { seen.push_back(p); });
    h.Step(6);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(seen[1], 2.0f / 3.0f);
    EXPECT_EQ(seen[2], 1.0f);  // at the duration, not yet past it
    EXPECT_EQ(seen[3], 1.0f);  // past it: the end

    // With no scaled time a zero-length timer waits without dividing by zero.
    seen.clear();
    eng::Time::SetTimeScale(0.0f);
    Timer::ProgressTimer(0.0f, [&](float p) { seen.push_back(p); });
    h.Step(2);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(Timers, PauseResumeResetAndRestTime) {
    std::shared_ptr<Timer> timer = Timer::DelayTimer(
        1.0f, [this] { Note(); }, TimerMode::LoopStop);
    h.Step(2);
    EXPECT_FLOAT_EQ(timer->GetCurRestTime(), 0.5f);
    timer->Pause();
    EXPECT_EQ(timer->GetCurRestTime(), 0.0f);  // paused: 0, not what is left
    h.Step(4);
    EXPECT_FLOAT_EQ(timer->TimerAccum(), 0.5f);  // kept
    timer->Resume();
    h.Step(3);  // 0.75, 1.0, 1.25: ends at frame 9
    EXPECT_EQ(calls, std::vector<int>{9});
    EXPECT_EQ(timer->TimerAccum(), 0.0f);  // rewound, waiting
    timer->Resume();                       // not at its end any more: runs again
    h.Step(5);
    EXPECT_EQ(calls, (std::vector<int>{9, 14}));

    // A paused timer at its end cannot be resumed; Reset always restarts.
    std::shared_ptr<Timer> once = Timer::DelayTimer(
        0.25f, [this] { Note(); }, TimerMode::LoopStop, false);
    h.Step(3);
    EXPECT_EQ(calls.size(), 2u);  // not started
    once->ResetDuration(0.0f);
    once->Resume();  // elapsed 0 is not below a duration of 0
    h.Step(1);
    EXPECT_EQ(calls.size(), 2u);
    once->Reset();
    h.Step(1);
    EXPECT_EQ(calls.size(), 3u);

    // A disabled timer neither advances nor resets.
    timer->Reset();
    h.Step(1);
    timer->SetIsEnabele(false);
    timer->Reset();
    h.Step(8);
    EXPECT_FLOAT_EQ(timer->TimerAccum(), 0.25f);
}

TEST_F(Timers, CallbacksThatChangeTheirTimer) {
    // ResetDuration in the callback moves the end that the elapsed time is clamped to.
    std::shared_ptr<Timer> moved;
    moved = Timer::DelayTimer(0.5f, [&] { moved->ResetDuration(2.0f); });
    h.Step(3);
    EXPECT_EQ(moved->TimerAccum(), 2.0f);
    EXPECT_FALSE(moved->IsAccuming());

    // Reset in the callback starts a full new period rather than ending again the next frame.
    std::shared_ptr<Timer> again;
    again = Timer::DelayTimer(0.5f, [&] {
        Note();
        if (calls.size() < 3) again->Reset();
    });
    int start = eng::Time::frameCount();
    h.Step(12);
    EXPECT_EQ(calls, (std::vector<int>{start + 3, start + 6, start + 9}));

    // A timer made in a callback starts advancing the next frame.
    calls.clear();
    std::shared_ptr<Timer> inner;
    Timer::FrameTimer(1, [&] { inner = Timer::FrameTimer(1, [this] { Note(); }); });
    start = eng::Time::frameCount();
    h.Step(3);
    EXPECT_EQ(calls, std::vector<int>{start + 2});
}

TEST_F(Timers, MissingCallbacksAndTeardown) {
    eng::LogCapture capture;
    EXPECT_EQ(Timer::DelayTimer(1.0f, nullptr), nullptr);
    EXPECT_EQ(Timer::ProgressTimer(1.0f, nullptr), nullptr);
    EXPECT_EQ(Timer::FrameTimer(1, nullptr), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Timer::DelayTimer-> delayCallBack is Null"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Timer::ProgressTimer-> progressCallBack is Null"));
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 3);

    // A timer kept by its caller across a scene change stops with the old root; Cancel then makes no root.
    std::shared_ptr<Timer> kept = Timer::DelayTimer(
        0.5f, [this] { Note(); }, TimerMode::Loop);
    h.LoadScene("Next");
    EXPECT_FALSE(LogicNodeMgr::IsInitialized());
    kept->Cancel();
    EXPECT_FALSE(LogicNodeMgr::IsInitialized());
    h.Step(10);
    EXPECT_TRUE(calls.empty());
}

TEST(TimeStampTest, WholeSecondsSince1970TiesToEven) {
    struct Case {
        eng::DateTime time;
        int64_t stamp;
    };
    const Case cases[] = {
        {eng::DateTime(1970, 1, 1, 0, 0, 0, 500), 0},
        {eng::DateTime(1970, 1, 1, 0, 0, 1, 500), 2},
        {eng::DateTime(1970, 1, 1, 0, 0, 2, 500), 2},
        {eng::DateTime(1970, 1, 1, 0, 0, 2, 501), 3},
        {eng::DateTime(1969, 12, 31, 23, 59, 59), -1},
        {eng::DateTime(2024, 3, 5, 12, 0, 0, eng::DateTimeKind::Local), 1709640000},  // no zone applied
        {eng::DateTime(2024, 3, 5, 12, 0, 0, eng::DateTimeKind::Utc), 1709640000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeStamp::GetTimeStamp(c.time), c.stamp) << c.time.ToString();
        if (c.time.Millisecond() == 0) {
            EXPECT_EQ(TimeStamp::GetDateTime(c.stamp), c.time);
        }
    }
    EXPECT_EQ(TimeStamp::GetDateTime(86400), eng::DateTime(1970, 1, 2));
    eng::LogCapture capture;
    EXPECT_EQ(TimeStamp::GetDateTime(INT64_MAX), eng::DateTime::MaxValue);  // clamped, no overflow
    EXPECT_EQ(TimeStamp::GetDateTime(INT64_MIN), eng::DateTime::MinValue);
}

TEST_F(Timers, DelayTagsExpireWithScaledTime) {
    TimerManager* manager = TimerManager::Instance();
    manager->AddDelayTag("chest", 1.0f);
    EXPECT_TRUE(manager->IsInDelay("chest"));
    {
        eng::LogCapture capture;
        manager->AddDelayTag("chest", 5.0f);
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "无法添加相同的标签"));
    }
    h.Step(3);
    EXPECT_TRUE(manager->IsInDelay("chest"));
    h.Step(1);
    EXPECT_FALSE(manager->IsInDelay("chest"));
    EXPECT_FALSE(manager->IsInDelay("other"));
}

}  // namespace
