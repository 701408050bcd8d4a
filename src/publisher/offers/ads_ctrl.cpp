#include "publisher/offers/ads_ctrl.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "economy/mission_data.h"
#include "economy/mission_mgr.h"
#include "engine/core/transform.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"

namespace {

// The interface sound, the pop-up flag and the camera lock of an opened offer; undone on closing.
void Open(bool& shown, const eng::Ref<eng::GameObject>& panel, const eng::Ref<eng::Text>& amount,
          float value) {
    shown = true;
    if (eng::Text* text = amount.get()) text->SetText("+" + MathUtilLite::FormatNum(value));
    if (eng::GameObject* go = panel.get()) go->SetActive(true);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
}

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
        const std::vector<float>& factors =
            root->gameSceneData->OriginData.gameSceneOfflineData.AdMoney_RewardFactor_Bag;
        if (!factors.empty()) {
            const int last = static_cast<int>(factors.size()) - 1;
            const float factor = factors[static_cast<std::size_t>(std::clamp(main->Star(), 0, last))];
            rewardMoney = factor * main->GetIncomeForAllInOneMinute();
        }
    }
    Open(isShow, panel, txtAmount, rewardMoney);
}

void Ads_SumofMoney::ClosePanel() {
    Close(isShow, panel);
}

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
                MainMgr::LedgerSource source("ground");
                scene->AddFLyRescoure(money, 10.0f, self ? self->transform()->position() : eng::Vector3::zero,
                                      ResourcesType::Money);
            }
            if (Ads_SumofMoney* offer = self.get()) offer->GetReward.Invoke();
        },
        true);
}

void Ads_SumofDiamond::ShowPanel() {
    MissionMgr* missions = MissionMgr::Instance();
    const BatchMission* batch = missions ? missions->GetBatchMission() : nullptr;
    rewardDiamond = batch ? batch->rewardValue : 0.0f;
    Open(isShow, panel, txtAmount, rewardDiamond);
}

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
            if (Ads_SumofDiamond* offer = self.get()) offer->GetReward.Invoke();
        },
        true);
}

void Ads_SumofDiamond::ClosePanel() {
    Close(isShow, panel);
}
