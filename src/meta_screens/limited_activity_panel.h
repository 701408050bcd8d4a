#pragma once
// The limited-time event screen. For now it carries what the managers screen calls: opening it. The screen
// itself comes with the event.

#include "framework/base_behavior.h"

class LimitedActivityPanel : public BaseBehavior {
public:
    // Opened and not closed since.
    bool isShown = false;

    void ShowPanel() { isShown = true; }
};
