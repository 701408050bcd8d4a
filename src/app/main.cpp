// dairy: the game. A window when a display is present; --headless runs the simulation with a status line, and
// --screenshot draws one frame of it off screen into a PNG file.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <optional>
#include <string>

#include "app/headless_run.h"
#include "app/world_start.h"
#include "autoplay/auto_player.h"
#include "engine/core/core.h"
#include "engine/frontend/window.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "framework/boot/saved_clock.h"
#include "scenes/scenes.h"

namespace {

// A signal handler may portably write only a few kinds of object, and volatile sig_atomic_t is
// one. RunHeadless tests it before each frame, and the window's callback returns it.
volatile std::sig_atomic_t g_interrupted = 0;

// Only sets the flag. The headless loop then finishes its current frame and returns, so the
// engine's teardown and the closing of the preferences still happen.
void OnInterrupt(int) {
    g_interrupted = 1;
}

// Raw command line values. An empty string or an empty optional means the option was not given:
// without seconds a headless run has no set length, and without seed the generator starts from 0.
struct Options {
    bool headless = false;
    bool fast = false;
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<std::int32_t> seed;
    std::string screenshot;
    double screenshotAt = 0.0;
    std::string clock = "sim";
    double away = 0.0;
    std::string clockStart;
    std::string ledger;
    std::string status = "short";
    bool autoplay = false;
    bool newFactory = false;
};

// The simulated clock starts at the later of the wall time (or the time asked for) and the last time the save
// recorded, and `away` seconds later still.
eng::DateTime ClockStart(double away, std::optional<eng::DateTime> asked) {
    eng::DateTime start = asked.value_or(eng::Clock::NowLocal());
    // With 10:00 asked for, 12:00 recorded and an absence of 3600 seconds, the result is 13:00:
    // the maximum is taken first and the absence added after it. The recorded time is marked as
    // local to match the kind of the other one.
    if (std::optional<eng::DateTime> recorded = SavedClock::LastRecorded())
        start = std::max(start, eng::DateTime::SpecifyKind(*recorded, eng::DateTimeKind::Local));
    return start.AddSeconds(away);
}

// CLI11's range checks let "nan" through, as every comparison with NaN is false.
const CLI::Validator kFiniteNumber(
    [](std::string& text) {
        double value = 0.0;
        // An empty string tells CLI11 that the value is accepted, and other text becomes the error
        // shown to the user. Infinity is refused along with NaN.
        if (CLI::detail::lexical_cast(text, value) && std::isfinite(value)) return std::string();
        return "Value " + text + " is not a finite number";
    },
    "FINITE");

}  // namespace

