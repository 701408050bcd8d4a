#pragma once
// The scene's touch reader. Once per frame it turns the platform's touches (or, with no finger down, the
// mouse pointer) into eight events: press, stationary, move and release of the first finger, start, move
// and end of a two-finger pinch, and the scroll wheel. Every tap of the game and the camera's drag and zoom
// start here.

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "engine/math/vector3.h"
#include "framework/singletons.h"

// Listeners of one event, run in the order they subscribed. Nobody unsubscribes: the list ends with its
// scene object.
template <typename Arg>
class InputEvent {
public:
    using Listener = std::function<void(Arg)>;

    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    InputEvent& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }
    bool HasListeners() const { return !listeners_.empty(); }
    std::size_t Count() const { return listeners_.size(); }

    // Listeners added while it runs first hear the next raise (a deque keeps the running one in place).
    void Invoke(Arg value) const {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) listeners_[i](value);
    }

private:
    std::deque<Listener> listeners_;
};

class InputMgr : public SingletonMono<InputMgr> {
public:
    InputEvent<eng::Vector3> TouchDownEvent;
    InputEvent<eng::Vector3> TouchStationaryEvent;
    InputEvent<eng::Vector3> TouchUPEvent;
    InputEvent<eng::Vector3> TouchMoveEvent;
    InputEvent<float> DoubleTouchStartEvent;
    InputEvent<float> DoubleTouchMoveEvent;
    InputEvent<float> DoubleTouchEndEvent;
    InputEvent<float> MouseScrollWheelEvent;

    bool m_bIsIgnoreUI = false;
    // Pointer only: a press that counted is held.
    bool m_bisMoving = false;
    eng::Vector3 m_vPrevPos;
    // Pointer only: a held pointer that moved less than this many pixels since the last frame is stationary.
    float m_fThreshold = 2.0f;
    float m_fScrollWheelValid = 0.01f;
    // 750 / screen width in pixels, fixed at start.
    float m_fScreenRatio = 1.0f;

    bool IsIgnoreUI() const { return m_bIsIgnoreUI; }
    void SetIsIgnoreUI(bool value) { m_bIsIgnoreUI = value; }
    float ScreenRatio() const { return m_fScreenRatio; }

    void Start() override;
    void Update() override;

    void UserInput();
    // False while the first finger (or the pointer) is over the interface, unless IsIgnoreUI.
    bool IsValidClick() const;

private:
    void ReadTouches();
    void ReadPointer();
};
