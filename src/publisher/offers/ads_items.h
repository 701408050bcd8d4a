#pragma once
// A timed reward offer of the heads-up display, as the scene's offer controller (AdsCtrl) runs it. It counts
// a cooldown from its offer row, becomes ready and waits for a place, shows its button with a reading ring,
// opens its pop-up on a tap and, when accepted through the reward gate, runs its effect for a while. Its
// cooldown progress, effect time and acceptances live in the save store of the loaded world, so restarts and
// absences keep them:
//
//   counting --timer reaches restime--> ready (waiting) --place--> shown --tap--> pop-up --accept-->
//   effective
//       ^                                                            |                   |
//       +---------------- reading time over / declined / effect over (milk: its truck's end) ----------+
//
// What an offer does in the world above the publisher (the speed boost, the reward truck, the order screen)
// goes through the controller's world hooks, which the scene sets.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class AdsCtrl;

class AdsItems : public BaseBehavior {
public:
    ADSTag Ads_tag = ADSTag::Ads_Usual;
    // Its row of the offer table.
    int DataId = 0;
    // The display button and its reading ring.
    eng::Ref<eng::GameObject> Btn_Show;
    eng::Ref<eng::Image> progress;
    // The pop-up, its accept and decline buttons and the accept button's three labels.
    eng::Ref<eng::GameObject> Ads_UI;
    eng::Ref<eng::Button> Btn_StartAds;
    eng::Ref<eng::Button> Btn_close;
    eng::Ref<eng::GameObject> BtnTextGet;
    eng::Ref<eng::GameObject> BtnTextFree;
    eng::Ref<eng::GameObject> BtnTextTickts;

    bool IsUnlock = true;
    // The cooldown counts.
    bool IsEnable = true;
    bool IsEffective = false;
    // An offer in use neither counts down nor shows.
    bool OnUse = false;
    // The row switched the offer off.
    bool unlockSwitch = false;
    // Cooldown progress and the current cooldown, s.
    float timer = 0.0f;
    float restime = 0.0f;
    // Effect time left, s.
    float effecttimer = 0.0f;
    bool isStartProgress = false;
    float progressTimer = 0.0f;
    // The row's times.
    int firstResurrectionTime = 0;
    int ResurrectionTime = 0;
    int NoAdsResurrectionTime = 0;
    float ResurrectionAddTime = 0.0f;
    int EffectiveTime = 0;
    float readingtime = 0.0f;
    std::vector<int> CollisionList;
    // Key parts after the tag's name.
    std::string EnableData = "enableData";
    std::string RecordData = "recordData";
    // The use-count key.
    std::string AdsNumberString;
    // The pop-up shows.
    bool isPanelShow = false;
    // Ready since its cooldown ended and neither accepted nor let go since: the one state in which accepting
    // pays, so a reward is granted once per ready offer whichever way it is accepted.
    bool isReady = false;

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
    // The effect's state, each frame while it runs (true) and once at its end (false).
    std::function<void(bool)> EffectUpdateEvent;

    void Awake() override;

    virtual void Init(AdsCtrl* ctrl);
    virtual void LoadData(int dataId);
    // Declined, or closed after accepting.
    virtual void PanelClose();
    // The display button's tap: the pop-up opens once the may-open hook allows.
    virtual void PanelShow();
    // Accepts through the reward gate; nothing unless the offer is ready and its pop-up or window is open.
    virtual void StartAds();
    // The accept button's label: free in no-ads mode, else the ticket label with a ticket, else the get one.
    virtual void StateUI();
    virtual void CameraMove() {}
    // The offer got a place on the display.
    virtual void BtnShow();
    // Local-clock seconds since the world's offline stamp; 0 without a readable stamp or when the clock went
    // back.
    virtual int GetOfflineTime();
    virtual void ProgressFillAmount();
    virtual void CountEffectTime();
    // The tag's name, which starts every key of the offer.
    virtual std::string AdsManageStr() const;

    // One frame of the offer's timing, run by the controller; an offer that becomes ready joins the
    // controller's waiting list.
    virtual void AdsUpdate();
    // Effect over and the cooldown counting again (the milk offer's truck has finished).
    void TimeReset();
    void UnlockAd() { IsUnlock = true; }
    // The use count becomes 0.
    void RefreshAdsNumber();
    int UseCount() const;
    // The cooldown after an appearance: the mode's cooldown plus the time added per past acceptance.
    float NextCooldown(bool noAds) const;
    void EffectState(bool on);
    // Shows the effect's time left, hidden at 0 or below.
    virtual void EffectCountDown(float seconds);
    // The reward gate granted: the effect time, the use count, the tag's reward, the pop-up closed. Nothing
    // unless the offer is ready, so a late or repeated grant pays nothing more.
    void Rewarded();

    // "01:15" (order skip) or "00:01:15": the effect countdown's text for that many seconds, cut to whole
    // seconds within 0 and 2^31.
    static std::string CountDownText(ADSTag tag, float seconds);

protected:
    // The controller that runs the offer; null before Init or once it is gone.
    AdsCtrl* Ctrl() const;
    std::string Key(std::string_view part) const;
    eng::Routine OpenWhenAllowed();
    // The tag's own reward at acceptance.
    virtual void Granted() {}

    // Seconds away, read when the offer woke: the offline pop-up rewrites the stamp when its scene starts.
    int m_iAwaySeconds = 0;
    bool FirstLogin = true;

private:
    eng::Ref<AdsCtrl> adsCtrl;
};

// The offers the scenes hold: the pop-up's texts and second decline button, and the effect countdown.
class AdsEfficient : public AdsItems {
public:
    eng::Ref<eng::Button> XreturnBtn;
    eng::Ref<eng::GameObject> UI_EffectTimerObj;
    eng::Ref<eng::Text> UI_EffectTimer;
    // The first shows the VIP cash.
    std::vector<eng::Ref<eng::Text>> lstTexts;
    // Scene texts without logic.
    eng::Ref<eng::Text> UI_AdsExplain;
    eng::Ref<eng::Text> UI_AdsTitle;
    eng::Ref<eng::Text> UI_Percent;
    // The VIP cash shown when the pop-up or the VIP window opened; what accepting pays.
    float vipCash = 0.0f;

    void Init(AdsCtrl* ctrl) override;
    void LoadData(int dataId) override;
    void PanelClose() override;
    void PanelShow() override;
    void StartAds() override;
    void EffectCountDown(float seconds) override;
    // The VIP window shows the cash it will pay.
    float ShowVipCash();

protected:
    void Granted() override;
};
