#pragma once
// The tip jar of the New Factory's vault. For now it carries the tip it holds, the tap that pays it out and
// what the task rows ask: whether the New Factory vault's jar shows its tip.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class VaultTip : public BaseBehavior {
public:
    // The New Factory vault's jar, set by that vault; empty in a scene without one.
    static inline eng::Ref<VaultTip> newFactoryTip;

    // The tip in the jar.
    float curTip = 0.0f;
    // The money model, shown while the jar holds a tip.
    eng::Ref<eng::GameObject> tipModel;

    // Pays the tip as money at the jar with the money sound and burst, empties the jar and reports one
    // collected tip.
    void ClickGetTip();

    // The New Factory vault's jar shows its tip (its money model is active).
    static bool IsCanClick() {
        const VaultTip* jar = newFactoryTip.get();
        const eng::GameObject* model = jar ? jar->tipModel.get() : nullptr;
        return model && model->activeInHierarchy();
    }
};
