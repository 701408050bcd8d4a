/*
 * Keeps one process-wide block of device settings behind a single mutex and answers the static
 * Device calls from it. Setters change the block and getters return copies, while vibration,
 * haptic and link requests are appended to a list that callers can read back and clear. Language
 * falls back from the override to the process locale, and the data folder from the explicit path
 * to one derived from the environment. The mutex is not recursive, so code that holds it must not
 * call a Device method that locks.
 */
#include "engine/platform/device.h"

#include "engine/platform/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace eng {
namespace {

// The mutex lives outside this struct because Reset() replaces the whole struct by assignment,
// which a mutex member would forbid.
struct DeviceState {
    int screenWidth = Device::kDefaultScreenWidth;
    int screenHeight = Device::kDefaultScreenHeight;
    std::optional<SystemLanguage> languageOverride;
    std::vector<DeviceRequest> requests;
    bool keepAwake = false;
    bool runInBackground = false;
    // Empty means the default is worked out again on each DataFolder() call.
    std::optional<std::filesystem::path> dataFolder;  // explicit folder
    std::filesystem::path createdFolder;              // the folder last created (or tried)
    std::function<void(std::string_view)> urlOpener;
};

// Function-local statics are built on first use, so Device also works when called from another
// file's static initialiser.
std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

// Call only with StateMutex() held, and do not keep the reference after unlocking.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Changes ASCII letters only and ignores the C locale, so locale codes compare the same under any
// setting: 'T' gives 't', while '_' and non-ASCII bytes pass through.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

// Several codes may share one language ("he" and "iw" both give Hebrew), so the table works from
// code to language only.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes (and the old aliases glibc still accepts) of every named language except Chinese.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty (empty counts as unset, as in POSIX).
std::string_view EnvironmentLocale() {
    // Order matters: LC_ALL=de_DE wins over LANG=fr_FR. The returned view points into the
    // environment's own memory, so use it before anything changes the variables.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    // With nothing set this gives "C", which LanguageFromLocale turns into English rather than
    // Unknown.
    return "C";
}

// HOME comes first, so a user can redirect the folder; the password database serves processes
// started without it. An empty path means neither gave an answer.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write a hyphen ("zh-TW").
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // Reached for empty input and for a locale that starts with its codeset or modifier, such as
    // ".UTF-8".
    if (base.empty()) return SystemLanguage::Unknown;
    // Compared after the codeset is cut but before lowercasing, so "C.UTF-8" is English while "c"
    // falls through to Unknown.
    if (base == "C" || base == "POSIX") return SystemLanguage::English;
    const size_t separator = base.find_first_of("_-");
    // "pt_BR.UTF-8" has become "pt_BR" here and splits into "pt" and "br". Without a separator,
    // substr takes the whole base as the language.
    const std::string language = LowerAscii(base.substr(0, separator));
    const std::string territory =
        separator == std::string_view::npos ? std::string() : LowerAscii(base.substr(separator + 1));
    // Chinese is the one language whose territory or script decides the result: "zh_TW" and
    // "zh-Hant" are Traditional, "zh_CN" and plain "zh" Simplified.
    if (language == "zh") {
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& entry : kLanguageCodes)
        if (entry.code == language) return entry.language;
    return SystemLanguage::Unknown;
}

int Device::ScreenWidth() {
    std::lock_guard lock(StateMutex());
    return State().screenWidth;
}

int Device::ScreenHeight() {
    std::lock_guard lock(StateMutex());
    return State().screenHeight;
}

void Device::SetScreenSize(int width, int height) {
    // Checked before either field is written, so a refused 0 x 600 leaves the previous width and
    // height both in place.
    if (width <= 0 || height <= 0) {
        Log::Format(LogLevel::Error, "Device: screen size {} x {} refused; sizes must be positive", width,
                    height);
        return;
    }
    std::lock_guard lock(StateMutex());
    State().screenWidth = width;
    State().screenHeight = height;
}

SystemLanguage Device::Language() {
    {
        std::lock_guard lock(StateMutex());
        // An override of Unknown still counts as set; only nullopt returns control to the
        // environment.
        if (State().languageOverride) return *State().languageOverride;
    }
    return LanguageFromEnvironment();
}

SystemLanguage Device::LanguageFromEnvironment() {
    return LanguageFromLocale(EnvironmentLocale());
}

