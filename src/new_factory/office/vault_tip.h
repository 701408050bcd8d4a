#pragma once
// The tip jar of a vault (both worlds): it fills over maxTime seconds, shows from showTime on, and a tap
// pays the part filled of the maximum tip as money at the jar. The timer starts at 0 with every scene.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class ParticleSystem;
}

class VaultTip : public BaseBehavior {
public:
    // The jar itself; its collider carries the tag "VaultTip".
    eng::Ref<eng::GameObject> model;
    eng::Ref<eng::ParticleSystem> moneyFx;
    float maxTime = 180.0f;
    float showTime = 60.0f;
    float m_fTimer = 0.0f;
    float m_fMaxTip = 100.0f;

    // The jar that woke last.
    static inline eng::Ref<VaultTip> instance;

    void Awake() override;
    void Update() override;

    // Pays m_fTimer / maxTime of the maximum tip at the jar, with the money sound and burst, empties the jar
    // and reports one collected tip.
    void ClickGetTip();
    void UpdateMaxTip(float value) { m_fMaxTip = value; }
    bool CanClickStatus() const;
    // The task panel asks whether the last woken jar shows.
    static bool IsCanClick();
    // The money a tap would pay now; 0 for a jar without a time span.
    float CurrentTip() const;
};
