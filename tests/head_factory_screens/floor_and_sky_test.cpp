// The airplane visit, the speed boost, the stains and the ground pickups on a small world 1 whose first farm
// earns a set income.

#include <gtest/gtest.h>

#include <optional>

#include "economy/hub_fixture.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/player_prefs.h"
#include "framework/boot/game_manager.h"
#include "framework/camera/camera_control.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory_screens/feiji.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/jiasu.h"
#include "head_factory_screens/money_ground.h"
#include "head_factory_screens/money_ground_manager.h"
#include "head_factory_screens/shuiji.h"
#include "head_factory_screens/wuzi.h"
#include "publisher/offers/ads_ctrl.h"

namespace {

using hub_test::HubWorld;

// Income 100 a minute; the airplane offers 3 minutes at star 0 and 5 at star 1; a stain pays 0.5 minutes.
constexpr const char* kScene = R"({
  "startConfig": {"money": 100, "firstDairyFarmMilk01": 300, "firstStorageMilk": 700},
  "originBuildData": {"cheeseMilk": 100},
  "OriginData": {"Matter_OneMinRewardMul": [0.5],
                 "gameSceneOfflineData": {"AdMoney_RewardFactor_Airplane": [3, 5], "AdMoney_RewardFactor_Bag": [2]}}
})";

// Stands in for the farm's real income. The field can be changed while a visit is under way, which
// shows whether an amount was fixed earlier or is worked out at payment.
class EarningFarm : public niu {
public:
    float income = 100.0f;
    float GetIcomeOneMin() override { return income; }
};

class FloorAndSky : public ::testing::Test {
protected:
    // Must be called first in every test, since the world and the pointers below do not exist
    // before it. The objects are wired inside Build and the world starts only afterwards, so the
    // airplane finds its manager, stops, signs and camera in place when it starts.
    void Open(bool tutorialDone = true) {
        hub_test::HubOptions options = hub_test::HubOptions::Returning(0.0f);
        options.sceneData = kScene;
        options.tutorialFinished = tutorialDone;
        w.emplace(options);
        eng::testing::Harness& h = w->harness();
        h.Build([&] {
            farm = h.Add<EarningFarm>("EarningFarm");
            // Puts the farm into the hub's slot, from which the income of 100 a minute is taken.
            w->hub->niu = farm;
            plane = h.Add<feiji>("feiji");
            plane->manager = h.CreateObject("Manager");
            plane->manager->SetActive(false);
            // The manager's two stops: the first beside the plane, the second where he walks off.
            plane->tar = {h.CreateObject("ByThePlane")->transform(), h.CreateObject("WalkOff")->transform()};
            plane->tar[0]->SetPosition({3.0f, 0.0f, 0.0f});
            plane->tar[1]->SetPosition({9.0f, 0.0f, 0.0f});
            plane->UI = h.CreateObject("Sign");
            plane->UI->SetActive(false);
            plane->UI2 = h.CreateObject("Offer");
            plane->UI2->AddComponent<guanbi>();
            plane->UI2->SetActive(false);
            gate = h.Add<CameraControl>("Gate");
            // Set to true at the start, so that a test can see the pop-up take the camera control
            // away and give it back.
            gate->isCameraCtrl = true;
            plane->cam = gate;
        });
        w->Start();
    }
    float Money() { return w->main().GetCurResources(ResourcesType::Money); }
    eng::testing::Harness& h() { return w->harness(); }

    // Optional because the world needs options that each test chooses, so it is created in Open
    // and not with the fixture.
    std::optional<HubWorld> w;
    EarningFarm* farm = nullptr;
    feiji* plane = nullptr;
    CameraControl* gate = nullptr;
};

