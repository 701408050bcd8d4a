#pragma once
// The limited-time event. For now it carries what the wallet, the star rating and the managers use: the money
// earned in the event world, the flag that no event is scheduled, the event's manager card and its screen.

#include <algorithm>

#include "economy/main_mgr.h"
#include "engine/core/scene.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"
#include "framework/singletons.h"
#include "meta_screens/limited_activity_panel.h"

class LimitedActivityMgr : public SingletonAutoMono<LimitedActivityMgr> {
public:
    static constexpr int kEventWorld = 101;

    // No event start time is scheduled.
    bool NoTime = true;
    // Money earned in the event world during the event, never below 0.
    float SumOfMoney = 0.0f;
    // The event screen; empty in a scene without one.
    eng::Ref<LimitedActivityPanel> limitedActivityPanel;

    void Awake() override {
        eng::KeepAcrossLoads(gameObject());
        SumOfMoney = eng::PlayerPrefs::GetFloat(G::ACTIVITY_SUM_OF_MONEY, 0.0f);
        MainMgr::MoneyEarned.Add(this, [this](float money) { UpdateSumOfMoney(money); });
    }

    // The event runs for that world. No event is scheduled until the event itself is part of the game.
    bool IsActivate(int worldId) const {
        (void)worldId;
        return false;
    }
    // The manager is the event's manager card (preference int "ActivityCard", 0 for none).
    bool IsDirectors(int directorId) const {
        return directorId == eng::PlayerPrefs::GetInt(G::ACTIVITY_CARD, 0);
    }

    // Counts only in the event world.
    void UpdateSumOfMoney(float money) {
        MainMgr* main = MainMgr::Instance();
        if (!main || main->worldID != kEventWorld) return;
        SumOfMoney = std::max(0.0f, SumOfMoney + money);
        eng::PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, SumOfMoney);
    }
};
