#pragma once
// The timing core of tweens and sequences. Game code holds the handles in tween.h; these classes are what the
// handles point at and what the tween targets derive from.
//
// A tween runs, in this order: its delay (once), then `loops` passes of `duration` seconds. Its start value
// is read when the delay is over (so a tween starts from wherever its target is at that moment), and a
// speed-based tween turns its speed into a duration at that same moment. Callbacks: OnStart once when it
// starts, OnUpdate after every change of value, OnStepComplete after each pass, OnComplete after the last
// pass, OnKill when it dies (completed or killed). A tween whose target or owner is gone dies silently: no
// callback at all, nothing read or written.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/tween/ease.h"

namespace eng {

class TweenManager;
class SequenceCore;

enum class LoopType {
    Restart,      // every pass runs from the start value to the end value
    Yoyo,         // odd passes run back from the end value to the start value
    Incremental,  // every pass continues from where the previous one ended
};

using TweenCallback = std::function<void()>;

// The tween facility's global defaults.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    float defaultOvershootOrAmplitude = kDefaultOvershootOrAmplitude;
    float defaultPeriod = kDefaultPeriod;
};

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- configuration (taken into account until the tween starts, ease and callbacks at any time) ----
    float delay = 0.0f;
    // Seconds per pass, or units (degrees, characters) per second when speed-based, until the tween starts.
    float duration = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshootOrAmplitude = kDefaultOvershootOrAmplitude;
    float period = kDefaultPeriod;
    std::shared_ptr<const AnimationCurve> easeCurve;
    bool speedBased = false;
    bool relative = false;
    bool unscaledTime = false;
    // Where an unset ease is looked up when the tween starts; null reads the built-in default.
    const TweenSettings* settings = nullptr;

    // Identity used by kill-by-target; never dereferenced.
    const void* target = nullptr;
    // When set and false, the tween dies silently before touching its target.
    std::function<bool()> targetAlive;
    // Binds the tween to a scene object (its target, or the behaviour whose members its getter, setter and
    // callbacks use): once any linked object is destroyed the tween dies silently. A null owner counts as
    // one already gone.
    void Link(const Object* owner);

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state ----
    bool active() const { return active_; }
    bool started() const { return started_; }
    bool complete() const { return complete_; }
    bool nested() const { return parent_ != nullptr; }
    int completedLoops() const { return completedLoops_; }
    // Seconds played since the delay ended, over all passes.
    double elapsed() const { return elapsed_; }
    double elapsedDelay() const { return elapsedDelay_; }
    // One pass in seconds; for a speed-based tween that has not started yet this is not known and reads 0.
    float PassDuration() const;
    // All passes; infinity for endless loops.
    double FullDuration() const;
    virtual bool IsSequence() const { return false; }

    // Advances by `dt` seconds of its own clock: the delay first, then the passes. Top-level tweens only.
    void Advance(double dt);
    // Moves the play head to `elapsed` seconds after the delay. `forward` fires OnStepComplete/OnComplete
    // for passes finished on the way; a backward move fires only OnUpdate.
    virtual void Goto(double elapsed, bool forward);
    // Completes (when asked) and then kills: OnComplete only with `complete`, OnKill in both cases.
    void Kill(bool complete);
    // Back to the start of the first pass (used by sequences that restart); fires nothing.
    virtual void Rewind();

protected:
    friend class TweenManager;
    friend class SequenceCore;

    // Reads the start value and works out the change. False when the target is already gone.
    virtual bool Capture() = 0;
    // Writes the value at `progress` (the eased fraction of the pass) of pass `increment` of incremental
    // loops.
    virtual void Apply(float progress, int increment) = 0;
    // The size of the change, for speed-based tweens (units, degrees or characters).
    virtual float ChangeSize() const { return 0.0f; }
    // Start-up on first use; false when the tween died instead.
    virtual bool EnsureStarted();
    // Plays to the end of the pass in progress (completing an endless tween). False when the tween died.
    virtual bool FinishCurrentPass();

    // Start-up when the delay is over: capture, fix the duration, OnStart. False when the tween died.
    bool Startup();
    bool TargetGone();
    virtual void DieSilently();
    float EaseAt(float t) const;
    // Runs a callback and reports whether the tween is still alive afterwards.
    bool Fire(const TweenCallback& callback);
    void ClearCallbacks();

    bool active_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool delayDone_ = false;
    double elapsedDelay_ = 0.0;
    double elapsed_ = 0.0;
    int completedLoops_ = 0;
    float passDuration_ = 0.0f;
    SequenceCore* parent_ = nullptr;
    std::vector<Ref<const Object>> links_;
};

