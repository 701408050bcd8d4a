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

#include "grown_world.h"
#include "head_factory/head_factory_kit.h"

namespace {

constexpr int kTopBuildingLevel = 5;
// About half the agents of the top level move here (measured: 14 against 26).
constexpr int kSmallerBuildingLevel = 3;

void BM_HeadFactoryFrame(benchmark::State& state) {
    const auto buildingLevel = static_cast<int>(state.range(0));
    hfkit::KitOptions options;
    options.money = 1e9f;
    options.storeInts = bench::GrownStore(options.scene, buildingLevel);
    hfkit::HeadFactoryKit kit(options);
    kit.Build();
    kit.RunMinutes(1.0);
    bench::TimeFrames(state, kit);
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
    bench::TimeFrames(state, kit);
    state.SetLabel("fresh world, patient player");
}
BENCHMARK(BM_HeadFactoryFreshWorldFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
