#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/core.h"
#include "engine/nav/nav_ground.h"
#include "engine/nav/navigation.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

NavGround* Ground(testing::Harness& h, Vector3 center, Vector3 size, int area = 0) {
    auto* ground = h.CreateObject("ground")->AddComponent<NavGround>();
    ground->SetBox(center, size);
    ground->SetArea(area);
    return ground;
}

NavMeshAgent* Agent(testing::Harness& h, Vector3 at, float speed = 10.0f) {
    GameObject* go = h.CreateObject("agent");
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetSpeed(speed);
    agent->SetAcceleration(0.0f);
    return agent;
}

// Steps until the agent has arrived (or gave up), calling `each` with its position after every frame.
bool Drive(testing::Harness& h, NavMeshAgent* agent, const std::function<void(Vector3)>& each = {},
           int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
        h.Step(1);
        if (each) each(agent->transform()->position());
        if (!agent->pathPending() && !agent->hasPath()) return true;
    }
    return false;
}

float FlatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(NavMeshAgent, ReachesTheGoalAroundAnObstacle) {
    testing::Harness h;
    Ground(h, {0, -0.5f, 0}, {20, 1, 20});
    auto* wall = h.CreateObject("wall")->AddComponent<NavObstacle>();
    wall->transform()->SetPosition({0, 1, 0});
    wall->SetBox({0, 0, 0}, {1, 2, 12});
    NavMeshAgent* agent = Agent(h, {-5, 0, 0});

    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 10.0f, 1e-4f);

    float travelled = 0.0f;
    Vector3 last = agent->transform()->position();
    ASSERT_TRUE(Drive(h, agent, [&](Vector3 p) {
        EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f) << p.x << ", " << p.z;
        travelled += FlatDistance(last, p);
        last = p;
    }));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(FlatDistance(agent->transform()->position(), {5, 0, 0}), 0.05f);
    EXPECT_GT(travelled, 12.0f);
    EXPECT_EQ(agent->velocity(), Vector3());
}

TEST(NavMeshAgent, AGoalMovingALittleKeepsThePathUntilAWallComesBetween) {
    testing::Harness h;
    Ground(h, {0, -0.5f, 0}, {20, 1, 20});
    auto* wall = h.CreateObject("wall")->AddComponent<NavObstacle>();
    wall->transform()->SetPosition({0, 1, 0});
    wall->SetBox({0, 0, 0}, {1, 2, 12});
    NavMeshAgent* agent = Agent(h, {-8, 0, 0}, 3.0f);
    ASSERT_TRUE(agent->SetDestination({-2, 0, 0}));
    h.Step(1);
    const NavMesh* mesh = Navigation::ActiveMesh();
    ASSERT_NE(mesh, nullptr);
    const std::uint64_t searches = mesh->pathSearches();
    auto inWall = [](Vector3 p) { return std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f; };

    // Someone walks along the wall, 5 cm a frame: the agent follows on the path it has, searched again
    // once every half metre.
    Vector3 goal{-2, 0, 0};
    for (int i = 0; i < 100; ++i) {
        goal.z += 0.05f;
        ASSERT_TRUE(agent->SetDestination(goal));
        h.Step(1);
    }
    EXPECT_LE(mesh->pathSearches() - searches, 10u);
    ASSERT_TRUE(Drive(h, agent));
    EXPECT_LT(FlatDistance(agent->transform()->position(), goal), 0.05f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.2f) << "the moved end lies on the mesh";

    // Then across it, 0.4 m a frame: once the wall stands between, the way is searched again, around it.
    for (int i = 0; i < 10; ++i) {
        goal.x += 0.4f;
        ASSERT_TRUE(agent->SetDestination(goal));
        h.Step(1);
        EXPECT_FALSE(inWall(agent->transform()->position()));
    }
    ASSERT_TRUE(Drive(h, agent, [&](Vector3 p) { EXPECT_FALSE(inWall(p)) << p.x << ", " << p.z; }));
    EXPECT_LT(FlatDistance(agent->transform()->position(), goal), 0.05f);
}

TEST(NavMeshAgent, ClimbsATiltedGroundBoxAsARamp) {
    testing::Harness h;
    Ground(h, {-6, -0.5f, 0}, {8, 1, 4});  // lower floor, top at 0, up to x = -2
    Ground(h, {10, 1.5f, 0}, {8, 1, 4});   // upper floor, top at 2, from x = 6
    // The ramp's top runs from (-2, 0) to (6, 2).
    const float angle = std::atan2(2.0f, 8.0f);
    NavGround* ramp = Ground(h, {0, 0, 0}, {std::hypot(8.0f, 2.0f), 0.4f, 4});
    ramp->transform()->SetPosition({2 + 0.2f * std::sin(angle), 1 - 0.2f * std::cos(angle), 0});
    ramp->transform()->SetRotation(Quaternion::Euler(0, 0, angle * Mathf::Rad2Deg));
    ASSERT_NEAR(ramp->transform()->TransformPoint({4.123f, 0.2f, 0}).y, 2.0f, 0.01f);

    NavMeshAgent* agent = Agent(h, {-8, 0, 0});
    agent->SetDestination({12, 2, 0});
    ASSERT_TRUE(Drive(h, agent));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(FlatDistance(agent->transform()->position(), {12, 2, 0}), 0.05f);
    EXPECT_NEAR(agent->transform()->position().y, 2.0f, 0.3f);
}

