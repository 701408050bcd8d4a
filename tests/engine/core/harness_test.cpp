/*
 * Checks that a new harness starts with fresh preferences and screen size whatever an earlier one
 * left behind, and that its clock follows the stepped frames.
 */
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"

namespace eng {
namespace {

TEST(Harness, StartsFromACleanPlatformAndMovesTheClockWithTheFrames) {
    DateTime start;
    {
        testing::Harness h;
        start = Clock::NowUtc();
        EXPECT_EQ(Device::ScreenWidth(), Device::kDefaultScreenWidth);
        EXPECT_EQ(Device::DataFolder(), h.dataFolder());
        PlayerPrefs::SetInt("leak", 1);
        Device::SetScreenSize(100, 100);
        h.StepSeconds(60.0);
        EXPECT_EQ((Clock::NowUtc() - start).Ticks(), TimeSpan::FromSeconds(60).Ticks());
        h.clock().AdvanceSeconds(3600);  // a test's own jump (offline time) is kept
        h.StepSeconds(1.0);
        // 60 s stepped, 3600 s jumped and 1 s stepped make 3661 s, so stepping adds to the clock
        // and does not overwrite a jump.
        EXPECT_EQ((Clock::NowUtc() - start).Ticks(), TimeSpan::FromSeconds(3661).Ticks());
    }
    testing::Harness next;
    EXPECT_FALSE(PlayerPrefs::HasKey("leak"));
    EXPECT_EQ(Device::ScreenWidth(), Device::kDefaultScreenWidth);
}

}  // namespace
}  // namespace eng
