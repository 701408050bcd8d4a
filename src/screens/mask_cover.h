#pragma once
// A full-screen mask: at start its image covers the screen times coverRate.

#include "framework/base_behavior.h"

class MaskCover : public BaseBehavior {
public:
    float coverRate = 1.1f;

    void Start() override;
};