TEST_F(FloorAndSky, ThePlaneComesAfterTenSecondsOffersAtSeventeenAndLeavesAtOneHundredThirtySeven) {
    Open();
    ASSERT_TRUE(plane->openVipAds);
    h().StepSeconds(9.9);
    EXPECT_FALSE(plane->kaiguan);
    h().StepSeconds(0.2);
    EXPECT_TRUE(plane->kaiguan);
    EXPECT_EQ(plane->qiana, 0.0f);
    // The offer comes 7 s after the arrival at 10 s. The clock stands at 17.1 s here, and the sign
    // still waits for the manager to reach the plane.
    h().StepSeconds(7.0);
    EXPECT_FLOAT_EQ(plane->qiana, 300.0f) << "3 minutes of 100 at star 0";
    EXPECT_FALSE(plane->UI->activeSelf());
    EXPECT_TRUE(plane->manager->activeSelf());
    h().StepSeconds(2.2);
    EXPECT_TRUE(plane->UI->activeSelf()) << "the sign once the manager has walked up";
    // 19.3 s have passed, 9.3 s of them since the arrival. A visit lasts 127 s, so this stops at
    // 136.8 s, just before its end, and the next 0.4 s cross 137 s.
    h().StepSeconds(127.0 - 9.3 - 0.2);
    EXPECT_TRUE(plane->kaiguan);
    h().StepSeconds(0.4);
    EXPECT_FALSE(plane->kaiguan);
    EXPECT_FALSE(plane->UI->activeSelf());
    h().StepSeconds(2.2);
    EXPECT_FALSE(plane->manager->activeSelf()) << "walked off";
}

TEST_F(FloorAndSky, TheRewardPaysTheSignsAmountOnceAndGivesBackThePopUpFlagAndTheCamera) {
    Open();
    h().StepSeconds(19.5);
    ASSERT_FLOAT_EQ(plane->qiana, 300.0f);
    // The income rises tenfold after the offer was made. The payment must still be the 300 on the
    // sign, not 3000.
    farm->income = 1000.0f;
    plane->feijiui1();
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(gate->isCameraCtrl);
    const float before = Money();
    plane->feijiui2();
    plane->feijiui2();  // the button again during the walk
    // Gives the walk time to finish. The second press during it must not add another 300, and the
    // pop-up flag and the camera must both be free again.
    h().StepSeconds(3.0);
    EXPECT_FLOAT_EQ(Money(), before + 300.0f);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(gate->isCameraCtrl);
    EXPECT_FALSE(plane->UI2->activeSelf());
    EXPECT_FALSE(plane->manager->activeSelf());
    // The parked plane tapped again offers nothing more.
    plane->feijiui1();
    plane->feijiui2();
    h().StepSeconds(2.5);
    EXPECT_FLOAT_EQ(Money(), before + 300.0f);
    // Declining also gives both back and pays nothing.
    plane->feijiui1();
    plane->feijilikai();
    plane->feijiui2();
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(gate->isCameraCtrl);
    EXPECT_FLOAT_EQ(Money(), before + 300.0f);
    // The next offer at star 1: 5 minutes of the income now.
    w->main().SetStar(1);
    // Declining does not stop the visits: 10 s of quiet and 7 s to the offer bring the next one.
    // Its amount uses the new star and the new income, 5 x 1000.
    h().StepSeconds(17.2);
    EXPECT_FLOAT_EQ(plane->qiana, 5000.0f);
}

TEST_F(FloorAndSky, AnOfferStillOpenWhenTheVisitEndsPaysTheAmountOfItsArrival) {
    Open();
    h().StepSeconds(19.5);
    ASSERT_FLOAT_EQ(plane->qiana, 300.0f);
    plane->feijiui1();
    // The open pop-up restarts the quiet count; the next visit phase ends the visit by expiry.
    farm->income = 1000.0f;
    // 10 s of quiet and 127.5 s of visit end half a second after the expiry. The pop-up is still
    // open then and keeps the 300 it was opened with.
    h().StepSeconds(10.0 + 127.5);
    EXPECT_FALSE(plane->kaiguan);
    EXPECT_TRUE(plane->UI2->activeSelf());
    const float before = Money();
    plane->feijiui2();
    h().StepSeconds(3.0);
    EXPECT_FLOAT_EQ(Money(), before + 300.0f);
}

