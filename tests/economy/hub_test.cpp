/*
 * Drives the dairy hub inside a small world and checks its milk tanks, money counters, idle truck
 * button, timers and registration. Each test builds a HubWorld, with anything an earlier session
 * saved passed in through HubOptions, then calls Start, acts on the hub or the wallet and compares
 * the hub's fields, the wallet in MainMgr and the stored preferences. Start loads the tanks, so a
 * test that needs its own tank level sets it after Start. Timers, delayed numbers and camera moves
 * need frames, which Step and StepSeconds supply before the checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "economy/hub_fixture.h"
#include "economy/scene_ui_number.h"
#include "economy/shengchengqian.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_mgr.h"
#include "framework/camera/camera_rover.h"
#include "head_factory_screens/qiantanchu.h"

namespace {

using eng::PlayerPrefs;
using hub_test::HubOptions;
using hub_test::HubWorld;

TEST(HubTanks, ChangesStayWithinCapacityAndAreSavedAtOnce) {
    // The sign of the amount can reverse the direction: adding -1000 to 200 drains the tank to 0,
    // and taking -1000 from 100 fills it to 500. In the INT_MAX case 400 + INT_MAX does not fit in
    // an int, so the result must be limited without relying on a plain int sum.
    struct Case {
        const char* name;
        bool second;
        bool add;
        int start;
        int amount;
        int expected;
    };
    for (const Case& c : {
             Case{"a negative amount cannot empty tank 1 below 0", false, true, 200, -1000, 0},
             Case{"tank 1 fills up to its capacity", false, true, 450, 100, 500},
             Case{"a huge amount does not wrap", false, true, 400, INT_MAX, 500},
             Case{"tank 2 drains to 0", true, false, 10, 30, 0},
             Case{"taking a negative amount fills tank 2 up to its capacity", true, false, 100, -1000, 500},
             Case{"a huge amount taken does not wrap", true, false, 100, INT_MIN, 500},
         }) {
        SCOPED_TRACE(c.name);
        // Each case needs preferences that start empty: the first three save tank 1's key, and the
        // fourth expects that key to be absent.
        HubWorld w;
        w.Start();
        (c.second ? w.hub->naitong2 : w.hub->naitong1) = c.start;
        if (c.add)
            w.hub->MilkAdd(c.amount, c.second);
        else
            w.hub->MilkReduce(c.amount, c.second);
        EXPECT_EQ(c.second ? w.hub->naitong2 : w.hub->naitong1, c.expected);
        // The default of -1 keeps a missing key apart from a saved 0, which two of the cases
        // expect.
        EXPECT_EQ(
            PlayerPrefs::GetInt(c.second ? "st_store_milk_in_dairy02_1" : "st_store_milk_in_dairy01_1", -1),
            c.expected);
        // The other tank is neither changed nor saved.
        EXPECT_FALSE(
            PlayerPrefs::HasKey(c.second ? "st_store_milk_in_dairy01_1" : "st_store_milk_in_dairy02_1"));
    }
}

// Taking 0 milk is used as a refresh: the tank keeps its amount, but the marker is decided again
// from amount and capacity.
TEST(HubTanks, EachFarmShowsItsFullMarkerAtItsOwnCapacity) {
    HubWorld w;
    w.Start();
    w.hub->naitong1 = 100;
    // The two capacities must differ here. With 300 in tank 2 the marker shows only if it is
    // compared with tank 2's own limit and not with the 500 of tank 1.
    w.hub->naitong2max = 300;
    w.hub->naitong2 = 300;
    w.hub->MilkReduce(0, true);
    EXPECT_FALSE(w.farm->MaxEmoji->activeSelf());
    EXPECT_TRUE(w.farm2->MaxEmoji->activeSelf());
    w.hub->MilkReduce(1, true);
    EXPECT_FALSE(w.farm2->MaxEmoji->activeSelf());
    // Adding does not touch the markers; the next taking does.
    w.hub->MilkAdd(400, false);
    EXPECT_FALSE(w.farm->MaxEmoji->activeSelf());
    // Tank 1 went from 100 to 500, its capacity, in the call above, so taking 0 is enough to turn
    // its marker on.
    w.hub->MilkReduce(0, false);
    EXPECT_TRUE(w.farm->MaxEmoji->activeSelf());
}

// The saved 1250 of factory milk holds 12 whole portions of 100, so 1200 is loaded and the
// remaining 50 is dropped. Farm milk is not cut on loading: 1234 stays although the tank's
// capacity is 500.
TEST(HubTanks, StoredFarmMilkLoadsAsSavedAndTheFactoryTankAsWholeCheesePortions) {
    struct Case {
        int cheeseMilk;
        int farm1, farm2, factory;
    };
    // A portion of 0 or less cannot divide the stored milk, so the factory tank loads as 0 while
    // both farm tanks still load normally.
    for (const Case& c : {Case{100, 1234, 250, 1200}, Case{0, 1234, 250, 0}, Case{-100, 1234, 250, 0}}) {
        SCOPED_TRACE(c.cheeseMilk);
        HubOptions options;
        options.sceneData = R"({"originBuildData": {"cheeseMilk": )" + std::to_string(c.cheeseMilk) + "}}";
        options.before = [] {
            PlayerPrefs::SetInt("st_store_milk_in_dairy01_1", 1234);
            PlayerPrefs::SetInt("st_store_milk_in_dairy02_1", 250);
            PlayerPrefs::SetInt("storagenai", 1250);
        };
        HubWorld w(options);
        w.Start();
        EXPECT_EQ(w.hub->naitong1, c.farm1);
        EXPECT_EQ(w.hub->naitong2, c.farm2);
        EXPECT_EQ(w.hub->GCtong1, c.factory);
        // Compared with a condition, not just expected true, so the message must also be absent
        // when the portion is valid.
        EXPECT_EQ(w.harness().log().Contains(eng::LogLevel::Error, "the factory tank loads empty"),
                  c.cheeseMilk <= 0);
    }
}

// The saved 1234, 250 and 1900 milk and the saved 5000 money all have to lose against the start
// values. The 200 is not the scene table's start money, which is 100.
TEST(HubStart, BeforeTheTutorialEndsEveryStartBeginsAgainFromTheStartTanksAnd200Money) {
    HubOptions options;
    options.tutorialFinished = false;
    options.savedMoney = 5000.0f;
    options.before = [] {
        PlayerPrefs::SetInt("st_store_milk_in_dairy01_1", 1234);
        PlayerPrefs::SetInt("st_store_milk_in_dairy02_1", 250);
        PlayerPrefs::SetInt("storagenai", 1900);
    };
    HubWorld w(options);
    w.Start();
    EXPECT_EQ(w.hub->naitong1, 300);
    EXPECT_EQ(w.hub->GCtong1, 700);
    EXPECT_EQ(w.hub->naitong2, 0);
    // The tanks are right immediately after Start, while the money is checked one frame later.
    w.harness().Step();
    EXPECT_FLOAT_EQ(w.main().Money(), 200.0f);
    EXPECT_FLOAT_EQ(w.hub->qian, 200.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("st_money_1", -1.0f), 200.0f);
}

// The earned total starts at 0 in each session, but the spent total continues from the saved
// "xingxing", here 40, so spending 300 makes it 340.
TEST(HubCounters, TheRefreshCountsMoneyEarnedAndSpentFromTheWalletOfTheStart) {
    HubWorld w(HubOptions::Returning(1000.0f, [] { PlayerPrefs::SetInt("xingxing", 40); }));
    w.Start();
    w.harness().StepSeconds(0.5);  // past the hub's own first refresh
    // The money held before the scene is neither earned nor spent.
    EXPECT_FLOAT_EQ(w.hub->qianjia, 0.0f);
    EXPECT_FLOAT_EQ(w.hub->qianjian, 40.0f);

    ASSERT_TRUE(w.main().UseRescoure(300.0f, ResourcesType::Money, "test"));
    EXPECT_FLOAT_EQ(w.hub->qianjian, 340.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("xingxing", -1), 340);
    // The star counter has to follow the spent total at once, without a frame in between.
    EXPECT_EQ(w.stars->shuju, 340);
    ASSERT_TRUE(w.main().UseRescoure(0.5f, ResourcesType::Money, "test"));
    EXPECT_EQ(PlayerPrefs::GetInt("xingxing", -1), 340);  // truncated

    w.main().AddRescoure(200.0f, ResourcesType::Money, "test");
    EXPECT_FLOAT_EQ(w.hub->qianjia, 200.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("xingxing", -1), 340);
    // The wallet is now 1000 - 300 - 0.5 + 200 = 899.5, and the hub's copy must follow it with the
    // fraction kept.
    EXPECT_FLOAT_EQ(w.hub->qian1, w.main().Money());
}

TEST(HubCounters, TheOlderCountersShowTheWallet) {
    HubWorld w(HubOptions::Returning(12345.0f));
    std::vector<eng::Text*> texts;
    w.harness().Build([&] {
        // The assignments and checks below pick the texts by index, so the order of these names
        // matters.
        for (const char* name : {"Money", "Diamonds", "Power", "Coins", "Tickets", "Points"})
            texts.push_back(w.harness().Add<eng::Text>(name));
    });
    w.hub->qianUI = texts[0];
    w.hub->zuanshiUI = texts[1];
    w.hub->dianUI = texts[2];
    w.hub->CoinUI = texts[3];
    w.hub->TicketsUI = texts[4];
    w.hub->txtAchievement = texts[5];
    w.Start();
    w.main().AddRescoure(2.5f, ResourcesType::Diamond, "test");
    w.main().AddRescoure(1500.0f, ResourcesType::Coin, "test");
    w.main().AddRescoure(3.0f, ResourcesType::Ticket, "test");
    w.main().AddRescoure(7.0f, ResourcesType::Achievement, "test");
    w.main().SetRes(ResourcesType::Electricity, 1234.0f);
    EXPECT_EQ(texts[0]->text(), "12.3K");
    EXPECT_EQ(texts[1]->text(), "2");     // rounded half to even
    EXPECT_EQ(texts[2]->text(), "1234");  // plain
    // Coins are shortened much earlier than TransformationCompany would do it, which still leaves
    // 9999 unshortened.
    EXPECT_EQ(texts[3]->text(), "1.5K");
    EXPECT_EQ(texts[4]->text(), "3");
    EXPECT_EQ(texts[5]->text(), "7");
}

// Two reports reach the mission for one payment: one from the wallet and one from the floating
// number. The expected sums are therefore 2 x 150 = 300, then 300 + 3 x 40 = 420 for a payment
// with two numbers.
TEST(HubMoney, EveryAmountEarnedCountsForTheMoneyMissionsByTheWalletAndAgainByEachNumberShown) {
    HubWorld w(HubOptions::Returning(5000.0f));
    shengchengqian* spawner = nullptr;
    w.harness().Build([&] {
        spawner = w.harness().Add<shengchengqian>("shengchengqian");
        spawner->qianchu = w.harness().Add<qiantanchu>("qiantanchu");
    });
    w.hub->shengchengqian = spawner;
    w.Start();
    w.harness().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(w.EarnedForMissions(), 0.0f);  // the wallet of the start is not earned

    w.hub->AddMoney(150, "order");
    EXPECT_FLOAT_EQ(w.EarnedForMissions(), 300.0f);
    // AddMoney hands its amount to the number through the spawner linked to the hub before Start.
    EXPECT_FLOAT_EQ(spawner->qianchu->jiage, 150.0f);

    // A station pays, then shows its number and the delayed one: each number counts its amount again.
    w.main().AddSceneRescoure({0, 0, 0}, ResourcesType::Money, 40.0f, "station");
    spawner->jiage = 40.0f;
    spawner->shengcheng(0.5f);
    spawner->shengchengyanshi();
    // Long enough for the delayed number to appear and report; checking earlier could miss its 40.
    w.harness().StepSeconds(3.0);
    EXPECT_FALSE(spawner->kaiguan1);
    EXPECT_FLOAT_EQ(w.EarnedForMissions(), 420.0f);

    // A number reports its amount cut to a whole number, nothing for an amount that is not a number.
    spawner->qianchu->jiage = 0.9f;
    spawner->qianchu->shengcheng();
    spawner->qianchu->jiage = 12.7f;
    spawner->qianchu->shengcheng();
    spawner->qianchu->jiage = std::nanf("");
    spawner->qianchu->shengcheng();
    spawner->qianchu->shengcheng(30, false);
    spawner->qianchu->shengcheng(30, true);
    // The step from 420 to 462 is 42: 0 for 0.9, 12 for 12.7, 0 for the value that is not a
    // number, and 30 for the last two calls together, so only one of their two flag values counts.
    EXPECT_FLOAT_EQ(w.EarnedForMissions(), 462.0f);
    // Only the two payments change the wallet, 5000 + 150 + 40; showing a number adds nothing to
    // it.
    EXPECT_FLOAT_EQ(w.main().Money(), 5190.0f);
}

// HaveTickes reads the hub's mirror of the wallet, while the paying methods depend on the wallet
// itself, so the two can disagree.
TEST(HubMoney, TicketsAndCoinsArePaidOnlyWhenTheWalletHasThem) {
    HubWorld w;
    w.Start();
    EXPECT_FALSE(w.hub->UseTickts("ad"));
    EXPECT_FALSE(w.hub->HaveTickes());
    // The mirror alone shows a ticket the wallet does not hold: the payment fails and says so.
    w.hub->AddTickts(1, "test");
    EXPECT_TRUE(w.hub->HaveTickes());
    EXPECT_FALSE(w.hub->UseTickts("ad"));
    EXPECT_FALSE(w.hub->IsUseAdTickes("ad"));

    w.main().AddRescoure(2.0f, ResourcesType::Ticket, "test");
    EXPECT_TRUE(w.hub->IsUseAdTickes("ad"));
    EXPECT_FLOAT_EQ(w.main().Ticket(), 1.0f);
    // The mirror is taken anew from the wallet. Had it only been counted up and down it would be 1
    // + 2 - 1 = 2.
    EXPECT_EQ(w.hub->curTickets, 1);

    w.main().AddRescoure(3.0f, ResourcesType::Coin, "test");
    EXPECT_FALSE(w.hub->UseCoin(5, "test"));
    w.hub->AddCoin(10, "test");  // the mirror says 13, the wallet holds 3
    EXPECT_FALSE(w.hub->UseCoin(5, "test"));
    // Paying exactly what the wallet holds is allowed.
    EXPECT_TRUE(w.hub->UseCoin(3, "test"));
    EXPECT_FLOAT_EQ(w.main().Coin(), 0.0f);
}

// The two limits are treated differently: 10000 itself is already shown in K, but 1000000 is still
// "1000.0K" and only a larger amount is shown in M.
TEST(HubFormat, TransformationCompany) {
    struct Case {
        float m;
        const char* text;
    };
    for (const Case& c :
         {Case{9999.0f, "9999"}, Case{10000.0f, "10.0K"}, Case{12345.0f, "12.3K"},
          Case{1000000.0f, "1000.0K"}, Case{1000001.0f, "1.0M"}, Case{25000000.0f, "25.0M"}}) {
        EXPECT_EQ(shuju::TransformationCompany(c.m), c.text) << c.m;
    }
}

TEST(HubIdleTrucks, TheButtonShowsWhileATruckIdlesAndLeadsTheCameraToIt) {
    HubWorld w;
    CameraMgr* camera = nullptr;
    eng::GameObject* holder = nullptr;
    w.harness().Build([&] {
        camera = w.harness().Add<CameraMgr>("CameraRig");
        camera->size = {1000.0f, 1.0f, 1000.0f};  // no bounds in the way
        eng::ui::EnsureEventSystem();
        eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
        holder = eng::ui::CreateObject("MilkIdle", canvas->transform());
        eng::GameObject* button = eng::ui::CreateObject("Button", holder->transform());
        w.hub->MilkIdleButton = button->AddComponent<eng::Button>();
        // Hidden before Start, so that the check below proves that an idling truck shows it.
        holder->SetActive(false);
    });
    w.Start();
    w.hub->MilkCarStartIdle(2);
    w.hub->MilkCarStartIdle(1);
    EXPECT_TRUE(holder->activeSelf());
    // The tag is that of the truck that reported last, while the count includes both.
    EXPECT_EQ(w.hub->idleCarTag, 1);
    EXPECT_EQ(w.hub->idleCarCount, 2);

    struct Case {
        int tag;
        float z;
    };
    // The cases share one camera, so each starts from where the previous one left it. Tag 0, which
    // names no idle truck, expects the same place as tag 3.
    for (const Case& c : {Case{1, 0.0f}, Case{2, 14.0f}, Case{3, 20.0f}, Case{0, 20.0f}}) {
        SCOPED_TRACE(c.tag);
        w.hub->idleCarTag = c.tag;
        w.hub->MilkIdleButton->onClick.Invoke();
        // Gives the camera time to finish its move before the exact position is compared.
        w.harness().StepSeconds(0.4);
        // The rig keeps the views' height: the camera looks at (-40, 0, z), where the trucks park.
        EXPECT_EQ(camera->transform()->position(), eng::Vector3(-40.0f, CameraRover::kViewHeight, c.z));
    }
    // One call clears everything: the button hides and the count drops from 2 to 0, although two
    // trucks had reported.
    w.hub->MilkCarEndIdle();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(w.hub->idleCarTag, 0);
    EXPECT_EQ(w.hub->idleCarCount, 0);
}

TEST(HubTimers, TheOfferWindowOpensEvery20SecondsAndALongPressNeedsHalfASecond) {
    HubWorld w;
    w.Start();
    w.harness().StepSeconds(19.9);
    EXPECT_FALSE(w.hub->guanggaokaiguan);
    w.harness().StepSeconds(0.2);
    EXPECT_TRUE(w.hub->guanggaokaiguan);
    // The flag is cleared by hand here because the next check needs it to start out false. About
    // 39.6 seconds have passed at that check, just short of the second period.
    w.hub->guanggaokaiguan = false;  // a prompt showed
    w.harness().StepSeconds(19.5);
    EXPECT_FALSE(w.hub->guanggaokaiguan);

    eng::Input::Current().PressMouseButton(0);
    w.harness().StepSeconds(0.45);
    EXPECT_FALSE(w.hub->liandian);
    w.harness().StepSeconds(0.1);
    EXPECT_TRUE(w.hub->liandian);
    eng::Input::Current().ReleaseMouseButton(0);
    // Releasing has to reset the collected time as well as the flag, or the next short press would
    // start part of the way to a long one.
    w.harness().Step(2);
    EXPECT_FALSE(w.hub->liandian);
    EXPECT_FLOAT_EQ(w.hub->liandiantime, 0.0f);
}

// The hub of HubWorld exists first and keeps the static instance; the later one must give way
// without replacing it.
TEST(HubRegistration, ASecondHubRemovesItselfAndAGoneHubIsAbsent) {
    HubWorld w;
    // Held in a Ref, which turns empty when its object is destroyed; a plain pointer could not be
    // tested after that.
    eng::Ref<shuju> second = w.harness().Add<shuju>("shuju2");
    w.Start();
    EXPECT_EQ(shuju::instance.get(), w.hub);
    EXPECT_FALSE(second);
    eng::Destroy(w.hub->gameObject());
    w.harness().Step();
    EXPECT_EQ(shuju::instance.get(), nullptr);
}

}  // namespace
