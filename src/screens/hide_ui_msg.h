#pragma once
// A part of the interface that the heads-up display hides while the upgrade camera is up: by its canvas
// group's alpha or by its object's active flag.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/dairy_enum.h"

#define DAIRY_UI_HIDE_TYPE(X, E) \
    X(E, Alpha, 0)               \
    X(E, Active, 1)
DAIRY_ENUM(UIHideType, int32_t, DAIRY_UI_HIDE_TYPE);

struct HideUIMsg {
    UIHideType hideType = UIHideType::Alpha;
    eng::Ref<eng::GameObject> ui;
};
