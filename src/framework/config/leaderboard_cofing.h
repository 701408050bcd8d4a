#pragma once
// "GameData/leaderboardCofing": the event leaderboard's rank bands, rewards and simulated competitors.

#include <string>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/res_data.h"
#include "framework/config/row_index.h"

struct RankArea {
    int id = 0;
    int startRank = 0;
    int endRank = 0;
    float startScore = 0.0f;
};
ENG_JSON_DECLARE(RankArea);

struct RankReward {
    int id = 0;
    int rank = 0;
    std::vector<ResGetData> rewards;
};
ENG_JSON_DECLARE(RankReward);

// One simulated competitor: lstCount[i] minutes at lstScore[i] points per minute.
struct PlayerMsg {
    int id = 0;
    std::string name;
    std::vector<int> lstCount;
    std::vector<float> lstScore;

    // The score after `count` minutes; a segment without its own count lasts as long as the last count.
    float GetCurScore(int count) const;
};
ENG_JSON_DECLARE(PlayerMsg);

struct LeaderboardCofing {
    int showMaxRank = 0;
    std::vector<RankArea> rankAreas;
    std::vector<RankReward> rankRewards;
    std::vector<PlayerMsg> playerMsgs;
    RowIndex<int, RankArea> dicRankAreas;
    RowIndex<int, RankReward> dicRankRewards;
    RowIndex<int, PlayerMsg> dicPlayerMsgs;
    // Not set by Init.
    bool isInit = false;

    void Init();
    const RankArea* GetRankAreaMsg(int id) const { return dicRankAreas.Find(id); }
    const RankReward* GetRankRewardMsg(int id) const { return dicRankRewards.Find(id); }
    const PlayerMsg* GetPlayerMsg(int id) const { return dicPlayerMsgs.Find(id); }
};
ENG_JSON_DECLARE(LeaderboardCofing);
