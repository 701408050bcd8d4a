/*
 * Keeps one timed offer going: it counts a cooldown, shows a button for a limited reading time,
 * opens a pop-up and grants a reward whose effect runs for a while. The controller calls Init
 * first and AdsUpdate per frame, and the offer joins or leaves the controller's lists in return.
 * IsEnable lets the cooldown count, isReady marks an offer that can be opened and paid, and
 * IsEffective marks a running effect. Cooldown, effect time and use count are saved under keys
 * built from the tag, so offers with the same tag would share them.
 */
#include "publisher/offers/ads_items.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "economy/main_mgr.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/composite_format.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/time_stamp.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "publisher/offers/ads_ctrl.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

template <typename T>
void Bind(const eng::Ref<eng::Button>& button, T* owner, void (T::*action)()) {
    eng::Button* b = button.get();
    if (!b) return;
    eng::Ref<T> self(owner);
    b->onClick.AddListener([self, action] {
        if (T* target = self.get()) (target->*action)();
    });
}

}  // namespace

// ---- AdsItems ----

void AdsItems::Awake() {
    m_iAwaySeconds = GetOfflineTime();
}

void AdsItems::Init(AdsCtrl* ctrl) {
    adsCtrl = eng::Ref<AdsCtrl>(ctrl);
}

AdsCtrl* AdsItems::Ctrl() const {
    return adsCtrl.get();
}

std::string AdsItems::AdsManageStr() const {
    return eng::EnumName(Ads_tag);
}

std::string AdsItems::Key(std::string_view part) const {
    return SaveTags::AdsTag(AdsManageStr(), part);
}

int AdsItems::UseCount() const {
    return AdsNumberString.empty() ? 0 : DataMgr::GetInt(AdsNumberString);
}

void AdsItems::RefreshAdsNumber() {
    if (AdsNumberString.empty()) AdsNumberString = Key("_SceneInteraction_AdsNumber");
    DataMgr::SetInt(AdsNumberString, 0);
}

// A base of 120 s with 30 s added per use gives 120 + 30 x 2 = 180 s after two acceptances.
float AdsItems::NextCooldown(bool noAds) const {
    const int cooldown = noAds ? NoAdsResurrectionTime : ResurrectionTime;
    return static_cast<float>(cooldown) + ResurrectionAddTime * static_cast<float>(UseCount());
}

int AdsItems::GetOfflineTime() {
    const MainMgr* main = MainMgr::Instance();
    const std::string key = G::OFFLINE_TIMESTAMP_NEW + std::to_string(main ? main->worldID : 1);
    const std::string text = eng::PlayerPrefs::GetString(key);
    if (text.empty()) return 0;
    std::int64_t stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    if (error != std::errc() || end != text.data() + text.size()) {
        eng::Log::Format(eng::LogLevel::Warning, "AdsItems: {} holds no time ({}); no time away counts", key,
                         text);
        return 0;
    }
    // The stamp counts local-clock seconds (as the offline pop-up writes it): compare it with the same.
    const std::int64_t away = TimeStamp::GetTimeStamp(eng::DateTime::Now()) - stamp;
    // A clock set back gives a negative span, which counts as no time away; a span too large for
    // int is cut to its maximum.
    if (away <= 0) return 0;
    return static_cast<int>(std::min<std::int64_t>(away, std::numeric_limits<int>::max()));
}

void AdsItems::LoadData(int dataId) {
    const GameData* root = DataMgr::gd();
    const ADSMessage* row = root ? root->adsmessageDict.Find(dataId) : nullptr;
    if (!row) {
        eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", dataId);
        // The switch makes AdsUpdate return at its first line, so an offer without a row neither
        // counts down nor becomes ready.
        unlockSwitch = true;
        return;
    }
    firstResurrectionTime = row->FirstResurrectionTime;
    ResurrectionTime = row->ResurrectionTime;
    NoAdsResurrectionTime = row->noAdsResurrectionTime;
    ResurrectionAddTime = row->ResurrectionTimeAdd;
    EffectiveTime = row->EffectiveTime;
    readingtime = row->ReadingTime;
    CollisionList = row->CollisionList;
    if (!row->openAds) unlockSwitch = true;

    // A leftover effect resumes with the saved seconds. The time away is not taken from it, while
    // the cooldown below does gain that time.
    const float stored = DataMgr::GetFloat(Key(RecordData));
    if (stored > 0.0f) {
        IsEffective = true;
        effecttimer = stored;
    }
    IsEnable = true;
    restime = NextCooldown(false);
    // With a 300 s cooldown, 100 s saved and 150 s away, the timer starts at 250 and 50 s remain.
    // With 250 s away the sum of 350 passes 300 and falls back to zero, and on the first load the
    // offer then waits its first waiting time instead.
    timer = DataMgr::GetFloat(Key(EnableData)) + static_cast<float>(m_iAwaySeconds);
    if (timer > restime) timer = 0.0f;
    if (FirstLogin && timer == 0.0f) {
        restime = static_cast<float>(firstResurrectionTime);
        FirstLogin = false;
    }
}

