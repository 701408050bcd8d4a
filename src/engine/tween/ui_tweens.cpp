/*
 * Builds tweens that animate one property of an interface element, or the camera's view size. Most
 * functions pass a getter and a setter lambda to Bind, which ties them to the element through a
 * Ref, stores the end value and duration and returns the handle; the text tween does the same
 * steps itself on its own tweener type. The current value is not read here: only the getter is
 * stored, for the tween to call later.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/core/ref.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/tween/target_tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// `what` is the name of the calling function, so the log tells which call got no element, as in
// "tween: DOFade on a missing element".
Tween Missing(const char* what) {
    Log::Format(LogLevel::Warning, "tween: {} on a missing element", what);
    return Tween();
}

// A value tween of `target` read and written through its own members.
template <typename T, typename Target, typename Get, typename Set>
Tween Bind(Target* target, const char* what, const T& end, float duration, Get get, Set set) {
    if (!target) return Missing(what);
    // The tween runs on long after this call returns, so the lambdas capture a Ref and test it
    // before each use instead of keeping the raw pointer.
    Ref<Target> ref(target);
    auto tween = MakeTargetTween<ValueTweener<T>>(target);
    // With the Ref empty the getter gives a value-initialised T (0 for a float), and the setter
    // below does nothing.
    tween->getter = [ref, get] { return ref ? get(*ref) : T{}; };
    tween->setter = [ref, set](const T& v) {
        if (ref) set(*ref, v);
    };
    tween->endValue = end;
    tween->duration = duration;
    return Tween(tween);
}

}  // namespace

Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
    return Bind<Vector2>(
        rect, "DOAnchorPos", end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
}

Tween DOAnchorPosX(RectTransform* rect, float end, float duration) {
    return Bind<float>(
        rect, "DOAnchorPosX", end, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, const float& v) {
            // Y is read afresh on each write, so a Y tween or other code can move the element
            // meanwhile without being undone. From (10, 5), writing 40 gives (40, 5).
            r.SetAnchoredPosition({v, r.anchoredPosition().y});
        });
}

Tween DOAnchorPosY(RectTransform* rect, float end, float duration) {
    return Bind<float>(
        rect, "DOAnchorPosY", end, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, const float& v) {
            // X is taken from the element at the moment of the write, which lets this run
            // alongside DOAnchorPosX.
            r.SetAnchoredPosition({r.anchoredPosition().x, v});
        });
}

Tween DOColor(Graphic* graphic, Color end, float duration) {
    return Bind<Color>(
        graphic, "DOColor", end, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, const Color& c) { g.SetColor(c); });
}

Tween DOFade(Graphic* graphic, float end, float duration) {
    return Bind<float>(
        graphic, "DOFade", end, duration, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, const float& a) {
            // Only alpha may change, so the other channels are re-read on each write. A DOColor on
            // the same graphic writes the whole colour, so whichever of the two writes last
            // decides the alpha.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        });
}

Tween DOFillAmount(Image* image, float end, float duration) {
    return Bind<float>(
        image, "DOFillAmount", end, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, const float& v) { i.SetFillAmount(v); });
}

// CanvasGroup::SetAlpha clamps to 0 to 1, so a written value of 1.1 is stored, and read back, as
// 1.
Tween DOFade(CanvasGroup* group, float end, float duration) {
    return Bind<float>(
        group, "DOFade", end, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, const float& v) { g.SetAlpha(v); });
}

Tween DOOrthoSize(Camera* camera, float end, float duration) {
    return Bind<float>(
        camera, "DOOrthoSize", end, duration, [](Camera& c) { return c.orthographicSize(); },
        [](Camera& c, const float& v) { c.SetOrthographicSize(v); });
}

Tween DOValue(Slider* slider, float end, float duration) {
    return Bind<float>(
        slider, "DOValue", end, duration, [](Slider& s) { return s.value(); },
        [](Slider& s, const float& v) { s.SetValue(v); });
}

Tween DONormalizedPos(ScrollRect* scroll, Vector2 end, float duration) {
    return Bind<Vector2>(
        scroll, "DONormalizedPos", end, duration, [](ScrollRect& s) { return s.normalizedPosition(); },
        [](ScrollRect& s, const Vector2& v) { s.SetNormalizedPosition(v); });
}

// The scroll rect has accessors for a single axis, so unlike DOAnchorPosX the setter need not read
// the other axis back.
Tween DOHorizontalNormalizedPos(ScrollRect* scroll, float end, float duration) {
    return Bind<float>(
        scroll, "DOHorizontalNormalizedPos", end, duration,
        [](ScrollRect& s) { return s.horizontalNormalizedPosition(); },
        [](ScrollRect& s, const float& v) { s.SetHorizontalNormalizedPosition(v); });
}

Tween DOVerticalNormalizedPos(ScrollRect* scroll, float end, float duration) {
    return Bind<float>(
        scroll, "DOVerticalNormalizedPos", end, duration,
        [](ScrollRect& s) { return s.verticalNormalizedPosition(); },
        [](ScrollRect& s, const float& v) { s.SetVerticalNormalizedPosition(v); });
}

// Bind is not used because the tweener also needs the rich-text flag, which a plain value tween
// lacks.
Tween DOText(Text* text, std::string end, float duration, bool richTextEnabled) {
    if (!text) return Missing("DOText");
    Ref<Text> ref(text);
    auto tween = MakeTargetTween<TextTweener>(text);
    // The lambda returns a copy of the string, so later SetText calls do not alter what the tween
    // has read.
    tween->getter = [ref] { return ref ? ref->text() : std::string(); };
    tween->setter = [ref](const std::string& s) {
        if (ref) ref->SetText(s);
    };
    // `end` is moved from here and must not be read below.
    tween->endValue = std::move(end);
    tween->richText = richTextEnabled;
    tween->duration = duration;
    return Tween(tween);
}

}  // namespace eng
