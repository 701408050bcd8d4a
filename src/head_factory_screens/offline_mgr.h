#pragma once
// Two small pieces beside the Head Factory's offline earnings that no other code calls: OfflineMgr records
// when the app was paused ("lastOffline", a packed UTC date-time, so time-zone changes do not move it) and
// tells the seconds since; TimeTest gives whole differences between two date-times.

#include "engine/platform/date_time.h"
#include "framework/base_behavior.h"

class OfflineMgr : public BaseBehavior {
public:
    static constexpr const char* kKey = "lastOffline";

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override {}
    // Seconds from the stored pause to now; from the calendar's start when none is stored.
    double GetOfflineTime() const;
};

class TimeTest : public BaseBehavior {
public:
    eng::DateTime startTime;

    // Absolute differences in whole units, truncated.
    static long long GetSubSeconds(const eng::DateTime& start, const eng::DateTime& end);
    static long long GetSubMinutes(const eng::DateTime& start, const eng::DateTime& end);
    static long long GetSubHours(const eng::DateTime& start, const eng::DateTime& end);
    static long long GetSubDays(const eng::DateTime& start, const eng::DateTime& end);
};
