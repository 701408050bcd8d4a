#pragma once
// The double-income effect. For now it carries the flag the scene controller reads.

#include "framework/base_behavior.h"

class shuangbei : public BaseBehavior {
public:
    // True while the effect has time left.
    bool doubleAdsOpen = false;
};
