/*
 * Creates the size tween and ties a one-shot callback to a move: completion and kill share one
 * slot, so whichever comes first empties it and the other finds nothing to run.
 */
#include "framework/camera/camera_tweens.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/tween/ui_tweens.h"

namespace camera_tweens {

eng::Tween OrthoSize(eng::Camera* camera, float endValue, float duration) {
    return camera ? eng::DOOrthoSize(camera, endValue, duration) : eng::Tween();
}

void OnMoveEnd(eng::Tween& move, std::function<void()> end, std::function<void()> arrived) {
    if (!move.IsActive()) {
        // No move could be made: it has ended already.
        if (end) end();
        return;
    }
    auto pending = std::make_shared<std::function<void()>>(std::move(end));
    auto fire = [pending] {
        if (!*pending) return;
        // Emptied before the call, so an end that kills this tween is not run again.
        std::function<void()> run = std::move(*pending);
        *pending = nullptr;
        run();
    };
    move.OnComplete([fire, arrived = std::move(arrived)] {
            fire();
            if (arrived) arrived();
        })
        .OnKill(fire);
}

}  // namespace camera_tweens
