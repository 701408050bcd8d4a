#pragma once
// The Head Factory developer panel. For now it carries the switch the older camera reads.

#include "framework/singletons.h"

class GMUI : public SingletonMono<GMUI> {
public:
    // Set by the panel's button; while set, zooming out has no practical limit.
    bool IsIgnoreViewScale = false;

    void GMIgnoreViewScale() { IsIgnoreViewScale = true; }
};
