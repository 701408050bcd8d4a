// dairy: the game. A window when a display is present; --headless runs the simulation with a status line, and
// --screenshot draws one frame of it off screen into a PNG file.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/core.h"
#include "engine/frontend/frame_drawer.h"
#include "engine/frontend/png_writer.h"
#include "engine/frontend/window.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/text.h"
#include "framework/boot/load_test.h"
#include "scenes/scenes.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) { g_interrupted = 1; }

struct Options {
    bool headless = false;
    double seconds = 0.0;
    std::string dataDir;
    std::optional<std::int32_t> seed;
    std::string screenshot;
    double screenshotAt = 0.0;
};

// Whole frames in that many seconds (at least one), kept far from the range where the conversion breaks.
long long FramesIn(double seconds, double frame) {
    return std::max(1LL, std::llround(std::min(seconds / frame, 1e15)));
}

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

// The loader's percentage while it is loading, else empty.
std::string LoadingText() {
    const Load_test* loader = Load_test::instance.get();
    if (!loader || !loader->gameObject()->activeInHierarchy()) return {};
    const eng::Text* text = loader->text.get();
    return text ? text->text() : std::string("...");
}

// Fixed frame time; while the loader loads, its progress four times a second (when it changed), then one
// status line per simulated second; runs until --seconds or an interrupt. With a
// screenshot to take, the frame at --at seconds is drawn and written, and the run ends there unless --seconds
// asks for more.
int RunHeadless(eng::Engine& engine, const Options& options) {
    const double frame = eng::Engine::kHeadlessFrameTime;
    const bool shoot = !options.screenshot.empty();
    const long long shotFrame = shoot ? FramesIn(options.screenshotAt, frame) : -1;
    long long frames = options.seconds > 0.0 ? FramesIn(options.seconds, frame) : -1;
    if (shoot && (frames < 0 || frames < shotFrame)) frames = shotFrame;
    const long long perSecond = std::llround(1.0 / frame);
    const long long perQuarter = std::max(1LL, perSecond / 4);
    std::string lastLoading;
    std::optional<eng::frontend::FrameDrawer> drawer;
    if (shoot) drawer.emplace(engine, false);
    int status = 0;
    for (long long i = 0; (frames < 0 || i < frames) && !g_interrupted && !engine.quitRequested(); ++i) {
        if (i + 1 == shotFrame) drawer->RequestFrame();
        engine.Step(frame);
        const std::string loading = LoadingText();
        if (!loading.empty()) {
            if ((i + 1) % perQuarter == 0 && loading != lastLoading) {
                std::printf("loading %s\n", loading.c_str());
                lastLoading = loading;
            }
        } else if ((i + 1) % perSecond == 0) {
            std::printf("%s\n", StatusLine().c_str());
        }
        if (i + 1 == shotFrame) {
            if (eng::frontend::WritePng(drawer->picture(), options.screenshot))
                std::printf("screenshot %s at t %.2f s\n", options.screenshot.c_str(), eng::Time::time());
            else
                status = 1;
        }
    }
    if (shoot && drawer->framesDrawn() == 0) {
        eng::Log::Error("dairy: the run ended before the screenshot was due; none written");
        status = 1;
    }
    drawer.reset();
    std::fflush(stdout);
    engine.RaiseQuit();
    return status;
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
    app.add_option("--screenshot", options.screenshot,
                   "Draw one frame off screen into this PNG file and stop (implies --headless)");
    app.add_option("--at", options.screenshotAt, "Simulated seconds at which --screenshot is taken (default: 0)")
        ->check(CLI::Range(0.0, 86400.0));
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    if (!options.dataDir.empty()) eng::Device::SetDataFolder(options.dataDir);
    eng::Random::InitState(options.seed.value_or(0));

    eng::Engine engine;
    eng::PlayerPrefs::OpenInDataFolder();
    scenes::RegisterAll();
    if (!eng::SceneManager::LoadScene(scenes::kLoadScene)) return 1;

    int status = 0;
    eng::frontend::GameWindow window;
    if (!options.headless && options.screenshot.empty() && window.Open({})) {
        window.Run(engine, [] { return g_interrupted != 0; });
    } else {
        status = RunHeadless(engine, options);
    }
    eng::PlayerPrefs::Close();
    return status;
}
