#include "publisher/plugin/log_redact.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

bool IsSensitiveKey(std::string_view key) {
    static constexpr std::array<std::string_view, 13> kKeys = {
        "uid",   "sid",   "did",   "unionid", "uniondid", "displayname", "photourl",
        "token", "index", "check", "userid",  "openid",   "email"};
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kKeys.begin(), kKeys.end(), lower) != kKeys.end();
}

void Mask(Json& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (IsSensitiveKey(key))
                member = kRedacted;
            else
                Mask(member);
        }
    } else if (value.is_array()) {
        for (Json& element : value) Mask(element);
    }
}

}  // namespace

std::string RedactCallbackText(std::string_view text) {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return "<text that is not JSON, " + std::to_string(text.size()) + " bytes>";
    Mask(document);
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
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
