/*
 * Checks CompositeFormat, which fills numbered items such as {0:D2} into a text by the rules of
 * .NET composite formatting. The cases go from standard specifiers through custom digit patterns
 * to braces and alignment. The last test covers formats that cannot be applied: they come back
 * unchanged with one logged error.
 */
#include "framework/composite_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/platform/log.h"
#include "framework/game_enums.h"

namespace {

TEST(CompositeFormat, StandardSpecifiers) {
    struct Case {
        std::string got;
        std::string expected;
    };
    // The width of D counts digits without the sign, so -5 becomes -005. X shows a negative int as
    // its 32-bit pattern. The smallest int64 has no positive counterpart, so it cannot be printed
    // by negating it first. F1 sends the exact tie 2.25 to the even digit. E writes at least three
    // exponent digits, G at least two.
    const Case cases[] = {
        {CompositeFormat("{0:D2}:{1:D2}", 2, 5), "02:05"},
        {CompositeFormat("{0:D2}", 123), "123"},
        {CompositeFormat("{0:D3}", -5), "-005"},
        {CompositeFormat("{0:D}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {CompositeFormat("{0:X2}{1:x}", 10, 255), "0Aff"},
        {CompositeFormat("{0:X}", -1), "FFFFFFFF"},
        {CompositeFormat("{0:X}", static_cast<uint8_t>(200)), "C8"},
        {CompositeFormat("{0:N0}", 1234567), "1,234,567"},
        {CompositeFormat("{0:N}", -1234.5), "-1,234.50"},
        {CompositeFormat("{0:F1}", 2.25f), "2.2"},
        {CompositeFormat("{0:F}", 3), "3.00"},
        {CompositeFormat("{0:P0}", 0.5), "50 %"},
        {CompositeFormat("{0:E2}", 12345.0), "1.23E+004"},
        {CompositeFormat("{0:G3}", 12345.0), "1.23E+04"},
        {CompositeFormat("{0}", 1.5f), "1.5"},
        {CompositeFormat("{0}|{1}|{2}", true, "text", 'c'), "True|text|c"},
        {CompositeFormat("{0}", ResourcesType::Coin), "Coin"},
        {CompositeFormat("{0:D}", ResourcesType::Coin), "2"},
        {CompositeFormat("{0:F2}", std::numeric_limits<double>::infinity()), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(CompositeFormat, CustomPatterns) {
    struct Case {
        std::string got;
        std::string expected;
    };
    // Digits fill a pattern from the right, so 905 in 00':'00 gives 05 after the colon and 09
    // before it. A value that rounds to zero loses its minus sign, as -0.04 does. Sections split
    // by semicolons serve positive, negative and zero values. Rounding may add a digit: 999.96
    // becomes 1000.0.
    const Case cases[] = {
        {CompositeFormat("{0:00}", 7), "07"},           {CompositeFormat("{0:00}", 123), "123"},
        {CompositeFormat("{0:0.00}", 2.675), "2.68"},  // 15 significant digits first, then halves up
        {CompositeFormat("{0:0.##}", 2.5f), "2.5"},     {CompositeFormat("{0:#,##0}", 1234567), "1,234,567"},
        {CompositeFormat("{0:#,##0}", 0), "0"},         {CompositeFormat("{0:###}", 0), ""},
        {CompositeFormat("{0:0%}", 0.25), "25%"},       {CompositeFormat("{0:0.0}", -0.04), "0.0"},
        {CompositeFormat("{0:0;(0)}", -5), "(5)"},      {CompositeFormat("{0:0;(0);zero}", 0), "zero"},
        {CompositeFormat("{0:00':'00}", 905), "09:05"}, {CompositeFormat("{0:#0.0}", 999.96), "1000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(CompositeFormat, BracesAndAlignment) {
    EXPECT_EQ(CompositeFormat("{{{0}}}", 1), "{1}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(CompositeFormat("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
    EXPECT_EQ(CompositeFormat("{1}{0}", "a", "b"), "ba");
    EXPECT_EQ(CompositeFormat("no items"), "no items");
}

TEST(CompositeFormat, MalformedFormatIsLoggedAndReturnedAsIs) {
    // With two arguments index 2 is out of range. In {0:D2}{2} the first item is good, yet no
    // partly filled text may come back.
    for (const char* bad : {"{2}", "{0", "a}b", "{x}", "{0:D2}{2}", "{0,}"}) {
        eng::LogCapture capture;
        EXPECT_EQ(CompositeFormat(bad, 5, 6), bad);
        EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 1) << bad;
    }
    eng::LogCapture capture;
    EXPECT_EQ(CompositeFormat("{0:D2}", 1.5f), "{0:D2}");  // D applies to whole numbers only
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 1);
}

}  // namespace
