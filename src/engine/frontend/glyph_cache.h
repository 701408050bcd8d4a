#pragma once
// Glyph bitmaps rendered with FreeType from the same font files the interface measures with (Font::faces), so
// a text drawn at the positions of its layout is exactly as wide on screen as the toolkit measured it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/font.h"

namespace eng::frontend {

struct GlyphBitmap {
    int left = 0;  // from the pen position to the bitmap's left edge, pixels
    int top = 0;   // from the baseline up to the bitmap's top row, pixels
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width x height, 0-255
};

class GlyphCache {
public:
    static constexpr int kMaxPixelSize = 1024;

    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph of c from that face file at a size in pixels; italic slants it. Null when the face cannot be
    // opened or the size is not drawable. The pointer stays valid until the cache is cleared or trimmed.
    const GlyphBitmap* Get(const FontFaceFile& face, char32_t c, int pixelSize, bool italic);
    void Clear();
    // Starts over when the cache has grown past its bound (a long session with many sizes and scripts); call
    // it where no glyph handed out is still in use, between frames.
    void Trim();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::frontend
