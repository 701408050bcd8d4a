#pragma once
// For the tween targets of each module: a new tween of the current engine bound to a scene object, so that
// kill-by-target finds it and it dies silently once the object is destroyed.

#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/dotween.h"

namespace eng {

template <typename TCore>
std::shared_ptr<TCore> MakeTargetTween(Object* target) {
    auto tween = DOTween::Manager().Make<TCore>();
    tween->target = static_cast<const void*>(static_cast<const Object*>(target));
    tween->Link(target);
    return tween;
}

}  // namespace eng
