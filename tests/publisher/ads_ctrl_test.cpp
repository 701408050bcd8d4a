// The offer controller's places on the display, the accept button's looks, and the reward dispatcher that no
// offer reaches in no-ads mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/main_mgr.h"
#include "publisher/offers/ad_button.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/ads_mgr.h"
#include "publisher_fixture.h"

namespace {

// An offer that is ready from its first frame on.
class ReadyOffer : public AdsEfficient {
public:
    bool shown = false;
    // Asks for a place on every update until it is shown. The first test still finds a single
    // waiting entry after three frames, so repeated requests must not pile up in the list.
    void AdsUpdate() override {
        if (AdsCtrl* ctrl = Ctrl(); !shown && ctrl) ctrl->AddWaitItem(this);
    }
    void BtnShow() override { shown = true; }
};

// Four offers compete for three places. They are registered in tag order, and offers[i] carries
// the tag with value i, which the lookups by tag below rely on.
class Offers : public PublisherTest {
protected:
    Offers() {
        ctrl = h.Add<AdsCtrl>("AdsCtrl");
        for (int i = 0; i < 4; ++i) {
            auto* offer = h.Add<ReadyOffer>("Offer" + std::to_string(i));
            offer->Ads_tag = static_cast<ADSTag>(i);
            offers.push_back(offer);
            ctrl->adsEfficients.emplace_back(offer);
        }
    }
    int Shown() const {
        int n = 0;
        for (const ReadyOffer* offer : offers) n += offer->shown;
        return n;
    }

    AdsCtrl* ctrl = nullptr;
    std::vector<ReadyOffer*> offers;
};

TEST_F(Offers, FourReadyThreeShownAndTheFourthWaitsForAPlace) {
    h.Step(3);
    EXPECT_EQ(Shown(), 3);
    EXPECT_FALSE(offers[3]->shown);
    ASSERT_EQ(ctrl->WaitShowItemList.size(), 1u);
    // The removed offer keeps shown == true and so does not ask again; the free place can only go
    // to the fourth.
    ctrl->RemoveShowItem(offers[0]);
    h.Step();
    EXPECT_TRUE(offers[3]->shown) << "a place came free";
}

TEST_F(Offers, AnOfferThatMayNotShowWaitsWithoutBlockingTheOnesBehindIt) {
    // The VIP offer's vehicle cannot come: it waits, the ones behind it take the places.
    offers[0]->IsCanShowEvent = [] { return false; };
    h.Step(3);
    EXPECT_FALSE(offers[0]->shown);
    // The three shown are offers 1 to 3: a refusal passes the place on instead of using it up.
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(ctrl->GetAdsItem(ADSTag::Ads_Usual), offers[0]);
    EXPECT_EQ(ctrl->GetAdsItem(ADSTag::Ads_VIPCash), nullptr);
    ctrl->SetAdsItemStatus(false, ADSTag::Ads_FlashScale);
    EXPECT_FALSE(offers[3]->IsUnlock);
    EXPECT_TRUE(offers[2]->IsUnlock);
}

TEST_F(Offers, TheRunningCooldownSkipHoldsOneOfTheThreePlaces) {
    offers[3]->IsEffective = true;
    // An entry in this list takes a place although nothing is displayed for it, which leaves 3 - 1
    // = 2 for the other offers.
    ctrl->lstShowEffect.emplace_back(offers[3]);
    h.Step(3);
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(offers[3]->shown) << "an offer whose effect runs collides";
}

TEST_F(Offers, NoOfferAdvancesBeforeTheTutorialIsOver) {
    ctrl->vipBtnProgressComplete = false;
    h.Step(3);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(Offers, TheAcceptButtonShowsItsFreeLookAndTheGateGrantsWithoutARewardedAd) {
    StartWrapper();
    auto* main = h.Add<MainMgr>("MainMgr");
    auto* button = h.Add<AdButton>("btnAdAccept");
    // The button switches between these three objects, so they must be assigned before the first
    // frame in which it picks a look.
    for (auto* look : {&button->adStatus, &button->ticketStatus, &button->freeStatus}) {
        *look = eng::GameObject::Create("look", button->transform());
    }
    int granted = 0;
    button->onClick.Add(button, [&] {
        main->PlayRewardAd(
            "AD_Order_Accept", [&] { ++granted; }, true);
    });
    h.Step();
    EXPECT_TRUE(button->freeStatus->activeSelf());
    EXPECT_FALSE(button->adStatus->activeSelf());
    EXPECT_FALSE(button->ticketStatus->activeSelf());
    button->onClick.Invoke();
    // Gives any plugin answer time to arrive, so the check below would also see a late show call.
    Settle(2);
    EXPECT_EQ(granted, 1);
    for (const StandInCall& call : plugin->Calls()) EXPECT_NE(call.method, "adShow") << "no rewarded ad";
}

TEST_F(Offers, TheDispatcherRunsAConfirmedRewardOnceOnTheNextFrame) {
    AdsMgr* ads = AdsMgr::Instance();
    ads->InitValue();
    int runs = 0;
    // The switch is static and outlives this test, so it is set before each call instead of
    // relying on its current value.
    AdsMgr::IsOpenAds = false;
    ads->PlayAds(
        AdsType::Reward, [&] { ++runs; }, "AD_Order_Double");
    EXPECT_EQ(runs, 1) << "ads off: at once";
    AdsMgr::IsOpenAds = true;
    ads->PlayAds(
        AdsType::Reward, [&] { ++runs; }, "AD_Order_Double");
    // With ads on, PlayAds only stores the reward; it waits for the success flag.
    EXPECT_EQ(runs, 1);
    ads->isSuccessCallback = true;
    h.Step();
    // The second frame would expose a reward that stays stored after it has run.
    h.Step();
    EXPECT_EQ(runs, 2);
    // Raising the flag with nothing pending must neither run the old reward again nor fail.
    ads->isSuccessCallback = true;
    h.Step();
    EXPECT_EQ(runs, 2) << "the pending reward runs once";
}

}  // namespace
