/*
 * Covers four parts of the screen shell: the animated progress bar, the root that wires currency
 * buttons to the shop, the game manager hub and the typed loading overlay. Tests create their
 * objects inside Harness::Build, assign public fields by hand where an editor scene would, then
 * step time and read the visible state. The root tests share a fixture with an optional shop,
 * because the shop's static instance decides whether the coin button gets a listener.
 */
#include <gtest/gtest.h>

#include "economy/main_mgr.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"
#include "framework/boot/game_manager.h"
#include "framework/boot/progress_animation.h"
#include "framework/boot/switch_loading.h"
#include "framework/boot/ui_root.h"
#include "head_factory_screens/jiasu.h"
#include "screens/shop_plane.h"

namespace {

using eng::testing::Harness;

// Gives null when the object has a plain transform. Callers here use the result unchecked, so pass
// objects made by eng::ui::CreateObject.
eng::RectTransform* Rect(eng::GameObject* go) {
    return dynamic_cast<eng::RectTransform*>(go->transform());
}

TEST(ProgressAnimation, FillsWithTheEffectOnTheEdgeAndFlashes) {
    Harness h;
    ProgressAnimation* bar = nullptr;
    eng::Image* fill = nullptr;
    eng::GameObject* fx = nullptr;
    h.Build([&] {
        bar = h.Add<ProgressAnimation>("Bar");
        fill = h.CreateObject("Fill", bar->transform())->AddComponent<eng::Image>();
        fx = h.CreateObject("Fx", bar->transform());
        eng::GameObject* left = h.CreateObject("Left", bar->transform());
        eng::GameObject* right = h.CreateObject("Right", bar->transform());
        // The end points lie at x 0 and x 100, so the effect's expected x is simply the fill times
        // 100.
        right->transform()->SetPosition({100.0f, 0.0f, 0.0f});
        bar->progressImg = fill;
        bar->progressFx = fx;
        bar->progressLeftPoint = left->transform();
        bar->progressRightPoint = right->transform();
    });
    h.Step();

    // From 0 the effect sits exactly on the fill edge.
    fill->SetFillAmount(0.0f);
    // The arguments are the target fill and the duration in seconds.
    bar->ShowAnimation(0.5f, 1.0f);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(eng::Color::Exact(fill->color(), ProgressAnimation::kFlashColor));
    h.StepSeconds(0.5);
    EXPECT_NEAR(fx->transform()->position().x, fill->fillAmount() * 100.0f, 1e-3f);
    // The flash is over by half time, while the fill is still on its way to 0.5.
    EXPECT_TRUE(eng::Color::Exact(fill->color(), ProgressAnimation::kRestColor));
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    // By 1.3 s, a little after the one-second fill has ended, the effect must be hidden again.
    h.StepSeconds(0.2);
    EXPECT_FALSE(fx->activeSelf());

    // From above 0.03 it trails the edge by 0.03.
    bar->ShowAnimation(1.0f, 1.0f);
    h.StepSeconds(0.5);
    // The bar starts at 0.5 this time, so the offset applies: at a fill of 0.75 the effect would
    // stand at x 72.
    EXPECT_NEAR(fx->transform()->position().x, (fill->fillAmount() - 0.03f) * 100.0f, 1e-3f);

    // An inactive bar takes the value at once and runs nothing.
    bar->gameObject()->SetActive(false);
    bar->ShowAnimation(0.2f, 1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.2f);
    bar->gameObject()->SetActive(true);
    // Reactivating and waiting longer than the requested second would expose an animation that had
    // merely been put off.
    h.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.2f);

    // A zero duration lands on the value without dividing by it.
    bar->ShowAnimation(0.7f, 0.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.7f);
}

class UIRootTest : public ::testing::Test {
protected:
    // Builds the canvas, the coin widget and, on request, a shop in one block, so a requested shop
    // is there before the first frame. No diamond widget is assigned.
    void Build(bool withShop) {
        h.Build([&] {
            eng::ui::EnsureEventSystem();
            eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
            root = canvas->AddComponent<UIRoot>();
            coinWidget = eng::ui::CreateObject("Coin", canvas->transform());
            Rect(coinWidget)->SetSizeDelta({120.0f, 60.0f});
            eng::GameObject* button = eng::ui::CreateObject("Button", coinWidget->transform());
            // The button is stretched over the 120 by 60 widget and given an Image, so a simulated
            // tap has an area to hit.
            eng::ui::Stretch(Rect(button));
            button->AddComponent<eng::Image>();
            button->AddComponent<eng::Button>();
            root->currencyRes_Coin = coinWidget;
            offer = eng::ui::CreateObject("Offer", canvas->transform());
            root->ads_customer = offer;
            if (withShop) {
                shop = h.Add<ShopPlane>("Shop");
                shop->ShopPanel = eng::ui::CreateObject("ShopPanel", canvas->transform());
                shop->Content = Rect(eng::ui::CreateObject("Content", shop->ShopPanel->transform()));
                shop->CoinParent = Rect(eng::ui::CreateObject("CoinParent", shop->Content->transform()));
                shop->CoinParent->SetAnchoredPosition({0.0f, -750.0f});
                shop->ShopPanel->SetActive(false);
            }
        });
        h.Step();
    }

