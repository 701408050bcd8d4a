// The event leaderboard: the period's minutes, the entries made once per save, ranking into the score areas,
// the reward page's titles, and the end-of-period rank reward with its window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/platform/date_time.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/config/leaderboard_cofing.h"
#include "framework/game_constants.h"
#include "meta_screens/leaderboard_panel.h"
#include "meta_screens/leaderboard_rewards.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/ui_rank_widgets.h"
#include "scenes/leaderboard_screens.h"
#include "screens/widget_shows.h"
#include "screens/world_screen_fixture.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::PlayerPrefs;

// A curve that scores `perMinute` for ten minutes.
PlayerMsg Flat(int id, float perMinute) {
    // The final score is ten times the argument: 500 a minute ends at 5000.
    return PlayerMsg{id, "p" + std::to_string(id), {10}, {perMinute}};
}

// Areas ranks 1-3 from 1000 and 4 on from 0; rewards rows of ranks 1, 3, 10 and -1 (the last without).
LeaderboardCofing Board(std::vector<PlayerMsg> players) {
    LeaderboardCofing board;
    board.showMaxRank = 100;
    board.rankAreas = {RankArea{1, 1, 3, 1000.0f}, RankArea{2, 4, -1, 0.0f}};
    const ResGetData diamonds{"Diamond", ResourcesType::Diamond, 50, -1};
    // A reward row stores only its last rank and starts after the row before it; -1 leaves the
    // last row open.
    board.rankRewards = {RankReward{1, 1, {diamonds, diamonds}}, RankReward{2, 3, {diamonds}},
                         RankReward{3, 10, {diamonds}}, RankReward{4, -1, {}}};
    board.playerMsgs = std::move(players);
    // Init runs once rows and players are in place; a test that changes a copy's rows calls it
    // again.
    board.Init();
    return board;
}

PlayerRankMsg Entry(int id) {
    return PlayerRankMsg{id, "n" + std::to_string(id), "head1", "frame_1", 0, 0.0f};
}

// Starts the scene at a fixed local time of nine o'clock and can swap the panel's board for a
// small one with known scores. The clock is set before Load, so the panel starts up under the
// fixed time.
class LeaderboardTest : public screens_test::WorldScreenTest {
protected:
    void SetUp() override {
        h.clock().Set(DateTime(2026, 1, 5, 9, 0, 0, DateTimeKind::Local));
        Load("PlayScene101");
        panel = LeaderboardPanel::Instance();
        ASSERT_NE(panel, nullptr);
    }
    // The screen over a board of its own, with one entry per player and the player last at `own`.
    void Use(LeaderboardCofing board, float own) {
        // The order matters: the board first, then one entry for each of its players, then the
        // player, and only then the rows and the reward page built from them.
        panel->config = std::move(board);
        panel->config->Init();
        panel->lstPlayerMsgs.clear();
        for (const PlayerMsg& player : panel->config->playerMsgs)
            panel->lstPlayerMsgs.push_back(Entry(player.id));
        panel->lstPlayerMsgs.push_back(Entry(LeaderboardPanel::kPlayerId));
        // Taken after the last push_back, since a growing vector moves its entries and would leave
        // an earlier pointer dangling. The player is the last entry, so back() finds it.
        panel->mainPlayerMsg = &panel->lstPlayerMsgs.back();
        panel->mainPlayerMsg->score = own;
        panel->InitLeaderboard();
        panel->InitRewardboard();
    }
    // The rows' entries in list order, with their ranks, checking each row sits in exactly one area.
    std::vector<std::pair<int, int>> Ranked() {
        std::vector<std::pair<int, int>> out;
        std::size_t listed = 0;
        for (const eng::Ref<UIRankTips>& tips : panel->lstRankTips) listed += tips->lstItem.size();
        EXPECT_EQ(listed, panel->lstRankItems.size());
        // Rows and area headings are children of one parent, so the child order is the order on
        // screen. Children without a UIRankItem, such as the headings, and rows without an entry
        // are skipped.
        eng::Transform* content = panel->lstRankTips.front()->transform()->parent();
        for (std::size_t i = 0; i < content->childCount(); ++i)
            if (auto* row = content->GetChild(i)->gameObject()->GetComponent<UIRankItem>(); row && row->msg)
                out.emplace_back(row->msg->id, row->m_iShowRank);
        return out;
    }

