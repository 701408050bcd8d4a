// The VIP vehicle on the real New Factory scene: it lands when the VIP-cash offer becomes ready, lets the
// offer show only then, leaves happy or angry by how the offer ended, and flies back into its pool.

#include <gtest/gtest.h>

#include <functional>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/visitors/vip_vehicle.h"
#include "publisher/offers/ads_ctrl.h"

namespace {

using hfkit::HeadFactoryKit;

struct Pad {
    Pad() {
        kit.Build();
        mgr = eng::FindObjectOfType<VipMgr>(true);
        ctrl = AdsCtrl::Instance();
        offer = mgr ? mgr->adsItems.get() : nullptr;
    }

    // Runs until the condition holds, at most `seconds`; false when it never did.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (double t = 0.0; t < seconds; t += 0.1) {
            if (condition()) return true;
            kit.RunSeconds(0.1);
        }
        return condition();
    }
    // The offer became ready: the vehicle comes, and the offer waits for a place.
    VipVehicle* Land() {
        offer->AdsStatusShowEvent();
        ctrl->AddWaitItem(offer);
        if (!RunUntil([this] { return !mgr->lstLandingVip.empty(); }, 20.0)) return nullptr;
        return mgr->lstLandingVip.front().get();
    }

    HeadFactoryKit kit{{.scene = "PlayScene101"}};
    VipMgr* mgr = nullptr;
    AdsCtrl* ctrl = nullptr;
    AdsItems* offer = nullptr;
};

TEST(VipVehicle, LandsForTheOfferLeavesByHowItEndedAndReturnsToItsPoolAndASecondVipReusesIt) {
    struct Case {
        const char* what;
        bool openPanel;
        bool taken;
        EmojiType mood;
    };
    const Case cases[] = {{"taken", true, true, EmojiType::joy},
                          {"declined", true, false, EmojiType::mad},
                          {"timed out", false, false, EmojiType::mad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pad pad;
        ASSERT_NE(pad.mgr, nullptr);
        ASSERT_NE(pad.offer, nullptr);
        ASSERT_EQ(pad.offer->Ads_tag, ADSTag::Ads_VIPCash);
        VipVehicle* pooled = pad.mgr->vip.get();
        ASSERT_NE(pooled, nullptr);
        EXPECT_FALSE(pooled->gameObject()->activeSelf());
        // Nothing has landed: the offer may not show.
        EXPECT_FALSE(pad.offer->IsCanShowEvent());

        for (int visit = 1; visit <= 2; ++visit) {
            SCOPED_TRACE(visit);
            VipVehicle* vehicle = pad.Land();
            ASSERT_NE(vehicle, nullptr);
            // The pooled vehicle every time; no copy while the pool has one.
            EXPECT_EQ(vehicle, pooled);
            EXPECT_EQ(eng::FindObjectsOfType<VipVehicle>(true).size(), 1u);
            EXPECT_TRUE(vehicle->m_bIsLanding);
            EXPECT_TRUE(vehicle->clickArea->activeSelf());
            EXPECT_TRUE(vehicle->manager->activeSelf());
            EXPECT_TRUE(vehicle->lstEnters.back()->isUsed);
            pad.kit.RunSeconds(0.2);
            // Landed: the offer took its place on the display.
            EXPECT_TRUE(pad.offer->Btn_Show->activeSelf());

            if (c.openPanel) {
                vehicle->OnClick();
                EXPECT_TRUE(pad.offer->isPanelShow);
                EXPECT_FALSE(pad.offer->IsCanShowPanelEvent());
                pad.kit.RunSeconds(0.5);
                EXPECT_TRUE(pad.offer->IsCanShowPanelEvent()) << "the camera reached the vehicle";
            }
            if (c.taken) pad.offer->StartAdsEvent(true);
            // The pop-up closes (or the reading time ends): a second end after acceptance changes nothing.
            pad.offer->AdsStatusEndEvent(false);
            EXPECT_EQ(vehicle->emojiType, c.mood);
            EXPECT_TRUE(vehicle->emoji->activeSelf());
            EXPECT_FALSE(pad.mgr->m_bIsInVip);
            EXPECT_TRUE(pad.mgr->lstLandingVip.empty());
            EXPECT_FALSE(pad.offer->IsCanShowEvent());

            pad.kit.RunSeconds(1.5);
            EXPECT_TRUE(vehicle->manager->activeSelf()) << "the figure walks back for 2 s";
            pad.kit.RunSeconds(0.7);
            EXPECT_FALSE(vehicle->manager->activeSelf());
            EXPECT_FALSE(vehicle->emoji->activeSelf());
            EXPECT_EQ(vehicle->m_eWorkStatus, VipVehicle::WorkStatus::ToLeave);
            EXPECT_FALSE(vehicle->m_bIsLanding);
            EXPECT_FALSE(vehicle->lstEnters.back()->isUsed);
            ASSERT_TRUE(pad.RunUntil([&] { return !vehicle->gameObject()->activeSelf(); }, 20.0));
            ASSERT_EQ(pad.mgr->vipVehicles.size(), 1u);
            EXPECT_EQ(pad.mgr->vipVehicles.front().get(), vehicle);
            EXPECT_EQ(vehicle->m_eWorkStatus, VipVehicle::WorkStatus::None);
            // The offer's button left the display with its end.
            pad.offer->Btn_Show->SetActive(false);
            pad.ctrl->RemoveShowItem(pad.offer);
        }
    }
}

TEST(VipVehicle, ASecondReadyOfferWhileOneHasLandedBringsNoSecondVehicleAndAnEmptyPoolMakesACopy) {
    Pad pad;
    VipVehicle* first = pad.Land();
    ASSERT_NE(first, nullptr);
    pad.offer->AdsStatusShowEvent();
    pad.kit.RunSeconds(5.0);
    EXPECT_EQ(eng::FindObjectsOfType<VipVehicle>(true).size(), 1u);
    EXPECT_EQ(pad.mgr->lstLandingVip.size(), 1u);

    // The first one is flying off when the next VIP comes: a copy of the template flies in.
    pad.offer->AdsStatusEndEvent(false);
    pad.kit.RunSeconds(2.2);
    ASSERT_TRUE(first->gameObject()->activeSelf());
    pad.offer->AdsStatusShowEvent();
    ASSERT_TRUE(pad.RunUntil([&] { return !pad.mgr->lstLandingVip.empty(); }, 20.0));
    EXPECT_NE(pad.mgr->lstLandingVip.front().get(), first);
    EXPECT_EQ(eng::FindObjectsOfType<VipVehicle>(true).size(), 2u);
}

}  // namespace
