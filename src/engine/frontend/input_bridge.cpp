/*
 * Turns window mouse and key events into touches, mouse buttons, scroll and key states on the
 * current InputState. A press picks the gesture mode, moves feed it, and releasing the button that
 * began it lifts the fingers. While a gesture runs, further presses are ignored, so finger ids 0
 * and 1 are not pressed twice.
 */
#include "engine/frontend/input_bridge.h"

#include <algorithm>
#include <cmath>

namespace eng::frontend {

Vector2 InputBridge::ToScreen(float x, float y) const {
    // With a height of 600, row 0 becomes 599.5 and row 599 becomes 0.5.
    return {x + 0.5f, static_cast<float>(height_) - y - 0.5f};
}

int InputBridge::ButtonIndex(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return 0;
        case MouseButton::Right:
            return 1;
        case MouseButton::Middle:
            return 2;
    }
    return 0;
}

// Right and up add to the distance: moving by (30, 20) gives 250, while (-300, 0) is held at 10.
Vector2 InputBridge::PinchSecond(Vector2 pointer) const {
    Vector2 moved = pointer - pinchAnchor_;
    float distance = std::max(kPinchMinDistance, kPinchStartDistance + moved.x + moved.y);
    return pinchAnchor_ + Vector2(distance, 0.0f);
}

void InputBridge::MouseMove(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    Vector2 p = ToScreen(x, y);
    last_ = p;
    // The mouse position stays at the press point during a pinch; only the second finger follows.
    if (mode_ == Mode::Pinch) {
        state_->TouchMove(kSecondFinger, PinchSecond(p));
        return;
    }
    state_->SetMousePosition(p);
    if (mode_ == Mode::Finger) state_->TouchMove(kFinger, p);
}

void InputBridge::MouseDown(MouseButton button, float x, float y, bool pinchModifier) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    Vector2 p = ToScreen(x, y);
    last_ = p;
    if (mode_ != Mode::None) return;  // one gesture at a time; other buttons wait for it to end
    state_->SetMousePosition(p);
    state_->PressMouseButton(ButtonIndex(button));
    modeButton_ = button;
    if (button == MouseButton::Right || (button == MouseButton::Left && pinchModifier)) {
        mode_ = Mode::Pinch;
        pinchAnchor_ = p;
        state_->TouchDown(kFinger, p);
        state_->TouchDown(kSecondFinger, PinchSecond(p));
    } else if (button == MouseButton::Left) {
        mode_ = Mode::Finger;
        state_->TouchDown(kFinger, p);
    }
}

void InputBridge::MouseUp(MouseButton button, float x, float y) {
    // A release with unusable coordinates must still lift the finger, so it happens at the last
    // known position.
    Vector2 p = std::isfinite(x) && std::isfinite(y) ? ToScreen(x, y) : last_;
    last_ = p;
    // Another button leaves the gesture alone. Its release still counts: a button held from before the
    // gesture began (the middle one) would stay down otherwise; one whose press was ignored is not held.
    const bool endsGesture = mode_ != Mode::None && button == modeButton_;
    if (endsGesture && mode_ == Mode::Pinch) {
        state_->TouchUp(kSecondFinger, PinchSecond(p));
        state_->TouchUp(kFinger, pinchAnchor_);
    } else if (endsGesture) {
        state_->SetMousePosition(p);
        state_->TouchUp(kFinger, p);
    } else if (mode_ == Mode::None) {
        state_->SetMousePosition(p);
    }
    state_->ReleaseMouseButton(ButtonIndex(button));
    if (endsGesture) mode_ = Mode::None;
}

void InputBridge::Wheel(float dx, float dy) {
    state_->AddScroll({dx, dy});
}

void InputBridge::KeyDown(KeyCode key) {
    state_->PressKey(key);
}

void InputBridge::KeyUp(KeyCode key) {
    state_->ReleaseKey(key);
}

void InputBridge::ReleaseAll() {
    state_->ReleaseAll();
    // Without this reset the next press would be ignored as part of the old gesture.
    mode_ = Mode::None;
}

}  // namespace eng::frontend
