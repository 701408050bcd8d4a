/*
 * Moves one property of an object along a time curve. OnEnable, a delayed Invoke or a direct call
 * starts Forward, which evaluates the curve frame by frame and hands each value to Apply; Backward
 * walks the same curve down to time zero and then deactivates the object. The curve, the animation
 * type and the start and target values are shared fields read on each frame, so changing them
 * during a run takes effect at once.
 */
#include "screens/ui_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

eng::WrapMode WrapOf(AnimationMoveType type) {
    switch (type) {
        case AnimationMoveType::PingPong:
            return eng::WrapMode::PingPong;
        case AnimationMoveType::Loop:
            return eng::WrapMode::Loop;
        case AnimationMoveType::Clamp:
            break;
    }
    return eng::WrapMode::Clamp;
}

// This is the length of a Clamp run in seconds; a curve without keys counts as 0.
float LastKeyTime(const eng::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

}  // namespace

void UIAnimation::OnEnable() {
    if (!enable) return;
    // Has to be set before the run starts: for PingPong and Loop, Forward evaluates far past the
    // last key, and the wrap mode is what folds that time back into the curve.
    animationCurveShow.postWrapMode = WrapOf(animationMoveType);
    ShowUIAnimaition();
}

void UIAnimation::ShowUIAnimaition() {
    StartCoroutine(Forward());
}

void UIAnimation::InvertedUIAnimation() {
    StartCoroutine(Backward());
}

void UIAnimation::HideUI() {
    StartCoroutine(HideNextFrame());
}

void UIAnimation::ShowAnimation(float waitTime) {
    if (!gameObject()->activeSelf()) return;
    // The reference is looked up again when the delay is over, since the component may be gone by
    // then.
    eng::Ref<UIAnimation> self = this;
    Invoke(
        [self] {
            if (UIAnimation* a = self.get()) a->ShowUIAnimaition();
        },
        waitTime);
}

void UIAnimation::SetAnimationCurve(const eng::AnimationCurve& curve, bool play) {
    animationCurveShow = curve;
    if (play) ShowAnimation(0.0f);
}

void UIAnimation::SetAnimationCurve(const eng::AnimationCurve& curve, AnimationType type,
                                    eng::Vector3 initial, eng::Vector3 target, bool play, float delayTime) {
    animationCurveShow = curve;
    animationType = type;
    initialV3 = initial;
    targetV3 = target;
    if (!play) return;
    eng::Ref<UIAnimation> self = this;
    Invoke(
        [self] {
            if (UIAnimation* a = self.get()) a->ShowUIAnimaition();
        },
        delayTime);
}

void UIAnimation::Apply(float v) {
    // Not clamped, so a curve can overshoot: from x 0 to x 100, a value of 1.2 gives 120. Alpha
    // and colour use the clamped t below and stop at their target.
    const eng::Vector3 blended = initialV3 + (targetV3 - initialV3) * v;
    const float t = eng::Mathf::Clamp01(v);
    eng::Transform* tr = transform();
    switch (animationType) {
        case AnimationType::AnchoredPosition:
            if (eng::RectTransform* rect = eng::AsRect(tr)) rect->SetAnchoredPosition({blended.x, blended.y});
            break;
        case AnimationType::Position:
            tr->SetPosition(blended);
            break;
        case AnimationType::LocalPositon:
            tr->SetLocalPosition(blended);
            break;
        case AnimationType::LocalScale:
            tr->SetLocalScale(blended);
            break;
        case AnimationType::LocalRotation:
            tr->SetEulerAngles(blended);
            break;
        case AnimationType::Alpha:
            if (eng::Image* image = GetComponent<eng::Image>()) {
                eng::Color c = image->color();
                c.a = initialAlpha + t * (targetAlpha - initialAlpha);
                image->SetColor(c);
            }
            break;
        case AnimationType::Color: {
            const eng::Color c = startColor + (endColor - startColor) * t;
            if (eng::Image* image = GetComponent<eng::Image>()) image->SetColor(c);
            if (eng::Text* text = GetComponent<eng::Text>()) text->SetColor(c);
            break;
        }
    }
}

eng::Routine UIAnimation::Forward() {
    // Fewer than two keys span no time, so nothing is applied and the property keeps its value.
    if (animationCurveShow.length() < 2) co_return;
    const float end =
        animationMoveType == AnimationMoveType::Clamp ? LastKeyTime(animationCurveShow) : kEndlessSeconds;
    float elapsed = 0.0f;
    // Time advances before the evaluation, so the last pass usually lands a little beyond the
    // final key; a Clamp curve holds its last value there, which makes the run finish on it.
    while (elapsed < end) {
        elapsed += eng::Time::deltaTime();
        Apply(animationCurveShow.Evaluate(elapsed));
        co_await eng::NextFrame();
    }
}

eng::Routine UIAnimation::Backward() {
    if (animationCurveShow.length() < 2) {
        eng::Log::Warning("时间过短");
        co_return;
    }
    // An endless curve has no end to run back from. Both early exits leave the object active.
    if (animationMoveType != AnimationMoveType::Clamp) {
        eng::Log::Warning("AnimationType类型不对");
        co_return;
    }
    float remaining = LastKeyTime(animationCurveShow);
    // The last pass can evaluate just below zero: with 0.01 seconds left and a frame of 0.016 the
    // time is -0.006, so the curve's behaviour before its first key sets the final value.
    while (remaining > 0.0f) {
        remaining -= eng::Time::deltaTime();
        // Every property, world position included, takes the value the forward run gives at that time.
        Apply(animationCurveShow.Evaluate(remaining));
        co_await eng::NextFrame();
    }
    gameObject()->SetActive(false);
}

eng::Routine UIAnimation::HideNextFrame() {
    co_await eng::NextFrame();
    gameObject()->SetActive(false);
}
