/*
 * Ray casts, overlap tests and bounds for boxes, spheres and capsules. Tests against a box first
 * turn the other shape or the ray into the box's frame, where the box is simply -half to half on
 * each axis; the tests between spheres and capsules compare a squared distance between points or
 * segments with the squared sum of the radii. The overloads on Shape only dispatch: RaycastShape
 * by visiting the variant, ShapesOverlap by a switch on the pair of types. The functions share no
 * state, so they can be called in any order.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Component(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vector3 Axis(int i) {
    return i == 0 ? Vector3::right : (i == 1 ? Vector3::up : Vector3::forward);
}

// An orthonormal frame from a (normalized) rotation; a zero quaternion reads as no rotation.
struct Frame {
    Vector3 axis[3];
    explicit Frame(Quaternion q) {
        q = Quaternion::Normalize(q);
        axis[0] = q * Vector3::right;
        axis[1] = q * Vector3::up;
        axis[2] = q * Vector3::forward;
    }
    // The axes are orthonormal, so three dot products undo the rotation. This only rotates: to
    // convert a position, subtract the frame's center first. Lengths are unchanged, which lets
    // callers use radii and ray distances in either space.
    Vector3 ToLocal(Vector3 v) const {
        return {Vector3::Dot(v, axis[0]), Vector3::Dot(v, axis[1]), Vector3::Dot(v, axis[2])};
    }
    Vector3 ToWorld(Vector3 v) const { return axis[0] * v.x + axis[1] * v.y + axis[2] * v.z; }
};

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A capsule no taller than its diameter has both points in one place; without this the
    // division below would be 0/0.
    if (len2 <= 0.0f) return a;
    // From a = (0,0,0) to b = (4,0,0) with p = (6,1,0), 24 / 16 = 1.5 is clamped to 1, so the end
    // b is the closest point.
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2 (closest points by clamped parameters).
float SegmentSegmentSqrDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) return r.sqrMagnitude();
    // The first segment is a point, so s stays 0 and only t is solved for.
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments the denominator vanishes and many pairs are equally close, so
            // s starts at 0 and t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // The best t for this s lies beyond an end of the second segment: pin t to that end
            // and solve s again for it. With p1 = (0,0,0), q1 = (4,0,0), p2 = (1,2,0), q2 =
            // (1,5,0), s is 0.25 and t is -6/9, so t becomes 0, s stays 0.25 and the squared
            // distance is 4.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Clamping the point to the box gives the nearest point of the box, so a point inside has distance
// 0. The half extents must not be negative, as std::clamp needs low <= high; callers pass them
// through Abs.
float PointBoxSqrDistance(Vector3 local, Vector3 half) {
    Vector3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                    std::clamp(local.z, -half.z, half.z)};
    return (local - clamped).sqrMagnitude();
}

// Whether the local segment a-b passes through the box [-half, half].
bool SegmentHitsBox(Vector3 a, Vector3 b, Vector3 half) {
    float t0 = 0.0f, t1 = 1.0f;
    Vector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        float o = Component(a, i), di = Component(d, i), h = Component(half, i);
        // The segment runs parallel to these two faces, so it is either between them all along or
        // never. Dividing by zero would give infinities or NaN.
        if (di == 0.0f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float n = (-h - o) / di, f = (h - o) / di;
        if (n > f) std::swap(n, f);
        // t0 to t1 is the part of the segment inside the slabs checked so far; once it is empty,
        // the segment misses the box. A single shared point (t0 == t1) still counts.
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

// Squared distance from the local segment a-b to the box [-half, half]. The distance along the segment is
// convex, so a golden-section search finds its minimum.
float SegmentBoxSqrDistance(Vector3 a, Vector3 b, Vector3 half) {
    // An exact answer for segments that pass through, where the search below would only close in
    // on a point of contact.
    if (SegmentHitsBox(a, b, half)) return 0.0f;
    auto at = [&](float t) { return PointBoxSqrDistance(a + (b - a) * t, half); };
    constexpr float kGolden = 0.618033988f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    // Each step keeps 0.618 of the interval and reuses one of the two samples, so it costs one new
    // distance. After 40 steps about 4e-9 of the segment is left, finer than a float t near 1 can
    // resolve.
    for (int i = 0; i < 40; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = at(x2);
        }
    }
    // The search only approaches 0 and 1 from inside, yet the closest point is often an end of the
    // segment, so both ends are sampled too.
    return std::min({f1, f2, at(0.0f), at(1.0f)});
}

// Two boxes are apart exactly when some axis separates them, and 15 candidates are enough: three
// face axes of each box and the nine cross products of their edges. On each, the boxes are apart
// if the centers' offset exceeds the sum of the projected half extents.
bool BoxBox(const BoxShape& a, const BoxShape& b) {
    const Frame fa(a.rotation), fb(b.rotation);
    const Vector3 ha = Abs(a.size) * 0.5f, hb = Abs(b.size) * 0.5f;
    const float ea[3] = {ha.x, ha.y, ha.z}, eb[3] = {hb.x, hb.y, hb.z};
    // Separating axis test: b's axes and offset in a's frame.
    float r[3][3], absR[3][3];
    constexpr float kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(fa.axis[i], fb.axis[j]);
            // When two edges are almost parallel their cross product is almost zero, and rounding
            // alone could then show a gap. The small addition prevents that, at the price of
            // counting boxes a hair apart as touching.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    Vector3 tv = fa.ToLocal(b.center - a.center);
    const float t[3] = {tv.x, tv.y, tv.z};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Two unrotated unit boxes 1.5 apart along x: 1.5 > 0.5 + 0.5, so they are separate.
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so those two
    // extents add nothing and only the other two of each box appear in the radii.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool BoxSphere(const BoxShape& box, const SphereShape& sphere) {
    const Frame f(box.rotation);
    float r = std::fabs(sphere.radius);
    return PointBoxSqrDistance(f.ToLocal(sphere.center - box.center), Abs(box.size) * 0.5f) <= r * r;
}

bool BoxCapsule(const BoxShape& box, const CapsuleShape& capsule) {
    const Frame f(box.rotation);
    float r = std::fabs(capsule.radius);
    Vector3 a = f.ToLocal(capsule.point0 - box.center), b = f.ToLocal(capsule.point1 - box.center);
    return SegmentBoxSqrDistance(a, b, Abs(box.size) * 0.5f) <= r * r;
}

bool SphereSphere(const SphereShape& a, const SphereShape& b) {
    float r = std::fabs(a.radius) + std::fabs(b.radius);
    return (a.center - b.center).sqrMagnitude() <= r * r;
}

bool SphereCapsule(const SphereShape& s, const CapsuleShape& c) {
    float r = std::fabs(s.radius) + std::fabs(c.radius);
    return (s.center - ClosestOnSegment(c.point0, c.point1, s.center)).sqrMagnitude() <= r * r;
}

bool CapsuleCapsule(const CapsuleShape& a, const CapsuleShape& b) {
    float r = std::fabs(a.radius) + std::fabs(b.radius);
    return SegmentSegmentSqrDistance(a.point0, a.point1, b.point0, b.point1) <= r * r;
}

// A unit direction has a squared length of 1 and a zero one 0, so 0.5 tells them apart despite
// rounding. A NaN distance or direction fails its comparison and is refused as well; an infinite
// maxDistance is fine.
bool UsableRay(const Ray& ray, float maxDistance) {
    return maxDistance >= 0.0f && ray.direction.sqrMagnitude() > 0.5f && std::isfinite(ray.origin.x) &&
           std::isfinite(ray.origin.y) && std::isfinite(ray.origin.z);
}

// Entry distance of a ray into a sphere, for a ray known to start outside it.
std::optional<float> EnterSphere(Vector3 center, float radius, const Ray& ray) {
    Vector3 m = ray.origin - center;
    float b = Vector3::Dot(m, ray.direction);
    float c = m.sqrMagnitude() - radius * radius;
    if (c > 0.0f && b > 0.0f) return std::nullopt;
    // With a unit direction, the distance t solves t*t + 2*b*t + c = 0, and the smaller root is
    // the entry. From (-3,0,0) along +x at a unit sphere on the origin: b = -3, c = 8, disc = 1,
    // so t = 3 - 1 = 2.
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(disc));
}

}  // namespace

CapsuleShape CapsuleShape::FromAxis(Vector3 center, float height, float radius, int direction,
                                    Quaternion rotation) {
    float r = std::fabs(radius);
    // Height includes the caps, so height 2 with radius 0.5 puts the points 0.5 either side of the
    // center. A height below the diameter gives 0, which makes the capsule a sphere.
    float half = std::max(0.0f, std::fabs(height) * 0.5f - r);
    Vector3 axis = Quaternion::Normalize(rotation) * Axis(std::clamp(direction, 0, 2));
    return {center - axis * half, center + axis * half, r};
}

// Narrows the ray to the stretch between each pair of faces in turn; the latest entry is the hit,
// and its axis gives the normal. For a box of size 2 on the origin and a ray from (-5,0,0) along
// +x, the x faces give 4 and 6, so the hit is at 4.
std::optional<ShapeHit> RaycastShape(const BoxShape& box, const Ray& ray, float maxDistance) {
    if (!UsableRay(ray, maxDistance)) return std::nullopt;
    const Frame f(box.rotation);
    const Vector3 half = Abs(box.size) * 0.5f;
    const Vector3 o = f.ToLocal(ray.origin - box.center), d = f.ToLocal(ray.direction);
    float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float oi = Component(o, i), di = Component(d, i), h = Component(half, i);
        if (di == 0.0f) {
            if (oi < -h || oi > h) return std::nullopt;
            continue;
        }
        float t1 = (-h - oi) / di, t2 = (h - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            // The ray enters through the face that looks against it: moving along +x it meets the
            // -x face.
            sign = di > 0.0f ? -1.0f : 1.0f;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    // A negative tNear means that the ray starts inside the box or has it behind. The axis check
    // also keeps -1 from being used as an index below.
    if (axis < 0 || tNear < 0.0f || tNear > maxDistance) return std::nullopt;
    ShapeHit hit;
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = f.axis[axis] * sign;
    return hit;
}

std::optional<ShapeHit> RaycastShape(const SphereShape& sphere, const Ray& ray, float maxDistance) {
    if (!UsableRay(ray, maxDistance)) return std::nullopt;
    float r = std::fabs(sphere.radius);
    // EnterSphere expects an origin outside the sphere, so starts inside are turned away first.
    if ((ray.origin - sphere.center).sqrMagnitude() < r * r) return std::nullopt;
    auto t = EnterSphere(sphere.center, r, ray);
    if (!t || *t > maxDistance) return std::nullopt;
    ShapeHit hit;
    hit.distance = *t;
    hit.point = ray.GetPoint(*t);
    hit.normal = (hit.point - sphere.center).normalized();
    return hit;
}

// The surface is two cap spheres and the side of a cylinder, and the nearest entry among them is
// the capsule's. A cap's entry point that lies within the cylinder needs no filter, because the
// ray has already come in through the side or the other cap.
std::optional<ShapeHit> RaycastShape(const CapsuleShape& capsule, const Ray& ray, float maxDistance) {
    if (!UsableRay(ray, maxDistance)) return std::nullopt;
    const float r = std::fabs(capsule.radius);
    const Vector3 a = capsule.point0, b = capsule.point1;
    if ((ray.origin - ClosestOnSegment(a, b, ray.origin)).sqrMagnitude() < r * r) return std::nullopt;

    float best = Mathf::Infinity;
    for (Vector3 end : {a, b})
        if (auto t = EnterSphere(end, r, ray)) best = std::min(best, *t);
    Vector3 ab = b - a;
    float length = ab.magnitude();
    // Points this close together leave no usable axis to divide out; the caps alone then stand for
    // the shape.
    if (length > 1e-6f) {
        // The side: the ray against the infinite cylinder, kept where it lands between the caps.
        Vector3 u = ab / length;
        Vector3 m = ray.origin - a;
        // Without the parts along the axis, the cylinder becomes a circle and the side a quadratic
        // in two dimensions. A ray parallel to the axis has qa near 0 and can only enter through a
        // cap.
        Vector3 dPerp = ray.direction - u * Vector3::Dot(ray.direction, u);
        Vector3 mPerp = m - u * Vector3::Dot(m, u);
        float qa = dPerp.sqrMagnitude(), qb = Vector3::Dot(mPerp, dPerp), qc = mPerp.sqrMagnitude() - r * r;
        float disc = qb * qb - qa * qc;
        if (qa > 1e-12f && disc >= 0.0f) {
            float t = (-qb - std::sqrt(disc)) / qa;
            float along = Vector3::Dot(m + ray.direction * t, u);
            if (t >= 0.0f && along >= 0.0f && along <= length) best = std::min(best, t);
        }
    }
    // Finiteness needs its own check: with an infinite maxDistance, a miss would pass the
    // comparison.
    if (!std::isfinite(best) || best > maxDistance) return std::nullopt;
    ShapeHit hit;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = (hit.point - ClosestOnSegment(a, b, hit.point)).normalized();
    return hit;
}

std::optional<ShapeHit> RaycastShape(const Shape& shape, const Ray& ray, float maxDistance) {
    // The lambda receives the concrete type, so overload resolution picks that shape's function
    // and this one does not call itself.
    return std::visit([&](const auto& s) { return RaycastShape(s, ray, maxDistance); }, shape);
}

namespace {

// Within a case of the pair switch the index is known, so the compiler drops the check.
template <typename T>
const T& As(const Shape& shape) {
    // The pointer is null if the type is wrong, so the case labels below must match the order of
    // types in Shape.
    return *std::get_if<T>(&shape);
}

}  // namespace

bool ShapesOverlap(const Shape& a, const Shape& b) {
    // One switch on the pair, not a double visit: the trigger pass asks this for every candidate pair.
    static_assert(std::variant_size_v<Shape> == 3);
    using Box = BoxShape;
    using Sphere = SphereShape;
    using Capsule = CapsuleShape;
    // Box is 0, sphere 1 and capsule 2, so capsule against box is 2 * 3 + 0 = 6. The assertion
    // checks only how many types there are: reordering them in Shape means renumbering the cases.
    switch (a.index() * 3 + b.index()) {
        case 0:
            return BoxBox(As<Box>(a), As<Box>(b));
        case 1:
            return BoxSphere(As<Box>(a), As<Sphere>(b));
        case 2:
            return BoxCapsule(As<Box>(a), As<Capsule>(b));
        // Overlap is symmetric, so cases 3, 6 and 7 swap the arguments and share the functions of
        // 1, 2 and 5.
        case 3:
            return BoxSphere(As<Box>(b), As<Sphere>(a));
        case 4:
            return SphereSphere(As<Sphere>(a), As<Sphere>(b));
        case 5:
            return SphereCapsule(As<Sphere>(a), As<Capsule>(b));
        case 6:
            return BoxCapsule(As<Box>(b), As<Capsule>(a));
        case 7:
            return SphereCapsule(As<Sphere>(b), As<Capsule>(a));
        case 8:
            return CapsuleCapsule(As<Capsule>(a), As<Capsule>(b));
        default:
            return false;  // a valueless variant
    }
}

Bounds ShapeBounds(const Shape& shape) {
    struct Visitor {
        Bounds operator()(const BoxShape& box) const {
            const Frame f(box.rotation);
            const Vector3 h = Abs(box.size) * 0.5f;
            // Each box axis reaches along a world axis by the size of its component there, and the
            // three add up. A cube of size 2 turned 45 degrees about y reaches 0.707 + 0.707 =
            // 1.414 along x.
            Vector3 extents = Abs(f.axis[0]) * h.x + Abs(f.axis[1]) * h.y + Abs(f.axis[2]) * h.z;
            return Bounds(box.center, extents * 2.0f);
        }
        Bounds operator()(const SphereShape& sphere) const {
            float d = std::fabs(sphere.radius) * 2.0f;
            return Bounds(sphere.center, {d, d, d});
        }
        Bounds operator()(const CapsuleShape& capsule) const {
            float r = std::fabs(capsule.radius);
            Bounds bounds;
            bounds.SetMinMax(Vector3::Min(capsule.point0, capsule.point1) - Vector3(r, r, r),
                             Vector3::Max(capsule.point0, capsule.point1) + Vector3(r, r, r));
            return bounds;
        }
    };
    return std::visit(Visitor{}, shape);
}

}  // namespace eng