// Children run on the sequence's time line: append puts an item after everything so far, join beside the
// previous item, insert at a given time. The sequence itself eases linearly unless told otherwise. Inserted
// callbacks fire when the play head passes them forwards (also at time 0, and on every restarted pass).
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    bool IsSequence() const override { return true; }

    // These refuse (with a warning) once the sequence has started, and refuse tweens that already run, sit in
    // a sequence or are dead.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(float time, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(float interval);
    bool AppendCallback(TweenCallback callback);
    bool InsertCallback(float time, TweenCallback callback);

    // Kills (and optionally completes) the children whose target is `target`; the sequence goes on.
    int KillChildren(const void* target, bool complete);
    void KillAllChildren();

    void Goto(double elapsed, bool forward) override;
    void Rewind() override;
    double timelineLength() const { return length_; }

protected:
    bool Capture() override { return true; }
    bool FinishCurrentPass() override;
    bool EnsureStarted() override;
    void DieSilently() override;
    void Apply(float, int) override {}

private:
    struct Item {
        double start = 0.0;
        double end = 0.0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        TweenCallback callback;
    };

    bool CanAdd(const std::shared_ptr<TweenCore>& tween, const char* what);
    bool Place(double start, const std::shared_ptr<TweenCore>& tween);
    // Moves the time line's play head within one pass, from position_ to `to`.
    bool MoveTimeline(double to, bool fire, bool includeStart);
    // One stretch of MoveTimeline with no start or end strictly inside it.
    bool MoveSpan(double to, bool fire, bool includeStart);
    double TimelineAt(double local, bool backwards) const;

    std::vector<Item> items_;
    double length_ = 0.0;
    double lastStart_ = 0.0;
    double position_ = 0.0;  // play head on the time line within the current pass
    bool passFresh_ = true;  // nothing of the current pass has run yet
};

// Arithmetic used by value tweens; specialised for the types that need more than + - *.
template <typename T>
struct TweenValueOps {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float s) { return a * s; }
    static float Size(const T& a);
};

template <>
inline float TweenValueOps<float>::Size(const float& a) {
    return a < 0.0f ? -a : a;
}
template <>
inline float TweenValueOps<Vector2>::Size(const Vector2& a) {
    return a.magnitude();
}
template <>
inline float TweenValueOps<Vector3>::Size(const Vector3& a) {
    return a.magnitude();
}
template <>
inline float TweenValueOps<Vector4>::Size(const Vector4& a) {
    return a.magnitude();
}
template <>
inline float TweenValueOps<Color>::Size(const Color& a) {
    return static_cast<Vector4>(a).magnitude();
}

// A value read through a getter and written through a setter.
template <typename T>
class ValueTweener : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};

    const T& startValue() const { return start_; }
    const T& changeValue() const { return change_; }

protected:
    bool Capture() override {
        start_ = getter ? getter() : T{};
        change_ = relative ? endValue : TweenValueOps<T>::Sub(endValue, start_);
        return true;
    }
    void Apply(float progress, int increment) override {
        T value = TweenValueOps<T>::Add(start_, TweenValueOps<T>::Scale(change_, progress + increment));
        if (setter) setter(value);
    }
    float ChangeSize() const override { return TweenValueOps<T>::Size(change_); }

    T start_{};
    T change_{};
};

// Types a text: the end text's first characters replace those of the start text as the tween runs.
class TextTweener final : public TweenCore {
public:
    std::function<std::string()> getter;
    std::function<void(const std::string&)> setter;
    std::string endValue;
    bool richText = true;

protected:
    bool Capture() override;
    void Apply(float progress, int increment) override;
    float ChangeSize() const override;

private:
    std::string start_;
};

}  // namespace eng