    LeaderboardPanel* panel = nullptr;
};

TEST_F(LeaderboardTest, TheScoreMinutesStartAtZeroAndStopAtThePeriodsEnd) {
    const int runtime = Tables().activityTimeConfig.runtime;
    ASSERT_GT(runtime, 0);
    PlayerPrefs::DeleteKey(G::ACTIVITY_START_TIME);
    EXPECT_EQ(LimitedActivityMgr::GetLimitTime(), 0);
    const DateTime start(2026, 1, 5, 10, 0, 0, DateTimeKind::Local);
    PlayerPrefs::SetString(G::ACTIVITY_START_TIME, start.ToString());
    EXPECT_EQ(LimitedActivityMgr::GetLimitTime(), 0);  // an hour before the start
    // 61 seconds are one full minute and a second of the next, rounded up to 2.
    h.clock().Set(start.AddSeconds(61));
    EXPECT_EQ(LimitedActivityMgr::GetLimitTime(), 2);  // a minute begun counts
    // Five hours past the end the minutes stay at the period's length; runtime is in hours, hence
    // the 60.
    h.clock().Set(start.AddHours(runtime + 5));
    EXPECT_EQ(LimitedActivityMgr::GetLimitTime(), runtime * 60);
    // Text that does not parse as a time counts like a missing start: 0 and no failure.
    PlayerPrefs::SetString(G::ACTIVITY_START_TIME, "not a time");
    EXPECT_EQ(LimitedActivityMgr::GetLimitTime(), 0);
}

TEST_F(LeaderboardTest, EntriesAreMadeOncePerSaveAndAStoredListMustEndWithThePlayer) {
    ASSERT_TRUE(panel->config);
    const std::size_t players = panel->config->playerMsgs.size();
    ASSERT_EQ(panel->lstPlayerMsgs.size(), players + 1);
    EXPECT_EQ(panel->lstPlayerMsgs.back().id, LeaderboardPanel::kPlayerId);
    EXPECT_EQ(panel->lstPlayerMsgs.back().name.rfind("Player ", 0), 0u);
    const std::string stored = DataMgr::GetString(SaveTags::LeaderboardSaveTag);
    ASSERT_FALSE(stored.empty());
    std::vector<std::string> names;
    for (const PlayerRankMsg& entry : panel->lstPlayerMsgs) names.push_back(entry.name);

    // The player's score has its own key apart from the stored list, so InitValue has to bring the
    // two together: the same entries with the score of 77.
    PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 77.0f);
    panel->InitValue();
    std::vector<std::string> again;
    for (const PlayerRankMsg& entry : panel->lstPlayerMsgs) again.push_back(entry.name);
    // Equal names show that the list was read back and not made a second time.
    EXPECT_EQ(again, names);
    EXPECT_FLOAT_EQ(panel->mainPlayerMsg->score, 77.0f);
    EXPECT_EQ(panel->lstRankItems.size(), players + 1);
    EXPECT_EQ(panel->mainItem.get(), panel->lstRankItems.back().get());

    // Unreadable, empty, or not ending with the player: made anew; the player's score stays.
    for (const std::string& bad : {std::string("{not json"), std::string("{\"ranks\":[]}"),
                                   std::string("{\"ranks\":[{\"id\":1,\"name\":\"x\",\"icon\":\"head1\","
                                               "\"frame\":\"frame_1\",\"rank\":1,\"score\":5}]}")}) {
        DataMgr::SetString(SaveTags::LeaderboardSaveTag, bad);
        // A new capture in each round, so an error logged for one bad text cannot pass for the
        // next.
        eng::LogCapture log;
        panel->InitValue();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "made anew")) << bad;
        ASSERT_EQ(panel->lstPlayerMsgs.size(), players + 1) << bad;
        EXPECT_EQ(panel->mainPlayerMsg->id, LeaderboardPanel::kPlayerId);
        EXPECT_FLOAT_EQ(panel->mainPlayerMsg->score, 77.0f);
        EXPECT_NE(DataMgr::GetString(SaveTags::LeaderboardSaveTag), bad);
    }
}

