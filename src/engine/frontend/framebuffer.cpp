/*
 * Stores the picture as one block of pixels and converts colours and screen points on their way in
 * and out.
 */
#include "engine/frontend/framebuffer.h"

#include <algorithm>
#include <cmath>

namespace eng::frontend {

namespace {

// Every drawing call converts its colour, so this stays away from the library's rounding; NaN reads as 0.
std::uint8_t Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Adding a half before the truncating cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

Rgba8 ToRgba8(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void Framebuffer::Resize(int width, int height) {
    width_ = std::clamp(width, 0, kMaxSide);
    height_ = std::clamp(height, 0, kMaxSide);
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

void Framebuffer::Clear(Rgba8 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

Rgba8 Framebuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return row(y)[x];
}

Rgba8 Framebuffer::AtScreen(Vector2 p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    float column = std::floor(p.x);
    // Flips y: with a height of 100, p.y = 0.5 gives floor(99.5) = 99, the bottom row.
    float line = std::floor(static_cast<float>(height_) - p.y);
    // Compared as floats, since casting a float beyond int's range is undefined.
    if (column < 0.0f || line < 0.0f || column >= static_cast<float>(width_) ||
        line >= static_cast<float>(height_))
        return {};
    return At(static_cast<int>(column), static_cast<int>(line));
}

}  // namespace eng::frontend
