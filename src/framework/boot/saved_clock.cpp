/*
 * Works out the latest moment the saved stamps record, in local time. LastSeenRunning gathers the
 * offline and online stamps, and LastRecorded adds the login stamp to them. The stamps come in
 * three forms, Unix milliseconds, local seconds and a packed date, and each is turned into a local
 * DateTime before Keep compares it. A missing or unreadable stamp is passed over, so the result is
 * empty when none can be used.
 */
#include "framework/boot/saved_clock.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"
#include "framework/logic/time_stamp.h"

namespace {

// The worlds whose offline stamp carries their id: the Head Factory and the New Factory.
constexpr int kWorldIds[] = {1, 101};

std::optional<std::int64_t> Number(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be one number that fits 64 bits: "12a", an empty text and an
    // overflowing value give none.
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> Stamp(const std::string& key) {
    if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
    return Number(eng::PlayerPrefs::GetString(key));
}

void Keep(std::optional<eng::DateTime>& latest, std::optional<eng::DateTime> candidate) {
    // Compares bare ticks and ignores the kind, so candidates must already be in local time.
    if (candidate && (!latest || candidate->Ticks() > latest->Ticks())) latest = candidate;
}

// Unix milliseconds of the instant, as local time; none outside the calendar.
std::optional<eng::DateTime> FromUnixMilliseconds(std::int64_t ms) {
    constexpr std::int64_t perMs = eng::TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t before = eng::DateTime::UnixEpochTicks / perMs;
    constexpr std::int64_t after = (eng::DateTime::MaxTicks - eng::DateTime::UnixEpochTicks) / perMs;
    // Checked before the multiplication below, so neither it nor the sum can overflow or leave the
    // calendar.
    if (ms < -before || ms > after) return std::nullopt;
    return eng::DateTime(eng::DateTime::UnixEpochTicks + ms * perMs, eng::DateTimeKind::Utc).ToLocalTime();
}

// Local-clock seconds since 1970 (TimeStamp), as local time; none outside the calendar.
std::optional<eng::DateTime> FromLocalSeconds(std::int64_t seconds) {
    constexpr std::int64_t perSecond = eng::TimeSpan::TicksPerSecond;
    constexpr std::int64_t before = eng::DateTime::UnixEpochTicks / perSecond;
    constexpr std::int64_t after = (eng::DateTime::MaxTicks - eng::DateTime::UnixEpochTicks) / perSecond;
    if (seconds < -before || seconds > after) return std::nullopt;
    // The seconds already count local time, so the result is marked local and not shifted.
    return eng::DateTime::SpecifyKind(TimeStamp::GetDateTime(seconds), eng::DateTimeKind::Local);
}

}  // namespace

std::optional<eng::DateTime> SavedClock::LastRecorded() {
    std::optional<eng::DateTime> latest = LastSeenRunning();
    // A packed login time of UTC kind is converted first; other kinds are taken as they stand.
    if (std::optional<std::int64_t> packed = Stamp(G::LOGIN_TIME))
        if (std::optional<eng::DateTime> login = eng::DateTime::TryFromBinary(*packed))
            Keep(latest, login->Kind() == eng::DateTimeKind::Utc ? login->ToLocalTime() : *login);
    return latest;
}

std::optional<eng::DateTime> SavedClock::LastSeenRunning() {
    std::optional<eng::DateTime> latest;
    // This key has no world id and holds milliseconds, while the keys below end in 1 or 101 and
    // hold seconds.
    if (std::optional<std::int64_t> ms = Stamp(G::OFFLINE_TIMESTAMP)) Keep(latest, FromUnixMilliseconds(*ms));
    // The paying stamp stands still while an absence waits to be paid; the seen-running stamp does not.
    for (int world : kWorldIds)
        for (const std::string* key : {&G::OFFLINE_TIMESTAMP_NEW, &G::ONLINE_TIMESTAMP_NEW})
            if (std::optional<std::int64_t> s = Stamp(*key + std::to_string(world)))
                Keep(latest, FromLocalSeconds(*s));
    return latest;
}
