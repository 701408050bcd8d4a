// World 1 hears an absence no more than once: the world's offline pop-up reports it, the Head Factory's own
// offline earnings do not. Double income's time shows how often the hour was taken off.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/player_prefs.h"
#include "framework/logic/time_stamp.h"
#include "side_screens_fixture.h"

namespace {

using eng::PlayerPrefs;
using side_test::SideScreens;

class BackAfterAnHour : public SideScreens {
protected:
    void BeforeLoad() override {
        PlayerPrefs::SetString("DoubleTime1", "5000");
        PlayerPrefs::SetString("offline_timestamp", std::to_string(lixian::GetTimeStamp() - 3600000));
        PlayerPrefs::SetString("offline_timestamp_new1",
                               std::to_string(TimeStamp::GetTimeStamp(eng::Clock::NowLocal()) - 3600));
    }
};

TEST_F(BackAfterAnHour, TheHourIsTakenOffDoubleIncomeExactlyOnce) {
    h.StepSeconds(2.0);
    EXPECT_TRUE(offline->Unclaimed());
    offline->jiaqian();
    h.StepSeconds(2.0);
    // Once leaves 5000 - 3600 less the seconds run meanwhile; twice would leave nothing.
    EXPECT_GT(doubleIncome->time, 1390.0f);
    EXPECT_LT(doubleIncome->time, 1401.0f);
    EXPECT_TRUE(doubleIncome->DoubleAdsOpen());
}

TEST_F(SideScreens, TheHeadFactorysOwnChecksReportNoAbsence) {
    int heard = 0;
    main->OnlineEvent.Add(farm, [&heard](float) { ++heard; });
    CheckAfter(3600.0);
    h.Step(4);
    EXPECT_TRUE(offline->Unclaimed());
    EXPECT_EQ(heard, 0);
}

}  // namespace
