#pragma once
// A dirt spot of the Head Factory that a tap cleans. For now it carries its dirty state and the cleaning:
// the stain goes with its tap collider; particles, sound, the tutorial finger and the payment come with the
// spots.

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "framework/base_behavior.h"

class wuzi : public BaseBehavior {
public:
    bool isDirty = true;

    // The spot gets dirty again: the stain comes back with its tap collider.
    void wuzhi1() {
        isDirty = true;
        if (auto* collider = GetComponent<eng::Collider>()) collider->SetEnabled(true);
    }
    void wuzhi2() {
        if (!isDirty) return;
        isDirty = false;
        if (auto* collider = GetComponent<eng::Collider>()) collider->SetEnabled(false);
    }
};
