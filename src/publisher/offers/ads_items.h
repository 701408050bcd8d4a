#pragma once
// A timed reward offer of the heads-up display. For now it carries the opening of its panel.

#include "framework/base_behavior.h"

class AdsItems : public BaseBehavior {
public:
    bool isPanelShow = false;

    void PanelShow() { isPanelShow = true; }
};
