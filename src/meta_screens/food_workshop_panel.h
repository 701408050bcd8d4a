#pragma once
// The food workshop screen. For now it carries what the managers' "workshop" hiring condition reads, the
// opening that a tap on the workshop building asks for, the unlock the building tells it, and the ingredient
// stores the developer panel fills.

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"
#include "framework/ui_services/panel_status.h"

class FoodWorkshopPanel : public SingletonMono<FoodWorkshopPanel> {
public:
    // The food workshop is unlocked.
    bool m_bIsUnlock = false;
    bool isShown = false;
    // The workshop button of the heads-up display.
    eng::Ref<eng::GameObject> btnShow;
    // The ingredient stores and their capacities (a store without one is not limited).
    std::map<WorkshopRes, int> dicRes;
    std::map<WorkshopRes, int> dicResMax;

    // Opens the screen on its orders tab: the pop-up flag set (the camera is locked while it shows).
    void ShowPanel() {
        isShown = true;
        PanelStatus::SetIsPopUpShow(true);
    }
    // The workshop building tells whether it is built; the button shows only then.
    void SetUnlockStatus(bool isUnlock) {
        m_bIsUnlock = isUnlock;
        if (eng::GameObject* button = btnShow.get()) button->SetActive(isUnlock);
    }
    // Adds to that ingredient store, clamped to its capacity.
    void AddRes(WorkshopRes type, int amount) {
        auto max = dicResMax.find(type);
        const int cap = max == dicResMax.end() ? std::numeric_limits<int>::max() : max->second;
        const long long sum = static_cast<long long>(dicRes[type]) + amount;
        dicRes[type] = static_cast<int>(std::clamp<long long>(sum, 0, cap));
    }
};
