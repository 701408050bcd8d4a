#pragma once
// SDL's window events turned into engine input (through InputBridge) and into what the window loop must do.
// Kept apart from the window so that tests can feed it events without a display.

#include <SDL.h>

#include "engine/frontend/input_bridge.h"
#include "engine/input/input.h"

namespace eng {
class Engine;
}

namespace eng::frontend {

// KeyCode::None for keys the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);

struct WindowSignals {
    bool quit = false;
    bool resized = false;
    bool screenshot = false;  // F12
    bool focusChanged = false;
    bool focused = true;
    bool minimisedChanged = false;
    bool minimised = false;
};

// The window loop's state that the signals change.
struct WindowState {
    bool quit = false;
    bool paused = false;  // minimised
    bool screenshot = false;
    bool resized = false;
};

// What the signals mean for the game: a change of focus reaches every behaviour as the application's focus,
// minimising and restoring as its pause (which also saves the preferences); closing ends the loop.
void ApplySignals(Engine& engine, const WindowSignals& signals, WindowState& state);

class SdlInput {
public:
    explicit SdlInput(InputBridge& bridge) : bridge_(bridge) {}

    // Window coordinates times this give picture pixels (they differ on scaled displays).
    void SetPointerScale(float x, float y);
    // Translates one event; the signals accumulate until the caller clears them.
    void Handle(const SDL_Event& event, WindowSignals& signals);

private:
    InputBridge& bridge_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool ctrl_ = false;
    bool minimised_ = false;
};

}  // namespace eng::frontend
