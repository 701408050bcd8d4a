#pragma once
// The desktop window: the game's frames drawn by the software renderer and presented as one texture, input
// from the mouse, the wheel and the keyboard, and the window's focus, minimising and closing as the
// application's focus, pause and quit.
//
// Frames run at the display's rate with vsync (60 a second where vsync is not available) on the real time
// that passed, capped at kMaxFrameTime so that a stall (a dragged window, a breakpoint) does not make one
// huge step. The screen size follows the window. F12 saves a screenshot. The engine's sound sources are
// heard through the default sound device while the window runs (mixer_audio.h).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace eng::frontend {

struct WindowOptions {
    std::string title = "dairy";
    std::filesystem::path screenshotFolder = ".";
};

class GameWindow {
public:
    static constexpr double kMaxFrameTime = 0.1;
    static constexpr double kTargetFrameTime = 1.0 / 60.0;

    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False (logged) when no window can be opened, as on a machine without a display.
    bool Open(const WindowOptions& options);
    // Runs frames until the window is closed, the game quits or `stop` returns true, then raises the
    // application's quit (which saves the preferences).
    void Run(Engine& engine, const std::function<bool()>& stop);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A fresh screenshot file name in the folder ("dairy-20240131-142501.png", numbered if taken twice a second).
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace eng::frontend
