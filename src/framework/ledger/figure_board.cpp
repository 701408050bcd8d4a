/*
 * Gathers named values on demand and renders them as text. Owners register reader callbacks
 * through Add; both Read overloads call them and mix in the run's own figures, which RunFigure
 * computes on the spot. The resulting list is independent of the board, and the static line
 * functions turn it into a full status line, a short one for people or a JSON object. Names are
 * unique on a board, and AddNamed keeps them so.
 */
#include "framework/ledger/figure_board.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "framework/math_util_lite.h"

namespace {

// Short labels for the line a person reads; the rest show under their own names.
constexpr std::string_view kShortFigures[] = {"t",
                                              "clock",
                                              "scene",
                                              "money",
                                              "coins",
                                              "diamonds",
                                              "star",
                                              "income",
                                              "goods.boxes.store",
                                              "flow.boxes.sold",
                                              "orders",
                                              "event",
                                              "autoplay.last"};
// Changes the label only; lookups and the checks in ShortStatusLine still use the full figure
// name.
constexpr std::pair<std::string_view, std::string_view> kShortLabels[] = {
    {"income", "income/min"},
    {"goods.boxes.store", "boxes"},
    {"flow.boxes.sold", "sold"},
};

std::int64_t CountObjects() {
    std::size_t total = 0;
    for (std::size_t i = 0; i < eng::SceneManager::sceneCount(); ++i)
        if (const eng::Scene* scene = eng::SceneManager::GetSceneAt(i)) total += scene->objectCount();
    return static_cast<std::int64_t>(total);
}

// Three decimals are printed, then trailing zeros and a bare point are trimmed: 2.5 goes from
// "2.500" to "2.5", and 60 from "60.000" over "60." to "60". The point stops the trimming, so the
// zero of 60 survives. A tiny negative such as -0.0001 ends as "-0" and is turned into "0".
std::string Text(const FigureValue& value) {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            if (!std::isfinite(v)) return "-";
            // Scripts read the line: 1e7 is "10000000", never "1e+07".
            std::string text = fmt::format("{:.3f}", v);
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
            return text == "-0" ? "0" : text;
        }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json Json(const FigureValue& value) {
    using nlohmann::ordered_json;
    struct Visitor {
        ordered_json operator()(std::int64_t v) const { return v; }
        ordered_json operator()(double v) const { return std::isfinite(v) ? ordered_json(v) : nullptr; }
        ordered_json operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// The run's own figure of that name, read now; none for another name.
std::optional<FigureValue> RunFigure(std::string_view name) {
    // A sum such as 0.30000000000000004 comes back as 0.3.
    if (name == run_figures::kTime.name) {
        // Milliseconds are plenty, and keep the sum of frame times from showing its rounding.
        return std::nearbyint(eng::Time::realtimeSinceStartupAsDouble() * 1000.0) / 1000.0;
    }
    if (name == run_figures::kClock.name) return eng::Clock::NowLocal().ToString("yyyy-MM-dd'T'HH:mm:ss");
    if (name == run_figures::kScene.name) {
        const eng::Scene* scene = eng::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string("-");
    }
    if (name == run_figures::kFrame.name) return std::int64_t{eng::Time::frameCount()};
    if (name == run_figures::kObjects.name) return CountObjects();
    return std::nullopt;
}

// The wallet's amounts, shown in the short line as the game shows them on screen ("12.5K").
bool IsAmount(std::string_view name) {
    return name == "money" || name == "coins" || name == "diamonds" || name == "income" || name == "event";
}

std::string Amount(const FigureValue& value) {
    // Only a double is abbreviated; an amount reported as an integer or a string is shown as Text
    // gives it.
    const double* v = std::get_if<double>(&value);
    // Beyond single precision the plain decimals are all there is to show.
    if (!v || !std::isfinite(*v) || std::fabs(*v) >= 1e30) return Text(value);
    return MathUtilLite::FormatNum(static_cast<float>(*v));
}

// At most `limit` bytes of the text, cut before a UTF-8 character that does not fit.
std::string_view Clip(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where one starts.
    // Clipping "aé" (3 bytes) to 2 would split the é, so only "a" remains. Reading text[cut] stays
    // in range because the text is longer than the limit here.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

}  // namespace

FigureBoard& FigureBoard::Current() {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        // Shared by all callers that have no engine, and separate from the board of any engine.
        static FigureBoard detached;
        return detached;
    }
    return engine->Service<FigureBoard>();
}

void FigureBoard::Add(const FigureEntry& entry, const eng::Object* owner, Reader read) {
    Add(entry, {}, owner, std::move(read));
}

void FigureBoard::Add(const FigureEntry& entry, std::initializer_list<std::string_view> parts,
                      const eng::Object* owner, Reader read) {
    std::optional<std::string> name = entry.Named(parts);
    if (!name) {
        eng::Log::Format(eng::LogLevel::Error, "figures: the parts given do not complete \"{}\"; not added",
                         entry.name);
        return;
    }
    AddNamed(std::move(*name), owner, std::move(read));
}

void FigureBoard::AddNamed(std::string name, const eng::Object* owner, Reader read) {
    if (!owner || !read) return;
    // The run's own names are reserved: RunFigure answers them first in the reading by name, and a
    // second entry would appear twice in the full list.
    for (const FigureEntry& own : run_figures::kAll) {
        if (name == own.name) {
            eng::Log::Format(eng::LogLevel::Error,
                             "figures: \"{}\" is one of the run's own figures; not added", name);
            return;
        }
    }
    for (Entry& entry : entries_) {
        if (entry.name == name) {
            // Owner and reader are replaced together, so the new reader never runs under the old
            // owner's lifetime. The entry keeps its position, and with it the order of the lines.
            entry.owner = owner;
            entry.read = std::move(read);
            return;
        }
    }
    entries_.push_back({std::move(name), owner, std::move(read)});
}

void FigureBoard::Remove(std::string_view name) {
    std::erase_if(entries_, [name](const Entry& e) { return e.name == name; });
}

std::vector<Figure> FigureBoard::Read() {
    // Entries of vanished owners are erased here; the overload that takes names merely skips them.
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    std::vector<Figure> figures;
    // The dereference relies on RunFigure having a branch for every entry of kAll. An entry added
    // to the table without one would dereference an empty optional.
    for (const FigureEntry& own : run_figures::kAll)
        figures.push_back({std::string(own.name), *RunFigure(own.name)});
    // A reader may add or remove figures: read from a copy.
    const std::vector<Entry> current = entries_;
    // The owner is checked again because an earlier reader in this loop may have destroyed it.
    // Since the loop runs over the copy, a figure added by a reader first shows in the next
    // reading, and one removed by a reader is still read in this one.
    for (const Entry& entry : current)
        if (entry.owner) figures.push_back({entry.name, entry.read()});
    return figures;
}

std::vector<Figure> FigureBoard::Read(std::span<const std::string_view> names) {
    std::vector<Figure> figures;
    for (std::string_view name : names) {
        if (std::optional<FigureValue> own = RunFigure(name)) {
            figures.push_back({std::string(name), std::move(*own)});
            continue;
        }
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [name](const Entry& e) { return e.name == name; });
        // A missing name leaves no gap or placeholder, so callers must match results by name and
        // not by index.
        if (it == entries_.end() || !it->owner) continue;
        // A reader may add or remove figures: it runs from a copy of its entry.
        const Entry entry = *it;
        figures.push_back({entry.name, entry.read()});
    }
    return figures;
}

std::string FigureBoard::StatusLine(const std::vector<Figure>& figures) {
    std::string line;
    for (const Figure& figure : figures) {
        if (!line.empty()) line += " | ";
        line += figure.name;
        line += ' ';
        line += Text(figure.value);
    }
    return line;
}

std::span<const std::string_view> FigureBoard::ShortLineFigures() {
    return kShortFigures;
}

// Builds the line in two passes: the loop joins the ordinary figures and sets the decision aside,
// wherever it stands in the list, and the end fits it into the remaining room. Only the decision
// is ever shortened.
std::string FigureBoard::ShortStatusLine(const std::vector<Figure>& figures) {
    std::string line;
    std::string last;
    for (const Figure& figure : figures) {
        std::string_view label = figure.name;
        for (const auto& [name, shortName] : kShortLabels)
            if (figure.name == name) label = shortName;
        std::string part =
            std::string(label) + ' ' + (IsAmount(figure.name) ? Amount(figure.value) : Text(figure.value));
        // The decision goes last, without its name, shortened to what room is left.
        if (figure.name == "autoplay.last") {
            last = Text(figure.value);
            // Text also gives "-" for a number that is not finite; either way there is no decision
            // to show.
            if (last == "-") last.clear();
            continue;
        }
        // No event money yet leaves the room to the decision.
        if (figure.name == "event" && Text(figure.value) == "0") continue;
        if (!line.empty()) line += " | ";
        line += part;
    }
    if (!last.empty()) {
        constexpr std::string_view kSeparator = " | ";
        constexpr std::string_view kMore = "...";
        const std::size_t used = line.size() + kSeparator.size();
        // Lengths are in bytes, and the line must stay below the limit of 160. With 100 bytes in
        // the line, used is 103: a decision of 56 bytes makes 159 and fits whole, while one of 57
        // is clipped to 53 and gets the three dots, again 159.
        if (used + last.size() < kShortLineLimit) {
            line += kSeparator;
            // Asks for room for the dots and at least one byte of text; with less, the decision is
            // left out altogether.
            line += last;
        } else if (used + kMore.size() + 1 < kShortLineLimit) {
            line += kSeparator;
            line += Clip(last, kShortLineLimit - 1 - used - kMore.size());
            line += kMore;
        }
    }
    return line;
}

std::string FigureBoard::JsonLine(const std::vector<Figure>& figures) {
    // The ordered object keeps the keys in the order of the figures; the plain json type would
    // sort them by name.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (const Figure& figure : figures) line[figure.name] = Json(figure.value);
    // With its default settings dump throws on strings that are not valid UTF-8, so names and text
    // values must be UTF-8.
    return line.dump();
}
