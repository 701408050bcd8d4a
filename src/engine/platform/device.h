#pragma once
// Device stand-ins: screen size, device language, vibration, links, power flags and the persistent data
// folder. All of it is settings with sensible desktop defaults; requests that would reach the phone (vibrate,
// open a link) are recorded and logged, never executed.

#include "engine/platform/enum_table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The platform's named-language list. Names and numbers are stored in preferences, so both are fixed.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

}  // namespace eng

ENG_ENUM_TABLE(eng::SystemLanguage, {eng::SystemLanguage::Afrikaans, "Afrikaans"},
               {eng::SystemLanguage::Arabic, "Arabic"}, {eng::SystemLanguage::Basque, "Basque"},
               {eng::SystemLanguage::Belarusian, "Belarusian"}, {eng::SystemLanguage::Bulgarian, "Bulgarian"},
               {eng::SystemLanguage::Catalan, "Catalan"}, {eng::SystemLanguage::Chinese, "Chinese"},
               {eng::SystemLanguage::Czech, "Czech"}, {eng::SystemLanguage::Danish, "Danish"},
               {eng::SystemLanguage::Dutch, "Dutch"}, {eng::SystemLanguage::English, "English"},
               {eng::SystemLanguage::Estonian, "Estonian"}, {eng::SystemLanguage::Faroese, "Faroese"},
               {eng::SystemLanguage::Finnish, "Finnish"}, {eng::SystemLanguage::French, "French"},
               {eng::SystemLanguage::German, "German"}, {eng::SystemLanguage::Greek, "Greek"},
               {eng::SystemLanguage::Hebrew, "Hebrew"}, {eng::SystemLanguage::Hungarian, "Hungarian"},
               {eng::SystemLanguage::Icelandic, "Icelandic"}, {eng::SystemLanguage::Indonesian, "Indonesian"},
               {eng::SystemLanguage::Italian, "Italian"}, {eng::SystemLanguage::Japanese, "Japanese"},
               {eng::SystemLanguage::Korean, "Korean"}, {eng::SystemLanguage::Latvian, "Latvian"},
               {eng::SystemLanguage::Lithuanian, "Lithuanian"}, {eng::SystemLanguage::Norwegian, "Norwegian"},
               {eng::SystemLanguage::Polish, "Polish"}, {eng::SystemLanguage::Portuguese, "Portuguese"},
               {eng::SystemLanguage::Romanian, "Romanian"}, {eng::SystemLanguage::Russian, "Russian"},
               {eng::SystemLanguage::SerboCroatian, "SerboCroatian"}, {eng::SystemLanguage::Slovak, "Slovak"},
               {eng::SystemLanguage::Slovenian, "Slovenian"}, {eng::SystemLanguage::Spanish, "Spanish"},
               {eng::SystemLanguage::Swedish, "Swedish"}, {eng::SystemLanguage::Thai, "Thai"},
               {eng::SystemLanguage::Turkish, "Turkish"}, {eng::SystemLanguage::Ukrainian, "Ukrainian"},
               {eng::SystemLanguage::Vietnamese, "Vietnamese"},
               {eng::SystemLanguage::ChineseSimplified, "ChineseSimplified"},
               {eng::SystemLanguage::ChineseTraditional, "ChineseTraditional"},
               {eng::SystemLanguage::Unknown, "Unknown"});

namespace eng {

// A POSIX locale name ("zh_TW.UTF-8", "pt_BR", "C") as a device language; empty or unrecognised is Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

enum class DeviceRequestKind { Vibrate, OpenUrl, Impact };

// The strengths of a short haptic tap.
enum class HapticImpact { Light, Medium, Heavy };

struct DeviceRequest {
    DeviceRequestKind kind;
    std::string detail;  // the link for OpenUrl; "light", "medium" or "heavy" for Impact
};

// Process-wide device settings. Thread-safe; Reset() restores every default (tests).
class Device {
public:
    static constexpr int kDefaultScreenWidth = 750;
    static constexpr int kDefaultScreenHeight = 1334;

    static int ScreenWidth();
    static int ScreenHeight();
    // Non-positive sizes are refused (logged) so that nothing divides by a zero width.
    static void SetScreenSize(int width, int height);

    // The override when one is set, else the language of the process locale (LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage Language();
    static SystemLanguage LanguageFromEnvironment();
    static void SetLanguageOverride(std::optional<SystemLanguage> language);

    static void Vibrate();
    // A short haptic tap of that strength.
    static void Impact(HapticImpact strength);
    // Recorded (Requests) and logged; handed to the opener when one is set (the window's system browser).
    static void OpenUrl(std::string_view url);
    // Headless runs set none, so nothing starts a browser there. An empty function removes it.
    static void SetUrlOpener(std::function<void(std::string_view)> opener);
    static std::vector<DeviceRequest> Requests();
    static void ClearRequests();

    static bool KeepAwake();
    static void SetKeepAwake(bool keepAwake);
    static bool RunInBackground();
    static void SetRunInBackground(bool runInBackground);

    // $XDG_DATA_HOME/dairy, else ~/.local/share/dairy, unless set explicitly; created on first use.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DefaultDataFolder();

    static void Reset();
};

}  // namespace eng
