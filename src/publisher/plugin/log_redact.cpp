#include "publisher/plugin/log_redact.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/json.h"

namespace {

using Json = nlohmann::ordered_json;

// What a developer needs to follow a callback; every other value may identify the player or the device.
bool IsShownKey(std::string_view key) {
    static constexpr std::array<std::string_view, 5> kKeys = {"event", "ret", "status", "msg", "message"};
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kKeys.begin(), kKeys.end(), lower) != kKeys.end();
}

// Recursion is bounded by the parser's depth limit.
void Mask(Json& value, bool shown) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) Mask(member, IsShownKey(key));
    } else if (value.is_array()) {
        for (Json& element : value) Mask(element, shown);
    } else if (!shown) {
        value = kRedacted;
    }
}

}  // namespace

std::string RedactCallbackText(std::string_view text) {
    std::string error;
    std::optional<Json> document = eng::Json::ParseText<Json>(text, error);
    if (!document) return "<text that is not JSON, " + std::to_string(text.size()) + " bytes>";
    Mask(*document, false);
    return document->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string RedactAdMessage(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view field =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (!first) out += ',';
        // The status is one short code; anything longer is masked too.
        out += first && field.size() <= 2 ? std::string(field) : std::string(kRedacted);
        first = false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}
