#pragma once
// Touches, mouse, keys and named axes, read once per frame.
//
// The window and the tests feed raw input through InputState's injection calls at any time; BeginFrame (run
// by the engine at the start of every frame) turns what arrived since the previous frame into this frame's
// state. Game code reads it through the static facade eng::Input, which follows the state of the running
// engine.
//
// As on phones, the first touch also drives mouse button 0 and the pointer position, so code that reads only
// the mouse keeps working under a finger.

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    Vector2 rawPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

class InputState {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kKeyCount = 512;

    // ---- injection (window, tests); takes effect at the next BeginFrame ----
    void SetMousePosition(Vector2 position);
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void AddScroll(Vector2 delta);  // wheel notches; +y is away from the user
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    // Lifts every finger, button and key (window focus lost).
    void ReleaseAll();

    // Turns the input received since the previous frame into this frame's state.
    void BeginFrame(float deltaTime);

    // ---- reads ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The index-th touch of this frame in the order the fingers came down; a default touch when out of range.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return true; }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0.0f}; }
    Vector2 mouseScrollDelta() const { return scroll_; }
    bool mousePresent() const { return true; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    // "Mouse ScrollWheel", "Mouse X", "Mouse Y", "Horizontal", "Vertical"; 0 for any other name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    bool simulateMouseWithTouches = true;
    bool multiTouchEnabled = true;

private:
    struct PendingTouch {
        int fingerId;
        Vector2 position;
        enum class Kind { Down, Move, Up, Cancel } kind;
    };
    struct TrackedTouch {
        Touch touch;
        Vector2 lastFramePosition;
        bool beganThisFrame = false;
        bool endPending = false;  // released in the frame it began: ends next frame
        bool cancelPending = false;
    };

    void ApplyTouches(float deltaTime);
    static bool ValidKey(KeyCode key) {
        return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCount;
    }
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

    // pending, since the previous frame
    Vector2 pendingMouse_;
    bool pendingMouseSet_ = false;
    // A button (or key) pressed and released between two frames is down in the first frame and up in the
    // next, so every reader sees both edges.
    struct Edges {
        bool held = false;      // physical state now
        bool pressed = false;   // went down since the previous frame
        bool released = false;  // went up since the previous frame
    };
    std::array<Edges, kMouseButtons> pendingButtons_{};
    Vector2 pendingScroll_;
    std::array<Edges, kKeyCount> pendingKeys_{};
    std::vector<PendingTouch> pendingTouches_;

    // this frame
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 scroll_;
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
        bool upNextFrame = false;
    };
    static void Advance(Edges& pending, State& state);
    // A key enters the list when it is pressed or released and leaves it once it is idle again: most
    // frames touch no key, and the others stay as they were.
    void MarkLive(KeyCode key);
    std::array<State, kMouseButtons> buttons_{};
    std::array<State, kKeyCount> keys_{};
    std::array<bool, kKeyCount> live_{};
    std::vector<int> liveKeys_;
    std::vector<TrackedTouch> tracked_;
    std::vector<Touch> touches_;
    int simulatedFinger_ = -1;  // the finger that drives mouse button 0
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

// The running engine's input: made on first use, it turns the injected input into frame state at the start of
// every frame, before anything else runs.
struct InputService {
    InputService();
    InputState state;
};

namespace Input {

// The running engine's input state (an idle one when no engine runs, or the one set by SetCurrent).
InputState& Current();
// Overrides the engine's state (null restores it).
void SetCurrent(InputState* state);

inline int touchCount() {
    return Current().touchCount();
}
inline Touch GetTouch(int index) {
    return Current().GetTouch(index);
}
inline bool GetMouseButton(int button) {
    return Current().GetMouseButton(button);
}
inline bool GetMouseButtonDown(int button) {
    return Current().GetMouseButtonDown(button);
}
inline bool GetMouseButtonUp(int button) {
    return Current().GetMouseButtonUp(button);
}
inline Vector3 mousePosition() {
    return Current().mousePosition();
}
inline Vector2 mouseScrollDelta() {
    return Current().mouseScrollDelta();
}
inline bool GetKey(KeyCode key) {
    return Current().GetKey(key);
}
inline bool GetKeyDown(KeyCode key) {
    return Current().GetKeyDown(key);
}
inline bool GetKeyUp(KeyCode key) {
    return Current().GetKeyUp(key);
}
inline bool anyKey() {
    return Current().anyKey();
}
inline bool anyKeyDown() {
    return Current().anyKeyDown();
}
inline float GetAxis(std::string_view name) {
    return Current().GetAxis(name);
}
inline float GetAxisRaw(std::string_view name) {
    return Current().GetAxisRaw(name);
}

}  // namespace Input

}  // namespace eng
