/*
 * Turns one interface item at a time into raster calls, flipping the interface's upward y to the
 * buffer's downward y on the way. Draw checks the item, narrows the clip and passes it to the
 * image path, the text path or both. Images become a filled rectangle or contours mapped by
 * MapToBuffer; texts become cached glyph bitmaps or plain blocks set at a pen position. Both paths
 * rely on bufferHeight_, which Draw sets first, and the scratch vectors are members reused from
 * item to item, so calls on one renderer must not overlap.
 */
#include "engine/frontend/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng::frontend {

namespace {

// An item without a root canvas counts as screen space.
bool WorldItem(const UIDrawItem& item) {
    return item.rootCanvas && !item.rootCanvas->isScreenSpace();
}

// Blends along two edges from corner 0: u runs toward corner 3 and v toward corner 1. Corner 2 is
// not read, so the item is taken to be a parallelogram; (0.5, 0.5) gives its centre.
Vector3 Corner(const UIDrawItem& item, Vector2 uv) {
    const auto& c = item.corners;
    return c[0] + (c[3] - c[0]) * uv.x + (c[1] - c[0]) * uv.y;
}

// The clip rectangle of a mask in buffer pixels, or everything.
PixelRect ClipFor(const UIDrawItem& item, int height) {
    if (!item.clipped) return {0, 0, Framebuffer::kMaxSide, Framebuffer::kMaxSide};
    const Rect& r = item.clipRect;
    float h = static_cast<float>(height);
    // Flipping y swaps the bounds: in a buffer 800 high, a mask from y 100 to 300 covers 500 to
    // 700.
    return PixelRect::Covering(r.xMin(), h - r.yMax(), r.xMax(), h - r.yMin());
}

// The comparison is exact, so a slightly turned rectangle goes through contours. A half turn or a
// mirrored one still passes, which is why DrawImage sorts the corners with min and max.
bool AxisAligned(const UIDrawItem& item) {
    const auto& c = item.corners;
    return c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
}

// World-space interface lies on its canvas: it is hidden by what stands in front but never hides anything
// itself.
DepthPlane CanvasPlane(DepthPlane plane) {
    // The bias grows with c and keeps a small floor where c is near zero: c = 0.5 gives 0.00006.
    plane.bias = std::fabs(plane.c) * 1e-4f + 1e-5f;
    plane.write = false;
    return plane;
}

}  // namespace

void UIRenderer::Draw(Raster& raster, const UIDrawItem& item, const Projector* projector) {
    // The negated comparison rejects a NaN alpha along with zero and negative ones.
    if (!item.graphic || !(item.color.a > 0.0f)) return;
    for (const Vector3& c : item.corners)
        if (!Finite(c)) return;
    bool world = WorldItem(item);
    if (world && !projector) return;
    bufferHeight_ = static_cast<float>(raster.height());
    PixelRect saved = raster.clip();
    // A mask can only narrow the clip already in force. That clip is put back at the end, so the
    // mask does not carry over to the next item; the early return comes before anything is
    // changed.
    PixelRect clip = saved.Intersect(ClipFor(item, raster.height()));
    if (clip.empty()) return;
    raster.SetClip(clip);
    // A screen item gets a null projector even if the caller passed one, because from here on null
    // is what marks screen space.
    if (item.image) DrawImage(raster, item, world ? projector : nullptr);
    if (item.text) DrawText(raster, item, world ? projector : nullptr);
    raster.SetClip(saved);
}

