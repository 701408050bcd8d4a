// The timed offers' effects in the Head Factory: the order skip ends the running order cooldown once and
// keeps new ones at 0 while it runs, holding its place on the display; the milk offer sends the reward truck
// once, whose end lets the offer count again; the speed offer runs the hub's boost.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/ui/selectable.h"
#include "framework/boot/game_manager.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/milk_truck_full.h"
#include "head_factory_screens/jiasu.h"
#include "meta_screens/order_panel.h"
#include "publisher/offers/ads_ctrl.h"
#include "scenes/milk_farm_builders.h"
#include "scenes/milk_road_builders.h"
#include "scenes/packing_box_store_builders.h"
#include "scenes/packing_builders.h"

namespace {

struct Offers {
    Offers() {
        hfkit::KitOptions options;
        options.storeInts["st_building_level_1_8_81"] = 3;
        options.storeInts["st_unit_level_1_832_813201"] = 1;
        kit.emplace(options);
        kit->Build({scenes::BuildDairyFarms, scenes::BuildFactoryTank, scenes::BuildMilkTrucks,
                    scenes::BuildOffice, scenes::BuildBoxStore, scenes::BuildOrderOffice});
        ctrl = AdsCtrl::Instance();
    }
    // The offer's cooldown brought to its end, then its pop-up opened and accepted.
    AdsEfficient* Accept(ADSTag tag) {
        AdsEfficient* offer = ctrl->GetAdsItem(tag);
        offer->timer = std::max(0.0f, offer->restime - 0.05f);
        kit->RunSeconds(0.2);
        EXPECT_TRUE(offer->isReady);
        offer->PanelShow();
        kit->RunSeconds(0.5);
        offer->StartAds();
        kit->RunSeconds(0.3);
        return offer;
    }
    // A selected order accepted, filled and claimed: its cooldown starts.
    static void ClaimAnOrder(OrderSelectedCard* card) {
        card->AcceptBtnOnClick();
        card->CompleteOrder();
        card->ClaimBtnOnClick();
    }

    std::optional<hfkit::HeadFactoryKit> kit;
    AdsCtrl* ctrl = nullptr;
};

TEST(OfferEffects, TheOrderSkipEndsTheRunningCooldownOnceAndKeepsNewOnesAtZeroWhileItRuns) {
    Offers at;
    OrderPanel* panel = OrderPanel::Instance();
    OrderSelectedCard* card = panel->orderSelected.get();
    Offers::ClaimAnOrder(card);
    ASSERT_TRUE(card->m_bIsCdStatus);

    AdsEfficient* skip = at.Accept(ADSTag::Ads_FlashScale);
    EXPECT_FALSE(card->m_bIsCdStatus) << "the running cooldown ended";
    EXPECT_EQ(at.ctrl->orderCooldownsCleared, 1);
    EXPECT_TRUE(panel->IsAdsNoCd);
    ASSERT_TRUE(skip->Btn_Show->activeSelf()) << "the button stays while the skip runs";
    EXPECT_FALSE(skip->Btn_Show->GetComponent<eng::Button>()->IsInteractable());
    ASSERT_EQ(at.ctrl->lstShowEffect.size(), 1u) << "and holds a place";

    Offers::ClaimAnOrder(card);
    at.kit->RunSeconds(0.3);
    EXPECT_FALSE(card->m_bIsCdStatus) << "a new cooldown ends at once";
    EXPECT_EQ(at.ctrl->orderCooldownsCleared, 1) << "the running one was ended once";

    at.kit->RunSeconds(static_cast<double>(skip->EffectiveTime));
    EXPECT_FALSE(panel->IsAdsNoCd);
    EXPECT_FALSE(panel->clear);
    EXPECT_FALSE(skip->Btn_Show->activeSelf());
    EXPECT_TRUE(at.ctrl->lstShowEffect.empty());
    Offers::ClaimAnOrder(card);
    at.kit->RunSeconds(0.3);
    EXPECT_TRUE(card->m_bIsCdStatus) << "cooldowns again once it is over";
}

TEST(OfferEffects, TheMilkOfferSendsTheRewardTruckOnceAndCountsAgainWhenTheTruckIsBack) {
    Offers at;
    MilkTruck_Full* truck = at.kit->hub()->milkCar.get();
    ASSERT_NE(truck, nullptr);
    AdsEfficient* milk = at.Accept(ADSTag::Ads_Milk);
    EXPECT_TRUE(truck->gameObject()->activeSelf()) << "the truck drives in";
    EXPECT_FALSE(milk->IsEnable) << "no cooldown while the truck is out";
    milk->StartAds();
    at.kit->RunSeconds(0.1);
    EXPECT_EQ(at.ctrl->accepted[static_cast<std::size_t>(ADSTag::Ads_Milk)], 1)
        << "a second accept takes nothing";

    // Nothing draws from the tank here: it is emptied so that the truck can pour its whole load.
    shuju* hub = at.kit->hub();
    EXPECT_TRUE(at.kit->harness().StepUntil(
        [hub, milk] {
            hub->GCtong1 = 0;
            return milk->IsEnable;
        },
        60 * 180));
    EXPECT_EQ(truck->pouredMilk, MilkTruck_Full::kLoad);
    EXPECT_FALSE(milk->IsEffective);
}

TEST(OfferEffects, TheSpeedOfferRunsTheHubsBoostForItsEffectTime) {
    Offers at;
    AdsEfficient* speed = at.Accept(ADSTag::Ads_SpeedFast);
    jiasu* boost = GameManager::instance->js.get();
    ASSERT_NE(boost, nullptr);
    EXPECT_TRUE(boost->kaiguan);
    EXPECT_EQ(boost->effectTime, speed->EffectiveTime);
    EXPECT_EQ(at.kit->hub()->speed, 2);
}

}  // namespace