void AdsItems::AdsUpdate() {
    if (unlockSwitch || !IsUnlock || OnUse) return;
    ProgressFillAmount();
    const float dt = eng::Time::deltaTime();
    // A cooldown of zero or less does not make the offer ready. IsEnable turns false once it is
    // ready, so the next cooldown waits until the button expires or the pop-up closes.
    if (restime > 0.0f && IsEnable) {
        timer += dt;
        DataMgr::SetFloat(Key(EnableData), timer);
        if (timer >= restime) {
            IsEnable = false;
            isReady = true;
            if (AdsCtrl* ctrl = Ctrl()) ctrl->AddWaitItem(this);
            timer = 0.0f;
            const MainMgr* main = MainMgr::Instance();
            restime = NextCooldown(!main || main->IsNoAd());
            if (AdsStatusShowEvent) AdsStatusShowEvent();
        }
    }
    CountEffectTime();
}

void AdsItems::ProgressFillAmount() {
    if (!isStartProgress) return;
    // A row without reading time lets the button wait for its tap.
    if (readingtime <= 0.0f) return;
    progressTimer += eng::Time::deltaTime();
    if (eng::Image* ring = progress.get()) ring->SetFillAmount(1.0f - progressTimer / readingtime);
    if (progressTimer < readingtime) return;
    isStartProgress = false;
    progressTimer = 0.0f;
    Show(Btn_Show, false);
    if (eng::Image* ring = progress.get()) {
        ring->SetFillAmount(1.0f);
        ring->gameObject()->SetActive(false);
    }
    // An offer left untapped is withdrawn and waits the first waiting time again, which replaces
    // the cooldown set when it became ready.
    IsEnable = true;
    isReady = false;
    restime = static_cast<float>(firstResurrectionTime);
    if (AdsCtrl* ctrl = Ctrl()) ctrl->RemoveShowItem(this);
    if (AdsStatusEndEvent) AdsStatusEndEvent(false);
}

// Calls EffectState with true in each frame the effect lasts and with false once at its end. The
// value saved at the end is zero, which keeps LoadData from resuming a finished effect.
void AdsItems::CountEffectTime() {
    if (!IsEffective) return;
    effecttimer -= eng::Time::deltaTime();
    EffectCountDown(effecttimer);
    if (effecttimer <= 0.0f) {
        IsEffective = false;
        EffectCountDown(0.0f);
        effecttimer = 0.0f;
        EffectState(false);
    } else {
        EffectState(true);
    }
    DataMgr::SetFloat(Key(RecordData), effecttimer);
}

void AdsItems::BtnShow() {
    Show(Btn_Show, true);
    if (eng::Image* ring = progress.get()) {
        ring->gameObject()->SetActive(true);
        ring->SetFillAmount(1.0f);
    }
    isStartProgress = true;
    progressTimer = 0.0f;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_Icon();
    if (AdsStatusShowEvent) AdsStatusShowEvent();
}

// Exactly one of the three labels shows: free first, then ticket if one ticket can be paid,
// otherwise get. A missing scene manager counts as free, so main is not null where the ticket test
// uses it.
void AdsItems::StateUI() {
    MainMgr* main = MainMgr::Instance();
    const bool free = !main || main->IsNoAd();
    const bool ticket = !free && main->IsEnoughResouce(1.0f, ResourcesType::Ticket);
    Show(BtnTextFree, free);
    Show(BtnTextTickts, ticket);
    Show(BtnTextGet, !free && !ticket);
}

void AdsItems::PanelShow() {
    if (!isReady || isPanelShow) return;
    if (OnClickShowBtn) OnClickShowBtn();
    if (AdsCtrl* ctrl = Ctrl(); ctrl && ctrl->closeUpgradeScreen) ctrl->closeUpgradeScreen();
    StartCoroutine(OpenWhenAllowed());
}

