/*
 * Pins down how numbers and dates turn into text and back. Floats and doubles are checked against
 * fixed strings, then parsed from good and bad input; dates go through the default format, custom
 * patterns, lenient parsing and exact parsing. The parsers that may fail return an empty optional,
 * while the plain date parse logs an error and returns the minimum date. The exact parsing test
 * changes the process time zone, so it saves and restores TZ itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/culture.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Floats show at most seven significant digits. 1234567 fits and stays plain, but 12345678 needs
// eight, so it is rounded to 1.234568E+07. Small values switch to an exponent between 0.0001 and
// 0.00001, and negative zero loses its sign.
TEST(Culture, DefaultFloatText) {
    struct Case {
        float value;
        const char* text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (Case c : {Case{1.5f, "1.5"},
                   Case{0.1f, "0.1"},
                   Case{1.0f / 3.0f, "0.3333333"},
                   Case{100.0f, "100"},
                   Case{1e10f, "1E+10"},
                   Case{1234567.0f, "1234567"},
                   Case{12345678.0f, "1.234568E+07"},
                   Case{123456789.0f, "1.234568E+08"},
                   Case{0.0001f, "0.0001"},
                   Case{0.00001f, "1E-05"},
                   Case{-2.5e-7f, "-2.5E-07"},
                   Case{-0.0f, "0"},
                   Case{0.0f, "0"},
                   Case{9999999.0f, "9999999"},
                   Case{99999999.0f, "1E+08"},
                   Case{45.67f, "45.67"},
                   Case{3.402823466e38f, "3.402823E+38"},
                   Case{inf, "Infinity"},
                   Case{-inf, "-Infinity"},
                   Case{std::numeric_limits<float>::quiet_NaN(), "NaN"}}) {
        EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
    }
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    // Doubles show at most 15 significant digits, so 123456789012345 stays plain while 1e15, with
    // 16, gets an exponent.
    EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(FormatDouble(1e15), "1E+15");
    EXPECT_EQ(FormatDouble(-1e-300), "-1E-300");
    EXPECT_EQ(FormatDouble(90.0), "90");
}

TEST(Culture, FloatParsing) {
    EXPECT_EQ(TryParseFloat("1.5"), 1.5f);
    EXPECT_EQ(TryParseFloat("  -2.25e3 "), -2250.0f);
    EXPECT_EQ(TryParseFloat("+1"), 1.0f);
    EXPECT_EQ(TryParseFloat(".5"), 0.5f);
    EXPECT_EQ(TryParseFloat("5."), 5.0f);
    EXPECT_EQ(TryParseFloat("1E-05"), 1e-5f);
    // Too small for a float, so it is accepted as zero; a value too large, such as 1e40 below, is
    // refused instead.
    EXPECT_EQ(TryParseFloat("1e-50"), 0.0f);
    EXPECT_EQ(TryParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(*TryParseFloat("NaN")));
    EXPECT_EQ(TryParseDouble("1e300"), 1e300);
    // The whole text must be one number: a comma, a hex prefix, an empty exponent or a second
    // number makes it fail, and infinity must be spelled out.
    for (const char* bad : {"", " ", "1,5", "abc", "1.2.3", "0x10", "inf", "1e", "--1", "1e40", "1 2", "."}) {
        EXPECT_FALSE(TryParseFloat(bad).has_value()) << bad;
    }
    EXPECT_FALSE(TryParseDouble("1e400").has_value());
    // Every default text reads back to the same float when it carries all the digits.
    for (float f : {0.1f, 1.5f, -123.25f, 1e10f, 2.5e-7f, 1234567.0f}) {
        // The comparison is exact. One third would not pass, since its text 0.3333333 reads back
        // as a different float.
        EXPECT_EQ(TryParseFloat(FormatFloat(f)), f);
    }
}

TEST(Culture, DateTimeTextRoundTrip) {
    DateTime d(2024, 3, 5, 7, 8, 9, 123);
    EXPECT_EQ(d.ToString(), "03/05/2024 07:08:09");
    // The default text has no milliseconds, so the 123 is gone after the round trip.
    EXPECT_EQ(DateTime::Parse(d.ToString()), DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(d.ToString("yyyy-MM-dd"), "2024-03-05");
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-03-05 07:08:09.123");
    EXPECT_EQ(d.ToString("dddd, d MMMM yy h:mm tt"), "Tuesday, 5 March 24 7:08 AM");
    EXPECT_EQ(d.AddHours(12).ToString("ddd dd MMM hh t"), "Tue 05 Mar 07 P");
    // Quotes and the backslash keep h and m as plain letters instead of fields.
    EXPECT_EQ(d.ToString("HH'h'mm \\m ss.FFF"), "07h08 m 09.123");
    // With F digits a zero fraction disappears together with the point before it.
    EXPECT_EQ(DateTime(2024, 3, 5).ToString("HH:mm:ss.FFF"), "00:00:00");
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0).ToString("hh tt"), "12 AM");

    struct Case {
        const char* text;
        DateTime expected;
    };
    for (Case c :
         {Case{"3/5/2024 7:08:09", DateTime(2024, 3, 5, 7, 8, 9)}, Case{" 03/05/2024 ", DateTime(2024, 3, 5)},
          Case{"03/05/2024 07:08:09.1234567", DateTime(2024, 3, 5, 7, 8, 9).AddTicks(1234567)},
          Case{"03/05/2024 07:08", DateTime(2024, 3, 5, 7, 8, 0)}, Case{"2024-03-05", DateTime(2024, 3, 5)},
          Case{"2024-03-05T07:08:09.5", DateTime(2024, 3, 5, 7, 8, 9, 500)},
          Case{"2024-03-05 07:08:09", DateTime(2024, 3, 5, 7, 8, 9)}}) {
        // The fraction counts in ticks of 100 nanoseconds, so the seven digits .1234567 are
        // 1234567 ticks; an eighth digit is refused further down.
        auto parsed = DateTime::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    EXPECT_EQ(DateTime::TryParse("2024-03-05", DateTimeKind::Local)->Kind(), DateTimeKind::Local);
    for (const char* bad :
         {"", "abc", "13/01/2024 00:00:00", "02/30/2024", "01/02/2024 24:00:00", "01/02/2024 10:61:00",
          "01/02/24", "01/02/2024 10:00:00 junk", "1/2/2024 1:2:3.12345678"}) {
        EXPECT_FALSE(DateTime::TryParse(bad).has_value()) << bad;
    }
    // Must exist before the failing parse so that it receives the logged error.
    LogCapture capture;
    EXPECT_EQ(DateTime::Parse("not a date"), DateTime::MinValue);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not a date"));
}

TEST(Culture, ExactParsing) {
    EXPECT_EQ(DateTime::TryParseExact("2024-03-05", "yyyy-MM-dd"), DateTime(2024, 3, 5));
    // MM demands two digits, unlike the lenient parser, which accepts 3/5/2024.
    EXPECT_FALSE(DateTime::TryParseExact("2024-3-05", "yyyy-MM-dd").has_value());
    EXPECT_EQ(DateTime::TryParseExact("05 march 2024 07 PM", "dd MMMM yyyy hh tt"),
              DateTime(2024, 3, 5, 19, 0, 0));
    // A quoted literal and a day name that must agree with the date.
    const char* web = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    EXPECT_EQ(DateTime::TryParseExact("Mon, 01 Jan 2024 10:00:00 GMT", web), DateTime(2024, 1, 1, 10, 0, 0));
    // 1 January 2024 was a Monday, so a text saying Tuesday contradicts itself and fails.
    EXPECT_FALSE(DateTime::TryParseExact("Tue, 01 Jan 2024 10:00:00 GMT", web).has_value());
    EXPECT_FALSE(DateTime::TryParseExact("x", "'unterminated").has_value());

    // With a zone offset the instant is kept and given back in local time.
    const char* old = std::getenv("TZ");
    // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards
    // the pointer serves only to tell whether TZ was set.
    std::string saved = old ? old : "";
    // POSIX zone strings count westward, so -8 means eight hours ahead of UTC.
    setenv("TZ", "CST-8", 1);
    tzset();
    auto withOffset = DateTime::TryParseExact("2024-01-01 10:00:00 +02:00", "yyyy-MM-dd HH:mm:ss zzz");
    ASSERT_TRUE(withOffset.has_value());
    EXPECT_EQ(withOffset->Kind(), DateTimeKind::Local);
    // 10:00 at +02:00 is 08:00 UTC, which is 16:00 in the zone set above.
    EXPECT_EQ(*withOffset, DateTime(2024, 1, 1, 16, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local).ToString("zzz|zz|z"), "+08:00|+08|+8");
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToString("zzz"), "+00:00");
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        // An empty TZ is not the same as no TZ, so a variable that was absent is removed again.
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace eng
