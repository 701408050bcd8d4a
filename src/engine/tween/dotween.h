#pragma once
// The tween facility of the current engine: its settings (the global default ease), kill-by-target and the
// generic tweens by getter and setter. Tweens advance in the engine's tween phase (after routines, before
// animators), on scaled frame time unless a tween asks for unscaled time.
//
//   eng::DOTween::settings().defaultEase = eng::Ease::OutQuad;
//   eng::DOTween::Kill(transform);                   // stops every tween of that target where it is
//   // Linked to the behaviour whose members it uses: the tween dies (silently) with it.
//   eng::DOTween::To([this] { return fill; }, [this](float v) { fill = v; }, 0.9f, 2.0f).SetLink(this);
//   eng::Sequence s = eng::DOTween::Sequence();

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace eng {

namespace DOTween {

// The current engine's tween manager (one per engine, made on first use). Without an engine, a manager that
// is never updated (logged once).
TweenManager& Manager();
TweenSettings& settings();

eng::Sequence Sequence();

// Every tween (and nested tween) of the target; returns how many. Without `complete` nothing completes.
int Kill(const void* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const void* target);

// Scene objects are known by their Object address, whatever pointer type the caller holds.
template <typename T>
requires std::is_base_of_v<Object, T>
int Kill(T* target, bool complete = false) {
    return Kill(static_cast<const void*>(static_cast<const Object*>(target)), complete);
}
template <typename T>
int Kill(const Ref<T>& target, bool complete = false) {
    return Kill(target.get(), complete);
}
template <typename T>
requires std::is_base_of_v<Object, T>
bool IsTweening(T* target) {
    return IsTweening(static_cast<const void*>(static_cast<const Object*>(target)));
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
         float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
         float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);

}  // namespace DOTween

// Short for DOTween::Kill(target, complete), as called on a target.
template <typename T>
int DOKill(T&& target, bool complete = false) {
    return DOTween::Kill(std::forward<T>(target), complete);
}

}  // namespace eng
