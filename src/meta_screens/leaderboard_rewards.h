#pragma once
// The leaderboard's end-of-period reward window, held by the event screen: after a period is collected it
// ranks the player's score against the simulated players' final scores and, when a reward row matches, offers
// that row's rewards until they are collected (the flag keeps the offer across restarts).

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/routine/routine.h"
#include "framework/base_behavior.h"
#include "framework/config/leaderboard_cofing.h"

namespace eng {
class Button;
}

class UIRankRewardItem;

class LeaderboardRewards : public BaseBehavior {
public:
    // Minutes at which every curve has ended.
    static constexpr int kFinalMinutes = 99999999;
    static constexpr float kShowDelay = 0.5f;

    // The first item; the others are copies of the item template beside it.
    eng::Ref<UIRankRewardItem> rewardItem;
    eng::Template rewardItemCopy;
    std::vector<eng::Ref<UIRankRewardItem>> lstItems;
    eng::Ref<eng::Button> btnGetRewards;
    // The window itself; the component's own object when unset.
    eng::Ref<eng::GameObject> window;
    std::optional<std::vector<ResGetData>> curRewards;

    // A rank reward waits to be collected.
    bool IsHasRewards() const;
    // Ranks the ended period's score and offers its reward.
    void UpdateStatus();
    // Grants the offered rewards once, and the next period starts from 0.
    void GetRewardBtnOnClick();
    bool IsShow() const;

    // The player's end-of-period rank among the final scores, as UpdateStatus ranks it; 0 for no areas.
    static int PlayerRank(const LeaderboardCofing& board, float score);
    // The first reward row whose rank is not above the rank's number; null when none is.
    static const RankReward* RewardRow(const LeaderboardCofing& board, int rank);

private:
    eng::Routine ShowRoutine();
    eng::GameObject* Window() const;
};
