#pragma once
// Per-axis access to 2D vectors, as the layout code reads them (0 = x, 1 = y).

#include "engine/math/vector2.h"

namespace eng::ui_detail {

inline float& AxisRef(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace eng::ui_detail
