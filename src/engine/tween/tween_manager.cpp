#include <algorithm>

#include "engine/tween/tween.h"

namespace eng {

TweenManager::~TweenManager() {
    // Callbacks may hold handles to their own tween; dropping them breaks those cycles.
    for (auto& tween : tweens_) tween->DieSilently();
}

void TweenManager::Register(const std::shared_ptr<TweenCore>& tween) {
    tween->settings = &settings;
    tween->overshootOrAmplitude = settings.defaultOvershootOrAmplitude;
    tween->period = settings.defaultPeriod;
    tweens_.push_back(tween);
}

Sequence TweenManager::NewSequence() {
    return Sequence(Make<SequenceCore>());
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // New tweens are pushed while this runs; they wait for the next frame. Nothing is erased until the end,
    // so the raw pointers stay valid (the vector owns every tween through the pass).
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (!tween->active() || tween->nested()) continue;
        tween->Advance(tween->unscaledTime ? unscaledDeltaTime : deltaTime);
        if (tween->active() && tween->complete()) tween->Kill(false);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active() || t->nested(); });
}

int TweenManager::Kill(const void* target, bool complete) {
    int killed = 0;
    // Index loop: completing a tween may start new ones.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i];
        if (!tween->active() || tween->nested()) continue;
        if (tween->IsSequence()) killed += static_cast<SequenceCore&>(*tween).KillChildren(target, complete);
        if (tween->active() && tween->target == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i];
        if (!tween->active() || tween->nested()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return t->active() && !t->nested(); }));
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<TweenCore>& t) {
        return t->active() && !t->nested() && t->target == target;
    });
}

}  // namespace eng
