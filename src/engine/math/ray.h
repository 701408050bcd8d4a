#pragma once
// A half-line: origin plus a unit direction (normalized on construction; a zero direction stays zero).

#include "engine/math/vector3.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
