/*
 * Carries a review request from waiting to answer. ShowReviewPanel starts a routine that polls
 * until no pop-up is up and then shows the prompt; both buttons close it through NextBtnOnClick.
 * m_bIsWaiting stays set from the request to the closing, so further requests in between are
 * dropped.
 */
#include "screens/user_review_panel.h"

#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "publisher/analytics/sdk_log.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"

void UserReviewPanel::Start() {
    eng::Ref<UserReviewPanel> self = this;
    if (eng::Button* button = btnNextTime.get())
        button->onClick.AddListener([self] {
            if (UserReviewPanel* panel = self.get()) panel->NextBtnOnClick();
        });
    if (eng::Button* button = btnRateUs.get())
        button->onClick.AddListener([self] {
            if (UserReviewPanel* panel = self.get()) panel->RateBtnOnClick();
        });
}

void UserReviewPanel::ShowReviewPanel() {
    if (m_bIsWaiting) return;
    m_bIsWaiting = true;
    // A prompt whose object is hidden cannot wait; the next request tries again.
    if (!StartCoroutine(ShowRoutine())) m_bIsWaiting = false;
}

eng::Routine UserReviewPanel::ShowRoutine() {
    // The wait comes before the first check, so the prompt never appears in the same moment as the
    // request.
    co_await eng::WaitSeconds(kPollSeconds);
    while (PanelStatus::IsPopUpShow()) co_await eng::WaitSeconds(kPollSeconds);
    // Set with no wait after the check that found it clear, so that no other pop-up can come up in
    // between.
    PanelStatus::SetIsPopUpShow(true);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (eng::GameObject* root = rootUI.get()) root->SetActive(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
}

// Star 3 lights children 0, 1 and 2 and darkens the rest.
void UserReviewPanel::StarBtnOnClick(int star) {
    m_iCurSelectedStar = star;
    eng::Transform* row = stars.get();
    if (!row) return;
    for (std::size_t i = 0; i < row->childCount(); ++i)
        row->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < star);
}

void UserReviewPanel::NextBtnOnClick() {
    PanelStatus::SetIsPopUpShow(false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    if (eng::GameObject* root = rootUI.get()) root->SetActive(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    // Only now can a new request be taken.
    m_bIsWaiting = false;
    SDKLog::SendMsgs("UserReviewCancel", 0);
}

void UserReviewPanel::RateBtnOnClick() {
    NextBtnOnClick();
    // 4 or 5 stars ask for the store review; 3 or fewer, or 0 when no star was ever tapped, are
    // only logged.
    if (m_iCurSelectedStar > kReviewAbove) StartCoroutine(ReviewRoutine());
    SDKLog::SendMsgs("UserReview", 0, m_iCurSelectedStar);
}

eng::Routine UserReviewPanel::ReviewRoutine() {
    MyVornHwSDK::Instance()->RequestReview();
    co_await eng::NextFrame();
    eng::Log::Info("评价结束");
}
