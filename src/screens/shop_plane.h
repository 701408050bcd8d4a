#pragma once
// The shop screen. For now it carries what the heads-up display calls: the static instance and the jump to
// one of its sections.

#include "economy/main_mgr.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/singletons.h"

enum class ShopGetType : int { Chest = 0, Diamona = 1, Tickets = 2, Coin = 3, Time = 4 };
enum class ShopManagerType : int { None = 0 };

class ShopPlane : public BaseBehavior {
public:
    // The shop screen of the scene; empty in a scene without one.
    static inline eng::Ref<ShopPlane> instance;

    eng::Ref<eng::GameObject> ShopPanel;
    // The section the last jump asked for.
    ShopGetType lastSection = ShopGetType::Chest;

    void Awake() override { instance = this; }

    // Refused while the novice guide runs; otherwise shows the shop at the section.
    void JumpToShopPlane(ShopGetType section, ShopManagerType type, int managerId) {
        (void)type;
        (void)managerId;
        if (MainMgr* main = MainMgr::Instance(); main && main->IsHasGuide()) return;
        if (eng::GameObject* panel = ShopPanel.get()) panel->SetActive(true);
        lastSection = section;
    }
};