bool UIRenderer::MapToBuffer(const UIDrawItem& item, const Projector* projector, const Contours& in,
                             Contours& out, DepthPlane& plane, bool& hasPlane) {
    out.Clear();
    hasPlane = false;
    std::size_t at = 0;
    // Contours are stored end to end in one point array; the offset moves on before any branch so
    // that a contour left out does not shift the next.
    for (int count : in.counts) {
        const Vector2* points = in.points.data() + at;
        at += static_cast<std::size_t>(count);
        if (!projector) {
            for (int k = 0; k < count; ++k) {
                Vector3 p = Corner(item, points[k]);
                out.points.push_back({p.x, bufferHeight_ - p.y});
            }
            out.counts.push_back(count);
            continue;
        }
        world_.clear();
        for (int k = 0; k < count; ++k) world_.push_back(projector->ToCamera(Corner(item, points[k])));
        if (projector->ProjectPolygon(world_.data(), count, projected_, &nearness_)) {
            // All contours lie in the item's one flat rectangle, so the first that yields a plane
            // serves for the whole item.
            if (!hasPlane && DepthPlane::Through(projected_, nearness_, plane)) {
                plane = CanvasPlane(plane);
                hasPlane = true;
            }
            out.points.insert(out.points.end(), projected_.begin(), projected_.end());
            // Counted from the projected points, since projection can return a different number
            // than went in.
            out.counts.push_back(static_cast<int>(projected_.size()));
        }
    }
    return !out.empty();
}

void UIRenderer::DrawImage(Raster& raster, const UIDrawItem& item, const Projector* projector) {
    const Image& image = *item.image;
    const Sprite* sprite = image.activeSprite();
    Color color = sprite ? sprite->color() * item.color : item.color;
    if (!(color.a > 0.0f)) return;
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Rect rect = rt->rect();
    // The width divides below, so zero must stop here; NaN fails the test too.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;

    // How many screen pixels one local unit spans, for the fineness of curves.
    float pixelsPerUnit = 1.0f;
    if (!projector) {
        // Corner 0 to corner 3 is the width on screen: 200 pixels across a rectangle 100 units
        // wide gives 2.
        pixelsPerUnit = (item.corners[3] - item.corners[0]).magnitude() / rect.width;
    } else {
        Vector3 centre = projector->ToCamera(Corner(item, {0.5f, 0.5f}));
        pixelsPerUnit = projector->PixelsPerUnitAt(centre.z) *
                        (item.corners[3] - item.corners[0]).magnitude() / rect.width;
    }

    // Plain rectangles on the screen, by far the most common, fill directly.
    bool plain = (!sprite || sprite->shape() == SpriteShape::Rect) && !projector && AxisAligned(item) &&
                 (image.type() == Image::Type::Simple || image.type() == Image::Type::Tiled ||
                  (image.type() == Image::Type::Sliced && image.fillCenter()) ||
                  (image.type() == Image::Type::Filled && image.fillAmount() >= 1.0f)) &&
                 !image.preserveAspect();
    // Only images that cover their whole rectangle qualify. A sliced one without its centre, a
    // partly filled one or one keeping its aspect needs contours.
    if (plain) {
        const auto& c = item.corners;
        raster.FillRect(std::min(c[0].x, c[2].x), bufferHeight_ - std::max(c[0].y, c[2].y),
                        std::max(c[0].x, c[2].x), bufferHeight_ - std::min(c[0].y, c[2].y), color);
        return;
    }
    BuildImageContours(ImageGeometry::From(image, pixelsPerUnit), local_);
    if (local_.empty()) return;
    // Contour points come in the rectangle's normalized coordinates measured from its corner.
    DepthPlane plane;
    bool hasPlane = false;
    if (MapToBuffer(item, projector, local_, mapped_, plane, hasPlane))
        raster.FillContours(mapped_.points, mapped_.counts, color, hasPlane ? &plane : nullptr);
}

