// The whole Head Factory: every station the scene has unlocked and at its top building level, every unit at
// half its top level, the screens idle, after a simulated minute to fill the roads. Reports the CPU time of
// a frame (goal: at most 40 us on one core, release build: taskset -c N build/release/dairy_bench
// --benchmark_filter=HeadFactory), the path searches, trigger tests and allocations a frame, and the agents
// moving. The unit numbers follow the building levels (a level's rows bound its units' levels), so the
// scaling variant builds every building at level 3, "smaller factory", which moves about half the agents
// of the top level: the difference between the two is what the moving units cost. "fresh world" is a first
// start with the patient player tapping through the tutorial.
//
// Instructions a frame: valgrind --tool=callgrind --collect-atstart=no build/release/dairy_bench
// --benchmark_filter=... collects the timed frames only; divide the Ir total by the "frames" counter.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "allocation_counter.h"
#include "autoplay/auto_player.h"
#include "economy/b_upgrade_ctrl.h"
#include "engine/core/find.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"

namespace {

constexpr int kTopBuildingLevel = 5;
// About half the agents of the top level move here (measured: 14 against 26).
constexpr int kSmallerBuildingLevel = 3;

// The building levels and unlocks of every building of the scene, in the store of a first start.
std::map<std::string, int> BuildingsAt(int level) {
    std::map<std::string, int> ints;
    for (const auto& [area, id] : AutoPlayer::SceneBuildings()) {
        ints[SaveTags::GetBUnlockTag(area, id)] = 1;
        ints[SaveTags::GetBLevelTag(static_cast<int>(area), id)] = level;
    }
    return ints;
}

// The lowest level of the unit whose value reaches `value`, up to its top.
int LevelFor(BAreaType area, const UnitViewMsg& unit, float value) {
    for (int level = 0; level < unit.maxLv; ++level)
        if (std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitLvMsg(area, unit.id, level);
            row && row->value >= value)
            return level;
    return unit.maxLv;
}

// Every unit of the grown scene: counted ones at the level of half their top number, the others at half
// their top level (both within what the building level allows).
void AddUnits(std::map<std::string, int>& ints) {
    for (const auto& [area, id] : AutoPlayer::SceneBuildings()) {
        std::optional<std::vector<UnitViewMsg>> views = BUpgradeCtrl::Instance()->GetUnitViewMsgs(area, id);
        if (!views) continue;
        for (const UnitViewMsg& unit : *views) {
            int level = unit.maxLv / 2;
            if (unit.unitType == "Count") {
                const std::optional<UnitLevelMsg> top = BUpgradeCtrl::GetUnitLvMsg(area, unit.id, unit.maxLv);
                const float half = top ? top->value / 2.0f : 1.0f;
                level = LevelFor(area, unit, std::ceil(half));
            }
            ints[SaveTags::GetBUnitLevelTag(unit.unitId, unit.id)] = level;
        }
    }
}

std::map<std::string, int> GrownStore(int buildingLevel) {
    std::map<std::string, int> ints;
    {
        // A first start names the scene's buildings; a second, with them at that level, their units there.
        hfkit::HeadFactoryKit probe;
        probe.Build();
        ints = BuildingsAt(buildingLevel);
    }
    hfkit::KitOptions options;
    options.storeInts = ints;
    hfkit::HeadFactoryKit grown(options);
    grown.Build();
    AddUnits(ints);
    return ints;
}

struct FrameCounts {
    std::uint64_t pathSearches = 0;
    std::uint64_t triggerTests = 0;
    std::uint64_t allocations = 0;

    static FrameCounts Now() {
        FrameCounts now;
        if (const eng::NavMesh* mesh = eng::Navigation::ActiveMesh()) now.pathSearches = mesh->pathSearches();
        if (eng::PhysicsSystem* physics = eng::PhysicsSystem::Current())
            now.triggerTests = physics->world().triggerTests();
        now.allocations = bench::AllocationsSoFar();
        return now;
    }
};

// Times the kit's frames and reports them with what they did.
void TimeFrames(benchmark::State& state, hfkit::HeadFactoryKit& kit) {
    eng::testing::Harness& harness = kit.harness();
    const FrameCounts before = FrameCounts::Now();
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) harness.Step();
    CALLGRIND_TOGGLE_COLLECT;
    const FrameCounts after = FrameCounts::Now();
    const auto frames = static_cast<double>(state.iterations());
    auto perFrame = [&](std::uint64_t from, std::uint64_t to) {
        return static_cast<double>(to - from) / frames;
    };
    state.counters["frames"] = frames;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["path_searches"] = perFrame(before.pathSearches, after.pathSearches);
    state.counters["trigger_tests"] = perFrame(before.triggerTests, after.triggerTests);
    state.counters["allocations"] = perFrame(before.allocations, after.allocations);
    int moving = 0;
    for (const eng::NavMeshAgent* agent : eng::FindObjectsOfType<eng::NavMeshAgent>())
        if (agent->hasPath()) ++moving;
    state.counters["agents_moving"] = moving;
    const hfkit::Counters figures = kit.Figures();
    if (auto it = figures.find("objects"); it != figures.end())
        state.counters["objects"] = hfkit::AsNumber(it->second).value_or(0.0);
}

void BM_HeadFactoryFrame(benchmark::State& state) {
    const auto buildingLevel = static_cast<int>(state.range(0));
    hfkit::KitOptions options;
    options.money = 1e9f;
    options.storeInts = GrownStore(buildingLevel);
    hfkit::HeadFactoryKit kit(options);
    kit.Build();
    kit.RunMinutes(1.0);
    TimeFrames(state, kit);
    state.SetLabel(buildingLevel == kTopBuildingLevel ? "grown factory" : "smaller factory");
}
BENCHMARK(BM_HeadFactoryFrame)
    ->Arg(kTopBuildingLevel)
    ->Arg(kSmallerBuildingLevel)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

// A first start: the patient player follows the tutorial and taps its buttons (pointer raycasts).
void BM_HeadFactoryFreshWorldFrame(benchmark::State& state) {
    hfkit::KitOptions options;
    options.returningPlayer = false;
    options.autoplay = true;
    hfkit::HeadFactoryKit kit(options);
    kit.Build();
    kit.RunMinutes(1.0);
    TimeFrames(state, kit);
    state.SetLabel("fresh world, patient player");
}
BENCHMARK(BM_HeadFactoryFreshWorldFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