TEST_F(LeaderboardTest, RankingFillsTheAreasInOrderAndThePlayerLeadsATie) {
    // 5000, 3000, 2000 at ten minutes; the player holds 1500.
    Use(Board({Flat(1, 500.0f), Flat(2, 300.0f), Flat(3, 200.0f)}), 1500.0f);
    panel->m_iCacheMinutes = 10;
    panel->UpdateRankMsg();
    // 1500 clears the first area's 1000, but its three ranks are taken by higher scores, so the
    // player falls to rank 4 and the second area.
    const std::vector<std::pair<int, int>> first{{1, 1}, {2, 2}, {3, 3}, {LeaderboardPanel::kPlayerId, 4}};
    EXPECT_EQ(Ranked(), first);
    EXPECT_EQ(panel->mainItem->rankTips.get(), panel->lstRankTips[1].get());
    EXPECT_EQ(panel->mainPlayerMsg->rank, 4);

    // Opened again later: the player ties with the first and is listed above it; the third drops to area two.
    panel->mainPlayerMsg->score = 5000.0f;
    panel->m_iCacheMinutes = 10;
    panel->UpdateRankMsg();
    // Player 1 and the player both hold 5000. The player goes first, which moves the others down
    // one: 1 to rank 2, 2 to 3, and 3 to 4, out of the first area.
    const std::vector<std::pair<int, int>> second{{LeaderboardPanel::kPlayerId, 1}, {1, 2}, {2, 3}, {3, 4}};
    EXPECT_EQ(Ranked(), second);
    EXPECT_EQ(panel->lstRankTips[0]->lstItem.size(), 3u);
    EXPECT_EQ(panel->lstRankTips[1]->lstItem.size(), 1u);

    // Rows ranked past showMaxRank are hidden.
    LeaderboardCofing narrow = Board({Flat(1, 500.0f), Flat(2, 300.0f), Flat(3, 200.0f)});
    narrow.showMaxRank = 2;
    Use(narrow, 0.0f);
    panel->UpdateRankMsg();
    EXPECT_TRUE(panel->lstRankItems[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->lstRankItems[2]->gameObject()->activeSelf());
}

TEST_F(LeaderboardTest, OpeningRanksAfterTheLoadingAndSavesTheRanks) {
    panel->btnShow->onClick.Invoke();
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->IsLoading());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    // Both delays have to run out before the ranks are checked; the extra 0.2 seconds is a margin
    // for the frames between.
    h.StepSeconds(LeaderboardPanel::kRankDelay + LeaderboardPanel::kShowDelay + 0.2);
    EXPECT_FALSE(panel->IsLoading());
    EXPECT_GT(panel->mainPlayerMsg->rank, 0);
    const std::string saved = DataMgr::GetString(SaveTags::LeaderboardSaveTag);
    EXPECT_NE(saved.find("\"rank\":" + std::to_string(panel->mainPlayerMsg->rank)), std::string::npos);
    panel->btnGoRewards->onClick.Invoke();
    EXPECT_TRUE(screens::Shows(panel->rewardsObj));
    panel->btnCloseReward->onClick.Invoke();
    panel->btnClose->onClick.Invoke();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
}

