/*
 * Checks the text helpers: joining and formatting with builders borrowed from a shared pool,
 * replacement, rounding and short currency text. The pool outlives a single test, so the tests
 * compare counts with a starting value or call ClearPool first. Warnings and errors are read
 * through a LogCapture opened just before the calls that should log them.
 */
#include "framework/string_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/log.h"
#include "framework/string_utils.h"

namespace {

TEST(StringUtility, JoinsAndFormatsThroughReusedBuilders) {
    EXPECT_EQ(StringUtility::Concat("Lv.", 12), "Lv.12");
    EXPECT_EQ(StringUtility::Concat(std::string("a"), 1.5f, 'c'), "a1.5c");
    EXPECT_EQ(StringUtility::Format("{0}/{1}", 3, 10), "3/10");
    const FormatArg values[] = {FormatArg(1), FormatArg("x"), FormatArg(2), FormatArg(3)};
    EXPECT_EQ(StringUtility::Format("{3}{2}{1}{0}", std::span<const FormatArg>(values)), "32x1");

    // The calls above have already filled the pool, so an unchanged count means that Format gives
    // its builder back.
    int made = StringUtility::CountAll();
    for (int i = 0; i < 50; ++i) StringUtility::Format("{0}", i);
    EXPECT_EQ(StringUtility::CountAll(), made);

    auto builder = StringUtility::GetStringBuilder();
    *builder = "left over";
    StringUtility::Release(std::move(builder));
    EXPECT_TRUE(StringUtility::GetStringBuilder()->empty());
}

TEST(StringUtility, FullPoolStillHandsOutBuildersAndWarns) {
    StringUtility::ClearPool();
    std::vector<std::unique_ptr<std::string>> held;
    // Holding the builders keeps them from being reused, so each call makes a new one and the
    // count can climb to the limit.
    while (StringUtility::CountAll() < StringUtility::MaxCount - 1)
        held.push_back(StringUtility::GetStringBuilder());
    {
        eng::LogCapture capture;
        held.push_back(StringUtility::GetStringBuilder());  // the hundredth
        ASSERT_NE(held.back(), nullptr);
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Pool count reach to MaxCount."));
    }
    eng::LogCapture capture;
    EXPECT_EQ(StringUtility::Format("{0}", 1), "1");
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Warning), 2);  // taken and returned
    held.clear();
    StringUtility::ClearPool();
}

TEST(StringUtility, ReplaceEveryOccurrence) {
    EXPECT_EQ(StringUtility::Replace("Collect # minutes, # at once", "#", "60"),
              "Collect 60 minutes, 60 at once");
    EXPECT_EQ(StringUtility::Replace("aaa", "aa", "b"), "ba");  // left to right, no overlaps
    EXPECT_EQ(StringUtility::Replace("no mark", "#", "1"), "no mark");
    // An empty pattern leaves the text as it is.
    EXPECT_EQ(StringUtility::Replace("#", "", "1"), "#");
}

TEST(StringUtils, CurrencyUnitsAndRounding) {
    // Halves go up, toward positive infinity: 12.5 becomes 13 and -12.5 becomes -12.
    EXPECT_FLOAT_EQ(StringUtils::Round(1.25f, 1), 1.3f);
    EXPECT_FLOAT_EQ(StringUtils::Round(-1.25f, 1), -1.2f);
    EXPECT_EQ(StringUtils::FormatCurrency(999, 1), "999");
    EXPECT_EQ(StringUtils::FormatCurrency(1250, 1), "1.3K");
    EXPECT_EQ(StringUtils::FormatCurrency(1234567, 2), "1.23M");
    EXPECT_EQ(StringUtils::FormatCurrency(-5000, 1), "-5000");
    eng::LogCapture capture;
    // Beyond the largest unit the plain digits come back and an error is logged.
    EXPECT_EQ(StringUtils::FormatCurrency(2000000000, 1), "2000000000");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "超出单位表中的最大单位"));
}

}  // namespace
