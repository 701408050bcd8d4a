/*
 * Moves a bar's fill over time in one coroutine while a second one flashes its colour. FillRoutine
 * records the starting fill, then sets the fill and has PlaceFx move the effect on each frame, and
 * hides the effect shortly after the end.
 */
#include "framework/boot/progress_animation.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"

void ProgressAnimation::ShowAnimation(float endValue, float duration) {
    eng::Image* bar = progressImg.get();
    if (!bar) return;
    // Coroutines need an active object, so the end value is set directly, without effect or flash.
    if (!gameObject()->activeInHierarchy()) {
        bar->SetFillAmount(endValue);
        return;
    }
    // An earlier fill still running would write the same bar against the new one.
    StopAllCoroutines();
    StartCoroutine(FillRoutine(endValue, duration));
    StartCoroutine(Flash());
}

void ProgressAnimation::HideFx() {
    if (eng::GameObject* fx = progressFx.get()) fx->SetActive(false);
}

void ProgressAnimation::ShowFlash() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(Flash());
}

void ProgressAnimation::PlaceFx() {
    eng::Image* bar = progressImg.get();
    eng::GameObject* fx = progressFx.get();
    eng::Transform* left = progressLeftPoint.get();
    eng::Transform* right = progressRightPoint.get();
    if (!bar || !fx || !left || !right) return;
    float t = bar->fillAmount();
    // The effect trails the edge by 0.03 when the fill began above 0.03: from a start of 0.2, a
    // fill of 0.5 puts it at 0.47 of the way between the two points.
    if (startValue_ > 0.03f) t -= 0.03f;
    t = eng::Mathf::Clamp01(t);
    const eng::Vector3 a = left->position();
    fx->transform()->SetPosition(a + (right->position() - a) * t);
}

eng::Routine ProgressAnimation::FillRoutine(float endValue, float duration) {
    HideFx();
    float timer = 0.0f;
    // Read before PlaceFx, which depends on startValue_.
    if (eng::Image* bar = progressImg.get()) startValue_ = bar->fillAmount();
    PlaceFx();
    if (eng::GameObject* fx = progressFx.get()) fx->SetActive(true);
    while (timer < duration) {
        timer += eng::Time::deltaTime();
        eng::Image* bar = progressImg.get();
        if (!bar) co_return;
        bar->SetFillAmount(startValue_ + eng::Mathf::Clamp01(timer / duration) * (endValue - startValue_));
        PlaceFx();
        co_await eng::NextFrame();
    }
    // Also covers a duration of zero or less, where the loop never runs.
    if (eng::Image* bar = progressImg.get()) bar->SetFillAmount(endValue);
    co_await eng::WaitSeconds(0.1f);
    HideFx();
}

eng::Routine ProgressAnimation::Flash() {
    if (eng::Image* bar = progressImg.get()) bar->SetColor(kFlashColor);
    co_await eng::WaitSeconds(0.2f);
    if (eng::Image* bar = progressImg.get()) bar->SetColor(kRestColor);
}
