/*
 * Checks ray casts, overlap tests, bounds and capsule building for boxes, spheres and capsules.
 * The ray and overlap tests are tables: each row names a scene and its expected result, and one
 * loop runs the rows under a trace of that name, so a failure tells which row broke. Expected
 * numbers come from plain geometry on small shapes rather than from the code under test. The last
 * test calls the bounds and capsule helpers directly. The tests share no state but a constant 45
 * degree turn.
 */
#include "engine/physics/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace eng {
namespace {

// A turn about y makes the square footprint of a 2 by 2 box a diamond, with corners sqrt(2), about
// 1.414, from its centre along x and z.
const Quaternion kTurn45 = Quaternion::Euler(0, 45, 0);

// One ray scene. The distance and normal are compared only when a hit is expected, so rows that
// miss leave them at zero.
struct RayCase {
    const char* name;
    Shape shape;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

// Rays that start inside a shape, have no direction or have a negative limit must miss, while a
// hit at exactly the maximum distance counts.
TEST(Shapes, RayAgainstEachShape) {
    // Sizes are full widths: a centre at z 5 and a size of 2 put the front face at z 4, which
    // gives the 4.0 distances below.
    const BoxShape box{{0, 0, 5}, {2, 2, 2}, Quaternion::identity};
    // The nearest corner is at z 5 - 1.414 = 3.586, and the faces recede by one unit of z for each
    // unit of x. A ray at x 0.2 therefore hits at 3.786 and one at x 1.3 at 4.886, while x 1.5
    // lies beyond the side corner at 1.414.
    const BoxShape turned{{0, 0, 5}, {2, 2, 2}, kTurn45};
    // A ray 0.6 off centre meets the unit sphere sqrt(1 - 0.36) = 0.8 before its middle, at
    // distance 4.2.
    const SphereShape sphere{{0, 0, 5}, 1.0f};
    // The two points end the inner segment, and the radius extends the caps to y 1.5 and -1.5. A
    // ray at y 1.3 passes 0.3 above the segment end, so it hits sqrt(0.25 - 0.09) = 0.4 before the
    // axis, at 4.6.
    const CapsuleShape upright{{0, -1, 5}, {0, 1, 5}, 0.5f};
    const float inf = Mathf::Infinity;
    // Both parts of a unit normal that points diagonally between two axes.
    const float s = std::sqrt(0.5f);
    const RayCase cases[] = {
        {"box front face", box, {0, 0, 0}, {0, 0, 1}, inf, true, 4.0f, {0, 0, -1}},
        {"box from the side", box, {-10, 0.5f, 5}, {1, 0, 0}, inf, true, 9.0f, {-1, 0, 0}},
        {"box passed by", box, {3, 0, 0}, {0, 0, 1}, inf, false, 0.0f, {}},
        {"box beyond max distance", box, {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0.0f, {}},
        {"box just within max distance", box, {0, 0, 0}, {0, 0, 1}, 4.0f, true, 4.0f, {0, 0, -1}},
        {"box behind the ray", box, {0, 0, 10}, {0, 0, 1}, inf, false, 0.0f, {}},
        {"box from inside", box, {0, 0, 5}, {0, 0, 1}, inf, false, 0.0f, {}},
        {"flat box (zero height)",
         BoxShape{{0, 0, 5}, {2, 0, 2}, {}},
         {0, 3, 5},
         {0, -1, 0},
         inf,
         true,
         3.0f,
         {0, 1, 0}},
        {"turned box face",
         turned,
         {0.2f, 0, 0},
         {0, 0, 1},
         inf,
         true,
         5.0f + 0.2f - std::sqrt(2.0f),
         {s, 0, -s}},
        {"turned box near its side corner",
         turned,
         {1.3f, 0, 0},
         {0, 0, 1},
         inf,
         true,
         5.0f - std::sqrt(2.0f) + 1.3f,
         {s, 0, -s}},
        {"turned box passed by", turned, {1.5f, 0, 0}, {0, 0, 1}, inf, false, 0.0f, {}},
        {"sphere", sphere, {0, 0, 0}, {0, 0, 1}, inf, true, 4.0f, {0, 0, -1}},
        {"sphere off centre", sphere, {0, 0.6f, 0}, {0, 0, 1}, inf, true, 5.0f - 0.8f, {0, 0.6f, -0.8f}},
        {"sphere passed by", sphere, {0, 1.01f, 0}, {0, 0, 1}, inf, false, 0.0f, {}},
        {"sphere from inside", sphere, {0, 0, 5.5f}, {0, 0, 1}, inf, false, 0.0f, {}},
        {"capsule side", upright, {0, 0.5f, 0}, {0, 0, 1}, inf, true, 4.5f, {0, 0, -1}},
        {"capsule top cap", upright, {0, 5, 5}, {0, -1, 0}, inf, true, 3.5f, {0, 1, 0}},
        {"capsule cap seen from the side",
         upright,
         {0, 1.3f, 0},
         {0, 0, 1},
         inf,
         true,
         5.0f - 0.4f,
         {0, 0.6f, -0.8f}},
        {"capsule passed above", upright, {0, 1.6f, 0}, {0, 0, 1}, inf, false, 0.0f, {}},
        {"capsule from inside", upright, {0, 1.2f, 5}, {0, 1, 0}, inf, false, 0.0f, {}},
        {"capsule with no segment",
         CapsuleShape{{0, 0, 5}, {0, 0, 5}, 1.0f},
         {0, 0, 0},
         {0, 0, 1},
         inf,
         true,
         4.0f,
         {0, 0, -1}},
        {"zero direction", sphere, {0, 0, 0}, {0, 0, 0}, inf, false, 0.0f, {}},
        {"negative distance", sphere, {0, 0, 0}, {0, 0, 1}, -1.0f, false, 0.0f, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = RaycastShape(c.shape, Ray(c.origin, c.direction), c.maxDistance);
        // A wrong hit or miss ends the test here, so the reads of the hit below are reached only
        // when there is one.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // The length of the difference is one check for all three components; the parts are
        // printed because that length alone would not show which one is off.
        EXPECT_NEAR(Vector3::Distance(hit->normal, c.normal), 0.0f, 1e-4f)
            << hit->normal.x << "," << hit->normal.y << "," << hit->normal.z;
        // The point must agree with the distance along the unit direction, which ties the hit's
        // separate results together.
        Vector3 expectedPoint = c.origin + Vector3::Normalize(c.direction) * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit->point, expectedPoint), 0.0f, 1e-4f);
    }
}

// One pair of shapes and whether they meet; the loop tries the pair in both orders.
struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool overlap;
};

// Touching counts as overlapping: two unit spheres with centres 2 apart meet, and at 2.01 they
// don't.
TEST(Shapes, OverlapBetweenEveryPairOfKinds) {
    // Spans -1 to 1 on each axis. A sphere centred at (1.5, 1.5, 0) is sqrt(0.5), about 0.707,
    // from the nearest edge, so radius 0.6 misses and 0.8 reaches. The capsules along that edge
    // use the same gap.
    const BoxShape cube{{0, 0, 0}, {2, 2, 2}, {}};
    const OverlapCase cases[] = {
        {"boxes apart", cube, BoxShape{{3, 0, 0}, {2, 2, 2}, {}}, false},
        {"boxes touching", cube, BoxShape{{2, 0, 0}, {2, 2, 2}, {}}, true},
        {"box inside box", cube, BoxShape{{0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, {}}, true},
        // Bounding boxes overlap near the corner, the turned box itself does not.
        {"turned box off a corner", cube, BoxShape{{2.3f, 0, 2.3f}, {2, 2, 2}, kTurn45}, false},
        {"turned box on a corner", cube, BoxShape{{1.6f, 0, 1.6f}, {2, 2, 2}, kTurn45}, true},
        {"box and sphere off a corner", cube, SphereShape{{1.5f, 1.5f, 0}, 0.6f}, false},
        {"box and sphere on a corner", cube, SphereShape{{1.5f, 1.5f, 0}, 0.8f}, true},
        {"sphere inside box", SphereShape{{0, 0, 0}, 0.1f}, cube, true},
        {"turned box and sphere", BoxShape{{0, 0, 0}, {2, 2, 2}, kTurn45}, SphereShape{{1.2f, 0, 1.2f}, 0.3f},
         false},
        {"capsule along an edge, apart", cube, CapsuleShape{{1.5f, 1.5f, -5}, {1.5f, 1.5f, 5}, 0.6f}, false},
        {"capsule along an edge, touching", cube, CapsuleShape{{1.5f, 1.5f, -5}, {1.5f, 1.5f, 5}, 0.8f},
         true},
        {"capsule through a box", CapsuleShape{{-5, 0, 0}, {5, 0, 0}, 0.1f}, cube, true},
        {"capsule ending short of a box", CapsuleShape{{-5, 0, 0}, {-2, 0, 0}, 0.9f}, cube, false},
        {"capsule past a turned box", BoxShape{{0, 0, 0}, {2, 2, 2}, kTurn45},
         CapsuleShape{{1.2f, -5, 1.2f}, {1.2f, 5, 1.2f}, 0.3f}, false},
        {"spheres apart", SphereShape{{0, 0, 0}, 1}, SphereShape{{2.01f, 0, 0}, 1}, false},
        {"spheres touching", SphereShape{{0, 0, 0}, 1}, SphereShape{{2, 0, 0}, 1}, true},
        {"sphere by a capsule's side", SphereShape{{1, 0, 0}, 0.6f},
         CapsuleShape{{0, -2, 0}, {0, 2, 0}, 0.5f}, true},
        {"sphere beyond a capsule's end", SphereShape{{0, 3, 0}, 0.4f},
         CapsuleShape{{0, -2, 0}, {0, 2, 0}, 0.5f}, false},
        {"crossed capsules apart", CapsuleShape{{-5, 0, 0}, {5, 0, 0}, 0.5f},
         CapsuleShape{{0, 1.1f, -5}, {0, 1.1f, 5}, 0.5f}, false},
        {"crossed capsules touching", CapsuleShape{{-5, 0, 0}, {5, 0, 0}, 0.5f},
         CapsuleShape{{0, 0.9f, -5}, {0, 0.9f, 5}, 0.5f}, true},
        {"parallel capsules", CapsuleShape{{0, 0, 0}, {0, 4, 0}, 0.5f},
         CapsuleShape{{0.9f, 2, 0}, {0.9f, 9, 0}, 0.5f}, true},
        {"capsules end to end apart", CapsuleShape{{0, 0, 0}, {0, 4, 0}, 0.5f},
         CapsuleShape{{0, 5.1f, 0}, {0, 9, 0}, 0.5f}, false},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap);
        // The swapped call must agree, since the answer may not depend on which kind of shape
        // comes first.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap);
    }
}

TEST(Shapes, BoundsAndCapsuleFromColliderTerms) {
    // Half sizes of 1 on x and z turned by 45 degrees reach cos 45 + sin 45 = 1.414 along each
    // axis, while y keeps half of 4.
    Bounds turned = ShapeBounds(BoxShape{{1, 2, 3}, {2, 4, 2}, kTurn45});
    EXPECT_NEAR(turned.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.extents.y, 2.0f, 1e-5f);
    EXPECT_TRUE(turned.center == Vector3(1, 2, 3));
    // Negative sizes count as their magnitude.
    EXPECT_TRUE(ShapeBounds(BoxShape{{0, 0, 0}, {-2, 2, 2}, {}}).extents == Vector3(1, 1, 1));

    // The height includes both caps: 3 less two radii of 0.5 leaves a segment of 2, one unit each
    // way along axis 2, which is z.
    CapsuleShape alongZ = CapsuleShape::FromAxis({0, 1, 0}, 3.0f, 0.5f, 2);
    EXPECT_TRUE(alongZ.point0 == Vector3(0, 1, -1));
    EXPECT_TRUE(alongZ.point1 == Vector3(0, 1, 1));
    CapsuleShape turnedY = CapsuleShape::FromAxis({0, 0, 0}, 4.0f, 1.0f, 1, Quaternion::Euler(0, 0, 90));
    // The quarter turn about z lays the y axis along x. The absolute value accepts either end as
    // the first point.
    EXPECT_NEAR(std::fabs(turnedY.point0.x), 1.0f, 1e-5f);
    EXPECT_NEAR(turnedY.point0.y, 0.0f, 1e-5f);
    // Shorter than its two caps: a sphere.
    CapsuleShape ball = CapsuleShape::FromAxis({0, 0, 0}, 0.5f, 1.0f);
    EXPECT_TRUE(Vector3::Exact(ball.point0, ball.point1));
    // The segment's box grows by the radius on all sides, so y runs from -0.5 to 4.5.
    Bounds capsule = ShapeBounds(CapsuleShape{{0, 0, 0}, {0, 4, 0}, 0.5f});
    EXPECT_TRUE(capsule.min() == Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_TRUE(capsule.max() == Vector3(0.5f, 4.5f, 0.5f));
}

}  // namespace
}  // namespace eng
