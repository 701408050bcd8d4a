#pragma once
// The common base of the framework's scene components.

#include <functional>

#include "engine/core/component.h"

class BaseBehavior : public eng::Behaviour {
public:
    // Runs `action` once `delay` seconds of scaled game time have passed, unless this component is disabled,
    // deactivated or destroyed first (the wait is a routine of this component).
    void Invoke(std::function<void()> action, float delay);

private:
    eng::Routine InvokeAfter(std::function<void()> action, float delay);
};
