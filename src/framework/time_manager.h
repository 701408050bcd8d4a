#pragma once
// Date and time helpers over the injectable clock. Nothing in the game calls them yet; the loader sets
// isFirstLogin at the first start. The scene singleton lives on "Singleton ofTimeManager".

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/date_time.h"
#include "framework/singletons.h"

class TimeManager : public SingleInstance<TimeManager> {
public:
    static inline const std::string GAME_LOGIN_DAY = "game_login_day";

    static inline float speed = 1.0f;
    static inline bool isFirstLogin = false;
    static float Speed() { return speed; }
    static void SetSpeed(float value) { speed = value; }

    // Whole seconds from now (local) to the next local midnight.
    int GetToNextDayDistanceTime() const;
    // Whole seconds from the first start ("first_login_play_time") to the midnight that begins the date
    // `day` days after that start's date; 0 (logged) when the first start is missing or unreadable.
    int GetToNextDayDistanceTime(int day) const;
    // Whole seconds from a packed date-time (as decimal text) to now; 0 (logged) for unreadable text.
    int TimeDistance(std::string_view packed) const;
    // "hh:mm:ss" of the truncated seconds, hours not limited.
    std::string GetTimeWithHours(float seconds) const;
    // Unix seconds of the instant, truncated.
    int64_t ConvertDateTimep(const eng::DateTime& time) const;
    // Local time of 1970-01-01 plus the seconds in the first 10 characters of the text; the smallest date
    // (logged) for text that is not a number.
    eng::DateTime GetTime(std::string_view unixSeconds) const;
    // An HTTP date ("Mon, 01 Jan 2024 12:00:00 GMT") as local time; the smallest date (logged) on failure.
    eng::DateTime FormattingGMT(std::string_view text) const;
    // Clock-time differences between now and the stored event start ("activity_start_time"), by their
    // hour, minute and second fields only; each is logged.
    int GetTodayIndexSecond() const;
    int GetTodayIndexMiu() const;
    int GetTodayIndexHour() const;
    // Whether the text's time of day lies strictly between the stored event start's and end's. The end key
    // is the start key, so it never does; false (logged) for unreadable text or a missing start.
    bool getTimeSpan(std::string_view time) const;
};
