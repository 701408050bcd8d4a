#include "engine/platform/json.h"

#include "engine/platform/log.h"
#include "engine/platform/resources.h"

#include <charconv>

namespace eng {
namespace json_detail {
namespace {

std::string Describe(const nlohmann::json& value) {
    if (value.is_structured() || value.is_null()) return value.type_name();
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kLimit = 40;
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return fmt::format("{} {}", value.type_name(), text);
}

}  // namespace

std::string ReadContext::PathText() const {
    std::string text;
    for (const Frame& frame : path_) {
        if (frame.isIndex) {
            text += fmt::format("[{}]", frame.index);
        } else {
            if (!text.empty()) text += '.';
            text += frame.key;
        }
    }
    return text.empty() ? std::string("the top level") : text;
}

void ReadContext::Fail(std::string_view expected, const nlohmann::json& found) {
    FailText(expected, Describe(found));
}

void ReadContext::FailText(std::string_view expected, std::string_view found) {
    lastWhere_ = PathText();
    lastExpected_ = expected;
    lastFound_ = found;
}

void ReadContext::KeptInitial(std::string_view key) {
    for (Problem& problem : problems_) {
        if (problem.key == key) {
            ++problem.count;
            return;
        }
    }
    problems_.push_back({std::string(key), lastWhere_, lastExpected_, lastFound_, 1});
}

void ReadContext::LogTopLevel() {
    Log::Format(LogLevel::Error, "Json: {}: cannot read the document: expected {} at {}, found {}", source_,
                lastExpected_, lastWhere_, lastFound_);
}

void ReadContext::Flush() {
    for (const Problem& problem : problems_) {
        const std::string times =
            problem.count > 1 ? fmt::format(" ({} times)", problem.count) : std::string();
        Log::Format(
            LogLevel::Warning,
            "Json: {}: \"{}\" has the wrong type at {} (expected {}, found {}); kept its initial value{}",
            source_, problem.key, problem.where, problem.expected, problem.found, times);
    }
    problems_.clear();
}

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = static_cast<double>(value);
    if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, out);
    return out;
}

bool FloatFromJson(double number, float& out) {
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    const double halfStep = std::ldexp(1.0, 103);
    if (!(std::fabs(number) < largest + halfStep)) return false;
    if (std::fabs(number) <= largest)
        out = static_cast<float>(number);
    else
        out = number > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    return true;
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann prefixes its own id ("[json.exception.parse_error.101] "), which says nothing to a reader.
        std::string_view what = error.what();
        if (!what.empty() && what.front() == '[' && what.find("] ") != std::string_view::npos)
            what.remove_prefix(what.find("] ") + 2);
        Log::Format(LogLevel::Error, "Json: {}: parse error at byte {}: {}", source, error.byte, what);
    }
    return std::nullopt;
}

std::string Dump(const nlohmann::ordered_json& document) {
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LogException(std::string_view source, const char* what) {
    Log::Format(LogLevel::Error, "Json: {}: read failed: {}", source, what);
}

}  // namespace json_detail

std::optional<std::string> Json::LoadResourceText(std::string_view path) {
    return Resources::LoadText(path);
}

}  // namespace eng
