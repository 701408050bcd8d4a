/*
 * Ties the scene's reward buttons to the ads of MainMgr and starts the current music again when
 * the application regains focus. A button passes its placement and a callback; without a MainMgr
 * the press does nothing.
 */
#include "framework/boot/game_manager.h"

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "framework/audio/audio_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/feiji.h"
#include "head_factory_screens/jiasu.h"

namespace {

void Reward(const char* placement, const std::function<void()>& action) {
    if (MainMgr* main = MainMgr::Instance()) main->PlayRewardAd(placement, action, true);
}

}  // namespace

void GameManager::Awake() {
    // The first live hub stays; a later one destroys its whole game object and never becomes
    // instance.
    if (GameManager* other = instance.get(); other && other != this && other->alive()) {
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameManager::Start() {
    PanelStatus::IsUpgradePanelShow = false;
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBgm();
}

void GameManager::guanggao2(const std::string&) {
    // The plane is looked up when the callback runs, as it may be gone by then.
    Reward("VIP收益", [this] {
        if (feiji* plane = fj.get()) plane->feijiui2();
    });
}

void GameManager::guanggao7(const std::string&) {
    Reward("等级提升", [] {});
}

void GameManager::guanggao8(const std::string&) {
    Reward("产能加速", [this] {
        if (jiasu* boost = js.get()) boost->jiasua(120);
    });
}
