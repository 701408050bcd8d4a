// The milk offer's trucks in the New Factory: one accepted offer brings one truck, which pours its load into
// the storage and leaves; the offer counts again 7 s after it sets off; a second acceptance while a truck
// uses the entry brings none; the trucks over the game come from the idle pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/find.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/milk/ads_milk_truck.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/milk/milk_truck.h"
#include "publisher/offers/ads_ctrl.h"

namespace {

using hfkit::HeadFactoryKit;

struct AdTrucks {
    AdTrucks() : kit({.scene = "PlayScene101"}) {
        kit.Build();
        trucks = eng::FindObjectOfType<AdsMilkTruck>(true);
        milk = AdsCtrl::Instance()->GetAdsItem(ADSTag::Ads_Milk);
        tank = eng::FindObjectOfType<MilkStorageTank>(true);
    }
    // The offer made ready and accepted.
    void Accept() {
        milk->timer = std::max(0.0f, milk->restime - 0.05f);
        kit.RunSeconds(0.2);
        ASSERT_TRUE(milk->isReady);
        milk->PanelShow();
        kit.RunSeconds(0.5);
        milk->StartAds();
        kit.RunSeconds(0.1);
    }
    int Driving() const {
        int n = 0;
        for (const eng::Ref<MilkTruck>& truck : trucks->lstTrucks)
            n += truck && truck->gameObject()->activeSelf();
        return n;
    }
    // Runs until the offer counts again, keeping room in the storage.
    bool UntilCountingAgain() {
        return kit.harness().StepUntil(
            [this] {
                tank->m_iCurMilk = 0;
                return milk->IsEnable && !milk->IsEffective;
            },
            60 * 240);
    }

    HeadFactoryKit kit;
    AdsMilkTruck* trucks = nullptr;
    AdsEfficient* milk = nullptr;
    MilkStorageTank* tank = nullptr;
};

TEST(AdsMilkTrucks, OneAcceptanceBringsOneTruckThatPoursItsLoadAndTheOfferCountsAgainAfterIt) {
    AdTrucks at;
    ASSERT_NE(at.trucks, nullptr);
    ASSERT_NE(at.milk, nullptr);
    ASSERT_EQ(at.Driving(), 0) << "the template waits in the pool";
    at.Accept();
    EXPECT_EQ(at.Driving(), 1);
    EXPECT_FALSE(at.milk->IsEnable) << "no cooldown while the truck is out";
    EXPECT_TRUE(at.trucks->lstEnter.front()->isUsed);
    // Effect time runs on; the truck still uses the entry: no second truck.
    at.kit.RunSeconds(2.0);
    EXPECT_EQ(at.Driving(), 1);

    ASSERT_TRUE(at.UntilCountingAgain());
    EXPECT_EQ(at.trucks->PouredMilk(), 6000);
    EXPECT_FALSE(at.trucks->lstEnter.front()->isUsed);
    at.kit.RunSeconds(60.0);
    EXPECT_EQ(at.Driving(), 0) << "the truck left and waits in the pool";
}

TEST(AdsMilkTrucks, ThreeTrucksOverTheGameReuseTheTrucksOfThePool) {
    AdTrucks at;
    std::set<const MilkTruck*> seen;
    for (int i = 0; i < 3; ++i) {
        at.Accept();
        for (const eng::Ref<MilkTruck>& truck : at.trucks->lstTrucks)
            if (truck && truck->gameObject()->activeSelf()) seen.insert(truck.get());
        ASSERT_TRUE(at.UntilCountingAgain());
        at.kit.RunSeconds(60.0);
    }
    EXPECT_EQ(at.trucks->PouredMilk(), 3 * 6000);
    EXPECT_LE(at.trucks->lstTrucks.size(), 2u);
    EXPECT_LE(seen.size(), 2u);
}

}  // namespace
