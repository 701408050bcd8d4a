/*
 * Checks the easing functions, which turn a time from 0 to 1 into progress. One parameterized test
 * runs over a table of ease types and compares the start, the end and the midpoint; the tests
 * after it cover bad input, the extra parameters, curves used as eases and the names. Progress may
 * leave the range 0 to 1 on the way, as Back does.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_curve.h"

namespace eng {
namespace {

struct EaseCase {
    Ease ease;
    // Expected progress at time 0.5. For InBack that is 0.25 * (2.70158 * 0.5 - 1.70158) =
    // -0.0876975.
    float atHalf;
};

class EaseFamily : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseFamily, StartsAtZeroEndsAtOneAndHitsTheMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << EnumName(c.ease);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << EnumName(c.ease);
    // The table's values are rounded to about seven digits, hence a fixed tolerance here. The
    // InOut types meet their two halves at 0.5.
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f) << EnumName(c.ease);
}

// Midpoints worked out by hand from each family's formula (Back with the 1.70158 overshoot, Elastic with
// amplitude 1.70158 and period 0.3).
INSTANTIATE_TEST_SUITE_P(
    AllFamilies, EaseFamily,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.2928932f}, EaseCase{Ease::OutSine, 0.7071068f},
        EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
        EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
        EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
        EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
        EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f},
        EaseCase{Ease::InCirc, 0.1339746f}, EaseCase{Ease::OutCirc, 0.8660254f},
        EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
        EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f},
        EaseCase{Ease::InElastic, -0.0528837f}, EaseCase{Ease::OutElastic, 0.9783663f},
        EaseCase{Ease::InOutElastic, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
        EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return EnumName(info.param.ease); });

TEST(Ease, TimeOutsideTheRangeOrNotANumberIsClamped) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 7.0f), 1.0f);
    // NaN fails every ordered comparison, so it can slip through a plain clamp; here it counts as
    // time 0.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutElastic, NAN), 0.0f);
}

TEST(Ease, OvershootAndPeriodChangeTheShape) {
    // No overshoot turns Back into a plain cubic.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // A bad parameter falls back to the defaults instead of producing NaN.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutElastic, 0.5f, NAN, -1.0f), EaseValue(Ease::OutElastic, 0.5f));
    // Same amplitude as the default but twice the period, so the difference comes from the period
    // alone.
    EXPECT_NE(EaseValue(Ease::OutElastic, 0.5f, 1.70158f, 0.6f), EaseValue(Ease::OutElastic, 0.5f));
}

TEST(Ease, CurveIsReadOverItsKeyRange) {
    // Time 0 to 1 is stretched over the keys from 2 to 4, so 0.25 reads the curve at 2.5, where it
    // is a quarter of the way to 10. The result is not scaled back to 1.
    AnimationCurve curve = AnimationCurve::Linear(2.0f, 0.0f, 4.0f, 10.0f);
    EXPECT_FLOAT_EQ(EaseValue(curve, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(curve, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(EaseValue(curve, 1.0f), 10.0f);
    // A curve without keys gives the time back unchanged, like Linear.
    EXPECT_FLOAT_EQ(EaseValue(AnimationCurve(), 0.3f), 0.3f);
}

TEST(Ease, NamesRoundTrip) {
    EXPECT_EQ(EnumName(Ease::OutQuad), "OutQuad");
    // Parsing takes the same spelling that EnumName gives, so a name can be stored as text and
    // read back.
    EXPECT_EQ(EnumParse<Ease>("InOutBounce"), Ease::InOutBounce);
}

}  // namespace
}  // namespace eng
