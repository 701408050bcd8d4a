#pragma once
// Text measurement with real font files through FreeType.
//
// The headless engine lays text out here and the desktop front end draws each glyph at the position this
// layout gives, with the face file and index it names, so widths in tests are the widths on screen. The
// default font is DejaVu Sans with Noto Sans CJK for the glyphs DejaVu lacks; without any font file a
// fixed-advance metric stands in (logged once).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"

namespace eng {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// ---- UTF-8
// ------------------------------------------------------------------------------------------------------

// Code points of a UTF-8 text; every byte that does not start a valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Ideographs, kana, hangul and full-width forms: a line may break before or after them.
bool IsWideCodePoint(char32_t c);

// ---- Rich text
// ------------------------------------------------------------------------------------------------------

// One run of visible text with the styling its tags give. Tags that are malformed, unknown or never closed
// stay in the text as literal characters, so a stray '<' is shown rather than swallowed.
struct RichRun {
    std::u32string text;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
    bool hasColor = false;
    Color color;
};

std::vector<RichRun> ParseRichText(std::string_view text);
// The text as it reads on screen: recognised tags removed, everything else kept.
std::string StripRichTextTags(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
bool ParseColorTag(std::string_view value, Color& out);

// ---- Fonts
// ------------------------------------------------------------------------------------------------------

struct FontFaceFile {
    std::string path;
    int index = 0;  // face within a collection (.ttc)
};

class Font {
public:
    // Faces in fallback order: a code point is drawn by the first face that has it.
    struct Faces {
        std::vector<FontFaceFile> regular;
        std::vector<FontFaceFile> bold;  // empty: bold text is measured with the regular faces
    };

    Font(std::string name, const Faces& faces);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans with the CJK fallback, opened once.
    static std::shared_ptr<Font> Default();
    // Where the default font's files were looked for, in order (for the front end and for diagnostics).
    static Faces DefaultFaces();

    const std::string& name() const { return name_; }
    // True when no face could be opened and the fixed-advance metric is used.
    bool usesFixedMetrics() const { return regular_.empty(); }
    bool hasBoldFaces() const { return !bold_.empty(); }

    // The faces actually opened, in fallback order; glyph placements index into these.
    const std::vector<FontFaceFile>& faces(bool bold) const;
    // Index of the face that draws c (the first face, showing its missing-glyph box, when none has it).
    int FaceFor(char32_t c, bool bold) const;

    // Pixel metrics at a size in pixels (sizes <= 0 measure as nothing).
    int Advance(char32_t c, int size, FontStyle style) const;
    int Kerning(char32_t left, char32_t right, int size, FontStyle style) const;
    int LineHeight(int size) const;
    int Ascent(int size) const;
    int Descent(int size) const;  // positive, below the baseline

private:
    struct Face;
    struct SizeMetrics {
        int lineHeight = 0;
        int ascent = 0;
        int descent = 0;
        std::unordered_map<std::uint32_t, int> advances;  // by glyph index
        std::unordered_map<std::uint64_t, int> kernings;  // by glyph index pair
    };

    bool bold(FontStyle style) const;
    const std::vector<std::unique_ptr<Face>>& set(bool bold) const;
    SizeMetrics& Metrics(Face& face, int size) const;

    std::string name_;
    std::vector<std::unique_ptr<Face>> regular_;
    std::vector<std::unique_ptr<Face>> bold_;
    std::vector<FontFaceFile> regularFiles_;
    std::vector<FontFaceFile> boldFiles_;
};

// ---- Layout
// -----------------------------------------------------------------------------------------------------

struct TextSettings {
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool wrap = false;  // break lines to wrapWidth
    float wrapWidth = 0.0f;
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    int face = 0;  // into font.faces(bold)
    bool bold = false;
    bool italic = false;
    int size = 0;
    float x = 0.0f;  // pen position from the line's left edge
    int advance = 0;
    bool hasColor = false;
    Color color;
};

struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0.0f;
    float height = 0.0f;  // line height of the largest size on the line
    float ascent = 0.0f;
    float top = 0.0f;  // from the top of the text
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // top of the last line plus its height
};

TextLayout LayoutText(const Font& font, std::string_view text, const TextSettings& settings);
// Width of the text on one line per explicit line break (no wrapping).
float MeasureTextWidth(const Font& font, std::string_view text, const TextSettings& settings);

}  // namespace eng
