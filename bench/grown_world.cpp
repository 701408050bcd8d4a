#include "grown_world.h"

#include <cmath>
#include <optional>
#include <vector>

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

namespace bench {

namespace {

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

}  // namespace

std::map<std::string, int> GrownStore(const std::string& scene, int buildingLevel) {
    std::map<std::string, int> ints;
    hfkit::KitOptions options;
    options.scene = scene;
    {
        // A first start names the scene's buildings; a second, with them at that level, their units there.
        hfkit::HeadFactoryKit probe(options);
        probe.Build();
        ints = BuildingsAt(buildingLevel);
    }
    options.storeInts = ints;
    hfkit::HeadFactoryKit grown(options);
    grown.Build();
    AddUnits(ints);
    return ints;
}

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

}  // namespace bench
