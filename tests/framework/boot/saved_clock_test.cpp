/*
 * Checks how the last recorded time is recovered from PlayerPrefs. Stamps sit under several keys
 * in three encodings: a packed DateTime, TimeStamp seconds and Unix milliseconds. LastRecorded()
 * brings them to one local time scale and returns the latest, or nothing when none is stored.
 */
#include "framework/boot/saved_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "framework/logic/time_stamp.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;

TEST(SavedClock, TheLatestReadableStampWins) {
    const DateTime login(2024, 3, 1, 8, 0, 0, DateTimeKind::Local);
    const DateTime offlineLocal(2024, 3, 2, 9, 30, 0, DateTimeKind::Local);
    const DateTime offlineUtc(2024, 3, 3, 10, 0, 0, DateTimeKind::Utc);
    const std::string packedLogin = std::to_string(login.ToBinary());
    const std::string localSeconds = std::to_string(TimeStamp::GetTimeStamp(offlineLocal));
    // A tick is 100 ns, so 10,000 ticks make a millisecond; one second is 10,000,000 ticks and
    // becomes 1000.
    const std::string unixMs = std::to_string((offlineUtc - DateTime::UnixEpoch).Ticks() / 10'000);
    struct Stamp {
        const char* key;
        std::string value;
    };
    // In the last row "yesterday" is not a number and 9999999999999999999 exceeds the signed
    // 64-bit maximum of 9223372036854775807, yet the readable stamp beside them still counts.
    const struct {
        const char* name;
        std::vector<Stamp> stamps;
        std::optional<DateTime> expected;
    } cases[] = {
        {"nothing saved", {}, std::nullopt},
        {"the login only", {{"login_time", packedLogin}}, login},
        {"a world's offline stamp is later",
         {{"login_time", packedLogin}, {"offline_timestamp_new101", localSeconds}},
         offlineLocal},
        {"the Head Factory's milliseconds are latest",
         {{"login_time", packedLogin},
          {"offline_timestamp_new1", localSeconds},
          {"offline_timestamp", unixMs}},
         offlineUtc.ToLocalTime()},
        {"the seen-running stamp passes a paying stamp frozen by an unpaid absence",
         {{"offline_timestamp_new101", std::to_string(TimeStamp::GetTimeStamp(login))},
          {"online_timestamp_new101", localSeconds}},
         offlineLocal},
        {"unreadable stamps are skipped",
         {{"login_time", "yesterday"},
          {"offline_timestamp", "9999999999999999999"},
          {"offline_timestamp_new1", localSeconds}},
         offlineLocal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per row keeps stamps apart. Otherwise the 3 March milliseconds stamp would
        // beat the 2 March result that the following rows expect.
        eng::testing::Harness h;
        for (const Stamp& stamp : c.stamps) eng::PlayerPrefs::SetString(stamp.key, stamp.value);
        const std::optional<DateTime> found = SavedClock::LastRecorded();
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->Ticks(), c.expected->Ticks());
        }
    }
}

}  // namespace
