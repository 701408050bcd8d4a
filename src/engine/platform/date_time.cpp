/*
 * Implements calendar dates and durations on 64-bit tick counts: field conversion, arithmetic,
 * time zones, packing and text. Dates pass through a day count relative to 1970, and the C library
 * supplies the zone offset for an instant, from which the local-to-UTC direction is worked out.
 * Formatting and parsing share one format walker; parsing gathers values in a Fields record
 * through a Reader, and BuildDate then checks them together. Out-of-range date arithmetic logs an
 * error and stays at the limit, while the Try functions report failure as nullopt.
 */
#include "engine/platform/date_time.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <initializer_list>

#include "engine/math/mathf.h"
#include "engine/platform/clock.h"
#include "engine/platform/culture.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// One more than the milliseconds in the whole calendar, so a step this large leaves it from any
// starting date. AddMillis tests against it before multiplying, which keeps the product within 64
// bits.
constexpr std::int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;
constexpr std::int64_t kDaysTo1970 = 719162;  // 0001-01-01 .. 1970-01-01
// Packed form: the low 62 bits hold ticks, bit 62 marks UTC and bit 63 marks local time. A date up
// to year 9999 stays below 2^62, so the flags do not touch the count.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kUtcMask = 0x4000'0000'0000'0000ull;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

// C++ division truncates toward zero; this rounds down, so moments before 1970 land in the right
// second: -1 / 10000000 gives -1, not 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counts the year from March, which puts the leap day last. For 1970-01-01 the year becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is 1
// January; since January and February belong to the previous March-based year, the year is raised
// from 1969 to 1970.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(y + (m <= 2)), m, d};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

// The fields must already be valid: a day past the month's end would silently run into the next
// month. Callers check with IsValid, cut the day to the month's length or pass 1 January.
std::int64_t DateToTicks(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + kDaysTo1970) * TimeSpan::TicksPerDay;
}

bool InRange(std::int64_t ticks) {
    return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks;
}

std::int64_t ClampTicks(std::int64_t ticks, const char* what) {
    if (InRange(ticks)) return ticks;
    Log::Format(LogLevel::Error, "DateTime: {} is outside the calendar; kept at the limit", what);
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : DateTime::MaxTicks;
}

// Rounds value * millisPerUnit to whole milliseconds, halves away from zero.
std::int64_t RoundedMillis(double value, double millisPerUnit) {
    // NaN counts as no time, so adding it leaves a date unchanged and building a span from it
    // gives zero.
    if (std::isnan(value)) return 0;
    // Adding a half with the value's own sign before truncation rounds halves outward: 2.5 becomes
    // 3 and -2.5 becomes -3.
    double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Saturate by sign here: the checked truncation maps every out-of-range value to the minimum.
    if (millis >= 9.2e18) return INT64_MAX;
    if (millis <= -9.2e18) return INT64_MIN;
    return TruncToInt64(millis);
}

struct ZoneInfo {
    std::int64_t offset;  // seconds east of UTC
    bool dst;
};

// Offset in force at a UTC instant. The local fields are read back as if they were UTC, so the
// difference is the offset: in a zone one hour east, instant 0 is 01:00, which timegm turns into
// 3600. If localtime_r fails, the offset is 0.
ZoneInfo ZoneAt(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {0, false};
    std::time_t back = timegm(&tm);
    return {static_cast<std::int64_t>(back) - unixSeconds, tm.tm_isdst > 0};
}

