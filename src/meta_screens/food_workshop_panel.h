#pragma once
// The food workshop screen. For now it carries what the managers' "workshop" hiring condition reads and the
// opening that a tap on the workshop building asks for.

#include "framework/singletons.h"
#include "framework/ui_services/panel_status.h"

class FoodWorkshopPanel : public SingletonMono<FoodWorkshopPanel> {
public:
    // The food workshop is unlocked.
    bool m_bIsUnlock = false;
    bool isShown = false;

    // Opens the screen on its orders tab: the pop-up flag set (the camera is locked while it shows).
    void ShowPanel() {
        isShown = true;
        PanelStatus::SetIsPopUpShow(true);
    }
};
