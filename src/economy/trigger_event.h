#pragma once
// An overlap sensor: 0.2 s after it is enabled, and then every updateDelay seconds, it hands the colliders
// of its layers inside its box (unrotated, at the object's position plus center) to its listener, also when
// there are none.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/layers.h"
#include "framework/base_behavior.h"

namespace eng {
class Collider;
}

class TriggerEvent : public BaseBehavior {
public:
    std::uint32_t trigger = eng::LayerMask::kAllLayers;
    eng::Vector3 center{0.0f, 0.0f, 0.0f};
    // Full extents.
    eng::Vector3 size{1.0f, 1.0f, 1.0f};
    float updateDelay = 0.1f;
    std::function<void(const std::vector<eng::Collider*>&)> TriggerAreaFind;

    void OnEnable() override;
    // The box's centre in the world.
    eng::Vector3 Center() const;

private:
    eng::Routine Sense();
};
