/*
 * Answers date and time questions from the local clock, from times saved in the player preferences
 * and from text passed in. Saved times go through StoredTime, and the three GetTodayIndex methods
 * share SinceEventStart and differ only in how they weigh its fields. Input that cannot be read is
 * logged and turned into a fallback value, so a result of 0 or the smallest date can also mean
 * failure.
 */
#include "framework/time_manager.h"

#include <charconv>
#include <optional>

#include "engine/math/mathf.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/composite_format.h"
#include "framework/game_constants.h"

namespace {

int WholeSeconds(eng::TimeSpan span) {
    // Drops the fraction, so a span of 29.5 s counts as 29.
    return eng::TruncToInt(span.TotalSeconds());
}

std::optional<eng::DateTime> StoredTime(const std::string& key) {
    std::string text = eng::PlayerPrefs::GetString(key);
    auto time = eng::DateTime::TryParse(text);
    if (!time)
        eng::Log::Error(CompositeFormat("TimeManager: \"{0}\" holds no date-time (\"{1}\")", key, text));
    return time;
}

struct ClockFields {
    int hours = 0, minutes = 0, seconds = 0;
};

// Now minus the stored event start, field by field; zeros when the start is missing.
ClockFields SinceEventStart() {
    auto start = StoredTime(G::ACTIVITY_START_TIME);
    if (!start) return {};
    eng::DateTime now = eng::Clock::NowLocal();
    // Fields are subtracted without borrowing, so single ones can be negative: from 10:50:30 to
    // 12:05:10 gives 2, -45 and -20. Weighted in seconds that is 7200 - 2700 - 20 = 4480, the true
    // distance within one day. The dates play no part, so a clock time earlier than the start's
    // gives a negative total.
    return {now.Hour() - start->Hour(), now.Minute() - start->Minute(), now.Second() - start->Second()};
}

}  // namespace

int TimeManager::GetToNextDayDistanceTime() const {
    eng::DateTime now = eng::Clock::NowLocal();
    // Exactly at midnight this is the full day, 86400, not 0.
    return WholeSeconds(now.Date().AddDays(1) - now);
}

int TimeManager::GetToNextDayDistanceTime(int day) const {
    auto start = StoredTime(G::FIRST_LOGIN_PLAY_TIME);
    if (!start) return 0;
    // Measured from the first start itself, not from now: a start at 18:00 with `day` 1 gives
    // 21600 however much later this is called. With `day` 0 the midnight lies behind the start, so
    // the result is zero or negative.
    return WholeSeconds(start->Date().AddDays(day) - *start);
}

int TimeManager::TimeDistance(std::string_view packed) const {
    int64_t data = 0;
    auto [end, error] = std::from_chars(packed.data(), packed.data() + packed.size(), data);
    std::optional<eng::DateTime> then;
    // The whole text must be the number: from_chars stops quietly at the first foreign character,
    // so without the end check "123abc" would pass as 123.
    if (error == std::errc() && end == packed.data() + packed.size())
        then = eng::DateTime::TryFromBinary(data);
    if (!then) {
        eng::Log::Error(
            CompositeFormat("TimeManager.TimeDistance: \"{0}\" is not a packed date-time", packed));
        return 0;
    }
    // Both sides are brought to UTC first, so a packed local time and a packed UTC time compare
    // correctly. A moment still to come gives a negative result.
    return WholeSeconds(eng::Clock::NowLocal().ToUniversalTime() - then->ToUniversalTime());
}

std::string TimeManager::GetTimeWithHours(float seconds) const {
    int total = eng::TruncToInt(seconds);
    // For example, 3725.9 is cut to 3725 and gives "01:02:05".
    return CompositeFormat("{0:00}:{1:00}:{2:00}", total / 3600, total % 3600 / 60, total % 60);
}

int64_t TimeManager::ConvertDateTimep(const eng::DateTime& time) const {
    return (time.ToUniversalTime().Ticks() - eng::DateTime::UnixEpochTicks) / eng::TimeSpan::TicksPerSecond;
}

eng::DateTime TimeManager::GetTime(std::string_view unixSeconds) const {
    // Ten digits hold present-day Unix seconds, so a 13-digit millisecond stamp is cut to its
    // seconds: "1700000000123" is read as 1700000000.
    std::string_view digits = unixSeconds.substr(0, 10);
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        eng::Log::Error(
            CompositeFormat("TimeManager.GetTime: \"{0}\" is not a number of seconds", unixSeconds));
        return eng::DateTime::MinValue;
    }
    return eng::DateTime::UnixEpoch.ToLocalTime().AddTicks(seconds * eng::TimeSpan::TicksPerSecond);
}

eng::DateTime TimeManager::FormattingGMT(std::string_view text) const {
    std::string value(text);
    std::string_view format;
    // "+0" marks a numeric offset, as in "GMT+0000". The letters are removed so that the offset
    // alone is left for `zzz` to read.
    if (value.find("+0") != std::string::npos) {
        for (size_t at; (at = value.find("GMT")) != std::string::npos;) value.erase(at, 3);
        format = "ddd, dd MMM yyyy HH':'mm':'ss zzz";
    }
    // Only this copy is upper-cased, to find "GMT" in any case; `value` is parsed as it came. Text
    // that lost its "GMT" above does not match here and keeps the offset format.
    std::string upper = value;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.find("GMT") != std::string::npos) format = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

    // Text with neither mark has no fixed format and goes to the general parser.
    std::optional<eng::DateTime> parsed =
        format.empty() ? eng::DateTime::TryParse(value)
                       : eng::DateTime::TryParseExact(value, format, eng::DateTimeKind::Utc);
    if (!parsed) {
        eng::Log::Error(CompositeFormat("\"{0}\" is not a date in the expected form", text));
        eng::Log::Error("时间转换错误...");
        return eng::DateTime::MinValue;
    }
    return parsed->ToLocalTime();
}

int TimeManager::GetTodayIndexSecond() const {
    ClockFields d = SinceEventStart();
    int result = 3600 * d.hours + 60 * d.minutes + d.seconds;
    eng::Log::Info(std::to_string(result));
    return result;
}

int TimeManager::GetTodayIndexMiu() const {
    ClockFields d = SinceEventStart();
    int result = 60 * d.hours + d.minutes + d.seconds / 60;
    eng::Log::Info(std::to_string(result));
    return result;
}

int TimeManager::GetTodayIndexHour() const {
    ClockFields d = SinceEventStart();
    int result = d.hours + d.minutes / 60 + d.seconds / 3600;
    eng::Log::Info(std::to_string(result));
    return result;
}

bool TimeManager::getTimeSpan(std::string_view time) const {
    auto at = eng::DateTime::TryParse(time);
    if (!at) {
        eng::Log::Error(CompositeFormat("TimeManager.getTimeSpan: \"{0}\" is not a date-time", time));
        return false;
    }
    auto start = StoredTime(G::ACTIVITY_START_TIME);
    auto end = StoredTime(G::ACTIVITY_END_TIME);
    if (!start || !end) return false;
    return at->TimeOfDay() > start->TimeOfDay() && at->TimeOfDay() < end->TimeOfDay();
}
