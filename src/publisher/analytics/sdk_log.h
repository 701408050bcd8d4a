#pragma once
// Usage-statistics events: an event name and up to nine parameters as texts under fixed keys, with the world
// id always added under "tab_e", forwarded at once to the plugin as "pushEvent". Nothing is stored, batched
// or retried.
//
//   SDKLog::SendMsgs("Managers", 0, managerIndex, newLevel);
//   SDKLog::SendMsgs("ShopChestOpen", 0, ChestType::Rare);    // {"tab_a":"Rare","tab_e":"1"}

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "framework/composite_format.h"
#include "publisher/plugin/zep_sdk.h"

class SDKLog {
public:
    static inline const std::array<std::string, 10> valueTag = {"tab_a", "tab_b", "tab_c", "tab_d", "tab_e",
                                                                "tab_f", "tab_g", "tab_h", "tab_i", "tab_j"};
    static constexpr std::size_t kWorldTag = 4;  // "tab_e"
    static constexpr std::size_t kMaxParams = 9;

    // Each parameter as its text: integers in decimal, floats in the general form with up to seven
    // significant digits (1500 -> "1500", 1.5e7 -> "1.5E+07"), enumeration members by name, texts as they
    // are. Parameters after the ninth are dropped. `media` is ignored.
    static void SendMsgs(std::string_view eventName, int media, std::span<const FormatArg> msgs);
    template <typename... Args>
    requires(std::constructible_from<FormatArg, const Args&>&&...) static void SendMsgs(
        std::string_view eventName, int media, const Args&... msgs) {
        const FormatArg list[] = {FormatArg(msgs)..., FormatArg()};
        SendMsgs(eventName, media, std::span<const FormatArg>(list, sizeof...(Args)));
    }

    // The event's parameter map, as SendMsgs hands it to the facade.
    static ZepTextMap BuildParams(std::span<const FormatArg> msgs, int worldId);

    // "js_ad_impression" with the placement and the current batch mission id; `curlevel` is ignored.
    static void LogRewardAdReceived(int curlevel, const std::string& placement);

    static void LogShowInterstitial(int, const std::string&) {}
    static void LogShowRewardAd(int, const std::string&) {}
    static void LogShowBannerAd(int, const std::string&) {}
    static void LogClickBannerAd(int, const std::string&) {}
    static void SendStartMsg(const std::string&) {}
    static void SendCompleteMsg(const std::string&) {}
    static void SendFailMsg(const std::string&) {}
};
