#include "engine/platform/log.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"dairy: an idle dairy factory game"};
    bool headless = false;
    double seconds = 0.0;
    app.add_flag("--headless", headless, "Run the simulation without a window and print a status line");
    app.add_option("--seconds", seconds, "Simulated seconds to run headless (0: until interrupted)");
    CLI11_PARSE(app, argc, argv);
    eng::Log::Info("dairy: nothing to run yet");
    return 0;
}
