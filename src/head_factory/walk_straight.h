#pragma once
// How the Head Factory's workers walk: turn to the goal at their own height, then step forward.

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace walk_straight {

inline float SqrDistance(const eng::Transform* self, eng::Vector3 goal) {
    return (goal - self->position()).sqrMagnitude();
}

inline void FaceFlat(eng::Transform* self, eng::Vector3 goal) {
    eng::Vector3 toward = goal - self->position();
    toward.y = 0.0f;
    if (toward.sqrMagnitude() > 0.0f) self->SetRotation(eng::Quaternion::LookRotation(toward));
}

// Faces the goal and moves `step` units forward.
inline void Step(eng::Transform* self, eng::Vector3 goal, float step) {
    FaceFlat(self, goal);
    self->SetPosition(self->position() + self->forward() * step);
}

}  // namespace walk_straight