TEST_F(LeaderboardTest, RewardPageTitles) {
    const LeaderboardCofing board = Board({});
    // A row's first rank is one past the previous row's last: after 1 and 3 the third row covers 4
    // to 10, and the open one starts at 11.
    const std::vector<std::string> titles{"Rank 1", "Rank 2 - 3", "Rank 4 - 10", "Rank 11 ⁓"};
    for (std::size_t i = 0; i < board.rankRewards.size(); ++i)
        EXPECT_EQ(UIRankRewards::GetTips(board.rankRewards[i], board), titles[i]);
    RankReward next{5, 12, {}};
    LeaderboardCofing joined = board;
    joined.rankRewards = {RankReward{4, 11, {}}, next};
    joined.Init();
    EXPECT_EQ(UIRankRewards::GetTips(next, joined), "Rank 12");  // right after the previous row

    Use(board, 0.0f);
    // The 10 is the last rank of the second-to-last row, the last one that pays, as the open row
    // has no rewards.
    EXPECT_EQ(panel->txtTitleTips->text(), "Place in the top 10 for a reward!");
    ASSERT_GE(panel->lstRankRewards.size(), 4u);
    for (std::size_t i = 4; i < panel->lstRankRewards.size(); ++i)
        EXPECT_FALSE(panel->lstRankRewards[i]->gameObject()->activeSelf());
    EXPECT_FALSE(screens::Shows(panel->lstRankRewards[0]->txtNoRewardTips));
    EXPECT_EQ(
        std::count_if(panel->lstRankRewards[0]->lstItems.begin(), panel->lstRankRewards[0]->lstItems.end(),
                      [](const auto& item) { return item->gameObject()->activeSelf(); }),
        2);
    EXPECT_TRUE(screens::Shows(panel->lstRankRewards[3]->txtNoRewardTips));
    // One row names no second-to-last: no title.
    LeaderboardCofing single = board;
    single.rankRewards.resize(1);
    single.Init();
    Use(single, 0.0f);
    EXPECT_FALSE(screens::Shows(panel->txtTitleTips));
}

TEST(LeaderboardRank, RankRowsAndAreas) {
    // Finals 5000, 3000, 2000 and 1500.
    const LeaderboardCofing board =
        Board({Flat(1, 500.0f), Flat(2, 300.0f), Flat(3, 200.0f), Flat(4, 150.0f)});
    // 1800 belongs to the first area, which starts at 1000. The finals 5000, 3000 and 2000 are
    // above it, so it would be 3 + 1 = 4, but the area ends at rank 3. For 2500 two finals are
    // above it, giving 3 without the limit.
    struct Case {
        float score;
        int rank;
    };
    // Within its area: one more than the players of the area scoring at least as much, kept to the area's
    // ranks; a tie with a simulated player takes the better rank.
    for (const Case c :
         std::vector<Case>{{6000.0f, 1}, {4000.0f, 2}, {2500.0f, 3}, {1800.0f, 3}, {100.0f, 4}, {5000.0f, 1}})
        EXPECT_EQ(LeaderboardRewards::PlayerRank(board, c.score), c.rank) << c.score;
    // Ranks 1, 2 to 3 and 4 to 10 get the first three rows; above 10 no row.
    for (int rank : {1, 2, 3, 4, 10, 11, 50}) {
        // Null when no row pays the rank, which the comparison turns into 0; row ids start at 1,
        // so 0 is free. The open row is not returned for 11 or 50.
        const RankReward* row = LeaderboardRewards::RewardRow(board, rank);
        const int expected = rank == 1 ? 1 : rank <= 3 ? 2 : rank <= 10 ? 3 : 0;
        EXPECT_EQ(row ? row->id : 0, expected) << rank;
    }
    EXPECT_EQ(LeaderboardRewards::PlayerRank(LeaderboardCofing{}, 10.0f), 0);
}

// Opens the reward window in a freshly loaded scene and reads the item texts it shows. Open() is
// apart from SetUp so that a test can load the scene again as a restart; it then points window at
// the new object, and pointers taken before must not be used.
class LeaderboardRewardsTest : public screens_test::WorldScreenTest {
protected:
    void SetUp() override { Open(); }
    void Open() {
        Load("PlayScene01");
        window = scenes::BuildLeaderboardRewards(ui.Find("Canvas")->transform());
        ASSERT_NE(window, nullptr);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const eng::Ref<UIRankRewardItem>& item : window->lstItems)
            if (item && item->gameObject()->activeSelf()) out.push_back(item->txtItemCount->text());
        return out;
    }
    LeaderboardRewards* window = nullptr;
};