TEST_F(FloorAndSky, BeforeTheTutorialIsDoneOnlyTheHandOverSwitchesTheVisitsOn) {
    Open(false);
    EXPECT_FALSE(plane->openVipAds);
    // Finishing the novice guide alone ("baocun" written) starts nothing in this scene.
    eng::PlayerPrefs::SetInt("baocun", 1);
    h().StepSeconds(30.0);
    EXPECT_FALSE(plane->kaiguan);
    EXPECT_EQ(plane->qiana, 0.0f);
    // The first tutorial's hand-over switches them on: the first offer 17 s later.
    plane->openVipAds = true;
    // The wait starts when the flag is set: 10 s to the arrival and 7 s to the offer. The 30 s
    // before it would have covered both and must have brought nothing.
    h().StepSeconds(17.2);
    EXPECT_FLOAT_EQ(plane->qiana, 300.0f);
}

}  // namespace

namespace {

TEST_F(FloorAndSky, TheBoostShowsItsPickupsAfterATenthAndARestartRunsTheNewLength) {
    Open();
    jiasu* boost = nullptr;
    shuiji* pickup = nullptr;
    h().Build([&] {
        boost = h().Add<jiasu>("jiasu");
        boost->sj = w->hub;
        GameManager* manager = h().Add<GameManager>("GameManager");
        manager->js = boost;
        pickup = h().Add<shuiji>("shuiji");
    });
    // One step lets the new objects start, after which the pickup hides itself while no boost is
    // running.
    h().Step();
    ASSERT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_EQ(pickup->GetSpeedBuff(), 1.0f);

    boost->jiasua(120);
    EXPECT_EQ(w->hub->speed, 2);
    // The hub doubles its speed within the call, but the pickup follows a tenth of a second later,
    // so it is still hidden here.
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    h().StepSeconds(0.15);
    EXPECT_EQ(pickup->GetSpeedBuff(), 2.0f);
    h().StepSeconds(100.0);
    // About 20 s of the first 120 s are left. The new call replaces them: the boost ends 30 s from
    // now, neither after the old 20 s nor after the sum of 50 s.
    boost->jiasua(30);
    h().StepSeconds(29.8);
    EXPECT_TRUE(jiasu::Running());
    h().StepSeconds(0.4);
    EXPECT_FALSE(jiasu::Running());
    EXPECT_EQ(w->hub->speed, 1);
    EXPECT_EQ(pickup->GetSpeedBuff(), 1.0f);
}

TEST_F(FloorAndSky, AStainPaysOnceTwoAndAHalfSecondsAfterItsFirstCleaning) {
    Open();
    wuzi* stain = nullptr;
    h().Build([&] {
        stain = h().Add<wuzi>("wuzi");
        stain->gameObject()->AddComponent<eng::BoxCollider>();
        stain->wuzia = h().CreateObject("Stain", stain->transform());
    });
    h().Step();
    const float before = Money();
    // Cleaning a spot that is not dirty must neither pay nor start the delay.
    stain->wuzhi2();  // clean: nothing
    h().StepSeconds(3.0);
    EXPECT_FLOAT_EQ(Money(), before);

    stain->wuzhi1();
    EXPECT_TRUE(stain->GetComponent<eng::BoxCollider>()->enabled());
    stain->wuzhi2();
    // The collider goes off with the cleaning itself, before the money arrives, so the same stain
    // cannot be tapped again in between.
    EXPECT_FALSE(stain->GetComponent<eng::BoxCollider>()->enabled());
    h().StepSeconds(1.0);
    // Dirtied and cleaned again one second into the delay. The payment still comes 2.5 s after the
    // first cleaning: nothing at 2.4 s, 50 at 2.6 s. The 3 s at the end show that the second
    // cleaning pays nothing of its own.
    stain->wuzhi1();
    stain->wuzhi2();
    h().StepSeconds(1.4);
    EXPECT_FLOAT_EQ(Money(), before);
    h().StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Money(), before + 50.0f) << "half a minute of 100";
    h().StepSeconds(3.0);
    EXPECT_FLOAT_EQ(Money(), before + 50.0f);
}

