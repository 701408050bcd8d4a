/*
 * Polylines and smooth curves are built from child objects and queried by distance, then a mover
 * is run along a straight path frame by frame. The path tests fix how distances beyond either end
 * are wrapped, folded or clamped, and that moving the root or a child shows in the next query. The
 * mover tests use a frame time and speed whose product is exact, so position, facing and the count
 * of end callbacks can be checked after a known number of steps.
 */
#include "engine/nav/path_mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/nav/path_curve.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

// The order of the points becomes the order of the children, and so of the path. Positions are
// local to the root, and the component is added after the children exist; an empty list gives a
// root without any.
template <typename TPath>
TPath* MakePath(testing::Harness& h, std::initializer_list<Vector3> points) {
    GameObject* root = h.CreateObject("path");
    for (Vector3 p : points) {
        GameObject* child = h.CreateObject("point", root->transform());
        child->transform()->SetLocalPosition(p);
    }
    return root->AddComponent<TPath>();
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PathCurve, PolylinePointAndDirectionByDistanceAndEndRule) {
    testing::Harness h;
    auto* path = MakePath<PolylinePath>(h, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    ASSERT_FLOAT_EQ(path->length(), 20.0f);

    using E = EndOfPathInstruction;
    struct Case {
        float distance;
        E end;
        Vector3 point;
        Vector3 direction;
    };
    // On a length of 20, Loop turns 25 into 5 and -5 into 15; Reverse folds 25 to 40 - 25 = 15, -5
    // to 5 and 45 to 5; Stop clamps to 0 or 20. The direction stays that of the path even on a
    // folded stretch, the corner at 10 takes the leg that leaves it, and NaN counts as the start.
    const Case cases[] = {
        {5, E::Loop, {5, 0, 0}, {1, 0, 0}},     {25, E::Loop, {5, 0, 0}, {1, 0, 0}},
        {-5, E::Loop, {10, 0, 5}, {0, 0, 1}},   {25, E::Reverse, {10, 0, 5}, {0, 0, 1}},
        {-5, E::Reverse, {5, 0, 0}, {1, 0, 0}}, {45, E::Reverse, {5, 0, 0}, {1, 0, 0}},
        {25, E::Stop, {10, 0, 10}, {0, 0, 1}},  {-5, E::Stop, {0, 0, 0}, {1, 0, 0}},
        {10, E::Stop, {10, 0, 0}, {0, 0, 1}},   {NAN, E::Loop, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " " << EnumName(c.end));
        ExpectNear(path->GetPointAtDistance(c.distance, c.end), c.point);
        ExpectNear(path->GetDirectionAtDistance(c.distance, c.end), c.direction);
    }
    // The nearest point is (10, 0, 4) on the second leg: 10 for the first leg plus 4.
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({12, 0, 4}), 14.0f, 1e-4f);

    // A moved root takes the path with it; a closed path runs back to its first child.
    path->transform()->SetPosition({0, 2, 0});
    ExpectNear(path->GetPointAtDistance(5), {5, 2, 0});
    path->SetClosed(true);
    EXPECT_NEAR(path->length(), 20.0f + 10.0f * std::sqrt(2.0f), 1e-3f);
    // Just short of the full length, the point lies on the closing leg, next to the first child at
    // the root's new height.
    ExpectNear(path->GetPointAtDistance(path->length() - 1e-3f), {0, 2, 0}, 1e-2f);
}

