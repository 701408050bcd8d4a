// dairy: the game. A window when a display is present; --headless runs the simulation with a status line.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "scenes/scenes.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) { g_interrupted = 1; }

struct Options {
    bool headless = false;
    double seconds = 0.0;
    std::string dataDir;
    std::optional<std::int32_t> seed;
};

std::size_t CountObjects() {
    std::size_t total = 0;
    for (std::size_t i = 0; i < eng::SceneManager::sceneCount(); ++i)
        if (const eng::Scene* scene = eng::SceneManager::GetSceneAt(i)) total += scene->objectCount();
    return total;
}

std::string StatusLine() {
    const eng::Scene* scene = eng::SceneManager::GetActiveScene();
    return fmt::format("frame {} | t {:.1f} s | scene {} | objects {}", eng::Time::frameCount(), eng::Time::time(),
                       scene ? scene->name() : "-", CountObjects());
}

// Fixed frame time and one status line per simulated second; runs until --seconds or an interrupt.
int RunHeadless(eng::Engine& engine, const Options& options) {
    const double frame = eng::Engine::kHeadlessFrameTime;
    const long long frames = options.seconds > 0.0 ? std::llround(options.seconds / frame) : -1;
    const long long perSecond = std::llround(1.0 / frame);
    for (long long i = 0; (frames < 0 || i < frames) && !g_interrupted && !engine.quitRequested(); ++i) {
        engine.Step(frame);
        if ((i + 1) % perSecond == 0) std::printf("%s\n", StatusLine().c_str());
    }
    std::fflush(stdout);
    engine.RaiseQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"dairy: an idle dairy factory game"};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window, printing a status line each simulated second");
    app.add_option("--seconds", options.seconds, "Simulated seconds to run headless (default: until interrupted)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "Folder for the saved game (default: $XDG_DATA_HOME/dairy)");
    app.add_option("--seed", options.seed, "Seed of the shared random generator (default: 0)");
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    if (!options.dataDir.empty()) eng::Device::SetDataFolder(options.dataDir);
    eng::Random::InitState(options.seed.value_or(0));

    eng::Engine engine;
    eng::PlayerPrefs::OpenInDataFolder();
    scenes::RegisterAll();
    if (!eng::SceneManager::LoadScene(scenes::kLoadScene)) return 1;

    if (!options.headless) eng::Log::Warning("dairy: no window front end in this build; running headless");
    int status = RunHeadless(engine, options);
    eng::PlayerPrefs::Close();
    return status;
}
