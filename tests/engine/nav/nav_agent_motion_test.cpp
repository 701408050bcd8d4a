/*
 * Moves a NavAgentMotion by hand-fed time steps and checks position, velocity, rotation and path
 * state against simple arithmetic. A test sets speeds and limits, calls SetDestination with a mesh
 * or with nullptr for a straight line, and then calls Update until the path is gone. The mesh
 * tests build a flat slab with NavMeshBuilder and cover a detour, a start off the mesh and a goal
 * beyond its edge.
 */
#include "engine/nav/nav_agent_motion.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Steps until the agent has no path left or the time runs out; returns the seconds taken.
float RunUntilArrived(NavAgentMotion& agent, float maxSeconds) {
    float t = 0.0f;
    // The time limit keeps an agent that never arrives from hanging the test, so a return does not
    // prove arrival; callers check that themselves.
    while (agent.hasPath() && t < maxSeconds) {
        agent.Update(kDt);
        t += kDt;
    }
    return t;
}

TEST(NavAgentMotion, WithoutAMeshGoesStraightToTheGoal) {
    NavAgentMotion agent;
    agent.speed = 2.0f;
    agent.acceleration = 0.0f;  // at speed at once
    ASSERT_EQ(agent.SetDestination({6, 0, 8}, nullptr), NavPathStatus::Complete);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 10.0f);

    // Half a second at speed 2 covers 1 of the 10 units, along the direction (0.6, 0, 0.8).
    agent.Update(0.5f);
    EXPECT_NEAR(agent.position.x, 0.6f, 1e-4f);
    EXPECT_NEAR(agent.position.z, 0.8f, 1e-4f);
    EXPECT_NEAR(agent.velocity.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(agent.remainingDistance(), 9.0f, 1e-4f);

    float t = RunUntilArrived(agent, 10.0f);
    // The remaining 9 units at speed 2 take 4.5 s; whole frames may add a little.
    EXPECT_NEAR(t, 4.5f, 2 * kDt);
    // Exact comparison: the last step must land on the goal itself, not merely near it.
    EXPECT_TRUE(Vector3::Exact(agent.position, {6, 0, 8}));
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_TRUE(Vector3::Exact(agent.velocity, Vector3::zero));
}

TEST(NavAgentMotion, AcceleratesThenBrakesToStopShortOfTheGoal) {
    NavAgentMotion agent;
    agent.speed = 4.0f;
    agent.acceleration = 8.0f;
    agent.stoppingDistance = 1.0f;
    agent.SetDestination({20, 0, 0}, nullptr);

    agent.Update(0.1f);
    // 8 units per second squared for 0.1 s gives 0.8, still below the top speed of 4.
    EXPECT_NEAR(agent.velocity.magnitude(), 0.8f, 1e-4f);
    RunUntilArrived(agent, 20.0f);
    EXPECT_FALSE(agent.hasPath());
    // The goal at 20 less the stopping distance of 1. The path ends there, though about 1 unit
    // remains.
    EXPECT_NEAR(agent.position.x, 19.0f, 0.01f);
    EXPECT_LE(agent.remainingDistance(), 1.0f + 1e-3f);
}

TEST(NavAgentMotion, SettingTheDestinationEveryFrameKeepsTheSpeedUp) {
    NavAgentMotion once, everyFrame;
    for (NavAgentMotion* agent : {&once, &everyFrame}) {
        agent->speed = 4.0f;
        agent->acceleration = 2.0f;
        agent->SetDestination({30, 0, 0}, nullptr);
    }
    // 120 frames are 2 s, just enough at acceleration 2 to reach speed 4. If a new destination
    // reset the velocity, the second agent would never get beyond one frame's gain.
    for (int i = 0; i < 120; ++i) {
        once.Update(kDt);
        everyFrame.SetDestination({30, 0, 0}, nullptr);
        everyFrame.Update(kDt);
    }
    EXPECT_NEAR(everyFrame.velocity.magnitude(), 4.0f, 1e-3f);
    EXPECT_NEAR(everyFrame.position.x, once.position.x, 1e-3f);
}