std::int64_t UtcTicksToUnixSeconds(std::int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

// Offset (seconds) to subtract from a local wall-clock time to get UTC. Zone offsets stay within a few
// hours, so the only offsets that can apply are those just before and just after the moment.
std::int64_t OffsetForLocal(std::int64_t localTicks) {
    std::int64_t local = UtcTicksToUnixSeconds(localTicks);
    // Fifteen hours reaches past the largest zone offset, so the two probes fall on either side of
    // the true instant.
    constexpr std::int64_t kWindow = 15 * 3600;
    ZoneInfo early = ZoneAt(local - kWindow);
    ZoneInfo late = ZoneAt(local + kWindow);
    // An offset is valid if the UTC instant it yields really has that offset.
    bool earlyValid = ZoneAt(local - early.offset).offset == early.offset;
    bool lateValid = ZoneAt(local - late.offset).offset == late.offset;
    // Example: clocks go back from +2 to +1, and 02:30 occurs twice. Both offsets check out, and
    // the later one, +1, is used.
    if (earlyValid && lateValid && early.offset != late.offset) {
        // The hour that repeats when clocks go back: read it as standard time.
        if (!early.dst && late.dst) return early.offset;
        return late.offset;
    }
    if (earlyValid) return early.offset;
    if (lateValid) return late.offset;
    // The hour skipped when clocks go forward: shift by the standard offset.
    if (!late.dst && early.dst) return late.offset;
    // Example: clocks go forward from +1 to +2 at 02:00. Local 02:30 fits neither offset, so +1 is
    // used, giving 01:30 UTC, which shows as 03:30.
    return early.offset;
}

std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    return localTicks - OffsetForLocal(localTicks) * TimeSpan::TicksPerSecond;
}

std::int64_t UtcToLocalTicks(std::int64_t utcTicks) {
    return utcTicks + ZoneAt(UtcTicksToUnixSeconds(utcTicks)).offset * TimeSpan::TicksPerSecond;
}

std::int64_t SaturatedAdd(std::int64_t a, std::int64_t b, bool& overflow) {
    std::int64_t r;
    overflow = __builtin_add_overflow(a, b, &r);
    if (overflow) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

// ---- custom formats -------------------------------------------------------------------------------------

bool IsPatternChar(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'f':
        case 'F':
        case 't':
        case 'z':
            return true;
        default:
            return false;
    }
}

// Walks a format: calls onField(letter, count) for a pattern run, onLiteral(text) for copied characters.
// Returns false on an unterminated quote.
template <typename Field, typename Literal>
bool WalkFormat(std::string_view format, Field onField, Literal onLiteral) {
    // ToString and TryParseExact both run on this walker, so they split a format into the same
    // runs and literals. A callback returning false stops the walk at once and makes the result
    // false, as does a backslash at the end.
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (IsPatternChar(c)) {
            std::size_t j = i;
            while (j < format.size() && format[j] == c) ++j;
            if (!onField(c, static_cast<int>(j - i))) return false;
            i = j;
        } else if (c == '\'' || c == '"') {
            std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) return false;
            if (!onLiteral(format.substr(i + 1, end - i - 1))) return false;
            i = end + 1;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) return false;
            if (!onLiteral(format.substr(i + 1, 1))) return false;
            i += 2;
        } else if (c == '%') {
            ++i;  // marks a lone custom specifier
        } else {
            if (!onLiteral(format.substr(i, 1))) return false;
            ++i;
        }
    }
    return true;
}

