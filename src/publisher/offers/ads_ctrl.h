#pragma once
// The offer controller of a world scene: it runs the scene's timed offers every frame once the Head
// Factory's tutorial is over, shows at most `MaxShowAdNumber` of the ready ones at a time (an offer whose
// effect keeps its button, the order cooldown skip, holds a place), lets ready offers that may not show yet
// wait without blocking those behind them, and animates the offers' pop-ups. It also carries the two
// pickup offers of the ground money and diamonds, and the group of offer buttons the upgrade screen hides.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/text.h"
#include "framework/game_enums.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"
#include "publisher/offers/ads_items.h"

class UIVIPLabel;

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
    // The scene's timed offers, one per tag used.
    std::vector<eng::Ref<AdsEfficient>> adsEfficients;
    // The group that holds the offers' display buttons.
    eng::Ref<eng::GameObject> btnsRoot;
    // Offers advance only when set: the Head Factory sets it once its tutorial is over.
    bool vipBtnProgressComplete = true;
    eng::Ref<Ads_SumofMoney> ads_SumofMoney;
    // Named as the offer itself in the scene.
    eng::Ref<::Ads_SumofDiamond> Ads_SumofDiamond;
    eng::Ref<eng::GameObject> popUp_Vip;
    eng::Vector2 popPos;
    int MaxShowAdNumber = 3;
    std::vector<eng::Ref<AdsItems>> ShowItemList;
    std::vector<eng::Ref<AdsItems>> WaitShowItemList;
    // Offers whose running effect keeps their button on the display.
    std::vector<eng::Ref<AdsItems>> lstShowEffect;
    // The New Factory display's VIP label: shown while the VIP offer is ready.
    eng::Ref<UIVIPLabel> vipLabel;

    // What the offers do in the world above the publisher, set by the scene; an unset one does nothing.
    // The Head Factory's speed boost for that many whole seconds.
    std::function<void(int)> speedBoost;
    // The Head Factory's reward milk truck drives in (its end resets the milk offer).
    std::function<void()> rewardMilkTruck;
    // The order screen without cooldowns: each frame of the skip's effect with true, once with false.
    std::function<void(bool)> orderNoCd;
    // The upgrade screen closes before an offer's pop-up opens.
    std::function<void()> closeUpgradeScreen;

    // What the offers gave since the scene started, by tag: acceptances and effect seconds; and the order
    // cooldowns the skip ended.
    std::array<std::int64_t, 5> accepted{};
    std::array<std::int64_t, 5> effectSeconds{};
    std::int64_t orderCooldownsCleared = 0;

    void Awake() override;
    void Start() override { InIt(); }
    void Update() override;

    void InIt();
    AdsEfficient* GetAdsItem(ADSTag tag) const;
    void SetAdsItemStatus(bool isUnlock, ADSTag tag);
    void UnlockAds(int dataId);
    void SetActiveBtns(bool show) {
        if (eng::GameObject* buttons = btnsRoot.get()) buttons->SetActive(show);
    }
    // True while the offer may not take a place: its effect runs, it is in use, or its hook says no.
    bool JudgeIsCollision(const AdsItems* offer) const;
    // A ready offer waits for a place (once).
    void AddWaitItem(AdsItems* offer);
    // The offer's button left the display (tapped away or expired).
    void RemoveShowItem(AdsItems* offer);
    void ADSUIaniTrue(eng::GameObject* panel, eng::GameObject* acceptButton, eng::GameObject* declineButton);
    void ADSUIaniFalse(eng::GameObject* panel);
    // The promotion pop-up at its home position for the order cooldown skip, 50 lower for the others.
    void PopUpTrans(ADSTag tag);
    void ResetAdsNumber();
    // Places ready offers on the display while places are free.
    void PlaceWaitingOffers();
    // An offer's effect keeps its button on the display (on) or lets the place go.
    void HoldEffectPlace(AdsItems* offer, bool on);
    void CountAccepted(ADSTag tag, int seconds);
    // The figures' name for the offer's tag: "speed_boost", "milk_truck", "order_skip", "vip_cash".
    static const char* FigureName(ADSTag tag);
};
