/*
 * Stores a 2D rectangle as a corner and a size, and derives edges, centre, hit tests and
 * normalized coordinates from them. The size may be negative, so the tests go through xMin() to
 * yMax(), which sort the two edges, rather than through the raw fields. Nothing is cached, so
 * writing a field takes effect at once.
 */
#pragma once
// Axis-aligned 2D rectangle: position (x, y) is the minimum corner. Contains excludes the max edges.

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    // Corners given in the wrong order are kept as a negative size, not swapped.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // With x = 10 and width = -4 the edges are 6 and 10, so xMin() can differ from x.
    constexpr float xMin() const { return Mathf::Min(x, x + width); }
    constexpr float yMin() const { return Mathf::Min(y, y + height); }
    constexpr float xMax() const { return Mathf::Max(x, x + width); }
    constexpr float yMax() const { return Mathf::Max(y, y + height); }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float v) {
        // Must be read before x changes, since xMax() depends on it. With x = 2 and width = 8,
        // SetXMin(5) keeps the edge at 10 and leaves width 5.
        float oldMax = xMax();
        x = v;
        width = oldMax - x;
    }
    void SetYMin(float v) {
        float oldMax = yMax();
        y = v;
        height = oldMax - y;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetCenter(Vector2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    // The last two arguments are a size, not the maximum corner; MinMaxRect takes corners.
    void Set(float nx, float ny, float w, float h) {
        x = nx;
        y = ny;
        width = w;
        height = h;
    }

    // A negative width or height counts as the same area flipped.
    constexpr bool Contains(Vector2 p) const {
        // Half-open ranges let rectangles that share an edge tile a plane without both claiming a
        // point on it. A zero width or height contains nothing.
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Contains(Vector3 p) const { return Contains(Vector2{p.x, p.y}); }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons, so touching is not overlapping: spans 0..10 and 10..15 fail at 10 <
        // 10. A zero-sized rectangle strictly inside another does overlap it, though it contains
        // no point.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Compares the stored fields exactly, so a flipped rectangle differs from an unflipped one
    // that covers the same area.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

    // Point at normalized coordinates (0..1 across the rectangle) and back; an empty axis maps to 0.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
        return {Mathf::LerpUnclamped(r.x, r.xMax(), n.x), Mathf::LerpUnclamped(r.y, r.yMax(), n.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, Vector2 p) {
        return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace eng