TEST(NavAgentMotion, SpeedZeroOrStoppedHoldsTheAgentAndKeepsThePath) {
    NavAgentMotion agent;
    agent.SetDestination({5, 0, 0}, nullptr);
    agent.Update(0.2f);
    const Vector3 reached = agent.position;
    ASSERT_GT(reached.x, 0.0f);

    agent.speed = 0.0f;
    agent.Update(0.2f);
    EXPECT_TRUE(Vector3::Exact(agent.position, reached));
    EXPECT_TRUE(Vector3::Exact(agent.velocity, Vector3::zero));
    // Holding still is not arriving: the path has to survive so that the agent can carry on when
    // its speed returns.
    EXPECT_TRUE(agent.hasPath());

    agent.speed = 3.5f;
    agent.isStopped = true;
    agent.Update(0.2f);
    EXPECT_TRUE(Vector3::Exact(agent.position, reached));
    agent.isStopped = false;
    agent.Update(0.2f);
    EXPECT_GT(agent.position.x, reached.x);

    // Bad frame times change nothing.
    const Vector3 before = agent.position;
    agent.Update(-1.0f);
    // NaN fails every ordered comparison, so a plain test for a step of zero or less would let it
    // through.
    agent.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(Vector3::Exact(agent.position, before));
}

TEST(NavAgentMotion, TurnsTowardItsHeadingAtTheAngularSpeed) {
    NavAgentMotion agent;
    agent.angularSpeed = 90.0f;
    // Slow enough that the agent is still under way after 1.5 s and keeps its heading.
    agent.speed = 0.1f;
    agent.SetDestination({10, 0, 0}, nullptr);  // +X: a quarter turn from the default forward (+Z)
    agent.Update(0.5f);
    EXPECT_NEAR(Quaternion::Angle(agent.rotation, Quaternion::identity), 45.0f, 0.1f);
    // 45 degrees are left and this step would allow 90, so the turn must stop at the heading.
    agent.Update(1.0f);
    EXPECT_NEAR(Quaternion::Angle(agent.rotation, Quaternion::LookRotation(Vector3::right)), 0.0f, 0.1f);
}

TEST(NavAgentMotion, FollowsTheMeshAroundAnObstacleAndWarpDropsThePath) {
    NavMeshBuilder builder;
    builder.AddBox({0, -0.5f, 0}, {20, 1, 20});
    // Blocks x from -0.5 to 0.5 and z from -6 to 6, right across the straight line from (-5, 0, 0)
    // to (5, 0, 0). The check in the loop below uses the same limits, so change them together.
    builder.AddObstacle({0, 1, 0}, {1, 2, 12});
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);

    NavAgentMotion agent;
    agent.position = {-5, 0, 0};
    ASSERT_EQ(agent.SetDestination({5, 0, 0}, mesh.get()), NavPathStatus::Complete);
    bool enteredObstacle = false;
    float t = 0.0f;
    while (agent.hasPath() && t < 30.0f) {
        agent.Update(kDt);
        t += kDt;
        if (agent.position.x > -0.5f && agent.position.x < 0.5f && std::abs(agent.position.z) < 6.0f)
            enteredObstacle = true;
    }
    EXPECT_FALSE(enteredObstacle);
    EXPECT_NEAR(agent.position.x, 5.0f, 0.05f);
    EXPECT_NEAR(agent.position.z, 0.0f, 0.05f);

    agent.SetDestination({-5, 0, 0}, mesh.get());
    // One step puts the agent in motion, so that Warp has both a path and a velocity to clear.
    agent.Update(kDt);
    agent.Warp({3, 0, 3});
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(Vector3::Exact(agent.velocity, Vector3::zero));
    EXPECT_TRUE(Vector3::Exact(agent.position, {3, 0, 3}));

    // Off the mesh there is no path, and the agent stays put.
    agent.Warp({0, 0, -50});
    // The slab ends at z = -10, far from this start, so no path can begin here.
    EXPECT_EQ(agent.SetDestination({5, 0, 0}, mesh.get()), NavPathStatus::Invalid);
    agent.Update(kDt);
    EXPECT_TRUE(Vector3::Exact(agent.position, {0, 0, -50}));
}

TEST(NavAgentMotion, UnreachableGoalMovesAsNearAsPossibleAndSaysSo) {
    NavMeshBuilder builder;
    builder.AddBox({0, -0.5f, 0}, {20, 1, 20});
    auto mesh = builder.Build();
    ASSERT_TRUE(mesh);
    NavAgentMotion agent;
    // The slab ends at x = 10, so the goal at 40 is out of reach and the path leads to the near
    // side of that edge.
    EXPECT_EQ(agent.SetDestination({40, 0, 0}, mesh.get()), NavPathStatus::Partial);
    RunUntilArrived(agent, 20.0f);
    // The status outlives the walk, so a caller can still tell after the agent stops that it did
    // not reach the goal.
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    EXPECT_NEAR(agent.position.x, 9.5f, 0.3f);
}

}  // namespace
}  // namespace eng
