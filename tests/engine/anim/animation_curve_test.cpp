/*
 * Builds small keyframe curves and compares Evaluate with values worked out by hand. The tests go
 * from interpolation between two keys, through edits to the key list, to curves without a real
 * segment and times outside the keys. Each test makes its own curves, so nothing carries over
 * between them.
 */
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

TEST(AnimationCurve, HermiteSegmentFollowsTheTangents) {
    // Flat tangents: the smoothstep shape.
    AnimationCurve flat({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // With zero slopes the segment is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625,
    // where a straight line would give 0.25.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    // Tangents of 1 on a 0..1 segment give the straight line.
    AnimationCurve straight({Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)});
    EXPECT_NEAR(straight.Evaluate(0.25f), 0.25f, 1e-6f);
    // Tangents scale with the segment's length: a 0..2 segment with slope 0.5 is a line too.
    AnimationCurve longer({Keyframe(0.0f, 0.0f, 0.5f, 0.5f), Keyframe(2.0f, 1.0f, 0.5f, 0.5f)});
    EXPECT_NEAR(longer.Evaluate(0.5f), 0.25f, 1e-6f);
    // An infinite tangent makes a step that holds the left value.
    AnimationCurve step({Keyframe(0.0f, 3.0f, 0.0f, INFINITY), Keyframe(1.0f, 7.0f)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 3.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 7.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve({Keyframe(1.0f, 10.0f), Keyframe(0.0f, 0.0f)});
    EXPECT_FLOAT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve.AddKey(0.5f, 2.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 9.0f), -1) << "a second key at the same time";
    EXPECT_EQ(curve.AddKey(NAN, 1.0f), -1);
    // Moving a key sorts it again: times 0, 0.5, 1 become 0, 1, 2, and the return value is the
    // key's new index.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2.0f, 4.0f)), 2);
    EXPECT_EQ(curve.MoveKey(7, Keyframe(3.0f, 4.0f)), -1);
    // An index out of range is ignored, so only the second call removes a key and three become
    // two.
    curve.RemoveKey(-1);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    AnimationCurve single({Keyframe(2.0f, 5.0f)});
    EXPECT_FLOAT_EQ(single.Evaluate(-100.0f), 5.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(100.0f), 5.0f);
    // Both keys sit at time 1, so the segment has no length; the first value, 2, wins over 3.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 3.0f).Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f).Evaluate(NAN), 0.0f);
}

struct WrapCase {
    WrapMode mode;
    float time;
    float expected;
};

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys) {
    // A line from (1, 0) to (3, 2): value = time - 1 inside.
    const WrapCase cases[] = {
        {WrapMode::Clamp, 5.0f, 2.0f},    {WrapMode::Clamp, -4.0f, 0.0f},   {WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, 0.5f, 1.5f},     {WrapMode::Loop, 7.25f, 0.25f},   {WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 0.5f, 0.5f}, {WrapMode::PingPong, -1.5f, 1.5f},
    };
    // PingPong repeats after twice the span: 5.5 is 4.5 past the first key, 4.5 mod 4 = 0.5, value
    // 0.5. Loop at 0.5 wraps to 2.5, value 1.5.
    for (const WrapCase& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationCurve, ConstantHelperIsFlat) {
    AnimationCurve curve = AnimationCurve::Constant(0.0f, 2.0f, 4.0f);
    for (float t : {-1.0f, 0.0f, 0.7f, 2.0f, 9.0f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), 4.0f);
}

}  // namespace
}  // namespace eng