TEST(PathCurve, DegeneratePathsStayAtTheirPoint) {
    testing::Harness h;
    auto* none = MakePath<BezierPath>(h, {});
    none->transform()->SetPosition({1, 2, 3});
    // With no children the path shrinks to the root's own position and faces forward.
    EXPECT_EQ(none->length(), 0.0f);
    ExpectNear(none->GetPointAtDistance(7), {1, 2, 3});
    ExpectNear(none->GetDirectionAtDistance(7), Vector3::forward);

    auto* twice = MakePath<PolylinePath>(h, {{4, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(twice->length(), 0.0f);
    // Folding a distance into a length of zero must still give the point, not NaN.
    ExpectNear(twice->GetPointAtDistance(3, EndOfPathInstruction::Reverse), {4, 0, 0});
}

TEST(PathCurve, BezierPassesEveryChildSmoothlyAndFollowsItsRoot) {
    testing::Harness h;
    auto* path = MakePath<BezierPath>(h, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    const float length = path->length();
    EXPECT_GT(length, 14.2f);  // longer than the chord from first to last
    EXPECT_LT(length, 22.0f);  // a smooth bend through the corner, no detour
    ExpectNear(path->GetPointAtDistance(0), {0, 0, 0});
    // Stop keeps the full length at the last child, where a wrapping rule could return to the
    // first.
    ExpectNear(path->GetPointAtDistance(length, EndOfPathInstruction::Stop), {10, 0, 10});
    EXPECT_LT(path->GetClosestDistanceAlongPath({10, 0, 0}), length);
    EXPECT_LT((path->GetPointAtDistance(path->GetClosestDistanceAlongPath({10, 0, 0})) - Vector3(10, 0, 0))
                  .magnitude(),
              0.02f);
    // Through the middle child the curve runs along the line between its neighbours.
    Vector3 middle = path->GetDirectionAtDistance(path->GetClosestDistanceAlongPath({10, 0, 0}));
    // The neighbours are (0, 0, 0) and (10, 0, 10), hence the diagonal.
    ExpectNear(middle, Vector3(1, 0, 1).normalized(), 0.02f);

    path->transform()->SetPosition({0, 0, 5});
    ExpectNear(path->GetPointAtDistance(0), {0, 0, 5});
    ExpectNear(path->GetPointAtDistance(length, EndOfPathInstruction::Stop), {10, 0, 15});
    EXPECT_NEAR(path->length(), length, 1e-3f);
    // The length has already been asked for, so this fails if an earlier result is kept after a
    // child moves.
    path->transform()->GetChild(2)->SetLocalPosition({10, 0, 20});
    EXPECT_GT(path->length(), length + 5.0f);
}

// Frames of 1/8 s and a speed of 4: half a unit per frame, exactly.
struct MoverScene {
    // Members are initialised in this order, and the path and the mover are both created through
    // the harness, so it has to stay first.
    testing::Harness h{0.125};
    PolylinePath* path = MakePath<PolylinePath>(h, {{0, 0, 0}, {10, 0, 0}});
    PathMover* mover = h.Add<PathMover>("rack");
    int ends = 0;
    MoverScene(PathEndMode mode) {
        mover->SetEndMode(mode);
        mover->SetSpeed(4.0f);
        // The listener holds this scene's address, so a scene must stay where it was built. Mode,
        // speed and listener are all set before the path is handed over.
        mover->AddEndListener([this] { ++ends; });
        mover->SetPath(path);
    }
    float x() const { return mover->transform()->position().x; }
};

TEST(PathMover, PingPongRunsBackAndForthCallingTheEndAtEachTurn) {
    MoverScene s(PathEndMode::PingPong);
    EXPECT_EQ(s.x(), 0.0f);
    s.h.Step(10);
    EXPECT_FLOAT_EQ(s.x(), 5.0f);
    ExpectNear(s.mover->transform()->forward(), {1, 0, 0});
    // Twenty frames of 0.5 land exactly on the end at 10. The callback and the change of heading
    // happen in that same frame, before any step back.
    s.h.Step(10);
    EXPECT_FLOAT_EQ(s.x(), 10.0f);
    EXPECT_EQ(s.ends, 1);
    EXPECT_EQ(s.mover->heading(), -1);
    s.h.Step(4);
    EXPECT_FLOAT_EQ(s.x(), 8.0f);
    ExpectNear(s.mover->transform()->forward(), {-1, 0, 0});
    // Sixteen frames cover the remaining 8 units, so the start counts as an end as well.
    s.h.Step(16);
    EXPECT_FLOAT_EQ(s.x(), 0.0f);
    EXPECT_EQ(s.ends, 2);
    s.h.Step(2);
    EXPECT_FLOAT_EQ(s.x(), 1.0f);
    EXPECT_TRUE(s.mover->isMoving());
}

TEST(PathMover, StopAndLoopEndsAndZeroOrNegativeSpeed) {
    {
        MoverScene s(PathEndMode::Stop);
        s.mover->SetSpeed(0.0f);  // held: no move, no end
        s.h.Step(5);
        EXPECT_EQ(s.x(), 0.0f);
        EXPECT_TRUE(s.mover->isMoving());
        s.mover->SetSpeed(4.0f);
        // 25 frames would cover 12.5 units; the mover is held at 10 and reports the end once.
        s.h.Step(25);
        EXPECT_FLOAT_EQ(s.x(), 10.0f);
        EXPECT_EQ(s.ends, 1);
        EXPECT_FALSE(s.mover->isMoving());
        // Turned round and resumed, it runs back to the start and ends there.
        s.mover->SetSpeed(-4.0f);
        // A mover that has stopped at an end needs Resume as well as the new speed.
        s.mover->Resume();
        s.h.Step(4);
        EXPECT_FLOAT_EQ(s.x(), 8.0f);
        ExpectNear(s.mover->transform()->forward(), {-1, 0, 0});
        // 30 frames are worth 15 units with only 8 left, so it is clamped again, this time at 0.
        s.h.Step(30);
        EXPECT_FLOAT_EQ(s.x(), 0.0f);
        EXPECT_EQ(s.ends, 2);
    }
    {
        MoverScene s(PathEndMode::Loop);
        s.mover->SetSpeed(-4.0f);  // from the start, backwards: round to the far end
        // Two frames lead to -1, which wraps to 9; crossing the start backwards counts as one end.
        s.h.Step(2);
        EXPECT_FLOAT_EQ(s.x(), 9.0f);
        EXPECT_EQ(s.ends, 1);
        s.mover->SetSpeed(40.0f);  // five units a frame
        // The steps reach 14, 19, 24, 29 and 34, passing 10, 20 and 30. That adds three ends to
        // the earlier one and leaves 34 - 30 = 4.
        s.h.Step(5);               // 9 + 25 = 34: three more laps begun
        EXPECT_NEAR(s.x(), 4.0f, 1e-4f);
        EXPECT_EQ(s.ends, 4);
    }
}

}  // namespace
}  // namespace eng
