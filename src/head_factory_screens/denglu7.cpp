/*
 * Decides whether the daily reward pop-up is due, marks the claimed days and pays out the claim.
 * qitian reads the day and the claimed flag from the stored preferences and shows or hides the
 * pop-up. The buttons set up in Start lead to GetReward, directly or after a rewarded ad, and then
 * close the pop-up. GetReward reads both keys afresh, moves them on, pays by day number and saves
 * at the end.
 */
#include "head_factory_screens/denglu7.h"

#include "economy/chest_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_control.h"
#include "framework/game_constants.h"
#include "framework/game_enums.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/guanbi.h"
#include "publisher/analytics/sdk_log.h"

namespace {

// Passed with each flying reward as it is; doubling scales the amount, not this number.
constexpr float kFlyIcons = 10.0f;

}  // namespace

void denglu7::Start() {
    if (eng::Button* button = RewardBtn.get())
        button->onClick.AddListener([this] {
            GetReward(0);
            CloseAfterClaim();
        });
    if (eng::Button* button = DoubleRewardBtn.get())
        button->onClick.AddListener([this] {
            MainMgr* main = MainMgr::Instance();
            if (!main) return;
            // The ad ends some time later, so its callback holds a ref and does nothing if the
            // login panel is gone by then. The doubled reward is paid from this callback, not on
            // the tap.
            eng::Ref<denglu7> self(this);
            main->PlayRewardAd(
                kDoublePlacement,
                [self] {
                    if (denglu7* login = self.get()) {
                        login->GetReward(1);
                        login->CloseAfterClaim();
                    }
                },
                true);
        });
}

void denglu7::CloseAfterClaim() {
    if (guanbi* popUp = closeFunc.get()) popUp->guanbi1();
}

// Marks the days before tian: with tian at 4, entries 0 to 2 light up for days 1 to 3. Marks are
// only ever switched on here.
void denglu7::ShowMarks() {
    for (int i = 0; i <= tian - 2 && i < static_cast<int>(OverTakeUI.size()); ++i)
        if (eng::GameObject* mark = OverTakeUI[static_cast<std::size_t>(i)].get()) mark->SetActive(true);
}

void denglu7::qitian() {
    tian = eng::PlayerPrefs::GetInt(G::tian, 1);
    tian2 = eng::PlayerPrefs::GetInt(G::tian2, 0);
    ShowMarks();
    if (tian2 != 1) {
        CameraControl* control = cam.get();
        if (tian <= kDays) {
            if (control) control->isCameraCtrl = false;
            PanelStatus::SetIsPopUpShow(true);
            if (eng::GameObject* popUp = qiUI.get()) popUp->SetActive(true);
            // Days count from 1 and tiles from 0, so day 3 hides UI[2]. Its "claimed" mark stays
            // off until GetReward runs.
            if (tian >= 1 && tian - 1 < static_cast<int>(UI.size()))
                if (eng::GameObject* tile = UI[static_cast<std::size_t>(tian - 1)].get())
                    tile->SetActive(false);
        } else {
            if (control) control->isCameraCtrl = true;
            PanelStatus::SetIsPopUpShow(false);
            if (eng::GameObject* popUp = qiUI.get()) popUp->SetActive(false);
        }
    }
    if (eng::GameObject* popUp = qiUI.get())
        if (auto* controller = popUp->GetComponent<guanbi>()) controller->AdsShow();
}

void denglu7::qitianUI() {
    if (eng::GameObject* popUp = qiUI.get()) popUp->SetActive(true);
}

void denglu7::GetReward(int isDouble) {
    tian = eng::PlayerPrefs::GetInt(G::tian, 1);
    // One claim a day: a second tap (or a second grant of the reward gate) pays nothing.
    if (eng::PlayerPrefs::GetInt(G::tian2, 0) == 1) return;
    SDKLog::SendMsgs("DailyReward", 0, tian);
    if (guanbi* popUp = gb.get()) popUp->guanbi1();
    tian2 = 1;
    // Keeps the day being paid, since the stored day moves on before the reward is chosen.
    const int day = tian;
    eng::PlayerPrefs::SetInt(G::tian2, 1);
    eng::PlayerPrefs::SetInt(G::tian, day + 1);

    MainMgr* main = MainMgr::Instance();
    const float times = isDouble == 1 ? 2.0f : 1.0f;
    // The icons start from the day's tile, or from the origin if that tile is not set.
    eng::Vector3 from = eng::Vector3::zero;
    if (day >= 1 && day - 1 < static_cast<int>(UI.size()))
        if (eng::GameObject* tile = UI[static_cast<std::size_t>(day - 1)].get())
            from = tile->transform()->position();
    // Pays an amount times the factor under this panel's ledger name: day 1 gives 3000, or 6000
    // when doubled. Chests go through the other helper, which takes no factor.
    auto fly = [&](float amount, ResourcesType type) {
        if (!main) return;
        MainMgr::LedgerSource source("denglu7");
        main->AddFLyRescoure(amount * times, kFlyIcons, from, type);
    };
    auto chest = [](ChestType type) { ChestCtrl::Instance()->OpenChest(static_cast<int>(type), {}); };
    switch (day) {
        case 1:
            fly(3000.0f, ResourcesType::Money);
            if (eng::ParticleSystem* fx = PRA1.get()) fx->Play();
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
            break;
        case 2:
            chest(ChestType::Free);
            break;
        case 3:
            fly(3.0f, ResourcesType::Ticket);
            break;
        case 4:
            fly(60.0f, ResourcesType::Coin);
            break;
        case 5:
            chest(ChestType::Rare);
            break;
        case 6:
            fly(100.0f, ResourcesType::Diamond);
            if (eng::ParticleSystem* fx = PRA2.get()) fx->Play();
            break;
        case 7:
            chest(ChestType::Epic);
            break;
        default:
            break;
    }
    if (shuju* hub = sj.get()) hub->fukuan();
    // Comes after the keys and the reward, so the save includes both.
    if (main) main->SaveNow();
    // The field catches up with the stored day, so ShowMarks now lights the day just claimed:
    // after day 3, entry 2.
    tian = day + 1;
    ShowMarks();
}
