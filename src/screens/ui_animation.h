#pragma once
// Animates one property of its object (anchored position, world or local position, local scale, world
// rotation, image alpha or image and text colour) along a curve that maps time to a blend factor between a
// start and a target value. Plays each time its object is enabled; can replay after a delay, run backwards
// and then hide the object, or hide the object one frame later.

#include "engine/anim/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/dairy_enum.h"

#define DAIRY_ANIMATION_TYPE(X, E) \
    X(E, AnchoredPosition, 0)      \
    X(E, Position, 1)              \
    X(E, LocalPositon, 2)          \
    X(E, LocalScale, 3)            \
    X(E, LocalRotation, 4)         \
    X(E, Alpha, 5)                 \
    X(E, Color, 6)
DAIRY_ENUM(AnimationType, int32_t, DAIRY_ANIMATION_TYPE);

#define DAIRY_ANIMATION_MOVE_TYPE(X, E) \
    X(E, Clamp, 0)                      \
    X(E, PingPong, 1)                   \
    X(E, Loop, 2)
DAIRY_ENUM(AnimationMoveType, int32_t, DAIRY_ANIMATION_MOVE_TYPE);

class UIAnimation : public BaseBehavior {
public:
    // A looping or ping-pong curve plays this long.
    static constexpr float kEndlessSeconds = 999.0f;

    eng::AnimationCurve animationCurveShow;
    AnimationType animationType = AnimationType::Position;
    AnimationMoveType animationMoveType = AnimationMoveType::Clamp;
    eng::Vector3 initialV3;
    eng::Vector3 targetV3;
    eng::Color startColor;
    eng::Color endColor;
    float initialAlpha = 0.0f;
    float targetAlpha = 0.0f;
    // Play when the object is enabled.
    bool enable = true;

    void OnEnable() override;

    void ShowUIAnimaition();
    // Plays the curve from its end back to its start, then deactivates the object; only for Clamp.
    void InvertedUIAnimation();
    // Deactivates the object one frame later.
    void HideUI();
    // Schedules ShowUIAnimaition after waitTime seconds when the object itself is active.
    void ShowAnimation(float waitTime);
    void SetAnimationCurve(const eng::AnimationCurve& curve, bool play);
    // Replaces curve, type and vectors; with play, schedules ShowUIAnimaition after delayTime seconds.
    void SetAnimationCurve(const eng::AnimationCurve& curve, AnimationType type, eng::Vector3 initial,
                           eng::Vector3 target, bool play, float delayTime);

    // The property at curve value v (the vector types continue the line below 0 and above 1).
    void Apply(float v);

private:
    eng::Routine Forward();
    eng::Routine Backward();
    eng::Routine HideNextFrame();
};
