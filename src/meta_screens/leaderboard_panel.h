#pragma once
// The event's leaderboard screen. For now it carries the player's own score, which the wallet raises.

#include "engine/platform/player_prefs.h"
#include "framework/save/save_tags.h"
#include "framework/singletons.h"

class LeaderboardPanel : public SingletonMono<LeaderboardPanel> {
public:
    float playerScore = 0.0f;

    void Awake() override { playerScore = eng::PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f); }

    // The player's score plus the money, stored at once.
    void AddPlayerScore(float money) {
        playerScore += money;
        eng::PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, playerScore);
    }
};
