#pragma once
// Whole seconds since 1970-01-01 00:00:00 and back, with no time-zone conversion: callers pass local
// date-times, so stamps count local-clock seconds and are only compared with stamps made the same way.

#include <cstdint>

#include "engine/platform/date_time.h"

class TimeStamp {
public:
    // Rounded to the nearest second, ties to even.
    static int64_t GetTimeStamp(const eng::DateTime& dateTime);
    // Clamped (logged) to the calendar's range.
    static eng::DateTime GetDateTime(int64_t TimeStamp);
};