// Exits with 2 for clock options that cannot be used, with 1 when the first scene does not load,
// with 0 after a windowed run, and otherwise with the status of RunHeadless. CLI11_PARSE returns
// by itself on a parse error or a help request.
int main(int argc, char** argv) {
    CLI::App app{"dairy: an idle dairy factory game"};
    Options options;
    app.add_flag("--headless", options.headless,
                 "Run without a window, printing a status line each simulated second (paced at real time "
                 "unless --seconds or --fast)");
    app.add_option("--seconds", options.seconds,
                   "Simulated seconds to run headless, as fast as possible "
                   "(default: until interrupted)")
        ->check(kFiniteNumber)
        ->check(CLI::PositiveNumber);
    app.add_flag("--fast", options.fast, "Run headless as fast as possible also without --seconds");
    app.add_option("--clock", options.clock,
                   "The game's clock in a headless run: sim (moves with the simulated frames, from the later "
                   "of now and the last time the save recorded) or wall (the real clock)")
        ->check(CLI::IsMember({"sim", "wall"}))
        ->capture_default_str();
    app.add_option("--away", options.away, "Start the simulated clock this many seconds later (an absence)")
        ->check(kFiniteNumber)
        ->check(CLI::Range(0.0, 3650.0 * 86400.0));
    app.add_option("--clock-start", options.clockStart,
                   "Start the simulated clock at this local time (yyyy-MM-ddTHH:mm:ss) instead of now, for "
                   "runs that repeat exactly; never before the last time the save recorded");
    app.add_option("--ledger", options.ledger,
                   "Write the status figures as one JSON line per simulated minute to this file (headless)");
    app.add_option("--status", options.status,
                   "The status line of a headless run: short (time, wallet, star, income, boxes, the patient "
                   "player's last decision) or full (every figure, as the ledger writes them)")
        ->check(CLI::IsMember({"short", "full"}))
        ->capture_default_str();
    app.add_flag("--autoplay", options.autoplay,
                 "A patient player plays headless: it takes rewards, unlocks, upgrades and hires as it "
                 "can afford (a test tool; its decisions show as the autoplay.* figures)");
    app.add_flag("--new-factory", options.newFactory,
                 "Open the New Factory: once the Head Factory runs, travel there as the event's enter button "
                 "does (a test tool for runs, screenshots and ledgers of that world)");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for the saved game (default: $XDG_DATA_HOME/dairy)");
    app.add_option("--seed", options.seed, "Seed of the shared random generator (default: 0)");
    app.add_option("--screenshot", options.screenshot,
                   "Draw one frame off screen into this PNG file and stop (implies --headless)");
    // RunHeadless turns the time into a frame count of at least one, so the default of 0 captures
    // the first frame.
    app.add_option("--at", options.screenshotAt,
                   "Simulated seconds at which --screenshot is taken (default: 0)")
        ->check(kFiniteNumber)
        ->check(CLI::Range(0.0, 86400.0));
    CLI11_PARSE(app, argc, argv);
    // An absence of 0 is also the default, so giving --away 0 together with the wall clock passes.
    if ((options.away > 0.0 || !options.clockStart.empty()) && options.clock == "wall") {
        eng::Log::Error("dairy: --away and --clock-start need the simulated clock (--clock sim)");
        return 2;
    }
    std::optional<eng::DateTime> clockStart;
    if (!options.clockStart.empty()) {
        clockStart = eng::DateTime::TryParse(options.clockStart, eng::DateTimeKind::Local);
        if (!clockStart) {
            eng::Log::Error("dairy: --clock-start takes a local time as yyyy-MM-ddTHH:mm:ss");
            return 2;
        }
    }

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    // Must come before OpenInDataFolder below, which opens the preferences in this folder.
    if (!options.dataDir.empty()) eng::Device::SetDataFolder(options.dataDir);
    eng::Random::InitState(options.seed.value_or(0));

    // Outlives the engine, whose teardown may still read the time.
    std::optional<eng::FakeClock> gameClock;
    int status = 1;
    {
        // The inner scope ends the window first and the engine after it, while gameClock is still
        // alive and the preferences are still open.
        eng::Engine engine;
        eng::PlayerPrefs::OpenInDataFolder();

        eng::frontend::GameWindow window;
        // Open is tried only when neither --headless nor --screenshot was given. If it fails, as
        // on a machine without a display, the run goes on headless.
        const bool windowed = !options.headless && options.screenshot.empty() && window.Open({});
        const bool headlessOnly =
            options.away > 0.0 || !options.ledger.empty() || options.seconds || options.fast;
        if (windowed && headlessOnly)
            eng::Log::Warning(
                "dairy: --seconds, --fast, --away and --ledger apply to headless runs; ignored");
        // Stays empty for a window or the wall clock. The preferences are opened before this
        // because ClockStart asks for the time the save recorded.
        if (!windowed && options.clock == "sim") gameClock.emplace(ClockStart(options.away, clockStart));

        if (windowed && options.autoplay)
            eng::Log::Warning("dairy: --autoplay applies to headless runs; ignored");
        if (!windowed && options.autoplay) AutoPlayer::Create();

        // Registration comes before LoadScene, which looks for the first scene.
        scenes::RegisterAll();
        if (eng::SceneManager::LoadScene(scenes::kLoadScene)) {
            if (windowed) {
                // Lives outside the callback so that its progress carries over from one frame to
                // the next.
                NewFactoryStart travel;
                window.Run(engine, [&] {
                    if (options.newFactory) travel.Poll();
                    return g_interrupted != 0;
                });
                status = 0;
            } else {
                HeadlessOptions run;
                run.seconds = options.seconds;
                // A plain --headless run follows real time. A length, --fast or a screenshot lets
                // it run at full speed: --seconds 60 simulates a minute without waiting for one.
                // With a screenshot and no length, RunHeadless stops after the frame it captures.
                run.paced = !options.seconds && !options.fast && options.screenshot.empty();
                run.ledger = options.ledger;
                run.fullStatus = options.status == "full";
                run.screenshot = options.screenshot;
                run.screenshotAt = options.screenshotAt;
                run.newFactory = options.newFactory;
                // A null clock pointer makes RunHeadless leave the game's time alone, which is how
                // --clock wall takes effect.
                status = RunHeadless(engine, run, gameClock ? &*gameClock : nullptr, g_interrupted);
            }
        }
    }
    // After the scenes' teardown, whose last saves reach the file too.
    eng::PlayerPrefs::Close();
    return status;
}
