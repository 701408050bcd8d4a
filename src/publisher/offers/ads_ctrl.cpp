#include "publisher/offers/ads_ctrl.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"

namespace {

// The interface sound, the pop-up flag and the camera lock of an opened offer; undone on closing.
void Open(bool& shown) {
    shown = true;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
}

void Close(bool& shown) {
    if (!shown) return;
    shown = false;
    PanelStatus::SetIsPopUpShow(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

}  // namespace

void Ads_SumofMoney::ShowPanel() {
    rewardMoney = 0.0f;
    MainMgr* main = MainMgr::Instance();
    const GameData* root = DataMgr::gd();
    if (main && root && root->gameSceneData) {
        const std::vector<float>& factors =
            root->gameSceneData->OriginData.gameSceneOfflineData.AdMoney_RewardFactor_Bag;
        if (!factors.empty()) {
            const int last = static_cast<int>(factors.size()) - 1;
            const float factor = factors[static_cast<std::size_t>(std::clamp(main->Star(), 0, last))];
            rewardMoney = factor * main->GetIncomeForAllInOneMinute();
        }
    }
    Open(isShow);
}

void Ads_SumofMoney::ClosePanel() {
    Close(isShow);
}

void Ads_SumofDiamond::ShowPanel() {
    Open(isShow);
}

void Ads_SumofDiamond::ClosePanel() {
    Close(isShow);
}
