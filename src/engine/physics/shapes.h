#pragma once
// Collider shapes in world space, and the exact ray and overlap tests on them.
// Negative sizes and radii count as their magnitude. A ray that starts inside a shape does not hit it
// (it only leaves it), so a sensor inside its own collider still sees out.

#include <optional>
#include <variant>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace eng {

struct BoxShape {
    Vector3 center;
    // Full extents along the box's own axes.
    Vector3 size{1.0f, 1.0f, 1.0f};
    Quaternion rotation;
};

struct SphereShape {
    Vector3 center;
    float radius = 0.5f;
};

// The segment point0-point1 swept by a sphere of `radius`.
struct CapsuleShape {
    Vector3 point0;
    Vector3 point1;
    float radius = 0.5f;

    // From a capsule collider's terms: total height (caps included), along local axis 0 (x), 1 (y) or 2 (z),
    // turned by `rotation` about `center`.
    static CapsuleShape FromAxis(Vector3 center, float height, float radius, int direction = 1,
                                 Quaternion rotation = Quaternion::identity);
};

using Shape = std::variant<BoxShape, SphereShape, CapsuleShape>;

struct ShapeHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// The first entry of the ray into the shape within maxDistance. The ray's direction must be a unit vector
// (as eng::Ray makes it); a zero direction hits nothing.
std::optional<ShapeHit> RaycastShape(const BoxShape& box, const Ray& ray, float maxDistance);
std::optional<ShapeHit> RaycastShape(const SphereShape& sphere, const Ray& ray, float maxDistance);
std::optional<ShapeHit> RaycastShape(const CapsuleShape& capsule, const Ray& ray, float maxDistance);
std::optional<ShapeHit> RaycastShape(const Shape& shape, const Ray& ray, float maxDistance);

// Whether the two shapes share a point (touching counts).
bool ShapesOverlap(const Shape& a, const Shape& b);

// The world-space box around the shape.
Bounds ShapeBounds(const Shape& shape);

}  // namespace eng
