/*
 * Turns rectangles, closed contours and coverage maps into runs of pixels, either at once or by
 * way of a DrawList. Drawing calls settle colour, clip and depth plane first, then append a
 * command or fill; contours take a two-sided row walk when one span per row suffices and a general
 * edge scan otherwise. To execute a list, its command indices are sorted into horizontal bands in
 * recording order, and Replay runs them through a fresh Raster clipped to the band. Rows are
 * indexed without checks, so clip_ must stay within the picture and the depth buffer must match
 * its size.
 */
#include "engine/frontend/raster.h"

#include "engine/frontend/band_workers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::frontend {

namespace {

// Pixel index of the first centre at or after a coordinate. The value is clamped first so that a far-away
// vertex cannot overflow the conversion.
int FirstCentre(float v, int low, int high) {
    // Amounts to the ceiling of v - 0.5: 2.5 gives pixel 2, whose centre is exactly there, and 2.6
    // gives 3. Infinities are clamped, but NaN would pass through std::clamp into the integer
    // conversion, so coordinates are tested for finiteness beforehand.
    float c = std::clamp(v - 0.5f, static_cast<float>(low) - 1.0f, static_cast<float>(high) + 1.0f);
    int i = static_cast<int>(c);  // truncates toward zero; one up when that fell short
    return i + (static_cast<float>(i) < c ? 1 : 0);
}

// A contour whose edges turn from going down to going up (by y) only twice crosses every row at most twice:
// one span per row, from the leftmost crossing to the rightmost.
bool OneSpanPerRow(std::span<const Vector2> p) {
    // Horizontal edges are skipped, as they have no direction in y. A square's edges run flat,
    // down, flat, up: one change in the first loop and one where the loop closes, so 2. A W shape
    // has more and fails.
    int changes = 0;
    float last = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        float dy = p[(i + 1) % p.size()].y - p[i].y;
        if (dy == 0.0f) continue;
        if (last != 0.0f && (dy > 0.0f) != (last > 0.0f)) ++changes;
        last = dy;
    }
    // The change from the last edge back to the first closes the loop.
    for (std::size_t i = 0; i < p.size(); ++i) {
        float dy = p[(i + 1) % p.size()].y - p[i].y;
        if (dy == 0.0f) continue;
        if ((dy > 0.0f) != (last > 0.0f)) ++changes;
        break;
    }
    // A contour with no height has 0 changes and passes as well; the row walk then finds no rows
    // to fill.
    return changes <= 2;
}

// Pixels [from, to) of a row, already clipped by the caller. At full alpha the old pixels don't
// matter, so the run is written outright with a destination alpha of 255.
void FillSpan(Rgba8* row, int from, int to, Rgba8 src, unsigned alpha) {
    if (alpha >= 255) {
        Rgba8 solid{src.r, src.g, src.b, 255};
        std::fill(row + from, row + to, solid);
        return;
    }
    for (int x = from; x < to; ++x) BlendPixel(row[x], src, alpha);
}

}  // namespace

PixelRect PixelRect::Covering(float left, float top, float right, float bottom) {
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom)))
        return {};
    // The same rounding on all four sides makes the rectangle half-open: left 0.5 and right 2.5
    // give [0, 2), so the centre at 0.5 is in and the one at 2.5 is out. Far coordinates end up
    // just beyond the largest picture side, for the caller to intersect with a clip.
    constexpr int kFar = Framebuffer::kMaxSide;
    return {FirstCentre(left, -kFar, kFar), FirstCentre(top, -kFar, kFar), FirstCentre(right, -kFar, kFar),
            FirstCentre(bottom, -kFar, kFar)};
}