eng::Routine AdsItems::OpenWhenAllowed() {
    while (IsCanShowPanelEvent && !IsCanShowPanelEvent()) co_await eng::NextFrame();
    // Let go while it waited (its reading time ran out, or another way accepted it).
    if (!isReady || isPanelShow) co_return;
    isPanelShow = true;
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    StateUI();
    // Stops the reading time; otherwise ProgressFillAmount would withdraw the offer while its
    // pop-up is open.
    isStartProgress = false;
    progressTimer = 0.0f;
    if (eng::Image* ring = progress.get()) ring->SetFillAmount(1.0f);
    Show(Btn_Show, false);
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
        logic->SendEventNow(GameEventKey::HideUpgradePanel, {true});
    AdsCtrl* ctrl = Ctrl();
    if (ctrl) {
        eng::Button* accept = Btn_StartAds.get();
        eng::Button* decline = Btn_close.get();
        ctrl->ADSUIaniTrue(Ads_UI.get(), accept ? accept->gameObject() : nullptr,
                           decline ? decline->gameObject() : nullptr);
    } else {
        Show(Ads_UI, true);
    }
    // Waits as long as the content's 0.2 s scale tween, then fetches the controller again, since
    // it may have gone in the meantime.
    co_await eng::WaitSeconds(0.2f);
    if (AdsCtrl* later = Ctrl()) later->PopUpTrans(Ads_tag);
}

void AdsItems::StartAds() {
    MainMgr* main = MainMgr::Instance();
    if (!main || !isReady) return;
    eng::Ref<AdsItems> self(this);
    main->PlayRewardAd(
        "广告按钮 " + AdsManageStr(),
        [self] {
            if (AdsItems* offer = self.get()) offer->Rewarded();
        },
        true);
}

void AdsItems::Rewarded() {
    // The gate may answer late (outside no-ads mode): only a ready offer pays, and only once.
    if (!isReady) return;
    isReady = false;
    if (StartAdsEvent) StartAdsEvent(true);
    // Adds to what is left: 20 s remaining and a 60 s effect give 80 s.
    effecttimer += static_cast<float>(EffectiveTime);
    IsEffective = true;
    PanelClose();
    if (AdsNumberString.empty()) AdsNumberString = Key("_Efficient_AdsNumber");
    DataMgr::SetInt(AdsNumberString, UseCount() + 1);
    if (AdsCtrl* ctrl = Ctrl()) ctrl->CountAccepted(Ads_tag, EffectiveTime);
    Granted();
}

// Serves a decline and an acceptance alike: the offer leaves the display and its cooldown starts.
// The pop-up flag and the camera lock are undone only if this offer had its pop-up open, so
// closing an unopened one leaves another pop-up's state alone.
void AdsItems::PanelClose() {
    const bool wasShown = isPanelShow;
    isPanelShow = false;
    isReady = false;
    if (wasShown) {
        if (AdsCtrl* ctrl = Ctrl())
            ctrl->ADSUIaniFalse(Ads_UI.get());
        else
            Show(Ads_UI, false);
        PanelStatus::SetIsPopUpShow(false);
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    }
    if (AdsCtrl* ctrl = Ctrl()) ctrl->RemoveShowItem(this);
    if (AdsStatusEndEvent) AdsStatusEndEvent(false);
    IsEnable = true;
}

// IsEffective stays set: the next CountEffectTime takes the zeroed timer below zero and ends the
// effect through EffectState with false.
void AdsItems::TimeReset() {
    effecttimer = 0.0f;
    IsEnable = true;
}

void AdsItems::EffectState(bool on) {
    AdsCtrl* ctrl = Ctrl();
    switch (Ads_tag) {
        case ADSTag::Ads_FlashScale:
            if (ctrl && ctrl->orderNoCd) ctrl->orderNoCd(on);
            // While the skip runs, its button stays on screen but takes no taps, and its first
            // child is hidden. Clearing IsEnable also holds the cooldown back; the call with false
            // reverses all of this.
            if (eng::GameObject* button = Btn_Show.get()) {
                button->SetActive(on);
                if (auto* tap = button->GetComponent<eng::Button>()) tap->SetInteractable(!on);
                if (button->transform()->childCount() > 0)
                    button->transform()->GetChild(0)->gameObject()->SetActive(!on);
            }
            IsEnable = !on;
            if (ctrl) ctrl->HoldEffectPlace(this, on);
            break;
        case ADSTag::Ads_Milk:
            // The cooldown waits for the truck's end, so only where a truck comes to reset it.
            if (IsEnable && on && ((ctrl && ctrl->rewardMilkTruck) || EffectUpdateEvent)) {
                if (ctrl && ctrl->rewardMilkTruck) ctrl->rewardMilkTruck();
                // Clearing IsEnable also keeps this branch from calling the truck again in the
                // next frame. The end of the effect does not set it back, which is left to
                // TimeReset.
                IsEnable = false;
            }
            break;
        case ADSTag::Ads_SpeedFast:
            if (MainMgr* main = MainMgr::Instance()) main->speedbuffAct.Invoke(on);
            break;
        default:
            break;
    }
    if (EffectUpdateEvent) EffectUpdateEvent(on);
}

