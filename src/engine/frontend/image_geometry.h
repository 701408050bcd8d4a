#pragma once
// What an interface image covers, as polygons in its rectangle's normalized coordinates ((0, 0) bottom-left,
// (1, 1) top-right): the sprite's flat shape stretched (simple), nine-sliced with fixed corners (sliced, the
// middle left open without fillCenter), repeated at its native size (tiled) or cut by the fill amount and
// method (filled). The caller maps the points onto the screen through the rectangle's corners.

#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace eng::frontend {

struct Contours {
    std::vector<Vector2> points;
    std::vector<int> counts;  // points per contour, in order

    void Clear() {
        points.clear();
        counts.clear();
    }
    void Add(const std::vector<Vector2>& contour);
    bool empty() const { return counts.empty(); }
};

// Clips a polygon to the half-plane dot(normal, p) <= limit.
void ClipHalfPlane(const std::vector<Vector2>& in, Vector2 normal, float limit, std::vector<Vector2>& out);
// Clips a polygon to a convex polygon (either orientation).
void ClipConvex(const std::vector<Vector2>& in, const std::vector<Vector2>& window,
                std::vector<Vector2>& out);
// Twice the signed area: positive for counter-clockwise (y up).
float SignedArea2(const std::vector<Vector2>& polygon);

// The outline of a sprite shape in a w x h box from (0, 0). `cornerRadius` rounds RoundedRect; `segments` is
// the number of steps a quarter circle is drawn with.
void ShapeOutline(SpriteShape shape, float w, float h, float cornerRadius, int segments,
                  std::vector<Vector2>& out);

// The corner radius of a rounded sprite, in sprite pixels: a quarter of its shorter side, kept inside its
// border.
float RoundedCornerRadius(const Sprite& sprite);

struct ImageGeometry {
    Rect rect;   // the rectangle in local units
    Rect drawn;  // the part the sprite covers (preserveAspect), local units
    const Sprite* sprite = nullptr;
    Image::Type type = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    float unitsPerSpritePixel = 1.0f;  // local units one sprite pixel spans when sliced or tiled
    float screenPixelsPerUnit = 1.0f;  // how finely curves need to be drawn

    static ImageGeometry From(const Image& image, float screenPixelsPerUnit);
};

// The area of the normalized rectangle [0, 1]^2 that a fill keeps, as convex pieces.
void FillRegion(Image::FillMethod method, int origin, float amount, bool clockwise,
                std::vector<std::vector<Vector2>>& pieces);

void BuildImageContours(const ImageGeometry& image, Contours& out);

}  // namespace eng::frontend
