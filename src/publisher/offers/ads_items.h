#pragma once
// A timed reward offer of the heads-up display, as the scene's offer controller (AdsCtrl) runs it: its tag
// and row, whether it is unlocked, effective or in use, the hook that may keep its button off the display,
// and the steps the controller calls. The offers' own timing and pop-ups come with the timed offers.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

class AdsCtrl;

class AdsItems : public BaseBehavior {
public:
    ADSTag Ads_tag = ADSTag::Ads_Usual;
    int DataId = 0;
    // The display button.
    eng::Ref<eng::GameObject> Btn_Show;
    bool IsUnlock = true;
    bool IsEffective = false;
    // An offer in use neither counts down nor shows.
    bool OnUse = false;
    int useCount = 0;
    bool isPanelShow = false;
    // Hooks of the parts that react to the offer. May the button show now; none means yes.
    std::function<bool()> IsCanShowEvent;
    // May the pop-up open now; none means yes.
    std::function<bool()> IsCanShowPanelEvent;
    // The display button was tapped.
    std::function<void()> OnClickShowBtn;
    // The offer became ready, and again when its button shows.
    std::function<void()> AdsStatusShowEvent;
    // The offer was accepted (true).
    std::function<void(bool)> StartAdsEvent;
    // The pop-up closed or the reading time ran out (false).
    std::function<void(bool)> AdsStatusEndEvent;

    void PanelShow() {
        if (OnClickShowBtn) OnClickShowBtn();
        isPanelShow = true;
    }

    virtual void Init(AdsCtrl* ctrl);
    // One frame of the offer's timing; an offer that becomes ready joins the controller's waiting list.
    virtual void AdsUpdate() {}
    // The offer got a place on the display.
    virtual void BtnShow() {
        if (eng::GameObject* button = Btn_Show.get()) button->SetActive(true);
        if (AdsStatusShowEvent) AdsStatusShowEvent();
    }
    void UnlockAd() { IsUnlock = true; }
    void RefreshAdsNumber() { useCount = 0; }

protected:
    // The controller that runs the offer; null before Init or once it is gone.
    AdsCtrl* Ctrl() const;

private:
    eng::Ref<AdsCtrl> adsCtrl;
};

// The offers the scenes hold; their timings come with the timed offers.
class AdsEfficient : public AdsItems {};
