/*
 * Connects the label's tap to the window and the window's accept button to the reward gate. A tap
 * moves the camera first if a view was cached, then calls the window's Show, which reads the offer
 * afresh from AdsCtrl. Show and Close form a pair around CameraCtrl: false while the window is
 * open, true again when it closes. The callbacks hold eng::Ref handles and check them, because a
 * tap, a camera move or an ad can end after its object is gone.
 */
#include "publisher/offers/ads_vip_vehicle.h"

#include "economy/main_mgr.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_mgr.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "publisher/offers/ad_button.h"
#include "publisher/offers/ads_ctrl.h"

// ---- the window ----

void AdsVipVehicle::Start() {
    eng::Ref<AdsVipVehicle> self(this);
    for (const eng::Ref<eng::Button>& ref : {btnClose, btnNo})
        if (eng::Button* button = ref.get())
            button->onClick.AddListener([self] {
                if (AdsVipVehicle* window = self.get()) window->Close();
            });
    if (AdButton* accept = btnAdsGet.get())
        accept->onClick.Add(this, [self] {
            if (AdsVipVehicle* window = self.get()) window->Accept();
        });
}

// Null stands for a missing controller, a missing offer and one that is not ready alike, so
// callers need a single check.
AdsEfficient* AdsVipVehicle::ReadyOffer() {
    AdsCtrl* ctrl = AdsCtrl::Instance();
    AdsEfficient* offer = ctrl ? ctrl->GetAdsItem(ADSTag::Ads_VIPCash) : nullptr;
    return offer && offer->isReady ? offer : nullptr;
}

bool AdsVipVehicle::IsShown() const {
    const eng::GameObject* go = panel.get();
    return go && go->activeSelf();
}

void AdsVipVehicle::Show() {
    AdsEfficient* offer = ReadyOffer();
    eng::GameObject* go = panel.get();
    // Both checks come before the sound and the camera call, so a refused opening leaves them
    // untouched.
    if (!offer || !go) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    go->SetActive(true);
    // Close leaves the scale as it is, so without this reset a second opening would start at full
    // size and show no growth.
    go->transform()->SetLocalScale(eng::Vector3::zero);
    eng::DOScale(go->transform(), 1.0f, 0.2f).SetEase(eng::Ease::InOutCirc);
    m_fCurReward = offer->ShowVipCash();
    if (eng::Text* text = txtReward.get()) text->SetText(MathUtilLite::FormatNum(m_fCurReward));
}

void AdsVipVehicle::Close() {
    // This guard keeps the close sound and CameraCtrl(true) to once per opening, even when the
    // player closes the window before the accept callback closes it again.
    if (!IsShown()) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    if (eng::GameObject* go = panel.get()) go->SetActive(false);
}

void AdsVipVehicle::Accept() {
    MainMgr* main = MainMgr::Instance();
    // The offer is looked up again because it may have stopped being ready since Show. The amount
    // in m_fCurReward is for display and is not passed on.
    AdsEfficient* offer = ReadyOffer();
    if (!main || !offer || !IsShown()) return;
    eng::Ref<AdsVipVehicle> self(this);
    eng::Ref<AdsEfficient> vip(offer);
    main->PlayRewardAd(
        "VIP收益",
        [self, vip] {
            // The two handles are checked apart, so the offer is still rewarded when the window
            // has been closed or destroyed in the meantime.
            if (AdsVipVehicle* window = self.get()) window->Close();
            if (AdsEfficient* accepted = vip.get()) accepted->Rewarded();
        },
        true);
}

// ---- the label ----

void UIVIPLabel::Start() {
    if (eng::Button* button = btnVip.get()) {
        eng::Ref<UIVIPLabel> self(this);
        button->onClick.AddListener([self] {
            if (UIVIPLabel* label = self.get()) label->Click();
        });
    }
}

void UIVIPLabel::OpenWindow() {
    if (AdsVipVehicle* shown = window.get()) shown->Show();
}

void UIVIPLabel::Click() {
    CameraMgr* camera = CameraMgr::Instance();
    if (!m_bIsInitCameraValue || !camera) {
        OpenWindow();
        return;
    }
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    eng::Ref<UIVIPLabel> self(this);
    // The 0.35 delay starts in the camera move's callback, so it is added to the move instead of
    // overlapping it.
    camera->CameraMoveView(m_vCameraPosition, m_fCameraSize, 0.3f, [self] {
        if (UIVIPLabel* label = self.get())
            Timer::DelayTimer(label, 0.35f, [self] {
                if (UIVIPLabel* later = self.get()) later->OpenWindow();
            });
    });
}

void UIVIPLabel::Show() {
    UpdateProgress(0.0f);
    gameObject()->SetActive(true);
}

void UIVIPLabel::Hide() {
    gameObject()->SetActive(false);
}

bool UIVIPLabel::IsShown() const {
    return gameObject()->activeSelf();
}

void UIVIPLabel::UpdateProgress(float fill) {
    if (eng::Image* image = progress.get()) image->SetFillAmount(fill);
}

void UIVIPLabel::SetCameraMsg(eng::Vector3 position, float size) {
    m_vCameraPosition = position;
    m_fCameraSize = size;
    m_bIsInitCameraValue = true;
}
