/*
 * Subscribes the upgrade arrows to money changes and recolours each from whether its area has
 * something affordable.
 */
#include "economy/game_scene_manager.h"

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "framework/scene_scripts/decoration_scripts.h"

void GameSceneManager::Start() {
    // The first slot decides for the whole list: when empty, no listener is attached.
    if (!triangleLists[0]) return;
    if (MainMgr* main = MainMgr::Instance())
        main->AttachResChangeCallback(ResourcesType::Money, this, [this] { CheckTriangleStatus(); });
    CheckTriangleStatus();
}

void GameSceneManager::CheckTriangleStatus() {
    for (const eng::Ref<jiantou>& slot : triangleLists)
        if (jiantou* arrow = slot.get())
            arrow->UnlockTriangle(BUpgradeCtrl::GetBuildingCurLevelCanCost(arrow->bAreaType));
}