void DepthBuffer::Resize(int width, int height) {
    // Negative sizes become 0. The product below is taken in size_t, so large sides don't overflow
    // an int.
    width_ = std::clamp(width, 0, Framebuffer::kMaxSide);
    height_ = std::clamp(height, 0, Framebuffer::kMaxSide);
    values_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

// Leaves bias and write as the caller set them. When there are too few points, or they are nearly
// in line, out is not touched at all.
bool DepthPlane::Through(std::span<const Vector2> p, std::span<const float> d, DepthPlane& out) {
    if (p.size() < 3 || d.size() < p.size()) return false;
    // The widest triangle of the first point with two others gives the steadiest plane; long outlines are
    // sampled, not searched through.
    float best = 0.0f;
    std::size_t bi = 0, bj = 0;
    // Up to 15 points the step is 1 and all pairs are tried; with 64 points it is 8, which keeps
    // the number of pairs small.
    std::size_t step = std::max<std::size_t>(1, p.size() / 8);
    for (std::size_t i = 1; i + 1 < p.size(); i += step)
        for (std::size_t j = i + 1; j < p.size(); j += step) {
            // The cross product, twice the triangle's area. It becomes the divisor below, so a
            // larger one magnifies rounding errors less.
            float area =
                std::fabs((p[i].x - p[0].x) * (p[j].y - p[0].y) - (p[j].x - p[0].x) * (p[i].y - p[0].y));
            if (area > best) {
                best = area;
                bi = i;
                bj = j;
            }
        }
    if (!(best > 1e-6f)) return false;
    // Solves the two edge equations by Cramer's rule. Points (0,0), (4,0), (0,2) with nearness 1,
    // 3, 2 give det 8, a = (2*2 - 1*0)/8 = 0.5, b = (4*1 - 0*2)/8 = 0.5 and c = 1; at (4,0) that
    // yields 3 again.
    float x1 = p[bi].x - p[0].x, y1 = p[bi].y - p[0].y, z1 = d[bi] - d[0];
    float x2 = p[bj].x - p[0].x, y2 = p[bj].y - p[0].y, z2 = d[bj] - d[0];
    float det = x1 * y2 - x2 * y1;
    out.a = (z1 * y2 - z2 * y1) / det;
    out.b = (x1 * z2 - x2 * z1) / det;
    out.c = d[0] - out.a * p[0].x - out.b * p[0].y;
    return std::isfinite(out.a) && std::isfinite(out.b) && std::isfinite(out.c);
}

Raster::Raster(Framebuffer& target) : target_(target) {
    ResetClip();
}

// Appends to whatever the list already holds. Both the picture and the list are kept by reference,
// so they must outlive this object.
Raster::Raster(Framebuffer& target, DrawList& record) : target_(target), record_(&record) {
    ResetClip();
}

// A buffer of another size counts as none; shapes with a depth plane are then drawn without the
// test.
void Raster::SetDepthBuffer(DepthBuffer* depth) {
    depth_ =
        depth && depth->width() == target_.width() && depth->height() == target_.height() ? depth : nullptr;
    // The list has one buffer for all its commands. Passing null leaves it there, because commands
    // recorded earlier still need it for their replay.
    if (record_ && depth_) record_->depth_ = depth_;
}

void Raster::Clear(Rgba8 color) {
    if (record_) {
        DrawList::Command c;
        c.op = DrawList::Op::Clear;
        c.fill = color;
        // A clear touches the whole clip, so the clip also serves as the bounds that pick its
        // bands.
        c.clip = c.bounds = clip_;
        record_->commands_.push_back(c);
        return;
    }
    for (int y = clip_.y0; y < clip_.y1; ++y)
        std::fill(target_.row(y) + clip_.x0, target_.row(y) + clip_.x1, color);
}

// Minus infinity is farther than any finite nearness, so the first surface drawn on a cleared
// pixel passes the test.
void Raster::ClearDepth() {
    if (!depth_) return;
    if (record_) {
        DrawList::Command c;
        c.op = DrawList::Op::ClearDepth;
        c.useDepth = true;
        c.clip = c.bounds = clip_;
        record_->commands_.push_back(c);
        return;
    }
    for (int y = clip_.y0; y < clip_.y1; ++y)
        std::fill(depth_->row(y) + clip_.x0, depth_->row(y) + clip_.x1,
                  -std::numeric_limits<float>::infinity());
}

// Needs depth_ to be set and a span already clipped. On equal nearness the later shape wins, since
// the test is "at least as near".
void Raster::FillSpanDepth(int y, int from, int to, Rgba8 src, const DepthPlane& plane) {
    Rgba8* row = target_.row(y);
    float* z = depth_->row(y);
    float cy = static_cast<float>(y) + 0.5f;
    // Nearness at the first pixel's centre with the bias included; moving one pixel right adds
    // plane.a, so the loops need one addition per pixel.
    float d = plane.a * (static_cast<float>(from) + 0.5f) + plane.b * cy + plane.c + plane.bias;
    if (src.a == 255 && plane.write) {
        const Rgba8 solid{src.r, src.g, src.b, 255};
        for (int x = from; x < to; ++x, d += plane.a)
            if (d >= z[x]) {
                row[x] = solid;
                // The bias helps in the test but is not stored. With 0.50 in the buffer, a surface
                // at 0.49 and bias 0.02 passes as 0.51 and leaves 0.49, so stacked pictures don't
                // creep nearer.
                z[x] = d - plane.bias;
            }
        return;
    }
    for (int x = from; x < to; ++x, d += plane.a) {
        if (d < z[x]) continue;
        BlendPixel(row[x], src, src.a);
        if (plane.write) z[x] = d - plane.bias;
    }
}

namespace {

// One side of a contour followed down its edges, its crossing moved along row by row.
struct Chain {
    std::span<const Vector2> p;
    // The current edge runs from p[at] down to p[next].
    std::size_t at, next;
    int step;  // +1 or -1 round the contour
    float x = 0.0f, slope = 0.0f;

    // Moves onto the edge that spans the row centre cy; false when there is none.
    bool Enter(float cy) {
        std::size_t n = p.size();
        // Edges that end at or above the row centre are passed over, so an edge covers its top end
        // but not its bottom one. The guard stops the walk after one trip round the contour.
        for (std::size_t guard = 0; p[next].y <= cy && guard < n; ++guard) {
            at = next;
            // A step of -1 wraps in unsigned arithmetic and comes out right because n is added:
            // from 0 with n = 4 the result is 3.
            next = (next + n + static_cast<std::size_t>(step)) % n;
        }
        // Refuses flat or rising edges and those starting below the row, which also keeps the
        // division from seeing zero.
        float h = p[next].y - p[at].y;
        if (!(h > 0.0f) || cy < p[at].y) return false;
        slope = (p[next].x - p[at].x) / h;
        // Interpolated from the edge's start, so rounding gathered by row steps is dropped. For
        // (2,1) to (6,3) at cy = 1.5 the slope is 2 and x is 3.
        x = p[at].x + (cy - p[at].y) * slope;
        return true;
    }
};

}  // namespace

// Expects a finite contour of at least three points that passed OneSpanPerRow. Two chains start at
// the topmost point and go down opposite ways round; each row is filled between them.
void Raster::FillSingleSpanRows(std::span<const Vector2> p, Rgba8 src, const DepthPlane* depth) {
    std::size_t n = p.size();
    std::size_t top = 0, bottom = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (p[i].y < p[top].y) top = i;
        if (p[i].y > p[bottom].y) bottom = i;
    }
    constexpr int kFar = Framebuffer::kMaxSide;
    // Rows above the clip are never walked; the first Enter skips directly to the edges at y0.
    int y0 = std::max(clip_.y0, FirstCentre(p[top].y, -kFar, kFar));
    int y1 = std::min(clip_.y1, FirstCentre(p[bottom].y, -kFar, kFar));
    if (y0 >= y1) return;
    Chain a{p, top, (top + 1) % n, 1};
    Chain b{p, top, (top + n - 1) % n, -1};
    float cy = static_cast<float>(y0) + 0.5f;
    bool ok = a.Enter(cy) && b.Enter(cy);
    for (int y = y0; y < y1; ++y, cy += 1.0f) {
        // A new edge begins above this row's centre: take it up (and the exact crossing with it).
        if (!ok || cy >= p[a.next].y || cy >= p[b.next].y) {
            ok = a.Enter(cy) && b.Enter(cy);
            if (!ok) continue;
        }
        // The chains may swap sides where a contour crosses itself, so left and right are sorted
        // out anew in each row.
        float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        // Both crossings move to the next row before the span is tested; otherwise a row lying
        // outside the clip would leave them one row behind.
        a.x += a.slope;
        b.x += b.slope;
        int from = std::max(clip_.x0, FirstCentre(left, -kFar, kFar));
        int to = std::min(clip_.x1, FirstCentre(right, -kFar, kFar));
        if (from >= to) continue;
        if (depth)
            FillSpanDepth(y, from, to, src, *depth);
        else
            FillSpan(target_.row(y), from, to, src, src.a);
    }
}

