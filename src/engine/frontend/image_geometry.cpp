/*
 * Turns an image into closed contours in coordinates where its rectangle spans 0 to 1 on both
 * axes. ImageGeometry::From gathers the settings, and BuildImageContours then takes one of three
 * paths: nine-sliced, tiled, or stretched with an optional partial fill. All of them start from
 * ShapeOutline, which draws counter-clockwise with y up; the sliced path bends that outline
 * through its borders, and ClipConvex cuts shapes to holes, rectangle edges and fill regions. Work
 * is done in sprite pixels or local units first and normalized last.
 */
#include "engine/frontend/image_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace eng::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;
// More tiles than this and a tiled image is drawn as one stretched shape: the repeat would be finer than the
// pixels anyway, and a tiny sprite must not make a frame take seconds.
constexpr int kMaxTiles = 4096;

// False for NaN and infinity as well, so a value that passes can be used as a divisor.
bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

void Reverse(std::vector<Vector2>& polygon) {
    std::reverse(polygon.begin(), polygon.end());
}

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Segments for a quarter circle. A chord's distance from its arc grows with the radius and shrinks
// with the square of the count, so a count following the square root keeps the error about level:
// radius 50 gives ceil(8.49) = 9 segments, some 0.2 pixels off at worst.
int QuarterSegments(float radiusPixels) {
    if (!std::isfinite(radiusPixels) || radiusPixels <= 0.0f) return 2;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(radiusPixels) * 1.2f)), 2, 24);
}

// One axis of nine-slicing: sprite pixels to local units.
struct SliceAxis {
    float spriteSize, low, high;  // sprite pixels
    float extent, lowUnits, highUnits;

    SliceAxis(float size, float lowBorder, float highBorder, float rectExtent, float unitsPerPixel)
        : spriteSize(size),
          low(std::max(0.0f, lowBorder)),
          high(std::max(0.0f, highBorder)),
          extent(rectExtent) {
        lowUnits = low * unitsPerPixel;
        highUnits = high * unitsPerPixel;
        float both = lowUnits + highUnits;
        // A rectangle smaller than its borders shrinks them in proportion rather than folding them over.
        if (both > extent && both > 0.0f) {
            lowUnits *= extent / both;
            highUnits *= extent / both;
        }
    }
    float Map(float s) const {
        // Without a border the position is the edge itself; dividing by low would be 0 / 0.
        if (s <= low) return low > 0.0f ? lowUnits * (s / low) : 0.0f;
        if (s >= spriteSize - high)
            return high > 0.0f ? extent - highUnits * ((spriteSize - s) / high) : extent;
        float middle = spriteSize - low - high;
        if (middle <= 0.0f) return lowUnits;
        return lowUnits + (s - low) / middle * (extent - lowUnits - highUnits);
    }
};

// Maps a sprite-space outline through nine-slicing, splitting edges where they cross a slice line so that
// each piece stays straight.
void SliceOutline(const std::vector<Vector2>& outline, const SliceAxis& ax, const SliceAxis& ay,
                  std::vector<Vector2>& out) {
    out.clear();
    const float xs[2] = {ax.low, ax.spriteSize - ax.high};
    const float ys[2] = {ay.low, ay.spriteSize - ay.high};
    float ts[4];
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i];
        Vector2 b = outline[(i + 1) % outline.size()];
        int n = 0;
        // The product is negative when the ends lie strictly on opposite sides, so an edge that
        // touches or follows a slice line is not split and the divisor is not zero. An edge from x
        // = 0 to 32 with lines at 8 and 24 is cut at 0.25 and 0.75.
        for (float x : xs)
            if ((a.x - x) * (b.x - x) < 0.0f) ts[n++] = (x - a.x) / (b.x - a.x);
        for (float y : ys)
            if ((a.y - y) * (b.y - y) < 0.0f) ts[n++] = (y - a.y) / (b.y - a.y);
        // Cuts on x come before cuts on y in the array; unsorted, the path would run back and
        // forth along the edge.
        for (int a = 1; a < n; ++a)  // at most four: an insertion sort
            for (int b = a; b > 0 && ts[b] < ts[b - 1]; --b) std::swap(ts[b], ts[b - 1]);
        // Just the start is added, because the end is the start of the next edge.
        out.push_back({ax.Map(a.x), ay.Map(a.y)});
        for (int k = 0; k < n; ++k) {
            Vector2 p = a + (b - a) * ts[k];
            out.push_back({ax.Map(p.x), ay.Map(p.y)});
        }
    }
}

}  // namespace

