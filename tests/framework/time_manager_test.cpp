/*
 * Checks the date arithmetic of TimeManager against a fake clock, set to noon on 5 March 2024
 * unless a test moves it, and preferences held in memory. Dates that the manager takes from the
 * preferences are stored there as text before the call that reads them. Text that cannot be parsed
 * gives zero, false or MinValue and a logged error, not an exception.
 */
#include "framework/time_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::PlayerPrefs::ResetInMemory(); }
    void TearDown() override { eng::PlayerPrefs::ResetInMemory(); }

    // Declared before the manager, so the fake time is in place when it is built and still there
    // when it is destroyed.
    eng::FakeClock clock{DateTime(2024, 3, 5, 12, 0, 0, DateTimeKind::Local)};
    TimeManager time;
};

TEST_F(TimeManagerTest, SecondsToMidnight) {
    clock.Set(DateTime(2024, 3, 5, 23, 59, 30, DateTimeKind::Local));
    EXPECT_EQ(time.GetToNextDayDistanceTime(), 30);

    eng::PlayerPrefs::SetString(G::FIRST_LOGIN_PLAY_TIME, DateTime(2024, 3, 5, 18, 0, 0).ToString());
    // With a day number the count starts from the stored login and not from the clock: 18:00 to
    // midnight is 6 hours, and day 2 adds 24.
    EXPECT_EQ(time.GetToNextDayDistanceTime(1), 6 * 3600);
    EXPECT_EQ(time.GetToNextDayDistanceTime(2), 30 * 3600);

    eng::PlayerPrefs::DeleteKey(G::FIRST_LOGIN_PLAY_TIME);
    eng::LogCapture capture;
    EXPECT_EQ(time.GetToNextDayDistanceTime(1), 0);
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 1);
}

TEST_F(TimeManagerTest, PackedAndUnixTimes) {
    DateTime then = eng::Clock::NowLocal().AddSeconds(-90);
    EXPECT_EQ(time.TimeDistance(std::to_string(then.ToBinary())), 90);
    EXPECT_EQ(time.ConvertDateTimep(DateTime(1970, 1, 2, 0, 0, 1, DateTimeKind::Utc)), 86401);
    EXPECT_EQ(time.GetTime("86400123"), DateTime::UnixEpoch.ToLocalTime().AddSeconds(86400123));
    // Thirteen digits are read as milliseconds and the last 999 are dropped, while 86400123 above
    // counts as seconds.
    EXPECT_EQ(time.GetTime("1700000000999"), DateTime::UnixEpoch.ToLocalTime().AddSeconds(1700000000));

    eng::LogCapture capture;
    EXPECT_EQ(time.TimeDistance("soon"), 0);
    EXPECT_EQ(time.GetTime("12ab"), DateTime::MinValue);
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 2);
}

TEST_F(TimeManagerTest, HoursMinutesSecondsText) {
    EXPECT_EQ(time.GetTimeWithHours(3725.9f), "01:02:05");
    // Hours do not wrap into days: 360000 / 3600 = 100.
    EXPECT_EQ(time.GetTimeWithHours(360000.0f), "100:00:00");
    EXPECT_EQ(time.GetTimeWithHours(0.0f), "00:00:00");
}

TEST_F(TimeManagerTest, HttpDates) {
    DateTime expected = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(time.FormattingGMT("Mon, 01 Jan 2024 12:00:00 GMT"), expected);
    // 20:00 at +08:00 is 12:00 UTC.
    EXPECT_EQ(time.FormattingGMT("Mon, 01 Jan 2024 20:00:00 +08:00"), expected);

    eng::LogCapture capture;
    EXPECT_EQ(time.FormattingGMT("yesterday GMT"), DateTime::MinValue);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "时间转换错误..."));
}

TEST_F(TimeManagerTest, ClockFieldDifferencesToTheEventStart) {
    eng::PlayerPrefs::SetString(G::ACTIVITY_START_TIME, DateTime(2024, 3, 1, 10, 20, 30).ToString());
    // Clock fields are subtracted one by one, 12:00:00 against 10:20:30, and the date is ignored:
    // 5970 s. The minutes leave out the seconds, and the hours give 2 although less than two hours
    // lie between.
    EXPECT_EQ(time.GetTodayIndexSecond(), 7200 - 1200 - 30);
    EXPECT_EQ(time.GetTodayIndexMiu(), 120 - 20);
    EXPECT_EQ(time.GetTodayIndexHour(), 2);
}

TEST_F(TimeManagerTest, TimeSpanIsNeverInsideTheEventWindow) {
    eng::LogCapture log;
    eng::PlayerPrefs::SetString(G::ACTIVITY_START_TIME, DateTime(2024, 3, 1, 10, 0, 0).ToString());
    // Before, at and after the stored time of day: the window's end is its start, so nothing is inside.
    for (int hour : {9, 10, 11})
        EXPECT_FALSE(time.getTimeSpan(DateTime(2024, 3, 5, hour, 0, 0).ToString())) << hour;
    EXPECT_FALSE(time.getTimeSpan("not a date"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "not a date"));
}

}  // namespace