void Raster::SetClip(const PixelRect& clip) {
    // Keeping the clip inside the picture is what allows the fill loops to index rows and columns
    // directly.
    clip_ = clip.Intersect({0, 0, target_.width(), target_.height()});
}

void Raster::ResetClip() {
    clip_ = {0, 0, target_.width(), target_.height()};
}

// The sides may come in either order. Rectangles neither test nor change the depth buffer.
void Raster::FillRect(float left, float top, float right, float bottom, Color color) {
    Rgba8 src = ToRgba8(color);
    if (src.a == 0) return;
    PixelRect area = PixelRect::Covering(std::min(left, right), std::min(top, bottom), std::max(left, right),
                                         std::max(top, bottom))
                         .Intersect(clip_);
    if (area.empty()) return;
    if (record_) {
        DrawList::Command c;
        c.op = DrawList::Op::Rect;
        c.color = color;
        c.clip = clip_;
        c.bounds = area;
        // The unrounded sides are stored, and replay rounds them again under the band's narrower
        // clip, which gives the same pixel edges.
        c.rect[0] = left, c.rect[1] = top, c.rect[2] = right, c.rect[3] = bottom;
        record_->commands_.push_back(c);
        return;
    }
    for (int y = area.y0; y < area.y1; ++y) FillSpan(target_.row(y), area.x0, area.x1, src, src.a);
}

