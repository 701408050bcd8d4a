/*
 * Fills in and recognises figure names whose patterns have parts in angle brackets. Named and
 * Matches both split the pattern with FixedTexts, so they agree on what a part is; nothing is
 * stored between calls.
 */
#include "framework/ledger/figure_table.h"

#include <vector>

namespace {

// The fixed texts between the parts in angle brackets: one more than there are parts.
std::vector<std::string_view> FixedTexts(std::string_view pattern) {
    std::vector<std::string_view> texts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = pattern.find('<', from);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('>', open);
        // A '<' that is never closed is no part and stays in the last fixed text.
        // "goods.lumps.<racks>" yields "goods.lumps." and an empty text.
        if (close == std::string_view::npos) break;
        texts.push_back(pattern.substr(from, open - from));
        from = close + 1;
    }
    texts.push_back(pattern.substr(from));
    return texts;
}

}  // namespace

std::string_view FigureCountName(FigureCount count) {
    switch (count) {
        case FigureCount::Now:
            return "now";
        case FigureCount::SinceStart:
            return "since start";
        case FigureCount::PerMinute:
            return "per minute";
    }
    return "now";
}

std::optional<std::string> FigureEntry::Named(std::initializer_list<std::string_view> parts) const {
    const std::vector<std::string_view> texts = FixedTexts(name);
    if (parts.size() + 1 != texts.size()) return std::nullopt;
    std::string out(texts.front());
    std::size_t i = 1;
    for (std::string_view part : parts) {
        if (part.empty()) return std::nullopt;
        out += part;
        out += texts[i++];
    }
    return out;
}

bool FigureEntry::Matches(std::string_view figure) const {
    const std::vector<std::string_view> texts = FixedTexts(name);
    if (texts.size() == 1) return figure == name;
    if (!figure.starts_with(texts.front()) || !figure.ends_with(texts.back())) return false;
    // Leaves one character per part, which also keeps the first and last fixed texts from
    // overlapping in a short name.
    if (figure.size() < texts.front().size() + texts.back().size() + texts.size() - 1) return false;
    // Each part takes at least one character, and the fixed texts follow in order.
    std::size_t at = texts.front().size();
    const std::size_t end = figure.size() - texts.back().size();
    for (std::size_t i = 1; i + 1 < texts.size(); ++i) {
        // For "pay.<channel>.<currency>", "pay.cash.coins" has its middle dot at 8, so at becomes
        // 9, below the end of 14. "pay.cash." ends at 9 and fails for its empty last part.
        const std::size_t found = figure.find(texts[i], at + 1);
        if (found == std::string_view::npos || found + texts[i].size() > end) return false;
        at = found + texts[i].size();
    }
    return at < end;
}