// Contours lie end to end in points, and counts tells where each one stops. Fewer than three
// points enclose nothing, so callers may pass whatever a clip left over, even an empty list.
void Contours::Add(const std::vector<Vector2>& contour) {
    if (contour.size() < 3) return;
    points.insert(points.end(), contour.begin(), contour.end());
    counts.push_back(static_cast<int>(contour.size()));
}

// The shoelace sum: twice the area, positive when the points run counter-clockwise with y up. The
// unit box gives 2.
float SignedArea2(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Keeps the side where Dot(n, p) <= limit. The output is cleared first, so it must not be the
// input vector.
void ClipHalfPlane(const std::vector<Vector2>& in, Vector2 n, float limit, std::vector<Vector2>& out) {
    out.clear();
    if (in.empty()) return;
    for (std::size_t i = 0; i < in.size(); ++i) {
        Vector2 a = in[i];
        Vector2 b = in[(i + 1) % in.size()];
        float da = Vector2::Dot(n, a) - limit;
        float db = Vector2::Dot(n, b) - limit;
        if (da <= 0.0f) out.push_back(a);
        // The signed distances give the crossing: da = -1 and db = 3 cut at -1 / -4 = 0.25 of the
        // edge. Both tests are strict because a point on the line was already kept above and would
        // otherwise appear twice.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// Cuts the polygon by one window edge after another. The window must be convex, in either winding;
// the polygon need not be, and it keeps its own winding. A window without area leaves nothing.
void ClipConvex(const std::vector<Vector2>& in, const std::vector<Vector2>& window,
                std::vector<Vector2>& out) {
    out = in;
    if (window.size() < 3) {
        out.clear();
        return;
    }
    bool ccw = SignedArea2(window) >= 0.0f;
    std::vector<Vector2> scratch;
    for (std::size_t i = 0; i < window.size() && !out.empty(); ++i) {
        Vector2 p = window[i];
        Vector2 q = window[(i + 1) % window.size()];
        // Edges are read counter-clockwise, so that turning one clockwise by a right angle points
        // out of the window. A box's bottom edge (1, 0) gives the normal (0, -1), which keeps what
        // lies above it.
        Vector2 d = ccw ? q - p : p - q;
        Vector2 normal(d.y, -d.x);
        ClipHalfPlane(out, normal, Vector2::Dot(normal, p), scratch);
        out.swap(scratch);
    }
}

void ShapeOutline(SpriteShape shape, float w, float h, float radius, int segments,
                  std::vector<Vector2>& out) {
    out.clear();
    segments = std::clamp(segments, 1, 64);
    switch (shape) {
        case SpriteShape::Rect:
            out = Box(0, 0, w, h);
            return;
        case SpriteShape::RoundedRect: {
            // Half the shorter side is the most a corner can take before neighbouring arcs
            // overlap.
            float r = std::min({radius, w * 0.5f, h * 0.5f});
            if (!(r > 0.0f)) {
                out = Box(0, 0, w, h);
                return;
            }
            const Vector2 centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
            // Starts at the bottom-right corner and goes round counter-clockwise. Both ends of
            // each arc are included, and the straight sides come from joining one arc's last point
            // to the next one's first; 2 segments make 4 * 3 = 12 points.
            for (int corner = 0; corner < 4; ++corner) {
                float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
                for (int k = 0; k <= segments; ++k) {
                    float a = start + 0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments);
                    out.push_back(centres[corner] + Vector2(std::cos(a), std::sin(a)) * r);
                }
            }
            return;
        }
        case SpriteShape::Circle: {
            int n = segments * 4;
            for (int k = 0; k < n; ++k) {
                float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
                out.push_back({w * 0.5f * (1.0f + std::cos(a)), h * 0.5f * (1.0f + std::sin(a))});
            }
            return;
        }
        case SpriteShape::Triangle:
            out = {{0, 0}, {w, 0}, {w * 0.5f, h}};
            return;
        case SpriteShape::Diamond:
            out = {{w * 0.5f, 0}, {w, h * 0.5f}, {w * 0.5f, h}, {0, h * 0.5f}};
            return;
        case SpriteShape::Star:
            // Ten points 36 degrees apart, from the top, alternate between the outer and the inner
            // radius. The result is concave, so it can be clipped by a window but cannot serve as
            // one.
            for (int k = 0; k < 10; ++k) {
                float a = 0.5f * kPi + kPi * static_cast<float>(k) / 5.0f;
                float r = k % 2 == 0 ? 0.5f : 0.5f * 0.382f;
                out.push_back({w * (0.5f + r * std::cos(a)), h * (0.5f + r * std::sin(a))});
            }
            return;
    }
    out = Box(0, 0, w, h);
}

// A quarter of the shorter side, but no more than the smallest border present, so that slicing
// does not stretch the arc along with the middle. A 64 x 32 sprite with borders of 6 gets min(8,
// 6) = 6.
float RoundedCornerRadius(const Sprite& sprite) {
    Vector2 size = sprite.size();
    float r = 0.25f * std::min(size.x, size.y);
    Vector4 b = sprite.border();
    for (float border : {b.x, b.y, b.z, b.w})
        if (border > 0.0f) r = std::min(r, border);
    return std::max(0.0f, r);
}

ImageGeometry ImageGeometry::From(const Image& image, float screenPixelsPerUnit) {
    ImageGeometry g;
    if (const RectTransform* rt = image.rectTransform()) g.rect = rt->rect();
    g.drawn = image.drawnRect();
    g.sprite = image.activeSprite();
    g.type = image.type();
    g.fillMethod = image.fillMethod();
    g.fillOrigin = image.fillOrigin();
    g.fillAmount = image.fillAmount();
    g.fillClockwise = image.fillClockwise();
    g.fillCenter = image.fillCenter();
    float ppu = image.pixelsPerUnit() * image.pixelsPerUnitMultiplier();
    // A ratio that is zero, negative or not finite counts as 1, which keeps the later scaling
    // finite.
    g.unitsPerSpritePixel = Positive(ppu) ? 1.0f / ppu : 1.0f;
    g.screenPixelsPerUnit = Positive(screenPixelsPerUnit) ? screenPixelsPerUnit : 1.0f;
    return g;
}

// Describes the filled part as convex pieces in the unit square, ready to be clip windows. Nothing
// comes out for an amount of zero, below zero or NaN; a full amount is one box whatever the
// method.
void FillRegion(Image::FillMethod method, int origin, float amount, bool clockwise,
                std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    if (!(amount > 0.0f)) return;
    if (amount >= 1.0f) {
        pieces.push_back(Box(0, 0, 1, 1));
        return;
    }
    switch (method) {
        case Image::FillMethod::Horizontal:
            // Origin 1 fills from the far edge: an amount of 0.25 covers x from 0.75 to 1.
            pieces.push_back(origin == 1 ? Box(1.0f - amount, 0, 1, 1) : Box(0, 0, amount, 1));
            return;
        case Image::FillMethod::Vertical:
            pieces.push_back(origin == 1 ? Box(0, 1.0f - amount, 1, 1) : Box(0, 0, 1, amount));
            return;
        default:
            break;
    }
    // Radial fills sweep from a start direction around a pivot; angles are those of the normalized square.
    Vector2 pivot;
    float inward = 0.0f;  // degrees, from the pivot into the rectangle
    float range = 360.0f;
    if (method == Image::FillMethod::Radial90) {
        // Corners in the order bottom-left, top-left, top-right, bottom-right; each angle points
        // along the diagonal to the opposite corner. The mask keeps an origin outside 0 to 3
        // within the tables.
        static const Vector2 kPivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kInward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        pivot = kPivots[origin & 3];
        inward = kInward[origin & 3];
        range = 90.0f;
    } else if (method == Image::FillMethod::Radial180) {
        static const Vector2 kPivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        pivot = kPivots[origin & 3];
        inward = kInward[origin & 3];
        range = 180.0f;
    } else {
        // Radial360 starts pointing at its origin edge: bottom, right, top, left.
        static const float kToward[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        pivot = {0.5f, 0.5f};
        // The half turn cancels the half range applied below, so the sweep starts exactly at the
        // origin edge in both directions.
        inward = kToward[origin & 3] + (clockwise ? -180.0f : 180.0f);
    }
    // The full range is centred on the inward direction and the sweep begins at one end of it.
    // Radial90 from the bottom-left, clockwise at 0.5, starts at 45 + 45 = 90 degrees and ends at
    // 45.
    float start = clockwise ? inward + range * 0.5f : inward - range * 0.5f;
    float sweep = (clockwise ? -1.0f : 1.0f) * range * amount;
    // Each wedge is a triangle, which cannot span half a turn, so the sweep is cut into parts of
    // at most 90 degrees: 216 degrees become three of 72.
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0f)));
    // A wedge's far side is nearest at its middle: at 90 degrees that is 4 * cos(45) = 2.83 from
    // the pivot, still more than the square's diagonal of 1.41.
    constexpr float kReach = 4.0f;  // past every corner of the square from any pivot
    for (int k = 0; k < steps; ++k) {
        float a0 = (start + sweep * static_cast<float>(k) / static_cast<float>(steps)) * kPi / 180.0f;
        float a1 = (start + sweep * static_cast<float>(k + 1) / static_cast<float>(steps)) * kPi / 180.0f;
        pieces.push_back({pivot, pivot + Vector2(std::cos(a0), std::sin(a0)) * kReach,
                          pivot + Vector2(std::cos(a1), std::sin(a1)) * kReach});
    }
}

