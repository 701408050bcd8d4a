#pragma once
// Scene look: the first tutorial's stage camera frames what the figure's pose is about. The figure's animator
// int "aa" picks the shot (0 the welcome, 1 the first cows, 2 the stalls the robots feed, 3 the robot at
// work, 4 the farm's tank); the camera eases there, its size with it.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace scenes {

class TutorialStageShots : public eng::Behaviour {
public:
    struct Shot {
        eng::Vector3 localPosition;  // of the camera, under its parent
        float size = 18.0f;
    };
    static constexpr float kEaseRate = 3.0f;  // per second

    eng::Ref<eng::Animator> figure;
    std::vector<Shot> shots;

    void LateUpdate() override {
        eng::Animator* pose = figure.get();
        auto* camera = GetComponent<eng::Camera>();
        if (!pose || !camera || shots.empty()) return;
        const int last = static_cast<int>(shots.size()) - 1;
        const Shot& shot = shots[static_cast<std::size_t>(std::clamp(pose->GetInteger("aa"), 0, last))];
        const float t = 1.0f - std::exp(-kEaseRate * eng::Time::deltaTime());
        eng::Transform* self = transform();
        self->SetLocalPosition(eng::Vector3::Lerp(self->localPosition(), shot.localPosition, t));
        camera->SetOrthographicSize(camera->orthographicSize() +
                                    (shot.size - camera->orthographicSize()) * t);
    }
};

}  // namespace scenes
