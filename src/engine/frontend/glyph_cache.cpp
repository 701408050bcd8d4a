/*
 * Renders a glyph on its first request and answers later ones from a hash map. Get opens the face
 * through Impl::Open, packs face, slant, size and character into one key, and on a miss has
 * FreeType draw the glyph and copies its bitmap out. Failures are remembered as well: a face that
 * did not open as null, a glyph that did not render as an empty bitmap.
 */
#include "engine/frontend/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/platform/log.h"

namespace eng::frontend {

namespace {

// A long session with many sizes and scripts must not grow without end; Trim starts over past this.
constexpr std::size_t kMaxGlyphs = 20000;

// A slant of 0.2 for synthetic italics (no italic faces ship with the fonts).
constexpr FT_Fixed kItalicShear = 0x3333;

}  // namespace

struct GlyphCache::Impl {
    FT_Library library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> faces;  // null where the file failed to open
    std::unordered_map<std::uint64_t, std::unique_ptr<GlyphBitmap>> glyphs;
    std::map<FT_Face, int> faceIds;

    ~Impl() {
        // Faces belong to the library, so they are released before it; the other way round they
        // would be released twice.
        glyphs.clear();
        for (auto& [key, face] : faces)
            if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    FT_Face Open(const FontFaceFile& file) {
        auto key = std::make_pair(file.path, file.index);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second;
        FT_Face face = nullptr;
        if (!library && FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            Log::Error("FreeType could not be initialised; texts are not drawn");
        }
        if (library && FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
            Log::Format(LogLevel::Warning, "Font file {} (face {}) could not be opened for drawing",
                        file.path, file.index);
            face = nullptr;
        }
        // A null face is stored too, so a bad file is tried and logged once rather than for each
        // glyph.
        faces.emplace(key, face);
        if (face) faceIds.emplace(face, static_cast<int>(faceIds.size()));
        return face;
    }
};

GlyphCache::GlyphCache() : impl_(std::make_unique<Impl>()) {}
GlyphCache::~GlyphCache() = default;

void GlyphCache::Clear() {
    impl_->glyphs.clear();
}

void GlyphCache::Trim() {
    if (impl_->glyphs.size() >= kMaxGlyphs) impl_->glyphs.clear();
}

const GlyphBitmap* GlyphCache::Get(const FontFaceFile& file, char32_t c, int pixelSize, bool italic) {
    if (pixelSize <= 0 || pixelSize > kMaxPixelSize) return nullptr;
    FT_Face face = impl_->Open(file);
    if (!face) return nullptr;
    // The character takes the low 21 bits, enough for Unicode's highest code point 0x10FFFF; the
    // size starts at bit 21, the slant is bit 42 and the face number lies above. The size limit
    // checked earlier keeps the fields apart.
    std::uint64_t key = (static_cast<std::uint64_t>(impl_->faceIds[face]) << 43) |
                        (static_cast<std::uint64_t>(italic) << 42) |
                        (static_cast<std::uint64_t>(pixelSize) << 21) |
                        static_cast<std::uint64_t>(c & 0x1FFFFF);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second.get();

    auto glyph = std::make_unique<GlyphBitmap>();
    // The same nominal size as the measurement: points at 72 dpi, which are pixels.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) == 0) {
        // Entries are 16.16 fixed point, where 0x10000 is 1. The slant moves a point right by a
        // fifth of its height: 10 pixels above the baseline it shifts by 2.
        FT_Matrix shear{0x10000, italic ? kItalicShear : 0, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
        FT_UInt index = FT_Get_Char_Index(face, c);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            // This bitmap lives in the face's single glyph slot, which the next load overwrites,
            // hence the copy.
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            bool readable =
                (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO) &&
                bitmap.pitch >= 0;
            glyph->left = face->glyph->bitmap_left;
            glyph->top = face->glyph->bitmap_top;
            glyph->width = readable ? static_cast<int>(bitmap.width) : 0;
            glyph->height = readable ? static_cast<int>(bitmap.rows) : 0;
            glyph->coverage.resize(static_cast<std::size_t>(glyph->width) *
                                   static_cast<std::size_t>(glyph->height));
            for (int y = 0; y < glyph->height; ++y) {
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                std::uint8_t* dst = glyph->coverage.data() + static_cast<std::size_t>(y) * glyph->width;
                for (int x = 0; x < glyph->width; ++x) {
                    // Mono bitmaps pack eight pixels into a byte, leftmost in the highest bit: x =
                    // 10 reads byte 1 with mask 0x20.
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                        dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    else
                        dst[x] = src[x];
                }
            }
        }
        FT_Set_Transform(face, nullptr, nullptr);
    }
    const GlyphBitmap* result = glyph.get();
    // The map owns the glyph through a pointer, so the address returned survives rehashing.
    impl_->glyphs.emplace(key, std::move(glyph));
    return result;
}

}  // namespace eng::frontend
