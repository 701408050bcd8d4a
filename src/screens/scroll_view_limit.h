#pragma once
// Keeps a horizontal scroll view from being pulled past its left edge and shows the edge tips: the left tip
// while there is more to the left, the right tip while there is more to the right.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "framework/base_behavior.h"

namespace eng {
class ScrollRect;
}

class ScrollViewLimit : public BaseBehavior {
public:
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::GameObject> leftTip;
    eng::Ref<eng::GameObject> rightTip;
    bool isLimitMinX = false;

    // Bound to the scroll view's value-changed event in the scene.
    void OnValueChanged(eng::Vector2 value);
};
