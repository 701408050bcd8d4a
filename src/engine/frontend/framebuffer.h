#pragma once
// An RGBA picture in memory, top row first: what the window shows and what a screenshot writes.
//
// Two coordinate systems meet here. Buffer coordinates start at the top-left corner with y down, as images
// and the window do; the engine's screen coordinates start at the bottom-left corner with y up, as pointer
// positions and screen-space canvases do. Pixel (column c, row r) covers buffer [c, c+1) x [r, r+1), whose
// centre is the screen point (c + 0.5, height - r - 0.5).

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace eng::frontend {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Rgba8 x, Rgba8 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Rgba8 x, Rgba8 y) { return !(x == y); }
};

// Channels clamped to [0, 1] and rounded to the nearest (NaN reads as 0).
Rgba8 ToRgba8(Color color);

class Framebuffer {
public:
    // Larger sizes are clamped so that a bad window size cannot ask for gigabytes.
    static constexpr int kMaxSide = 16384;

    Framebuffer() = default;
    Framebuffer(int width, int height) { Resize(width, height); }

    // Negative sizes count as zero. The content is undefined afterwards.
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    void Clear(Rgba8 color);

    Rgba8* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const Rgba8* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    // Tightly packed RGBA bytes, row after row from the top.
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    int pitch() const { return width_ * 4; }

    // Buffer coordinates; a transparent black pixel outside the picture.
    Rgba8 At(int x, int y) const;
    // The pixel under an engine screen point.
    Rgba8 AtScreen(Vector2 screenPoint) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

static_assert(sizeof(Rgba8) == 4, "pixels are packed RGBA bytes");

}  // namespace eng::frontend
