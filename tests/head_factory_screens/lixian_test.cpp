#include "head_factory_screens/lixian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/ui/text.h"
#include "framework/logic/time_stamp.h"
#include "framework/ui_services/panel_status.h"
#include "side_screens_fixture.h"

namespace {

using eng::PlayerPrefs;
using side_test::SideScreens;

TEST(OfflineReward, WholeMinutesOfIncomeUpToTwoHoursPlusTheOrderBonusIn64Bits) {
    struct Case {
        int seconds;
        float income;
        int step;
        float factor;
        std::int64_t reward;
    };
    const std::vector<Case> cases = {
        {90, 100.0f, 60, 1.0f, 100 + 100},         // one whole minute, one bonus step
        {149, 100.0f, 60, 0.5f, 200 + 100},        // 2 minutes, 2 steps at half the income
        {30, 100.0f, 60, 1.0f, 100 + 100},         // raised to 90 s
        {10800, 100.0f, 60, 1.0f, 12000 + 12000},  // capped at 7200 s
        {3600, 100.0f, 0, 1.0f, 6000},             // no step length: no bonus, no division by it
        {3600, 0.0f, 60, 1.0f, 0},
        // 2e7 a minute over two hours passes the int range; the sum stays exact enough and positive.
        {7200, 2.0e7f, 60, 1.0f, 4800000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(lixian::Reward(c.seconds, c.income, c.step, c.factor), c.reward);
    }
    EXPECT_EQ(lixian::Reward(7200, 1e30f, 60, 1.0f), std::numeric_limits<std::int64_t>::max());
}

// The real tables give one order bonus step a minute at factor 1; the farm earns 100 a minute.
TEST_F(SideScreens, TheAbsenceDecidesThePopUpItsTimeTextAndItsReward) {
    struct Case {
        double away;
        // Whole seconds, truncated toward zero.
        int measured;
        bool shown;
        const char* time;
        std::int64_t reward;
    };
    const std::vector<Case> cases = {
        {89.0, 89, false, "", 0},
        {90.0, 90, true, "00:01:30", 200},
        {3600.0, 3600, true, "01:00:00", 12000},
        {10800.0, 10800, true, "03:00:00", 24000},
        {30.0 * 86400.0, 2592000, true, "720:00:00", 24000},
        {-60.0, -59, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        CheckAfter(c.away);
        EXPECT_EQ(offline->offlineSeconds, c.measured);
        EXPECT_EQ(PopUpShown(), c.shown);
        if (!c.shown) continue;
        EXPECT_TRUE(PanelStatus::IsPopUpShow());
        EXPECT_EQ(offline->shijian->text(), c.time);
        EXPECT_EQ(offline->qian, c.reward);
        offline->jiaqian();
        EXPECT_FALSE(PopUpShown());
        // Today's login days follow the collect; taken, they stand in no later case's way.
        login->GetReward(0);
    }
}

TEST_F(SideScreens, AMissingOrUnreadableStampIsNoAbsence) {
    for (const char* stored : {"", "yesterday"}) {
        SCOPED_TRACE(stored);
        if (*stored)
            PlayerPrefs::SetString("offline_timestamp", stored);
        else
            PlayerPrefs::DeleteKey("offline_timestamp");
        offline->time = 1.0f;
        h.Step();
        EXPECT_EQ(offline->offlineSeconds, 0);
        EXPECT_FALSE(PopUpShown());
        // The check writes a fresh stamp.
        EXPECT_EQ(PlayerPrefs::GetString("offline_timestamp"), std::to_string(lixian::GetTimeStamp()));
    }
}

TEST_F(SideScreens, BeforeTheFirstTutorialEndsNoPopUpShows) {
    PlayerPrefs::SetInt("baocun", 0);
    CheckAfter(3600.0);
    EXPECT_EQ(offline->offlineSeconds, 3600);
    EXPECT_FALSE(PopUpShown());
}

TEST_F(SideScreens, TheRewardIsPaidOnceAndAtOnceWithItsStampInOneSave) {
    CheckAfter(3600.0);
    ASSERT_TRUE(PopUpShown());
    const float before = main->Money();
    offline->jiaqian0();
    // Credited before the icons arrive, and only once whatever is pressed next.
    EXPECT_FLOAT_EQ(main->Money(), before + 12000.0f);
    offline->jiaqian0();
    offline->jiaqian();
    Hold(ResourcesType::Diamond, 100.0f);
    offline->jiaqian1zuan();
    h.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(main->Money(), before + 12000.0f);
    EXPECT_FLOAT_EQ(main->Diamond(), 100.0f);
    EXPECT_FALSE(offline->Unclaimed());
}

TEST_F(SideScreens, TheStampStandsStillWhileTheOfferWaitsSoAKillLosesNothing) {
    CheckAfter(3600.0);
    ASSERT_TRUE(offline->Unclaimed());
    const std::string frozen = PlayerPrefs::GetString("offline_timestamp");
    h.StepSeconds(5.0);
    offline->OnApplicationPause(true);
    EXPECT_EQ(PlayerPrefs::GetString("offline_timestamp"), frozen);
    // Still the first offer: later checks did not replace it with a five-second absence.
    EXPECT_EQ(offline->qian, 12000);
    offline->jiaqian();
    EXPECT_EQ(PlayerPrefs::GetString("offline_timestamp"), std::to_string(lixian::GetTimeStamp()));
}

TEST_F(SideScreens, AnAbsenceFoundUnderAnotherPopUpWaitsForItAndIsPaidOnce) {
    // Another pop-up (the world's offline reward, say) is up when the absence is found.
    PanelStatus::SetIsPopUpShow(true);
    CheckAfter(3600.0);
    EXPECT_TRUE(offline->Unclaimed());
    EXPECT_FALSE(PopUpShown());
    const std::string frozen = PlayerPrefs::GetString("offline_timestamp");
    h.StepSeconds(3.0);
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(PlayerPrefs::GetString("offline_timestamp"), frozen);

    PanelStatus::SetIsPopUpShow(false);
    h.StepSeconds(1.1);
    ASSERT_TRUE(PopUpShown());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    // The hour found, not the hour and the seconds waited.
    EXPECT_EQ(offline->shijian->text(), "01:00:00");
    const float before = main->Money();
    offline->jiaqian();
    offline->jiaqian();
    EXPECT_FLOAT_EQ(main->Money(), before + 12000.0f);
}

TEST_F(SideScreens, DoublingCostsFiftyDiamondsAndPaysTwiceTheReward) {
    CheckAfter(3600.0);
    const float before = main->Money();
    Hold(ResourcesType::Diamond, 49.0f);
    offline->jiaqian1zuan();
    EXPECT_TRUE(PopUpShown());
    EXPECT_FLOAT_EQ(main->Money(), before);
    Hold(ResourcesType::Diamond, 50.0f);
    offline->jiaqian1zuan();
    EXPECT_FALSE(PopUpShown());
    EXPECT_FLOAT_EQ(main->Diamond(), 0.0f);
    EXPECT_FLOAT_EQ(main->Money(), before + 24000.0f);
}

// The device clock moved forward two hours, back, and forward again, three times: only the first two hours
// were an absence.
TEST_F(SideScreens, AClockTurnedBackPaysNothingUntilItHasPassedTheLatestMomentTheSaveRecorded) {
    std::vector<std::int64_t> paid;
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        h.clock().AdvanceSeconds(7200.0);
        offline->time = 1.0f;
        h.Step();
        paid.push_back(offline->Unclaimed() ? offline->qian : 0);
        if (offline->Unclaimed()) {
            offline->jiaqian();
            login->GetReward(0);
        }
        const std::string latest = PlayerPrefs::GetString("offline_timestamp");
        h.clock().AdvanceSeconds(-7200.0);
        // The checks of the turned-back clock find no absence and leave the stamp at the latest moment.
        h.StepSeconds(3.0);
        EXPECT_LT(offline->offlineSeconds, 0);
        EXPECT_FALSE(offline->Unclaimed());
        EXPECT_EQ(PlayerPrefs::GetString("offline_timestamp"), latest);
    }
    EXPECT_EQ(paid, (std::vector<std::int64_t>{24000, 0, 0}));

    // Once the clock has passed that moment again, the time since it is an absence as any other.
    h.clock().AdvanceSeconds(7200.0 + 3600.0);
    offline->time = 1.0f;
    h.Step();
    ASSERT_TRUE(offline->Unclaimed());
    EXPECT_NEAR(offline->offlineSeconds, 3600, 10);
}

class ReturnAfterAnAbsence : public SideScreens {
protected:
    void BeforeLoad() override {
        PlayerPrefs::SetString("offline_timestamp", std::to_string(lixian::GetTimeStamp() - 400000));
        PlayerPrefs::SetFloat("ChesetAdTime", 300.0f);
        PlayerPrefs::SetFloat("DiamondAdTime", 1000.0f);
    }
};

// The world's pop-up saw the game running ten minutes from now: the device clock was turned back since, and
// the card's own stamp of an hour ago opens nothing until the clock has passed that moment.
class ReturnWithTheClockTurnedBack : public SideScreens {
protected:
    void BeforeLoad() override {
        PlayerPrefs::SetString("offline_timestamp", std::to_string(lixian::GetTimeStamp() - 3600000));
        PlayerPrefs::SetString("online_timestamp_new1",
                               std::to_string(TimeStamp::GetTimeStamp(eng::Clock::NowLocal()) + 600));
    }
};

TEST_F(ReturnWithTheClockTurnedBack, NothingIsPaidUntilTheClockHasPassedTheLatestStampOfTheSave) {
    const std::string stamp = PlayerPrefs::GetString("offline_timestamp");
    h.StepSeconds(2.0);
    EXPECT_FALSE(offline->Unclaimed());
    EXPECT_LT(offline->offlineSeconds, -590);
    EXPECT_EQ(PlayerPrefs::GetString("offline_timestamp"), stamp);
    // Past that moment the absence is the stamp's, as for any return.
    h.clock().AdvanceSeconds(600.0);
    h.StepSeconds(1.1);
    ASSERT_TRUE(offline->Unclaimed());
    EXPECT_GE(offline->offlineSeconds, 4200);
}

TEST_F(ReturnAfterAnAbsence, TheFirstCheckHandsTheAbsenceToTheChestPanelsWaitsOnce) {
    EXPECT_TRUE(PopUpShown());
    EXPECT_FLOAT_EQ(chests->ChesetAdTime, 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ChesetAdTime", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DiamondAdTime"), 600.0f);
    offline->jiaqian();
    // A later absence is the panel's own business no more: its waits count down in the scene only.
    chests->savetime = 0.0f;
    CheckAfter(400.0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DiamondAdTime"), 600.0f);
}

// Pairs of local times: the first check on the first, the next on the second.
TEST_F(SideScreens, TheDailyResetComesWithEachNewCalendarDate) {
    struct Case {
        eng::DateTime from;
        eng::DateTime to;
        bool reset;
    };
    using eng::DateTime;
    using eng::DateTimeKind;
    const std::vector<Case> cases = {
        {DateTime(2026, 3, 15, 8, 0, 0, DateTimeKind::Local),
         DateTime(2026, 3, 15, 23, 59, 59, DateTimeKind::Local), false},
        {DateTime(2026, 3, 15, 23, 59, 59, DateTimeKind::Local),
         DateTime(2026, 3, 16, 0, 0, 1, DateTimeKind::Local), true},
        {DateTime(2026, 1, 31, 12, 0, 0, DateTimeKind::Local),
         DateTime(2026, 2, 1, 12, 0, 0, DateTimeKind::Local), true},
        // The same day of the month a month later is another day.
        {DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Local),
         DateTime(2026, 2, 15, 12, 0, 0, DateTimeKind::Local), true},
        {DateTime(2026, 12, 31, 22, 0, 0, DateTimeKind::Local),
         DateTime(2027, 1, 1, 1, 0, 0, DateTimeKind::Local), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.ToString());
        h.clock().Set(c.from);
        offline->time = 1.0f;
        h.Step();
        PlayerPrefs::SetInt("zuanshiguanggao", 0);
        PlayerPrefs::SetInt("tian2", 1);
        h.clock().Set(c.to);
        offline->time = 1.0f;
        h.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("zuanshiguanggao"), c.reset ? 2 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("tian2"), c.reset ? 0 : 1);
        if (offline->Unclaimed()) offline->jiaqian();
    }
}

TEST_F(SideScreens, ANewDayClearsTheFreeChestWaitOnlyWithAFullStock) {
    for (int stock : {5, 4}) {
        SCOPED_TRACE(stock);
        PlayerPrefs::SetInt("xiangzia1", stock);
        PlayerPrefs::SetFloat("ChesetAdTime", 200.0f);
        chests->ChesetAdTime = 200.0f;
        chests->savetime = 0.0f;
        PlayerPrefs::SetInt("xiangzi1", 0);
        offline->time = 1.0f;
        h.Step();
        EXPECT_EQ(chests->xiangzi, stock);
        EXPECT_EQ(chests->zuanshi, 2);
        const float wait = stock == 5 ? 0.0f : 200.0f;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ChesetAdTime"), wait);
        EXPECT_FLOAT_EQ(chests->ChesetAdTime, wait);
    }
}

}  // namespace
