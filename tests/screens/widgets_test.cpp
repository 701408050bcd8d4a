/*
 * Drives small UI widgets through a simulated scene and pointer, then reads back the scale, active
 * flags, material values and scroll offsets they leave. Objects are created inside h.Build, and a
 * following h.Step gives new components a frame before most checks. Time moves only through h.Step
 * and h.StepSeconds, so every animation check depends on how far the test has stepped. The scroll
 * tests share one row builder and attach the scroller or the edge limiter to its view afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/render/material.h"
#include "engine/ui/ui.h"
#include "framework/audio/audio_mgr.h"
#include "screens/auto_scroll.h"
#include "screens/btn_ani.h"
#include "screens/custom_image.h"
#include "screens/icons.h"
#include "screens/mask_cover.h"
#include "screens/scroll_view_limit.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreenTest;

class WidgetTest : public ScreenTest {
protected:
    eng::GameObject* MakeButton(const std::string& name) {
        eng::GameObject* go = Widget(name, {0.0f, -200.0f}, {200.0f, 80.0f});
        go->AddComponent<eng::Image>();
        go->AddComponent<eng::Button>();
        return go;
    }
};

// Both taps must reach the click listener even though the second starts no new animation: isOnBtn
// guards the shrink, not the click.
TEST_F(WidgetTest, TwoQuickClicksOnAPressAnimatedButtonPlayOneShrink) {
    eng::GameObject* go = nullptr;
    BtnAni* ani = nullptr;
    int clicks = 0;
    h.Build([&] {
        go = MakeButton("Upgrade");
        ani = go->AddComponent<BtnAni>();
    });
    h.Step();
    go->GetComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(ui.Tap(go));
    EXPECT_TRUE(ani->isOnBtn);
    ASSERT_TRUE(ui.Tap(go));  // 2 frames later, still in the shrink
    EXPECT_EQ(clicks, 2);

    float lowest = 1.0f;
    int dips = 0;
    bool down = false;
    // Counts a dip only when the scale falls through 0.95, halfway between rest at 1.0 and the
    // bottom near 0.9. Staying below that line for several frames still counts once; climbing back
    // above it and falling again would make two.
    for (int i = 0; i < 30; ++i) {
        h.Step();
        const float s = go->transform()->localScale().x;
        lowest = std::min(lowest, s);
        if (s < 0.95f && !down) ++dips;
        down = s < 0.95f;
    }
    EXPECT_EQ(dips, 1);
    EXPECT_NEAR(lowest, 0.9f, 0.02f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(ani->isOnBtn);

    // Invoke raises the click without a pointer, so isOnBtn turning true shows that the finished
    // shrink released its guard.
    go->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(ani->isOnBtn);  // free again
    // The button is held separately because only the animation component is destroyed. The
    // expected count of zero includes the click counter added earlier, so the teardown has to
    // clear the whole event and not just the animation's own listener.
    eng::Ref<eng::Button> button = go->GetComponent<eng::Button>();
    eng::Destroy(ani);
    h.Step();
    EXPECT_EQ(button->onClick.GetListenerCount(), 0);
}

TEST_F(WidgetTest, PressGrowsTheButtonAndPlaysTheTap) {
    eng::GameObject* go = nullptr;
    AudioMgr* audio = nullptr;
    h.Build([&] {
        eng::GameObject* sound = eng::GameObject::Create("AudioMgr");
        sound->AddComponent<eng::AudioSource>();
        sound->AddComponent<eng::AudioSource>();
        audio = sound->AddComponent<AudioMgr>();
        go = MakeButton("Shop");
        go->AddComponent<BtnClickAni>();
        go->AddComponent<BtnClickSound>();
    });
    h.Step();
    // The sound is checked before any frame passes, so it has to start on the press itself and not
    // on release. The scale gets 0.2 s to reach 1.1 and must hold there until the pointer goes up.
    ui.PointerDown(go);
    EXPECT_EQ(audio->srcSfx->oneShotsPlaying(), 1);
    h.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.1f);
    ui.PointerUp();
    h.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}

// shownIndex follows the order in which the icons are added: Money 0, Diamond 1, Coin 2. The cases
// reuse one Icons object, so showing Money must also hide the Diamond left from the case before,
// and -1 matches no index, so all three must be hidden.
TEST_F(WidgetTest, IconsShowOnlyTheMatchingType) {
    Icons* icons = nullptr;
    h.Build([&] {
        icons = h.Add<Icons>("Icons");
        for (ResourcesType type : {ResourcesType::Money, ResourcesType::Diamond, ResourcesType::Coin})
            icons->resourcesIcons.push_back({type, Widget(eng::EnumName(type), {}, {40.0f, 40.0f})});
    });
    struct Case {
        ResourcesType type;
        int shownIndex;  // -1: none
    };
    for (const Case& c : {Case{ResourcesType::Diamond, 1}, Case{ResourcesType::Money, 0},
                          Case{ResourcesType::Ticket, -1}, Case{ResourcesType::None, -1}}) {
        SCOPED_TRACE(eng::EnumName(c.type));
        icons->ShowIcon(c.type);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(icons->resourcesIcons[i].iconObj->activeSelf(), i == c.shownIndex);
    }
}

TEST_F(WidgetTest, TheMaskCoversTheScreenAndTheCustomImageFlashesOnce) {
    eng::GameObject* mask = nullptr;
    CustomImage* flash = nullptr;
    auto material = eng::Material::Create("materflash");
    h.Build([&] {
        mask = Widget("Mask", {}, {10.0f, 10.0f});
        mask->AddComponent<eng::Image>();
        mask->AddComponent<MaskCover>();
        flash = Widget("Flash", {}, {10.0f, 10.0f})->AddComponent<CustomImage>();
        flash->SetMaterial(material);
    });
    h.Step();
    EXPECT_FLOAT_EQ(eng::AsRect(mask->transform())->sizeDelta().x, 1.1f * eng::Device::ScreenWidth());
    EXPECT_FLOAT_EQ(eng::AsRect(mask->transform())->sizeDelta().y, 1.1f * eng::Device::ScreenHeight());

    // The intensity jumps to 1 at once, is still 1 after 0.45 s and is back to 0 by 0.55 s. The
    // test reads it from the same material it handed to the image.
    flash->SetModifiedMaterial();
    EXPECT_FLOAT_EQ(material->GetFloat(CustomImage::kIntensity), 1.0f);
    h.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(material->GetFloat(CustomImage::kIntensity), 1.0f);
    h.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(material->GetFloat(CustomImage::kIntensity), 0.0f);

    flash->gameObject()->SetActive(false);
    flash->SetModifiedMaterial();  // hidden: no flash
    EXPECT_FLOAT_EQ(material->GetFloat(CustomImage::kIntensity), 0.0f);
}

// A horizontal scroll view over a row of `items` cells of 100 x 100 with spacing 10.
class ScrollTest : public ScreenTest {
protected:
    // Content width is one 110 pitch per item less the last gap, so 8 items give 870 and 3 give
    // 320. Unrestricted movement keeps the scroll rect from clamping or springing back, which
    // leaves any correction of the position to the component under test.
    void Build(int items, float viewWidth, bool withRow = true) {
        h.Build([&] {
            view = Widget("View", {}, {viewWidth, 100.0f});
            view->AddComponent<eng::Image>();
            scroll = view->AddComponent<eng::ScrollRect>();
            scroll->SetVertical(false);
            scroll->SetMovementType(eng::ScrollRect::MovementType::Unrestricted);
            eng::GameObject* content =
                Widget("Content", {}, {items * 110.0f - 10.0f, 100.0f}, view->transform());
            scroll->SetContent(eng::AsRect(content->transform()));
            if (withRow) {
                auto* row = content->AddComponent<eng::HorizontalLayoutGroup>();
                row->SetSpacing(10.0f);
                // The row must not resize its children, or the cells would lose the 100 width that
                // the tests expect as ItemWidth.
                row->SetChildControlWidth(false);
                row->SetChildForceExpandWidth(false);
            }
            for (int i = 0; i < items; ++i)
                Widget("Item" + std::to_string(i), {}, {100.0f, 100.0f}, content->transform());
        });
        h.Step();
    }
    eng::RectTransform* Content() const { return scroll->content(); }

    eng::GameObject* view = nullptr;
    eng::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, TheAutoScrollerLoopsItsItemsAndStopsAtItsTarget) {
    Build(8, 300.0f);
    AutoScroll* auto_ = view->AddComponent<AutoScroll>();
    auto_->AutoScrollDir = ScrollDir::RightToLeft;
    h.Step();
    EXPECT_FLOAT_EQ(auto_->Space, 10.0f);
    EXPECT_FLOAT_EQ(auto_->ItemWidth, 100.0f);
    EXPECT_FALSE(auto_->isScroll());
    EXPECT_TRUE(scroll->enabled());

    int switches = 0;
    int stops = 0;
    auto_->switchEvent = [&] { ++switches; };
    auto_->autoStopEvent = [&] { ++stops; };
    const float start = Content()->anchoredPosition().x;
    // Asks for 500 units in 5 seconds; the stop event must have fired exactly once by the end of
    // that time.
    auto_->SetScrollDistance(500.0f, 5.0f);
    auto_->StartAutoScroll();
    EXPECT_FALSE(scroll->enabled());  // no dragging while it scrolls
    h.StepSeconds(5.0);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(scroll->enabled());
    EXPECT_FLOAT_EQ(auto_->scrollDistance, 500.0f);
    // 500 to the left, less one item width and spacing per recycle of the first item to the end.
    EXPECT_GT(switches, 0);
    // With four recycles, for example, the content would rest at start - 500 + 440, which is start
    // - 60, and Item4 would be the first child because Item0 to Item3 had moved to the end.
    EXPECT_FLOAT_EQ(Content()->anchoredPosition().x, start - 500.0f + switches * 110.0f);
    EXPECT_EQ(Content()->GetChild(0)->gameObject()->name(), "Item" + std::to_string(switches));
}

TEST_F(ScrollTest, ContentNoLargerThanTheViewPlusAnItemNeverMovesNorStops) {
    Build(3, 300.0f);  // 320 wide: not more than 300 + 100 + 10
    AutoScroll* auto_ = view->AddComponent<AutoScroll>();
    auto_->AutoScrollDir = ScrollDir::LeftToRight;
    h.Step();
    bool stopped = false;
    auto_->autoStopEvent = [&] { stopped = true; };
    const eng::Vector2 start = Content()->anchoredPosition();
    auto_->SetScrollDistance(50.0f, 1.0f);
    auto_->StartAutoScroll();
    h.StepSeconds(2.0);
    EXPECT_EQ(Content()->anchoredPosition(), start);
    EXPECT_FALSE(stopped);
    // The scroller still reports that it is scrolling, so code waiting for autoStopEvent on
    // content this short would not be called.
    EXPECT_TRUE(auto_->isScroll());
}

TEST_F(ScrollTest, AnEmptyRowWithoutAGridHasNoItemSize) {
    Build(0, 300.0f);
    AutoScroll* auto_ = view->AddComponent<AutoScroll>();
    h.Step();
    EXPECT_FLOAT_EQ(auto_->ItemWidth, 0.0f);
    EXPECT_FLOAT_EQ(auto_->ItemHeight, 0.0f);
    // Nothing is asserted after this; the test only has to get through half a second of scrolling
    // with zero item sizes.
    auto_->StartAutoScroll();
    h.StepSeconds(0.5);  // nothing to move
}

TEST_F(ScrollTest, TheEdgeLimiterSnapsBackAtTheLeftEdgeAndShowsTheTips) {
    Build(8, 300.0f);
    ScrollViewLimit* limit = nullptr;
    h.Build([&] {
        limit = view->AddComponent<ScrollViewLimit>();
        limit->scrollRect = scroll;
        limit->leftTip = Widget("Left", {-200.0f, 0.0f}, {20.0f, 20.0f});
        limit->rightTip = Widget("Right", {200.0f, 0.0f}, {20.0f, 20.0f});
        limit->isLimitMinX = true;
    });
    // The listener belongs to the scroll rect and can outlive the limiter, so it captures a Ref
    // and tests it before each call.
    eng::Ref<ScrollViewLimit> bound = limit;
    scroll->onValueChanged.AddListener([bound](eng::Vector2 v) {
        if (bound) bound->OnValueChanged(v);
    });
    h.Step();

    // The content overhangs the 300 wide view by 570, or 285 on each side when centred. A 400 drag
    // therefore goes about 115 past the left edge, and the limiter must bring the position back to
    // exactly 0.
    ui.Drag(view, {400.0f, 0.0f}, 10);  // pull past the left edge (the view starts in the middle)
    h.Step();
    EXPECT_FLOAT_EQ(ui.ScrollPositionOf(view).x, 0.0f);
    EXPECT_FALSE(limit->leftTip->activeSelf());
    EXPECT_TRUE(limit->rightTip->activeSelf());

    // Each tip signals that more items lie on its side: both show in the middle, the left one
    // hides at 0 and the right one at 1.
    scroll->SetNormalizedPosition({0.5f, 0.0f});
    h.Step();
    EXPECT_TRUE(limit->leftTip->activeSelf());
    EXPECT_TRUE(limit->rightTip->activeSelf());
    scroll->SetNormalizedPosition({1.0f, 0.0f});
    h.Step();
    EXPECT_FALSE(limit->rightTip->activeSelf());
}

}  // namespace
