#pragma once
// The limited-time event. For now it carries what the wallet and the star rating use: the money earned in
// the event world and the flag that no event is scheduled.

#include <algorithm>

#include "economy/main_mgr.h"
#include "engine/core/scene.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"
#include "framework/singletons.h"

class LimitedActivityMgr : public SingletonAutoMono<LimitedActivityMgr> {
public:
    static constexpr int kEventWorld = 101;

    // No event start time is scheduled.
    bool NoTime = true;
    // Money earned in the event world during the event, never below 0.
    float SumOfMoney = 0.0f;

    void Awake() override {
        eng::KeepAcrossLoads(gameObject());
        SumOfMoney = eng::PlayerPrefs::GetFloat(G::ACTIVITY_SUM_OF_MONEY, 0.0f);
    }

    // Counts only in the event world.
    void UpdateSumOfMoney(float money) {
        MainMgr* main = MainMgr::Instance();
        if (!main || main->worldID != kEventWorld) return;
        SumOfMoney = std::max(0.0f, SumOfMoney + money);
        eng::PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, SumOfMoney);
    }
};
