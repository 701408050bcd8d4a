#pragma once
// The shop screen. For now it carries what the heads-up display and the wallet call: the static instance,
// the jump to one of its sections and its four counters.

#include "economy/main_mgr.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/math_util_lite.h"
#include "framework/singletons.h"

enum class ShopGetType : int { Chest = 0, Diamona = 1, Tickets = 2, Coin = 3, Time = 4 };
enum class ShopManagerType : int { None = 0 };

class ShopPlane : public BaseBehavior {
public:
    // The shop screen of the scene; empty in a scene without one.
    static inline eng::Ref<ShopPlane> instance;

    eng::Ref<eng::GameObject> ShopPanel;
    eng::Ref<eng::Text> ShopMoneyText;
    eng::Ref<eng::Text> ShopDiamondText;
    eng::Ref<eng::Text> ShopCoinText;
    eng::Ref<eng::Text> ShopTicketText;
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

    // The wallet's money, diamonds, coins and tickets in the short number format.
    void UpdateResMsg() {
        MainMgr* main = MainMgr::Instance();
        if (!main) return;
        auto write = [](const eng::Ref<eng::Text>& field, float value) {
            if (eng::Text* label = field.get()) label->SetText(MathUtilLite::FormatNum(value));
        };
        write(ShopMoneyText, main->Money());
        write(ShopDiamondText, main->Diamond());
        write(ShopCoinText, main->Coin());
        write(ShopTicketText, main->Ticket());
    }
};
