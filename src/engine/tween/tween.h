#pragma once
// Handles to tweens and sequences, and the manager that runs them once per frame.
//
//   eng::Tween move = manager.To<float>(get, set, 10.0f, 2.0f).SetEase(eng::Ease::OutBack).OnComplete(done);
//   move.Kill();             // stops where it is; OnKill runs, OnComplete does not
//   move.Kill(true);         // jumps to the end first; OnComplete, then OnKill
//
// A handle stays safe to use after its tween has died: every call on it then does nothing and IsActive() is
// false. Handles are cheap to copy; keep one in a field to kill a running tween before starting the next.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween_core.h"

namespace eng {

template <typename Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Self& SetEase(Ease ease) {
        if (Live()) {
            core_->ease = ease;
            core_->easeCurve.reset();
        }
        return self();
    }
    Self& SetEase(Ease ease, float overshoot) {
        if (Live()) core_->overshootOrAmplitude = overshoot;
        return SetEase(ease);
    }
    Self& SetEase(Ease ease, float amplitude, float period) {
        if (Live()) {
            core_->overshootOrAmplitude = amplitude;
            core_->period = period;
        }
        return SetEase(ease);
    }
    Self& SetEase(const AnimationCurve& curve) {
        if (Live()) {
            core_->ease = Ease::Curve;
            core_->easeCurve = std::make_shared<const AnimationCurve>(curve);
        }
        return self();
    }
    // Loops 0 counts as 1; -1 (or any negative count) loops for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (Live()) {
            core_->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            core_->loopType = type;
        }
        return self();
    }
    Self& SetDelay(float seconds) {
        if (Live()) core_->delay = seconds;
        return self();
    }
    // The duration argument becomes a speed: units (degrees, characters) per second.
    Self& SetSpeedBased(bool speedBased = true) {
        if (Live()) core_->speedBased = speedBased;
        return self();
    }
    // The end value is taken as an offset from the start value.
    Self& SetRelative(bool relative = true) {
        if (Live()) core_->relative = relative;
        return self();
    }
    // True: runs on unscaled (real) frame time, unaffected by the time scale.
    Self& SetUpdate(bool unscaledTime) {
        if (Live()) core_->unscaledTime = unscaledTime;
        return self();
    }
    // The key that DOTween::Kill(target) finds the tween by. A scene object given as the target is also
    // linked (see SetLink).
    Self& SetTarget(const void* target) {
        if (Live()) core_->target = target;
        return self();
    }
    template <typename T>
    requires std::is_base_of_v<Object, T> Self& SetTarget(T* target) {
        SetLink(target);
        return SetTarget(static_cast<const void*>(static_cast<const Object*>(target)));
    }
    // Binds the tween to its owner: once the owner is destroyed the tween dies silently, so a getter, setter
    // or callback that uses the owner's members never runs on a freed object. Give every tween by getter and
    // setter the behaviour (or object) its lambdas capture; the builders of the target tweens (DOMove,
    // DOFade, ...) link their target themselves. Several links may be set; any one gone ends the tween.
    Self& SetLink(const Object* owner) {
        if (Live()) core_->Link(owner);
        return self();
    }
    Self& OnStart(TweenCallback callback) { return Set(&TweenCore::onStart, std::move(callback)); }
    Self& OnUpdate(TweenCallback callback) { return Set(&TweenCore::onUpdate, std::move(callback)); }
    Self& OnStepComplete(TweenCallback callback) {
        return Set(&TweenCore::onStepComplete, std::move(callback));
    }
    Self& OnComplete(TweenCallback callback) { return Set(&TweenCore::onComplete, std::move(callback)); }
    Self& OnKill(TweenCallback callback) { return Set(&TweenCore::onKill, std::move(callback)); }

    void Kill(bool complete = false) {
        if (Live()) {
            auto keep = core_;  // the callbacks may drop the last other reference
            keep->Kill(complete);
        }
    }

    bool IsActive() const { return Live(); }
    explicit operator bool() const { return Live(); }
    bool IsComplete() const { return core_ && core_->complete(); }
    // Whether the delay is over and the tween has begun to move its target.
    bool IsStarted() const { return core_ && core_->started(); }
    float Delay() const { return core_ ? core_->delay : 0.0f; }
    // Seconds of one pass, or of all passes (infinity for endless loops).
    float Duration(bool includeLoops = true) const {
        if (!core_) return 0.0f;
        return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->PassDuration();
    }
    // Seconds played since the delay: in all, or within the current pass.
    float Elapsed(bool includeLoops = true) const {
        if (!core_) return 0.0f;
        if (includeLoops) return static_cast<float>(core_->elapsed());
        const double pass = core_->PassDuration();
        if (core_->complete()) return static_cast<float>(pass);
        return static_cast<float>(core_->elapsed() - core_->completedLoops() * pass);
    }
    int CompletedLoops() const { return core_ ? core_->completedLoops() : 0; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.core_ == b.core_; }

protected:
    bool Live() const { return core_ && core_->active(); }
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(TweenCallback TweenCore::*slot, TweenCallback callback) {
        if (Live()) (*core_).*slot = std::move(callback);
        return self();
    }

    std::shared_ptr<TweenCore> core_;
};

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;

    operator Tween() const { return Tween(core_); }

    // Each of these logs a warning and does nothing once the sequence has started, or for a tween that
    // is already running, dead or in another sequence.
    template <typename T>
    Sequence& Append(const TweenHandle<T>& tween) {
        if (auto* s = Seq()) s->Append(tween.core());
        return *this;
    }
    template <typename T>
    Sequence& Join(const TweenHandle<T>& tween) {
        if (auto* s = Seq()) s->Join(tween.core());
        return *this;
    }
    template <typename T>
    Sequence& Insert(float atPosition, const TweenHandle<T>& tween) {
        if (auto* s = Seq()) s->Insert(atPosition, tween.core());
        return *this;
    }
    Sequence& AppendInterval(float interval) {
        if (auto* s = Seq()) s->AppendInterval(interval);
        return *this;
    }
    Sequence& AppendCallback(TweenCallback callback) {
        if (auto* s = Seq()) s->AppendCallback(std::move(callback));
        return *this;
    }
    Sequence& InsertCallback(float atPosition, TweenCallback callback) {
        if (auto* s = Seq()) s->InsertCallback(atPosition, std::move(callback));
        return *this;
    }

private:
    SequenceCore* Seq() const { return Live() ? static_cast<SequenceCore*>(core_.get()) : nullptr; }
};

// Runs the tweens of one engine. Tweens start on the first update after they are made; one made by a
// callback during an update starts on the next.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenSettings settings;

    // Takes a new tween into the manager (tween targets use this) and gives it the current defaults.
    void Register(const std::shared_ptr<TweenCore>& tween);

    template <typename TCore>
    std::shared_ptr<TCore> Make() {
        auto tween = std::make_shared<TCore>();
        Register(tween);
        return tween;
    }

    // A tween of any value through a getter and a setter.
    template <typename T, typename Getter, typename Setter>
    Tween To(Getter getter, Setter setter, const T& endValue, float duration) {
        auto tween = Make<ValueTweener<T>>();
        tween->getter = std::move(getter);
        tween->setter = std::move(setter);
        tween->endValue = endValue;
        tween->duration = duration;
        return Tween(tween);
    }

    Sequence NewSequence();

    // One frame: tweens on scaled time advance by `deltaTime`, the others by `unscaledDeltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every tween whose target is `target` (also inside sequences); returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Top-level tweens and sequences that are alive.
    int ActiveCount() const;
    bool IsTweening(const void* target) const;

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace eng