// -5400 gives "-1", "-01" or "-01:30" for one, two or more letters. The magnitude is taken first,
// so hours and minutes carry no sign of their own.
std::string OffsetText(std::int64_t offsetSeconds, int count) {
    char sign = offsetSeconds < 0 ? '-' : '+';
    std::int64_t a = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    std::int64_t h = a / 3600, m = a / 60 % 60;
    if (count == 1) return fmt::format("{}{}", sign, h);
    if (count == 2) return fmt::format("{}{:02}", sign, h);
    return fmt::format("{}{:02}:{:02}", sign, h, m);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Cursor over the text being parsed. It advances only past characters it has matched, so pos_
// never exceeds the text size and substr(pos_) stays valid at the end. It keeps a view, so the
// text must outlive it. A failed Digits call may already have consumed some digits; callers give
// up on failure instead of going back.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // Between minDigits and maxDigits decimal digits.
    bool Digits(int minDigits, int maxDigits, int& value) {
        int n = 0;
        value = 0;
        // Takes as many digits as allowed, without looking ahead: for "Mdd" on "123" the month
        // takes 12 and the day then fails for want of a second digit.
        while (n < maxDigits && pos_ < text_.size() &&
               std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++n;
        }
        return n >= minDigits;
    }

    bool Literal(std::string_view lit) {
        if (text_.substr(pos_, lit.size()) != lit) return false;
        pos_ += lit.size();
        return true;
    }

    // Index of the longest name that matches here (case-insensitive), or -1.
    template <std::size_t N>
    int Name(const std::array<std::string_view, N>& names) {
        int best = -1;
        std::size_t bestLen = 0;
        for (std::size_t i = 0; i < N; ++i) {
            std::string_view n = names[i];
            if (n.size() > bestLen && EqualsIgnoreCase(text_.substr(pos_, n.size()), n)) {
                best = static_cast<int>(i);
                bestLen = n.size();
            }
        }
        pos_ += bestLen;
        return best;
    }

    bool Char(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Values gathered in format order and judged later by BuildDate, because an hour may come before
// its AM/PM mark. Parts the format leaves out keep these defaults, so a time alone falls on
// 0001-01-01.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;  // ticks
    int hour12 = -1;            // set when read with h
    int pm = -1;                // -1 unknown, 0 AM, 1 PM
    int weekday = -1;
    bool hasOffset = false;
    std::int64_t offsetSeconds = 0;
};

// Reads one pattern run from the text into f. It checks little beyond digit counts; ranges such as
// month 13 are left to BuildDate.
bool ReadField(Reader& r, char c, int count, Fields& f) {
    int v = 0;
    switch (c) {
        case 'y':
            if (count <= 2) {
                if (!r.Digits(count, 2, v)) return false;
                // Two-digit years run from 1930 to 2029: 29 becomes 2029 and 30 becomes 1930.
                f.year = v < 30 ? 2000 + v : 1900 + v;
            } else {
                if (!r.Digits(count, count > 4 ? count : 4, v)) return false;
                f.year = v;
            }
            return true;
        case 'M':
            if (count >= 3) {
                int i = count == 3 ? r.Name(Culture::AbbreviatedMonthNames) : r.Name(Culture::MonthNames);
                if (i < 0) return false;
                f.month = i + 1;
                return true;
            }
            if (!r.Digits(count, 2, v)) return false;
            f.month = v;
            return true;
        case 'd':
            if (count >= 3) {
                f.weekday = count == 3 ? r.Name(Culture::AbbreviatedDayNames) : r.Name(Culture::DayNames);
                return f.weekday >= 0;
            }
            if (!r.Digits(count, 2, v)) return false;
            f.day = v;
            return true;
        case 'H':
            if (!r.Digits(count > 2 ? 2 : count, 2, v)) return false;
            f.hour = v;
            return true;
        case 'h':
            if (!r.Digits(count > 2 ? 2 : count, 2, v)) return false;
            f.hour12 = v;
            return true;
        case 'm':
            if (!r.Digits(count > 2 ? 2 : count, 2, v)) return false;
            f.minute = v;
            return true;
        case 's':
            if (!r.Digits(count > 2 ? 2 : count, 2, v)) return false;
            f.second = v;
            return true;
        case 'f':
        case 'F': {
            if (count > 7) return false;
            int n = 0;
            std::int64_t frac = 0;
            // f demands count digits, while F takes as many as are there up to count, even none.
            while (n < count) {
                int digit;
                if (!r.Digits(1, 1, digit)) break;
                frac = frac * 10 + digit;
                ++n;
            }
            if (c == 'f' && n < count) return false;
            // Scales to ticks of a ten-millionth of a second: "25" becomes 2500000, a quarter of a
            // second.
            for (int k = n; k < 7; ++k) frac *= 10;
            f.fraction = frac;
            return true;
        }
        case 't': {
            if (count == 1) {
                if (r.Char('A') || r.Char('a'))
                    f.pm = 0;
                else if (r.Char('P') || r.Char('p'))
                    f.pm = 1;
                else
                    return false;
                return true;
            }
            std::array<std::string_view, 2> names = {Culture::AMDesignator, Culture::PMDesignator};
            f.pm = r.Name(names);
            return f.pm >= 0;
        }
        case 'z': {
            int sign = r.Char('+') ? 1 : (r.Char('-') ? -1 : 0);
            if (sign == 0) return false;
            int h = 0, m = 0;
            if (!r.Digits(count == 1 ? 1 : 2, 2, h)) return false;
            if (count >= 3) {
                if (!r.Char(':') || !r.Digits(2, 2, m)) return false;
            }
            if (h > 14 || m > 59) return false;
            f.hasOffset = true;
            // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800; the sign applies to the minutes too.
            f.offsetSeconds = sign * (h * 3600 + m * 60);
            return true;
        }
        default:
            return false;
    }
}

std::optional<DateTime> BuildDate(const Fields& in, DateTimeKind kind) {
    Fields f = in;
    if (f.hour12 >= 0) {
        if (f.hour12 < 1 || f.hour12 > 12) return std::nullopt;
        // 12 stands for 0 on the 12-hour clock: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        // Without a mark the hour is read as morning.
        f.hour = f.hour12 % 12 + (f.pm == 1 ? 12 : 0);
    } else if (f.pm >= 0) {
        // A 24-hour field with a mark: 3 PM becomes 15, 15 PM stays 15, 12 AM becomes 0 and 15 AM
        // is refused.
        if (f.hour > 12) {
            if (f.pm == 0) return std::nullopt;
        } else if (f.pm == 1 && f.hour < 12) {
            f.hour += 12;
        } else if (f.pm == 0 && f.hour == 12) {
            f.hour = 0;
        }
    }
    if (!DateTime::IsValid(f.year, f.month, f.day, f.hour, f.minute, f.second)) return std::nullopt;
    std::int64_t ticks = DateToTicks(f.year, f.month, f.day) + f.hour * TimeSpan::TicksPerHour +
                         f.minute * TimeSpan::TicksPerMinute + f.second * TimeSpan::TicksPerSecond +
                         f.fraction;
    DateTime result(ticks, kind);
    // A weekday name does not choose the day; it only has to agree with the date that the other
    // fields give.
    if (f.weekday >= 0 && static_cast<int>(result.DayOfWeek()) != f.weekday) return std::nullopt;
    // A text with an offset names a definite instant, so the result is converted to local time and
    // the kind argument is not used. 12:00 at +02:00 is 10:00 UTC before that conversion.
    if (f.hasOffset) {
        std::int64_t utc = ticks - f.offsetSeconds * TimeSpan::TicksPerSecond;
        if (!InRange(utc)) return std::nullopt;
        return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    }
    return result;
}

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// ---- TimeSpan -------------------------------------------------------------------------------------------

namespace {

TimeSpan SpanFromMillis(std::int64_t millis) {
    constexpr std::int64_t kMaxSpanMillis = INT64_MAX / TimeSpan::TicksPerMillisecond;
    // Tested in milliseconds, before the multiplication that could overflow.
    if (millis > kMaxSpanMillis || millis < -kMaxSpanMillis) {
        Log::Error("TimeSpan: duration too long; kept at the limit");
        return millis > 0 ? TimeSpan::MaxValue : TimeSpan::MinValue;
    }
    return TimeSpan(millis * TimeSpan::TicksPerMillisecond);
}

TimeSpan SpanFromDouble(double value, double millisPerUnit) {
    return SpanFromMillis(RoundedMillis(value, millisPerUnit));
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_((static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds) *
             TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Widening before multiplying keeps extreme int arguments within 64 bits, and SpanFromMillis
    // then caps the total. Fields need not be normalised: 0 days and 25 hours is one day and one
    // hour.
    std::int64_t totalMillis =
        ((static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
          static_cast<std::int64_t>(minutes) * 60 + seconds) *
         1000) +
        milliseconds;
    ticks_ = SpanFromMillis(totalMillis).ticks_;
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return SpanFromDouble(value, 1.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return SpanFromDouble(value, 1000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return SpanFromDouble(value, 60'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return SpanFromDouble(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromDays(double value) {
    return SpanFromDouble(value, 86'400'000.0);
}

TimeSpan TimeSpan::Duration() const {
    // The lowest tick count has no positive counterpart, so negating it would overflow.
    if (ticks_ == INT64_MIN) return MaxValue;
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    bool overflow;
    std::int64_t r = SaturatedAdd(ticks_, other.ticks_, overflow);
    if (overflow) Log::Error("TimeSpan: duration too long; kept at the limit");
    return TimeSpan(r);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    // Subtraction is done by adding the negated value, and INT64_MIN cannot be negated. With a
    // negative left side the difference still fits: -1 - INT64_MIN is INT64_MAX.
    if (other.ticks_ == INT64_MIN) {
        Log::Error("TimeSpan: duration too long; kept at the limit");
        return ticks_ >= 0 ? MaxValue : TimeSpan(ticks_ - INT64_MIN);
    }
    return Add(TimeSpan(-other.ticks_));
}

std::string TimeSpan::ToString() const {
    // Unsigned arithmetic gives the magnitude even for INT64_MIN.
    std::uint64_t a =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    std::uint64_t days = a / TicksPerDay;
    std::uint64_t rest = a % TicksPerDay;
    std::string s = ticks_ < 0 ? "-" : "";
    // Days appear only when there are some, and the fraction only when it is not zero, then with
    // seven digits: 26 hours and half a second print as "1.02:00:00.5000000".
    if (days > 0) s += fmt::format("{}.", days);
    s += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60,
                     rest / TicksPerSecond % 60);
    if (std::uint64_t frac = rest % TicksPerSecond; frac != 0) s += fmt::format(".{:07}", frac);
    return s;
}

// ---- DateTime -------------------------------------------------------------------------------------------

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(ClampTicks(ticks, "tick count")), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Log::Format(LogLevel::Error, "DateTime: no such date {}-{}-{} {}:{}:{}.{}", year, month, day, hour,
                    minute, second, millisecond);
        // A constructor cannot return a failure, so an impossible date is logged and becomes tick
        // 0, 0001-01-01 00:00:00. Call IsValid first where the input may be wrong.
        ticks_ = 0;
        return;
    }
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now() {
    return Clock::NowLocal();
}
DateTime DateTime::UtcNow() {
    return Clock::NowUtc();
}
DateTime DateTime::Today() {
    return Clock::NowLocal().Date();
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The range check precedes the table lookup, and the 0 it returns is what makes IsValid refuse
    // a bad year or month.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return DaysInMonth(year, month) > 0 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

eng::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<eng::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int year = Year();
    return static_cast<int>((ticks_ - DateToTicks(year, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, 0);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    bool overflow;
    // Two stages guard the sum: a 64-bit overflow is saturated first, and ClampTicks then brings
    // whatever lies outside the calendar to the nearer limit and logs it.
    std::int64_t r = SaturatedAdd(ticks_, ticks, overflow);
    return DateTime(ClampTicks(r, "result of the addition"), kind_, 0);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

namespace {

DateTime AddMillis(const DateTime& d, double value, double millisPerUnit) {
    // Rounds the step to whole milliseconds, so AddSeconds(0.0004) changes nothing; finer steps go
    // through AddTicks.
    std::int64_t millis = RoundedMillis(value, millisPerUnit);
    if (millis >= kMaxMillis || millis <= -kMaxMillis) {
        return d.AddTicks(millis > 0 ? INT64_MAX : INT64_MIN);  // saturates and logs
    }
    return d.AddTicks(millis * TimeSpan::TicksPerMillisecond);
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddMillis(*this, value, 1.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddMillis(*this, value, 1000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddMillis(*this, value, 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddMillis(*this, value, 3'600'000.0);
}
DateTime DateTime::AddDays(double value) const {
    return AddMillis(*this, value, 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilOf(ticks_);
    // Numbers months from year 0, which makes the year carry plain division. 31 January 2024 plus
    // 1 gives 24289, so year 2024, remainder 1, February; the day is then cut to 29.
    std::int64_t index = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    std::int64_t year = FloorDiv(index, 12);
    int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999) {
        Log::Error("DateTime: result of the addition is outside the calendar; kept at the limit");
        return DateTime(year < 1 ? MinTicks : MaxTicks, kind_, 0);
    }
    int day = c.day;
    int dim = DaysInMonth(static_cast<int>(year), month);
    if (day > dim) day = dim;
    // The time of day is carried over unchanged. A shortened day is not restored later: adding one
    // month twice to 31 January 2024 gives 29 March.
    return DateTime(DateToTicks(static_cast<int>(year), month, day) + ticks_ % TimeSpan::TicksPerDay, kind_,
                    0);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 from overflowing an int; 120000 months is 10000 years, enough to leave the
    // calendar from any date, so AddMonths logs and stops at the limit.
    if (years > 10000 || years < -10000) return AddMonths(years > 0 ? 120000 : -120000);
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    // An unspecified kind is taken as local time here, whereas ToLocalTime takes it as UTC, so the
    // meaning of such a value depends on which is called.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(LocalToUtcTicks(ticks_), "UTC time"), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(UtcToLocalTicks(ticks_), "local time"), DateTimeKind::Local, 0);
}

std::int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kUtcMask);
        // Local time is stored as its UTC instant, so reading it back in another zone gives that
        // zone's wall clock.
        case DateTimeKind::Local: {
            // Near year 1 in a zone east of UTC the instant precedes tick 0; it wraps below the ceiling.
            std::int64_t utc = LocalToUtcTicks(ticks_);
            if (utc < 0) utc += kTicksCeiling;
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
        }
        case DateTimeKind::Unspecified:
        default:
            return ticks_;
    }
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t data) {
    std::uint64_t bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalMask) {
        // Undoes the wrap from ToBinary: counts within a day of the ceiling lie far above
        // MaxTicks, so they stand for instants just before tick 0.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        // The zone lookup gets an instant inside the calendar, while the sum uses the true one,
        // which may lie slightly outside and come back in with the offset.
        std::int64_t probe = ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks);
        std::int64_t local = ticks + ZoneAt(UtcTicksToUnixSeconds(probe)).offset * TimeSpan::TicksPerSecond;
        if (!InRange(local)) return std::nullopt;
        return DateTime(local, DateTimeKind::Local, 0);
    }
    if (!InRange(ticks)) return std::nullopt;
    return DateTime(ticks, (bits & kUtcMask) ? DateTimeKind::Utc : DateTimeKind::Unspecified, 0);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    if (auto d = TryFromBinary(data)) return *d;
    Log::Format(LogLevel::Error, "DateTime: {} is not a packed date-time", data);
    return MinValue;
}

std::string DateTime::ToString() const {
    return ToString(Culture::DateTimeFormat);
}

std::string DateTime::ToString(std::string_view format) const {
    Civil c = CivilOf(ticks_);
    std::string out;
    auto field = [&](char ch, int count) {
        switch (ch) {
            case 'y':
                if (count <= 2) {
                    out += fmt::format("{:0{}}", c.year % 100, count);
                } else {
                    out += fmt::format("{:0{}}", c.year, count);
                }
                break;
            case 'M':
                if (count >= 4)
                    out += Culture::MonthNames[c.month - 1];
                else if (count == 3)
                    out += Culture::AbbreviatedMonthNames[c.month - 1];
                else
                    out += fmt::format("{:0{}}", c.month, count);
                break;
            case 'd':
                if (count >= 4)
                    out += Culture::DayNames[static_cast<int>(DayOfWeek())];
                else if (count == 3)
                    out += Culture::AbbreviatedDayNames[static_cast<int>(DayOfWeek())];
                else
                    out += fmt::format("{:0{}}", c.day, count);
                break;
            case 'H':
                out += fmt::format("{:0{}}", Hour(), count > 2 ? 2 : count);
                break;
            case 'h': {
                // Midnight and noon both leave 0 here and print as 12.
                int h = Hour() % 12;
                out += fmt::format("{:0{}}", h == 0 ? 12 : h, count > 2 ? 2 : count);
                break;
            }
            case 'm':
                out += fmt::format("{:0{}}", Minute(), count > 2 ? 2 : count);
                break;
            case 's':
                out += fmt::format("{:0{}}", Second(), count > 2 ? 2 : count);
                break;
            case 'f':
            case 'F': {
                int n = count > 7 ? 7 : count;
                // Builds seven digits and cuts them, so the fraction is truncated, not rounded:
                // 0.1299999 s prints as "12" for ff.
                std::string digits = fmt::format("{:07}", ticks_ % TimeSpan::TicksPerSecond).substr(0, n);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty fraction takes its separator with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                std::string_view d = Hour() < 12 ? Culture::AMDesignator : Culture::PMDesignator;
                out += count == 1 ? d.substr(0, 1) : d;
                break;
            }
            case 'z': {
                std::int64_t offset = 0;
                if (kind_ != DateTimeKind::Utc) offset = OffsetForLocal(ticks_);
                out += OffsetText(offset, count);
                break;
            }
            default:
                break;
        }
        return true;
    };
    auto literal = [&](std::string_view s) {
        out += s;
        return true;
    };
    // The callbacks here return true, so only a malformed format stops the walk early; the text
    // written up to that point is returned.
    WalkFormat(format, field, literal);
    return out;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format,
                                                DateTimeKind kind) {
    Reader reader(text);
    Fields fields;
    auto field = [&](char ch, int count) { return ReadField(reader, ch, count, fields); };
    auto literal = [&](std::string_view s) { return reader.Literal(s); };
    // The text must be used up as well as the format, otherwise "1/2/2024 xyz" would pass for
    // "M/d/yyyy".
    if (!WalkFormat(format, field, literal) || !reader.AtEnd()) return std::nullopt;
    return BuildDate(fields, kind);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeKind kind) {
    text = Trim(text);
    // Tries the slash forms, month first, then the year-first forms with a space or a literal T.
    // Each format must match the whole text, so a short one cannot accept the start of a longer
    // date. Months, days and times need no leading zeros, but the year takes four digits.
    for (std::string_view format : {"M/d/yyyy H:m:s", "M/d/yyyy H:m:s.FFFFFFF", "M/d/yyyy H:m", "M/d/yyyy",
                                    "yyyy-M-d H:m:s", "yyyy-M-d H:m:s.FFFFFFF", "yyyy-M-d H:m", "yyyy-M-d",
                                    "yyyy-M-dTH:m:s", "yyyy-M-dTH:m:s.FFFFFFF", "yyyy-M-dTH:m"}) {
        if (auto d = TryParseExact(text, format, kind)) return d;
    }
    return std::nullopt;
}

DateTime DateTime::Parse(std::string_view text, DateTimeKind kind) {
    if (auto d = TryParse(text, kind)) return *d;
    Log::Format(LogLevel::Error, "DateTime: cannot read \"{}\" as a date", text);
    return MinValue;
}

// Seconds to add to UTC to get local time at that instant, positive east of UTC; 0 if the C
// library cannot convert it.
std::int64_t LocalUtcOffsetSeconds(std::int64_t unixSeconds) {
    return ZoneAt(unixSeconds).offset;
}

}  // namespace eng
