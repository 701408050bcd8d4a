/*
 * Turns the jar's tip into scene money with its feedback and one mission step; the amount is
 * zeroed only after the payment has read it.
 */
#include "new_factory/vault_tip.h"

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "framework/audio/audio_mgr.h"

void VaultTip::ClickGetTip() {
    if (MainMgr* main = MainMgr::Instance()) {
        main->AddSceneRescoure(transform()->position(), ResourcesType::Money, curTip, "VaultTip");
        main->PlayMoneyFx();
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
    curTip = 0.0f;
    if (MissionMgr* missions = MissionMgr::Instance()) missions->UpdateMissionProgress(MCType::GetTips, 1.0f);
}
