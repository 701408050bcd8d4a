/*
 * Compares the easing functions with a table of expected values, then covers what a table of three
 * points can't show: times outside 0 to 1, enum numbers without a curve, the joins inside the
 * bounce, and the angle and punch helpers. The functions are called statically with plain numbers,
 * so the tests need no setup or order.
 */
#include <gtest/gtest.h>

#include "framework/math_util_lite.h"

namespace {

// Unit values (start 0, end 1) at 0, 0.5 and 1, checked from start 2 to end 6 so that a curve mixing up
// end and change shows.
struct EaseRow {
    EaseType type;
    float at0, atHalf, at1;
};

// Two relations help when checking a row by hand: the middle values of an easeIn curve and its
// easeOut partner add up to 1 (0.25 and 0.75 for quad), and every easeInOut curve passes through
// 0.5.
constexpr EaseRow kRows[] = {
    {EaseType::easeInQuad, 0, 0.25f, 1},
    {EaseType::easeOutQuad, 0, 0.75f, 1},
    {EaseType::easeInOutQuad, 0, 0.5f, 1},
    {EaseType::easeInCubic, 0, 0.125f, 1},
    {EaseType::easeOutCubic, 0, 0.875f, 1},
    {EaseType::easeInOutCubic, 0, 0.5f, 1},
    {EaseType::easeInQuart, 0, 0.0625f, 1},
    {EaseType::easeOutQuart, 0, 0.9375f, 1},
    {EaseType::easeInOutQuart, 0, 0.5f, 1},
    {EaseType::easeInQuint, 0, 0.03125f, 1},
    {EaseType::easeOutQuint, 0, 0.96875f, 1},
    {EaseType::easeInOutQuint, 0, 0.5f, 1},
    {EaseType::easeInSine, 0, 0.29289322f, 1},
    {EaseType::easeOutSine, 0, 0.70710678f, 1},
    {EaseType::easeInOutSine, 0, 0.5f, 1},
    // The exponential curves never quite reach their ends.
    {EaseType::easeInExpo, 0.0009765625f, 0.03125f, 1},
    {EaseType::easeOutExpo, 0, 0.96875f, 0.9990234375f},
    {EaseType::easeInOutExpo, 0.00048828125f, 0.5f, 0.99951171875f},
    {EaseType::easeInCirc, 0, 0.13397460f, 1},
    {EaseType::easeOutCirc, 0, 0.86602540f, 1},
    {EaseType::easeInOutCirc, 0, 0.5f, 1},
    {EaseType::linear, 0, 0.5f, 1},
    {EaseType::spring, 0, 1.0510158f, 1},
    {EaseType::easeInBounce, 0, 0.234375f, 1},
    {EaseType::easeOutBounce, 0, 0.765625f, 1},
    {EaseType::easeInOutBounce, 0, 0.5f, 1},
    {EaseType::easeInBack, 0, -0.0876975f, 1},
    {EaseType::easeOutBack, 0, 1.0876975f, 1},
    {EaseType::easeInOutBack, 0, 0.5f, 1},
    {EaseType::easeInElastic, 0, -0.015625f, 1},
    {EaseType::easeOutElastic, 0, 1.015625f, 1},
    {EaseType::easeInOutElastic, 0, 0.5f, 1},
};

TEST(Easing, EveryCurveAtStartMiddleAndEnd) {
    // Ten families of three curves plus linear and spring make 32, the size of EaseType.
    static_assert(std::size(kRows) == 32);
    // Expected values are scaled as s + c * unit: easeInQuad at 0.5 gives 2 + 4 * 0.25 = 3, while
    // taking the end for the change would give 3.5.
    constexpr float s = 2.0f, e = 6.0f, c = e - s;
    for (const auto& row : kRows) {
        std::string name = eng::EnumName(row.type);
        EXPECT_NEAR(MathUtilLite::GetEaseValue(row.type, s, e, 0.0f), s + c * row.at0, 2e-5f)
            << name << " at 0";
        EXPECT_NEAR(MathUtilLite::GetEaseValue(row.type, s, e, 0.5f), s + c * row.atHalf, 2e-5f)
            << name << " at 0.5";
        EXPECT_NEAR(MathUtilLite::GetEaseValue(row.type, s, e, 1.0f), s + c * row.at1, 2e-5f)
            << name << " at 1";
    }
}

TEST(Easing, OnlyLinearAndSpringClamp) {
    EXPECT_FLOAT_EQ(MathUtilLite::GetEaseValue(EaseType::linear, 2, 6, 1.5f), 6.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::GetEaseValue(EaseType::linear, 2, 6, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::GetEaseValue(EaseType::spring, 2, 6, 3.0f), 6.0f);
    // An unclamped curve runs on past its end: 1.5 squared is 2.25, so the result is 11 rather
    // than 6.
    EXPECT_FLOAT_EQ(MathUtilLite::GetEaseValue(EaseType::easeInQuad, 2, 6, 1.5f), 2.25f * 4 + 2);
    // Numbers just past either end of the enum give 0, not the start value 2.
    EXPECT_FLOAT_EQ(MathUtilLite::GetEaseValue(static_cast<EaseType>(32), 2, 6, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::GetEaseValue(static_cast<EaseType>(-1), 2, 6, 0.5f), 0.0f);
}

TEST(Easing, BounceSegmentsMeetAtTheirThresholds) {
    // The pieces of the bounce are continuous, so values just either side of each threshold agree.
    for (float threshold : {0.36363637f, 0.72727275f, 0.9090909f}) {
        float below = MathUtilLite::easeOutBounce(0, 1, threshold - 1e-4f);
        float above = MathUtilLite::easeOutBounce(0, 1, threshold + 1e-4f);
        EXPECT_NEAR(below, above, 3e-3f) << threshold;
    }
}

TEST(Easing, ClerpTakesTheShorterArcAndPunchEndsAtRest) {
    // The plain difference is -340, more than half a circle, so the path goes up by 20 and its
    // middle is 350 + 10. The result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(MathUtilLite::clerp(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::clerp(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::clerp(10, 50, 0.5f), 30.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::punch(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::punch(3, 1), 0.0f);
    // This is 2^-2.5 times the sine of 300 degrees, about 0.17678 * -0.86603.
    EXPECT_NEAR(MathUtilLite::punch(1, 0.25f), -0.15309311f, 1e-5f);
}

}  // namespace
