#pragma once
// The tappable part of a handbook collectible dropped in the scene (physics layer 8). A tap claims it
// through the scene's collectible controller: a humorous cheese is the dropped model itself, its area number
// the digit at character 20 of its grandparent's name; a cheese note is a child of the dropped model, its
// area number the digit at character 12 of its great-grandparent's name.

#include <cstdint>

#include "framework/base_behavior.h"
#include "framework/dairy_enum.h"

#define DAIRY_PROP_TYPE(X, E) \
    X(E, Cheese, 0)           \
    X(E, CheeseHumerous, 1)
DAIRY_ENUM(PropType, int32_t, DAIRY_PROP_TYPE);

class Prop : public BaseBehavior {
public:
    PropType propType = PropType::Cheese;

    // Claims the collectible; nothing (logged) when its area cannot be read from the names above it.
    void TriggerEffect();
};
