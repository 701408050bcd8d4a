#include "framework/ledger/figure_board.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace {

constexpr std::string_view kRunFigures[] = {"t", "clock", "scene", "frame", "objects"};

std::int64_t CountObjects() {
    std::size_t total = 0;
    for (std::size_t i = 0; i < eng::SceneManager::sceneCount(); ++i)
        if (const eng::Scene* scene = eng::SceneManager::GetSceneAt(i)) total += scene->objectCount();
    return static_cast<std::int64_t>(total);
}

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

}  // namespace

FigureBoard& FigureBoard::Current() {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        static FigureBoard detached;
        return detached;
    }
    return engine->Service<FigureBoard>();
}

void FigureBoard::Add(std::string name, const eng::Object* owner, Reader read) {
    if (!owner || !read) return;
    for (std::string_view own : kRunFigures) {
        if (name == own) {
            eng::Log::Format(eng::LogLevel::Error,
                             "figures: \"{}\" is one of the run's own figures; not added", name);
            return;
        }
    }
    for (Entry& entry : entries_) {
        if (entry.name == name) {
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
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    // Milliseconds are plenty, and keep the sum of frame times from showing its rounding.
    const double t = std::nearbyint(eng::Time::realtimeSinceStartupAsDouble() * 1000.0) / 1000.0;
    const eng::Scene* scene = eng::SceneManager::GetActiveScene();
    std::vector<Figure> figures{
        {"t", t},
        {"clock", eng::Clock::NowLocal().ToString("yyyy-MM-dd'T'HH:mm:ss")},
        {"scene", scene ? scene->name() : std::string("-")},
        {"frame", std::int64_t{eng::Time::frameCount()}},
        {"objects", CountObjects()},
    };
    // A reader may add or remove figures: read from a copy.
    const std::vector<Entry> current = entries_;
    for (const Entry& entry : current)
        if (entry.owner) figures.push_back({entry.name, entry.read()});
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

std::string FigureBoard::JsonLine(const std::vector<Figure>& figures) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (const Figure& figure : figures) line[figure.name] = Json(figure.value);
    return line.dump();
}
