/*
 * Each test feeds boxes, obstacles or triangles to a builder, bakes them into a mesh and puts
 * questions to the result: paths, nearest points, straight rays and area lookups. The scenes are
 * small enough that expected positions and lengths follow from the box sizes, less a margin of 0.5
 * that the default agent keeps from edges and walls. Area masks, with one bit per area id, run
 * through most queries, and a fixture with two differently numbered lanes checks that answers
 * respect them. The last tests cover the builder itself: which input it refuses, what it logs, and
 * how it chooses a cell size.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/nav/nav_mesh_builder.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// A 20 x 20 floor with its top at y = 0.
NavMeshBuilder FloorBuilder() {
    NavMeshBuilder builder;
    // The slab spans -10 to 10 in x and z, and its centre at -0.5 with height 1 puts the top at 0.
    // The builder is returned unbaked so that a test can add its own pieces before Build.
    builder.AddBox({0, -0.5f, 0}, {20, 1, 20});
    return builder;
}

// Every point along the path, sampled finely.
template <typename F>
void ForEachPathPoint(const NavPath& path, F&& f) {
    // Starting at 1 means a path with fewer than two corners yields no calls at all, so checks
    // made inside f say nothing about it; callers assert the path's status first.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        Vector3 a = path.corners[i - 1], b = path.corners[i];
        // At least one step keeps the division below valid when two corners are closer than 0.05.
        // A leg of 0.12 gives 2 steps and so 3 points, both ends included; inner corners are
        // therefore visited twice.
        int steps = std::max(1, static_cast<int>(Vector3::Distance(a, b) / 0.05f));
        for (int s = 0; s <= steps; ++s) f(Vector3::Lerp(a, b, static_cast<float>(s) / steps));
    }
}

bool Inside(Vector3 p, float minX, float maxX, float minZ, float maxZ) {
    // The comparisons are strict, so a point exactly on the border counts as outside and a path
    // may touch it.
    return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ;
}

TEST(NavMesh, PathGoesAroundAnObstacleAndReachesTheGoal) {
    NavMeshBuilder builder = FloorBuilder();
    // The wall covers x -0.5 to 0.5 and z -6 to 6, leaving a gap 4 wide at either end of the
    // floor.
    builder.AddObstacle({0, 1, 0}, {1, 2, 12});
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);

    NavPath path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // A straight path has two corners, so a third proves at least one bend.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5.0f, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 5.0f, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.05f);
    // The straight way is 10 long. Round the wall's end at z = 6 it is about 7.5 + 1 + 7.5 = 16,
    // so 12 separates the two with room for the margin and rounding.
    EXPECT_GT(path.Length(), 12.0f);
    ForEachPathPoint(
        path, [](Vector3 p) { EXPECT_FALSE(Inside(p, -0.5f, 0.5f, -6.0f, 6.0f)) << p.x << "," << p.z; });
}

TEST(NavMesh, ObstacleLowerThanTheClimbStillBlocks) {
    // A kerb the agent could step onto were it ground.
    NavMeshBuilder builder = FloorBuilder();
    builder.AddObstacle({0, 0.1f, 0}, {1, 0.2f, 12});
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);
    NavPath path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ForEachPathPoint(
        path, [](Vector3 p) { EXPECT_FALSE(Inside(p, -0.5f, 0.5f, -6.0f, 6.0f)) << p.x << "," << p.z; });
    // An area of -1 means no polygon lies there: the top of the kerb must not become ground of its
    // own.
    EXPECT_EQ(mesh->AreaAt({0, 0.2f, 0}), -1);
    // The nearest floor starts about 1.0 from the centre (half the kerb's width plus the 0.5
    // margin), so a reach of 0.6 could only hit something on the kerb itself.
    EXPECT_FALSE(mesh->SamplePosition({0, 0.2f, 0}, 0.6f).hit);
}

TEST(NavMesh, ObstacleAboveHeadroomLeavesTheGroundWalkable) {
    NavMeshBuilder builder = FloorBuilder();
    builder.AddObstacle({0, 4, 0}, {1, 1, 12});  // a beam 3.5 above the floor, agent height 2
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);
    NavPath path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Exactly the straight distance: had the beam cut the floor below it, the detour would make
    // this about 16.
    EXPECT_NEAR(path.Length(), 10.0f, 0.1f);
}

// A wall along z = 0 with two lanes through it: area 3 at x = -6 (near) and area 4 at x = +6 (far).
// The masks are the game's up and down lanes: 13 = areas 0, 2, 3 and 21 = areas 0, 2, 4.
class LaneMesh : public ::testing::Test {
protected:
    // The three obstacles cover x -10 to -7, -4 to 4 and 7 to 10, leaving gaps from -7 to -4 and
    // from 4 to 7. The area boxes fill those gaps at floor height and reach 1.5 to each side of z
    // = 0, so no crossing avoids both area 3 and area 4. They overlap the floor, and there their
    // area is the one reported.
    void SetUp() override {
        NavMeshBuilder builder = FloorBuilder();
        builder.AddObstacle({-8.5f, 1, 0}, {3, 2, 1});
        builder.AddObstacle({0, 1, 0}, {8, 2, 1});
        builder.AddObstacle({8.5f, 1, 0}, {3, 2, 1});
        builder.AddBox({-5.5f, -0.5f, 0}, {3, 1, 3}, 0.0f, 3);
        builder.AddBox({5.5f, -0.5f, 0}, {3, 1, 3}, 0.0f, 4);
        mesh = builder.Build();
        ASSERT_TRUE(mesh);
    }

    void ExpectOnlyAreas(const NavPath& path, std::uint32_t mask) {
        ForEachPathPoint(path, [&](Vector3 p) {
            // Corners lie on polygon edges, so the area is the nearest polygon's.
            int area = mesh->SamplePosition(p, 0.05f).area;
            // This has to come before the shift below, since shifting by a negative area is
            // undefined. The assertion leaves only the lambda, so the remaining points are still
            // checked.
            ASSERT_GE(area, 0) << p.x << "," << p.z;
            EXPECT_TRUE(mask & (1u << area)) << "area " << area << " at " << p.x << "," << p.z;
        });
    }

    std::unique_ptr<NavMesh> mesh;
    // Start and goal share x = -8 on opposite sides of the wall, which makes the lane at negative
    // x the short way for any mask that allows it.
    const Vector3 start{-8, 0, -5};
    const Vector3 goal{-8, 0, 5};
};

TEST_F(LaneMesh, AreasAreKeptAndReported) {
    EXPECT_EQ(mesh->areasPresent(), (1u << 0) | (1u << 3) | (1u << 4));
    EXPECT_EQ(mesh->AreaAt({-5.5f, 0, 0}), 3);
    EXPECT_EQ(mesh->AreaAt({5.5f, 0, 0}), 4);
    EXPECT_EQ(mesh->AreaAt({-8, 0, -5}), 0);
}

TEST_F(LaneMesh, PathKeepsToTheAreasOfItsMask) {
    // 13 is 1 + 4 + 8, bits 0, 2 and 3. No polygon here has area 2, and a mask bit without a
    // matching area does no harm.
    NavPath up = mesh->FindPath(start, goal, 13);
    ASSERT_EQ(up.status, NavPathStatus::Complete);
    ExpectOnlyAreas(up, 13);

    NavPath down = mesh->FindPath(start, goal, 21);
    ASSERT_EQ(down.status, NavPathStatus::Complete);
    ExpectOnlyAreas(down, 21);
    // The far lane is the long way round.
    EXPECT_GT(down.Length(), up.Length() + 10.0f);
}

TEST_F(LaneMesh, PathsAskedAgainGetTheSameAnswerForTheirOwnQuestion) {
    // Answers are kept for questions asked again; each question must still get its own answer, however
    // many others came between.
    auto same = [](const NavPath& a, const NavPath& b) {
        return a.status == b.status && a.corners == b.corners;
    };
    const NavPath up = mesh->FindPath(start, goal, 13);
    const NavPath down = mesh->FindPath(start, goal, 21);
    // If both masks gave one path, the comparisons that follow could not reveal a mix-up between
    // them.
    ASSERT_FALSE(same(up, down));
    EXPECT_TRUE(same(mesh->FindPath(start, goal, 13), up));
    EXPECT_TRUE(same(mesh->FindPath(start, goal, 21), down));
    std::vector<NavPath> others;
    // The goals run from x = -9 to -9 + 0.4 * 39 = 6.6, all with the same start and mask, so the
    // questions differ in the goal alone.
    for (int i = 0; i < 40; ++i) others.push_back(mesh->FindPath(start, {-9.0f + 0.4f * i, 0, 5}, 13));
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(same(mesh->FindPath(start, {-9.0f + 0.4f * i, 0, 5}, 13), others[i])) << i;
        EXPECT_TRUE(same(mesh->FindPath(start, goal, 21), down)) << i;
    }
    // Guards against all forty answers being the same path, which the comparisons above would
    // accept; the goals lie 15.6 apart.
    EXPECT_GT(others.back().corners.back().x, others.front().corners.back().x + 10.0f);
    EXPECT_TRUE(same(mesh->FindPath(start, goal, 13), up));
}

TEST_F(LaneMesh, NearestPolygonsKeptFromEarlierQuestionsAnswerOnlyTheirOwnMaskAndReach) {
    const Vector3 onLane{-5.5f, 0, 0};
    // The second pass is answered from what the first one found.
    for (int pass = 0; pass < 2; ++pass) {
        // One point is asked about with different masks and reaches in turn. The miss for area 0
        // within 0.5 must not answer the later question with reach 5, which finds floor at the
        // lane box's edge, about 1.5 away.
        EXPECT_EQ(mesh->SamplePosition(onLane, 0.5f, 1u << 3).area, 3) << pass;
        EXPECT_FALSE(mesh->SamplePosition(onLane, 0.5f, 1u).hit) << pass;
        const NavMeshHit floor = mesh->SamplePosition(onLane, 5.0f, 1u);
        ASSERT_TRUE(floor.hit) << pass;
        EXPECT_EQ(floor.area, 0) << pass;
        EXPECT_GT(floor.distance, 1.0f) << pass;
        // Without area 3 the goal's own polygon is excluded, so the path can only end near it and
        // is Partial; with mask 13 the same goal is reached.
        EXPECT_EQ(mesh->FindPath(start, onLane, 1u).status, NavPathStatus::Partial) << pass;
        EXPECT_EQ(mesh->FindPath(start, onLane, 13).status, NavPathStatus::Complete) << pass;
    }
}

TEST_F(LaneMesh, GoalBehindExcludedAreasIsReportedUnreachable) {
    NavPath path = mesh->FindPath(start, goal, 1u);  // plain floor only
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().z, 0.0f);  // as near as it gets, still on the start side
    ExpectOnlyAreas(path, 1u);
}

TEST_F(LaneMesh, MaskWithoutAnyPresentAreaFindsNothing) {
    NavPath path = mesh->FindPath(start, goal, 1u << 7);
    // Invalid, not Partial: with no polygon allowed, even the start has no place on the mesh, so
    // there is no nearest end to walk to.
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(mesh->SamplePosition(start, 5.0f, 1u << 7).hit);
}

TEST(NavMesh, UnreachableGoalsEndAsNearAsPossible) {
    NavMeshBuilder builder = FloorBuilder();
    builder.AddBox({30, -0.5f, 0}, {6, 1, 6});  // an island
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);

    NavPath island = mesh->FindPath({0, 0, 0}, {30, 0, 0});
    EXPECT_EQ(island.status, NavPathStatus::Partial);
    ASSERT_FALSE(island.corners.empty());
    EXPECT_NEAR(island.corners.back().x, 9.5f, 0.3f);  // the floor's edge less the agent radius
    EXPECT_NEAR(island.corners.back().z, 0.0f, 0.3f);

    // A goal off the mesh still gives a usable path to the nearest edge, whereas a start off the
    // mesh, as below, gives Invalid and no corners.
    NavPath offMesh = mesh->FindPath({0, 0, 0}, {0, 0, -100});
    EXPECT_EQ(offMesh.status, NavPathStatus::Partial);
    ASSERT_FALSE(offMesh.corners.empty());
    EXPECT_NEAR(offMesh.corners.back().z, -9.5f, 0.3f);

    NavPath fromNowhere = mesh->FindPath({0, 0, -100}, {0, 0, 0});
    EXPECT_EQ(fromNowhere.status, NavPathStatus::Invalid);
    EXPECT_TRUE(fromNowhere.corners.empty());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN coordinate is answered like a start off the mesh.
    EXPECT_EQ(mesh->FindPath({nan, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinTheDistance) {
    NavMeshBuilder builder = FloorBuilder();
    builder.AddBox({30, -0.5f, 0}, {6, 1, 6}, 0.0f, 5);
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);

    NavMeshHit above = mesh->SamplePosition({2, 1.5f, 3}, 2.0f);
    ASSERT_TRUE(above.hit);
    EXPECT_NEAR(above.position.x, 2.0f, 0.01f);
    EXPECT_NEAR(above.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(above.position.z, 3.0f, 0.01f);
    EXPECT_NEAR(above.distance, 1.5f, 0.15f);
    EXPECT_EQ(above.area, 0);

    // The floor is 1.5 below the point, so a reach of 1.0 misses it. A negative or NaN reach is a
    // plain miss too.
    EXPECT_FALSE(mesh->SamplePosition({2, 1.5f, 3}, 1.0f).hit);
    EXPECT_FALSE(mesh->SamplePosition({2, 1.5f, 3}, -1.0f).hit);
    EXPECT_FALSE(mesh->SamplePosition({2, 1.5f, 3}, std::numeric_limits<float>::quiet_NaN()).hit);

    // Between the floor and the island: only the island's area is allowed, so it is found further away.
    NavMeshHit island = mesh->SamplePosition({20, 0, 0}, std::numeric_limits<float>::infinity(), 1u << 5);
    ASSERT_TRUE(island.hit);
    EXPECT_EQ(island.area, 5);
    // Infinity is a valid reach. The island begins at x = 27, and the 0.5 margin moves its nearest
    // walkable point to 27.5.
    EXPECT_NEAR(island.position.x, 27.5f, 0.3f);
}

TEST(NavMesh, RaycastStopsAtTheBlockingEdge) {
    NavMeshBuilder builder = FloorBuilder();
    builder.AddObstacle({0, 1, 0}, {1, 2, 12});
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);

    NavMeshHit blocked = mesh->Raycast({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(blocked.hit);
    // The wall's face is at x = -0.5 and the margin moves the blocking edge to -1, which is 4 from
    // the start. The normal points back towards the ray's origin.
    EXPECT_NEAR(blocked.position.x, -1.0f, 0.3f);
    EXPECT_NEAR(blocked.distance, 4.0f, 0.3f);
    EXPECT_NEAR(blocked.normal.x, -1.0f, 0.05f);

    NavMeshHit clear = mesh->Raycast({-5, 0, -8}, {5, 0, -8});
    // At z = -8 the ray passes beyond the wall's end at -6. Without a hit, position and distance
    // still describe the ray's end, so callers must test hit first.
    EXPECT_FALSE(clear.hit);
    EXPECT_NEAR(clear.position.x, 5.0f, 0.01f);
    EXPECT_NEAR(clear.distance, 10.0f, 0.05f);

    EXPECT_TRUE(mesh->Raycast({0, 0, -100}, {0, 0, 0}).hit);  // starts off the mesh
}

TEST(NavMesh, RotatedBoxesAndTriangleSetsAreGround) {
    NavMeshBuilder builder;
    // A 2 x 20 strip turned 90 degrees lies along x.
    builder.AddBox({0, -0.5f, 0}, {2, 1, 20}, 90.0f, 0);
    // A quad wound downward, which still counts as ground.
    const Vector3 quad[] = {{12, 0, -3}, {18, 0, -3}, {18, 0, 3}, {12, 0, 3}};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    // The last argument is the area id, not the number of indices, though both are 6 here.
    ASSERT_TRUE(builder.AddTriangles(quad, tris, 6));
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);
    // The strip now covers x -10 to 10 and z -1 to 1. Were the turn ignored, this lookup and the
    // next would swap results.
    EXPECT_EQ(mesh->AreaAt({8, 0, 0}), 0);
    EXPECT_EQ(mesh->AreaAt({0, 0, 8}), -1);
    EXPECT_EQ(mesh->AreaAt({15, 0, 0}), 6);
}

TEST(NavMeshBuilder, RefusesBadInputWithAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 tri[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const int badIndex[] = {0, 1, 3};
    const int shortList[] = {0, 1};
    const int good[] = {0, 1, 2};
    NavMeshBuilder builder;
    LogCapture capture;
    // Area ids index the bits of a 32-bit mask, so 0 to 31 are valid and 32 is the first one too
    // high.
    EXPECT_FALSE(builder.AddBox({0, 0, 0}, {1, 1, 1}, 0.0f, 32));
    EXPECT_FALSE(builder.AddBox({0, 0, 0}, {1, 1, 1}, 0.0f, -1));
    EXPECT_FALSE(builder.AddBox({nan, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(builder.AddObstacle({0, 0, 0}, {1, nan, 1}));
    // Index 3 points past the three vertices; the next list fails because two indices do not make
    // a triangle.
    EXPECT_FALSE(builder.AddTriangles(tri, badIndex));
    EXPECT_FALSE(builder.AddTriangles(tri, shortList));
    EXPECT_FALSE(builder.AddTriangles(tri, good, 40));
    // One error for each refused call above, so a refusal neither stays silent nor logs twice.
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 7);
    EXPECT_TRUE(capture.Contains("area id 32"));

    // Clearing first makes sure the message found below comes from Build and not from the
    // refusals.
    capture.Clear();
    EXPECT_EQ(builder.Build(), nullptr);  // nothing was accepted
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "nothing walkable"));
}

TEST(NavMeshBuilder, RefusesGridsBeyondTheLimitButSizesAutomaticCellsToFit) {
    // Long thin strips keep the accepted grid cheap to bake.
    NavBuildSettings fine;
    // A cell size set by hand is kept as given: 100 / 0.01 is 10000 cells by 50, and Build refuses
    // the grid instead of coarsening it.
    fine.cellSize = 0.01f;
    NavMeshBuilder tooFine(fine);
    tooFine.AddBox({0, -0.5f, 0}, {100, 1, 0.5f});
    LogCapture capture;
    EXPECT_EQ(tooFine.Build(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cells exceed"));

    NavBuildSettings automatic;
    automatic.agentRadius = 0.01f;  // would ask for 0.005 cells: 20000 along the strip
    NavMeshBuilder fitted(automatic);
    fitted.AddBox({0, -0.5f, 0}, {100, 1, 0.5f});
    auto mesh = fitted.Build();
    ASSERT_NE(mesh, nullptr);
    // A path along 90 units shows that the coarser cells chosen still leave the narrow strip in
    // one piece.
    EXPECT_EQ(mesh->FindPath({-45, 0, 0}, {45, 0, 0}).status, NavPathStatus::Complete);
}

TEST(NavMeshBuilder, NotWalkableAreaBlocksLikeAnObstacle) {
    NavMeshBuilder builder = FloorBuilder();
    builder.AddBox({0, 1, 0}, {1, 2, 12}, 0.0f, NavArea::kNotWalkable);
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);
    // Only bit 0 is set: the blocking box is not reported as an area, although it was added with
    // an area id.
    EXPECT_EQ(mesh->areasPresent(), 1u);
    EXPECT_GT(mesh->FindPath({-5, 0, 0}, {5, 0, 0}).Length(), 12.0f);
}

}  // namespace
}  // namespace eng
