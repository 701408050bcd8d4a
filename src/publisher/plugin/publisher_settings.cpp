/*
 * Keeps one process-wide set of account values in memory and computes the ad-result check from a
 * set of tables. Getters and setters first trigger a one-time load of the file named by the
 * environment, then copy values in or out under one mutex. Loading runs from LoadFile through
 * ReadSettingsFile to LoadText, which fills a fresh Values and stores it once all its parts have
 * passed. ZepAdCheckValue gets its tables as an argument and touches no shared state.
 */
#include "publisher/plugin/publisher_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"

namespace {

struct Values {
    std::string rewardId{PublisherSettings::kPlaceholderRewardId};
    std::string siteAddress{PublisherSettings::kPlaceholderSiteAddress};
    ZepAdCheckTables tables = ZepAdCheckTables::Placeholder();
};

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold SettingsMutex for as long as they use the reference: it is the shared copy itself,
// not a snapshot.
Values& Current() {
    static Values values;
    return values;
}

// Each entry is the generator's next state, so the seed fixes the whole table. The seed must not
// be zero: xorshift maps zero to zero, and the table would be all zeros.
template <std::size_t N>
void FillPlaceholder(std::array<std::uint32_t, N>& table, std::uint32_t seed) {
    std::uint32_t x = seed;
    for (std::uint32_t& entry : table) {
        // xorshift: arbitrary but fixed bits, nothing secret.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        entry = x;
    }
}

// On false, out may already hold the entries before the bad one, so the caller has to discard it.
// Negative numbers and fractions fail the unsigned test; 4294967295 passes the range test and
// 4294967296 does not.
template <std::size_t N>
bool ReadTable(const nlohmann::json& list, std::array<std::uint32_t, N>& out) {
    if (!list.is_array() || list.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (!list[i].is_number_unsigned() || list[i].get<std::uint64_t>() > 0xFFFFFFFFu) return false;
        out[i] = static_cast<std::uint32_t>(list[i].get<std::uint64_t>());
    }
    return true;
}

// "https://" and a host of letters, digits, dots and hyphens, with an optional port; no path, query or
// user part, so a page path appended to it cannot land anywhere else. A trailing slash is dropped.
std::optional<std::string> SecureAddress(std::string address) {
    constexpr std::string_view scheme = "https://";
    while (!address.empty() && address.back() == '/') address.pop_back();
    if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    bool port = false;
    for (std::size_t i = scheme.size(); i < address.size(); ++i) {
        const char c = address[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == ':' && !port && i > scheme.size()) {
            port = true;
            continue;
        }
        if (port ? !digit : !(letter || digit || c == '.' || c == '-')) return std::nullopt;
    }
    // A colon with no digits after it gets through the loop, so it is caught here.
    if (address.back() == ':') return std::nullopt;
    return address;
}

// The file named by the environment is read once, before the first read or change of a value.
void EnsureEnvironmentRead() {
    static std::once_flag once;
    // Other threads wait here until the load has finished. LoadFile and LoadText must not call
    // this function, because they run inside the call_once and would enter it again.
    std::call_once(once, [] {
        const char* file = std::getenv(PublisherSettings::kSettingsVariable);
        if (file && *file) PublisherSettings::LoadFile(file);
    });
}

}  // namespace

ZepAdCheckTables ZepAdCheckTables::Placeholder() {
    ZepAdCheckTables tables;
    FillPlaceholder(tables.behaviour, 0x2545F491u);
    FillPlaceholder(tables.login, 0x9E3779B9u);
    FillPlaceholder(tables.banner, 0x85EBCA6Bu);
    FillPlaceholder(tables.fallback, 0xC2B2AE35u);
    return tables;
}

std::string PublisherSettings::RewardUnitId() {
    EnsureEnvironmentRead();
    std::lock_guard lock(SettingsMutex());
    return Current().rewardId;
}

void PublisherSettings::SetRewardUnitId(std::string id) {
    EnsureEnvironmentRead();
    std::lock_guard lock(SettingsMutex());
    Current().rewardId = std::move(id);
}

ZepAdCheckTables PublisherSettings::CheckTables() {
    EnsureEnvironmentRead();
    std::lock_guard lock(SettingsMutex());
    return Current().tables;
}

void PublisherSettings::SetCheckTables(const ZepAdCheckTables& tables) {
    EnsureEnvironmentRead();
    std::lock_guard lock(SettingsMutex());
    Current().tables = tables;
}

std::string PublisherSettings::SiteAddress() {
    EnsureEnvironmentRead();
    std::lock_guard lock(SettingsMutex());
    return Current().siteAddress;
}

bool PublisherSettings::SetSiteAddress(std::string address) {
    EnsureEnvironmentRead();
    std::optional<std::string> secure = SecureAddress(std::move(address));
    if (!secure) {
        eng::Log::Error("Publisher settings: the site address must be https:// and a host; kept as it was");
        return false;
    }
    std::lock_guard lock(SettingsMutex());
    Current().siteAddress = std::move(*secure);
    return true;
}

