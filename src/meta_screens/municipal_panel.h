#pragma once
// The town hall screen. For now it carries its open flag, which the Head Factory tap router reads.

#include "framework/base_behavior.h"

class MunicipalPanel : public BaseBehavior {
public:
    // True while the screen is open.
    static inline bool IsShow = false;
};
