#include "engine/tween/typed_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"

namespace eng {

namespace {

struct Piece {
    size_t begin;
    size_t size;
    bool tag;
};

size_t CodePointSize(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t size = 1;
    if (lead >= 0xF0)
        size = 4;
    else if (lead >= 0xE0)
        size = 3;
    else if (lead >= 0xC0)
        size = 2;
    // A truncated or malformed sequence is cut at the next lead byte so that nothing is split further.
    size_t n = 1;
    while (n < size && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// A tag runs from '<' to the next '>' with no '<' in between and something inside; otherwise '<' is text.
size_t TagSize(std::string_view text, size_t at) {
    if (text[at] != '<') return 0;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '<') return 0;
        if (text[i] == '>') return i - at > 1 ? i - at + 1 : 0;
    }
    return 0;
}

std::vector<Piece> Split(std::string_view text, bool richText) {
    std::vector<Piece> pieces;
    for (size_t at = 0; at < text.size();) {
        if (size_t tag = richText ? TagSize(text, at) : 0) {
            pieces.push_back({at, tag, true});
            at += tag;
            continue;
        }
        size_t size = CodePointSize(text, at);
        pieces.push_back({at, size, false});
        at += size;
    }
    return pieces;
}

}  // namespace

int VisibleCharCount(std::string_view text, bool richText) {
    int count = 0;
    for (const Piece& p : Split(text, richText))
        if (!p.tag) ++count;
    return count;
}

std::string TypedText(std::string_view before, std::string_view typed, float progress, bool richText) {
    if (std::isnan(progress)) progress = 0.0f;
    progress = std::clamp(progress, 0.0f, 1.0f);
    const std::vector<Piece> typedPieces = Split(typed, richText);
    int total = 0;
    for (const Piece& p : typedPieces)
        if (!p.tag) ++total;
    const int shown = progress >= 1.0f ? total : std::min(total, TruncToInt(std::floor(progress * total)));
    if (shown >= total) return std::string(typed);

    std::string out;
    // The typed part: every piece up to and including the shown-th character (tags before it come along).
    size_t typedEnd = 0;
    int count = 0;
    for (const Piece& p : typedPieces) {
        if (!p.tag) {
            if (count == shown) break;
            ++count;
        }
        typedEnd = p.begin + p.size;
    }
    if (shown == 0) typedEnd = 0;
    out.append(typed.substr(0, typedEnd));

    // The untouched rest of the previous text, from its shown-th character on.
    count = 0;
    for (const Piece& p : Split(before, richText)) {
        if (!p.tag && count++ < shown) continue;
        if (p.tag && count < shown) continue;
        out.append(before.substr(p.begin));
        break;
    }
    return out;
}

}  // namespace eng
