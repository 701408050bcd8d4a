#include "app/world_start.h"

#include "economy/main_mgr.h"
#include "framework/game_constants.h"

bool NewFactoryStart::Poll() {
    if (asked_) return true;
    MainMgr* main = MainMgr::Instance();
    if (!main || main->worldID != 1) return false;
    main->JumpOtherWorld(Scenes::PLAY_SCENE_101);
    asked_ = true;
    return true;
}
