/*
 * Checks the pop-up that lists missing resources and offers to cover them. A request carries a
 * callback, a paying currency and the shortfalls; the pop-up prices them with fixed rates and
 * shows either a pay button or a go button. The callback runs once when the payment succeeds or
 * the go button is tapped, and not on closing or on a failed payment. Once the pop-up is hidden
 * the request is gone, so pressing its buttons again has no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "screens/resources_tips.h"
#include "screens/shop_plane.h"
#include "screens/toast.h"
#include "world_screen_fixture.h"

namespace {

class ResourcesTipsTest : public screens_test::WorldScreenTest {
protected:
    void SetUp() override {
        Load(scenes::kPlayScene01);
        tips = main->resourcesTips.get();
        ASSERT_NE(tips, nullptr);
        ASSERT_EQ(ResourcesTips::tips.get(), tips);
        // Rates of our own keep the prices predictable: 1 diamond for a coin, 15 for a rare card
        // and 113 for an epic card.
        Tables().diamondsValue = {1, 15, 113};
    }

    void Show(std::vector<ResourcesUsed> needs, ResourcesType paying = ResourcesType::Diamond) {
        tips->ShowTips([this] { ++callbacks; }, paying, "Short", needs);
    }
    bool Shown() const { return tips->tipsObj->activeSelf(); }
    // The label's text, so large prices come back shortened, such as "2.1B".
    std::string Price() const { return tips->countText->text(); }
    // The amounts of the rows that show, by kind.
    std::string Rows() const {
        // Rows come in the pop-up's own order, each followed by a space, so the expected strings
        // end with one.
        std::string rows;
        for (const ResourcesIcon& row : tips->needResources)
            if (row.iconObj->activeSelf())
                rows += eng::EnumName(row.resourcesType) + "=" +
                        ui.TextOf(row.iconObj->transform()->Find("Amount")->gameObject()) + " ";
        return rows;
    }
    bool Pays() const { return tips->usedBtn->gameObject()->activeSelf(); }
    bool Goes() const { return tips->goBtn->gameObject()->activeSelf(); }

    ResourcesTips* tips = nullptr;
    int callbacks = 0;
};

TEST_F(ResourcesTipsTest, ShortfallsArePricedInDiamondsAndListed) {
    struct Case {
        std::vector<ResourcesUsed> needs;
        std::string price;
        std::string rows;
        bool pays;
    };
    // The first price is 300 * 1 + 2 * 113 = 526 and the second 3 * 15 = 45; counting the -1 there
    // would take 113 off. In the last case 2000000000 * 113 is far above the int limit of
    // 2147483647, which is shown as 2.1B.
    const Case cases[] = {
        // The rates are whole numbers of diamonds per missing unit.
        {{{ResourcesType::Coin, 300}, {ResourcesType::EpicCard, 2}}, "526", "Coin=300 EpicCard=2 ", true},
        // Nothing missing of a kind: not listed, adds nothing.
        {{{ResourcesType::RareCard, 3}, {ResourcesType::Coin, 0}, {ResourcesType::EpicCard, -1}},
         "45",
         "RareCard=3 ",
         true},
        // Electricity is not bought: its amount is the figure, and the go button replaces the pay button.
        {{{ResourcesType::Electricity, 45}}, "45", "Electricity=45 ", false},
        // Held at the int range instead of wrapping into a cheap price.
        {{{ResourcesType::EpicCard, 2000000000}}, "2.1B", "EpicCard=2B ", true},
    };
    // Each request is shown over the one before without closing it, so rows and buttons left from
    // the last case would show up as failures.
    for (const Case& c : cases) {
        Show(c.needs);
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(tips->maskObj->activeSelf());
        EXPECT_EQ(Price(), c.price);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Pays(), c.pays);
        EXPECT_EQ(Goes(), !c.pays);
    }
    // The go form lists the amounts without a price.
    tips->ShowTipsToSkip([] {}, ResourcesType::Diamond, "Skip", {{ResourcesType::Coin, 300}});
    EXPECT_EQ(Price(), "0");
    EXPECT_EQ(Rows(), "Coin=300 ");
    EXPECT_FALSE(Pays());
    EXPECT_TRUE(Goes());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
}

TEST_F(ResourcesTipsTest, PayingTakesThePriceRunsTheCallbackOnceAndSavesBoth) {
    Hold(ResourcesType::Diamond, 600.0f);
    tips->ShowTips(
        [this] {
            ++callbacks;
            // The callback saves a value of its own, so that the disk check below can tell whether
            // its work was stored along with the payment.
            DataMgr::SetInt("paid_upgrade", 1);
        },
        ResourcesType::Diamond, "Short", {{ResourcesType::Coin, 300}, {ResourcesType::EpicCard, 2}});
    ASSERT_TRUE(ui.Tap(tips->usedBtn->gameObject()));
    EXPECT_EQ(callbacks, 1);
    // 600 held minus the price of 526.
    EXPECT_FLOAT_EQ(main->Diamond(), 74.0f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(tips->maskObj->activeSelf());
    // A fresh process after a kill finds the payment and what it paid for.
    eng::PreferenceStore disk(eng::PlayerPrefs::Store().File());
    EXPECT_FLOAT_EQ(disk.GetFloat(SaveTags::Diamond, -1.0f), 74.0f);
    EXPECT_NE(disk.GetString("data_int1", "").find("paid_upgrade"), std::string::npos);

    // Invoked directly, because a hidden button can't be tapped.
    tips->usedBtn->onClick.Invoke();  // hidden: nothing to pay
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(main->Diamond(), 74.0f);
}

TEST_F(ResourcesTipsTest, AFailedPaymentClosesAndOpensTheShopAtItsDiamonds) {
    // One diamond short of the 526 asked.
    Hold(ResourcesType::Diamond, 525.0f);
    Show({{ResourcesType::Coin, 300}, {ResourcesType::EpicCard, 2}});
    ASSERT_TRUE(ui.Tap(tips->usedBtn->gameObject()));
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(main->Diamond(), 525.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(main->toast->toastText->text(), "Not enough diamond :(");
    ShopPlane* shop = ShopPlane::instance.get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->ShopPanel->activeSelf());
    // The shop gets a few frames to scroll before its position is compared.
    h.Step(3);
    EXPECT_FLOAT_EQ(shop->Content->anchoredPosition().y,
                    ShopPlane::kSectionTop - shop->DiamonaParent->anchoredPosition().y);
}

TEST_F(ResourcesTipsTest, GoRunsTheCallbackAndCloseNeverDoes) {
    Show({{ResourcesType::Electricity, 45}});
    ASSERT_TRUE(ui.Tap(tips->closeBtn->gameObject()));
    EXPECT_FALSE(Shown());
    tips->goBtn->onClick.Invoke();  // closed: the request is gone
    EXPECT_EQ(callbacks, 0);

    Show({{ResourcesType::Electricity, 45}});
    ASSERT_TRUE(ui.Tap(tips->goBtn->gameObject()));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(Shown());

    // A new request replaces the one showing.
    int first = 0;
    tips->ShowTips([&] { ++first; }, ResourcesType::Diamond, "A", {{ResourcesType::Electricity, 1}});
    Show({{ResourcesType::Electricity, 2}});
    ASSERT_TRUE(ui.Tap(tips->goBtn->gameObject()));
    EXPECT_EQ(first, 0);
    // One call from the go button above and one from this request. The replaced request's callback
    // is dropped without running.
    EXPECT_EQ(callbacks, 2);
}

}  // namespace
