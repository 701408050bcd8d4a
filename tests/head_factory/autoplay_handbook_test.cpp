// The patient player's handbook habits in the real Head Factory, seeded: it takes the cheese notes that drop
// (each paying a minute's income by the star's multiplier), claims the handbook's and the town hall's
// milestones through their screens, once each, and reads each new entry's description for its 3 diamonds,
// once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/auto_player.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/mission_data.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "head_factory/head_factory_kit.h"
#include "meta_screens/cheese_ctrl.h"
#include "meta_screens/hand_book_items.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/municipal_panel.h"
#include "screens/tasks_panel.h"

namespace {

using hfkit::HeadFactoryKit;

constexpr int kFirstTownHallMilestone = 30001;

int Count(const std::vector<std::string>& actions, const std::string& what) {
    int n = 0;
    for (const std::string& a : actions)
        if (a == what) ++n;
    return n;
}

TEST(AutoPlayerHandbook, TakesDroppedNotesClaimsMilestonesOnceAndReadsNewEntriesOnce) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.seed = 11;
    HeadFactoryKit kit(options);
    kit.Build();
    HandBookPanel* book = HandBookPanel::Instance();
    CheeseCtrl* cheeses = GameSceneManager::Instance()->cheeseCtrl.get();
    ASSERT_TRUE(book && cheeses);
    const int ownedBefore = book->OwnedCount();
    std::vector<std::string> actions;
    double notesDue = 0.0;
    kit.player()->onAction = [&](const std::string& what) {
        actions.push_back(what);
        // The note pays when it is taken, at that moment's income.
        if (what == "took a cheese note") notesDue += CheeseCtrl::NoteReward();
    };

    // Three ripening batches finish, each dropping a note (every roll the lowest).
    cheeses->randomRange = [](int min, int) { return min; };
    for (int area = 0; area < 3; ++area) {
        cheeses->isStarttimer = false;
        cheeses->ShowCheese(area);
    }
    ASSERT_EQ(cheeses->cheeses.lying.size(), 3u);
    // The town hall's first milestone is reached.
    MissionMgr::Instance()->UpdateMissionProgress(MCType::CompletedCheese, 10.0f);
    const float coins = kit.main()->GetCurResources(ResourcesType::Coin);
    kit.RunMinutes(3.0);

    EXPECT_TRUE(cheeses->cheeses.lying.empty()) << "a note was left lying";
    EXPECT_EQ(Count(actions, "took a cheese note"), 3);
    EXPECT_GT(notesDue, 0.0);
    EXPECT_NEAR(kit.Paid("cheese_note", ResourcesType::Money), notesDue, notesDue * 1e-4);
    const int owned = book->OwnedCount();
    EXPECT_GT(owned, ownedBefore);

    // Every owned entry's description was read, each paid once.
    int read = 0;
    for (const auto& tab : book->handbookItems)
        for (const eng::Ref<HandBookItem>& item : tab)
            if (item && item->isUnlock && item->HasExplain()) {
                EXPECT_FALSE(item->IsUnread()) << item->gameObject()->name();
                ++read;
            }
    EXPECT_GT(read, 0);
    EXPECT_EQ(Count(actions, "read a handbook entry"), read);
    EXPECT_DOUBLE_EQ(kit.Paid("handbook", ResourcesType::Diamond), 3.0 * read);

    // Every milestone reached was claimed, through the screen, once.
    EXPECT_GE(Count(actions, "handbook milestone"), 1);
    EXPECT_FALSE(book->HasClaimable());
    Mission* milestone = nullptr;
    ASSERT_TRUE(MissionMgr::Instance()->TryGetMission(kFirstTownHallMilestone, milestone));
    EXPECT_EQ(milestone->m_missionState, MissionState::HasGotRewards);
    EXPECT_EQ(Count(actions, "town hall milestone"), 1);
    EXPECT_GE(kit.main()->GetCurResources(ResourcesType::Coin), coins + milestone->rewardValue);
    EXPECT_FALSE(MunicipalPanel::IsShow);
    EXPECT_FALSE(book->isShowStatus);
    EXPECT_EQ(kit.player()->tally().refused, 0) << kit.player()->last();
    // The ledger's figure follows the owned entries.
    EXPECT_EQ(kit.LedgerLines().back().at("handbook").get<int>(), owned);
}

// The customers' page does not scroll: an owned entry past its lower edge cannot be tapped, and the player
// leaves it instead of counting a refused tap each minute. A town hall that a reward's pop-up left open (its
// closing tap met the pop-up) is closed before anything else, so it covers no later tap.
TEST(AutoPlayerHandbook, LeavesAnEntryPastThePagesEdgeAndClosesATownHallLeftOpen) {
    hfkit::KitOptions options;
    options.autoplay = true;
    options.seed = 11;
    HeadFactoryKit kit(options);
    kit.Build();
    HandBookPanel* book = HandBookPanel::Instance();
    MunicipalPanel* hall = eng::FindObjectOfType<MunicipalPanel>(true);
    ASSERT_TRUE(book && hall);
    // The customers' tab, as the screen shows it once the tasting room has opened.
    ASSERT_TRUE(book->customerObj);
    book->customerObj->SetActive(true);
    ASSERT_FALSE(book->handbookItems[0].empty());
    HandBookItem* far = book->handbookItems[0].back().get();
    ASSERT_TRUE(far && far->HasExplain());
    far->Get();
    ASSERT_TRUE(far->IsUnread());
    hall->ShowPanel();
    std::vector<std::string> actions;
    kit.player()->onAction = [&](const std::string& what) { actions.push_back(what); };
    kit.RunMinutes(3.0);

    EXPECT_FALSE(MunicipalPanel::IsShow);
    EXPECT_TRUE(far->IsUnread());
    EXPECT_FALSE(book->isShowStatus);
    EXPECT_EQ(kit.player()->tally().refused, 0) << kit.player()->last();
    EXPECT_GT(kit.player()->tally().unitLevels, 0) << "the player went on buying";
}

}  // namespace
