// The whole Head Factory: every station the scene has unlocked and at its top building level, every unit at
// half its top level, the screens idle, after a simulated minute to fill the roads. Reports the simulated
// frames per second (goal: at least 10,000 on one core, release build) and, with twice the units that come
// in numbers (cows, robots, racks, trucks, forklifts, rooms; each as far as its table goes), the same, so
// that the cost of a frame can be compared (goal: at most 2.1 times the default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "autoplay/auto_player.h"
#include "economy/b_upgrade_ctrl.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"

namespace {

constexpr int kTopBuildingLevel = 5;

enum class Units { Default = 1, Twice = 2 };

// The building levels and unlocks of every building of the scene, in the store of a first start.
std::map<std::string, int> BuildingsAtTop() {
    std::map<std::string, int> ints;
    for (const auto& [area, id] : AutoPlayer::SceneBuildings()) {
        ints[SaveTags::GetBUnlockTag(area, id)] = 1;
        ints[SaveTags::GetBLevelTag(static_cast<int>(area), id)] = kTopBuildingLevel;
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

// Every unit of the grown scene: counted ones at the level of half their top number (or twice that, as far
// as the table goes), the others at half their top level.
void AddUnits(Units units, std::map<std::string, int>& ints) {
    for (const auto& [area, id] : AutoPlayer::SceneBuildings()) {
        std::optional<std::vector<UnitViewMsg>> views = BUpgradeCtrl::Instance()->GetUnitViewMsgs(area, id);
        if (!views) continue;
        for (const UnitViewMsg& unit : *views) {
            int level = unit.maxLv / 2;
            if (unit.unitType == "Count") {
                const std::optional<UnitLevelMsg> top = BUpgradeCtrl::GetUnitLvMsg(area, unit.id, unit.maxLv);
                const float half = top ? std::ceil(top->value / 2.0f) : 1.0f;
                level = LevelFor(area, unit, half * static_cast<float>(units));
            }
            ints[SaveTags::GetBUnitLevelTag(unit.unitId, unit.id)] = level;
        }
    }
}

std::map<std::string, int> GrownStore(Units units) {
    std::map<std::string, int> ints;
    {
        // A first start names the scene's buildings; a second, with them at the top, their units there.
        hfkit::HeadFactoryKit probe;
        probe.Build();
        ints = BuildingsAtTop();
    }
    hfkit::KitOptions options;
    options.storeInts = ints;
    hfkit::HeadFactoryKit grown(options);
    grown.Build();
    AddUnits(units, ints);
    return ints;
}

void BM_HeadFactoryFrame(benchmark::State& state) {
    const auto units = static_cast<Units>(state.range(0));
    hfkit::KitOptions options;
    options.money = 1e9f;
    options.storeInts = GrownStore(units);
    hfkit::HeadFactoryKit kit(options);
    kit.Build();
    kit.RunMinutes(1.0);
    eng::testing::Harness& harness = kit.harness();
    for (auto _ : state) harness.Step();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const hfkit::Counters figures = kit.Figures();
    if (auto it = figures.find("objects"); it != figures.end())
        state.counters["objects"] = hfkit::AsNumber(it->second).value_or(0.0);
    state.SetLabel(units == Units::Default ? "default units" : "twice the units");
}
BENCHMARK(BM_HeadFactoryFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
