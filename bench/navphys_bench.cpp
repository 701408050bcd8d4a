// Physics queries and navigation: a raycast among 2,000 colliders, the trigger pass over 1,000 colliders per
// fixed step, and a path query on a 200 m x 200 m mesh with obstacles (plus the one-off bake of that mesh).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace eng;

// Crates, posts and balls scattered over a 200 m x 200 m floor, as a busy factory scene would hold.
Shape SceneShape(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f), size(0.5f, 3.0f), angle(0.0f, 360.0f);
    Vector3 c{pos(rng), size(rng) * 0.5f, pos(rng)};
    switch (rng() % 3) {
        case 0:
            return BoxShape{c, {size(rng), size(rng), size(rng)}, Quaternion::Euler(0, angle(rng), 0)};
        case 1:
            return SphereShape{c, size(rng) * 0.5f};
        default:
            return CapsuleShape::FromAxis(c, size(rng) * 2.0f, size(rng) * 0.3f);
    }
}

void BM_RaycastAmong2000Colliders(benchmark::State& state) {
    std::mt19937 rng(1);
    PhysicsWorld world;
    for (int i = 0; i < 2000; ++i) {
        ColliderDesc desc;
        desc.shape = SceneShape(rng);
        desc.layer = static_cast<int>(rng() % 12);
        world.Add(desc);
    }
    // Taps: rays from a camera 60 m up, looking down at a slant onto random points of the floor.
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        Vector3 target{pos(rng), 0, pos(rng)};
        Vector3 eye = target + Vector3(0, 60, -40);
        rays.emplace_back(eye, target - eye);
    }
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ & 1023];
        auto hit = world.Raycast(ray, 500.0f, LayerMask::kDefaultRaycastLayers);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAmong2000Colliders);

void BM_TriggerPassOver1000Colliders(benchmark::State& state) {
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f), size(1.0f, 6.0f);
    PhysicsWorld world;
    // 200 trigger volumes (doors, hand-over points, ramps) and 800 moving units.
    for (int i = 0; i < 200; ++i) {
        ColliderDesc zone;
        zone.shape = BoxShape{{pos(rng), 1.0f, pos(rng)}, {size(rng), 2.0f, size(rng)}, Quaternion::identity};
        zone.isTrigger = true;
        world.Add(zone);
    }
    struct Unit {
        ColliderId id;
        Vector3 at;
        Vector3 step;
    };
    std::vector<Unit> units;
    std::uniform_real_distribution<float> dir(-0.05f, 0.05f);
    for (int i = 0; i < 800; ++i) {
        Unit unit{kNoCollider, {pos(rng), 0.5f, pos(rng)}, {dir(rng), 0.0f, dir(rng)}};
        ColliderDesc desc;
        desc.shape = CapsuleShape::FromAxis(unit.at, 1.8f, 0.4f);
        unit.id = world.Add(desc);
        units.push_back(unit);
    }
    std::size_t events = 0;
    for (auto _ : state) {
        // One fixed step: every unit moves a little, then the pairs are compared with the last step.
        for (Unit& unit : units) {
            unit.at += unit.step;
            if (unit.at.x < -100.0f || unit.at.x > 100.0f) unit.step.x = -unit.step.x;
            if (unit.at.z < -100.0f || unit.at.z > 100.0f) unit.step.z = -unit.step.z;
            world.SetShape(unit.id, CapsuleShape::FromAxis(unit.at, 1.8f, 0.4f));
        }
        const TriggerEvents& e = world.UpdateTriggers();
        events += e.entered.size() + e.stayed.size() + e.exited.size();
    }
    state.counters["pairs_per_step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerPassOver1000Colliders)->Unit(benchmark::kMicrosecond);

// 200 m x 200 m of floor with a grid of sheds and a few long walls with gaps.
NavMeshBuilder BigSceneBuilder() {
    NavMeshBuilder builder;
    builder.AddBox({0, -0.5f, 0}, {200, 1, 200});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-3.0f, 3.0f), size(2.0f, 8.0f), angle(0.0f, 90.0f);
    for (int x = -90; x <= 90; x += 20)
        for (int z = -90; z <= 90; z += 20)
            builder.AddObstacle({x + jitter(rng), 1.5f, z + jitter(rng)}, {size(rng), 3.0f, size(rng)},
                                angle(rng));
    for (int wall = -60; wall <= 60; wall += 40) {
        builder.AddObstacle({-55, 1.5f, static_cast<float>(wall)}, {80, 3, 1});
        builder.AddObstacle({45, 1.5f, static_cast<float>(wall)}, {100, 3, 1});
    }
    builder.AddBox({-10, -0.5f, 0}, {4, 1, 200}, 0.0f, 3);  // a lane of its own area
    return builder;
}

void BM_NavMeshBake200m(benchmark::State& state) {
    NavMeshBuilder builder = BigSceneBuilder();
    for (auto _ : state) {
        auto mesh = builder.Build();
        benchmark::DoNotOptimize(mesh);
        state.counters["polygons"] = mesh ? mesh->polygonCount() : 0;
    }
}
BENCHMARK(BM_NavMeshBake200m)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PathQueryOn200mMesh(benchmark::State& state) {
    static std::unique_ptr<NavMesh> mesh = BigSceneBuilder().Build();
    if (!mesh) {
        state.SkipWithError("mesh did not bake");
        return;
    }
    // Start and goal on the mesh, far apart: the queries forklifts and visitors make across the site.
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> pos(-95.0f, 95.0f);
    std::vector<std::pair<Vector3, Vector3>> trips;
    while (trips.size() < 256) {
        NavMeshHit a = mesh->SamplePosition({pos(rng), 0, pos(rng)}, 2.0f);
        NavMeshHit b = mesh->SamplePosition({pos(rng), 0, pos(rng)}, 2.0f);
        if (a.hit && b.hit && Vector3::Distance(a.position, b.position) > 100.0f)
            trips.emplace_back(a.position, b.position);
    }
    const std::uint32_t mask = static_cast<std::uint32_t>(state.range(0));
    std::size_t i = 0, corners = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[i++ & 255];
        NavPath path = mesh->FindPath(from, to, mask);
        corners += path.corners.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
    state.counters["polygons"] = mesh->polygonCount();
}
BENCHMARK(BM_PathQueryOn200mMesh)->Arg(-1)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
