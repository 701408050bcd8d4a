// Preference store and JSON binding: get/set cost, save and open time, and a configuration-sized read.

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The running index at the end keeps every key distinct while the middle number cycles through 0
// to 11: i = 13 gives st_building_level_1_1_13. i = 0 gives st_building_level_1_0_0, the key that
// the open benchmark looks up.
std::vector<std::string> SaveLikeKeys(int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys.push_back("st_building_level_1_" + std::to_string(i % 12) + "_" + std::to_string(i));
    return keys;
}

// Owns one temporary directory for the length of a benchmark. Declare it before the store that
// uses File(), so that the store is destroyed first and the directory is removed after it.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dairy-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real directory name
        // only after the call succeeds. On failure path_ stays empty and the destructor has
        // nothing to remove.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal through its argument, so a leftover
        // file does not throw out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path File() const { return path_ / "prefs.sqlite3"; }

private:
    std::filesystem::path path_;
};

// The facade as the game uses it: about a thousand live keys.
void BM_PrefsGetInt(benchmark::State& state) {
    eng::ScopedPrefsFolder prefs;
    const std::vector<std::string> keys = SaveLikeKeys(1024);
    for (size_t i = 0; i < keys.size(); ++i) eng::PlayerPrefs::SetInt(keys[i], static_cast<int>(i));
    size_t i = 0;
    // The mask wraps the index because 1024 is a power of two: call 1024 reads key 0 again. A
    // different key count needs a different mask.
    for (auto _ : state) benchmark::DoNotOptimize(eng::PlayerPrefs::GetInt(keys[i++ & 1023]));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetInt(benchmark::State& state) {
    eng::ScopedPrefsFolder prefs;
    const std::vector<std::string> keys = SaveLikeKeys(1024);
    int value = 0;
    size_t i = 0;
    // The value grows on every call, so a key never gets the number it already holds: key 0
    // receives 1 and, one round later, 1025.
    for (auto _ : state) eng::PlayerPrefs::SetInt(keys[i++ & 1023], ++value);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsSetFloat(benchmark::State& state) {
    eng::ScopedPrefsFolder prefs;
    const std::vector<std::string> keys = SaveLikeKeys(1024);
    float value = 0.0f;
    size_t i = 0;
    for (auto _ : state) eng::PlayerPrefs::SetFloat(keys[i++ & 1023], value += 1.5f);
}
BENCHMARK(BM_PrefsSetFloat);

void BM_PrefsGetString(benchmark::State& state) {
    eng::ScopedPrefsFolder prefs;
    const std::vector<std::string> keys = SaveLikeKeys(1024);
    for (const std::string& key : keys) eng::PlayerPrefs::SetString(key, "3;1;4;1;5");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(eng::PlayerPrefs::GetString(keys[i++ & 1023]));
}
BENCHMARK(BM_PrefsGetString);

// One save of 10,000 changed keys (goal: under 20 ms in release).
void BM_PrefsSave10000ChangedKeys(benchmark::State& state) {
    BenchFolder folder;
    eng::PreferenceStore store(folder.File());
    const std::vector<std::string> keys = SaveLikeKeys(10000);
    int generation = 0;
    for (auto _ : state) {
        // The 10,000 edits stay outside the timing. The new generation changes every key, half as
        // integers and half as strings such as 2;1;2;3, so each timed Save has the full set to
        // write.
        state.PauseTiming();
        ++generation;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i % 2 == 0)
                store.SetInt(keys[i], generation);
            else
                store.SetString(keys[i], std::to_string(generation) + ";1;2;3");
        }
        state.ResumeTiming();
        if (!store.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PrefsSave10000ChangedKeys)->Unit(benchmark::kMillisecond);

// Start-up: opening a store that holds 10,000 keys.
void BM_PrefsOpen10000Keys(benchmark::State& state) {
    BenchFolder folder;
    {
        // The inner scope destroys the filling store before the loop starts, so the timed stores
        // open a file that nothing else here holds.
        eng::PreferenceStore store(folder.File());
        for (const std::string& key : SaveLikeKeys(10000)) store.SetInt(key, 1);
        store.Save();
    }
    for (auto _ : state) {
        // Each iteration times the constructor, one lookup and the destructor.
        eng::PreferenceStore store(folder.File());
        benchmark::DoNotOptimize(store.HasKey("st_building_level_1_0_0"));
    }
}
BENCHMARK(BM_PrefsOpen10000Keys)->Unit(benchmark::kMillisecond);

// The rows are filled by position in braces, so the order of the fields here must match the order
// of the values in BM_JsonRead1000Rows.
struct BenchRow {
    int id = 0;
    int level = 0;
    double cost = 0;
    float income = 0;
    float speed = 1;
    std::string name;
    std::vector<int> unlock;
};
ENG_JSON_RECORD(BenchRow, id, level, cost, income, speed, name, unlock)

struct BenchTable {
    int areaId = 0;
    std::vector<BenchRow> rows;
};
ENG_JSON_RECORD(BenchTable, areaId, rows)

// A 1,000-row table, about the size of one area's upgrade table.
void BM_JsonRead1000Rows(benchmark::State& state) {
    BenchTable table;
    table.areaId = 3;
    for (int i = 0; i < 1000; ++i)
        table.rows.push_back({i,
                              i % 50,
                              1.5e6 * i,
                              0.1f * static_cast<float>(i),
                              1.25f,
                              "奶酪_" + std::to_string(i),
                              {i, i + 1, i + 2}});
    const std::string text = eng::Json::Write(table);
    state.SetBytesProcessed(0);
    for (auto _ : state) {
        std::optional<BenchTable> read = eng::Json::Read<BenchTable>(text, "bench/table");
        if (!read || read->rows.size() != 1000) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read);
    }
    // Bytes of text times iterations give the throughput. size() counts bytes, so the non-ASCII
    // names weigh more than their number of characters.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonRead1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
