#pragma once
// Reading the callback text {"event":N,"data":{...}} that both facades dispatch.

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/vorn_hw_sdk_data.h"

struct VornCallbackText {
    int event = 0;
    // The member named "data" in any letter case; null when absent.
    nlohmann::json data;
};

// The event number and data of a callback text, or nothing when the text is not a JSON object with an
// integer "event" that fits an int; then `why` says where and why, without quoting the text.
std::optional<VornCallbackText> ParseVornCallback(const std::string& text, std::string* why = nullptr);

// The plugin hands every A/B switch over as quoted decimal text ("income":"2"); the record holds integers.
void UnquoteVornSwitches(nlohmann::json& data);

// The data part as record T; nothing (logged) when it is not an object.
template <typename T>
std::optional<T> ReadVornData(const nlohmann::json& data, int event) {
    if (!data.is_object()) {
        eng::Log::Error("Vornhw::回调数据不是对象, event " + std::to_string(event));
        return std::nullopt;
    }
    // The plugin's values may identify the player: a problem names the type found, not the value.
    return eng::json_detail::ReadDocument<T>(data, "callback data", false);
}

// What both facades do with a callback, apart from the calls each makes to its own bridge.

// Logs the init result; true when it succeeded (the facade then logs in and asks for the A/B content).
bool VornInitSucceeded(const nlohmann::json& data);
// Marks an ad reward as granted or not; false when the data could not be read.
bool ApplyVornRewardResult(const nlohmann::json& data);
// Hands the A/B content of a successful answer to the switches.
void ApplyVornAbtestConfig(nlohmann::json data);
// A login that failed for good: logged, and the loading scene shows its error.
void ShowVornLoginFailed();
// Raises the loading scene's ready flag.
void MarkVornReady();
// The developer test text with white space trimmed at both ends; nothing when the resource is missing.
std::optional<std::string> LoadVornTestText();

// The one dispatcher: logs the entry (redacted), reads the text and hands each event to the facade's handler
// (OnInit, OnLogin, OnRewardAd, OnAbtestConfig); a malformed text is logged and dropped.
template <typename Facade>
void DispatchVornCallback(Facade& facade, const std::string& result) {
    eng::Log::Warning("回调入口:" + RedactCallbackText(result));
    std::string why;
    std::optional<VornCallbackText> callback = ParseVornCallback(result, &why);
    if (!callback) {
        eng::Log::Error("Vornhw::回调格式错误 (" + why + "), dropped (" + std::to_string(result.size()) +
                        " bytes)");
        return;
    }
    switch (static_cast<VornHwSDKEvent>(callback->event)) {
        case VornHwSDKEvent::Init:
            facade.OnInit(callback->data);
            break;
        case VornHwSDKEvent::Login:
            facade.OnLogin(callback->data);
            break;
        case VornHwSDKEvent::RewardAd:
            facade.OnRewardAd(callback->data);
            break;
        case VornHwSDKEvent::RequestReview:
            eng::Log::Warning("Vornhw::收到评价回调");
            break;
        case VornHwSDKEvent::AbtestConfig:
            ApplyVornAbtestConfig(std::move(callback->data));
            break;
        default:
            break;
    }
}
