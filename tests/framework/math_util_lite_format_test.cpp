/*
 * Compares the text, colour and time helpers of MathUtilLite with exact expected results. Tables
 * pair an input with its output, and the loop below a table streams the input or compares the two
 * directly. Where an error must be logged, an eng::LogCapture is created before the failing call
 * and the returned fallback is checked as well. Tests that depend on chance or on the present time
 * first fix the seed or put a fake clock in place, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/game_enums.h"
#include "framework/math_util_lite.h"

namespace {

TEST(FormatNum, ValueTable) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        const char* text;
    };
    // Digits are cut, not rounded: 1099 is 1.099K and shows as 1K, 999999 shows as 999.9K. A tenth
    // of zero is left out together with its point. Negative values get no suffix and lose their
    // fraction towards zero, so -5.5 gives -5.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {999.99f, "999"},
        {1000, "1K"},
        {1050, "1K"},
        {1099, "1K"},
        {1100, "1.1K"},
        {1234, "1.2K"},
        {9999, "9.9K"},
        {12345, "12.3K"},
        {999999, "999.9K"},
        {1250000, "1.2M"},
        {3e9f, "3B"},
        {1.7e12f, "1.7T"},
        {-5.5f, "-5"},
        {-123456, "-123456"},
        // Out of the int range the device printed the smallest int, and no tenth digit.
        {inf, "-2147483648T"},
        {1e30f, "-2147483648T"},
        {-inf, "-2147483648"},
        // The whole part still fits but ten times it does not: no digit.
        {3e20f, "300000000T"},
    };
    for (const auto& c : cases) EXPECT_EQ(MathUtilLite::FormatNum(c.value), c.text) << c.value;
}

TEST(FormatNum, IntGoesThroughSinglePrecision) {
    // A float has 24 significant bits, so 123456789 becomes 123456792; the cut to one tenth hides
    // the difference.
    EXPECT_EQ(MathUtilLite::FormatNum(123456789), "123.4M");
    EXPECT_EQ(MathUtilLite::FormatNum(999), "999");
    // The largest int rounds up to 2147483648 as a float, one more than an int holds, so it must
    // be scaled before it is turned back into an int.
    EXPECT_EQ(MathUtilLite::FormatNum(std::numeric_limits<int>::max()), "2.1B");
    EXPECT_EQ(MathUtilLite::FormatNum(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(FormatNum, NaNIsLoggedAndShowsZero) {
    eng::LogCapture capture;
    EXPECT_EQ(MathUtilLite::FormatNum(std::numeric_limits<float>::quiet_NaN()), "0");
    // The count is exact: one bad number must give one error, not one for each step of the
    // formatting.
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 1);
}

TEST(TimeFormats, MinutesSecondsAndHours) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // The flag picks between colons and unit letters. With colons each part has at least two
    // digits and the largest part grows freely: 6000 s is 100:00. With letters the parts that are
    // zero vanish, so 3601 s is 1h01s, and only a time of zero keeps its 0s.
    const Case cases[] = {
        {MathUtilLite::FormatTimeMS(0, false), "00:00"},
        {MathUtilLite::FormatTimeMS(125, false), "02:05"},
        {MathUtilLite::FormatTimeMS(6000, false), "100:00"},
        {MathUtilLite::FormatTimeMS(125, true), "02m05s"},
        {MathUtilLite::FormatTimeMS(120, true), "02m"},
        {MathUtilLite::FormatTimeMS(5, true), "05s"},
        {MathUtilLite::FormatTimeMS(0, true), "0s"},
        {MathUtilLite::FormatTimeHMS(3725, false), "01:02:05"},
        {MathUtilLite::FormatTimeHMS(360000, false), "100:00:00"},
        {MathUtilLite::FormatTimeHMS(3725, true), "1h02m05s"},
        {MathUtilLite::FormatTimeHMS(3600, true), "1h"},
        {MathUtilLite::FormatTimeHMS(3601, true), "1h01s"},
        {MathUtilLite::FormatTimeHMS(59, true), "59s"},
        {MathUtilLite::FormatTimeHMS(60, true), "01m"},
        {MathUtilLite::FormatTimeHMS(0, true), "0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(MathUtilLiteText, ColoursInHtmlForm) {
    struct Case {
        const char* text;
        eng::Color32 expected;
    };
    // A short form doubles each digit: in #F80 the 8 becomes 88, which is 136. Without alpha
    // digits the colour is opaque. Hex digits need the leading #, and text that cannot be read
    // gives all zeros, including an alpha of 0.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"#ff800080", {255, 128, 0, 128}},
        {"#F80", {255, 136, 0, 255}},    {"#F808", {255, 136, 0, 136}},
        {"red", {255, 0, 0, 255}},       {"Orange", {255, 165, 0, 255}},
        {"FF8000", {0, 0, 0, 0}},        {"#GG0000", {0, 0, 0, 0}},
        {"#12345", {0, 0, 0, 0}},        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::Color32(MathUtilLite::Color16ToColor(c.text)), c.expected) << c.text;

    // Alpha is dropped, and 0.5 * 255 = 127.5 goes up to 128, which is 80 in hex.
    EXPECT_EQ(MathUtilLite::ColorToColor16(eng::Color(1.0f, 0.5f, 0.0f, 0.2f)), "FF8000");
    // Channels are clamped to 0..1 before scaling, and NaN counts as 0.
    EXPECT_EQ(MathUtilLite::ColorToColor16(eng::Color(2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN())),
              "FF0000");
    EXPECT_EQ(MathUtilLite::ColorToColor16(MathUtilLite::Color16ToColor("#12AB9F")), "12AB9F");
}

TEST(MathUtilLiteText, InitialUpperCaseAndEnumSwitch) {
    EXPECT_EQ(MathUtilLite::Initial2UpperCase("milk"), "Milk");
    EXPECT_EQ(MathUtilLite::Initial2UpperCase("Milk"), "Milk");
    EXPECT_EQ(MathUtilLite::Initial2UpperCase(""), "");

    BAreaType area = BAreaType::Default;
    EXPECT_FALSE(MathUtilLite::TrySwitchStrToEnum("", area));
    EXPECT_TRUE(MathUtilLite::TrySwitchStrToEnum("Packing", area));
    EXPECT_EQ(area, BAreaType::Packing);
    // Created only now, so that the count covers the unknown name alone. That failure must also
    // leave the value from the earlier success in place.
    eng::LogCapture capture;
    EXPECT_FALSE(MathUtilLite::TrySwitchStrToEnum("Packer", area));
    EXPECT_EQ(area, BAreaType::Packing);
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 1);
}

TEST(GenerateSurname, CapitalisedNonEmptyAndRepeatableFromOneSeed) {
    std::set<std::string> seen;
    for (int seed = 0; seed < 300; ++seed) {
        // Two generators with one seed must give the same name, which shows that the function
        // draws only from the generator it is given.
        eng::Rng a(seed);
        eng::Rng b(seed);
        std::string name = MathUtilLite::GenerateSurname(a);
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
        // True only when the name starts with Mc; the letter after the prefix is then a capital
        // too.
        if (name.rfind("Mc", 0) == 0) {
            ASSERT_GT(name.size(), 2u);
            EXPECT_TRUE(name[2] >= 'A' && name[2] <= 'Z') << name;
        }
        EXPECT_EQ(MathUtilLite::GenerateSurname(b), name);
        seen.insert(name);
    }
    EXPECT_GT(seen.size(), 200u);  // the lists give real variety

    // The overload without an argument draws from the shared eng::Random, so the seed is set again
    // before the second call.
    eng::Random::InitState(7);
    std::string first = MathUtilLite::GenerateSurname();
    eng::Random::InitState(7);
    EXPECT_EQ(MathUtilLite::GenerateSurname(), first);
}

TEST(TimeStamps, MillisecondsSince1970) {
    EXPECT_EQ(MathUtilLite::GetTimeStamp(1970, 1, 1, 0, 0, 0, 0), 0);
    // One day is 86400000 ms, then 1 s and 500 ms are added.
    EXPECT_EQ(MathUtilLite::GetTimeStamp(1970, 1, 2, 0, 0, 1, 500), 86401500);
    // One millisecond before the epoch: the count runs on below zero and is not clamped.
    EXPECT_EQ(MathUtilLite::GetTimeStamp(1969, 12, 31, 23, 59, 59, 999), -1);

    // Stops the present at a known UTC moment. GetTodayTimeStamp takes the date from it and the
    // time of day from its arguments.
    eng::FakeClock clock(eng::DateTime(2024, 3, 5, 10, 20, 30, 250, eng::DateTimeKind::Utc));
    EXPECT_EQ(MathUtilLite::GetTimeStamp(), MathUtilLite::GetTimeStamp(2024, 3, 5, 10, 20, 30, 250));
    EXPECT_EQ(MathUtilLite::GetTodayTimeStamp(1, 0, 0, 0),
              MathUtilLite::GetTimeStamp(2024, 3, 5, 1, 0, 0, 0));

    eng::LogCapture capture;
    // February 2024 has 29 days. The result 0 is also the stamp of the epoch itself, so only the
    // logged error tells the two apart.
    EXPECT_EQ(MathUtilLite::GetTimeStamp(2024, 2, 30, 0, 0, 0, 0), 0);
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 1);
}

}  // namespace