namespace {

// Opens without blocking (a FIFO would wait for a writer before the first frame) and reads a regular file of
// at most kMaxFileBytes (a device such as /dev/zero would be read until memory ran out).
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat info {};
    // The checks use the open descriptor, so they describe the very file that is read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
    } else if (info.st_size > static_cast<off_t>(PublisherSettings::kMaxFileBytes)) {
        why = fmt::format("{} bytes, more than the {} a settings file may have", info.st_size,
                          PublisherSettings::kMaxFileBytes);
    } else {
        // Read to one byte past the limit, in case the file grew since it was measured.
        std::string bytes(PublisherSettings::kMaxFileBytes + 1, '\0');
        std::size_t size = 0;
        // A read may return fewer bytes than asked for, so the loop runs until end of file, an
        // error or a full buffer. The limit is 65536 and the buffer 65537, so a full buffer proves
        // the file too large.
        while (size < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                why = std::strerror(errno);
                break;
            }
            if (got == 0) break;
            size += static_cast<std::size_t>(got);
        }
        if (why.empty() && size > PublisherSettings::kMaxFileBytes)
            why = fmt::format("more than the {} bytes a settings file may have",
                              PublisherSettings::kMaxFileBytes);
        if (why.empty()) {
            bytes.resize(size);
            text = std::move(bytes);
        }
    }
    ::close(fd);
    return text;
}

}  // namespace

bool PublisherSettings::LoadFile(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> text = ReadSettingsFile(file, why);
    if (!text) {
        eng::Log::Error("Publisher settings: cannot read " + file.string() + ": " + why);
        return false;
    }
    return LoadText(*text, file.string());
}

// Parsing fills a local Values without holding the lock, and the shared copy is replaced in one
// step at the end. Readers see the old set or the new one, not a mixture, and each early return
// leaves the old set in place.
bool PublisherSettings::LoadText(std::string_view text, const std::string& source) {
    std::string error;
    std::optional<nlohmann::json> parsed = eng::Json::ParseText(text, error);
    if (!parsed || !parsed->is_object()) {
        eng::Log::Error("Publisher settings: " + source + " is not a JSON object" +
                        (parsed ? std::string() : " (" + error + ")"));
        return false;
    }
    const nlohmann::json& document = *parsed;
    Values read;
    const auto id = document.find("rewardId");
    if (id == document.end() || !id->is_string()) {
        eng::Log::Error("Publisher settings: " + source + " has no text \"rewardId\"");
        return false;
    }
    read.rewardId = id->get<std::string>();
    const auto tables = document.find("checkTables");
    if (tables == document.end() || !tables->is_array() || tables->size() != 4 ||
        !ReadTable((*tables)[0], read.tables.behaviour) || !ReadTable((*tables)[1], read.tables.login) ||
        !ReadTable((*tables)[2], read.tables.banner) || !ReadTable((*tables)[3], read.tables.fallback)) {
        eng::Log::Error("Publisher settings: " + source +
                        " needs \"checkTables\" of 32, 16, 32 and 32 unsigned 32-bit numbers");
        return false;
    }
    const auto site = document.find("siteAddress");
    // Without a "siteAddress" the placeholder from the fresh Values is stored, not the address in
    // use before. One that is present but unusable refuses the whole text.
    if (site != document.end()) {
        std::optional<std::string> secure =
            site->is_string() ? SecureAddress(site->get<std::string>()) : std::nullopt;
        if (!secure) {
            eng::Log::Error("Publisher settings: " + source +
                            " has a \"siteAddress\" that is not https:// and a host");
            return false;
        }
        read.siteAddress = std::move(*secure);
    }
    std::lock_guard lock(SettingsMutex());
    Current() = std::move(read);
    return true;
}

void PublisherSettings::Reset() {
    EnsureEnvironmentRead();
    {
        // The lock ends with this block because LoadText takes the same non-recursive mutex. If
        // the file then fails to load, the placeholders stay.
        std::lock_guard lock(SettingsMutex());
        Current() = Values{};
    }
    if (const char* file = std::getenv(kSettingsVariable); file && *file) LoadFile(file);
}

namespace {

// The sum adds each byte as it was before this pass, plus its position. For "12" and 32 entries,
// byte 49 at position 0 gives sum 49 and entry 17; byte 50 at position 1 gives 49 + 50 + 1 = 100
// and entry 4. The shift picks which byte of the entry is XORed in.
template <std::size_t N>
void XorPass(std::string& bytes, const std::array<std::uint32_t, N>& table, int shift) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        sum += byte + static_cast<std::uint32_t>(i);
        const std::uint32_t entry = table[sum % N];
        bytes[i] = static_cast<char>(byte ^ static_cast<unsigned char>(entry >> shift));
    }
}

}  // namespace

// Each pass works on the output of the one before, so their order matters. The shifts take a
// different byte of the entries in each pass, from the lowest to the highest. The outcome can hold
// arbitrary byte values, which Base64 turns into plain text.
std::string ZepAdCheckValue(std::string_view index, const ZepAdCheckTables& tables) {
    std::string bytes(index);
    XorPass(bytes, tables.behaviour, 0);
    XorPass(bytes, tables.login, 8);
    XorPass(bytes, tables.banner, 16);
    XorPass(bytes, tables.fallback, 24);
    return eng::Base64Encode(bytes);
}
