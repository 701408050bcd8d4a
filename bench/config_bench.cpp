// The configuration load of one world and the periodic save of a world's values.
#include <benchmark/benchmark.h>

#include <string>

#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/testing/harness.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"

namespace {

// The whole configuration of a world as its scene loads it: root, world file, income table, twelve area
// tables, lookups, A/B switches.
void BM_LoadWorldConfiguration(benchmark::State& state) {
    eng::Resources::ResetRoot();
    eng::testing::Harness harness;
    const eng::LogLevel console = eng::Log::ConsoleLevel();
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    harness.Add<MainMgr>("MainMgr")->worldID = static_cast<int>(state.range(0));
    DataMgr::ResetForTests();
    for (auto _ : state) {
        DataMgr::DataRelease();
        DataMgr::Load();
        benchmark::DoNotOptimize(DataMgr::gd());
    }
    if (!DataMgr::IsLoaded()) state.SkipWithError("the configuration did not load");
    DataMgr::ResetForTests();
    eng::Log::SetConsoleLevel(console);
}
BENCHMARK(BM_LoadWorldConfiguration)->Arg(1)->Arg(101)->Unit(benchmark::kMillisecond);

// Save with 5,000 keys in the world's maps, written to the preference file.
void BM_Save5000Keys(benchmark::State& state) {
    eng::Resources::ResetRoot();
    eng::testing::Harness harness;
    const eng::LogLevel console = eng::Log::ConsoleLevel();
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    harness.Add<MainMgr>("MainMgr")->worldID = 1;
    DataMgr::ResetForTests();
    DataMgr::Load();
    for (int i = 0; i < 2000; ++i) DataMgr::SetInt("st_unit_level_1_" + std::to_string(i), i);
    for (int i = 0; i < 1500; ++i)
        DataMgr::SetFloat("st_Time_" + std::to_string(i), 0.1f * static_cast<float>(i));
    for (int i = 0; i < 1500; ++i) DataMgr::SetString("st_list_" + std::to_string(i), "3;1;4;1;5");
    int tick = 0;
    for (auto _ : state) {
        // Something changed since the last save, as in the game's 10 s save.
        DataMgr::SetInt("st_unit_level_1_0", ++tick);
        DataMgr::Save();
    }
    DataMgr::ResetForTests();
    eng::Log::SetConsoleLevel(console);
}
BENCHMARK(BM_Save5000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
