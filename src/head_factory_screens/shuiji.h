#pragma once
// A speed pickup over a Head Factory worker or vehicle: while the speed-up shows it, the unit moves at its
// factor. For now it hides itself at its start and enters the speed-up's effect list; the looks and the
// showing come with the speed-up.

#include "framework/base_behavior.h"

class shuiji : public BaseBehavior {
public:
    float m_fSpeedBuff = 2.0f;

    void Start() override;
    // m_fSpeedBuff while the pickup's object is active, else 1.
    float GetSpeedBuff() const;
};
