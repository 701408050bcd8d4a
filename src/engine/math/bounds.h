/*
 * Answers overlap, closest-point and ray questions about a box by deriving its two corners from
 * center and extents on each call. Nothing is cached, so both fields can be changed freely between
 * calls. The growing methods work on corners and store the result through SetMinMax. The queries
 * rely on extents that are not negative: with a negative one, min lies above max and Contains is
 * false everywhere.
 */
#pragma once
// Axis-aligned box stored as centre and half-size. Contains and Intersects include the faces.

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace eng {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        // The half-size must be set first, because the centre is computed from it.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    constexpr bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& o) {
        Encapsulate(o.center - o.extents);
        Encapsulate(o.center + o.extents);
    }
    // The amount is added to the full size, so each face moves by half: a box 2 wide expanded by 1
    // becomes 3 wide.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    // Slab test. A ray starting inside hits at distance 0; a miss leaves distance at 0.
    bool IntersectRay(const Ray& ray, float& distance) const {
        distance = 0.0f;
        float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
        const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
        const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
        const Vector3 mnv = min(), mxv = max();
        const float mn[3] = {mnv.x, mnv.y, mnv.z};
        const float mx[3] = {mxv.x, mxv.y, mxv.z};
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces can't be divided by its zero direction; it
            // misses unless its origin already lies between them.
            if (d[i] == 0.0f) {
                if (o[i] < mn[i] || o[i] > mx[i]) return false;
                continue;
            }
            float t1 = (mn[i] - o[i]) / d[i];
            float t2 = (mx[i] - o[i]) / d[i];
            // A negative direction meets the max face first, so the two are swapped to keep t1 as
            // the entry.
            if (t1 > t2) {
                float t = t1;
                t1 = t2;
                t2 = t;
            }
            tNear = Mathf::Max(tNear, t1);
            tFar = Mathf::Min(tFar, t2);
            // The ray is inside the box only while it is inside all three slabs. An entry later
            // than the exit is a miss, and a negative exit puts the box behind the origin. For z
            // faces at -1 and 1, origin z -5 and direction (0, 0, 1), entry is 4 and exit is 6,
            // giving distance 4.
            if (tNear > tFar || tFar < 0.0f) return false;
        }
        distance = Mathf::Max(tNear, 0.0f);
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float unused;
        return IntersectRay(ray, unused);
    }

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace eng
