// The timed offers of the New Factory's display as the scene builds them: when an offer comes up (first
// start, after an untapped showing, after acceptances, after an absence in any time zone or with the clock
// set back), effects kept across a restart, the countdown texts, the VIP cash paid once whichever way it is
// taken, and the ground pop-ups' amounts.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "../screens/world_screen_fixture.h"
#include "economy/building_base.h"
#include "economy/mission_data.h"
#include "economy/mission_mgr.h"
#include "engine/platform/date_time.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "framework/logic/time_stamp.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "new_factory/new_factory_areas.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/ads_items.h"
#include "publisher/offers/ads_vip_vehicle.h"
#include "publisher/plugin/stand_in_plugin.h"
#include "publisher/plugin/vorn_plugin.h"

namespace {

using eng::PlayerPrefs;

// Holds the time of the last run for the scene that Start loads. The timing cases write it
// beforehand to make up an absence.
constexpr const char* kStampKey = "offline_timestamp_new101";

// Reports a set number as its income a minute, so that a reward worked out from the income can be
// predicted.
class FixedIncome : public BuildingBase {
public:
    float income = 0.0f;
    float GetIcomeOneMin() override { return income; }
};

// The process time zone for the test's length.
class ScopedZone {
public:
    explicit ScopedZone(const char* tz) {
        // Copied into a string at once, because a later setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        if (tz) setenv("TZ", tz, 1);
        // The C library keeps its own copy of the zone, and tzset makes it take up the changed
        // variable. The destructor needs the call for the same reason.
        tzset();
    }
    ~ScopedZone() {
        // The optional keeps a variable that was unset apart from one that was empty, so the first
        // kind is removed again and not left behind as an empty value.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

class TimedOffers : public screens_test::WorldScreenTest {
protected:
    TimedOffers() : plugin(std::make_shared<StandInPlugin>()) { VornPlugin::Install(plugin); }
    // The body of this destructor runs before the base fixture is torn down, so the plugin is
    // taken out while the engine still exists.
    ~TimedOffers() override { VornPlugin::Install(nullptr); }

    // The New Factory with a station earning `income` a minute.
    void Start(float income = 1000.0f) {
        Load(scenes::kPlayScene101);
        // In place of the scene's own stations, so the income is the station's alone.
        main->dicBuildingAreas.clear();
        h.Build([&] {
            auto* area = h.Add<DairyFarmArea>("Dairy");
            auto* station = h.Add<FixedIncome>("Station", area->transform());
            station->income = income;
            area->lstBuildings.push_back(station);
            main->dicBuildingAreas[BAreaType::Dairy] = eng::Ref<BAreaBase>(area);
        });
        h.Step();
        ctrl = AdsCtrl::Instance();
        ASSERT_NE(ctrl, nullptr);
        ASSERT_EQ(ctrl->adsEfficients.size(), 4u);
    }
    AdsEfficient* Offer(ADSTag tag) const { return ctrl->GetAdsItem(tag); }
    // Seconds until the offer is ready, at most `limit`; -1 when it never was.
    double UntilReady(AdsItems* offer, double limit) {
        const double start = eng::Time::time();
        // Turns seconds into frames at 60 a second, with two to spare at the limit: 200 seconds
        // allow 200 * 60 + 2 = 12002 frames.
        const int frames = static_cast<int>(limit * 60.0) + 2;
        if (!h.StepUntil([offer] { return offer->isReady; }, frames)) return -1.0;
        return eng::Time::time() - start;
    }
    // Opens the ready offer's pop-up and accepts it.
    void Accept(AdsItems* offer) {
        offer->PanelShow();
        // The pop-up needs a moment to open, and the check after it makes sure the offer is
        // accepted from an open panel.
        h.StepSeconds(0.5);
        ASSERT_TRUE(offer->isPanelShow);
        offer->StartAds();
        h.Step();
    }

    std::shared_ptr<StandInPlugin> plugin;
    AdsCtrl* ctrl = nullptr;
};

// ---- when an offer comes up ----

struct TimingCase {
    const char* name;
    // Null leaves the process's zone as it is.
    const char* zone;
    // Cooldown progress saved by the last run.
    std::optional<float> stored;
    // Seconds since the offline stamp (negative: the clock was set back), or the stamp's text.
    std::optional<double> away;
    // Stored as it stands in place of a number. When this is null and away is empty, no stamp is
    // written at all, as on a first start.
    const char* stampText;
    // Seconds after the start at which the speed offer (first 120, cooldown 600) comes up.
    double readyAfter;
};

class OfferTiming : public TimedOffers, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(OfferTiming, ComesUpAfterTheCooldownLeft) {
    const TimingCase& c = GetParam();
    // In place before Now() below and before the scene reads the stamp, so that both work in the
    // same local time.
    ScopedZone zone(c.zone);
    // The saved values have to be written before Start, since the scene takes them up as it loads.
    // Keys and values are parallel lists: the one number belongs to the one key.
    if (c.stored)
        PlayerPrefs::SetString("data_float101", "{\"keys\":[\"Ads_SpeedFastenableData\"],\"values\":[" +
                                                    std::to_string(*c.stored) + "]}");
    if (c.stampText) PlayerPrefs::SetString(kStampKey, c.stampText);
    if (c.away) {
        const std::int64_t now = TimeStamp::GetTimeStamp(eng::DateTime::Now());
        // A positive absence puts the stamp in the past and a negative one in the future: with
        // -500 it reads now + 500.
        PlayerPrefs::SetString(kStampKey, std::to_string(now - static_cast<std::int64_t>(*c.away)));
    }
    Start();
    AdsEfficient* speed = Offer(ADSTag::Ads_SpeedFast);
    ASSERT_NE(speed, nullptr);
    EXPECT_NEAR(UntilReady(speed, 700.0), c.readyAfter, 0.1) << c.name;
}

// 100 saved seconds and 200 away make 300 of the 600, leaving 300 in either zone. A stamp in the
// future or one that cannot be read adds nothing, so 600 - 100 = 500 are left. With 100 + 1000 the
// cooldown is more than over, yet the offer does not come up at once: it waits the first cooldown
// of 120, as on a first start.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferTiming,
    ::testing::Values(TimingCase{"first start", nullptr, std::nullopt, std::nullopt, nullptr, 120.0},
                      TimingCase{"short absence counts", "UTC0", 100.0f, 200.0, nullptr, 300.0},
                      TimingCase{"short absence east of UTC", "CST-8", 100.0f, 200.0, nullptr, 300.0},
                      TimingCase{"short absence west of UTC", "EST5", 100.0f, 200.0, nullptr, 300.0},
                      TimingCase{"absence beyond the cooldown", "CST-8", 100.0f, 1000.0, nullptr, 120.0},
                      TimingCase{"clock set back", "EST5", 100.0f, -500.0, nullptr, 500.0},
                      TimingCase{"unreadable stamp", nullptr, 100.0f, std::nullopt, "soon", 500.0}),
    [](const ::testing::TestParamInfo<TimingCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names. The cast is
        // needed because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(TimedOffers, AnUntappedButtonHidesAfterItsReadingTimeAndComesBackAfterTheFirstCooldown) {
    Start();
    AdsEfficient* speed = Offer(ADSTag::Ads_SpeedFast);
    ASSERT_NEAR(UntilReady(speed, 200.0), 120.0, 0.1);
    h.Step(2);
    ASSERT_TRUE(speed->Btn_Show->activeSelf());
    h.StepSeconds(15.1);
    EXPECT_FALSE(speed->Btn_Show->activeSelf()) << "the reading time is over";
    // isReady has to fall together with the button, since UntilReady below would otherwise find
    // the offer ready at once and measure nothing.
    EXPECT_FALSE(speed->isReady);
    EXPECT_NEAR(UntilReady(speed, 700.0), 120.0, 0.2) << "again after the first cooldown, not the long one";
}

TEST_F(TimedOffers, EachAcceptanceAddsItsTimeToTheNextCooldownAndARowThatIsOffNeverCounts) {
    Start();
    AdsEfficient* speed = Offer(ADSTag::Ads_SpeedFast);
    // Set on the loaded offer, so the waits below follow from these two numbers and not from the
    // table.
    speed->NoAdsResurrectionTime = 300;
    speed->ResurrectionAddTime = 60.0f;
    ASSERT_NEAR(UntilReady(speed, 200.0), 120.0, 0.1);
    // After the nth acceptance the wait is 300 + (n - 1) * 60, which gives 300, 360 and 420. The
    // first wait of 120 came before any acceptance and is not part of the series.
    for (const double cooldown : {300.0, 360.0, 420.0}) {
        Accept(speed);
        EXPECT_NEAR(UntilReady(speed, 500.0), cooldown, 0.1) << "after " << speed->UseCount() << " uses";
    }
    EXPECT_EQ(ctrl->accepted[static_cast<std::size_t>(ADSTag::Ads_SpeedFast)], 3);

    GameData& tables = Tables();
    for (ADSMessage& row : tables.adsmessage)
        if (row.AdsID == speed->DataId) row.openAds = false;
    speed->PanelClose();
    // Makes the offer take in the row that was just switched off.
    speed->LoadData(speed->DataId);
    // 1500 seconds is well past both the next step of the series, 480, and the offer's usual 600,
    // so -1 cannot come from a limit that was too short.
    EXPECT_EQ(UntilReady(speed, 1500.0), -1.0) << "a row with openAds false never counts";
}

TEST_F(TimedOffers, ARowWithoutReadingTimeLetsTheButtonWaitForItsTap) {
    Start();
    AdsEfficient* milk = Offer(ADSTag::Ads_Milk);
    milk->readingtime = 0.0f;
    ASSERT_GT(UntilReady(milk, 400.0), 0.0);
    // The speed offer's button is gone after 15.1 seconds in the test above; a minute is long
    // enough to show that a reading time of 0 means no hiding, not hiding at once.
    h.StepSeconds(60.0);
    EXPECT_TRUE(milk->isReady);
    EXPECT_TRUE(milk->Btn_Show->activeSelf());
}

// ---- effects ----

TEST_F(TimedOffers, AnEffectCutByARestartResumesWithItsSecondsLeftAndNoDeductionForTheTimeAway) {
    Start();
    AdsEfficient* speed = Offer(ADSTag::Ads_SpeedFast);
    speed->EffectiveTime = 90;
    int boosts = 0;
    // Only switching on is counted; a call with false adds nothing.
    main->speedbuffAct.Add(main, [&](bool on) { boosts += on ? 1 : 0; });
    ASSERT_GT(UntilReady(speed, 200.0), 0.0);
    Accept(speed);
    h.StepSeconds(30.0);
    EXPECT_GT(boosts, 0) << "the New Factory's speed buff hears the running boost";
    const float left = speed->effecttimer;
    // 90 - 30 = 60, with some slack for the frames between the acceptance and the start of the
    // effect.
    EXPECT_NEAR(left, 60.0f, 0.6f);

    // Longer than the 60 seconds left, so taking the absence off would end the effect. The
    // cooldown does the opposite and counts time away.
    h.clock().AdvanceSeconds(1000.0);
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kPlayScene101));
    h.Step();
    // The load replaced the scene's objects, so the controller and the offer must be fetched
    // again: the old pointers belong to the scene that is gone. The remaining time was copied into
    // left beforehand.
    ctrl = AdsCtrl::Instance();
    speed = Offer(ADSTag::Ads_SpeedFast);
    EXPECT_TRUE(speed->IsEffective);
    EXPECT_NEAR(speed->effecttimer, left, 0.1f);
    h.StepSeconds(left + 0.2);
    EXPECT_FALSE(speed->IsEffective);
    // A missing key would give the default of -1, so 0 shows that the end of the effect was
    // written to the saved data.
    EXPECT_EQ(DataMgr::GetFloat("Ads_SpeedFastrecordData", -1.0f), 0.0f);
}

TEST(OfferCountdown, ReadsHoursMinutesAndSecondsAndTheOrderSkipMinutesInItsColour) {
    struct Case {
        ADSTag tag;
        float seconds;
        const char* text;
    };
    // 75 seconds are 1 minute 15, and 3700 are 1 hour, 1 minute and 40 seconds. Fractions are cut,
    // not rounded, so 59.9 reads 59. A negative time and NaN both read as zero.
    for (const Case& c :
         {Case{ADSTag::Ads_SpeedFast, 75.0f, "00:01:15"},
          Case{ADSTag::Ads_FlashScale, 75.0f, "<color=#FFBD08>01:15</color>"},
          Case{ADSTag::Ads_Milk, 3700.0f, "01:01:40"}, Case{ADSTag::Ads_Milk, 59.9f, "00:00:59"},
          Case{ADSTag::Ads_SpeedFast, -3.0f, "00:00:00"},
          Case{ADSTag::Ads_SpeedFast, std::numeric_limits<float>::quiet_NaN(), "00:00:00"}})
        EXPECT_EQ(AdsItems::CountDownText(c.tag, c.seconds), c.text) << c.seconds;
}

// ---- VIP cash ----

TEST_F(TimedOffers, VipCashIsPaidOncePerOfferWhicheverWayItIsAccepted) {
    Start(1000.0f);
    AdsEfficient* vip = Offer(ADSTag::Ads_VIPCash);
    UIVIPLabel* label = ctrl->vipLabel.get();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsShown());
    ASSERT_GT(UntilReady(vip, 400.0), 0.0);
    h.Step();
    EXPECT_TRUE(label->IsShown()) << "the label shows while the VIP offer is ready";
    // Read once and used for both payments below, since the station's income does not change in
    // between.
    const float cash = main->GetVipCash();
    ASSERT_GT(cash, 0.0f);

