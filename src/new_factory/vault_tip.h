#pragma once
// The tip jar of the New Factory's vault. For now it carries the tip it holds and the tap that pays it out.

#include "framework/base_behavior.h"

class VaultTip : public BaseBehavior {
public:
    // The tip in the jar.
    float curTip = 0.0f;

    // Pays the tip as money at the jar with the money sound and burst, empties the jar and reports one
    // collected tip.
    void ClickGetTip();
};
