/*
 * Pins down the numeric conventions of the math library: scalar helpers, vectors, quaternions,
 * matrices, shapes and colours. Much of it concerns input where the plain formula breaks down,
 * such as NaN, zero lengths, parallel directions and singular matrices, and fixes the value
 * returned instead. The rest fixes choices that other code can come to depend on: a left-handed
 * space with Y up, Euler angles applied Z, X, Y, ties rounded to even, and which edges count as
 * inside. Two helpers compare vectors and rotations within a tolerance; bit-exact results are
 * compared with EXPECT_EQ or Exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/math.h"

namespace eng {
namespace {

constexpr float kTol = 1e-4f;

// Compares each axis separately, so the tolerance bounds the error per component and not the
// distance.
void ExpectNear(Vector3 expected, Vector3 actual, float tol = kTol) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// Same rotation (q and -q are equal rotations).
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is 1 or -1 when the rotations match, so the sign is
    // dropped. The message prints a alone.
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f)
        << a.x << " " << a.y << " " << a.z << " " << a.w;
}

// Converting a float that does not fit the integer type is undefined in C++, so the helpers must
// give one fixed answer for every such input.
TEST(TruncToInt, NaNInfinityAndHugeValuesGiveTheSmallestValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(TruncToInt(nan), kMin);
    EXPECT_EQ(TruncToInt(inf), kMin);
    EXPECT_EQ(TruncToInt(-inf), kMin);
    EXPECT_EQ(TruncToInt(3e9f), kMin);
    EXPECT_EQ(TruncToInt(-3e9f), kMin);
    // 2 to the power 31, one more than the largest int. A float cannot hold 2147483647, so this is
    // the first float above the range.
    EXPECT_EQ(TruncToInt(2147483648.0f), kMin);
    // This one does fit: it is the smallest int itself, and so looks the same as the out-of-range
    // answer.
    EXPECT_EQ(TruncToInt(-2147483648.0f), kMin);
    EXPECT_EQ(TruncToInt(-2147483648.9), kMin);
    // Needs the double overload: as a float the value would round up to 2147483648 and fall out of
    // range.
    EXPECT_EQ(TruncToInt(2147483647.9), 2147483647);
    EXPECT_EQ(TruncToInt(-2.9f), -2);
    EXPECT_EQ(TruncToInt(2.9f), 2);

    EXPECT_EQ(TruncToInt64(std::nan("")), kMin64);
    EXPECT_EQ(TruncToInt64(1e19), kMin64);
    EXPECT_EQ(TruncToInt64(-1e30), kMin64);
    EXPECT_EQ(TruncToInt64(-9223372036854775808.0), kMin64);
    // Doubles near 1e15 still hold halves exactly, so there is a real fraction here to cut off.
    EXPECT_EQ(TruncToInt64(1e15 + 0.5), 1000000000000000LL);

    // The rounding helpers share the guard.
    EXPECT_EQ(Mathf::FloorToInt(nan), kMin);
    EXPECT_EQ(Mathf::CeilToInt(inf), kMin);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), kMin);
}

TEST(Mathf, RoundToIntTiesToEven) {
    struct Case {
        float in;
        int out;
    };
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2. The values just beside 2.5
    // show that the rule applies to exact ties alone.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {7.0f, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        // Rounding -0.5 may give negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, RepeatPingPongEdges) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.5f, 3.0f), 0.5f);
    // Wraps upward for negatives: -0.5 + 3 = 2.5, where fmod would return -0.5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3.0f), 2.5f);
    // The length itself is outside the range and wraps to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-3.0f, 3.0f), 0.0f);
    // A zero length would divide by zero; it reads as 0.
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, -2.0f), 0.0f);

    EXPECT_FLOAT_EQ(Mathf::PingPong(0.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.0f, 2.0f), 2.0f);
    // The value climbs to 2 and comes back, with a period of 4: at 3 it is one past the top, so 2
    // - 1 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    // -1 wraps to 3 in the period of 4 and then folds back to 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::PingPong(1.0f, 0.0f), 0.0f);

    // 10 - 350 = -340, and a full turn added gives 20, the short way round.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Half a turn is equally far both ways; the positive one is returned.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // 350 plus half of the 20 degree difference is 360. The result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Equal bounds would divide by zero, so the answer is 0 whatever the value.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The factor is clamped to 1 first, so the result stays at the upper end.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ((Mathf::Max({1.0f, 7.0f, -3.0f})), 7.0f);
    EXPECT_EQ((Mathf::Min({1.0f, 7.0f, -3.0f})), -3.0f);
    // An empty list has no largest element and gives 0.
    EXPECT_EQ(Mathf::Max({}), 0.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndIgnoresZeroStep) {
    float velocity = 0.0f;
    float x = 0.0f;
    float previous = x;
    for (int i = 0; i < 200; ++i) {
        // The velocity is passed by reference and carries the motion from step to step, so each
        // motion needs its own variable, reset before a new start.
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_GE(x, previous);
        EXPECT_LE(x, 10.0f);
        previous = x;
    }
    // 200 steps at 1/60 s are about 3.3 s, some eleven times the smoothing time of 0.3 s.
    EXPECT_NEAR(x, 10.0f, 0.01f);

    // Max speed caps the step.
    velocity = 0.0f;
    float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.1f);
    // One second at no more than 0.1 units per second covers 0.1 at most; the bound leaves a
    // little room.
    EXPECT_LE(capped, 0.11f);

    // At the target with zero time passed: no NaN from the overshoot correction.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    // With no time passed the velocity must survive unchanged as well, or a paused frame would
    // stop the motion.
    EXPECT_EQ(velocity, 2.0f);
    // Landing on the target stops the spring.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.02f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vector3 v;
    Vector3 p = Vector3::SmoothDamp(Vector3::zero, Vector3(3, 0, 4), v, 0.2f, 1.0f, 1.0f);
    // The goal is 5 away, and a speed of 1 over a smoothing time of 0.2 allows 0.2. The limit
    // applies to the length of the offset: 0.2 on each axis would allow about 0.28.
    EXPECT_LE(p.magnitude(), 0.2001f);
}

// The == operator accepts differences around 1e-6 but not 1e-4; Exact accepts none, so use it
// where a tiny change matters.
TEST(Vector, ApproximateAndExactEquality) {
    Vector3 a{1.0f, 2.0f, 3.0f};
    Vector3 b{1.0f + 1e-6f, 2.0f, 3.0f};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(Vector3::Exact(a, b));
    EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.0001f));
    EXPECT_TRUE(Vector2(0.5f, 0.5f) == Vector2(0.5f, 0.500001f));
}

TEST(Vector, GeometryHelpers) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f);
    // A zero vector has no direction; the angle reads as 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::forward), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    // The length of the second vector does not matter: (2 * 5 / 25) * 5 = 2.
    ExpectNear(Vector3::Project(Vector3(2, 3, 0), Vector3(5, 0, 0)), Vector3(2, 0, 0));
    ExpectNear(Vector3::Project(Vector3(2, 3, 0), Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::up), Vector3(2, 0, 4));
    ExpectNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    // The length is 5, so each component is divided by 5 to reach length 1.
    ExpectNear(Vector3::ClampMagnitude(Vector3(3, 0, 4), 1.0f), Vector3(0.6f, 0, 0.8f));
    ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    // The goal is closer than the step, so the move stops on it and does not run past.
    ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3.0f), Vector3(1, 0, 0));
    ExpectNear(Vector3::Lerp(Vector3::zero, Vector3::one, 2.0f), Vector3::one);
    ExpectNear(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.0f), Vector3(2, 2, 2));
    EXPECT_TRUE(Vector3::Exact(Vector3::zero.normalized(), Vector3::zero));
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    // 2.5 is a tie and goes to the even 2, while -0.6 goes to the nearest integer, -1.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, -0.6f)), Vector2Int(2, -1));
}

TEST(Quaternion, EulerRoundTripReadsBackInZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},       {30, 0, 0},     {0, 45, 0},    {0, 0, 60},    {10, 20, 30},
                             {-30, -45, -60}, {80, 270, 190}, {359, 1, 358}, {45, 180, 90}, {300, 90, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        // The range is half-open: an angle of 360 has to come back as 0.
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), q);
        // Angles already in [0,360) with x off the poles read back as written.
        Vector3 wrapped{Mathf::Repeat(e.x, 360), Mathf::Repeat(e.y, 360), Mathf::Repeat(e.z, 360)};
        // For x strictly between 90 and 270 the same rotation has another set of angles, 180 - x
        // with y and z turned by 180, so the numbers may differ though the rotation is equal. At
        // 90 and 270 themselves y and z cannot be told apart.
        if (wrapped.x < 90 || wrapped.x > 270) {
            ExpectNear(wrapped, back, 1e-3f);
        }
    }
    // Straight down: the roll folds into the yaw.
    Vector3 pole = Quaternion::Euler(90, 30, 20).eulerAngles();
    // With x at 90, yaw and roll turn about the same vertical axis in opposite senses, so 30 and
    // 20 merge into a yaw of 10 with no roll. Just the combined rotation can be compared with the
    // original.
    EXPECT_NEAR(pole.x, 90.0f, 1e-2f);
    EXPECT_EQ(pole.z, 0.0f);
    ExpectSameRotation(Quaternion::Euler(pole), Quaternion::Euler(90, 30, 20));
    // A tiny negative angle must not read back as 360.
    EXPECT_LT(Quaternion::Euler(0, -1e-6f, 0).eulerAngles().y, 360.0f);
}

TEST(Quaternion, RotatesVectorsLikeTheHandCase) {
    // Left-handed, Y up: a quarter turn about up takes forward to right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    // About right: forward goes down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    // About forward: up goes left, right goes up.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::up, Vector3::left);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    // Z first, then X, then Y: right -> up (Z 90) -> forward (X 90) -> right (Y 90).
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right);
    // Z leaves forward alone, X takes it down, and Y leaves down alone.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::forward, Vector3::down);
    ExpectSameRotation(
        Quaternion::Euler(10, 20, 30),
        Quaternion::Euler(0, 20, 0) * Quaternion::Euler(10, 0, 0) * Quaternion::Euler(0, 0, 30));
    // Composition applies the right operand first.
    Quaternion a = Quaternion::AngleAxis(90, Vector3::up);
    Quaternion b = Quaternion::AngleAxis(90, Vector3::right);
    ExpectNear((a * b) * Vector3::up, a * (b * Vector3::up));
    // b takes up to forward, then a takes forward to right. In the other order a would leave up
    // alone and the result would be forward.
    ExpectNear((a * b) * Vector3::up, Vector3::right);
    ExpectNear(Quaternion::Inverse(a) * (a * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    // A zero axis defines no rotation, so identity is returned exactly.
    EXPECT_TRUE(Quaternion::Exact(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, a), 90.0f, 1e-3f);
}

TEST(Quaternion, LookRotationAndFromTo) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
    Quaternion down = Quaternion::LookRotation(Vector3(0, -1, 1));
    ExpectNear(down * Vector3::forward, Vector3(0, -1, 1).normalized());
    // Looking down is a positive x angle: one unit down for one forward is 45 degrees.
    EXPECT_NEAR(down.eulerAngles().x, 45.0f, 1e-3f);
    // Up keeps as close to the requested up as it can.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    ExpectNear(rolled * Vector3::up, Vector3::right);
    // Degenerate inputs give a usable rotation, not NaN.
    EXPECT_TRUE(Quaternion::Exact(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Forward and up are parallel, so their cross product is zero and gives no side axis. The roll
    // is left open; the view direction must still be right.
    Quaternion straightUp = Quaternion::LookRotation(Vector3::up, Vector3::up);
    ExpectNear(straightUp * Vector3::forward, Vector3::up);

    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::right) * Vector3::up, Vector3::right);
    // Opposite directions have no unique axis between them. The checks ask where the vector ends
    // up and not which way it turned, and use two different axes to exercise the fallback.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward, Vector3::back);
    ExpectNear(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right, Vector3::left);
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    // 10 and 350 are 20 degrees apart through 0, so halfway is no rotation. The long way round
    // would end at 180.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity), 0.0f, 1e-2f);
    // The factor is clamped, so 2 stops at b and does not swing past it.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    Quaternion half = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30.0f);
    EXPECT_NEAR(step.eulerAngles().y, 30.0f, 1e-2f);
    // A limit larger than the 90 degrees left lands on the target without overshoot.
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 500.0f),
                       Quaternion::Euler(0, 90, 0));
}

TEST(Matrix4x4, TrsInverseAndTransforms) {
    Vector3 pos{1, 2, 3};
    Quaternion rot = Quaternion::Euler(30, 60, 90);
    Vector3 scale{2, 3, 0.5f};
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p{0.5f, -1, 4};
    // TRS scales first, then rotates, then translates. The expected value is built from the
    // separate parts, so a swapped order shows up.
    ExpectNear(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    // Directions take the scale and rotation but not the translation.
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(scale, p));
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    EXPECT_TRUE((m * m.inverse()).isIdentity());
    EXPECT_TRUE(m.transpose().transpose() == m);
    // Get takes row, then column; the translation sits in column 3, so this is pos.x.
    EXPECT_FLOAT_EQ(m.Get(0, 3), 1.0f);
    // Row 4 does not exist and reads as 0.
    EXPECT_EQ(m.Get(4, 0), 0.0f);
    ExpectNear(m.lossyScale(), scale);
    ExpectSameRotation(m.rotation(), rot);
    // The product of the scales, 2 * 3 * 0.5 = 3; a rotation does not change the volume.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
    // Singular: zero, not infinities.
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse() == Matrix4x4::zero);

    Matrix4x4 look = Matrix4x4::LookAt(Vector3::zero, Vector3(5, 0, 0), Vector3::up);
    ExpectNear(look.MultiplyVector(Vector3::forward), Vector3::right);

    // The affine product is the full one, its translation to the bit.
    const Matrix4x4 child = Matrix4x4::TRS({-4, 0.25f, 7}, Quaternion::Euler(10, -75, 5), {1, 1.5f, 2});
    const Matrix4x4 affine = Matrix4x4::MultiplyAffine(m, child);
    const Matrix4x4 full = m * child;
    // Compared with EXPECT_EQ and no tolerance, so the affine shortcut must round exactly as the
    // full product does. Regrouping its sums could break this even when the mathematics is the
    // same.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(affine.Get(row, column), full.Get(row, column)) << row << ", " << column;
}

// The camera looks along -Z, and depth runs from -1 at the near plane to 1 at the far plane.
TEST(Matrix4x4, Projections) {
    Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
    ExpectNear(ortho.MultiplyPoint(Vector3(2, 1, -0.1f)), Vector3(1, 1, -1));
    ExpectNear(ortho.MultiplyPoint(Vector3(-2, -1, -100)), Vector3(-1, -1, 1));
    Matrix4x4 persp = Matrix4x4::Perspective(90, 2, 1, 10);
    // With a 90 degree field of view the half height at distance 1 is tan(45) = 1, and the aspect
    // of 2 makes the half width 2, so this point is the near corner.
    ExpectNear(persp.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));
    ExpectNear(persp.MultiplyPoint(Vector3(0, 0, -10)), Vector3(0, 0, 1));
    // A box without width, or an aspect of 0, would divide by zero; both give identity.
    EXPECT_TRUE(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(60, 0, 1, 10).isIdentity());
}

TEST(Shapes, RectAndBounds) {
    Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    // The lower edges belong to the rectangle and the upper ones do not, so neighbours that share
    // an edge do not both claim a point.
    EXPECT_FALSE(r.Contains(Vector2(10, 2)));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(Vector2::Exact(r.center(), Vector2(5, 2.5f)));
    Rect moved = r;
    // Moves the left edge alone: the right one stays at 10 and the width shrinks from 10 to 8.
    moved.SetXMin(2);
    EXPECT_EQ(moved.xMax(), 10.0f);
    EXPECT_EQ(moved.width, 8.0f);

    Bounds b{Vector3::zero, Vector3(2, 2, 2)};
    // The second argument is the full size, so the box reaches 1 each way, and its surface counts
    // as inside.
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.min(), Vector3(-1, -1, -1));
    ExpectNear(b.max(), Vector3(3, 1, 1));
    // This box spans 3 to 5 in x and just touches b at 3. Touching counts here, unlike in
    // Rect::Overlaps.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));

    float d = -1;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::right), d));
    // The box now starts at x = -1, which is 4 away from the origin of the ray at -5.
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::left), d));
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 2, 0), Vector3::right), d));
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 0), Vector3::up), d));
    // A ray that starts inside hits at once, at distance 0.
    EXPECT_EQ(d, 0.0f);
}

TEST(Color, ByteConversionClampsAndRounds) {
    Color32 c = Color(1.2f, -0.5f, 0.5f, std::numeric_limits<float>::quiet_NaN());
    // Components are clamped to 0..1 before scaling by 255, and NaN becomes 0.
    EXPECT_EQ(c, Color32(255, 0, 128, 0));  // 127.5 rounds to even
    Color back = Color32(255, 0, 51, 255);
    EXPECT_TRUE(back == Color(1.0f, 0.0f, 0.2f, 1.0f));
    // Black and white are both opaque, so alpha stays at 1 while the other channels meet halfway.
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace eng
