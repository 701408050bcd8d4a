#pragma once
// Ease functions: map the normalised time of a tween (0 to 1) to its progress (0 to 1, may overshoot).

#include "engine/platform/enum_table.h"

namespace eng {

class AnimationCurve;

enum class Ease {
    Unset = 0,  // use the global default ease
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Curve,  // progress read from an animation curve
};

// Back overshoot, and elastic amplitude when above 1.
inline constexpr float kDefaultOvershootOrAmplitude = 1.70158f;
// Elastic period in normalised time; 0 picks 0.3 (0.45 for InOutElastic).
inline constexpr float kDefaultPeriod = 0.0f;

// `t` is clamped to [0, 1]. Unset behaves as Linear here (the caller resolves the default); Curve needs the
// overload that takes the curve.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershootOrAmplitude,
                float period = kDefaultPeriod);
// Evaluates the curve over its key range: t = 0 reads the first key's time, t = 1 the last key's. A curve
// without keys gives linear progress.
float EaseValue(const AnimationCurve& curve, float t);

}  // namespace eng

ENG_ENUM_TABLE(
    eng::Ease, {eng::Ease::Unset, "Unset"}, {eng::Ease::Linear, "Linear"}, {eng::Ease::InSine, "InSine"},
    {eng::Ease::OutSine, "OutSine"}, {eng::Ease::InOutSine, "InOutSine"}, {eng::Ease::InQuad, "InQuad"},
    {eng::Ease::OutQuad, "OutQuad"}, {eng::Ease::InOutQuad, "InOutQuad"}, {eng::Ease::InCubic, "InCubic"},
    {eng::Ease::OutCubic, "OutCubic"}, {eng::Ease::InOutCubic, "InOutCubic"}, {eng::Ease::InQuart, "InQuart"},
    {eng::Ease::OutQuart, "OutQuart"}, {eng::Ease::InOutQuart, "InOutQuart"}, {eng::Ease::InQuint, "InQuint"},
    {eng::Ease::OutQuint, "OutQuint"}, {eng::Ease::InOutQuint, "InOutQuint"}, {eng::Ease::InExpo, "InExpo"},
    {eng::Ease::OutExpo, "OutExpo"}, {eng::Ease::InOutExpo, "InOutExpo"}, {eng::Ease::InCirc, "InCirc"},
    {eng::Ease::OutCirc, "OutCirc"}, {eng::Ease::InOutCirc, "InOutCirc"}, {eng::Ease::InElastic, "InElastic"},
    {eng::Ease::OutElastic, "OutElastic"}, {eng::Ease::InOutElastic, "InOutElastic"},
    {eng::Ease::InBack, "InBack"}, {eng::Ease::OutBack, "OutBack"}, {eng::Ease::InOutBack, "InOutBack"},
    {eng::Ease::InBounce, "InBounce"}, {eng::Ease::OutBounce, "OutBounce"},
    {eng::Ease::InOutBounce, "InOutBounce"}, {eng::Ease::Curve, "Curve"});
