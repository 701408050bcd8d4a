#pragma once
// The timed reward offers of the display. For now it carries what the upgrade screen and the taps on the
// ground pickups call: showing and hiding the group of offer buttons, its place among the interface's
// objects, and the two pickup offers, each showing its amount and locking the camera while it is open.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"

class Ads_SumofMoney : public BaseBehavior {
public:
    bool isShow = false;
    // The pop-up shown while the offer is open, and its amount.
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> txtAmount;
    // The money the offer pays: the star's bag factor of the offline table x the income per minute.
    float rewardMoney = 0.0f;
    // Run after each reward (the ground pickups hide the one that was tapped).
    OwnedEvent<> GetReward;

    void ShowPanel();
    void ClosePanel();
    // The reward button: through the reward gate ("地面捡钱") the money flies to the counters, once per
    // opening; then the listeners and the close.
    void RewardBtnOnClick();
};

class Ads_SumofDiamond : public BaseBehavior {
public:
    bool isShow = false;
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> txtAmount;
    // The current batch mission's reward value, read when the pop-up opens.
    float rewardDiamond = 0.0f;
    OwnedEvent<> GetReward;

    void ShowPanel();
    void ClosePanel();
    // As the money offer's, with diamonds ("地面捡钻石").
    void RewardBtnOnClick();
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
