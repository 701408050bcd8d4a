/*
 * Decodes text, parses its style tags, measures glyphs and places them in lines. LayoutText ties
 * the parts together: text becomes styled runs through ParseRichText, or one plain run, each
 * character becomes a glyph with an advance and kerning from Font, and the glyphs are then cut
 * into lines. Font keeps an ordered list of FreeType faces for regular and for bold and uses the
 * first that has a character. Measurements are cached per face and size inside const methods, so
 * even a plain measurement can change a face's caches and its selected size. When no regular face
 * opens, formulas based on the size replace the font's own numbers.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "engine/math/mathf.h"
#include "engine/platform/log.h"

namespace eng {

// ---- UTF-8
// ------------------------------------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view text) {
    // A byte that starts no valid sequence gives one U+FFFD and the reader moves on by that single
    // byte, so it finds the next good character again. One reserved slot per byte is enough,
    // because each code point uses up at least one byte.
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes. C3 A9 gives 3 << 6 | 0x29 = 0xE9 and
        // passes; C0 80 gives 0, which is below 0x80, so the two bytes become two replacement
        // characters.
        char32_t min = 0;
        if ((b & 0xE0) == 0xC0) {
            length = 2, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, c = b & 0x07, min = 0x10000;
        }
        // length is still 0 for a stray continuation byte or an impossible lead byte. A sequence
        // cut short by the end of the text also fails here, before bytes past the end are read.
        bool ok = length > 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(c);
            i += length;
        } else {
            out.push_back(0xFFFD);
            ++i;
        }
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values past U+10FFFF have no valid UTF-8 form, so they are replaced and
        // the output can be read back by DecodeUtf8.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // U+20AC takes this branch: 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C give the bytes E2
            // 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The answer serves two purposes: Advance gives these characters the full size as width when no
// font file is loaded, and LayoutText may break a line next to them without a blank.
bool IsWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3040 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {

// Closing punctuation never starts a line and opening punctuation never ends one.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？；：）」』】》〉”’…,.!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【《〈“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

// ---- Rich text
// ------------------------------------------------------------------------------------------------------

bool ParseColorTag(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        unsigned int parts[4] = {0, 0, 0, 255};
        // Each pair of digits fills one channel: #FF8000 gives 255, 128, 0 and keeps the preset
        // alpha of 255. The end check refuses a pair such as 1G, where from_chars stops after one
        // digit without an error.
        for (std::size_t k = 0; k < hex.size() / 2; ++k) {
            auto [end, error] = std::from_chars(hex.data() + 2 * k, hex.data() + 2 * k + 2, parts[k], 16);
            if (error != std::errc() || end != hex.data() + 2 * k + 2) return false;
        }
        out = Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color(0, 0, 0, 1)},
        {"white", Color(1, 1, 1, 1)},
        {"red", Color(1, 0, 0, 1)},
        {"green", Color(0, 128 / 255.0f, 0, 1)},
        {"lime", Color(0, 1, 0, 1)},
        {"blue", Color(0, 0, 1, 1)},
        {"yellow", Color(1, 1, 0, 1)},
        {"cyan", Color(0, 1, 1, 1)},
        {"aqua", Color(0, 1, 1, 1)},
        {"magenta", Color(1, 0, 1, 1)},
        {"grey", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
        {"gray", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
        {"orange", Color(1, 165 / 255.0f, 0, 1)},
        {"purple", Color(128 / 255.0f, 0, 128 / 255.0f, 1)},
        {"brown", Color(165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1)},
    };
    // The comparison is exact, so Red is not found. As with a bad hex value, out keeps its old
    // content when false is returned.
    for (const auto& named : kNames)
        if (named.name == value) {
            out = named.color;
            return true;
        }
    return false;
}

namespace {

enum class TagKind { Bold, Italic, Size, Color };

// ReadTag fills everything except matched, which FindMatchedTags sets once the tag has found its
// partner.
struct Tag {
    std::size_t begin = 0;  // code point range of the whole tag in the source
    std::size_t end = 0;
    TagKind kind = TagKind::Bold;
    bool closing = false;
    int size = 0;
    Color color;
    bool matched = false;
};

// Reads a tag starting at text[at] == '<'; false when it is not a recognised tag.
bool ReadTag(const std::u32string& text, std::size_t at, Tag& tag) {
    std::size_t close = text.find(U'>', at + 1);
    if (close == std::u32string::npos) return false;
    std::u32string_view body(text.data() + at + 1, close - at - 1);
    // A second opening bracket before the closing one means the first was plain text.
    // FindMatchedTags then goes on and finds the later tag by itself.
    if (body.find(U'<') != std::u32string_view::npos) return false;
    tag.begin = at;
    tag.end = close + 1;
    tag.closing = !body.empty() && body.front() == U'/';
    if (tag.closing) body.remove_prefix(1);
    std::string ascii;
    for (char32_t c : body) {
        if (c > 0x7E) return false;
        ascii.push_back(static_cast<char>(c));
    }
    std::string_view name = ascii;
    std::string_view value;
    if (auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        // Takes off one pair of equal quotes, single or double, so color="red" reads like
        // color=red. Quotes that differ stay and make the value invalid.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    if (tag.closing && !value.empty()) return false;
    if (name == "b") {
        tag.kind = TagKind::Bold;
        return value.empty();
    }
    if (name == "i") {
        tag.kind = TagKind::Italic;
        return value.empty();
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return true;
        int size = 0;
        // The whole value must be a number: 12px is refused because reading stops at the p. A size
        // of 0 is accepted, and LayoutText takes it as the base size.
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (error != std::errc() || end != value.data() + value.size() || size < 0) return false;
        tag.size = size;
        return true;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) return true;
        return ParseColorTag(value, tag.color);
    }
    return false;
}

std::vector<Tag> FindMatchedTags(const std::u32string& text) {
    std::vector<Tag> tags;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'<') continue;
        Tag tag;
        if (ReadTag(text, i, tag)) {
            tags.push_back(tag);
            // Goes to the tag's closing bracket, and the loop's increment steps past it. After a
            // failed read the scan resumes at the very next character.
            i = tag.end - 1;
        }
    }
    // An opening tag counts only with its closing tag, properly nested.
    std::vector<std::size_t> open;
    // A closing tag pairs only with the innermost tag still open. In the order b, i, /b, /i the /b
    // meets i and is ignored, then /i closes i; b and /b find no partner and stay visible as text.
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (!tags[k].closing) {
            open.push_back(k);
        } else if (!open.empty() && tags[open.back()].kind == tags[k].kind) {
            tags[open.back()].matched = true;
            tags[k].matched = true;
            open.pop_back();
        }
    }
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view utf8) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<Tag> tags = FindMatchedTags(text);
    std::vector<RichRun> runs;
    // Bold and italic are counted, so with nested bold tags the text stays bold until the outer
    // one closes. Sizes and colours are stacks, so closing an inner tag brings back the outer
    // value.
    struct State {
        int bold = 0, italic = 0;
        std::vector<int> sizes;
        std::vector<Color> colors;
    } state;
    auto current = [&] {
        RichRun run;
        run.bold = state.bold > 0;
        run.italic = state.italic > 0;
        run.size = state.sizes.empty() ? 0 : state.sizes.back();
        run.hasColor = !state.colors.empty();
        if (run.hasColor) run.color = state.colors.back();
        return run;
    };
    auto append = [&](std::size_t from, std::size_t to) {
        // Two tags side by side leave nothing between them, and such empty stretches produce no
        // run.
        if (from >= to) return;
        RichRun run = current();
        run.text = text.substr(from, to - from);
        runs.push_back(std::move(run));
    };
    std::size_t pos = 0;
    for (const Tag& tag : tags) {
        append(pos, tag.begin);
        pos = tag.end;
        int delta = tag.closing ? -1 : 1;
        switch (tag.kind) {
            case TagKind::Bold:
                state.bold += delta;
                break;
            case TagKind::Italic:
                state.italic += delta;
                break;
            case TagKind::Size:
                // FindMatchedTags leaves only closing tags whose opening tag comes earlier in the
                // list, so the stack has an entry to pop here and for colours.
                if (tag.closing)
                    state.sizes.pop_back();
                else
                    state.sizes.push_back(tag.size);
                break;
            case TagKind::Color:
                if (tag.closing)
                    state.colors.pop_back();
                else
                    state.colors.push_back(tag.color);
                break;
        }
    }
    append(pos, text.size());
    return runs;
}

std::string StripRichTextTags(std::string_view text) {
    std::u32string visible;
    // Uses the same parser as the layout, so a tag without a partner, which is drawn as text, is
    // kept here too.
    for (const RichRun& run : ParseRichText(text)) visible += run.text;
    return EncodeUtf8(visible);
}

// ---- Fonts
// ------------------------------------------------------------------------------------------------------

namespace {

FT_Library FreeTypeLibrary() {
    // Initialised on first use and only once. A failure is remembered as null, which makes the
    // Font constructor open no faces. The handle is not closed here, so faces destroyed at program
    // exit still have their library.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType could not be initialised; text uses fixed metrics");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

// Larger sizes are cut to this before they reach FreeType or become a key in the size caches.
constexpr int kMaxFontSize = 2048;

// Converts FreeType's 1/64 pixel units to whole pixels, rounding up: 64 gives 127 >> 6 = 1, and 65
// gives 128 >> 6 = 2.
int CeilPixels(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

}  // namespace

// An opened FreeType face, which it owns and closes, together with its caches. A FreeType face has
// one active size at a time; currentSize remembers it, and Select must come before a call whose
// result depends on the size.
struct Font::Face {
    FT_Face face = nullptr;
    int currentSize = -1;
    std::unordered_map<int, SizeMetrics> sizes;
    std::unordered_map<char32_t, std::uint32_t> glyphIndex;

    ~Face() {
        if (face) FT_Done_Face(face);
    }
    std::uint32_t GlyphIndex(char32_t c) {
        // Missing characters are cached too, as index 0. FaceFor takes that value as a sign to try
        // the next face.
        auto it = glyphIndex.find(c);
        if (it != glyphIndex.end()) return it->second;
        std::uint32_t index = FT_Get_Char_Index(face, c);
        glyphIndex.emplace(c, index);
        return index;
    }
    bool Select(int size) {
        if (currentSize == size) return true;
        // 72 dpi: a size in points is a size in pixels, as the front end opens the same files.
        if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 0, 0) != 0) return false;
        // Changed only after success, so a refused size is not mistaken for the active one.
        currentSize = size;
        return true;
    }
};

Font::Font(std::string name, const Faces& faces) : name_(std::move(name)) {
    FT_Library lib = FreeTypeLibrary();
    auto open = [&](const std::vector<FontFaceFile>& files, std::vector<std::unique_ptr<Face>>& into,
                    std::vector<FontFaceFile>& opened) {
        // Files that are absent, cannot be opened or have only fixed sizes are left out, and the
        // rest keep their order. Both lists grow together, so an index from FaceFor names the same
        // entry in the face list and the file list.
        for (const FontFaceFile& file : files) {
            if (!lib || file.path.empty()) continue;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file.path, ec)) continue;
            FT_Face face = nullptr;
            if (FT_New_Face(lib, file.path.c_str(), file.index, &face) != 0) {
                Log::Format(LogLevel::Warning, "Font file {} (face {}) could not be opened", file.path,
                            file.index);
                continue;
            }
            if (!FT_IS_SCALABLE(face)) {
                FT_Done_Face(face);
                continue;
            }
            auto entry = std::make_unique<Face>();
            entry->face = face;
            into.push_back(std::move(entry));
            opened.push_back(file);
        }
    };
    open(faces.regular, regular_, regularFiles_);
    open(faces.bold, bold_, boldFiles_);
    if (regular_.empty()) {
        // Bold faces alone cannot stand in for the whole font; keep the metric uniform instead.
        bold_.clear();
        boldFiles_.clear();
        // Shared by all Font objects, so the warning appears once per run of the program, naming
        // the first font affected.
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true))
            Log::Format(LogLevel::Warning, "No font file found for {}; text is measured with fixed advances",
                        name_);
    }
}

// Defined here because destroying the unique_ptr members needs the full definition of Face, which
// exists only in this source file.
Font::~Font() = default;

Font::Faces Font::DefaultFaces() {
    Faces faces;
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string noto = "/usr/share/fonts/opentype/noto/";
    // The simplified-Chinese face of the collection: the game's Chinese texts are simplified.
    auto cjkIndex = [](const std::string& path) {
        FT_Library lib = FreeTypeLibrary();
        FT_Face probe = nullptr;
        // Index -1 makes FreeType report how many faces the file holds without choosing one. Each
        // is then opened just long enough to read its family name; index 0 is the answer if none
        // matches.
        if (!lib || FT_New_Face(lib, path.c_str(), -1, &probe) != 0) return 0;
        long count = probe->num_faces;
        FT_Done_Face(probe);
        for (long i = 0; i < count; ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(lib, path.c_str(), i, &face) != 0) continue;
            std::string family = face->family_name ? face->family_name : "";
            FT_Done_Face(face);
            if (family == "Noto Sans CJK SC") return static_cast<int>(i);
        }
        return 0;
    };
    // The order decides who draws what: FaceFor takes the first face that has a character, so
    // DejaVu covers Latin text and the CJK face fills in what it lacks. Missing DejaVu files are
    // skipped later by the constructor.
    faces.regular.push_back({dejavu + "DejaVuSans.ttf", 0});
    faces.bold.push_back({dejavu + "DejaVuSans-Bold.ttf", 0});
    std::error_code ec;
    if (std::filesystem::is_regular_file(noto + "NotoSansCJK-Regular.ttc", ec))
        faces.regular.push_back(
            {noto + "NotoSansCJK-Regular.ttc", cjkIndex(noto + "NotoSansCJK-Regular.ttc")});
    if (std::filesystem::is_regular_file(noto + "NotoSansCJK-Bold.ttc", ec))
        faces.bold.push_back({noto + "NotoSansCJK-Bold.ttc", cjkIndex(noto + "NotoSansCJK-Bold.ttc")});
    return faces;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = std::make_shared<Font>("DejaVu Sans", DefaultFaces());
    return font;
}

bool Font::bold(FontStyle style) const {
    // Without bold faces, bold text is measured with the regular ones. Italic has no faces of its
    // own here and does not change any measurement.
    return (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !bold_.empty();
}

const std::vector<std::unique_ptr<Font::Face>>& Font::set(bool useBold) const {
    return useBold && !bold_.empty() ? bold_ : regular_;
}

const std::vector<FontFaceFile>& Font::faces(bool useBold) const {
    return useBold && !bold_.empty() ? boldFiles_ : regularFiles_;
}

int Font::FaceFor(char32_t c, bool useBold) const {
    // The result is an index into the list chosen by useBold, so it must be used with the same
    // flag. When no face has the character it is 0, and the first face's missing-glyph shape is
    // measured instead.
    const auto& faces = set(useBold);
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i]->GlyphIndex(c) != 0) return static_cast<int>(i);
    return 0;
}

Font::SizeMetrics& Font::Metrics(Face& face, int size) const {
    auto it = face.sizes.find(size);
    if (it != face.sizes.end()) return it->second;
    // The entry is created before the size is selected, so a size that FreeType refuses is
    // remembered with its initial values. Callers may hold the reference while more sizes are
    // added, because unordered_map does not move its elements.
    SizeMetrics& metrics = face.sizes[size];
    if (face.Select(size)) {
        const FT_Size_Metrics& m = face.face->size->metrics;
        metrics.ascent = CeilPixels(m.ascender);
        // FreeType gives the descender as a negative number for a font that reaches below the
        // baseline; the sign is turned to get a positive depth.
        metrics.descent = CeilPixels(-m.descender);
        metrics.lineHeight = CeilPixels(m.height);
    }
    return metrics;
}

int Font::Advance(char32_t c, int size, FontStyle style) const {
    if (size <= 0) return 0;
    size = std::min(size, kMaxFontSize);
    if (c == U'\n' || c == U'\r') return 0;
    // Half of the size is rounded up: at size 15 a wide character takes 15 pixels and another
    // takes 16 / 2 = 8.
    if (usesFixedMetrics()) return IsWideCodePoint(c) ? size : (size + 1) / 2;
    bool useBold = bold(style);
    Face& face = *set(useBold)[static_cast<std::size_t>(FaceFor(c, useBold))];
    SizeMetrics& metrics = Metrics(face, size);
    std::uint32_t glyph = face.GlyphIndex(c);
    auto it = metrics.advances.find(glyph);
    if (it != metrics.advances.end()) return it->second;
    int advance = 0;
    // Metrics may have answered from its cache while the face was set to another size, so the size
    // is selected again before loading. If loading fails, an advance of 0 is cached below.
    if (face.Select(size) && FT_Load_Glyph(face.face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) == 0)
        advance = CeilPixels(face.face->glyph->advance.x);
    metrics.advances.emplace(glyph, advance);
    return advance;
}

int Font::Kerning(char32_t left, char32_t right, int size, FontStyle style) const {
    if (size <= 0 || usesFixedMetrics()) return 0;
    size = std::min(size, kMaxFontSize);
    bool useBold = bold(style);
    int faceIndex = FaceFor(left, useBold);
    // A kerning table knows only the glyphs of its own face, so a pair split between two faces
    // gets none.
    if (FaceFor(right, useBold) != faceIndex) return 0;
    Face& face = *set(useBold)[static_cast<std::size_t>(faceIndex)];
    if (!FT_HAS_KERNING(face.face)) return 0;
    SizeMetrics& metrics = Metrics(face, size);
    std::uint32_t a = face.GlyphIndex(left);
    std::uint32_t b = face.GlyphIndex(right);
    // The left glyph fills the upper 32 bits and the right one the lower, so AV and VA have
    // separate entries.
    std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    auto it = metrics.kernings.find(key);
    if (it != metrics.kernings.end()) return it->second;
    int kerning = 0;
    FT_Vector delta{};
    // The default mode returns distances fitted to whole pixels, in 1/64 units, so the shift loses
    // nothing: -128 becomes -2.
    if (face.Select(size) && FT_Get_Kerning(face.face, a, b, FT_KERNING_DEFAULT, &delta) == 0)
        kerning = static_cast<int>(delta.x >> 6);
    metrics.kernings.emplace(key, kerning);
    return kerning;
}

int Font::LineHeight(int size) const {
    if (size <= 0) return 0;
    size = std::min(size, kMaxFontSize);
    // Without fonts, size 16 gives 16 * 1.2 = 19.2, so 20 pixels. Ascent gives 15.2, so 16, and
    // Descent takes the remaining 4, which keeps the two adding up to the line height.
    if (usesFixedMetrics()) return Mathf::CeilToInt(static_cast<float>(size) * 1.2f);
    // The first regular face decides, even for bold text or characters from a later face, so lines
    // of the same size have the same height.
    return Metrics(*regular_.front(), size).lineHeight;
}

int Font::Ascent(int size) const {
    if (size <= 0) return 0;
    size = std::min(size, kMaxFontSize);
    if (usesFixedMetrics()) return Mathf::CeilToInt(static_cast<float>(size) * 0.95f);
    return Metrics(*regular_.front(), size).ascent;
}

int Font::Descent(int size) const {
    if (size <= 0) return 0;
    size = std::min(size, kMaxFontSize);
    if (usesFixedMetrics()) return LineHeight(size) - Ascent(size);
    return Metrics(*regular_.front(), size).descent;
}

// ---- Layout
// -----------------------------------------------------------------------------------------------------

namespace {

struct Item {
    PlacedGlyph glyph;
    int kerningBefore = 0;  // with the previous item on the same line
};

FontStyle StyleOf(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view text, const TextSettings& settings) {
    TextLayout layout;
    // Empty text has no lines at all, whereas a text of one newline makes two empty paragraphs and
    // so two empty lines.
    if (text.empty()) return layout;

    std::vector<RichRun> runs;
    if (settings.richText) {
        runs = ParseRichText(text);
    } else {
        runs.emplace_back();
        runs.back().text = DecodeUtf8(text);
    }
    bool baseBold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
    bool baseItalic =
        settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
    int baseSize = std::clamp(settings.fontSize, 0, kMaxFontSize);

    // Split into paragraphs of styled glyphs.
    std::vector<std::vector<Item>> paragraphs(1);
    for (const RichRun& run : runs) {
        bool bold = baseBold || run.bold;
        bool italic = baseItalic || run.italic;
        int size = run.size > 0 ? std::min(run.size, kMaxFontSize) : baseSize;
        FontStyle style = StyleOf(bold, italic);
        for (char32_t c : run.text) {
            // Dropping the carriage return makes CR LF count as one line break.
            if (c == U'\r') continue;
            if (c == U'\n') {
                paragraphs.emplace_back();
                continue;
            }
            Item item;
            item.glyph.codePoint = c;
            item.glyph.bold = bold && font.hasBoldFaces();
            item.glyph.italic = italic;
            item.glyph.size = size;
            item.glyph.face = font.usesFixedMetrics() ? 0 : font.FaceFor(c, item.glyph.bold);
            item.glyph.advance = font.Advance(c, size, style);
            item.glyph.hasColor = run.hasColor;
            item.glyph.color = run.color;
            auto& para = paragraphs.back();
            // Kerning needs both glyphs to share size, weight and face. Runs are not compared, so
            // a change of colour alone keeps the kerning across the tag.
            if (!para.empty()) {
                const PlacedGlyph& prev = para.back().glyph;
                if (prev.size == size && prev.bold == item.glyph.bold && prev.face == item.glyph.face)
                    item.kerningBefore = font.Kerning(prev.codePoint, c, size, style);
            }
            para.push_back(item);
        }
    }

    // An infinite or NaN width turns wrapping off. A negative one counts as 0, which puts one
    // glyph on a line, apart from blanks that hang on and characters after them that fit only by
    // starting a new line.
    bool wrap = settings.wrap && std::isfinite(settings.wrapWidth);
    float maxWidth = std::max(0.0f, settings.wrapWidth);
    float spacing = std::isfinite(settings.lineSpacing) ? settings.lineSpacing : 1.0f;
    float top = 0.0f;

    // Places glyphs from up to but not including to, and moves top down for the next line. Trimmed
    // blanks still become placed glyphs and count in glyphCount; they are only left out of the
    // line's width.
    auto emitLine = [&](const std::vector<Item>& para, std::size_t from, std::size_t to, bool trimTrailing) {
        TextLine line;
        line.firstGlyph = layout.glyphs.size();
        std::size_t visibleEnd = to;
        if (trimTrailing)
            while (visibleEnd > from && IsBlank(para[visibleEnd - 1].glyph.codePoint)) --visibleEnd;
        float pen = 0.0f;
        int maxSize = 0;
        for (std::size_t k = from; k < to; ++k) {
            PlacedGlyph g = para[k].glyph;
            // Kerning was worked out against the neighbour in the paragraph. The first glyph of a
            // line has no neighbour on it, so its value is skipped.
            if (k > from) pen += static_cast<float>(para[k].kerningBefore);
            g.x = pen;
            pen += static_cast<float>(g.advance);
            if (k < visibleEnd) line.width = pen;
            maxSize = std::max(maxSize, g.size);
            layout.glyphs.push_back(g);
        }
        // An empty line has no glyph to take a size from, so it gets the height of the base size.
        if (maxSize == 0) maxSize = baseSize;
        line.glyphCount = layout.glyphs.size() - line.firstGlyph;
        line.height = static_cast<float>(font.LineHeight(maxSize));
        line.ascent = static_cast<float>(font.Ascent(maxSize));
        line.top = top;
        top += line.height * spacing;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(line);
    };

    for (const auto& para : paragraphs) {
        // Empty paragraphs must go this way, as the wrapping loop below would emit nothing for
        // them and blank lines would vanish.
        if (!wrap || para.empty()) {
            emitLine(para, 0, para.size(), false);
            continue;
        }
        std::size_t start = 0;
        while (start < para.size()) {
            // Leading blanks of a wrapped line are dropped, as they would only indent it.
            if (start > 0)
                while (start < para.size() && para[start].glyph.codePoint == U' ') ++start;
            if (start >= para.size()) break;
            float pen = 0.0f;
            std::size_t lastBreak = 0;  // break before this index; 0 = none found yet
            std::size_t k = start;
            // Adds glyphs until one does not fit, noting the last place to break. With width 50
            // and 10 pixels per character, "aaa bbb" overflows at the second b, where 60 > 50. The
            // last break is before the first b, so the line is "aaa " with width 30, and the next
            // starts at "bbb".
            for (; k < para.size(); ++k) {
                const PlacedGlyph& g = para[k].glyph;
                char32_t c = g.codePoint;
                if (k > start) {
                    char32_t prev = para[k - 1].glyph.codePoint;
                    // A break is allowed where blanks end and on either side of a wide character,
                    // but not in front of a blank, so blanks stay with the line they follow.
                    bool breakable = (IsBlank(prev) && !IsBlank(c)) ||
                                     ((IsWideCodePoint(prev) || IsWideCodePoint(c)) && !IsBlank(c));
                    // Keeps punctuation with its word: in 你好，世界 the line may break after the comma
                    // but not before it, even though all the characters are wide.
                    if (breakable && (NoBreakBefore(c) || NoBreakAfter(prev))) breakable = false;
                    if (breakable) lastBreak = k;
                }
                // The small tolerance in the test below absorbs rounding. Its k > start condition
                // leaves at least one glyph on each line, without which a width narrower than a
                // glyph would loop for ever.
                float next = pen + (k > start ? static_cast<float>(para[k].kerningBefore) : 0.0f) +
                             static_cast<float>(g.advance);
                // Blanks may hang past the edge; anything else that does not fit ends the line.
                if (next > maxWidth + 0.001f && !IsBlank(c) && k > start) break;
                pen = next;
            }
            if (k >= para.size()) {
                emitLine(para, start, para.size(), true);
                break;
            }
            std::size_t end =
                lastBreak > start ? lastBreak : k;  // an over-long word is cut where it overflows
            emitLine(para, start, end, true);
            start = end;
        }
    }
    if (!layout.lines.empty()) layout.height = layout.lines.back().top + layout.lines.back().height;
    return layout;
}

float MeasureTextWidth(const Font& font, std::string_view text, const TextSettings& settings) {
    TextSettings oneLine = settings;
    // Newlines still split the text, so the result is the width of the widest line. Trailing
    // blanks are included, since LayoutText trims them only when it wraps.
    oneLine.wrap = false;
    return LayoutText(font, text, oneLine).width;
}

}  // namespace eng
