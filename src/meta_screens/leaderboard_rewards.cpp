/*
 * Turns the stored leaderboard score into a rank, the rank into a reward row, and pays that row
 * when the player taps the button. UpdateStatus reads the score, ranks it with PlayerRank, looks
 * up RewardRow, keeps the rewards in curRewards and raises a stored flag. ShowRoutine then fills
 * and opens the window; GetRewardBtnOnClick pays, clears score and flag, and hides it.
 * UpdateStatus has to come first, since the other two do nothing while curRewards is unset.
 */
#include "meta_screens/leaderboard_rewards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/main_mgr.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/selectable.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "meta_screens/leaderboard_panel.h"
#include "meta_screens/ui_rank_widgets.h"

bool LeaderboardRewards::IsHasRewards() const {
    return eng::PlayerPrefs::GetInt(SaveTags::LeaderboardReward, 0) == 1;
}

eng::GameObject* LeaderboardRewards::Window() const {
    eng::GameObject* go = window.get();
    return go ? go : gameObject();
}

bool LeaderboardRewards::IsShow() const {
    const eng::GameObject* go = Window();
    return go && go->activeInHierarchy();
}

// Takes the first area whose startScore the score reaches, so the areas must run from the highest
// startScore down. Example: score 500 in an area with startRank 11 and startScore 400, the next
// higher area starting at 800, finals 900, 650 and 700. 900 belongs to the higher area, the other
// two are ahead of the player, so the rank is 11 + 2 = 13.
int LeaderboardRewards::PlayerRank(const LeaderboardCofing& board, float score) {
    if (board.rankAreas.empty()) return 0;
    std::size_t own = board.rankAreas.size();
    for (std::size_t i = 0; i < board.rankAreas.size(); ++i)
        if (board.rankAreas[i].startScore <= score) {
            own = i;
            break;
        }
    const RankArea* higher = nullptr;
    // A score below every area goes into the last one. Using that area's own startScore as the
    // upper bound counts just the finals that fell short of it too.
    if (own == board.rankAreas.size()) {
        own = board.rankAreas.size() - 1;
        higher = &board.rankAreas[own];
    } else if (own > 0) {
        higher = &board.rankAreas[own - 1];
    }
    const RankArea& area = board.rankAreas[own];
    std::vector<float> scores{score};
    for (const PlayerMsg& player : board.playerMsgs) {
        const float final = player.GetCurScore(kFinalMinutes);
        if (final >= score && (!higher || final < higher->startScore)) scores.push_back(final);
    }
    // The player's score was pushed first, so the reversal puts it last and, without ties, its
    // index is the number of finals ahead.
    std::reverse(scores.begin(), scores.end());
    const int offset = static_cast<int>(std::find(scores.begin(), scores.end(), score) - scores.begin());
    int rank = std::max(area.startRank + offset, area.startRank);
    // A negative endRank leaves the area open-ended, so the rank is not capped.
    if (area.endRank >= 0) rank = std::min(rank, area.endRank);
    return rank;
}

// Relies on rows in ascending rank order: with rows 1, 3 and 10, rank 2 gets row 3 and rank 11
// gets null.
const RankReward* LeaderboardRewards::RewardRow(const LeaderboardCofing& board, int rank) {
    for (const RankReward& row : board.rankRewards)
        if (row.rank >= rank) return &row;
    return nullptr;
}

void LeaderboardRewards::UpdateStatus() {
    const float score = eng::PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f);
    if (std::fabs(score) < 0.001f) return;
    std::optional<LeaderboardCofing> board =
        DataMgr::ReadObject<LeaderboardCofing>(LeaderboardPanel::kConfigPath);
    if (!board) return;
    board->Init();
    if (board->rankAreas.empty()) {
        eng::Log::Error("LeaderboardRewards: the leaderboard has no areas; no rank reward");
        return;
    }
    const int rank = PlayerRank(*board, score);
    eng::Log::Info("playerRank " + std::to_string(rank));
    const RankReward* row = RewardRow(*board, rank);
    // No row for the rank: the score stays for the next period.
    if (!row) return;
    curRewards = row->rewards;
    if (row->rewards.empty()) return;
    eng::PlayerPrefs::SetInt(SaveTags::LeaderboardReward, 1);
    // On the scene controller, so the routine runs while the window is hidden.
    if (MainMgr* main = MainMgr::Instance(); main && main->isActiveAndEnabled())
        main->StartCoroutine(ShowRoutine());
}

eng::Routine LeaderboardRewards::ShowRoutine() {
    // The component can be destroyed during a wait, so it is looked up again through this
    // reference after the waits.
    const eng::Ref<LeaderboardRewards> self(this);
    co_await eng::WaitSeconds(kShowDelay);
    LeaderboardRewards* rewards = self.get();
    if (!rewards || !rewards->curRewards) co_return;
    if (eng::Button* button = rewards->btnGetRewards.get()) {
        // A repeated run would otherwise stack a second listener on the button.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (LeaderboardRewards* live = self.get()) live->GetRewardBtnOnClick();
        });
    }
    FillRewardItems(rewards->lstItems, rewards->rewardItem, rewards->rewardItemCopy, *rewards->curRewards);
    while (PanelStatus::IsPopUpShow()) co_await eng::NextFrame();
    if (LeaderboardRewards* live = self.get())
        if (eng::GameObject* go = live->Window()) go->SetActive(true);
}

void LeaderboardRewards::GetRewardBtnOnClick() {
    if (!curRewards) return;
    // Taken first: a second tap, or one during the grants, pays nothing again.
    const std::vector<ResGetData> rewards = std::move(*curRewards);
    // Moving the vector out leaves the optional engaged, so without the reset the check at the top
    // would still pass on a second tap.
    curRewards.reset();
    MainMgr* main = MainMgr::Instance();
    if (main)
        for (const ResGetData& reward : rewards)
            main->GetRewards(reward.resType, static_cast<float>(reward.value), "Leaderboard Rewards");
    eng::PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 0.0f);
    eng::PlayerPrefs::SetInt(SaveTags::LeaderboardReward, 0);
    // The grants, the reset score and the flag reach the device together.
    if (main) main->SaveNow();
    if (eng::GameObject* go = Window()) go->SetActive(false);
}
