/*
 * Computes tween progress from normalised time, by formula or from an animation curve. Both
 * overloads first force the time into 0 to 1, and the formulas rely on that for their exact end
 * tests and square roots. The In-Out shapes run a scaled In half below 0.5 and a scaled Out half
 * above, and the two meet at 0.5.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_curve.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

// Four parabolas of the same steepness, 7.5625 being 2.75 squared. Each shift centres an arc and
// each offset lifts its low point so that neighbours meet at 1: at t = 1 / 2.75 the first arc
// gives 1, and the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Phase shift of the elastic sine so that it meets 0 and 1 at the ends; an amplitude of 1 or less is taken
// as 1.
struct Elastic {
    float amplitude;
    float shift;
};

Elastic ElasticShape(float amplitude, float period) {
    // Written as a negated test so that NaN also lands here. It keeps the argument of asin below
    // at 1 or less. The shift of period / 4 is what asin(1) would give.
    if (!(amplitude > 1.0f)) return {1.0f, period / 4.0f};
    // Makes amplitude * sin(shift * 2pi / period) equal 1. An amplitude of 1.70158 with period 0.3
    // gives a shift of about 0.03.
    return {amplitude, period / kTwoPi * std::asin(1.0f / amplitude)};
}

}  // namespace

float EaseValue(Ease ease, float t, float s, float period) {
    // NaN has to go before the clamp, which would pass it through.
    if (std::isnan(t)) t = 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    if (!std::isfinite(s)) s = kDefaultOvershootOrAmplitude;
    // A period of 0 is left as it is; the elastic cases replace it with their own default.
    if (!std::isfinite(period) || period < 0.0f) period = kDefaultPeriod;

    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
        case Ease::Curve:
            return t;

        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Equals the first half at t = 0.5: -0.5 + 2 - 1 = 0.5.
            return -2.0f * t * t + 4.0f * t - 1.0f;

        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // u runs from -1 to 0 over the second half, so t = 0.75 gives u = -0.5 and a result of
            // 0.9375.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }

        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            // An even power loses the sign of u, so it is subtracted from 1 where the cubic and
            // quintic add it.
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 1.0f - 0.5f * u * u * u * u;
        }

        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }

        // The exponential families are exact at both ends (2^-10 would otherwise leave a small jump).
        case Ease::InExpo:
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));

        case Ease::InCirc:
            // The clamp keeps the root's argument from going negative, here and in the two cases
            // below.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }

        case Ease::InElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float p = period > 0.0f ? period : 0.3f;
            const Elastic e = ElasticShape(s, p);
            // As t nears 1 the sine nears -1 / amplitude, so the result nears 1 and joins the
            // exact end value.
            const float u = t - 1.0f;
            return -(e.amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - e.shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float p = period > 0.0f ? period : 0.3f;
            const Elastic e = ElasticShape(s, p);
            return e.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - e.shift) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float p = period > 0.0f ? period : 0.45f;
            const Elastic e = ElasticShape(s, p);
            // u runs from -1 to 1. At u = 0 the wave is -1 / amplitude, so both halves give 0.5
            // there for any amplitude.
            const float u = 2.0f * t - 1.0f;
            const float wave = std::sin((u - e.shift) * kTwoPi / p);
            if (u < 0.0f) return -0.5f * e.amplitude * std::pow(2.0f, 10.0f * u) * wave;
            return 0.5f * e.amplitude * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
        }

        case Ease::InBack:
            // Dips below 0 first: with s = 1.70158, t = 0.5 gives about -0.088. With s = 0 this is
            // the plain cubic.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Both halves must use the same k, though they meet at 0.5 whatever its value.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((k + 1.0f) * u - k);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }

        case Ease::InBounce:
            // The out bounce turned round in time and value.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached just by a value outside the enumerators, which then eases linearly.
    return t;
}

float EaseValue(const AnimationCurve& curve, float t) {
    if (std::isnan(t)) t = 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Checked before front() and back(), which need at least one key.
    if (curve.length() == 0) return t;
    const float start = curve.keys().front().time;
    const float end = curve.keys().back().time;
    // With keys from time 2 to 6, t = 0.25 reads the curve at 3. The value is not clamped, so a
    // curve may overshoot.
    return curve.Evaluate(start + (end - start) * t);
}

}  // namespace eng
