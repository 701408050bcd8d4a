#include "publisher/plugin/vorn_callback_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<VornCallbackText> ParseVornCallback(const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    auto event = document.find("event");
    if (event == document.end() || !event->is_number_integer()) return std::nullopt;
    const auto number = event->get<std::int64_t>();
    if (!std::in_range<int>(number)) return std::nullopt;
    VornCallbackText parsed;
    parsed.event = static_cast<int>(number);
    for (auto& [key, value] : document.items()) {
        if (EqualsIgnoreCase(key, "data")) {
            parsed.data = std::move(value);
            break;
        }
    }
    return parsed;
}

void UnquoteVornSwitches(nlohmann::json& data) {
    auto content = data.find("content");
    if (content == data.end() || !content->is_object()) return;
    for (auto& [key, value] : content->items()) {
        if (!value.is_string()) continue;
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (first != last && *first == '+') ++first;
        auto [end, error] = std::from_chars(first, last, number);
        if (error == std::errc() && end == last && first != last) value = number;
    }
}
