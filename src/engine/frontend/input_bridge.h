#pragma once
// The window's mouse, wheel and keys in the engine's terms, written into an InputState.
//
// The left button is one finger (it goes down, moves and lifts) and, through it, the primary pointer button.
// The right button, or the left one with Ctrl held, is a two-finger pinch: the first finger stays where the
// press began and the second sits to its right at a distance that grows as the pointer moves right or up and
// shrinks as it moves left or down. The wheel is the scroll axis; keys are forwarded as they are.
//
// Positions come in window pixels from the top-left corner and leave in the engine's screen coordinates (from
// the bottom-left, y up, at the pixel's centre).

#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace eng::frontend {

enum class MouseButton { Left, Middle, Right };

class InputBridge {
public:
    static constexpr int kFinger = 0;
    static constexpr int kSecondFinger = 1;
    // Distance of the two simulated fingers when a pinch starts, and the closest they come.
    static constexpr float kPinchStartDistance = 200.0f;
    static constexpr float kPinchMinDistance = 10.0f;

    explicit InputBridge(InputState& state) : state_(&state) {}

    void SetTarget(InputState& state) { state_ = &state; }
    // The height of the picture in pixels, for turning window rows into screen rows.
    void SetScreenHeight(int height) { height_ = height; }
    Vector2 ToScreen(float x, float y) const;

    void MouseMove(float x, float y);
    void MouseDown(MouseButton button, float x, float y, bool pinchModifier);
    void MouseUp(MouseButton button, float x, float y);
    // Notches; +y is away from the user.
    void Wheel(float dx, float dy);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // The window lost the focus: every finger, button and key lifts, so nothing stays stuck down.
    void ReleaseAll();

    bool fingerDown() const { return mode_ == Mode::Finger; }
    bool pinching() const { return mode_ == Mode::Pinch; }

private:
    enum class Mode { None, Finger, Pinch };
    Vector2 PinchSecond(Vector2 pointer) const;
    static int ButtonIndex(MouseButton button);

    InputState* state_;
    int height_ = 0;
    Mode mode_ = Mode::None;
    MouseButton modeButton_ = MouseButton::Left;  // the button that started the finger or the pinch
    Vector2 pinchAnchor_;
    Vector2 last_;
};

}  // namespace eng::frontend