TEST_F(LeaderboardRewardsTest, NoScoreOrNoRowOffersNothingAndKeepsTheScore) {
    PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 0.0f);
    window->UpdateStatus();
    EXPECT_FALSE(window->curRewards);
    // Last of every simulated player: past the rewarded ranks.
    PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 1.0f);
    window->UpdateStatus();
    EXPECT_FALSE(window->IsHasRewards());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f), 1.0f);
    // The window comes up only after a wait, so the check has to run past that wait to mean
    // anything.
    h.StepSeconds(1.0);
    EXPECT_FALSE(window->IsShow());
}

TEST_F(LeaderboardRewardsTest, CollectingPaysOnceAndAWindowFilledAgainShowsTheCurrentRewards) {
    // Far above the simulated finals, which puts the player at rank 1.
    PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 1e12f);
    // A pop-up open when the wait ends holds the window back.
    PanelStatus::SetIsPopUpShow(true);
    window->UpdateStatus();
    // The reward is already noted while the window is still held back; no second UpdateStatus call
    // is needed once the pop-up closes.
    EXPECT_TRUE(window->IsHasRewards());
    h.StepSeconds(1.0);
    EXPECT_FALSE(window->IsShow());
    PanelStatus::SetIsPopUpShow(false);
    h.Step(2);
    ASSERT_TRUE(window->IsShow());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x300", "x2"}));

    // Filled again for a lower score: only its reward shows.
    window->gameObject()->SetActive(false);
    LeaderboardCofing board = *DataMgr::ReadObject<LeaderboardCofing>(LeaderboardPanel::kConfigPath);
    // An area's start score is the least that counts for it, so this lands the player in the
    // fourth area, at a lower rank than before.
    PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, board.rankAreas[3].startScore);
    window->UpdateStatus();
    h.StepSeconds(1.0);
    ASSERT_TRUE(window->IsShow());
    ASSERT_TRUE(window->curRewards);
    EXPECT_EQ(Shown().size(), window->curRewards->size());
    const std::vector<ResGetData> offered = *window->curRewards;
    ASSERT_FALSE(offered.empty());

    const float diamonds = main->Diamond();
    float expected = diamonds;
    for (const ResGetData& reward : offered)
        if (reward.resType == ResourcesType::Diamond) expected += static_cast<float>(reward.value);
    // Two clicks and a direct call of the handler: the first pays and the others must find
    // nothing, or the sum would be too high.
    window->btnGetRewards->onClick.Invoke();
    window->btnGetRewards->onClick.Invoke();
    window->GetRewardBtnOnClick();
    EXPECT_FLOAT_EQ(main->Diamond(), expected);
    EXPECT_FALSE(window->IsShow());
    EXPECT_FALSE(window->IsHasRewards());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 1.0f), 0.0f);
    // What the collection wrote reached the device: a fresh process after a kill finds nothing to offer.
    {
        // A second store opened on the same file reads what is on disk, not the values held in
        // memory. The defaults of -1 would show a key that was never written.
        const eng::PreferenceStore disk(PlayerPrefs::Store().File());
        EXPECT_EQ(disk.GetInt(SaveTags::LeaderboardReward, -1), 0);
        EXPECT_FLOAT_EQ(disk.GetFloat(SaveTags::LeaderboardPlayerTag, -1.0f), 0.0f);
    }
    window->UpdateStatus();
    EXPECT_FALSE(window->curRewards);
}

TEST_F(LeaderboardRewardsTest, ARestartBeforeCollectingShowsTheSameWindowAgain) {
    PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 1e12f);
    window->UpdateStatus();
    h.StepSeconds(1.0);
    ASSERT_TRUE(window->IsShow());
    // Kept as text, since Open() replaces the window these items belong to.
    const std::vector<std::string> before = Shown();
    Open();
    // The pending reward comes back from the saved preferences with the scene, but the window
    // waits for UpdateStatus.
    EXPECT_TRUE(window->IsHasRewards());
    EXPECT_FALSE(window->IsShow());
    window->UpdateStatus();
    h.StepSeconds(1.0);
    ASSERT_TRUE(window->IsShow());
    EXPECT_EQ(Shown(), before);
}

}  // namespace
