// Scene movement: one frame of 1,000 navigation agents moving (target: under 1 ms), on a 200 m x 200 m mesh
// with sheds in the way and without a mesh; one frame of 1,000 path movers on conveyor curves; and the
// collider components' share of a fixed step (following 800 moved transforms, then the trigger pass over
// 1,000 colliders with its callbacks; the pass alone has a target of 300 us).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/core.h"
#include "engine/nav/nav_ground.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/nav/path_curve.h"
#include "engine/nav/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/testing/harness.h"

namespace {

using namespace eng;

// A floor of 200 m x 200 m with a grid of sheds.
void BuildSite(testing::Harness& h) {
    auto* floor = h.CreateObject("floor")->AddComponent<NavGround>();
    floor->SetBox({0, -0.5f, 0}, {200, 1, 200});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> size(2.0f, 8.0f), angle(0.0f, 90.0f);
    for (int x = -80; x <= 80; x += 20)
        for (int z = -80; z <= 80; z += 20) {
            auto* shed = h.CreateObject("shed")->AddComponent<NavObstacle>();
            shed->transform()->SetPosition({static_cast<float>(x) + 10, 1.5f, static_cast<float>(z) + 10});
            shed->transform()->SetEulerAngles({0, angle(rng), 0});
            shed->SetBox({0, 0, 0}, {size(rng), 3, size(rng)});
        }
}

// Agents walk back and forth between two far points of their own; each frame is one navigation phase (plus
// the rest of an otherwise idle frame). A new destination is asked for only on arrival.
void RunAgents(benchmark::State& state, bool withMesh) {
    testing::Harness h;
    if (withMesh) BuildSite(h);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-95.0f, 95.0f);
    struct Walker {
        NavMeshAgent* agent;
        Vector3 a, b;
        bool toB;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 1000; ++i) {
        Vector3 a{pos(rng), 0, pos(rng)}, b{pos(rng), 0, pos(rng)};
        if (withMesh) {
            NavMeshHit ha = Navigation::SamplePosition(a, 5.0f), hb = Navigation::SamplePosition(b, 5.0f);
            if (!ha.hit || !hb.hit) {
                --i;
                continue;
            }
            a = ha.position;
            b = hb.position;
        }
        GameObject* go = h.CreateObject("forklift");
        go->transform()->SetPosition(a);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(4.0f);
        agent->SetDestination(b);
        walkers.push_back({agent, a, b, true});
    }
    h.Step(1);  // the first plans
    std::size_t replans = 0, moving = 0;
    for (auto _ : state) {
        for (Walker& w : walkers)
            if (!w.agent->hasPath() && !w.agent->pathPending()) {
                w.toB = !w.toB;
                w.agent->SetDestination(w.toB ? w.b : w.a);
                ++replans;
            }
        h.Step(1);
        for (const Walker& w : walkers) moving += w.agent->velocity().sqrMagnitude() > 0.0f;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["replans_per_frame"] = static_cast<double>(replans) / frames;
    state.counters["moving_per_frame"] = static_cast<double>(moving) / frames;
}

void BM_Agents1000MovingOnMesh(benchmark::State& state) {
    RunAgents(state, true);
}
BENCHMARK(BM_Agents1000MovingOnMesh)->Unit(benchmark::kMicrosecond);

void BM_Agents1000MovingStraight(benchmark::State& state) {
    RunAgents(state, false);
}
BENCHMARK(BM_Agents1000MovingStraight)->Unit(benchmark::kMicrosecond);

void BM_PathMovers1000OnConveyors(benchmark::State& state) {
    testing::Harness h;
    // Ten belts of twelve bends each, a hundred pieces on every belt.
    std::vector<PathCurve*> belts;
    for (int b = 0; b < 10; ++b) {
        GameObject* root = h.CreateObject("belt");
        root->transform()->SetPosition({static_cast<float>(b) * 10, 0, 0});
        for (int p = 0; p < 12; ++p) {
            GameObject* point = h.CreateObject("point", root->transform());
            point->transform()->SetLocalPosition({(p % 2) * 3.0f, 0, static_cast<float>(p) * 4});
        }
        belts.push_back(root->AddComponent<BezierPath>());
    }
    for (int i = 0; i < 1000; ++i) {
        auto* mover = h.Add<PathMover>("piece");
        mover->SetEndMode(PathEndMode::Loop);
        mover->SetSpeed(2.0f);
        mover->SetPath(belts[static_cast<std::size_t>(i % 10)], static_cast<float>(i / 10) * 0.4f);
    }
    h.Step(1);
    for (auto _ : state) h.Step(1);
}
BENCHMARK(BM_PathMovers1000OnConveyors)->Unit(benchmark::kMicrosecond);

class ZoneCounter : public Behaviour {
public:
    std::size_t calls = 0;
    void OnTriggerEnter(Collider*) override { ++calls; }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
};

void BM_ColliderFixedStep1000(benchmark::State& state) {
    testing::Harness h;
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f), size(1.0f, 6.0f), dir(-0.05f, 0.05f);
    std::vector<ZoneCounter*> counters;
    for (int i = 0; i < 200; ++i) {
        GameObject* zone = h.CreateObject("zone");
        zone->transform()->SetPosition({pos(rng), 1.0f, pos(rng)});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({size(rng), 2.0f, size(rng)});
        box->SetIsTrigger(true);
        counters.push_back(zone->AddComponent<ZoneCounter>());
    }
    struct Unit {
        Transform* transform;
        Vector3 step;
    };
    std::vector<Unit> units;
    for (int i = 0; i < 800; ++i) {
        GameObject* go = h.CreateObject("unit");
        go->transform()->SetPosition({pos(rng), 0.5f, pos(rng)});
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.4f);
        units.push_back({go->transform(), {dir(rng), 0.0f, dir(rng)}});
    }
    h.Step(1);
    PhysicsSystem* physics = PhysicsSystem::Current();
    for (auto _ : state) {
        state.PauseTiming();
        for (Unit& unit : units) {
            Vector3 at = unit.transform->position() + unit.step;
            if (at.x < -100.0f || at.x > 100.0f) unit.step.x = -unit.step.x;
            if (at.z < -100.0f || at.z > 100.0f) unit.step.z = -unit.step.z;
            unit.transform->SetPosition(at);
        }
        state.ResumeTiming();
        physics->FixedStep();
    }
    std::size_t calls = 0;
    for (const ZoneCounter* c : counters) calls += c->calls;
    state.counters["zone_calls_per_step"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColliderFixedStep1000)->Unit(benchmark::kMicrosecond);

}  // namespace
