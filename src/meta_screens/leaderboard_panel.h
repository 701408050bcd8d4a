#pragma once
// The event's leaderboard screen. For now it carries the player's own score, which the wallet raises.

#include "economy/main_mgr.h"
#include "engine/platform/player_prefs.h"
#include "framework/save/save_tags.h"
#include "framework/singletons.h"

class LeaderboardPanel : public SingletonMono<LeaderboardPanel> {
public:
    float playerScore = 0.0f;

    // Listens from its first activation, once it holds the stored score it adds to.
    void Awake() override {
        playerScore = eng::PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f);
        MainMgr::MoneyEarned.Add(this, [this](float money) { AddPlayerScore(money); });
    }

    // The player's score plus the money, stored at once.
    void AddPlayerScore(float money) {
        playerScore += money;
        eng::PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, playerScore);
    }
};