void Raster::FillPolygon(std::span<const Vector2> points, Color color, const DepthPlane* depth) {
    // The local count serves as a one-entry list of contours; recording copies it, so it need not
    // outlive the call.
    int count = static_cast<int>(points.size());
    FillContours(points, std::span<const int>(&count, 1), color, depth);
}

void Raster::FillContours(std::span<const Vector2> points, std::span<const int> counts, Color color,
                          const DepthPlane* depth) {
    Rgba8 src = ToRgba8(color);
    if (src.a == 0 || clip_.empty()) return;
    // FillSpanDepth uses depth_ without a check, so a plane is dropped here when there is no
    // buffer.
    if (!depth_) depth = nullptr;
    if (record_) {
        Record(points, counts, color, depth);
        return;
    }
    // Convex faces and the interface's shapes, nearly everything drawn, take the short way.
    if (counts.size() == 1 && counts[0] >= 3 && static_cast<std::size_t>(counts[0]) <= points.size()) {
        std::span<const Vector2> contour = points.first(static_cast<std::size_t>(counts[0]));
        bool finite = true;
        for (const Vector2& p : contour) finite = finite && Finite(p);
        if (!finite) return;
        // Convexity isn't needed for the short way: a contour with dents to the side still
        // qualifies if it goes down once and up once.
        if (OneSpanPerRow(contour)) {
            FillSingleSpanRows(contour, src, depth);
            return;
        }
    }
    // The edge list is reused between calls and holds all contours together, so that the winding
    // of a hole can cancel that of its surround.
    edges_.clear();
    std::size_t at = 0;
    for (int n : counts) {
        // Counts that are negative or run past the points abandon the whole shape before a pixel
        // is drawn.
        if (n < 0 || at + static_cast<std::size_t>(n) > points.size()) return;
        AddContour(points.subspan(at, static_cast<std::size_t>(n)));
        at += static_cast<std::size_t>(n);
    }
    FillEdges(color, depth);
}

