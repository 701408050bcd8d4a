/*
 * Keeps the UTC time of the last pause in the preferences and measures from it, next to helpers
 * that count whole units between two dates. Going into a pause writes the time; coming back just
 * logs it, so GetOfflineTime still counts from that pause until the next one.
 */
#include "head_factory_screens/offline_mgr.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"

namespace {

eng::DateTime Stored() {
    const std::string text = eng::PlayerPrefs::GetString(OfflineMgr::kKey, "0");
    std::int64_t packed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // Text with anything after the number, such as "12x", is refused whole; GetOfflineTime then
    // measures from the default date.
    if (error != std::errc() || end != text.data() + text.size()) return eng::DateTime();
    return eng::DateTime::TryFromBinary(packed).value_or(eng::DateTime());
}

// The order of the dates doesn't matter and the remainder is cut off: 119 seconds are 1 minute,
// and 23 hours are 0 days even across midnight.
std::int64_t WholeTicks(const eng::DateTime& start, const eng::DateTime& end, std::int64_t unit) {
    return std::llabs((end - start).Ticks()) / unit;
}

}  // namespace

void OfflineMgr::OnApplicationPause(bool paused) {
    if (paused) {
        eng::PlayerPrefs::SetString(kKey, std::to_string(eng::Clock::NowUtc().ToBinary()));
        return;
    }
    eng::Log::Info(eng::PlayerPrefs::GetString(kKey, "0"));
}

// Keeps fractions, and goes negative when the clock stands before the stored time.
double OfflineMgr::GetOfflineTime() const {
    return (eng::Clock::NowUtc() - Stored()).TotalSeconds();
}

long long TimeTest::GetSubSeconds(const eng::DateTime& start, const eng::DateTime& end) {
    return WholeTicks(start, end, eng::TimeSpan::TicksPerSecond);
}
long long TimeTest::GetSubMinutes(const eng::DateTime& start, const eng::DateTime& end) {
    return WholeTicks(start, end, eng::TimeSpan::TicksPerMinute);
}
long long TimeTest::GetSubHours(const eng::DateTime& start, const eng::DateTime& end) {
    return WholeTicks(start, end, eng::TimeSpan::TicksPerHour);
}
long long TimeTest::GetSubDays(const eng::DateTime& start, const eng::DateTime& end) {
    return WholeTicks(start, end, eng::TimeSpan::TicksPerDay);
}
