#pragma once
// The root of the Head Factory heads-up display: the currency widgets and the buttons the upgrade screen
// fades out while it shows.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
}

class UIRoot : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> currencyRes_Coin;
    eng::Ref<eng::GameObject> currencyRes_Diamond;
    eng::Ref<eng::GameObject> currencyRes_Ticket;
    eng::Ref<eng::Button> curr_Coin;
    eng::Ref<eng::Button> curr_Diamond;
    eng::Ref<eng::Button> curr_Ticket;

    eng::Ref<eng::GameObject> ads_customer;
    eng::Ref<eng::GameObject> btn_activity;
    eng::Ref<eng::GameObject> btn_milk;
    eng::Ref<eng::GameObject> m_TopRight_Office;
    eng::Ref<eng::GameObject> m_TopRight_Setting;
    eng::Ref<eng::GameObject> m_TopRight_World;
    eng::Ref<eng::GameObject> m_TopRight_Municipal;
    eng::Ref<eng::GameObject> m_TopRight_Collection;

    void Start() override { BtnInit(); }

    // Finds the currency buttons; with a shop in the scene, coin and diamond open its sections.
    void BtnInit();
    // Full or zero opacity for the offer and top-right buttons; they stay active.
    void UpgradeShowOrHideUI(bool enable);
};
