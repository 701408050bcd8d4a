#include "app/headless_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/world_start.h"
#include "engine/core/core.h"
#include "engine/frontend/frame_drawer.h"
#include "engine/frontend/png_writer.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "framework/boot/load_test.h"
#include "framework/ledger/figure_board.h"
#include "framework/ledger/ledger_writer.h"

namespace {

// Whole frames in that many seconds (at least one), kept far from the range where the conversion breaks.
long long FramesIn(double seconds, double frame) {
    return std::max(1LL, std::llround(std::min(seconds / frame, 1e15)));
}

// The loader's percentage while it is loading, else empty.
std::string LoadingText() {
    const Load_test* loader = Load_test::instance.get();
    if (!loader || !loader->gameObject()->activeInHierarchy()) return {};
    const eng::Text* text = loader->text.get();
    return text ? text->text() : std::string("...");
}

// Holds each frame back until its simulated time has come on the real clock. A run that falls more than a
// second behind (a slow machine, a suspended process) starts counting again from where it is instead of
// racing to catch up.
class Pacer {
public:
    void Wait(double simulated) {
        using namespace std::chrono;
        const auto due =
            start_ + duration_cast<steady_clock::duration>(duration<double>(simulated - offset_));
        const auto now = steady_clock::now();
        if (due > now) {
            std::this_thread::sleep_until(due);
        } else if (now - due > seconds(1)) {
            start_ = now;
            offset_ = simulated;
        }
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double offset_ = 0.0;
};

}  // namespace

int RunHeadless(eng::Engine& engine, const HeadlessOptions& options, eng::FakeClock* gameClock,
                const volatile std::sig_atomic_t& interrupted) {
    const double frame = eng::Engine::kHeadlessFrameTime;
    const bool shoot = !options.screenshot.empty();
    const long long shotFrame = shoot ? FramesIn(options.screenshotAt, frame) : -1;
    long long frames = options.seconds ? FramesIn(*options.seconds, frame) : -1;
    if (shoot && (frames < 0 || frames < shotFrame)) frames = shotFrame;
    const long long perSecond = std::llround(1.0 / frame);
    const long long perQuarter = std::max(1LL, perSecond / 4);

    LedgerWriter ledger;
    if (!options.ledger.empty() && !ledger.Open(options.ledger)) return 1;
    std::optional<eng::frontend::FrameDrawer> drawer;
    if (shoot) drawer.emplace(engine, false);
    const eng::DateTime clockStart = gameClock ? eng::Clock::NowUtc() : eng::DateTime();
    Pacer pacer;
    // Unpaced, a simulated second takes a few milliseconds: the store saves by the wall clock instead, as
    // often as it would in play, not a hundred times a wall second.
    if (!options.paced) {
        const auto wallStart = std::chrono::steady_clock::now();
        engine.SetAutoSaveClock([wallStart] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        });
    }

    std::string lastLoading;
    NewFactoryStart travel;
    int status = 0;
    for (long long i = 0; (frames < 0 || i < frames) && !interrupted && !engine.quitRequested(); ++i) {
        // The game's clock moves first, so the frame sees its own time; from the start, by the frame count,
        // so a simulated day is a day on the clock to the tick.
        const double simulated = static_cast<double>(i + 1) * frame;
        if (gameClock)
            gameClock->Set(clockStart.AddTicks(std::llround(simulated * eng::TimeSpan::TicksPerSecond)));
        if (options.paced) pacer.Wait(simulated);
        if (i + 1 == shotFrame) drawer->RequestFrame();
        engine.Step(frame);
        if (options.newFactory) travel.Poll();
        if (!ledger.Tick()) status = 1;
        const std::string loading = LoadingText();
        if (!loading.empty()) {
            if ((i + 1) % perQuarter == 0 && loading != lastLoading) {
                std::printf("loading %s\n", loading.c_str());
                lastLoading = loading;
            }
        } else if ((i + 1) % perSecond == 0) {
            FigureBoard& board = FigureBoard::Current();
            // The short line reads only its own figures.
            const std::string line =
                options.fullStatus
                    ? FigureBoard::StatusLine(board.Read())
                    : FigureBoard::ShortStatusLine(board.Read(FigureBoard::ShortLineFigures()));
            std::printf("%s\n", line.c_str());
            if (options.paced) std::fflush(stdout);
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