    // Through the label's window.
    float before = main->Money();
    label->Click();
    AdsVipVehicle* window = label->window.get();
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(window->txtReward->text(), MathUtilLite::FormatNum(cash));
    // One payment is due for these three calls. The balance is compared only after the last of
    // them, so a second payment by either the window or the offer would show.
    window->Accept();
    window->Accept();
    vip->StartAds();
    h.Step();
    EXPECT_FLOAT_EQ(main->Money() - before, cash);
    EXPECT_FALSE(label->IsShown());
    EXPECT_FALSE(window->IsShown());

    // Through the offer's own pop-up.
    ASSERT_GT(UntilReady(vip, 1500.0), 0.0);
    // Taken afresh, so the check below measures the second payment alone.
    before = main->Money();
    Accept(vip);
    vip->StartAds();
    label->Click();
    EXPECT_FALSE(label->window->IsShown()) << "nothing left to take";
    EXPECT_FLOAT_EQ(main->Money() - before, cash);
    // Two offers, two acceptances: the repeated calls are not counted either.
    EXPECT_EQ(ctrl->accepted[static_cast<std::size_t>(ADSTag::Ads_VIPCash)], 2);
    plugin->WaitIdle();
    for (const StandInCall& call : plugin->Calls()) EXPECT_NE(call.method, "adShow") << "no rewarded ad";
}

