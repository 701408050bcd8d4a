#pragma once
// The leaderboard's end-of-period reward window, held by the event screen. For now it carries what the
// event screen calls; the ranking and the reward come with the leaderboard.

#include "engine/platform/player_prefs.h"
#include "framework/base_behavior.h"
#include "framework/save/save_tags.h"

class LeaderboardRewards : public BaseBehavior {
public:
    // A rank reward waits to be collected.
    bool IsHasRewards() const { return eng::PlayerPrefs::GetInt(SaveTags::LeaderboardReward, 0) == 1; }
    // Ranks the ended period's score and offers its reward.
    void UpdateStatus() {}
};
