/*
 * Runs the pick-up offers for ground money and diamonds, and the scene's timed offers. A pick-up
 * offer fixes its amount when its pop-up opens, closes on the reward tap and pays from the
 * callback given to PlayRewardAd. A timed offer moves through lists: its own update puts it in the
 * waiting list once its cooldown ends, PlaceWaitingOffers moves it to the shown list while places
 * are free, and RemoveShowItem frees the place. Offers in lstShowEffect count against the same
 * limit. InIt has to run before PopUpTrans, since it records the pop-up's home position.
 */
#include "publisher/offers/ads_ctrl.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "economy/mission_data.h"
#include "economy/mission_mgr.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/ledger/figure_board.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "publisher/offers/ads_vip_vehicle.h"
#include "publisher/offers/offer_figures.h"

namespace {

// The interface sound, the pop-up flag and the camera lock of an opened offer; undone on closing.
void Open(bool& shown, const eng::Ref<eng::GameObject>& panel, const eng::Ref<eng::Text>& amount,
          float value) {
    shown = true;
    if (eng::Text* text = amount.get()) text->SetText("+ " + MathUtilLite::FormatNum(value));
    if (eng::GameObject* go = panel.get()) go->SetActive(true);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
}

// Returns at once when the offer is not open, so a second close does not clear the pop-up flag or
// unlock the camera while another pop-up may be holding them.
void Close(bool& shown, const eng::Ref<eng::GameObject>& panel) {
    if (!shown) return;
    shown = false;
    if (eng::GameObject* go = panel.get()) go->SetActive(false);
    PanelStatus::SetIsPopUpShow(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

}  // namespace

void Ads_SumofMoney::ShowPanel() {
    rewardMoney = 0.0f;
    MainMgr* main = MainMgr::Instance();
    const GameData* root = DataMgr::gd();
    if (main && root && root->gameSceneData) {
        const float factor =
            MainMgr::PerStar(root->gameSceneData->OriginData.gameSceneOfflineData.AdMoney_RewardFactor_Bag,
                             main->Star(), "AdMoney_RewardFactor_Bag");
        // With a factor of 3 and an income of 200 a minute the offer pays 600. The amount then
        // stays fixed while the pop-up is open, even if the income grows.
        rewardMoney = factor * main->GetIncomeForAllInOneMinute();
    }
    Open(isShow, panel, txtAmount, rewardMoney);
}

void Ads_SumofMoney::ClosePanel() {
    Close(isShow, panel);
}

// Copies the amount and closes the pop-up before asking for the ad. Closing clears isShow, so a
// second tap stops at the guard and one opening asks for one reward. The callback may run later,
// so it looks up the scene manager again and reaches the offer through a handle.
void Ads_SumofMoney::RewardBtnOnClick() {
    MainMgr* main = MainMgr::Instance();
    if (!isShow || !main) return;
    const float money = rewardMoney;
    ClosePanel();
    eng::Ref<Ads_SumofMoney> self(this);
    main->PlayRewardAd(
        "地面捡钱",
        [self, money] {
            MainMgr* scene = MainMgr::Instance();
            if (!scene) return;
            {
                // The inner block ends the ledger source right after the payment, so the effect
                // and the listeners below run outside it.
                MainMgr::LedgerSource source("ground");
                scene->AddFLyRescoure(money, 10.0f, self ? self->transform()->position() : eng::Vector3::zero,
                                      ResourcesType::Money);
            }
            scene->PlayMoneyFx();
            if (Ads_SumofMoney* offer = self.get()) offer->GetReward.Invoke();
        },
        true);
}

void Ads_SumofDiamond::ShowPanel() {
    MissionMgr* missions = MissionMgr::Instance();
    const BatchMission* batch = missions ? missions->GetBatchMission() : nullptr;
    if (!batch && missions) batch = missions->GetFinialBatchMission();
    // A world without batch missions has no diamonds to give.
    if (!batch) return;
    rewardDiamond = batch->rewardValue;
    Open(isShow, panel, txtAmount, rewardDiamond);
}

// Same order as the money offer: copy, close, then ask. The copy matters because a new opening may
// overwrite rewardDiamond before the callback runs.
void Ads_SumofDiamond::RewardBtnOnClick() {
    MainMgr* main = MainMgr::Instance();
    if (!isShow || !main) return;
    const float diamonds = rewardDiamond;
    ClosePanel();
    eng::Ref<Ads_SumofDiamond> self(this);
    main->PlayRewardAd(
        "地面捡钻石",
        [self, diamonds] {
            MainMgr* scene = MainMgr::Instance();
            if (!scene) return;
            {
                MainMgr::LedgerSource source("ground");
                scene->AddFLyRescoure(diamonds, 10.0f,
                                      self ? self->transform()->position() : eng::Vector3::zero,
                                      ResourcesType::Diamond);
            }
            scene->PlayDiamondFx();
            if (Ads_SumofDiamond* offer = self.get()) offer->GetReward.Invoke();
        },
        true);
}

void Ads_SumofDiamond::ClosePanel() {
    Close(isShow, panel);
}

// ---- the timed offers ----

namespace {

template <typename List>
void DropGone(List& list) {
    std::erase_if(list, [](const auto& ref) { return !ref; });
}

template <typename List>
bool Holds(const List& list, const AdsItems* offer) {
    return std::any_of(list.begin(), list.end(), [offer](const auto& ref) { return ref.get() == offer; });
}

}  // namespace

void AdsCtrl::InIt() {
    for (const eng::Ref<AdsEfficient>& entry : adsEfficients)
        if (AdsEfficient* offer = entry.get()) offer->Init(this);
    // Reads the home position before PopUpTrans moves the pop-up. Read after a move, a lowered
    // position would pass for home and the next move would add another 50.
    if (eng::GameObject* popUp = popUp_Vip.get())
        if (auto* rect = dynamic_cast<eng::RectTransform*>(popUp->transform()))
            popPos = rect->anchoredPosition();
}

void AdsCtrl::Awake() {
    FigureBoard& board = FigureBoard::Current();
    for (const ADSTag tag :
         {ADSTag::Ads_SpeedFast, ADSTag::Ads_Milk, ADSTag::Ads_FlashScale, ADSTag::Ads_VIPCash}) {
        const auto index = static_cast<std::size_t>(tag);
        board.Add(offer_figures::kAccepted, {FigureName(tag)}, this,
                  [this, index] { return FigureValue(accepted[index]); });
        board.Add(offer_figures::kSeconds, {FigureName(tag)}, this,
                  [this, index] { return FigureValue(effectSeconds[index]); });
    }
    board.Add(offer_figures::kCooldowns, this, [this] { return FigureValue(orderCooldownsCleared); });
}

void AdsCtrl::Update() {
    // The flag holds back the offers' timing alone; waiting offers are still placed below. Timing
    // runs first, so an offer that becomes ready in this frame can get its place in the same
    // frame.
    if (vipBtnProgressComplete)
        for (const eng::Ref<AdsEfficient>& entry : adsEfficients)
            if (AdsEfficient* offer = entry.get()) offer->AdsUpdate();
    PlaceWaitingOffers();
    // The label offers the VIP cash only while the VIP offer is ready, so it pays once per offer.
    if (UIVIPLabel* label = vipLabel.get()) {
        const AdsEfficient* vip = GetAdsItem(ADSTag::Ads_VIPCash);
        const bool ready = vip && vip->isReady;
        if (ready != label->IsShown()) ready ? label->Show() : label->Hide();
    }
}

// Removes before it adds, so a running effect can call this in each frame and still hold a single
// place.
void AdsCtrl::HoldEffectPlace(AdsItems* offer, bool on) {
    if (!offer) return;
    std::erase_if(lstShowEffect,
                  [offer](const eng::Ref<AdsItems>& ref) { return !ref || ref.get() == offer; });
    if (on) lstShowEffect.emplace_back(offer);
}

void AdsCtrl::CountAccepted(ADSTag tag, int seconds) {
    const auto index = static_cast<std::size_t>(tag);
    // A tag outside the arrays is dropped; a negative one turns into a huge unsigned index and is
    // caught here too.
    if (index >= accepted.size()) return;
    ++accepted[index];
    effectSeconds[index] += std::max(0, seconds);
}

const char* AdsCtrl::FigureName(ADSTag tag) {
    switch (tag) {
        case ADSTag::Ads_SpeedFast:
            return "speed_boost";
        case ADSTag::Ads_Milk:
            return "milk_truck";
        case ADSTag::Ads_FlashScale:
            return "order_skip";
        case ADSTag::Ads_VIPCash:
            return "vip_cash";
        default:
            return "usual";
    }
}

void AdsCtrl::PlaceWaitingOffers() {
    DropGone(WaitShowItemList);
    DropGone(ShowItemList);
    DropGone(lstShowEffect);
    if (WaitShowItemList.empty()) return;
    // With a limit of 3, one shown offer and one running effect leave 3 - 1 - 1 = 1 place. The
    // result may fall below zero if the limit is lowered; the loop then places nothing.
    int free =
        MaxShowAdNumber - static_cast<int>(ShowItemList.size()) - static_cast<int>(lstShowEffect.size());
    for (auto it = WaitShowItemList.begin(); it != WaitShowItemList.end() && free > 0;) {
        AdsItems* offer = it->get();
        if (JudgeIsCollision(offer)) {
            ++it;
            continue;
        }
        // Both lists are updated before BtnShow runs its hook, which then finds the offer among
        // the shown ones. The raw pointer was taken earlier because erase moves the iterator on to
        // the next entry.
        ShowItemList.push_back(*it);
        it = WaitShowItemList.erase(it);
        --free;
        offer->BtnShow();
    }
}

AdsEfficient* AdsCtrl::GetAdsItem(ADSTag tag) const {
    for (const eng::Ref<AdsEfficient>& entry : adsEfficients)
        if (AdsEfficient* offer = entry.get(); offer && offer->Ads_tag == tag) return offer;
    return nullptr;
}

// A locked offer stops at the first guard of AdsUpdate, so locking pauses its cooldown and the
// countdown of a running effect as well.
void AdsCtrl::SetAdsItemStatus(bool isUnlock, ADSTag tag) {
    for (const eng::Ref<AdsEfficient>& entry : adsEfficients)
        if (AdsEfficient* offer = entry.get(); offer && offer->Ads_tag == tag) offer->IsUnlock = isUnlock;
}

void AdsCtrl::UnlockAds(int dataId) {
    for (const eng::Ref<AdsEfficient>& entry : adsEfficients)
        if (AdsEfficient* offer = entry.get(); offer && offer->DataId == dataId) offer->UnlockAd();
}

bool AdsCtrl::JudgeIsCollision(const AdsItems* offer) const {
    if (!offer) return true;
    if (offer->IsEffective || offer->OnUse) return true;
    return offer->IsCanShowEvent && !offer->IsCanShowEvent();
}

void AdsCtrl::AddWaitItem(AdsItems* offer) {
    if (!offer || Holds(WaitShowItemList, offer) || Holds(ShowItemList, offer)) return;
    WaitShowItemList.emplace_back(offer);
}

void AdsCtrl::RemoveShowItem(AdsItems* offer) {
    std::erase_if(ShowItemList,
                  [offer](const eng::Ref<AdsItems>& ref) { return !ref || ref.get() == offer; });
}

// The panel stays inactive while its content grows from zero for 0.2 s. The buttons step then
// turns it on, swells the accept button to 1.2 and back, and last scales the decline button to 1,
// 0.8 s in all. The steps keep handles, since the objects may go between two tweens.
void AdsCtrl::ADSUIaniTrue(eng::GameObject* panel, eng::GameObject* acceptButton,
                           eng::GameObject* declineButton) {
    if (!panel) return;
    panel->SetActive(false);
    eng::Transform* content = nullptr;
    // The content is the first child of the panel's second child. Both child counts are checked
    // before GetChild, and a panel built otherwise skips the growing step.
    if (eng::Transform* t = panel->transform(); t->childCount() > 1 && t->GetChild(1)->childCount() > 0)
        content = t->GetChild(1)->GetChild(0);
    eng::Ref<eng::GameObject> shown(panel);
    eng::Ref<eng::GameObject> accept(acceptButton);
    eng::Ref<eng::GameObject> decline(declineButton);
    auto buttons = [shown, accept, decline] {
        if (eng::GameObject* p = shown.get()) p->SetActive(true);
        eng::GameObject* a = accept.get();
        if (!a) return;
        eng::Ref<eng::Transform> at(a->transform());
        eng::DOScale(a->transform(), 1.2f, 0.2f).OnComplete([at, decline] {
            eng::Transform* t = at.get();
            if (!t) return;
            eng::DOScale(t, 1.0f, 0.2f).OnComplete([decline] {
                if (eng::GameObject* d = decline.get()) eng::DOScale(d->transform(), 1.0f, 0.2f);
            });
        });
    };
    if (!content) {
        buttons();
        return;
    }
    content->SetLocalScale(eng::Vector3::zero);
    eng::DOScale(content, 1.0f, 0.2f).OnComplete(buttons);
}

void AdsCtrl::ADSUIaniFalse(eng::GameObject* panel) {
    if (!panel) return;
    eng::Transform* t = panel->transform();
    eng::Ref<eng::GameObject> hidden(panel);
    auto hide = [hidden] {
        if (eng::GameObject* p = hidden.get()) p->SetActive(false);
    };
    if (t->childCount() > 1 && t->GetChild(1)->childCount() > 0)
        eng::DOScale(t->GetChild(1)->GetChild(0), 0.0f, 0.2f).OnComplete(hide);
    else
        hide();
}

void AdsCtrl::PopUpTrans(ADSTag tag) {
    eng::GameObject* popUp = popUp_Vip.get();
    auto* rect = popUp ? dynamic_cast<eng::RectTransform*>(popUp->transform()) : nullptr;
    if (!rect) return;
    // A home position of (0, 120) gives (0, 70) for the other tags. Starting from popPos, not from
    // the present position, keeps repeated calls from adding up.
    rect->SetAnchoredPosition(tag == ADSTag::Ads_FlashScale ? popPos : popPos + eng::Vector2(0.0f, -50.0f));
}

void AdsCtrl::ResetAdsNumber() {
    // Clears the saved use counts, so cooldowns computed from now on carry no addition; one
    // already running keeps its length.
    for (const eng::Ref<AdsEfficient>& entry : adsEfficients)
        if (AdsEfficient* offer = entry.get()) offer->RefreshAdsNumber();
}
