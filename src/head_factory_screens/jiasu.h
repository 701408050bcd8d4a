#pragma once
// The Head Factory's production speed boost: for a number of seconds (120 by default) the hub's speed factor
// is 2, the cow buildings and the press re-read their speeds, the boost's effect objects (the speed pickups
// over workers and vehicles among them) show from 0.1 s after the start, and the early stations' "waiting"
// bubbles are hidden. A new start while it runs restarts the count with the new length.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class shuju;

class jiasu : public BaseBehavior {
public:
    static constexpr int kDefaultSeconds = 120;
    static constexpr float kEffectDelay = 0.1f;

    bool kaiguan = false;
    // Seconds since the boost started.
    float time = 0.0f;
    int effectTime = kDefaultSeconds;
    // Shown while the boost runs; the speed pickups add themselves.
    std::vector<eng::Ref<eng::GameObject>> texiao;
    eng::Ref<::shuju> sj;
    // The offer button (with its pop-up controller) and the countdown.
    eng::Ref<eng::GameObject> jiasubut;
    eng::Ref<eng::GameObject> jiasujishi;

    // The scene's boost runs (the units hide their complaint bubbles then).
    static bool Running();

    void Update() override;
    // Starts or restarts the boost for that many seconds.
    void jiasua(int seconds);
    // The cow buildings' and the press lines' speeds, read again.
    void UpdateAttribute();
    void jiasuaUI();

private:
    ::shuju* Hub() const;
    void ShowEffects(bool shown);
};
