// The whole New Factory: every station the scene has unlocked and at its top building level, every unit at
// half its top level, the milk trucks' automatic wake-up bought, the screens idle, after two simulated
// minutes to fill the chain. Reports simulated frames per second (goal: at least 10,000, 100 us a frame, on
// one core, release build, median of five: taskset -c N build/release/dairy_bench
// --benchmark_filter=NewFactory --benchmark_repetitions=5), with the path searches, trigger tests and
// allocations a frame and the agents moving.
//
// Instructions a frame: valgrind --tool=callgrind --collect-atstart=no build/release/dairy_bench
// --benchmark_filter=NewFactory collects the timed frames only; divide the Ir total by the "frames" counter.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/player_prefs.h"
#include "framework/save/save_tags.h"
#include "grown_world.h"
#include "head_factory/head_factory_kit.h"
#include "scenes/scenes.h"

namespace {

constexpr int kTopBuildingLevel = 5;
// What the chain makes while the frames are timed, per simulated minute, to show every stage at work.
constexpr const char* kFlows[] = {"flow.milk.mixed", "flow.pressed.pieces", "flow.slots.ripened",
                                  "flow.boxes.closed"};

double FlowOf(const hfkit::Counters& figures, const char* name) {
    const auto it = figures.find(name);
    return it == figures.end() ? 0.0 : hfkit::AsNumber(it->second).value_or(0.0);
}

void BM_NewFactoryFrame(benchmark::State& state) {
    hfkit::KitOptions options;
    options.scene = scenes::kPlayScene101;
    options.money = 1e9f;
    options.storeInts = bench::GrownStore(options.scene, kTopBuildingLevel);
    hfkit::HeadFactoryKit kit(options);
    kit.Build();
    // No player wakes the lazy trucks here: the shop's automatic wake-up does.
    eng::PlayerPrefs::SetInt(SaveTags::MilkCarAutoUnlock(), 1);
    kit.RunMinutes(2.0);
    const hfkit::Counters before = kit.Figures();
    bench::TimeFrames(state, kit);
    const hfkit::Counters after = kit.Figures();
    const double minutes = static_cast<double>(state.iterations()) * kit.harness().frameTime() / 60.0;
    for (const char* flow : kFlows)
        state.counters[std::string(flow) + "_per_min"] =
            (FlowOf(after, flow) - FlowOf(before, flow)) / minutes;
    state.SetLabel("grown New Factory");
}
BENCHMARK(BM_NewFactoryFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
