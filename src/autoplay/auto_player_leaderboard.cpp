// The patient player's leaderboard habits: in the New Factory it looks at the leaderboard now and then (the
// list, then the reward page), and wherever the leaderboard's reward window shows it collects the reward.

#include <string>

#include "autoplay/auto_player.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_query.h"
#include "meta_screens/leaderboard_panel.h"
#include "meta_screens/leaderboard_rewards.h"

namespace {

// Simulated seconds between two looks at the leaderboard.
constexpr float kLookEvery = 600.0f;
// Longer than the screen's loading, which ends after 3 s.
constexpr float kLoadingAtMost = 5.0f;

bool Reachable(const eng::Ref<eng::Button>& button) {
    const eng::Button* b = button.get();
    eng::GameObject* go = b ? b->gameObject() : nullptr;
    return go && go->activeInHierarchy() && eng::ui_query::IsInteractable(go) &&
           eng::ui_query::IsHittable(go);
}

LeaderboardRewards* ShownRewardWindow() {
    LeaderboardRewards* window = eng::FindObjectOfType<LeaderboardRewards>(true);
    return window && window->IsShow() && Reachable(window->btnGetRewards) ? window : nullptr;
}

}  // namespace

bool AutoPlayer::LeaderboardWaits() const {
    if (ShownRewardWindow()) return true;
    const LeaderboardPanel* board = LeaderboardPanel::Instance();
    return board && eng::Time::time() >= leaderboardNextLook_ && Reachable(board->btnShow);
}

eng::Routine AutoPlayer::FollowLeaderboard() {
    if (LeaderboardRewards* window = ShownRewardWindow()) {
        const eng::Ref<LeaderboardRewards> held(window);
        co_await Tap(Widget(window->btnGetRewards));
        if (!tapped_ || (held && held->IsShow()))
            Refused("collect the leaderboard reward");
        else
            Did(tally_.rewards, "leaderboard reward");
        co_await eng::WaitSeconds(0.5f);
        co_return;
    }
    LeaderboardPanel* board = LeaderboardPanel::Instance();
    if (!board) co_return;
    leaderboardNextLook_ = eng::Time::time() + kLookEvery;
    const eng::Ref<LeaderboardPanel> held(board);
    co_await Tap(Widget(board->btnShow));
    if (!tapped_ || !held || !held->IsShow()) {
        Refused("open the leaderboard");
        co_return;
    }
    for (float waited = 0.0f; held && held->IsLoading() && waited < kLoadingAtMost; waited += 0.5f)
        co_await eng::WaitSeconds(0.5f);
    if (!held) co_return;
    const int rank = held->mainPlayerMsg ? held->mainPlayerMsg->rank : 0;
    last_ = "leaderboard: rank " + std::to_string(rank);
    if (onAction) onAction(last_);
    co_await Tap(Widget(held->btnGoRewards));
    co_await eng::WaitSeconds(0.5f);
    if (held) co_await Tap(Widget(held->btnCloseReward));
    co_await eng::WaitSeconds(0.3f);
    if (held) co_await Tap(Widget(held->btnClose));
    if (held && held->IsShow()) Refused("close the leaderboard");
    co_await eng::WaitSeconds(0.4f);
}
