#pragma once
// The headless run of dairy: fixed frames with a status line each simulated second, optionally paced at real
// time, a ledger line each simulated minute and one screenshot.

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/clock.h"

namespace eng {
class Engine;
}

struct HeadlessOptions {
    // Simulated seconds to run; none: until interrupted.
    std::optional<double> seconds;
    // Frames follow real time (one status line a second) instead of running as fast as the machine allows.
    bool paced = false;
    std::filesystem::path ledger;
    // Every figure in the status line, instead of the short line a person reads.
    bool fullStatus = false;
    std::filesystem::path screenshot;
    double screenshotAt = 0.0;
    // Travel to the New Factory once the Head Factory runs (--new-factory).
    bool newFactory = false;
};

// Runs until the simulated seconds are done, an interrupt arrives or the game quits; the game's clock, when
// given, moves with the simulated frames from where it stands. Returns the exit status.
int RunHeadless(eng::Engine& engine, const HeadlessOptions& options, eng::FakeClock* gameClock,
                const volatile std::sig_atomic_t& interrupted);
