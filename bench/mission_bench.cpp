// The missions' share of an income report: every station pay-out reports EarnMoney, which rewrites the
// world's mission document (the real table of world 1, every mission listening).
#include <benchmark/benchmark.h>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/resources.h"
#include "engine/testing/harness.h"
#include "framework/save/data_mgr.h"

#include <optional>

namespace {

class MissionWorld {
public:
    MissionWorld() : console_(eng::Log::ConsoleLevel()) {
        eng::Resources::ResetRoot();
        eng::Log::SetConsoleLevel(eng::LogLevel::Error);
        DataMgr::ResetForTests();
        harness_.emplace();
        harness_->Add<MainMgr>("MainMgr")->worldID = 1;
        DataMgr::Load();
        missions = MissionMgr::Instance();
        // Every mission of the world listens, as after a long game.
        for (auto& [id, mission] : missions->keyMissionDic) missions->AcceptMission(id);
    }
    ~MissionWorld() {
        // The scene ends (and saves) before the save store is forgotten.
        harness_.reset();
        DataMgr::ResetForTests();
        eng::Log::SetConsoleLevel(console_);
    }
    MissionMgr* missions = nullptr;

private:
    eng::LogLevel console_;
    std::optional<eng::testing::Harness> harness_;
};

// One income report: the earning missions advance and the whole document is rewritten (goal: microseconds).
void BM_MissionIncomeReport(benchmark::State& state) {
    MissionWorld world;
    if (!world.missions || world.missions->keyMissionDic.empty()) state.SkipWithError("no missions loaded");
    for (auto _ : state) world.missions->UpdateMissionProgress(MCType::EarnMoney, 0.001f);
    state.counters["document_bytes"] =
        static_cast<double>(eng::PlayerPrefs::GetString(MissionMgr::SaveKey(1)).size());
}
BENCHMARK(BM_MissionIncomeReport)->Unit(benchmark::kMicrosecond);

// The same report followed by a flush of the preference store to its file, as a report once cost.
void BM_MissionIncomeReportWithFlush(benchmark::State& state) {
    MissionWorld world;
    for (auto _ : state) {
        world.missions->UpdateMissionProgress(MCType::EarnMoney, 0.001f);
        eng::PlayerPrefs::Save();
    }
}
BENCHMARK(BM_MissionIncomeReportWithFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
