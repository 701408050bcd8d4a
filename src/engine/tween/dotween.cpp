/*
 * Gives callers one entry to the tween manager of the running engine. Manager() creates that
 * manager on first use and hooks its update into the frame; the other functions go through it, so
 * the first tween, setting or kill is enough to start the service. The To overloads differ just in
 * value type and share MakeTo.
 */
#include "engine/tween/dotween.h"

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace eng {

namespace {

// Per-engine state: the manager and its place in the frame.
struct TweenService {
    // The frame system holds a reference to this struct, so it has to stay at one address while
    // the engine runs its systems.
    TweenManager manager;
    bool scheduled = false;
};

// T is named by the caller and picks the tweener; the getter and setter types are deduced. No
// target is set here, so a caller who wants one has to add it to the returned tween.
template <typename T, typename G, typename S>
Tween MakeTo(G getter, S setter, const T& endValue, float duration) {
    TweenManager& manager = DOTween::Manager();
    auto tween = manager.Make<ValueTweener<T>>();
    tween->getter = std::move(getter);
    // The wrapper fits a by-value setter to the const reference the tweener passes, and skips an
    // empty function, which would throw when called.
    tween->setter = [set = std::move(setter)](const T& value) {
        if (set) set(value);
    };
    tween->endValue = endValue;
    tween->duration = duration;
    return Tween(tween);
}

}  // namespace

TweenManager& DOTween::Manager() {
    Engine* engine = Engine::Current();
    if (!engine) {
        // One static manager serves every call made without an engine, so callers get a valid
        // reference and need no check.
        static TweenManager detached;
        static bool warned = false;
        if (!warned) {
            Log::Warning("tween: no engine runs; tweens made now never advance");
            warned = true;
        }
        return detached;
    }
    TweenService& service = engine->Service<TweenService>();
    // Registered once per engine; a second registration would advance each tween twice per frame.
    if (!service.scheduled) {
        service.scheduled = true;
        engine->AddSystem(FramePhase::Tweens, [&service] {
            service.manager.Update(Time::deltaTime(), Time::unscaledDeltaTime());
        });
    }
    return service.manager;
}

TweenSettings& DOTween::settings() {
    return Manager().settings;
}

eng::Sequence DOTween::Sequence() {
    return Manager().NewSequence();
}

int DOTween::Kill(const void* target, bool complete) {
    // Returns before Manager(), so a null target neither creates the service nor logs the warning.
    if (!target) return 0;
    return Manager().Kill(target, complete);
}

int DOTween::KillAll(bool complete) {
    return Manager().KillAll(complete);
}

bool DOTween::IsTweening(const void* target) {
    return target && Manager().IsTweening(target);
}

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration) {
    return MakeTo<float>(std::move(getter), std::move(setter), endValue, duration);
}
Tween DOTween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                  float duration) {
    return MakeTo<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
Tween DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration) {
    return MakeTo<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
Tween DOTween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                  float duration) {
    return MakeTo<Color>(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace eng
