#pragma once
// A plain dispatcher of the primary pointer: a single touch, or the left mouse button without touches,
// reported as start, move, stationary and end. Its owner calls UserControl once a frame.

#include <functional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class UserInput {
public:
    using Control = std::function<void(eng::Vector2)>;

    Control controlStart;
    Control controlMove;
    Control controlStationary;
    Control controlEnd;
    bool moving = false;
    eng::Vector3 prevPos;
    // A held mouse that moved less than this since the last frame is stationary.
    float threshold = 1.0f;

    UserInput() = default;
    // No stationary report.
    UserInput(Control start, Control move, Control end);
    UserInput(Control start, Control move, Control stationary, Control end);

    void UserControl();
};
