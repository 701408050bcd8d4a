#pragma once
// The timed reward offers of the display. For now it carries what the upgrade screen and the taps on the
// ground pickups call: showing and hiding the group of offer buttons, its place among the interface's
// objects, and the two pickup offers, each showing its amount and locking the camera while it is open.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/singletons.h"

class Ads_SumofMoney : public BaseBehavior {
public:
    bool isShow = false;
    // The money the offer pays: the star's bag factor of the offline table x the income per minute.
    float rewardMoney = 0.0f;

    void ShowPanel();
    void ClosePanel();
};

class Ads_SumofDiamond : public BaseBehavior {
public:
    bool isShow = false;

    void ShowPanel();
    void ClosePanel();
};

class AdsCtrl : public SingletonMono<AdsCtrl> {
public:
    eng::Ref<eng::GameObject> btnsRoot;
    eng::Ref<Ads_SumofMoney> ads_SumofMoney;
    // Named as the offer itself in the scene.
    eng::Ref<::Ads_SumofDiamond> Ads_SumofDiamond;

    void SetActiveBtns(bool show) {
        if (eng::GameObject* buttons = btnsRoot.get()) buttons->SetActive(show);
    }
};