void UIRenderer::DrawText(Raster& raster, const UIDrawItem& item, const Projector* projector) {
    const Text& text = *item.text;
    const RectTransform* rt = text.rectTransform();
    const std::shared_ptr<Font>& font = text.font();
    if (!rt || !font || text.text().empty()) return;
    const TextLayout& layout = text.layout();
    std::size_t lines = std::min(text.visibleLineCount(), layout.lines.size());
    if (lines == 0) return;
    const Matrix4x4& toWorld = rt->localToWorldMatrix();
    // Glyph size follows the transformed x unit alone; a different scale along y does not enter
    // it.
    Vector3 unitX = toWorld.MultiplyVector({1, 0, 0});
    Vector2 origin = text.blockOrigin();

    // Pixels per local unit where the text stands.
    float scale = unitX.magnitude();
    if (projector) {
        // The depth of the block's origin sets one size for the whole text, even on a tilted
        // canvas.
        Vector3 centre = projector->ToCamera(toWorld.MultiplyPoint3x4({origin.x, origin.y, 0}));
        scale *= projector->PixelsPerUnitAt(centre.z);
    }
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;

    for (std::size_t l = 0; l < lines; ++l) {
        const TextLine& line = layout.lines[l];
        // Top and ascent count downward while local y goes up: an origin at 50, a top of 20 and an
        // ascent of 16 put the baseline at 14.
        float baseline = origin.y - line.top - line.ascent;
        float left = text.lineX(l);
        for (std::size_t k = 0; k < line.glyphCount; ++k) {
            const PlacedGlyph& g = layout.glyphs[line.firstGlyph + k];
            // Blanks draw nothing, and skipping them moves nothing because each glyph carries its
            // own x.
            if (g.codePoint == U' ' || g.codePoint == U'\t' || g.codePoint == 0x3000) continue;
            Vector3 world = toWorld.MultiplyPoint3x4({left + g.x, baseline, 0});
            Vector2 pen;
            DepthPlane plane;
            if (!projector) {
                pen = {world.x, bufferHeight_ - world.y};
            } else if (!projector->Project(world, pen)) {
                continue;
            } else {
                // Depth is taken at the pen point of each glyph, with no plane fitted through the
                // points as for images.
                plane.c = projector->Nearness(projector->ToCamera(world).z);
                plane = CanvasPlane(plane);
            }
            // Far off the picture either way; also keeps the rounding below in range.
            if (std::fabs(pen.x) > 1e6f || std::fabs(pen.y) > 1e6f) continue;
            Color color = item.color;
            // A glyph's own colour replaces the item's, but its alpha is still multiplied by the
            // item's so that fading works: 0.5 times 0.5 gives 0.25.
            if (g.hasColor) color = Color(g.color.r, g.color.g, g.color.b, g.color.a * item.color.a);
            float size = static_cast<float>(g.size) * scale;
            if (!(size >= 1.0f) || size > static_cast<float>(GlyphCache::kMaxPixelSize)) continue;
            int px = static_cast<int>(std::lround(size));
            const auto& faces = font->faces(g.bold);
            if (font->usesFixedMetrics() || g.face < 0 || static_cast<std::size_t>(g.face) >= faces.size()) {
                // No font file to draw with: a block where the glyph would stand keeps the text readable as
                // text.
                float w = static_cast<float>(g.advance) * scale * 0.8f;
                // The block stands on the baseline: at size 20 it is 14 pixels tall, and an
                // advance of 10 units at scale 2 makes it 16 wide.
                const Vector2 block[4] = {{pen.x, pen.y - size * 0.7f},
                                          {pen.x + w, pen.y - size * 0.7f},
                                          {pen.x + w, pen.y},
                                          {pen.x, pen.y}};
                raster.FillPolygon(block, color, projector ? &plane : nullptr);
                continue;
            }
            const GlyphBitmap* bitmap =
                glyphs_.Get(faces[static_cast<std::size_t>(g.face)], g.codePoint, px, g.italic);
            if (!bitmap || bitmap->width == 0) continue;
            // The bitmap is placed from the rounded pen: a pen y of 100.4 with a top of 12 starts
            // at row 88.
            int x = static_cast<int>(std::lround(pen.x)) + bitmap->left;
            int y = static_cast<int>(std::lround(pen.y)) - bitmap->top;
            raster.BlendCoverage(x, y, bitmap->coverage.data(), bitmap->width, bitmap->height, bitmap->width,
                                 color, projector ? &plane : nullptr);
        }
    }
}

}  // namespace eng::frontend
