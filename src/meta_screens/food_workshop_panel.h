#pragma once
// The food workshop screen. For now it carries what the managers' "workshop" hiring condition reads.

#include "framework/singletons.h"

class FoodWorkshopPanel : public SingletonMono<FoodWorkshopPanel> {
public:
    // The food workshop is unlocked.
    bool m_bIsUnlock = false;
};
