/*
 * Computes a simulated competitor's score from a curve of straight segments and builds the id
 * lookups of the three leaderboard tables. The score needs only the competitor's own lists, but
 * the lookups find nothing until Init has run.
 */
#include "framework/config/leaderboard_cofing.h"

#include "framework/config/config_json_read.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"

// Uses up the minutes segment by segment. Counts {10, 20} with scores {2, 3, 1} give 10*2 + 20*3 +
// 15*1 = 95 at minute 45, and a flat 100 from minute 50 on.
float PlayerMsg::GetCurScore(int count) const {
    float score = 0.0f;
    // Without any count no segment has a length: the curve stays flat at 0.
    if (lstCount.empty() && !lstScore.empty())
        eng::Log::Error("PlayerMsg " + std::to_string(id) + ": scores without minute counts; it scores 0");
    if (lstCount.empty() || count <= 0) return score;
    for (size_t i = 0; i < lstScore.size(); ++i) {
        const int n = i < lstCount.size() ? lstCount[i] : lstCount.back();
        if (n >= count) return score + lstScore[i] * static_cast<float>(count);
        // A negative count would lengthen the curve instead of using it up.
        const int used = std::max(n, 0);
        score += lstScore[i] * static_cast<float>(used);
        count -= used;
    }
    return score;
}

// The maps hold addresses of vector elements, so run this again after adding or removing rows. Of
// rows sharing an id, the last wins.
void LeaderboardCofing::Init() {
    dicRankAreas.clear();
    for (RankArea& row : rankAreas) dicRankAreas[row.id] = &row;
    dicRankRewards.clear();
    for (RankReward& row : rankRewards) dicRankRewards[row.id] = &row;
    dicPlayerMsgs.clear();
    for (PlayerMsg& row : playerMsgs) dicPlayerMsgs[row.id] = &row;
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(RankArea, id, startRank, endRank, startScore)
ENG_JSON_DEFINE(RankReward, id, rank, rewards)
ENG_JSON_DEFINE(PlayerMsg, id, name, lstCount, lstScore)
ENG_JSON_DEFINE(LeaderboardCofing, showMaxRank, rankAreas, rankRewards, playerMsgs, isInit)
