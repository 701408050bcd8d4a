/*
 * Checks how a sequence places tweens, intervals and callbacks on one time line and plays them
 * back. Each test builds children through a fixture that owns the manager, three floats and a log,
 * then steps the manager by hand, so no engine or real clock is needed. Linear easing keeps values
 * in mid-flight easy to work out, and the log turns the order of callbacks into a list that can be
 * compared. A sequence takes new entries only until it first runs, so building comes before
 * stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/tween/tween.h"

namespace eng {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // The setter writes through a reference, so the float must outlive the tween; the tests pass
    // the fixture's own members. The name is copied into the callbacks because they run after this
    // call has returned.
    Tween Move(float& v, float end, float duration, const std::string& name) {
        return tweens.To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(name + " start"); })
            .OnComplete([this, name] { log.push_back(name + " done"); });
    }
    TweenCallback Note(const std::string& text) {
        return [this, text] { log.push_back(text); };
    }
    void Run(float seconds, float dt) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a
        // whole number does not lose a frame: 3.0 / 0.05 gives 60. Scaled and unscaled time
        // advance alike.
        for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) tweens.Update(dt, dt);
    }

    TweenManager tweens;
    std::vector<std::string> log;
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

TEST_F(SequenceTest, CallbacksAndChildrenRunInTimelineOrder) {
    Sequence seq = tweens.NewSequence();
    seq.AppendCallback(Note("begin"))
        .Append(Move(a, 1.0f, 1.0f, "a"))
        .Join(Move(b, 1.0f, 0.5f, "b"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .Append(Move(c, 1.0f, 1.0f, "c"))
        .InsertCallback(0.25f, Note("inserted"))
        .OnComplete(Note("sequence done"))
        .OnKill(Note("sequence killed"));
    // a fills 0 to 1 with b beside it until 0.5, the interval runs to 1.5 and c to 2.5. Callbacks
    // add no length.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    // The inserted callback sits at 0.25, after both starts at 0 and before b ends at 0.5,
    // although it was added after c.
    const std::vector<std::string> expected{"begin",  "a start",       "b start",        "inserted",
                                            "b done", "a done",        "after interval", "c start",
                                            "c done", "sequence done", "sequence killed"};
    Run(3.0f, 0.05f);
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);

    // The same order when the whole time line passes in one frame.
    log.clear();
    // Without this reset the new tweens would start at their end values and have no way to go.
    a = b = c = 0.0f;
    Sequence again = tweens.NewSequence();
    again.AppendCallback(Note("begin"))
        .Append(Move(a, 1.0f, 1.0f, "a"))
        .Join(Move(b, 1.0f, 0.5f, "b"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .Append(Move(c, 1.0f, 1.0f, "c"))
        .InsertCallback(0.25f, Note("inserted"))
        .OnComplete(Note("sequence done"))
        .OnKill(Note("sequence killed"));
    // 10 seconds lie far past the 2.5 of the time line, so everything has to run inside this one
    // call and still come out sorted by time.
    tweens.Update(10.0f, 10.0f);
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, ChildrenMoveOnTheTimeline) {
    Sequence seq = tweens.NewSequence();
    // b is inserted at 0.5 and waits another 0.5, so it moves from 1.0 to 2.0 and is halfway, at
    // 5, after 1.5 s.
    seq.Append(Move(a, 10.0f, 1.0f, "a")).Insert(0.5f, Move(b, 10.0f, 1.0f, "b").SetDelay(0.5f));
    Run(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Run(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 5.0f) << "the child's delay shifts it on the time line";
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    Sequence seq = tweens.NewSequence();
    seq.AppendCallback(Note("tick")).Append(Move(a, 10.0f, 1.0f, "a")).SetLoops(3);
    seq.OnStepComplete(Note("pass"));
    Run(1.5f, 0.25f);
    EXPECT_FLOAT_EQ(a, 5.0f) << "the second pass starts again from 0";
    // This brings the total to 3.5 s, past the three passes of 1 s each.
    Run(2.0f, 0.25f);
    EXPECT_FLOAT_EQ(a, 10.0f);
    // The child's start is logged on the first pass only, while its completion and the callback
    // come back on each pass.
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "a start", "a done", "pass", "tick", "a done", "pass",
                                             "tick", "a done", "pass"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwards) {
    Sequence seq = tweens.NewSequence();
    // One pass lasts 2 s. At 2.5 s the way back has used 0.5 s, so b, which is undone first,
    // stands at 5 and a still at 10. At 3.5 s b is back at 0 and a is halfway; the end comes at 4
    // s.
    seq.Append(Move(a, 10.0f, 1.0f, "a")).Append(Move(b, 10.0f, 1.0f, "b")).SetLoops(2, LoopType::Yoyo);
    Run(2.5f, 0.25f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    EXPECT_FLOAT_EQ(a, 10.0f);
    Run(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    Run(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RefusesChangesOnceRunningAndTweensAlreadyRunning) {
    LogCapture capture;
    Tween running = Move(a, 1.0f, 5.0f, "a");
    Sequence seq = tweens.NewSequence();
    seq.Append(Move(b, 1.0f, 1.0f, "b"));
    tweens.Update(0.1f, 0.1f);
    // The update above has started the sequence, so both additions are refused: the duration stays
    // at 1 and the callback never runs.
    seq.Append(Move(c, 1.0f, 1.0f, "c")).AppendCallback(Note("late"));
    Sequence other = tweens.NewSequence();
    // This tween has already been updated on its own, so it can no longer become a child and the
    // other sequence stays empty.
    other.Append(running);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "refused"));
    Run(2.0f, 0.5f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsChildren) {
    Tween child = Move(a, 10.0f, 1.0f, "a");
    Sequence seq = tweens.NewSequence();
    seq.Append(child).OnComplete(Note("sequence done"));
    Run(0.5f, 0.25f);
    // The kill reaches the child as well: a stays at its halfway value of 5, and neither
    // completion is logged.
    seq.Kill();
    Run(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(log, std::vector<std::string>{"a start"});
}

TEST_F(SequenceTest, KillCompleteRunsTheRest) {
    Sequence seq = tweens.NewSequence();
    seq.Append(Move(a, 10.0f, 1.0f, "a")).AppendCallback(Note("end")).OnComplete(Note("sequence done"));
    // No update has run yet, so the completing kill has to play the whole time line itself,
    // including the child's start.
    seq.Kill(true);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a done", "end", "sequence done"}));
}

TEST_F(SequenceTest, KillByTargetStopsTheNestedTweenOnly) {
    int target = 0;
    Sequence seq = tweens.NewSequence();
    seq.Append(Move(a, 10.0f, 1.0f, "a").SetTarget(&target)).Join(Move(b, 10.0f, 1.0f, "b"));
    Run(0.5f, 0.25f);
    // A nested tween can be found by its target. Only a carries it, so the count is 1 and b goes
    // on to its end inside the sequence.
    EXPECT_EQ(tweens.Kill(&target), 1);
    Run(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
}

TEST_F(SequenceTest, EmptyAndInstantSequencesFinish) {
    Sequence empty = tweens.NewSequence();
    empty.OnComplete(Note("empty done"));
    Sequence instant = tweens.NewSequence();
    // A sequence without length gets one pass per update, so an endless loop still returns: two
    // updates give two entries.
    instant.AppendCallback(Note("now")).SetLoops(-1);
    tweens.Update(0.1f, 0.1f);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"empty done", "now", "now"}));
    EXPECT_FALSE(empty.IsActive());
    EXPECT_TRUE(instant.IsActive());
}

}  // namespace
}  // namespace eng
