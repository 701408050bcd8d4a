// The patient player's leaderboard habits: in the New Factory it opens the leaderboard with its button, waits
// for the ranking, looks at the reward page and closes it; in the Head Factory it collects the rank reward
// when its window shows, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "autoplay/auto_player.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "meta_screens/leaderboard_panel.h"
#include "meta_screens/leaderboard_rewards.h"

namespace {

using hfkit::HeadFactoryKit;

std::int64_t Figure(const HeadFactoryKit& kit, const std::string& name) {
    const hfkit::Counters figures = kit.Figures();
    const auto it = figures.find(name);
    return it != figures.end() && std::holds_alternative<std::int64_t>(it->second)
               ? std::get<std::int64_t>(it->second)
               : -1;
}

TEST(AutoPlayerLeaderboard, OpensTheNewFactorysLeaderboardAndClosesItAfterTheRanking) {
    hfkit::KitOptions options;
    options.scene = "PlayScene101";
    options.autoplay = true;
    options.seed = 5;
    HeadFactoryKit kit(options);
    kit.Build();
    std::vector<std::string> actions;
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    kit.RunSeconds(30.0);
    const LeaderboardPanel* board = LeaderboardPanel::Instance();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->mainPlayerMsg, nullptr);
    const int rank = board->mainPlayerMsg->rank;
    EXPECT_GT(rank, 0);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "leaderboard: rank " + std::to_string(rank)), 1);
    EXPECT_FALSE(board->IsShow());
    EXPECT_EQ(Figure(kit, "leaderboard"), rank);
    EXPECT_EQ(Figure(kit, "autoplay.refused"), 0);
}

TEST(AutoPlayerLeaderboard, CollectsTheRankRewardOnce) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.seed = 5;
    HeadFactoryKit kit(options);
    kit.Build();
    // The Head Factory's window, which its event screen holds.
    auto* window = eng::FindObjectOfType<LeaderboardRewards>(true);
    ASSERT_NE(window, nullptr);
    std::vector<std::string> actions;
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    eng::PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 1e12f);
    window->UpdateStatus();
    ASSERT_TRUE(window->IsHasRewards());
    kit.RunSeconds(20.0);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "leaderboard reward"), 1);
    EXPECT_FALSE(window->IsHasRewards());
    EXPECT_FALSE(window->IsShow());
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, -1.0f), 0.0f);
    EXPECT_EQ(Figure(kit, "autoplay.refused"), 0);
}

}  // namespace