void Raster::AddContour(std::span<const Vector2> points) {
    if (points.size() < 3) return;
    for (const Vector2& p : points)
        if (!Finite(p)) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i];
        Vector2 b = points[(i + 1) % points.size()];
        // A flat edge crosses no row centre, and its slope would divide by zero.
        if (a.y == b.y) continue;
        Edge e;
        // The direction must be taken before the swap, which turns all edges to run downwards.
        e.winding = a.y < b.y ? 1 : -1;
        if (a.y > b.y) std::swap(a, b);
        e.x0 = a.x;
        e.y0 = a.y;
        e.x1 = b.x;
        e.y1 = b.y;
        e.slope = (b.x - a.x) / (b.y - a.y);
        edges_.push_back(e);
    }
}

// For each row, collects the crossings of all edges, sorts them by x and fills wherever the
// running winding sum is not zero.
void Raster::FillEdges(Color color, const DepthPlane* depth) {
    if (!depth_) depth = nullptr;
    if (edges_.empty()) return;
    float top = edges_.front().y0, bottom = edges_.front().y1;
    for (const Edge& e : edges_) {
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    constexpr int kFar = Framebuffer::kMaxSide;
    int y0 = std::max(clip_.y0, FirstCentre(top, -kFar, kFar));
    int y1 = std::min(clip_.y1, FirstCentre(bottom, -kFar, kFar));
    Rgba8 src = ToRgba8(color);
    for (int y = y0; y < y1; ++y) {
        float cy = static_cast<float>(y) + 0.5f;
        crossings_.clear();
        // The top end counts and the bottom end doesn't, so a vertex joining two downward edges
        // gives one crossing, not two.
        for (const Edge& e : edges_)
            if (cy >= e.y0 && cy < e.y1) crossings_.push_back({e.x0 + (cy - e.y0) * e.slope, e.winding});
        if (crossings_.size() < 2) continue;
        std::sort(crossings_.begin(), crossings_.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        Rgba8* row = target_.row(y);
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings_.size(); ++i) {
            // Crossings 0, 3, 7, 10 with windings +1, -1, +1, -1 give sums 1, 0, 1: 0 to 3 and 7
            // to 10 are filled and the hole stays open. With +1, +1, -1, -1 the sums are 1, 2, 1
            // and it is filled.
            winding += crossings_[i].winding;
            if (winding == 0) continue;
            int from = std::max(clip_.x0, FirstCentre(crossings_[i].x, -kFar, kFar));
            // One span ends on the same rounded pixel where the next begins, so neighbouring spans
            // of a translucent shape don't blend a pixel twice.
            int to = std::min(clip_.x1, FirstCentre(crossings_[i + 1].x, -kFar, kFar));
            if (from >= to) continue;
            if (depth)
                FillSpanDepth(y, from, to, src, *depth);
            else
                FillSpan(row, from, to, src, src.a);
        }
    }
}

void Raster::BlendCoverage(int x, int y, const std::uint8_t* coverage, int w, int h, int pitch, Color color,
                           const DepthPlane* depth) {
    if (!depth_) depth = nullptr;
    Rgba8 src = ToRgba8(color);
    if (src.a == 0 || !coverage || w <= 0 || h <= 0) return;
    if (record_) {
        PixelRect area = PixelRect{x, y, x + w, y + h}.Intersect(clip_);
        if (area.empty()) return;
        DrawList::Command c;
        c.op = DrawList::Op::Coverage;
        c.color = color;
        c.clip = clip_;
        c.bounds = area;
        c.useDepth = depth != nullptr;
        if (depth) c.plane = *depth;
        // Only the pointer is kept, unlike contour points, which are copied into the list.
        c.coverage = coverage;
        c.x = x, c.y = y, c.w = w, c.h = h, c.pitch = pitch;
        record_->commands_.push_back(c);
        return;
    }
    int fromX = std::max(clip_.x0, x), toX = std::min(clip_.x1, x + w);
    int fromY = std::max(clip_.y0, y), toY = std::min(clip_.y1, y + h);
    for (int py = fromY; py < toY; ++py) {
        // Counted from the map's own top, not the clipped one: with y = -3 and the clip starting
        // at 0, the first row read is map row 3.
        const std::uint8_t* cov = coverage + static_cast<std::ptrdiff_t>(py - y) * pitch;
        Rgba8* row = target_.row(py);
        float* z = depth ? depth_->row(py) : nullptr;
        for (int px = fromX; px < toX; ++px) {
            unsigned c = cov[px - x];
            // Pixels without coverage are left out before the depth test, so the empty parts of a
            // map don't hide what is drawn behind them later.
            if (c == 0) continue;
            if (z) {
                float d = depth->a * (static_cast<float>(px) + 0.5f) +
                          depth->b * (static_cast<float>(py) + 0.5f) + depth->c;
                if (d + depth->bias < z[px]) continue;
                if (depth->write) z[px] = d;
            }
            // Scales the colour's alpha by the coverage, rounded: 255 keeps src.a as it is, while
            // 128 with an alpha of 128 gives 64.
            BlendPixel(row[px], src, (c * src.a + 127) / 255);
        }
    }
}

// Checks the contours, works out which pixels they can reach and copies them into the list's
// shared arrays. Shapes that miss the clip are not stored.
void Raster::Record(std::span<const Vector2> points, std::span<const int> counts, Color color,
                    const DepthPlane* depth) {
    DrawList& list = *record_;
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    std::size_t at = 0;
    for (int n : counts) {
        if (n < 0 || at + static_cast<std::size_t>(n) > points.size()) return;
        at += static_cast<std::size_t>(n);
    }
    for (std::size_t i = 0; i < at; ++i) {
        const Vector2& p = points[i];
        if (!Finite(p)) return;  // drawn as nothing anyway
        if (!any) {
            left = right = p.x;
            top = bottom = p.y;
            any = true;
        }
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    if (!any) return;
    // The margin of a pixel on each side makes the bounds generous. A band may thus receive a
    // shape that doesn't quite reach it, and its clip then cuts the drawing off.
    PixelRect area =
        PixelRect::Covering(left - 1.0f, top - 1.0f, right + 1.0f, bottom + 1.0f).Intersect(clip_);
    if (area.empty()) return;
    DrawList::Command c;
    c.op = DrawList::Op::Contours;
    c.color = color;
    c.clip = clip_;
    c.bounds = area;
    c.useDepth = depth != nullptr;
    if (depth) c.plane = *depth;
    // Offsets rather than pointers, since the arrays may move as they grow; they must be taken
    // before the inserts. With 10 points and 2 counts stored, a triangle gets firstPoint 10,
    // firstCount 2 and contourCount 1.
    c.firstPoint = static_cast<std::uint32_t>(list.points_.size());
    c.firstCount = static_cast<std::uint32_t>(list.counts_.size());
    c.contourCount = static_cast<std::uint32_t>(counts.size());
    list.points_.insert(list.points_.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(at));
    list.counts_.insert(list.counts_.end(), counts.begin(), counts.end());
    list.commands_.push_back(c);
}

// ---- the draw list
// ----------------------------------------------------------------------------------------------

void DrawList::Clear() {
    commands_.clear();
    points_.clear();
    counts_.clear();
    // The buffer is forgotten too, so a Raster that goes on recording into this list must call
    // SetDepthBuffer again before depth-tested shapes.
    depth_ = nullptr;
}

void DrawList::Replay(Framebuffer& target, const PixelRect& band,
                      const std::vector<std::uint32_t>& commands) const {
    // Each replay has its own Raster and with it its own edge and crossing scratch, so bands drawn
    // at the same time share neither.
    Raster raster(target);
    for (std::uint32_t index : commands) {
        const Command& c = commands_[index];
        // The recorded clip cut down to the band keeps writes to the picture and the depth buffer
        // within the band's rows.
        raster.SetClip(c.clip.Intersect(band));
        raster.SetDepthBuffer(c.useDepth ? depth_ : nullptr);
        const DepthPlane* plane = c.useDepth ? &c.plane : nullptr;
        switch (c.op) {
            case Op::Clear:
                raster.Clear(c.fill);
                break;
            case Op::ClearDepth:
                raster.ClearDepth();
                break;
            case Op::Rect:
                raster.FillRect(c.rect[0], c.rect[1], c.rect[2], c.rect[3], c.color);
                break;
            case Op::Contours:
                // The point span runs on to the end of the shared array; the counts decide how
                // many points are used.
                raster.FillContours(std::span<const Vector2>(points_).subspan(c.firstPoint),
                                    std::span<const int>(counts_).subspan(c.firstCount, c.contourCount),
                                    c.color, plane);
                break;
            case Op::Coverage:
                raster.BlendCoverage(c.x, c.y, c.coverage, c.w, c.h, c.pitch, c.color, plane);
                break;
        }
    }
}

void DrawList::Execute(Framebuffer& target, BandWorkers* workers) const {
    if (workers) {
        ExecuteAsync(target, *workers);
        workers->Wait();
        return;
    }
    if (!target.empty() && !commands_.empty()) {
        // Without workers the whole picture is one band that takes all commands in order.
        std::vector<std::uint32_t> all(commands_.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint32_t>(i);
        Replay(target, {0, 0, target.width(), target.height()}, all);
    }
}

void DrawList::ExecuteAsync(Framebuffer& target, BandWorkers& workers) const {
    if (target.empty() || commands_.empty()) return;
    // Several bands a thread, so that a band heavy with interface does not leave the others waiting.
    int bands = workers.threads() == 1 ? 1 : std::min(target.height(), workers.threads() * 6);
    // Rounded up so that the bands cover all rows. A height of 100 with 4 threads gives 24 bands
    // of 5 rows, of which the first 20 fill the picture and the rest are empty.
    int rows = (target.height() + bands - 1) / bands;
    // The band lists belong to the DrawList and are refilled here, so an earlier run of the same
    // list must have finished first.
    bands_.resize(static_cast<std::size_t>(bands));
    for (auto& list : bands_) list.clear();
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const PixelRect& b = commands_[i].bounds;
        if (b.empty()) continue;
        // y1 is exclusive, hence the -1. With 5 rows a band, bounds from row 4 up to 11 go to
        // bands 0 to 2, while ending at 10 would stop at band 1.
        int first = std::clamp(b.y0 / rows, 0, bands - 1), last = std::clamp((b.y1 - 1) / rows, 0, bands - 1);
        // Going through the commands in order leaves ascending indices in each band, so
        // overlapping shapes keep their recorded order.
        for (int k = first; k <= last; ++k)
            bands_[static_cast<std::size_t>(k)].push_back(static_cast<std::uint32_t>(i));
    }
    Framebuffer* picture = &target;
    // The locals are captured by value because this function returns while the bands may still be
    // drawing.
    workers.Start(bands, [this, picture, rows](int i) {
        // The last band in use may be cut short by the picture's height; those starting beyond it
        // come out empty and are skipped.
        PixelRect band{0, i * rows, picture->width(), std::min(picture->height(), (i + 1) * rows)};
        if (!band.empty()) Replay(*picture, band, bands_[static_cast<std::size_t>(i)]);
    });
}

}  // namespace eng::frontend
