#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/chest_ctrl.h"
#include "engine/platform/date_time.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/time_stamp.h"
#include "screens/daily_reward.h"
#include "world_screen_fixture.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::PlayerPrefs;

class DailyRewardTest : public screens_test::WorldScreenTest {
protected:
    // A start of world 101 at that local time; `ranBefore`: the world ran just before, so the offline
    // pop-up has nothing to pay and asks for the daily reward at once.
    void StartAt(const DateTime& at, bool ranBefore = true) {
        h.clock().Set(at);
        if (ranBefore)
            PlayerPrefs::SetString("offline_timestamp_new101", std::to_string(TimeStamp::GetTimeStamp(at)));
        Load(scenes::kPlayScene101);
        daily = eng::FindObjectOfType<DailyReward>(true);
        ASSERT_NE(daily, nullptr);
        h.Step(3);
    }
    bool Shown() const { return daily->transform()->GetChild(0)->gameObject()->activeSelf(); }
    std::vector<DailyRewardItem*> Tiles() const {
        return daily->GetComponentsInChildren<DailyRewardItem>(true);
    }
    static std::string Number(DailyRewardItem* tile) { return tile->NumberText->text(); }
    void Collect(eng::Button* button) {
        ASSERT_TRUE(ui.Tap(button->gameObject()));
        h.Step(3);
    }
    static DateTime Day(int day, int hour = 10) {
        return DateTime(2024, 3, day, hour, 0, 0, DateTimeKind::Local);
    }

    DailyReward* daily = nullptr;
};

TEST_F(DailyRewardTest, TheDayCountRisesOncePerCalendarDayAndEveryDayNotCollectedIsOffered) {
    // The very first start: the date is written, nothing offered, nothing asked.
    StartAt(Day(4), false);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefs::GetString("first_login_time_new", ""), Day(4).ToString());
    EXPECT_FALSE(main->IsOverAwake);

    // The next calendar day, earlier in the day than the first: days 1 and 2.
    StartAt(Day(5, 8));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_day", 0), 2);
    EXPECT_EQ(daily->lstRewardId, (std::vector<int>{1, 2}));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_EQ(Tiles()[0]->DayText->text(), "Day 1");
    EXPECT_EQ(Number(Tiles()[0]), "20");
    EXPECT_EQ(Number(Tiles()[2]), "");  // one chest
    EXPECT_FALSE(main->IsOverAwake);
    const float diamonds = main->Diamond();
    const float coins = main->Coin();
    Collect(daily->NormalBtn.get());
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds + 20.0f);
    EXPECT_FLOAT_EQ(main->Coin(), coins + 10.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("daily_need_reward_day", 0), 2);
    EXPECT_TRUE(main->IsOverAwake);

    // The same day again: no advance, nothing to show, the start-up pop-ups are over.
    StartAt(Day(5, 20));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_day", 0), 2);
    EXPECT_TRUE(main->IsOverAwake);

    // Two days missed add one day; its tile is the only one offered, the first two show collected.
    StartAt(Day(8));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(daily->lstRewardId, std::vector<int>{3});
    EXPECT_TRUE(Tiles()[1]->GetMask->activeSelf());
    EXPECT_FALSE(Tiles()[2]->GetMask->activeSelf());
}

TEST_F(DailyRewardTest, TheCountsStopAtSixAndAnUnreadableDateCountsAsMissing) {
    PlayerPrefs::SetString("first_login_time_new", Day(4).ToString());
    PlayerPrefs::SetInt("daily_reward_day", 6);
    PlayerPrefs::SetInt("daily_need_reward_day", 6);
    StartAt(Day(5));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_day", 0), 6);
    EXPECT_TRUE(main->IsOverAwake);

    // Another culture's text: the date starts afresh, nothing is offered on it.
    PlayerPrefs::SetString("first_login_time_new", "05.03.2024 10:00:00 nachm.");
    PlayerPrefs::SetInt("daily_reward_day", 2);
    PlayerPrefs::SetInt("daily_need_reward_day", 0);
    StartAt(Day(6));
    EXPECT_EQ(PlayerPrefs::GetString("first_login_time_new", ""), Day(6).ToString());
    EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_day", 0), 2);
    EXPECT_EQ(daily->lstRewardId, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardTest, TheDoublePaysTwiceWaitsForItsChestsAndASecondRequestDoesNotPayAgain) {
    PlayerPrefs::SetString("first_login_time_new", Day(4).ToString());
    PlayerPrefs::SetInt("daily_reward_day", 3);
    PlayerPrefs::SetInt("daily_need_reward_day", 2);
    StartAt(Day(5));
    ASSERT_TRUE(Shown());
    ASSERT_EQ(daily->lstRewardId, (std::vector<int>{3, 4}));  // a free chest, then 30 diamonds
    const float diamonds = main->Diamond();
    Collect(daily->DoubleBtn.get());
    EXPECT_EQ(ChestCtrl::Instance()->m_queueOpenChests.size(), 2u);
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds);

    // Asked again while the walk waits on the chest.
    LogicNodeMgr::Instance()->SendEvent(GameEventKey::ShowDailyReward, {});
    h.Step(3);
    ChestCtrl::Instance()->m_cCurOpenChest->EndCallback()();
    h.Step(3);
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds + 60.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefs::GetInt("daily_need_reward_day", 0), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("dailyReward_get_4", 0), 1);
    EXPECT_TRUE(main->IsOverAwake);
    // The second chest's view is up; the hidden panel pays nothing more.
    daily->Collect(1);
    h.Step(3);
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds + 60.0f);
}

TEST_F(DailyRewardTest, TilesBeyondTheTablesRowsStayHidden) {
    PlayerPrefs::SetString("first_login_time_new", Day(4).ToString());
    StartAt(Day(4));
    Tables().gameSceneData->OriginData.gameDailyRewards.resize(3);
    h.clock().Set(Day(5));
    LogicNodeMgr::Instance()->SendEvent(GameEventKey::ShowDailyReward, {});
    h.Step(3);
    ASSERT_TRUE(Shown());
    const std::vector<DailyRewardItem*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 7u);
    EXPECT_TRUE(tiles[2]->gameObject()->activeSelf());
    EXPECT_FALSE(tiles[3]->gameObject()->activeSelf());
    EXPECT_EQ(daily->lstRewardId, (std::vector<int>{1, 2}));
}

}  // namespace
