#pragma once
// The latest "now" the save recorded: the login stamp ("login_time") and the offline stamps of the Head
// Factory ("offline_timestamp") and of each world ("offline_timestamp_new" and "online_timestamp_new" + world
// id). A headless run starts its clock no earlier, so consecutive runs on one data folder never see time go
// back.

#include <optional>

#include "engine/platform/date_time.h"

struct SavedClock {
    // Local time; none when no stamp is there or readable (an unreadable one is skipped).
    static std::optional<eng::DateTime> LastRecorded();
    // The same without the login stamp, which the loading scene rewrites at every start: the latest moment
    // a world was last seen running, as the scene of a new start finds it.
    static std::optional<eng::DateTime> LastSeenRunning();
};
