#pragma once
// Flat-colour filling into a framebuffer, in buffer coordinates (top-left origin, y down).
//
// A pixel is covered when its centre lies inside the shape (edges on the left and top count, those on the
// right and bottom do not), so shapes that share an edge neither overlap nor leave a gap. Colours are
// straight alpha, blended over what is there. Everything is clipped to the clip rectangle; coordinates that
// are not finite draw nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/frontend/framebuffer.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace eng::frontend {

// Whole pixels [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 > x0 ? x1 - x0 : 0; }
    int height() const { return y1 > y0 ? y1 - y0 : 0; }
    PixelRect Intersect(const PixelRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    }
    // The pixels whose centres lie in the area (buffer coordinates); NaN gives an empty rectangle.
    static PixelRect Covering(float left, float top, float right, float bottom);
};

// How near the camera each pixel's surface is (larger is nearer), for shapes that pass through each other.
class DepthBuffer {
public:
    // The content is undefined afterwards (Raster::ClearDepth empties it).
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    float* row(int y) {
        return values_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> values_;
};

// Nearness over the buffer as a plane: a * x + b * y + c at buffer point (x, y). A pixel is drawn where the
// surface is at least as near as what is there (less `bias`, which lets a picture lying on a face show);
// `write` makes it the new nearness.
struct DepthPlane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float bias = 0.0f;
    bool write = true;

    // The plane through points with their nearness; false when they are (nearly) in one line on screen.
    static bool Through(std::span<const Vector2> points, std::span<const float> nearness, DepthPlane& out);
};

class BandWorkers;
class DrawList;

class Raster {
public:
    explicit Raster(Framebuffer& target);
    // Records instead of drawing: every call below is kept in the list, with the clip and depth buffer of the
    // moment, and drawn when the list is executed. Coverage maps must outlive the list's execution.
    Raster(Framebuffer& target, DrawList& record);

    // Depth-tested drawing needs a buffer of the picture's size; null turns it off.
    void SetDepthBuffer(DepthBuffer* depth);

    Framebuffer& target() { return target_; }
    int width() const { return target_.width(); }
    int height() const { return target_.height(); }

    // Always within the picture.
    const PixelRect& clip() const { return clip_; }
    void SetClip(const PixelRect& clip);
    void ResetClip();

    // The whole clip rectangle in one colour, and the depth buffer's part of it emptied.
    void Clear(Rgba8 color);
    void ClearDepth();

    void FillRect(float left, float top, float right, float bottom, Color color);
    // One closed contour, any orientation, self-intersections filled by the non-zero rule. With a depth plane
    // (and a depth buffer) only the pixels that pass its test are drawn.
    void FillPolygon(std::span<const Vector2> points, Color color, const DepthPlane* depth = nullptr);
    // Several contours filled together by the non-zero rule (a hole runs the other way round).
    void FillContours(std::span<const Vector2> points, std::span<const int> counts, Color color,
                      const DepthPlane* depth = nullptr);
    // A coverage map (0-255 per pixel, `pitch` bytes a row) with its top-left pixel at (x, y).
    void BlendCoverage(int x, int y, const std::uint8_t* coverage, int width, int height, int pitch,
                       Color color, const DepthPlane* depth = nullptr);

private:
    struct Edge {
        float x0, y0, x1, y1;
        float slope;  // dx per dy
        int winding;
    };
    struct Crossing {
        float x;
        int winding;
    };
    void AddContour(std::span<const Vector2> points);
    void FillEdges(Color color, const DepthPlane* depth);
    void FillSpanDepth(int y, int from, int to, Rgba8 src, const DepthPlane& plane);
    void FillSingleSpanRows(std::span<const Vector2> contour, Rgba8 src, const DepthPlane* depth);
    void Record(std::span<const Vector2> points, std::span<const int> counts, Color color,
                const DepthPlane* depth);

    Framebuffer& target_;
    DrawList* record_ = nullptr;
    DepthBuffer* depth_ = nullptr;
    PixelRect clip_;
    std::vector<Edge> edges_;
    std::vector<Crossing> crossings_;
};

// Drawing calls kept to be drawn later, in order, by bands of rows at the same time (see Raster's recording
// constructor). The picture comes out exactly as if the calls had been made one after the other.
class DrawList {
public:
    void Clear();
    std::size_t size() const { return commands_.size(); }
    // Draws onto the picture the list was recorded for (same size), with the workers when given.
    void Execute(Framebuffer& target, BandWorkers* workers) const;
    // Starts drawing on the workers and returns; workers.Wait() finishes. Neither the list nor the picture
    // may change before that.
    void ExecuteAsync(Framebuffer& target, BandWorkers& workers) const;

private:
    friend class Raster;
    enum class Op : std::uint8_t { Clear, ClearDepth, Rect, Contours, Coverage };
    struct Command {
        Op op = Op::Clear;
        bool useDepth = false;
        bool hasPlane = false;
        Rgba8 fill;
        Color color;
        DepthPlane plane;
        PixelRect clip;
        PixelRect bounds;  // nothing outside is touched
        float rect[4] = {};
        std::uint32_t firstPoint = 0, firstCount = 0, contourCount = 0;
        const std::uint8_t* coverage = nullptr;
        int x = 0, y = 0, w = 0, h = 0, pitch = 0;
    };
    void Replay(Framebuffer& target, const PixelRect& band, const std::vector<std::uint32_t>& commands) const;

    std::vector<Command> commands_;
    mutable std::vector<std::vector<std::uint32_t>> bands_;  // per band, the commands that reach it
    std::vector<Vector2> points_;
    std::vector<int> counts_;
    DepthBuffer* depth_ = nullptr;
};

// Blends a straight-alpha colour over a pixel (alpha 0-255).
inline void BlendPixel(Rgba8& dst, Rgba8 src, unsigned alpha) {
    if (alpha >= 255) {
        dst = {src.r, src.g, src.b, 255};
        return;
    }
    if (alpha == 0) return;
    unsigned inv = 255 - alpha;
    dst.r = static_cast<std::uint8_t>((src.r * alpha + dst.r * inv + 127) / 255);
    dst.g = static_cast<std::uint8_t>((src.g * alpha + dst.g * inv + 127) / 255);
    dst.b = static_cast<std::uint8_t>((src.b * alpha + dst.b * inv + 127) / 255);
    dst.a = static_cast<std::uint8_t>(alpha + (dst.a * inv + 127) / 255);
}

}  // namespace eng::frontend
