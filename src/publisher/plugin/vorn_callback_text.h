#pragma once
// Reading the callback text {"event":N,"data":{...}} that both facades dispatch.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"
#include "engine/platform/log.h"

struct VornCallbackText {
    int event = 0;
    // The member named "data" in any letter case; null when absent.
    nlohmann::json data;
};

// The event number and data of a callback text, or nothing when the text is not a JSON object with an
// integer "event" that fits an int.
std::optional<VornCallbackText> ParseVornCallback(const std::string& text);

// The plugin hands every A/B switch over as quoted decimal text ("income":"2"); the record holds integers.
void UnquoteVornSwitches(nlohmann::json& data);

// The data part as record T; nothing (logged) when it is not an object.
template <typename T>
std::optional<T> ReadVornData(const nlohmann::json& data, int event) {
    if (!data.is_object()) {
        eng::Log::Error("Vornhw::回调数据不是对象, event " + std::to_string(event));
        return std::nullopt;
    }
    return eng::json_detail::ReadDocument<T>(data, "callback data");
}
