// The double-income offer, the chest and free-diamond panel and the login-day reward in "PlayScene01".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "framework/camera/camera_control.h"
#include "side_screens_fixture.h"

namespace {

using eng::PlayerPrefs;
using side_test::SideScreens;

// ---- double income ----

TEST(DoubleIncome, TheTimeTextIsWholeHoursMinutesAndSeconds) {
    // The fraction is cut, not rounded: 3725.9 is 3600 + 2 x 60 + 5.9 and shows 05. Hours are not
    // wrapped at 24, so 90000 shows 25.
    EXPECT_EQ(shuangbei::GetTimeString(3725.9f), "01:02:05");
    EXPECT_EQ(shuangbei::GetTimeString(90000.0f), "25:00:00");
}

TEST_F(SideScreens, RewardsAddHalfAnHourUpToThreeHoursAndEveryThirdGrantsARareChest) {
    // A reward adds 1800 seconds, so 10000 would become 11800 and is held at the limit of 10800.
    doubleIncome->time = 10000.0f;
    doubleIncome->GetReward();
    EXPECT_TRUE(doubleIncome->DoubleAdsOpen());
    EXPECT_FLOAT_EQ(doubleIncome->time, 10800.0f);
    EXPECT_FLOAT_EQ(std::stof(PlayerPrefs::GetString("DoubleTime1")), 10800.0f);

    // The chest part is available from the first frame (no rest stored).
    ASSERT_TRUE(doubleIncome->m_bIsCanGetReward);
    // The reward above already counted as the first, so these two make three: one chest is shown,
    // the counter returns to 0 and a rest of 28800 seconds, eight hours, begins.
    doubleIncome->GetReward();
    doubleIncome->GetReward();
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(doubleIncome->cishu2, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("DoubleDiamondNumber1", -1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("double_diamond_delay1"), 28800.0f);
    // During the rest a reward adds time only.
    doubleIncome->time = 100.0f;
    // 100 + 1800 = 1900, while the counter stays at 0: rewards taken during the rest do not count
    // towards the next chest.
    doubleIncome->GetReward();
    EXPECT_FLOAT_EQ(doubleIncome->time, 1900.0f);
    EXPECT_EQ(doubleIncome->cishu2, 0);
    EXPECT_EQ(shown.count, 1);
}

TEST_F(SideScreens, TheTimeAwayIsTakenOffTheStoredTimeAndTheRest) {
    struct Case {
        float stored;
        float rest;
        float away;
        float left;
        bool available;
    };
    // Time away comes off both values, and neither goes below zero. 3000 - 4000 leaves 0; a rest
    // of 1000 is over after 2000; a rest of 28800 still has 28000 to run after 800, so the chest
    // part stays closed.
    const std::vector<Case> cases = {
        {3000.0f, 0.0f, 4000.0f, 0.0f, true},
        {5000.0f, 1000.0f, 2000.0f, 3000.0f, true},
        {5000.0f, 28800.0f, 800.0f, 4200.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        PlayerPrefs::SetString("DoubleTime1", std::to_string(c.stored));
        PlayerPrefs::SetFloat("double_diamond_delay1", c.rest);
        // The rest is set in the live field as well as in the preferences, so both agree and
        // nothing carries over from the previous case. Availability starts false, so a true result
        // has to come from the absence.
        doubleIncome->m_fCurDelay = c.rest;
        doubleIncome->m_bIsCanGetReward = false;
        doubleIncome->doubleAdsOpen = true;
        main->Online(c.away);
        h.Step();
        // The step runs a frame of its own, which may take a little more off the time, hence the
        // tolerance.
        EXPECT_NEAR(std::stof(PlayerPrefs::GetString("DoubleTime1")), c.left, 0.05f);
        EXPECT_EQ(doubleIncome->DoubleAdsOpen(), c.left > 0.0f);
        EXPECT_EQ(doubleIncome->m_bIsCanGetReward, c.available);
    }
}

// ---- chests and free diamonds ----

TEST_F(SideScreens, DiamondChestsNeedMoreThanTheirPrice) {
    // Prices are 128 and, for the epic chest, 318. Holding exactly the price buys nothing and
    // costs nothing; one diamond more buys the chest and leaves 1.
    struct Case {
        bool epic;
        float held;
        float left;
        int chests;
    };
    const std::vector<Case> cases = {
        {false, 128.0f, 128.0f, 0},
        {false, 129.0f, 1.0f, 1},
        {true, 318.0f, 318.0f, 0},
        {true, 319.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // All cases share one scene, so the count and the chest queue are emptied; a chest from an
        // earlier case would otherwise carry over.
        shown.count = 0;
        ChestCtrl::Instance()->ClearQueue();
        Hold(ResourcesType::Diamond, c.held);
        if (c.epic)
            chests->kaixiang4();
        else
            chests->kaixiang3();
        EXPECT_FLOAT_EQ(main->Diamond(), c.left);
        EXPECT_EQ(shown.count, c.chests);
    }
}

TEST_F(SideScreens, TwoFreeDiamondUsesADayTheLastWaitingLonger) {
    // Two uses left and no wait running, set directly so that the test does not depend on what the
    // scene loaded.
    chests->zuanshi = 2;
    chests->DiamondAdTime = 0.0f;
    Hold(ResourcesType::Diamond, 0.0f);
    chests->zuanshiguanggao();
    EXPECT_FLOAT_EQ(main->Diamond(), 5.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DiamondAdTime"), 28800.0f);
    // While the wait runs nothing is given.
    chests->zuanshiguanggao();
    EXPECT_FLOAT_EQ(main->Diamond(), 5.0f);
    // Ending the wait by hand allows the second and last use. It stores 55800 seconds instead of
    // 28800, and a use count of 0.
    chests->DiamondAdTime = 0.0f;
    chests->zuanshiguanggao();
    EXPECT_FLOAT_EQ(main->Diamond(), 10.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DiamondAdTime"), 55800.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("zuanshiguanggao", -1), 0);
    // The badge lights once the wait is over, uses or not.
    chests->DiamondAdTime = 0.0f;
    EXPECT_TRUE(chests->AnythingFree());
}

TEST_F(SideScreens, AFreeChestNeedsStockAndTheWaitOver) {
    // Stock and wait are tested apart: first no stock with the wait over, then stock with ten
    // seconds still to wait. Neither may show a chest.
    chests->xiangzi = 0;
    chests->ChesetAdTime = 0.0f;
    chests->kaixiang2();
    chests->xiangzi = 2;
    chests->ChesetAdTime = 10.0f;
    chests->kaixiang2();
    EXPECT_EQ(shown.count, 0);
    chests->ChesetAdTime = 0.0f;
    // With both conditions met, the stock falls from 2 to 1, which is stored, and a new wait of
    // 300 seconds starts.
    chests->kaixiang2();
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("xiangzia1", -1), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ChesetAdTime"), 300.0f);
}

TEST_F(SideScreens, ThePanelOpensByItsButtonAndClosingGivesBackTheFlagAndTheCamera) {
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/BtnChests")));
    eng::GameObject* panel = chests->shangchang[0].get();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(ui.Tap(ui.Find("Canvas/HeadFactoryChests/Card/CloseBtn")));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    // A second successful tap shows that the opening button responds again once the panel has
    // closed.
    EXPECT_TRUE(ui.Tap(ui.Find("Canvas/BtnChests")));
}

// ---- login days ----

TEST_F(SideScreens, EachDayOneRewardPlainOrDoubledChestsNeverDoubled) {
    struct Case {
        int day;
        int isDouble;
        ResourcesType type;
        float gained;
        int chests;
    };
    // Gains are what the player receives in total, so the 6 tickets and 200 diamonds are already
    // doubled. Day 5 asks for double and still gives one chest. Day 8 lies past the last reward
    // and gives nothing.
    const std::vector<Case> cases = {
        {1, 0, ResourcesType::Money, 3000.0f, 0},  {3, 1, ResourcesType::Ticket, 6.0f, 0},
        {4, 0, ResourcesType::Coin, 60.0f, 0},     {5, 1, ResourcesType::None, 0.0f, 1},
        {6, 1, ResourcesType::Diamond, 200.0f, 0}, {8, 0, ResourcesType::None, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        shown.count = 0;
        ChestCtrl::Instance()->ClearQueue();
        // "tian" holds the day to claim and "tian2" whether today's claim is made. The first claim
        // sets "tian2" to 1, which turns the second away, so the day moves on by one and not by
        // two.
        PlayerPrefs::SetInt("tian", c.day);
        PlayerPrefs::SetInt("tian2", 0);
        const float before = c.type == ResourcesType::None ? 0.0f : main->GetCurResources(c.type);
        login->GetReward(c.isDouble);
        // A second claim the same day gives nothing.
        login->GetReward(c.isDouble);
        if (c.type != ResourcesType::None) {
            EXPECT_FLOAT_EQ(main->GetCurResources(c.type) - before, c.gained);
        }
        EXPECT_EQ(shown.count, c.chests);
        // This holds for day 8 too: a claim without a reward still moves the day on, to 9.
        EXPECT_EQ(PlayerPrefs::GetInt("tian"), c.day + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("tian2"), 1);
    }
}

TEST_F(SideScreens, ThePopUpShowsOnceADayUntilTheSeventhClaim) {
    // The login panel switches the same camera control that the offline screen refers to, so it
    // can be watched through that reference.
    CameraControl* gate = offline->cam.get();
    PlayerPrefs::SetInt("tian", 2);
    PlayerPrefs::SetInt("tian2", 0);
    login->qitian();
    ASSERT_TRUE(login->qiUI->activeSelf());
    EXPECT_FALSE(gate->isCameraCtrl);
    EXPECT_TRUE(ui.Tap(ui.Find("Canvas/LoginDays/Card/BtnClaim")));
    EXPECT_FALSE(login->qiUI->activeSelf());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_EQ(shown.count, 1);
    // The claim has marked the day as taken, so asking again must leave the panel closed.
    login->qitian();
    EXPECT_FALSE(login->qiUI->activeSelf());

    PlayerPrefs::SetInt("tian", 8);
    PlayerPrefs::SetInt("tian2", 0);
    // The flag and the camera are put by hand into the state an open pop-up leaves. With all seven
    // days claimed, qitian shows nothing but still has to release both; otherwise the camera would
    // stay locked.
    PanelStatus::SetIsPopUpShow(true);
    gate->isCameraCtrl = false;
    login->qitian();
    EXPECT_FALSE(login->qiUI->activeSelf());
    EXPECT_TRUE(gate->isCameraCtrl);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
}

}  // namespace