    Harness h;
    UIRoot* root = nullptr;
    eng::GameObject* coinWidget = nullptr;
    eng::GameObject* offer = nullptr;
    ShopPlane* shop = nullptr;
};

TEST_F(UIRootTest, WithoutAShopTheCurrencyButtonsDoNothing) {
    // The instance is static and could survive from an earlier test, in which case the root would
    // find a shop after all.
    ShopPlane::instance.reset();
    Build(false);
    ASSERT_TRUE(root->curr_Coin);
    EXPECT_EQ(root->curr_Coin->onClick.GetListenerCount(), 0);
    EXPECT_FALSE(root->curr_Diamond);  // no widget, no button

    root->UpgradeShowOrHideUI(false);
    eng::testing::UIDriver ui(h);
    EXPECT_FLOAT_EQ(ui.AlphaOf(offer), 0.0f);
    // Hiding works through alpha: the offer is invisible but still active, so its components are
    // not switched off.
    EXPECT_TRUE(offer->activeSelf());
    root->UpgradeShowOrHideUI(true);
    EXPECT_FLOAT_EQ(ui.AlphaOf(offer), 1.0f);
}

TEST_F(UIRootTest, CoinButtonOpensTheShopAtItsCoinSection) {
    Build(true);
    eng::testing::UIDriver ui(h);
    EXPECT_TRUE(ui.Tap(root->curr_Coin->gameObject()));
    EXPECT_TRUE(shop->ShopPanel->activeSelf());
    h.Step(3);
    // The content moves up by the section's depth less 110: with CoinParent at y -750 that is 640.
    EXPECT_FLOAT_EQ(shop->Content->anchoredPosition().y, -110.0f + 750.0f);  // the coin section on top
}

TEST(GameManager, FirstHubStaysAndTheSpeedUpRewardRuns) {
    Harness h;
    GameManager* first = nullptr;
    // The duplicate hub is destroyed while the test runs. A Ref then tests false, where a plain
    // pointer would dangle.
    eng::Ref<GameManager> second;
    jiasu* boost = nullptr;
    h.Build([&] {
        h.Add<MainMgr>("MainMgr");
        first = h.Add<GameManager>("GM1");
        second = h.Add<GameManager>("GM2");
        boost = h.Add<jiasu>("jiasu");
        first->js = boost;
    });
    h.Step();
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_FALSE(second);

    first->guanggao8("any");
    EXPECT_TRUE(boost->kaiguan);
    // The reward is expected to last about 120 s: still on at 119 s, off again by 120.5 s.
    h.StepSeconds(119.0);
    EXPECT_TRUE(boost->kaiguan);
    h.StepSeconds(1.5);
    EXPECT_FALSE(boost->kaiguan);
}

TEST(SwitchLoading, TypesItsTextAgainAndAgainUntilClosed) {
    Harness h;
    SwitchLoading* overlay = nullptr;
    eng::Text* label = nullptr;
    h.Build([&] {
        overlay = h.Add<SwitchLoading>("Overlay");
        label = eng::ui::CreateObject("Text", overlay->transform())->AddComponent<eng::Text>();
        overlay->LoadingText = label;
    });
    h.Step();
    // The first text shows at once and the second is what the typing works towards.
    overlay->SetText("Returning to Head Factory", "Returning to Head Factory...");
    EXPECT_EQ(label->text(), "Returning to Head Factory");
    h.StepSeconds(1.0);
    h.StepSeconds(0.5);
    EXPECT_NE(label->text(), "Returning to Head Factory...");  // a new pass has begun
    h.LoadScene("Next");
    EXPECT_TRUE(overlay->alive());  // kept across the load
    overlay->IsOver();
    // After closing, a frame passes before the singleton is checked; the raw overlay pointer must
    // not be used from here on.
    h.Step();
    EXPECT_FALSE(SwitchLoading::IsInitialized());
}

}  // namespace
