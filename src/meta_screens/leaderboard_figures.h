#pragma once
// The leaderboard's figure: the player's rank in the list when it was last ranked.

#include "framework/ledger/figure_table.h"

namespace leaderboard_figures {
inline constexpr FigureEntry kRank{
    "leaderboard", "the player's rank when the leaderboard last ranked, as saved", "rank", FigureCount::Now};
inline constexpr FigureEntry kAll[] = {kRank};
inline constexpr FigureTable kTable{"the leaderboard (LeaderboardPanel)", kAll};
}  // namespace leaderboard_figures
