#pragma once
// Account values shared with the publisher: the rewarded-ad unit id and the four tables of the ad-result
// check, which the native library holds too. They are settings, never written to the log. The built-in
// values are placeholders; a build for the store reads the real ones from the file named by
// $DAIRY_PUBLISHER_SETTINGS:
//   {"rewardId":"<16 hex digits>","checkTables":[[32 numbers],[16 numbers],[32 numbers],[32 numbers]],
//    "siteAddress":"https://..."}
// The site address (the publisher's web site, whose pages the settings screen opens) is optional there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct ZepAdCheckTables {
    // In the order the check passes use them: the wrapper's, the login record's, the banner options' and
    // the canned plugin's table.
    std::array<std::uint32_t, 32> behaviour{};
    std::array<std::uint32_t, 16> login{};
    std::array<std::uint32_t, 32> banner{};
    std::array<std::uint32_t, 32> fallback{};

    static ZepAdCheckTables Placeholder();
    friend bool operator==(const ZepAdCheckTables&, const ZepAdCheckTables&) = default;
};

class PublisherSettings {
public:
    static constexpr std::string_view kPlaceholderRewardId = "0000000000000000";
    static constexpr std::string_view kPlaceholderSiteAddress = "https://www.example.com";
    static constexpr const char* kSettingsVariable = "DAIRY_PUBLISHER_SETTINGS";

    // Thread-safe: the stand-in plugin computes checks on its worker.
    static std::string RewardUnitId();
    static void SetRewardUnitId(std::string id);
    static ZepAdCheckTables CheckTables();
    static void SetCheckTables(const ZepAdCheckTables& tables);
    // A secure address ("https://" and a host) without a trailing slash; pages are appended to it.
    static std::string SiteAddress();
    // False (logged, the address kept) for one that is not a secure address.
    static bool SetSiteAddress(std::string address);

    // The largest settings file read; the real one is under 2 KiB.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // Reads the file: a regular file of at most kMaxFileBytes, opened without blocking. On any problem logs
    // what is wrong (never a value) and keeps the current settings.
    static bool LoadFile(const std::filesystem::path& file);
    // The same for the file's text; `source` names it in the log.
    static bool LoadText(std::string_view text, const std::string& source);
    // Placeholders, then the file named by the environment when there is one.
    static void Reset();
};

// The check value of an ad-result index: the index's bytes after four XOR passes, one per table, each entry
// picked by a running sum over the bytes modulo the table's length; then Base64.
std::string ZepAdCheckValue(std::string_view index, const ZepAdCheckTables& tables);
