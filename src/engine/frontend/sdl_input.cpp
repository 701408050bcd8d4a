/*
 * Translates SDL events into engine input and window state. Handle passes mouse and key events
 * straight to bridge_, but merely notes window changes in the signals; ApplySignals later turns
 * those into state flags and focus or pause calls on the engine. Handle raises the change flags
 * and does not lower them, so each round of events should start with fresh signals.
 */
#include "engine/frontend/sdl_input.h"

#include <cmath>

#include "engine/core/engine.h"

namespace eng::frontend {

KeyCode KeyFromSdl(SDL_Keycode key) {
    // Letters, digits and the few control characters share their ASCII values with the engine's codes.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    // The offset from the first key of a run carries over, so the 3 key becomes Alpha0 + 3. This
    // needs the engine's codes to be consecutive as well.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        // Both Enter keys give one code, so the engine cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Quit, resized and screenshot are raised here and not cleared, so a request survives later rounds
// until the owner of the state resets it.
void ApplySignals(Engine& engine, const WindowSignals& s, WindowState& state) {
    if (s.quit) state.quit = true;
    if (s.resized) state.resized = true;
    if (s.screenshot) state.screenshot = true;
    // When focus is lost and regained within one round, the signals hold the last value, and the
    // engine hears just that one.
    if (s.focusChanged) engine.RaiseFocus(s.focused);
    // Compared with the stored state, so minimising and restoring within one round raises no pause
    // at all.
    if (s.minimisedChanged && s.minimised != state.paused) {
        state.paused = s.minimised;
        engine.RaisePause(state.paused);
    }
}

// Each axis falls back to 1 by itself when its scale is zero, negative, infinite or NaN. With a
// scale of 2, an event at x = 100 is passed on as 200.
void SdlInput::SetPointerScale(float x, float y) {
    scaleX_ = std::isfinite(x) && x > 0.0f ? x : 1.0f;
    scaleY_ = std::isfinite(y) && y > 0.0f ? y : 1.0f;
}

namespace {

// Extra buttons give false and leave `out` unset; Handle then leaves before it reads the button.
bool ButtonOf(Uint8 sdl, MouseButton& out) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        default:
            return false;
    }
}

}  // namespace

void SdlInput::Handle(const SDL_Event& e, WindowSignals& signals) {
    switch (e.type) {
        case SDL_QUIT:
            signals.quit = true;
            break;
        case SDL_MOUSEMOTION:
            bridge_.MouseMove(static_cast<float>(e.motion.x) * scaleX_,
                              static_cast<float>(e.motion.y) * scaleY_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton button;
            if (!ButtonOf(e.button.button, button)) break;
            float x = static_cast<float>(e.button.x) * scaleX_, y = static_cast<float>(e.button.y) * scaleY_;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                bridge_.MouseDown(button, x, y, ctrl_);
            else
                bridge_.MouseUp(button, x, y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // SDL negates both wheel values when the direction is flipped, so this turns them
            // back: a flipped y of -1 is passed on as 1.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            bridge_.Wheel(flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode sym = e.key.keysym.sym;
            // Updated ahead of the early exits below, since the next mouse press passes this flag
            // along.
            if (sym == SDLK_LCTRL || sym == SDLK_RCTRL) ctrl_ = down;
            if (down && e.key.repeat) break;  // a held key is one press
            // After the repeat test, so holding F12 asks for one picture. The key still goes on to
            // the bridge like any other.
            if (down && sym == SDLK_F12) signals.screenshot = true;
            KeyCode key = KeyFromSdl(sym);
            if (key == KeyCode::None) break;
            if (down)
                bridge_.KeyDown(key);
            else
                bridge_.KeyUp(key);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    signals.resized = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    signals.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    signals.focusChanged = true;
                    signals.focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A key or button let go while another window has the focus may not be
                    // reported here, so everything held is released now, or it would seem stuck on
                    // return.
                    ctrl_ = false;
                    bridge_.ReleaseAll();
                    signals.focusChanged = true;
                    signals.focused = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // minimised_ remembers the last known state, so a repeated event signals no
                    // second change.
                    if (!minimised_) {
                        minimised_ = true;
                        signals.minimisedChanged = true;
                        signals.minimised = true;
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Several events can mean the window is back, and SHOWN can come without any
                    // minimising before it; just the first one after a minimise counts.
                    if (minimised_) {
                        minimised_ = false;
                        signals.minimisedChanged = true;
                        signals.minimised = false;
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace eng::frontend
