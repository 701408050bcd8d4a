/*
 * Checks the integer, vector, rotation, intersection and random helpers of MathUtilLite with small
 * numbers that can be worked out by hand. Results that pass through roots or trigonometry are
 * compared within a tolerance, while results that must be an untouched zero or the target itself
 * use Exact. Several helpers write through a reference argument, so the tests give that argument a
 * telling value first and look at it again after the call. The random test sets the shared seed
 * before it draws.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/random.h"
#include "framework/math_util_lite.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 got, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

TEST(MathUtilLiteInts, OverflowWrapAndLoopNext) {
    // The offset goes in as the amount to add and comes out as the part that fitted. From 8 with a
    // limit of 10 there is room for 2 of the 5, and the 3 left over are returned.
    int offset = 5;
    EXPECT_EQ(MathUtilLite::OverflowInt(8, 10, offset), 3);
    EXPECT_EQ(offset, 2);
    // An exact fit: the limit itself may be reached, so nothing is left over.
    offset = 2;
    EXPECT_EQ(MathUtilLite::OverflowInt(8, 10, offset), 0);
    EXPECT_EQ(offset, 2);
    offset = std::numeric_limits<int>::max();  // no signed overflow on the way
    EXPECT_EQ(MathUtilLite::OverflowInt(10, 20, offset), std::numeric_limits<int>::max() - 10);
    EXPECT_EQ(offset, 10);

    struct Case {
        int value, min, max, expected;
    };
    // The upper bound is outside the range: 0..3 holds 0, 1 and 2, so -1 becomes 2 and -7 becomes
    // -7 + 9 = 2. In 2..5 the span is 3 and 7 becomes 4. An empty range, 4..4, gives its lower
    // bound instead of dividing by zero.
    for (const Case& c : {Case{-1, 0, 3, 2}, Case{7, 2, 5, 4}, Case{5, 0, 3, 2}, Case{2, 0, 3, 2},
                          Case{0, 0, 3, 0}, Case{-7, 0, 3, 2}, Case{4, 4, 4, 4}})
        EXPECT_EQ(MathUtilLite::Wrap(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;

    // Steps to current + 1 and starts again at the lower bound on reaching the upper one, so 2 in
    // 0..3 goes to 0.
    EXPECT_EQ(MathUtilLite::LoopNext(0, 3, 2), 0);
    EXPECT_EQ(MathUtilLite::LoopNext(0, 3, -1), 0);
    EXPECT_EQ(MathUtilLite::LoopNext(0, 3, 1), 2);
    // Adding 1 to the largest int would overflow, so the end has to be recognised before the
    // addition.
    EXPECT_EQ(MathUtilLite::LoopNext(0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()), 0);
}

TEST(MathUtilLiteInts, LayerMask) {
    // Bit 8 of the mask has the value 256.
    EXPECT_TRUE(MathUtilLite::IsInLayerMask(8, 256));
    EXPECT_FALSE(MathUtilLite::IsInLayerMask(9, 256));
    EXPECT_TRUE(MathUtilLite::IsInLayerMask(30, -1));
    EXPECT_FALSE(MathUtilLite::IsInLayerMask(31, -1));  // the sign bit never counts
    EXPECT_TRUE(MathUtilLite::IsInLayerMask(40, 256));  // shift counts wrap at 32
}

TEST(MathUtilLiteVectors, AnglesAndDirections) {
    // A zero vector has no direction; the angle is 0 rather than NaN.
    EXPECT_FLOAT_EQ(MathUtilLite::GetAngle(Vector3(), Vector3(1, 0, 0)), 0.0f);
    EXPECT_NEAR(MathUtilLite::GetAngle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtilLite::GetAngle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f, 1e-4f);
    // x cross z points down: negative about up (XZ), positive once the order flips.
    EXPECT_NEAR(MathUtilLite::GetAngle(PlaneType::XZ, Vector3(1, 0, 0), Vector3(0, 0, 1)), -90.0f, 1e-4f);
    EXPECT_NEAR(MathUtilLite::GetAngle(PlaneType::XZ, Vector3(0, 0, 1), Vector3(1, 0, 0)), 90.0f, 1e-4f);
    // The sign follows the cross product along the axis left out of the plane: x cross y points
    // along +z, so this turn is positive.
    EXPECT_NEAR(MathUtilLite::GetAngle(PlaneType::XY, Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtilLite::GetAngle(PlaneType::YZ, Vector3(0, 1, 0), Vector3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtilLite::GetAngle(PlaneType::YZ, Vector3(0, 0, 1), Vector3(0, 1, 0)), -90.0f, 1e-4f);

    // The angle is in radians, here a quarter turn, and the result has length 1 although the input
    // has length 2.
    Vector2 turned = MathUtilLite::VectorRotate(Vector2(2, 0), 1.5707964f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    // A vector this short counts as zero and is not scaled up to length 1.
    EXPECT_TRUE(Vector2::Exact(MathUtilLite::VectorRotate(Vector2(1e-6f, 0), 1.0f), Vector2()));

    ExpectNear(MathUtilLite::GetDirectionVector(Vector3(1, 1, 1), Vector3(1, 1, 4)), Vector3(0, 0, 1));
    EXPECT_TRUE(
        Vector3::Exact(MathUtilLite::GetDirectionVector(Vector3(1, 1, 1), Vector3(1, 1, 1)), Vector3()));
    // The height is dropped after normalising: the full vector has length 5, so x is 3 / 5 = 0.6
    // and the result is shorter than 1.
    ExpectNear(MathUtilLite::GetDirectionVectorXZ(Vector3(0, 0, 0), Vector3(3, 4, 0)), Vector3(0.6f, 0, 0));

    EXPECT_FLOAT_EQ(MathUtilLite::DistanceXZ(Vector3(0, 5, 0), Vector3(3, -5, 4)), 5.0f);
    EXPECT_FLOAT_EQ(MathUtilLite::DistanceXY(Vector3(0, 0, 5), Vector3(3, 4, -5)), 5.0f);
    // The distance stays squared, 9 + 16 = 25, with no root taken.
    EXPECT_FLOAT_EQ(MathUtilLite::DistancePow(Vector2(0, 0), Vector2(3, 4)), 25.0f);

    Vector3 v(0, 3, 4);
    // Normalises in place and returns the length from before; a zero vector stays zero and returns
    // 0.
    EXPECT_FLOAT_EQ(MathUtilLite::Normalize(v), 5.0f);
    ExpectNear(v, Vector3(0, 0.6f, 0.8f));
    Vector3 zero;
    EXPECT_FLOAT_EQ(MathUtilLite::Normalize(zero), 0.0f);
    EXPECT_TRUE(Vector3::Exact(zero, Vector3()));
}

TEST(MathUtilLiteVectors, RotationsAroundPivot) {
    // The offset from the pivot is (1, 0, 0). A turn of 90 degrees about y takes +x to -z, and (0,
    // 0, -1) added to the pivot gives (1, 0, 0).
    ExpectNear(MathUtilLite::RotatePointAroundPivot(Vector3(2, 0, 1), Vector3(1, 0, 1), Vector3(0, 90, 0)),
               Vector3(1, 0, 0));
    Vector3 angles =
        MathUtilLite::QuaternionToVector3(MathUtilLite::Vector3ToQuaternion(Vector3(-30, 400, 0)));
    // Angles come back in 0..360, so -30 reads as 330 and 400 as 40. The way through a quaternion
    // costs precision, hence the wider tolerance.
    ExpectNear(angles, Vector3(330, 40, 0), 1e-3f);
}

TEST(MathUtilLiteVectors, MoveTowardsTargetWithSpeed) {
    // Starts as true so that the false below proves the call writes it.
    bool arrived = true;
    // The target comes first, then the present position. Speed 2 for 0.5 s is a step of 1 out of
    // the 10 units.
    ExpectNear(MathUtilLite::TryToMoveToPosWithSpeed(Vector3(10, 0, 0), Vector3(), 2, 0.5f, arrived),
               Vector3(1, 0, 0));
    EXPECT_FALSE(arrived);
    // The distance equals the step exactly, which counts as arriving, and the result is the target
    // itself without rounding.
    EXPECT_TRUE(
        Vector3::Exact(MathUtilLite::TryToMoveToPosWithSpeed(Vector3(1, 0, 0), Vector3(), 2, 0.5f, arrived),
                       Vector3(1, 0, 0)));
    EXPECT_TRUE(arrived);
}

TEST(MathUtilLiteVectors, SegmentIntersection) {
    struct Case {
        const char* what;
        Vector3 a, b, c, d;
        bool hits;
        Vector3 point;
    };
    const Case cases[] = {
        {"crossing", {0, 0, 0}, {4, 0, 4}, {0, 0, 4}, {4, 0, 0}, true, {2, 0, 2}},
        {"crossing off centre", {0, 1, 0}, {4, 1, 0}, {1, 1, -1}, {1, 1, 3}, true, {1, 1, 0}},
        {"parallel", {0, 0, 0}, {4, 0, 0}, {0, 0, 1}, {4, 0, 1}, false, {}},
        {"not coplanar", {0, 0, 0}, {4, 0, 0}, {2, 1, -1}, {2, 1, 1}, false, {}},
        {"touching an end is not crossing", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 0, 3}, false, {}},
        {"lines cross beyond the segments", {0, 0, 0}, {1, 0, 0}, {3, 0, -1}, {3, 0, 1}, false, {}},
    };
    for (const auto& c : cases) {
        // Filled with nines so that a miss is seen to reset the point to zero.
        Vector3 point(9, 9, 9);
        EXPECT_EQ(MathUtilLite::TryGetIntersectPoint(c.a, c.b, c.c, c.d, point), c.hits) << c.what;
        ExpectNear(point, c.point);
    }
}

TEST(MathUtilLiteRandom, GuessAndCircle) {
    // A fixed seed makes the draws the same in each run.
    eng::Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(MathUtilLite::Guess(0.0f));
        EXPECT_TRUE(MathUtilLite::Guess(1.0f));
    }
    for (PlaneType plane : {PlaneType::XZ, PlaneType::XY, PlaneType::YZ, PlaneType::Default}) {
        Vector3 p = MathUtilLite::RandomInsideCircle(plane);
        EXPECT_LE(p.magnitude(), 1.0f);
        // The axis that is not part of the plane must be exactly 0; Default is laid out like XY.
        float flat = plane == PlaneType::XZ ? p.y : plane == PlaneType::YZ ? p.x : p.z;
        EXPECT_EQ(flat, 0.0f) << eng::EnumName(plane);
    }
    // The two calls bracket the tolerance: a gap of 0.0005 is equal, a gap of 0.001 is not.
    EXPECT_TRUE(MathUtilLite::IsEqualFloat(1.0f, 1.0005f, MathUtilLite::EPSILON));
    EXPECT_FALSE(MathUtilLite::IsEqualFloat(1.0f, 1.001f, MathUtilLite::EPSILON));
    EXPECT_TRUE(MathUtilLite::IsEqualVector3(Vector3(1, 2, 3), Vector3(1.0005f, 2, 2.9995f), 0.001f));
    // One component out of tolerance is enough to make the vectors differ.
    EXPECT_FALSE(MathUtilLite::IsEqualVector3(Vector3(1, 2, 3), Vector3(1, 2.01f, 3), 0.001f));
}

}  // namespace
