/*
 * Checks the tweens for interface elements and the camera: fades, fills, colours, slider values,
 * anchored positions, typed text and scrolling. Each test creates a Harness, puts elements under a
 * canvas, starts tweens with the DO functions and steps frames before reading the elements back. A
 * tween is tied to the element it drives, so killing by that element or destroying it ends the
 * tween.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/tween/dotween.h"
#include "engine/ui/ui.h"

namespace eng {
namespace {

using testing::Harness;

// Returns the component rather than its object; the tests reach the object and the rectangle
// through it.
template <typename T>
T* Element(const char* name, Transform* parent) {
    return ui::CreateObject(name, parent)->AddComponent<T>();
}

TEST(UiTweens, ColoursFillsAlphasAndValues) {
    Harness h;
    Transform* canvas = ui::CreateCanvas("Canvas")->transform();
    auto* image = Element<Image>("bar", canvas);
    auto* group = Element<CanvasGroup>("hud", canvas);
    auto* slider = Element<Slider>("star", canvas);
    // The cast relies on ui::CreateObject giving its objects a RectTransform in place of a plain
    // Transform.
    auto* rect = static_cast<RectTransform*>(image->transform());
    image->SetColor(Color(1, 1, 1, 1));
    image->SetFillAmount(0.0f);

    // Fade and fill run on the same image at the same time, so neither may overwrite what the
    // other has written.
    DOFade(image, 0.0f, 0.5f);
    DOFillAmount(image, 0.9f, 0.5f);
    DOFade(group, 0.25f, 0.5f);
    DOValue(slider, 0.75f, 0.5f);
    DOAnchorPos(rect, {0, -350}, 0.5f);
    auto* camera = h.Add<Camera>("Main Camera");
    camera->SetOrthographicSize(10.0f);
    DOOrthoSize(camera, 4.0f, 0.5f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f) << "a fade leaves the colour";
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -350.0f);

    DOColor(image, Color(0, 0, 1, 1), 0.2f);
    // Only x is driven, so y has to keep the -350 that the earlier tween left.
    DOAnchorPosX(rect, 20.0f, 0.2f);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(image->color().b, 1.0f);
    EXPECT_FLOAT_EQ(image->color().r, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -350.0f);
}

TEST(UiTweens, KillByElementAndElementsThatGoAway) {
    Harness h;
    Transform* canvas = ui::CreateCanvas("Canvas")->transform();
    auto* slider = Element<Slider>("progress", canvas);
    auto* doomed = Element<Image>("doomed", canvas);
    bool completed = false;
    Tween running = DOValue(slider, 1.0f, 1.0f).SetEase(Ease::Linear);
    DOFillAmount(doomed, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    h.StepSeconds(0.5);
    // Only the slider's tween is counted; the fill belongs to the other element and runs on until
    // that is destroyed.
    EXPECT_EQ(DOKill(slider), 1);
    Destroy(doomed->gameObject());
    // Long enough for the fill to have completed, so the flag staying false shows that it ended
    // with its element.
    h.StepSeconds(1.0);
    // The tolerance allows for one frame more or less, about 0.017 at 60 frames per second.
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    EXPECT_FALSE(running.IsActive());
    EXPECT_FALSE(completed);

    LogCapture capture;
    // The cast picks the overload, since a bare nullptr would fit the one for CanvasGroup as well.
    EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "missing element"));
}

TEST(UiTweens, TextIsTypedWithTagsKeptWholeAndCanLoop) {
    Harness h;
    Transform* canvas = ui::CreateCanvas("Canvas")->transform();
    auto* text = Element<Text>("LoadingText", canvas);
    text->SetText("Returning");
    DOText(text, "Returning...", 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    // The new text has 12 characters, and 0.95 of them is 11.4, so 11 are shown.
    h.StepSeconds(0.95);
    EXPECT_EQ(text->text(), "Returning..");
    // This crosses into the second pass at about 0.05, where 0.6 of a character rounds down to
    // none and the first text shows again.
    h.StepSeconds(0.1);
    EXPECT_EQ(text->text(), "Returning") << "the loop starts again from the first text";

    auto* rich = Element<Text>("rich", canvas);
    DOText(rich, "<color=#FFD23C>Gold</color>", 1.0f).SetEase(Ease::Linear);
    // Half of the four visible characters is two. The opening tag comes along whole and uses up no
    // progress.
    h.StepSeconds(0.5);
    EXPECT_EQ(rich->text(), "<color=#FFD23C>Go");
}

TEST(UiTweens, ScrollPosition) {
    Harness h;
    Transform* canvas = ui::CreateCanvas("Canvas")->transform();
    auto* scroll = Element<ScrollRect>("list", canvas);
    auto* view = static_cast<RectTransform*>(scroll->transform());
    // A view 100 high over content 400 high leaves 300 to scroll; without such a surplus there
    // would be no range for the position to move in.
    view->SetSizeDelta({100, 100});
    auto* content = static_cast<RectTransform*>(ui::CreateObject("content", view)->transform());
    content->SetSizeDelta({100, 400});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetVerticalNormalizedPosition(1.0f);
    h.Step();
    DOVerticalNormalizedPos(scroll, 0.25f, 0.5f);
    h.StepSeconds(0.6);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f);
}

}  // namespace
}  // namespace eng