void Device::SetLanguageOverride(std::optional<SystemLanguage> language) {
    std::lock_guard lock(StateMutex());
    State().languageOverride = language;
}

// The record stays until ClearRequests() or Reset(), so the list grows with each request.
void Device::Vibrate() {
    {
        std::lock_guard lock(StateMutex());
        State().requests.push_back({DeviceRequestKind::Vibrate, {}});
    }
    Log::Debug("Device: vibrate");
}

void Device::Impact(HapticImpact strength) {
    // Any value other than Light or Medium is recorded as "heavy".
    const char* name = strength == HapticImpact::Light    ? "light"
                       : strength == HapticImpact::Medium ? "medium"
                                                          : "heavy";
    {
        std::lock_guard lock(StateMutex());
        State().requests.push_back({DeviceRequestKind::Impact, name});
    }
    Log::Format(LogLevel::Debug, "Device: {} impact", name);
}

void Device::OpenUrl(std::string_view url) {
    std::function<void(std::string_view)> opener;
    {
        std::lock_guard lock(StateMutex());
        // The link is copied because the record outlives the caller's view.
        State().requests.push_back({DeviceRequestKind::OpenUrl, std::string(url)});
        // Copying the opener lets it finish even if another thread replaces or removes it
        // meanwhile.
        opener = State().urlOpener;
    }
    Log::Format(LogLevel::Info, "Device: open URL {}", url);
    // Outside the lock: the opener may take its time or ask the device again.
    if (opener) opener(url);
}

void Device::SetUrlOpener(std::function<void(std::string_view)> opener) {
    std::lock_guard lock(StateMutex());
    State().urlOpener = std::move(opener);
}

// Returns a snapshot in call order; later requests do not appear in it.
std::vector<DeviceRequest> Device::Requests() {
    std::lock_guard lock(StateMutex());
    return State().requests;
}

void Device::ClearRequests() {
    std::lock_guard lock(StateMutex());
    State().requests.clear();
}

bool Device::KeepAwake() {
    std::lock_guard lock(StateMutex());
    return State().keepAwake;
}

void Device::SetKeepAwake(bool keepAwake) {
    std::lock_guard lock(StateMutex());
    State().keepAwake = keepAwake;
}

bool Device::RunInBackground() {
    std::lock_guard lock(StateMutex());
    return State().runInBackground;
}

void Device::SetRunInBackground(bool runInBackground) {
    std::lock_guard lock(StateMutex());
    State().runInBackground = runInBackground;
}

std::filesystem::path Device::DefaultDataFolder() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / "dairy";
    std::filesystem::path home = HomeFolder();
    // Without a home the result lies under the temporary folder, for example
    // /tmp/.local/share/dairy.
    if (home.empty()) home = std::filesystem::temp_directory_path();
    return home / ".local" / "share" / "dairy";
}

// Holds the lock while creating the folder, so two threads cannot both start it. This relies on
// DefaultDataFolder() taking no lock.
std::filesystem::path Device::DataFolder() {
    std::lock_guard lock(StateMutex());
    DeviceState& state = State();
    std::filesystem::path folder = state.dataFolder ? *state.dataFolder : DefaultDataFolder();
    // Creation is tried once per path in a row, so repeated calls skip the file system until the
    // folder changes or Reset() clears the memory.
    if (folder != state.createdFolder) {
        // Stored before the attempt, so a failure is logged once instead of on every call; the
        // path is returned either way.
        state.createdFolder = folder;
        std::error_code error;
        // The error_code form reports failure without throwing, and an existing folder is not an
        // error.
        std::filesystem::create_directories(folder, error);
        if (error)
            Log::Format(LogLevel::Error, "Device: cannot create the data folder {}: {}", folder.string(),
                        error.message());
    }
    return folder;
}

// Creates nothing itself; the next DataFolder() call does. Only Reset() brings the default folder
// back.
void Device::SetDataFolder(std::filesystem::path folder) {
    std::lock_guard lock(StateMutex());
    State().dataFolder = std::move(folder);
}

// Also drops the URL opener and the recorded requests, so an opener must be set again afterwards.
void Device::Reset() {
    std::lock_guard lock(StateMutex());
    State() = DeviceState{};
}

}  // namespace eng