// For the order skip 125 s reads 02:05. The other tags get hours as well, so 3725 s reads
// 01:02:05. Negative input reads as zero.
std::string AdsItems::CountDownText(ADSTag tag, float seconds) {
    const int whole = std::max(0, eng::SaturateToInt(seconds));
    if (tag == ADSTag::Ads_FlashScale)
        return CompositeFormat("<color=#FFBD08>{0:d2}:{1:d2}</color>", whole / 60, whole % 60);
    return CompositeFormat("{0:d2}:{1:d2}:{2:d2}", whole / 3600, whole / 60 % 60, whole % 60);
}

void AdsItems::EffectCountDown(float) {}

// ---- AdsEfficient ----

void AdsEfficient::Init(AdsCtrl* ctrl) {
    AdsItems::Init(ctrl);
    StateUI();
    if (eng::Button* button = Btn_Show.get() ? Btn_Show->GetComponent<eng::Button>() : nullptr) {
        eng::Ref<AdsEfficient> self(this);
        button->onClick.AddListener([self] {
            if (AdsEfficient* offer = self.get()) offer->PanelShow();
        });
    }
    Bind(Btn_close, this, &AdsEfficient::PanelClose);
    Bind(XreturnBtn, this, &AdsEfficient::PanelClose);
    Bind(Btn_StartAds, this, &AdsEfficient::StartAds);
    // The key and FirstLogin are set before LoadData, which reads the use count through the one
    // and chooses the first waiting time by the other.
    AdsNumberString = Key("_Efficient_AdsNumber");
    FirstLogin = true;
    LoadData(DataId);
}

void AdsEfficient::LoadData(int dataId) {
    AdsItems::LoadData(dataId);
    // An effect resumed from the save has to start the boost again; 42.7 s left are passed on as
    // 42. Without the hook the speed event is raised directly.
    if (IsEffective && Ads_tag == ADSTag::Ads_SpeedFast) {
        AdsCtrl* ctrl = Ctrl();
        if (ctrl && ctrl->speedBoost)
            ctrl->speedBoost(eng::TruncToInt(effecttimer));
        else if (MainMgr* main = MainMgr::Instance())
            main->speedbuffAct.Invoke(true);
    }
}

// The guard is repeated here so that a tap on an offer that cannot open leaves vipCash alone. The
// cash is computed before the pop-up opens and Granted pays the stored amount, so the text and the
// payment agree.
void AdsEfficient::PanelShow() {
    if (!isReady || isPanelShow) return;
    if (Ads_tag == ADSTag::Ads_VIPCash) {
        ShowVipCash();
        if (!lstTexts.empty())
            if (eng::Text* text = lstTexts.front().get())
                text->SetText("+" + MathUtilLite::FormatNum(vipCash));
    }
    AdsItems::PanelShow();
}

float AdsEfficient::ShowVipCash() {
    MainMgr* main = MainMgr::Instance();
    vipCash = main ? main->GetVipCash() : 0.0f;
    return vipCash;
}

void AdsEfficient::Granted() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    AdsCtrl* ctrl = Ctrl();
    switch (Ads_tag) {
        case ADSTag::Ads_VIPCash: {
            // Computes the cash here if no opening has fixed an amount. The reset to zero after
            // the payment keeps an old amount from being paid again.
            if (vipCash <= 0.0f) ShowVipCash();
            eng::Text* from = lstTexts.empty() ? nullptr : lstTexts.front().get();
            const eng::Vector3 at = from ? from->transform()->position() : transform()->position();
            MainMgr::LedgerSource source("vip_cash");
            main->AddFLyRescoure(vipCash, 10.0f, at, ResourcesType::Money);
            vipCash = 0.0f;
            break;
        }
        case ADSTag::Ads_Milk:
            main->PlayMilkFx();
            break;
        case ADSTag::Ads_SpeedFast:
            if (ctrl && ctrl->speedBoost) ctrl->speedBoost(EffectiveTime);
            break;
        default:
            break;
    }
}

void AdsEfficient::EffectCountDown(float seconds) {
    eng::GameObject* shown = UI_EffectTimerObj.get();
    eng::Text* text = UI_EffectTimer.get();
    if (!shown || !text) return;
    // Both the expired time and the closing call with zero end here, and the timer object is
    // switched only when its state differs.
    if (seconds <= 0.0f) {
        if (shown->activeSelf()) shown->SetActive(false);
        return;
    }
    if (!shown->activeSelf()) shown->SetActive(true);
    text->SetText(CountDownText(Ads_tag, seconds));
}

// This forwarder and the next give Bind pointers to members of AdsEfficient. The inherited names
// alone would yield pointers to members of AdsItems, and Bind could not deduce one type T from
// both the owner and the action.
void AdsEfficient::StartAds() {
    AdsItems::StartAds();
}

void AdsEfficient::PanelClose() {
    AdsItems::PanelClose();
}
