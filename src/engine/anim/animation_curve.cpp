/*
 * Evaluates and edits float curves whose keys are sorted by time. Evaluate folds a time outside
 * the key range back inside with the wrap mode of that side, then EvaluateInside finds the segment
 * and blends its two keys. The binary searches rely on sorted, finite key times, which the
 * constructor and AddKey keep up.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool KeyBefore(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Maps a time outside [start, end] back inside it according to the wrap mode.
float Wrap(float time, float start, float end, WrapMode mode) {
    const float span = end - start;
    // A range without length cannot be repeated: fmod by 0 would give NaN.
    if (mode == WrapMode::Clamp || !(span > 0.0f)) return std::clamp(time, start, end);
    float offset = std::fmod(time - start, span);
    // fmod keeps the sign of its first argument. For keys from 0 to 2, time -0.5 gives offset
    // -0.5, which becomes 1.5.
    if (offset < 0.0f) offset += span;
    if (mode == WrapMode::Loop) return start + offset;
    // Ping-pong: even passes run forwards, odd passes backwards.
    const float pass = std::floor((time - start) / span);
    // For keys from 0 to 2, time 2.5 is in pass 1 with offset 0.5, so it runs backwards and maps
    // to 1.5.
    const bool backwards = std::fmod(std::fabs(pass), 2.0f) == 1.0f;
    return backwards ? end - offset : start + offset;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    keys_.erase(
        std::remove_if(keys_.begin(), keys_.end(), [](const Keyframe& k) { return !std::isfinite(k.time); }),
        keys_.end());
    // Stable, so keys given for the same time keep their order and form a jump; at exactly that
    // time the last of them counts.
    std::stable_sort(keys_.begin(), keys_.end(), KeyBefore);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails both range comparisons below, so it is answered here with the first key's value.
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    if (time < start)
        time = Wrap(time, start, end, preWrapMode);
    else if (time > end)
        time = Wrap(time, start, end, postWrapMode);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // First key whose time is above `time`; the segment runs from the key before it.
    auto upper = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (upper == keys_.begin()) return keys_.front().value;
    if (upper == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(upper - 1);
    const Keyframe& b = *upper;
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    // The step holds a's value up to b; b's own value begins exactly at b's time.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 only h00 is 1 and at t = 1 only h01 is, so the curve meets both keys. The tangents
    // are multiplied by the span because they are slopes per second, while t runs from 0 to 1.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, KeyBefore);
    if (at != keys_.end() && at->time == key.time) return -1;
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length() || !std::isfinite(key.time)) return -1;
    // Checked before the erase, so a refused move leaves the curve as it was.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

}  // namespace eng
