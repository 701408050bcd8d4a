#pragma once
// A limited-time event period that runs now, so that a New Factory loaded straight away keeps its player
// (its display sends the player home outside a period).

#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"
#include "meta_screens/limited_activity_mgr.h"

namespace screens_test {

inline void RunTheEvent() {
    if (eng::PlayerPrefs::GetString(G::ACTIVITY_START_TIME, "").empty())
        eng::PlayerPrefs::SetString(G::ACTIVITY_START_TIME,
                                    LimitedActivityMgr::TimeText(LimitedActivityMgr::Now().AddSeconds(-1.0)));
}

}  // namespace screens_test
