#include "app/world_start.h"

#include "economy/main_mgr.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"
#include "meta_screens/limited_activity_mgr.h"

bool NewFactoryStart::Poll() {
    if (asked_) return true;
    MainMgr* main = MainMgr::Instance();
    if (!main || main->worldID != 1) return false;
    // The New Factory is open only during an event period: with none scheduled, one starts now, as the
    // developer panel's event button does.
    if (eng::PlayerPrefs::GetString(G::ACTIVITY_START_TIME, "").empty())
        eng::PlayerPrefs::SetString(G::ACTIVITY_START_TIME,
                                    LimitedActivityMgr::TimeText(LimitedActivityMgr::Now()));
    main->JumpOtherWorld(Scenes::PLAY_SCENE_101);
    asked_ = true;
    return true;
}