// Replaces the contents of out, and leaves it empty when the rectangle has no area. Without a
// sprite of usable size the shape is a plain 1 x 1 box.
void BuildImageContours(const ImageGeometry& g, Contours& out) {
    out.Clear();
    Rect rect = g.rect;
    if (!Positive(rect.width) || !Positive(rect.height)) return;
    const Sprite* sprite = g.sprite;
    bool hasSize = sprite && Positive(sprite->size().x) && Positive(sprite->size().y);
    float sw = hasSize ? sprite->size().x : 1.0f;
    float sh = hasSize ? sprite->size().y : 1.0f;
    SpriteShape shape = hasSize ? sprite->shape() : SpriteShape::Rect;
    float cornerRadius = hasSize ? RoundedCornerRadius(*sprite) : 0.0f;

    auto toRect = [&](Vector2 local) {  // local units from the rectangle's corner -> normalized
        return Vector2(local.x / rect.width, local.y / rect.height);
    };
    std::vector<Vector2> outline;
    std::vector<Vector2> mapped;

    Image::Type type = g.type;
    // Without borders there is nothing to hold fixed, and slicing would be a plain stretch.
    if (type == Image::Type::Sliced && !(hasSize && sprite->hasBorder())) type = Image::Type::Simple;

    if (type == Image::Type::Sliced) {
        Vector4 border = sprite->border();
        SliceAxis ax(sw, border.x, border.z, rect.width, g.unitsPerSpritePixel);
        SliceAxis ay(sh, border.y, border.w, rect.height, g.unitsPerSpritePixel);
        float radiusPixels = cornerRadius * g.unitsPerSpritePixel * g.screenPixelsPerUnit;
        if (shape == SpriteShape::Circle)
            radiusPixels = std::max(ax.lowUnits, ay.lowUnits) * g.screenPixelsPerUnit;
        ShapeOutline(shape, sw, sh, cornerRadius, QuarterSegments(radiusPixels), outline);
        SliceOutline(outline, ax, ay, mapped);
        for (Vector2& p : mapped) p = toRect(p);
        out.Add(mapped);
        // The hole is the shape clipped to the middle cell, so it stays inside the outline. It is
        // wound against the outer contour, which makes the windings cancel there; a middle that
        // borders have squeezed to nothing is left out.
        if (!g.fillCenter) {
            std::vector<Vector2> hole;
            ClipConvex(mapped,
                       Box(ax.lowUnits / rect.width, ay.lowUnits / rect.height,
                           1.0f - ax.highUnits / rect.width, 1.0f - ay.highUnits / rect.height),
                       hole);
            if (hole.size() >= 3 && std::fabs(SignedArea2(hole)) > 1e-9f) {
                if ((SignedArea2(hole) > 0.0f) == (SignedArea2(mapped) > 0.0f)) Reverse(hole);
                out.Add(hole);
            }
        }
        return;
    }

    if (type == Image::Type::Tiled && hasSize) {
        float tw = sw * g.unitsPerSpritePixel, th = sh * g.unitsPerSpritePixel;
        // A partly visible last tile counts: a width of 100 with tiles of 32 gives ceil(3.125) =
        // 4. A tile without size gives 0, which leads to the stretched shape below.
        float nx = Positive(tw) ? std::ceil(rect.width / tw) : 0.0f;
        float ny = Positive(th) ? std::ceil(rect.height / th) : 0.0f;
        // Repeated rectangles leave no gaps, so one box covers the same area.
        if (shape == SpriteShape::Rect) {
            out.Add(Box(0, 0, 1, 1));
            return;
        }
        if (nx >= 1.0f && ny >= 1.0f && nx * ny <= static_cast<float>(kMaxTiles)) {
            float tileRadius = cornerRadius * g.unitsPerSpritePixel;
            int segments =
                QuarterSegments(std::max(tileRadius, 0.5f * std::min(tw, th)) * g.screenPixelsPerUnit);
            ShapeOutline(shape, tw, th, tileRadius, segments, outline);
            std::vector<Vector2> clipped;
            const std::vector<Vector2> window = Box(0, 0, rect.width, rect.height);
            for (int j = 0; j < static_cast<int>(ny); ++j)
                for (int i = 0; i < static_cast<int>(nx); ++i) {
                    mapped = outline;
                    for (Vector2& p : mapped)
                        p += Vector2(tw * static_cast<float>(i), th * static_cast<float>(j));
                    // Tiles start at the rectangle's corner, so they can stick out at the far
                    // sides alone, and the rest skip the clip. In the example above the fourth
                    // ends at 128 and is cut at 100.
                    if ((i + 1) * tw > rect.width || (j + 1) * th > rect.height) {
                        ClipConvex(mapped, window, clipped);
                        mapped.swap(clipped);
                    }
                    for (Vector2& p : mapped) p = toRect(p);
                    out.Add(mapped);
                }
            return;
        }
        type = Image::Type::Simple;
    }

    // Simple and filled: the shape stretched over the drawn part of the rectangle.
    Rect d = g.drawn;
    if (!Positive(d.width) || !Positive(d.height)) return;
    float scaleX = d.width / sw, scaleY = d.height / sh;
    // Uses the larger of the two scales, so a shape stretched one way still gets enough segments
    // for its longer curve.
    float radiusPixels = shape == SpriteShape::Circle
                             ? 0.5f * std::max(d.width, d.height) * g.screenPixelsPerUnit
                             : cornerRadius * std::max(scaleX, scaleY) * g.screenPixelsPerUnit;
    ShapeOutline(shape, sw, sh, cornerRadius, QuarterSegments(radiusPixels), outline);
    // Sprite pixels -> normalized coordinates of the drawn part.
    for (Vector2& p : outline) p = Vector2(p.x / sw, p.y / sh);
    // The drawn part may be smaller than the rectangle. With the rectangle at x = -50, 100 wide,
    // and the drawn part at -25, 50 wide, 0 maps to 0.25 and 1 to 0.75.
    auto drawnToRect = [&](Vector2 n) {
        return Vector2((d.x - rect.x + n.x * d.width) / rect.width,
                       (d.y - rect.y + n.y * d.height) / rect.height);
    };
    if (type != Image::Type::Filled) {
        for (Vector2& p : outline) p = drawnToRect(p);
        out.Add(outline);
        return;
    }
    std::vector<std::vector<Vector2>> pieces;
    FillRegion(g.fillMethod, g.fillOrigin, g.fillAmount, g.fillClockwise, pieces);
    // Clipping comes before the mapping, so the fill amount is a share of the drawn part, not of
    // the whole rectangle. In the example above a horizontal fill of 0.2 ends at 0.25 + 0.1 =
    // 0.35. Pieces that miss the shape are dropped by Add.
    for (const auto& piece : pieces) {
        ClipConvex(outline, piece, mapped);
        for (Vector2& p : mapped) p = drawnToRect(p);
        out.Add(mapped);
    }
}

}  // namespace eng::frontend
