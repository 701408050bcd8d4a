#pragma once
// Doors that open for vehicles: the leaves scale towards openScale while the sensor on the same object finds
// anything in its box, and back to closeScale once the box is empty, at `speed` units per second, stopping
// within 0.05 of the target. A change of state while the leaves still move takes over from where they are.

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class Collider;
}

class TriggerEvent;

class SceneDoor : public BaseBehavior {
public:
    enum class DoorStatus : int32_t { Open = 0, Close = 1 };

    static constexpr float kStopDistance = 0.05f;

    float speed = 8.0f;
    eng::Vector3 closeScale{1.0f, 1.0f, 1.0f};
    eng::Vector3 openScale{0.1f, 1.0f, 1.0f};
    eng::Vector3 curScale;
    std::vector<eng::Ref<eng::GameObject>> lstDoors;
    DoorStatus doorStatus = DoorStatus::Close;
    eng::Ref<TriggerEvent> triggerEvent;

    void Start() override;
    // The sensor's report.
    void FindTarget(const std::vector<eng::Collider*>& colliders);

private:
    void Animate(eng::Vector3 target);
    eng::Routine MoveLeaves(eng::Vector3 target);
    void ApplyScale();
};
