#pragma once
// Tween helpers shared by the camera scripts.

#include <functional>

#include "engine/tween/tween.h"

namespace eng {
class Camera;
}

namespace camera_tweens {

// The camera's orthographic size to `endValue` over `duration` (an empty handle without a camera, unlogged:
// scenes may run without one); DOKill(camera) stops it.
eng::Tween OrthoSize(eng::Camera* camera, float endValue, float duration);

// Runs `end` exactly once when the move ends: on completion, or when it is stopped before that. A caller that
// locked the camera for the move unlocks it in `end`, so a stopped move cannot leave the lock on. Nothing
// runs when the move dies with its target. `arrived` runs after `end`, on completion only.
void OnMoveEnd(eng::Tween& move, std::function<void()> end, std::function<void()> arrived = {});

}  // namespace camera_tweens