// Two pads joined by two bridges: the north one (area 3) is the short way from north-west to north-east.
struct BridgeScene {
    testing::Harness h;
    static constexpr std::uint32_t kNoNorth = (1u << 0) | (1u << 4);
    BridgeScene() {
        Ground(h, {-8, -0.5f, 0}, {4, 1, 20});
        Ground(h, {8, -0.5f, 0}, {4, 1, 20});
        Ground(h, {0, -0.5f, 4}, {12, 1, 4}, 3);
        Ground(h, {0, -0.5f, -4}, {12, 1, 4}, 4);
    }
    // Between the pads the agent is on one bridge or the other (path corners lie on polygon edges, where an
    // area lookup finds nothing, so the side tells).
    static bool OnNorthBridge(Vector3 p) { return std::fabs(p.x) < 5.9f && p.z > 0.0f; }
    static bool OnSouthBridge(Vector3 p) { return std::fabs(p.x) < 5.9f && p.z < 0.0f; }
};

TEST(NavMeshAgent, NeverUsesAnAreaOutsideItsMask) {
    BridgeScene s;
    NavMeshAgent* agent = Agent(s.h, {-8, 0, 4});
    agent->SetAreaMask(BridgeScene::kNoNorth);
    agent->SetDestination({8, 0, 4});
    bool usedSouth = false;
    ASSERT_TRUE(Drive(s.h, agent, [&](Vector3 p) {
        EXPECT_FALSE(BridgeScene::OnNorthBridge(p)) << p.x << ", " << p.z;
        usedSouth |= BridgeScene::OnSouthBridge(p);
    }));
    EXPECT_TRUE(usedSouth);
    EXPECT_LT(FlatDistance(agent->transform()->position(), {8, 0, 4}), 0.05f);

    // Heading for the north bridge with every area allowed, the mask changes before it gets there (a ramp
    // trigger does this): it turns to the south bridge and still arrives.
    agent->Warp({-8, 0, 4});
    agent->SetAreaMask(NavArea::kAllAreas);
    agent->SetDestination({8, 0, 4});
    s.h.Step(3);
    ASSERT_GT(agent->steeringTarget().z, 0.0f) << "the short way first";
    agent->SetAreaMask(BridgeScene::kNoNorth);
    ASSERT_TRUE(Drive(s.h, agent,
                      [&](Vector3 p) { EXPECT_FALSE(BridgeScene::OnNorthBridge(p)) << p.x << ", " << p.z; }));
    EXPECT_LT(FlatDistance(agent->transform()->position(), {8, 0, 4}), 0.05f);
}

TEST(NavMeshAgent, UnreachableGoalTakesItAsNearAsPossibleAndSaysSo) {
    BridgeScene s;
    NavMeshAgent* agent = Agent(s.h, {-8, 0, 4});
    agent->SetAreaMask(1u << 0);  // no bridge at all
    agent->SetDestination({8, 0, 4});
    ASSERT_TRUE(Drive(s.h, agent));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
    Vector3 end = agent->transform()->position();
    EXPECT_GT(end.x, -6.6f) << "went to the edge of its pad nearest the goal";
    EXPECT_LT(end.x, -5.5f);
}

TEST(NavMeshAgent, WithoutAMeshMovesStraightAndHonoursItsControls) {
    testing::Harness h(0.05);
    NavMeshAgent* agent = Agent(h, {0, 0, 0}, 2.0f);

    agent->SetDestination({10, 0, 0});
    h.Step(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(agent->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(agent->remainingDistance(), 9.9f, 1e-4f);
    // It turns to face its way at its angular speed.
    EXPECT_GT(Quaternion::Angle(agent->transform()->rotation(), Quaternion::identity), 1.0f);

    agent->SetIsStopped(true);
    h.Step(5);
    EXPECT_NEAR(agent->transform()->position().x, 0.1f, 1e-5f);
    EXPECT_EQ(agent->velocity(), Vector3());
    agent->SetIsStopped(false);

    // Moved by someone else: it carries on from there.
    agent->transform()->SetPosition({5, 0, 3});
    h.Step(1);
    EXPECT_GT(agent->transform()->position().x, 5.0f);
    EXPECT_LT(agent->transform()->position().z, 3.0f);
    ASSERT_TRUE(Drive(h, agent));
    EXPECT_EQ(agent->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(agent->remainingDistance(), 0.0f);

    EXPECT_TRUE(agent->Warp({-3, 0, 0}));
    EXPECT_EQ(agent->transform()->position(), Vector3(-3, 0, 0));
    EXPECT_FALSE(agent->hasPath());

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(h.log().Contains("not active"));
}

}  // namespace
}  // namespace eng
