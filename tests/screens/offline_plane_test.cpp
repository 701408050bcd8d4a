/*
 * Checks what happens to income earned while the player was away, in world 101 with the clock
 * fixed at noon. Start plants a saved stamp some seconds in the past, loads the scene with a
 * station of known income and runs the first frames, after which the pop-up is either open or
 * skipped. Two saved stamps carry the state: one marks the start of the unpaid absence and stays
 * frozen until it is collected, the other marks when the game last ran and limits what the
 * stations are told. The later tests collect, leave, quit or start again, and compare money,
 * stamps and events.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/building_base.h"
#include "economy/director_mgr.h"
#include "engine/platform/date_time.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/boot/saved_clock.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/time_stamp.h"
#include "new_factory/new_factory_areas.h"
#include "screens/daily_reward.h"
#include "screens/offline_plane.h"
#include "screens/shop_plane.h"
#include "screens/toast.h"
#include "world_screen_fixture.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::PlayerPrefs;

// Start of the absence that is still owed. It follows the clock while nothing is owed and stands
// still while the pop-up waits, so an unpaid absence survives a quit.
constexpr const char* kStampKey = "offline_timestamp_new101";
// Last moment the game was running, kept up even while the pop-up waits. Without it the stations
// would be told again about time they have already heard of.
constexpr const char* kSeenKey = "online_timestamp_new101";
constexpr int kMinSec = 300;  // the table's OfflineMinSec

class FixedIncome : public BuildingBase {
public:
    float income = 0.0f;
    float GetIcomeOneMin() override { return income; }
};

// Counts ShowDailyReward.
struct DailyAsks : IEventListener {
    int count = 0;
    bool HandleEvent(uint32_t key, const EventParams&) override {
        if (key == GameEventKey::ShowDailyReward) ++count;
        return true;
    }
};

// Start has to run first in each test: offline and daily are null until it has loaded the scene.
class OfflinePlaneTest : public screens_test::WorldScreenTest {
protected:
    // World 101 at kNoon, last seen running `away` seconds before (none: the first run).
    // A station earning 1000 a minute is there from the first frame on, and so is the offline manager at
    // `managerLevel`.
    void Start(std::optional<std::int64_t> away, int managerLevel = 0) {
        // The clock is set before the scene loads, because the gap is measured against it in the
        // first frames.
        h.clock().Set(kNoon);
        // Stamps count whole seconds, so away = 300 saves 11:55:00. Without a value the key stays
        // unwritten, which is what makes it a first run.
        if (away) PlayerPrefs::SetString(kStampKey, std::to_string(Stamp(kNoon) - *away));
        scenes::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kPlayScene101));
        SkipNewFactoryGuide();
        h.Build([&] {
            auto* area = h.Add<DairyFarmArea>("Dairy");
            auto* station = h.Add<FixedIncome>("Station", area->transform());
            station->income = 1000.0f;
            area->lstBuildings.push_back(station);
        });
        // Level 0 leaves the manager as it is, for tests that don't check the buff.
        if (managerLevel > 0) DirectorMgr::Instance()->SetDiretorLevel(205, managerLevel);
        main = MainMgr::Instance();
        ASSERT_NE(main, nullptr);
        // Attached before any frame is stepped, so the report made at the start is recorded as
        // well.
        main->OnlineEvent.Add(main, [this](float seconds) { reported.push_back(seconds); });
        h.Step(3);
        offline = eng::FindObjectOfType<OfflinePlane>(true);
        daily = eng::FindObjectOfType<DailyReward>(true);
        ASSERT_NE(offline, nullptr);
        ASSERT_NE(daily, nullptr);
    }
    static std::int64_t Stamp(const DateTime& local) { return TimeStamp::GetTimeStamp(local); }
    std::int64_t Now() const { return TimeStamp::GetTimeStamp(DateTime::Now()); }
    // The pop-up is the first child. The component's own object says nothing about whether it
    // shows.
    bool Open() const { return offline->transform()->GetChild(0)->gameObject()->activeSelf(); }
    // Empty while the toast is hidden, so text left from an earlier message can't pass for a new
    // one.
    std::string Toast() const {
        return main->toast->gameObject()->activeSelf() ? main->toast->toastText->text() : "";
    }
    void ListenForDaily() { LogicNodeMgr::Instance()->AttachListener(GameEventKey::ShowDailyReward, &asks); }
    // asks is a member of the fixture, so it must be detached before the fixture goes. TearDown
    // calls this for every test, also for those that never listened.
    void StopListening() {
        if (LogicNodeMgr::IsInitialized())
            LogicNodeMgr::Instance()->DetachListener(GameEventKey::ShowDailyReward, &asks);
    }
    void TearDown() override { StopListening(); }

    const DateTime kNoon{2024, 3, 5, 12, 0, 0, DateTimeKind::Local};
    OfflinePlane* offline = nullptr;
    DailyReward* daily = nullptr;
    std::vector<float> reported;
    DailyAsks asks;
};

// time and minutesPaid are only read when shows is true. minutesPaid is the figure after the
// two-hour cap: ten hours are 600 minutes, of which 120 are paid.
struct GapCase {
    const char* name;
    std::optional<std::int64_t> away;
    bool shows;
    const char* time;
    int minutesPaid;
};

class OfflineGapTest : public OfflinePlaneTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(OfflineGapTest, TheGapDecidesBetweenThePopUpAndTheDailyRewardAndPaysTheCappedMinutes) {
    const GapCase& c = GetParam();
    // The offline manager's buff counts from the first showing on.
    Start(c.away, 1);
    const float buff = DirectorMgr::Instance()->GetDirectorBuff(205);
    ASSERT_GT(buff, 0.0f);

    EXPECT_EQ(Open(), c.shows);
    EXPECT_EQ(PanelStatus::IsPopUpShow(), c.shows);
    // Without a gap to pay the daily reward is asked at once; the first run asks nothing.
    EXPECT_EQ(daily->IsInit, c.away.has_value() && !c.shows);
    // With no pop-up the stamp moves up to now at once, so a gap of 299 s is dropped and not
    // carried over to the next absence.
    if (!c.shows) {
        EXPECT_EQ(PlayerPrefs::GetString(kStampKey, ""), std::to_string(Stamp(kNoon)));
        return;
    }
    EXPECT_EQ(offline->OfflineTime->text(), c.time);
    EXPECT_EQ(offline->LimitedHours->text(), "2.00 Hours");
    // Half the income of the capped minutes, raised by the manager's buff. At 1000 a minute, 5
    // minutes give 2500 and 120 minutes give 60000 before the buff.
    const float expected =
        0.5f * (main->GetIncomeForAllInOneMinute() * static_cast<float>(c.minutesPaid)) * (1.0f + buff);
    EXPECT_FLOAT_EQ(offline->GetMoney, expected);
    // Frozen while the gap waits to be paid.
    h.clock().AdvanceSeconds(5.0);
    h.StepSeconds(2.0);
    EXPECT_EQ(PlayerPrefs::GetString(kStampKey, ""), std::to_string(Stamp(kNoon) - *c.away));
}

// 299 and 300 s stand on either side of the minimum. The last case is 108309 s and shows that the
// hours run past 24 without wrapping, while the payment stays at 120 minutes.
INSTANTIATE_TEST_SUITE_P(Gaps, OfflineGapTest,
                         ::testing::Values(GapCase{"FirstRun", std::nullopt, false, "", 0},
                                           GapCase{"OneSecondShort", kMinSec - 1, false, "", 0},
                                           GapCase{"ExactlyTheMinimum", kMinSec, true, "00:05:00", 5},
                                           GapCase{"TenHoursCappedAtTwo", 36000, true, "10:00:00", 120},
                                           GapCase{"ThirtyHoursAndMore", 30 * 3600 + 5 * 60 + 9, true,
                                                   "30:05:09", 120}),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return info.param.name; });

// The name also picks the button: "Once" and "Double" have their own, and every other name presses
// the triple one. Renaming a case can therefore change what it tests.
struct ChoiceCase {
    const char* name;
    float diamonds;
    float paid;  // times GetMoney
    float diamondsLeft;
    bool staysOpen;
};

class OfflineChoiceTest : public OfflinePlaneTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Tripling costs 30 diamonds: 31 leave 1 and pay three times the amount, while 29 are left
// untouched and pay nothing.
TEST_P(OfflineChoiceTest, EachChoicePaysItsMultipleAndClosesWithOneDailyReward) {
    const ChoiceCase& c = GetParam();
    Start(3600);
    ASSERT_TRUE(Open());
    h.StepSeconds(0.6);  // the panels in place
    Hold(ResourcesType::Diamond, c.diamonds);
    const float money = main->Money();
    const float amount = offline->GetMoney;
    ASSERT_GT(amount, 0.0f);
    // Listening starts with the pop-up already open, so the count holds only what the choice
    // itself triggers.
    ListenForDaily();
    const std::string choice = c.name;
    eng::Button* button = choice == "Once"     ? offline->CloseBtn1.get()
                          : choice == "Double" ? offline->AdsBtn.get()
                                               : offline->TripleBtn.get();
    ASSERT_TRUE(ui.Tap(button->gameObject()));
    h.Step(3);

    EXPECT_FLOAT_EQ(main->Money(), money + c.paid * amount);
    EXPECT_FLOAT_EQ(main->Diamond(), c.diamondsLeft);
    EXPECT_EQ(Open(), c.staysOpen);
    EXPECT_EQ(asks.count, c.staysOpen ? 0 : 1);
    // A refused payment keeps the offer open, so the daily reward is not asked yet. The player
    // gets the message and the shop instead.
    if (c.staysOpen) {
        EXPECT_EQ(Toast(), "Not Enough Diamond to pay! :(");
        EXPECT_TRUE(ShopPlane::instance->ShopPanel->activeSelf());
        return;
    }
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    // Collecting settles the absence, so the stamp catches up with the clock.
    EXPECT_EQ(PlayerPrefs::GetString(kStampKey, ""), std::to_string(Now()));
    // Paid once: the same buttons do nothing now.
    offline->CollectOnce();
    offline->CollectDouble();
    EXPECT_FLOAT_EQ(main->Money(), money + c.paid * amount);
}

INSTANTIATE_TEST_SUITE_P(Choices, OfflineChoiceTest,
                         ::testing::Values(ChoiceCase{"Once", 0.0f, 1.0f, 0.0f, false},
                                           ChoiceCase{"Double", 0.0f, 2.0f, 0.0f, false},
                                           ChoiceCase{"TripleFor30Diamonds", 31.0f, 3.0f, 1.0f, false},
                                           ChoiceCase{"TripleWith29Diamonds", 29.0f, 0.0f, 29.0f, true}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST_F(OfflinePlaneTest, EachAbsenceReachesTheStationsOnceAndIsPaidOnce) {
    Start(3600);
    ASSERT_TRUE(Open());
    // No last-seen stamp was saved here, so the stations hear the whole hour since the unpaid
    // stamp.
    ASSERT_EQ(reported, std::vector<float>{3600.0f});
    const float firstAmount = offline->GetMoney;

    // Away for 100 s while the pop-up waits: the stations hear those 100 s only; the open pop-up pays the
    // gap from its frozen stamp.
    h.engine().RaiseFocus(false);
    h.clock().AdvanceSeconds(100.0);
    h.engine().RaiseFocus(true);
    h.Step(4);
    EXPECT_EQ(reported, (std::vector<float>{3600.0f, 100.0f}));
    // 3600 s plus the 100 s away are 3700 s, or 01:01:40, so the amount grows too.
    EXPECT_EQ(offline->OfflineTime->text(), "01:01:40");
    EXPECT_GT(offline->GetMoney, firstAmount);

    // The run ends with the absence unpaid: the next run's clock starts no earlier than this one ended.
    h.clock().AdvanceSeconds(30.0);
    h.StepSeconds(1.5);
    const std::int64_t ended = Now();
    h.engine().RaiseQuit();
    const std::optional<DateTime> recorded = SavedClock::LastRecorded();
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(TimeStamp::GetTimeStamp(*recorded), ended);
    EXPECT_EQ(PlayerPrefs::GetString(kSeenKey, ""), std::to_string(ended));
    // Quitting records the end of the run but leaves this stamp an hour before noon, so the
    // absence is still owed.
    EXPECT_EQ(PlayerPrefs::GetString(kStampKey, ""), std::to_string(Stamp(kNoon) - 3600));
}

TEST_F(OfflinePlaneTest, ANewStartPaysTheUnpaidAbsenceOnceAndReportsOnlyTheTimeSinceLastSeen) {
    // The last run stood open for 10 minutes on an unpaid hour and ended 20 minutes ago.
    PlayerPrefs::SetString(kSeenKey, std::to_string(Stamp(kNoon) - 1200));
    Start(4800);
    ASSERT_TRUE(Open());
    EXPECT_EQ(reported, std::vector<float>{1200.0f});
    EXPECT_EQ(offline->OfflineTime->text(), "01:20:00");
    h.StepSeconds(0.6);  // slid in
    ASSERT_TRUE(ui.Tap(offline->CloseBtn1->gameObject()));
    h.Step(2);
    ASSERT_FALSE(Open());

    // Collected: a minute later nothing is owed any more.
    h.clock().AdvanceSeconds(60.0);
    h.StepSeconds(1.5);
    EXPECT_FALSE(Open());
    // The stamp follows the clock again after the payment, so the minute that passed doesn't build
    // up into a new gap.
    EXPECT_EQ(PlayerPrefs::GetString(kStampKey, ""), std::to_string(Now()));
}

}  // namespace