TEST_F(FloorAndSky, AFingerUsedOutsideTheTutorialIsGoneForGood) {
    Open();
    wuzi* stain = nullptr;
    h().Build([&] {
        stain = h().Add<wuzi>("wuzi");
        stain->FNo = 1;
        stain->Finger = h().CreateObject("Finger");
        stain->wuzia = h().CreateObject("Stain", stain->transform());
    });
    h().Step();
    EXPECT_TRUE(stain->IsHaveFinger);
    stain->wuzhi1();
    h().StepSeconds(30.1);
    EXPECT_TRUE(stain->Finger->activeSelf()) << "shown after 30 s on a dirty stain";
    // Cleaning the stain removes the finger and saves that under its number, so a later start can
    // tell that it was already used.
    stain->wuzhi2();
    EXPECT_FALSE(stain->Finger);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(wuzi::FingerKey(1), 0), 1);
}

TEST_F(FloorAndSky, APickupCollectedComesBackAfterThirtySeconds) {
    Open();
    MoneyGround_Manager* ground = nullptr;
    Money_Ground* pickup = nullptr;
    Ads_SumofMoney* offer = nullptr;
    h().Build([&] {
        AdsCtrl* offers = h().Add<AdsCtrl>("AdsCtrl");
        offer = h().Add<Ads_SumofMoney>("Ads_SumofMoney");
        offers->ads_SumofMoney = offer;
        ground = h().Add<MoneyGround_Manager>("Pickups");
        pickup = h().Add<Money_Ground>("Money_Ground");
        pickup->gameObject()->AddComponent<eng::BoxCollider>();
        pickup->root = h().CreateObject("root", pickup->transform());
        ground->moneys = {pickup};
    });
    h().Step();
    const float before = Money();
    // Opening the panel fixes the reward: the factor of 2 from the scene data times the income of
    // 100.
    offer->ShowPanel();
    EXPECT_FLOAT_EQ(offer->rewardMoney, 200.0f) << "2 minutes of 100";
    offer->RewardBtnOnClick();
    // A second press on the same offer must not pay again.
    offer->RewardBtnOnClick();
    EXPECT_FLOAT_EQ(Money(), before + 200.0f);
    EXPECT_FALSE(pickup->isActive);
    EXPECT_FALSE(pickup->root->activeSelf());
    // The pickup is out of reach for 30 s after it was collected: still gone at 29.9 s, back at
    // 30.1 s. Its model and its collider must both return, or it would be visible but impossible
    // to tap.
    h().StepSeconds(29.9);
    EXPECT_FALSE(pickup->isActive);
    h().StepSeconds(0.2);
    EXPECT_TRUE(pickup->isActive);
    EXPECT_TRUE(pickup->root->activeSelf());
    EXPECT_TRUE(pickup->GetComponent<eng::BoxCollider>()->enabled());
}

TEST_F(FloorAndSky, ThePickupsTakeTheirTwoRewardListenersAlongWhenTheyGo) {
    Open();
    MoneyGround_Manager* ground = nullptr;
    Ads_SumofMoney* money = nullptr;
    Ads_SumofDiamond* diamond = nullptr;
    h().Build([&] {
        AdsCtrl* offers = h().Add<AdsCtrl>("AdsCtrl");
        money = h().Add<Ads_SumofMoney>("Ads_SumofMoney");
        diamond = h().Add<Ads_SumofDiamond>("Ads_SumofDiamond");
        offers->ads_SumofMoney = money;
        offers->Ads_SumofDiamond = diamond;
        ground = h().Add<MoneyGround_Manager>("Pickups");
    });
    h().Step();
    // Each offer holds one listener, which the pickups' manager added when it started. The later
    // zeros mean something only because of this.
    ASSERT_EQ(money->GetReward.Held(), 1u);
    ASSERT_EQ(diamond->GetReward.Held(), 1u);
    eng::Destroy(ground->gameObject());
    // The step lets the destruction take effect. A listener left behind would have the next reward
    // call into an object that no longer exists.
    h().Step();
    EXPECT_EQ(money->GetReward.Held(), 0u);
    EXPECT_EQ(diamond->GetReward.Held(), 0u);
}

}  // namespace
