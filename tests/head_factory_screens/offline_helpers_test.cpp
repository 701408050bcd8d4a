/*
 * Checks three things apart from any scene: how seconds turn into text, how far apart two dates
 * are, and what the pause record measures on the harness's clock.
 */
#include "head_factory_screens/offline_mgr.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "head_factory_screens/float_extension.h"

namespace {

TEST(OfflineHelpers, TimeTextsDifferencesAndThePauseRecord) {
    EXPECT_EQ(FloatExtension::ToTimeFormat(-5.0f), "00:00:00");
    // 2592001 is 720 x 3600 + 1: hours run on past 24 instead of rolling into days.
    EXPECT_EQ(FloatExtension::ToTimeFormat(std::int64_t{2592001}), "720:00:01");

    const eng::DateTime a(2026, 1, 1, 10, 0, 0);
    const eng::DateTime b(2026, 1, 3, 9, 59, 59);
    // b falls one second short of two days after a, so whole days truncate to 1; either argument
    // order below gives a positive result.
    EXPECT_EQ(TimeTest::GetSubDays(b, a), 1);
    EXPECT_EQ(TimeTest::GetSubHours(a, b), 47);
    EXPECT_EQ(TimeTest::GetSubMinutes(a, b), 47 * 60 + 59);
    EXPECT_EQ(TimeTest::GetSubSeconds(b, a), 47 * 3600 + 59 * 60 + 59);

    eng::testing::Harness h;
    auto* record = h.Add<OfflineMgr>("OfflineMgr");
    record->OnApplicationPause(true);
    h.clock().AdvanceSeconds(90.0);
    EXPECT_DOUBLE_EQ(record->GetOfflineTime(), 90.0);
}

}  // namespace