// ---- ground pop-ups ----

TEST_F(TimedOffers, GroundPopUpsShowTheirAmountsAndNoThanksLeavesThePickup) {
    Start(1200.0f);
    // With three stars the fourth factor applies: 1200 * 2.5 = 3000, shown as "+ 3K". The other
    // factors are 1, so picking the wrong one would give 1200.
    Tables().gameSceneData->OriginData.gameSceneOfflineData.AdMoney_RewardFactor_Bag = {1.0f, 1.0f, 1.0f,
                                                                                        2.5f};
    main->SetStar(3);
    Ads_SumofMoney* money = nullptr;
    Ads_SumofDiamond* diamond = nullptr;
    // These two do not come from the scene, so their panels and texts are linked by hand.
    h.Build([&] {
        money = h.Add<Ads_SumofMoney>("GroundMoney");
        money->panel = eng::GameObject::Create("panel", money->transform());
        money->txtAmount = money->panel->AddComponent<eng::Text>();
        diamond = h.Add<Ads_SumofDiamond>("GroundDiamond");
        diamond->panel = eng::GameObject::Create("panel", diamond->transform());
        diamond->txtAmount = diamond->panel->AddComponent<eng::Text>();
    });
    int picked = 0;
    // GetReward is raised on acceptance but not on closing, so this count tells the two ways out
    // of the pop-up apart.
    money->GetReward.Add(money, [&] { ++picked; });
    money->ShowPanel();
    EXPECT_EQ(money->txtAmount->text(), "+ 3K");
    money->ClosePanel();
    EXPECT_EQ(picked, 0) << "no thanks leaves the money on the ground";
    const float before = main->Money();
    money->ShowPanel();
    money->RewardBtnOnClick();
    EXPECT_EQ(picked, 1);
    EXPECT_FLOAT_EQ(main->Money() - before, 3000.0f);

    // Every batch mission done: the last one's reward.
    MissionMgr* missions = MissionMgr::Instance();
    // With an empty list the loop would change nothing and there would be no last mission to take
    // the amount from.
    ASSERT_FALSE(missions->batchMissionList.empty());
    for (BatchMission* batch : missions->batchMissionList)
        batch->m_missionState = MissionState::HasGotRewards;
    diamond->ShowPanel();
    ASSERT_TRUE(diamond->isShow);
    const float last = missions->GetFinialBatchMission()->rewardValue;
    // Without this a reward of zero could match an amount that was never worked out.
    ASSERT_GT(last, 0.0f);
    EXPECT_EQ(diamond->txtAmount->text(), "+ " + MathUtilLite::FormatNum(last));
}

}  // namespace
