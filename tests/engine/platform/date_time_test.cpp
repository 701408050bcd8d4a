/*
 * Tests dates, time spans and the clock at the level of ticks, units of 100 nanoseconds counted
 * from the start of year 1. They cover calendar fields, arithmetic that stops at the ends of the
 * range, conversion between local time and UTC, the packed 64-bit form and a replaceable clock.
 * Results that depend on the zone run under a scoped helper that sets TZ for the process, so such
 * scopes must end in reverse order. Log captures check that impossible dates and overflows are
 * reported as errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Switches the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string because the setenv below may invalidate the pointer.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; the destructor does the same after putting the old
        // value back.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor must tell apart from a TZ set to an
    // empty string.
    std::optional<std::string> previous_;
};

// The sign is the POSIX one, counting westward, hence -8 for a zone ahead of UTC.
constexpr const char* kShanghai = "CST-8";                     // +08:00, no daylight saving
// Summer time starts on the second Sunday of March and ends on the first Sunday of November. In
// 2024 these are 10 March and 3 November, the dates used below.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";     // -05:00 / -04:00
constexpr std::int64_t kJan2024Utc = 638'396'640'000'000'000;  // 2024-01-01 00:00:00 UTC

TEST(DateTime, CalendarFields) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc).Ticks(), kJan2024Utc);
    // A millisecond holds 10000 ticks, so the last whole millisecond starts 9999 ticks before the
    // end of the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);

    DateTime d(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);

    struct Case {
        int year, month, days;
    };
    for (Case c :
         {Case{2023, 2, 28}, Case{2024, 2, 29}, Case{1900, 2, 28}, Case{2000, 2, 29}, Case{2023, 4, 30},
          Case{2023, 12, 31}, Case{2023, 13, 0}, Case{0, 1, 0}, Case{10000, 1, 0}}) {
        // Months outside 1 to 12 and years outside 1 to 9999 give 0 days. 1900 is no leap year,
        // being divisible by 100 but not by 400, while 2000 is one.
        EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }

    // Every few days across the calendar: fields read back what was built.
    for (std::int64_t t = 0; t <= DateTime::MaxTicks; t += TimeSpan::TicksPerDay * 97 + 12345) {
        // The extra 12345 ticks in each step shift the time of day as well as the date, so the
        // roughly 37,650 samples don't all fall on midnight.
        DateTime x(t);
        DateTime rebuilt = DateTime(x.Year(), x.Month(), x.Day()) + x.TimeOfDay();
        // Stops at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(rebuilt.Ticks(), t);
    }
}

// An impossible date becomes the minimum value and logs one error, so the three constructions
// below make exactly three.
TEST(DateTime, ImpossibleDatesAreRejectedLoudly) {
    LogCapture capture;
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue);
    EXPECT_EQ(DateTime(2024, 1, 1, 24, 0, 0), DateTime::MinValue);
    EXPECT_EQ(DateTime(2024, 0, 1), DateTime::MinValue);
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 3);
    EXPECT_FALSE(DateTime::IsValid(2024, 4, 31));
    EXPECT_TRUE(DateTime::IsValid(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTime, Arithmetic) {
    DateTime jan31(2024, 1, 31, 10, 0, 0);
    // The day is cut to the length of the target month: 31 January goes to 29 February in 2024 and
    // to 28 February in 2025.
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(jan31.AddMonths(13), DateTime(2025, 2, 28, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // A day and a half is 36 hours, which leads from 10:00 on 31 January to 22:00 on 1 February.
    EXPECT_EQ(jan31.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(jan31.AddHours(-10.25), DateTime(2024, 1, 30, 23, 45, 0));
    EXPECT_EQ(jan31.AddMinutes(90), DateTime(2024, 1, 31, 11, 30, 0));
    // Fractions are kept to the millisecond.
    EXPECT_EQ(jan31.AddSeconds(0.0004), jan31);
    // Half a millisecond rounds up to a whole one, while the 0.4 milliseconds above are dropped.
    EXPECT_EQ(jan31.AddSeconds(0.0005), jan31.AddTicks(TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(jan31.AddSeconds(1.5).Millisecond(), 500);
    // Not a number adds nothing and leaves the date as it was.
    EXPECT_EQ(jan31.AddSeconds(std::nan("")), jan31);
    EXPECT_EQ(jan31.AddMonths(1).Kind(), jan31.Kind());

    // The leap day counts: 12 hours of 28 February and all of 29 February make 36 hours.
    TimeSpan diff = DateTime(2024, 3, 1) - DateTime(2024, 2, 28, 12, 0, 0);
    EXPECT_DOUBLE_EQ(diff.TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(diff.TotalDays(), 1.5);
    EXPECT_EQ(diff.Days(), 1);
    EXPECT_EQ(diff.Hours(), 12);

    {
        // Each of the five calls leaves the calendar, stops at the nearer end and logs one error.
        LogCapture capture;
        EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
        EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
        EXPECT_EQ(DateTime::MaxValue.AddSeconds(1e300), DateTime::MaxValue);
        EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue);
        // The most negative 64-bit number has no positive counterpart, so a range check that
        // negates it would overflow.
        EXPECT_EQ(DateTime::MinValue.AddTicks(INT64_MIN), DateTime::MinValue);
        EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 5);
    }
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // Comparison looks at the ticks only, as the kinds are only labels.
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));
}

// A span has a single sign: negating it flips each part, but the text shows one minus in front.
// Days appear in the text only when there are some, and a fraction is written with seven digits.
TEST(TimeSpan, PartsTotalsAndText) {
    TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    EXPECT_EQ(t.ToString(), "1.02:03:04.0050000");
    TimeSpan n = -t;
    EXPECT_EQ(n.Days(), -1);
    EXPECT_EQ(n.Hours(), -2);
    EXPECT_EQ(n.ToString(), "-1.02:03:04.0050000");
    EXPECT_EQ(n.Duration(), t);
    EXPECT_EQ(TimeSpan(0, 0, 59).ToString(), "00:00:59");
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(1.5).TotalSeconds(), 90.0);
    EXPECT_EQ(TimeSpan::FromSeconds(2.0004).Ticks(), 2 * TimeSpan::TicksPerSecond);
    // -1.5 milliseconds rounds away from zero to -2.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0015).TotalMilliseconds(), -2.0);
    EXPECT_EQ(TimeSpan::FromDays(std::nan("")), TimeSpan::Zero);
    // Parts may exceed their usual range; 25 hours carry over into one day and one hour.
    EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);

    LogCapture capture;
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    // A single argument counts ticks, so this goes one past the end and stays there.
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
    // Subtracting the minimum cannot be done by negating it and adding, so this checks the direct
    // path.
    EXPECT_EQ(TimeSpan::Zero - TimeSpan::MinValue, TimeSpan::MaxValue);
    // Of the five overflowing operations above, at least four must log an error.
    EXPECT_GE(capture.CountAtLeast(LogLevel::Error), 4);
}

TEST(DateTime, LocalAndUniversalConversionFollowsTheZone) {
    {
        ScopedTimeZone tz(kShanghai);
        DateTime local(2024, 1, 1, 8, 0, 0, DateTimeKind::Local);
        DateTime utc = local.ToUniversalTime();
        // 08:00 in a zone eight hours ahead is midnight UTC.
        EXPECT_EQ(utc.Ticks(), kJan2024Utc);
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(utc.ToLocalTime().Ticks(), local.Ticks());
        EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
        // Unspecified counts as local going to UTC, as UTC going to local.
        EXPECT_EQ(DateTime(2024, 1, 1, 8, 0, 0).ToUniversalTime().Ticks(), kJan2024Utc);
        EXPECT_EQ(DateTime(2024, 1, 1).ToLocalTime().Hour(), 8);
    }
    {
        ScopedTimeZone tz(kNewYork);
        // Winter -5, summer -4: the offset is the one valid at each instant.
        EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 7);
        EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 8);
        // The same instant as the line above, taken the other way: 08:00 plus four hours is 12:00
        // UTC.
        EXPECT_EQ(DateTime(2024, 7, 15, 8, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 12);
        // 01:30 on 3 November happens twice; it reads as standard time.
        EXPECT_EQ(DateTime(2024, 11, 3, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2024, 11, 3, 6, 30, 0, DateTimeKind::Utc));
        // 02:30 on 10 March never happens; it is shifted by the standard offset.
        DateTime skipped(2024, 3, 10, 2, 30, 0, DateTimeKind::Local);
        // 02:30 plus the standard five hours is 07:30 UTC. Clocks change at 07:00 UTC that day, so
        // the instant reads back with the summer offset as 03:30.
        EXPECT_EQ(skipped.ToUniversalTime(), DateTime(2024, 3, 10, 7, 30, 0, DateTimeKind::Utc));
        EXPECT_EQ(skipped.ToUniversalTime().ToLocalTime(), DateTime(2024, 3, 10, 3, 30, 0));
        // Every local hour around both changes survives a round trip through UTC, except the skipped one.
        for (DateTime d : {DateTime(2024, 3, 9, 22, 0, 0, DateTimeKind::Local),
                           DateTime(2024, 11, 2, 22, 0, 0, DateTimeKind::Local)}) {
            // Adding an hour moves the written time and knows nothing of the zone, so the March
            // run does land on 02:00.
            for (int h = 0; h < 8; ++h, d = d.AddHours(1)) {
                // The continue still runs the loop's step, so both the counter and the date move
                // on.
                if (d.Month() == 3 && d.Hour() == 2) continue;
                EXPECT_EQ(d.ToUniversalTime().ToLocalTime(), d) << d.ToString();
            }
        }
    }
}

// A local date is packed as its UTC instant and turned back into local time on reading, so the
// zone in force when it is read decides the hour.
TEST(DateTime, PackedFormRoundTripsInTwoZones) {
    const DateTime utc(kJan2024Utc, DateTimeKind::Utc);
    {
        ScopedTimeZone tz(kShanghai);
        DateTime local = utc.ToLocalTime();
        std::int64_t packed = local.ToBinary();
        // UTC ticks with the top bit as the local mark.
        EXPECT_EQ(packed, static_cast<std::int64_t>(static_cast<std::uint64_t>(kJan2024Utc) | (1ull << 63)));
        // The top bit is the sign bit, so packed local dates are negative numbers.
        EXPECT_LT(packed, 0);
        DateTime back = DateTime::FromBinary(packed);
        EXPECT_EQ(back.Ticks(), local.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);

        // Near year 1 east of UTC the instant precedes tick 0 and still comes back.
        DateTime early(1, 1, 1, 0, 30, 0, DateTimeKind::Local);
        // 00:30 on the first day, less eight hours, is 7.5 hours before tick 0, so the packed
        // ticks must cope with a negative value.
        EXPECT_EQ(DateTime::FromBinary(early.ToBinary()).Ticks(), early.Ticks());

        // A stamp written here reads in New York as the same instant in New York's time.
        ScopedTimeZone other(kNewYork);
        DateTime there = DateTime::FromBinary(packed);
        EXPECT_EQ(there.Kind(), DateTimeKind::Local);
        // Midnight UTC less five hours is 19:00 on the day before.
        EXPECT_EQ(there, DateTime(2023, 12, 31, 19, 0, 0));
        EXPECT_EQ(DateTime::FromBinary(there.ToBinary()), there);
        DateTime summer(2024, 7, 1, 9, 15, 0, DateTimeKind::Local);
        EXPECT_EQ(DateTime::FromBinary(summer.ToBinary()), summer);
    }
    // Bit 62 marks UTC, and the bits below it are enough for the largest tick count. Unspecified
    // dates carry no mark, so their packed form is just the ticks.
    EXPECT_EQ(utc.ToBinary(), kJan2024Utc | (1ll << 62));
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
    EXPECT_EQ(DateTime(2024, 5, 6).ToBinary(), DateTime(2024, 5, 6).Ticks());
    EXPECT_EQ(DateTime::FromBinary(DateTime(2024, 5, 6).Ticks()).Kind(), DateTimeKind::Unspecified);

    // Ticks beyond the calendar are not a date.
    EXPECT_FALSE(DateTime::TryFromBinary(DateTime::MaxTicks + 1).has_value());
    // The UTC mark has to be taken off before the ticks are compared with the end of the calendar.
    EXPECT_FALSE(DateTime::TryFromBinary((DateTime::MaxTicks + 1) | (1ll << 62)).has_value());
    LogCapture capture;
    // All 62 tick bits are set with no mark above them, far past the last date, so the result
    // falls back to the minimum.
    EXPECT_EQ(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFFll), DateTime::MinValue);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "packed"));
}

// A fake clock replaces the time source for as long as it lives. Fakes nest: when the inner one
// ends the outer one is back, and after the last one no override remains.
TEST(Clock, FakeClockSetsAdvancesAndRestores) {
    ScopedTimeZone tz(kShanghai);
    {
        FakeClock fake(DateTime(2024, 1, 1, DateTimeKind::Utc));
        EXPECT_EQ(Clock::NowUtc(), DateTime(2024, 1, 1));
        EXPECT_EQ(Clock::NowUtc().Kind(), DateTimeKind::Utc);
        // Local time comes from the fake UTC instant plus the zone's eight hours.
        EXPECT_EQ(Clock::NowLocal(), DateTime(2024, 1, 1, 8, 0, 0));
        EXPECT_EQ(Clock::NowLocal().Kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 1));
        fake.AdvanceSeconds(90.5);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 1, 0, 1, 30, 500));
        // Given a local date, the fake must convert it, so that reading local time returns the
        // same hour.
        fake.Set(DateTime(2024, 6, 1, 23, 0, 0, DateTimeKind::Local));
        EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 23, 0, 0));
        {
            FakeClock inner(DateTime(2030, 1, 1, DateTimeKind::Utc));
            EXPECT_EQ(Clock::NowUtc().Year(), 2030);
        }
        EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 23, 0, 0));
    }
    EXPECT_EQ(Clock::Override(), nullptr);
    // The real clock is somewhere after this code was written.
    EXPECT_GT(Clock::NowUtc(), DateTime(2024, 1, 1));
}

// System time arrives as seconds since 1970 plus nanoseconds. Counting it all in 64-bit
// nanoseconds would end in April 2262, so the rows lie on both sides of that limit and at both
// ends of the calendar.
TEST(Clock, SystemTimesReadAsThemselvesUpToTheYear9999) {
    ScopedTimeZone tz(kShanghai);
    struct Case {
        int year, month, day, hour, minute, second;
        long nanoseconds;
        const char* utc;
    };
    const Case cases[] = {
        {2262, 4, 11, 23, 47, 16, 854775807,
         "04/11/2262 23:47:16"},  // the last nanosecond a 64-bit count holds
        {2262, 4, 12, 0, 0, 0, 0, "04/12/2262 00:00:00"},
        {9999, 12, 31, 23, 59, 59, 999999999, "12/31/9999 23:59:59"},
        {1969, 12, 31, 23, 59, 59, 0, "12/31/1969 23:59:59"},
        {1, 1, 1, 0, 0, 0, 0, "01/01/0001 00:00:00"},
    };
    for (const Case& c : cases) {
        // Zeroed first because the fields not set below are passed to timegm too.
        std::tm fields{};
        // The C structure counts years from 1900 and months from 0.
        fields.tm_year = c.year - 1900;
        fields.tm_mon = c.month - 1;
        fields.tm_mday = c.day;
        fields.tm_hour = c.hour;
        fields.tm_min = c.minute;
        fields.tm_sec = c.second;
        // Reads the fields as UTC; mktime would apply the zone set above.
        const std::int64_t seconds = timegm(&fields);
        const DateTime read(Clock::TicksFromUnixTime(seconds, c.nanoseconds), DateTimeKind::Utc);
        EXPECT_EQ(read.ToString(), c.utc);
        // A tick is 100 nanoseconds and the rest is cut off: 854775807 nanoseconds give 8547758
        // ticks.
        EXPECT_EQ(read.Ticks() % TimeSpan::TicksPerSecond, c.nanoseconds / 100) << c.utc;
    }
    const DateTime after2262(Clock::TicksFromUnixTime(9'214'646'400, 0), DateTimeKind::Utc);
    EXPECT_EQ(after2262.ToLocalTime().ToString(), "01/01/2262 08:00:00");
    // Outside the calendar the clock stays at its ends.
    EXPECT_EQ(Clock::TicksFromUnixTime(253'402'300'800, 0), DateTime::MaxTicks);
    // Multiplying such a count by the ticks in a second would overflow, so the limit has to be
    // applied before that.
    EXPECT_EQ(Clock::TicksFromUnixTime(INT64_MAX, 0), DateTime::MaxTicks);
    EXPECT_EQ(Clock::TicksFromUnixTime(INT64_MIN, 0), DateTime::MinTicks);
}

}  // namespace
}  // namespace eng
