/*
 * Drives the widgets on a headless canvas through their setters and through simulated taps and
 * drags, then reads back values, layout and the draw list. Sizes that come from layout are read
 * after a harness step, because the layout components work during a frame. Pointer positions are
 * screen pixels on the 750 x 1334 screen, so the canvas centre is (375, 667) and a box placed at
 * {0, 0} is centred there. ScrollView extends the plain fixture with a ready-made list for the
 * scrolling tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/material.h"
#include "ui_fixture.h"

namespace eng {
namespace {

using Widgets = UITest;

TEST_F(Widgets, TextPreferredSizeIsMeasuredWithTheRealFont) {
    // The expected widths belong to one real font; with fixed metrics they would not match, so the
    // test skips rather than fails.
    if (Font::Default()->usesFixedMetrics()) GTEST_SKIP() << "DejaVu Sans is not installed";
    RectTransform* rt = Box("Label", canvas, {0, 0}, {60, 30});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Hello World");
    // The preferred width is that of the unwrapped line, so it may exceed the 60 px box.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 115.0f);
    // Wrapped to its 60 px width the text takes two lines of 23 px.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 46.0f);
    EXPECT_EQ(text->visibleLineCount(), 1u);  // the second line does not fit the 30 px height
    // Without wrapping the text is one line again, hence 23 px instead of 46.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 23.0f);

    // The Chinese glyphs need a second font face. The Latin checks above have already run by now,
    // so only the rest is skipped.
    if (Font::Default()->faces(false).size() < 2) GTEST_SKIP() << "Noto Sans CJK is not installed";
    text->SetText("升级中文");
    // Four full-width glyphs at font size 20 give 4 x 20 = 80. The colour tags below add nothing
    // to that.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 80.0f);
    text->SetText("<color=#FF0000>升级</color>中文");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 80.0f);
    EXPECT_EQ(text->text(), "<color=#FF0000>升级</color>中文");  // tags kept

    // A fitted label follows its text.
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The fitter resizes the rectangle only during a frame, so both checks need a step first: 60
    // becomes 80, then two glyphs give 2 x 20 = 40.
    h.Step();
    EXPECT_FLOAT_EQ(rt->rect().width, 80.0f);
    text->SetText("升级");
    h.Step();
    EXPECT_FLOAT_EQ(rt->rect().width, 40.0f);
}

TEST_F(Widgets, SliderClampsRoundsAndReportsChanges) {
    RectTransform* rt = Box("Slider", canvas, {0, 0}, {400, 40});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* fillArea = Box("FillArea", rt, {0, 0}, {0, 0});
    ui::Stretch(fillArea);
    RectTransform* fill = Box("Fill", fillArea, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    // The listener is already attached, and the list checked below starts with 3.25, so setting
    // the range around a value of 0 must report nothing.
    slider->SetMinValue(0);
    slider->SetMaxValue(10);

    struct Case {
        float in;
        bool whole;
        float out;
    };
    // The rows run in order on one slider, so each starts from the value before it. Halves round
    // to the even number: 2.5 gives 2 and 3.5 gives 4. NaN is refused and leaves the 4 of the row
    // before.
    const Case cases[] = {{3.25f, false, 3.25f}, {-4, false, 0},  {25, false, 10},
                          {2.5f, true, 2},       {3.5f, true, 4}, {NAN, false, 4}};
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->value(), c.out) << c.in;
    }
    // Six calls give five reports, as the refused NaN changes nothing. Switching whole numbers on
    // or off adds no report either.
    EXPECT_EQ(reported, (std::vector<float>{3.25f, 0, 10, 2, 4}));
    // The value is 4 in a range of 0 to 10, and the fill's right anchor follows the same fraction.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.4f);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(reported.size(), 5u);

    // A press on the track jumps to it; the slider needs no drag threshold.
    slider->SetWholeNumbers(false);
    // The track is 400 px wide around x = 375, so it starts at 175. A press at 475 is 300 px in:
    // 300 / 400 x 10 = 7.5.
    ui.PointerDown(Vector2(375 + 100, 667));
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    // Now 4 px from the left end: 4 / 400 x 10 = 0.1. So small a value shows that the handle
    // follows the pointer exactly.
    ui.PointerMove(Vector2(375 - 200 + 4, 667));
    EXPECT_NEAR(slider->value(), 0.1f, 1e-3f);
    ui.PointerUp();
    slider->SetMinValue(10);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);  // min == max: no division by zero
}

TEST_F(Widgets, TogglesInAGroupKeepOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = Box("Toggle" + std::to_string(i), canvas, {-200.0f + 200.0f * i, 0}, {100, 100});
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        // The starting state is set before the group and the listener are attached, so the setup
        // adds nothing to the counts.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[static_cast<std::size_t>(i)]; });
        toggles.push_back(t);
    }
    ui.Tap(toggles[2]->gameObject());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // One tap gives two reports: the tapped toggle goes on and the group turns the first one off.
    // The middle toggle was off already and stays silent.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    ui.Tap(toggles[2]->gameObject());  // the only one on cannot switch off
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(changes[2], 1);
    // The tap refused above is now accepted, and the group may be left with none on.
    group->SetAllowSwitchOff(true);
    ui.Tap(toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

// A button shows what the canvas groups above it allow, also when a group changes after idle frames (the
// frame's poll of the tree runs only after a change of its structure).
TEST_F(Widgets, AButtonFollowsItsCanvasGroupAfterIdleFrames) {
    RectTransform* panel = Box("Panel", canvas, {0, 0}, {300, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* button = MakeButton("Button", panel, {0, 0}, {100, 50}, nullptr);
    // No target was set by hand: MakeButton adds the image before the button, and the button picks
    // it up.
    const Graphic* target = button->targetGraphic();
    ASSERT_TRUE(target);
    h.StepSeconds(0.5);
    EXPECT_EQ(target->tint(), button->colors().normalColor);
    // Only a flag changes here, not the structure of the tree, so the button has to notice it
    // without the structure poll.
    group->SetInteractable(false);
    h.StepSeconds(0.5);
    EXPECT_EQ(target->tint(), button->colors().disabledColor);
    group->SetIgnoreParentGroups(true);
    group->SetInteractable(true);
    h.StepSeconds(0.5);
    EXPECT_EQ(target->tint(), button->colors().normalColor);
}

TEST_F(Widgets, ImagesClampFillAndTakeTheirSpriteSize) {
    RectTransform* rt = Box("Icon", canvas, {0, 0}, {10, 10});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    // Only the state after the last value is checked: 2 is cut to 1, and the NaN that follows must
    // not get through.
    for (float v : {-1.0f, 2.0f, NAN}) image->SetFillAmount(v);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(ui.FillOf(rt->gameObject()), 0.25f);

    const Sprite* star = SpriteCatalogue::Default().GetSprite("Star");
    ASSERT_NE(star, nullptr);
    image->SetSprite(star);
    // The rectangle takes the sprite's size at once, with no step before the check.
    image->SetNativeSize();
    EXPECT_EQ(rt->rect().size(), star->size());
    const Sprite* knob = SpriteCatalogue::Default().GetSprite("Knob");
    // The override wins for what is shown, but sprite() still returns the assigned one, so
    // clearing the override brings the star back.
    image->SetOverrideSprite(knob);
    EXPECT_EQ(ui.SpriteOf(rt->gameObject()), knob);
    EXPECT_EQ(image->sprite(), star);
    image->SetOverrideSprite(nullptr);
    image->SetPreserveAspect(true);
    rt->SetSizeDelta({96, 48});
    // The square star fits the shorter side of the 96 x 48 box, so it is drawn 48 wide.
    EXPECT_FLOAT_EQ(image->drawnRect().width, 48.0f);
}

// A 300 x 400 view over a column of 100 px rows that grows with its content.
class ScrollView : public UITest {
protected:
    void SetUp() override {
        // The base SetUp must come first, since it creates the canvas that the view is placed
        // under.
        UITest::SetUp();
        RectTransform* view = Box("View", canvas, {0, 0}, {300, 400});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Box("Content", view, {0, 0}, {0, 0});
        // Anchors and pivot lie on the top edge, so the content grows downwards and its anchored y
        // is the distance scrolled: 0 at the top, content height minus 400 at the bottom.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->SetChildForceExpandHeight(false);
        // The fitter makes the content as tall as its rows, here 10 x 100 = 1000, and this height
        // sets the scroll range.
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        AddRows(10);
        h.Step();
    }
    void AddRows(int n) {
        for (int i = 0; i < n; ++i) {
            RectTransform* row = Box("Row", content, {0, 0}, {10, 10});
            // The column goes by this preferred height, not by the 10 x 10 size the box was
            // created with.
            row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
        }
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollView, NormalizedPositionFollowsContentChanges) {
    EXPECT_NEAR(content->rect().height, 1000.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Position 1 is the top and 0 the bottom, where the offset is 1000 - 400 = 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });

    // Ten more rows: the content keeps its place, so the same offset is now part-way down.
    AddRows(10);
    h.Step();
    EXPECT_NEAR(content->rect().height, 2000.0f, 1e-3f);
    // The range is now 2000 - 400 = 1600. The offset is still 600, so 1000 lies below it: 1000 /
    // 1600 = 0.625. The listener hears of this although nobody scrolled.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1000.0f / 1600.0f, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.625f, 1e-4f);
    EXPECT_NEAR(ui.ScrollPositionOf(scroll->gameObject()).y, 0.625f, 1e-4f);

    // Content that shrinks to less than the view is brought back to the top rather than left out of sight.
    for (std::size_t i = 3; i < content->childCount(); ++i)
        content->GetChild(i)->gameObject()->SetActive(false);
    h.Step(2);
    // Inactive rows take no space, so three rows of 100 are left, less than the 400 px view.
    EXPECT_NEAR(content->rect().height, 300.0f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollView, DraggingScrollsAndInertiaDecays) {
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    // The view covers y from 467 to 867, so the drag starts inside it. Dragging up raises the
    // content's offset.
    ui.Drag(Vector2(375, 600), Vector2(375, 800), 10);
    float afterDrag = content->anchoredPosition().y;
    EXPECT_GT(afterDrag, 150.0f);
    EXPECT_GT(scroll->velocity().y, 0.0f);
    h.StepSeconds(3.0);
    EXPECT_GT(content->anchoredPosition().y, afterDrag);  // coasted on
    // The compare is with exact zero: the velocity must end, not just shrink for ever.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);          // and stopped
    // Pulled past the end it springs back.
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The content is already at its end, offset 600, and elastic movement lets the drag pull it
    // further. The release must bring it back to within half a pixel.
    ui.Drag(Vector2(375, 600), Vector2(375, 900), 10);
    h.StepSeconds(2.0);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 0.5f);
}

TEST_F(ScrollView, AScrollbarDrivesTheViewOnlyWhileTheViewIsLive) {
    // The bar lives beside the view, so it outlasts it.
    RectTransform* bar = Box("Bar", canvas, {200, 0}, {20, 400});
    auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    // With this direction 0 is the bottom and 1 the top, as in the view's normalized position. A
    // value of 0.25 thus means 0.75 x 600 = 450.
    scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
    scroll->SetVerticalScrollbar(scrollbar);
    scrollbar->SetValue(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 450.0f, 1e-3f);

    scroll->SetEnabled(false);
    scrollbar->SetValue(1.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 450.0f, 1e-3f) << "a disabled view is not moved";
    scroll->SetEnabled(true);
    // The bar already stands at 1, so it needs a slightly different value to report a change. The
    // offset becomes 0.001 x 600 = 0.6, under the limit of 1.
    scrollbar->SetValue(1.0f - 1e-3f);
    EXPECT_LT(content->anchoredPosition().y, 1.0f) << "enabled again, it follows the bar";

    Destroy(scroll->gameObject());
    // Destroy takes effect at the end of the frame, so the step is needed before the bar moves.
    h.Step();
    scrollbar->SetValue(0.5f);  // must not reach the destroyed view
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(Widgets, TheDrawListFollowsHitOrderAndCarriesClipsAndFades) {
    RectTransform* panel = Box("Panel", canvas, {0, 0}, {200, 200});
    panel->gameObject()->AddComponent<Image>();
    panel->gameObject()->AddComponent<RectMask2D>();
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The label is 400 wide in a 200 wide panel, so the mask has something to cut off.
    RectTransform* label = Box("Label", panel, {0, 0}, {400, 30});
    label->gameObject()->AddComponent<Text>()->SetText("x");
    RectTransform* popup = Box("Popup", canvas, {0, 0}, {50, 50});
    popup->SetAsFirstSibling();
    auto* popupCanvas = popup->gameObject()->AddComponent<Canvas>();
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(10);
    popup->gameObject()->AddComponent<Image>();
    h.Step();

    std::vector<UIDrawItem> items = UISystem::Get().BuildDrawList();
    // Only objects with a graphic give an item, so the bare canvas is not counted.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->name(), "Panel");
    EXPECT_EQ(items[1].graphic->name(), "Label");
    EXPECT_EQ(items[2].graphic->name(), "Popup");  // first sibling, but its own sorting order is higher
    // The mask clips what lies under the panel, not the panel's own image.
    EXPECT_FALSE(items[0].clipped);
    ASSERT_TRUE(items[1].clipped);
    EXPECT_NEAR(items[1].clipRect.width, 200.0f, 1e-3f);
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-4f);  // the group's alpha
    EXPECT_EQ(items[2].text, nullptr);
}

TEST_F(Widgets, AGraphicsMaterialTintsWhatItDrawsAndSharedMaterialsTintAlike) {
    auto grey = Material::Create("Grey");
    grey->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto* a = Box("A", canvas, {-100, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    auto* b = Box("B", canvas, {100, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    a->SetColor(Color(1.0f, 0.8f, 0.4f, 1.0f));
    a->SetMaterial(grey);
    b->SetMaterial(grey);
    // Each channel is the graphic's colour times the material's: 1.0 x 0.5 = 0.5 and 0.8 x 0.5 =
    // 0.4. The second image is white, so it shows the grey itself.
    EXPECT_NEAR(a->drawColor().r, 0.5f, 1e-5f);
    EXPECT_NEAR(a->drawColor().g, 0.4f, 1e-5f);
    EXPECT_NEAR(b->drawColor().b, 0.5f, 1e-5f);
    // A material whose colour was never set leaves the graphic as it is.
    b->SetMaterial(Material::Create("Plain"));
    EXPECT_EQ(b->drawColor(), Color::white);
    // The material is shared, so a later change shows without assigning it again: green is now 0.8
    // x 1.0.
    grey->SetColor(Color(0.2f, 1.0f, 0.2f, 1.0f));
    EXPECT_NEAR(a->drawColor().g, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace eng
