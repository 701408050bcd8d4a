/*
 * Checks how manager levels and cards are stored, when a manager can be hired, what an upgrade
 * takes, and how buildings and scene objects follow a manager's level. Each test starts from a
 * newly loaded rewards world, whose tables supply the managers, thresholds and costs behind the
 * expected numbers. Levels and cards go to the world's save or to the shared preferences depending
 * on the manager, and upgrades spend those cards together with the controller's coins. The
 * building lists are filled only once the first frame has run, so the tests that need started
 * objects step the harness first.
 */
#include "economy/director_mgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/director.h"
#include "economy/rewards_fixture.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/director_tables.h"
#include "framework/save/save_tags.h"
#include "meta_screens/food_workshop_panel.h"
#include "screens/director_panel.h"

namespace {

using eng::PlayerPrefs;
using rewards_test::RewardsWorld;

// The world is loaded in the constructor, before a test body runs. The manager object is asked for
// anew on each use, so a test that switches worlds does not hold on to a reference from before the
// switch.
class DirectorMgrTest : public ::testing::Test {
protected:
    DirectorMgrTest() { world.Load(); }
    DirectorMgr& directors() { return world.directors(); }
    RewardsWorld world;
};

TEST_F(DirectorMgrTest, BuffIsTheFirstEffectValueOfTheLevelRowOnceHired) {
    struct Case {
        int id;
        int level;
        float buff;
    };
    const Case cases[] = {
        {1, 0, 0.0f},   // not hired, even with a level-0 row
        {1, 1, 0.15f},  // 1500 / 10000
        {1, 2, 0.25f},  // the last row
        {1, 7, 0.0f},   // a level without a row
        {2, 1, 0.25f},  // from the preference store
        {99, 1, 0.0f},  // no such manager
    };
    for (const Case& c : cases) {
        // Writes the level directly, without cards, coins or a limit, which is how manager 1 can
        // be put on level 7 where no row exists.
        directors().SetDiretorLevel(c.id, c.level);
        EXPECT_FLOAT_EQ(directors().GetDirectorBuff(c.id), c.buff)
            << "manager " << c.id << " level " << c.level;
    }
}

TEST_F(DirectorMgrTest, SaveTagPicksTheStoreAndEveryWriteReachesTheDevice) {
    directors().SetDiretorLevel(1, 2);
    directors().SetDiretorLevel(2, 1);
    directors().AddDirectorCards(2, 3.0f, "test");
    // Nothing was saved by hand since the three writes, so each of them must have left the
    // preferences saved.
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    // saveTag 0 lives in the world's save store, saveTag 1 in the preference store itself.
    EXPECT_EQ(DataMgr::keyValueIntDic.count(SaveTags::GetDiretorLvTag(1)), 1u);
    EXPECT_EQ(DataMgr::keyValueIntDic.count(SaveTags::GetDiretorLvTag(2)), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveTags::GetDiretorLvTag(2)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveTags::GetDiretorCardTag(2)), 3);

    world.SwitchWorld(101);
    EXPECT_EQ(directors().GetDiretorLevel(1), 0);  // each world its own
    EXPECT_EQ(directors().GetDiretorLevel(2), 1);  // shared
    EXPECT_EQ(directors().GetDiretorCardCount(2), 3);
    // Raised from 1 to 2 in world 101 and read back as 2 in world 1 below, since this manager's
    // level is shared.
    directors().AddDiretorLevel(2, 1);
    world.SwitchWorld(1);
    // The level 2 set before the switch is back, so leaving world 1 kept its own save.
    EXPECT_EQ(directors().GetDiretorLevel(1), 2);
    EXPECT_EQ(directors().GetDiretorLevel(2), 2);
}

TEST_F(DirectorMgrTest, HiringConditionByEmployType) {
    MainMgr& main = world.main();
    // The row is looked up and dereferenced on each call, so the id must be one the tables
    // contain.
    auto active = [&](int id) { return directors().IsActiveDirector(*directors().GetDirectorData(id)); };

    main.SetStar(1);
    EXPECT_FALSE(active(1));
    main.SetStar(2);
    EXPECT_TRUE(active(1));

    // "level": the building must be unlocked and at the level.
    EXPECT_FALSE(active(2));
    // The level is given before the unlock, to show that a sufficient level alone is not enough.
    DataMgr::SetInt(SaveTags::GetBLevelTag(1, 11), 2);
    EXPECT_FALSE(active(2));
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Dairy, 11), 1);
    EXPECT_TRUE(active(2));

    // "activity": no event runs.
    PlayerPrefs::SetInt("ActivityCard", 3);
    EXPECT_FALSE(active(3));

    // "workshop": condition 0 always; otherwise true without the workshop screen, else its unlock flag.
    EXPECT_TRUE(active(6));
    EXPECT_TRUE(active(4));
    FoodWorkshopPanel* workshop = world.world.harness.Add<FoodWorkshopPanel>("FoodWorkshopPanel");
    // Merely having the screen in the scene turns the answer from true to false, because its
    // unlock flag now decides.
    EXPECT_FALSE(active(4));
    workshop->m_bIsUnlock = true;
    EXPECT_TRUE(active(4));

    EXPECT_FALSE(active(5));  // an unknown kind

    // Asked last on purpose: by now the star level, the building and the workshop meet the
    // conditions of managers 1, 2 and 4.
    EXPECT_EQ(directors().GetGainDirector(DQuality::Rare), (std::vector<int>{1, 6, 7}));
    EXPECT_EQ(directors().GetGainDirector(DQuality::Epic), (std::vector<int>{2, 4, 8}));
}

TEST_F(DirectorMgrTest, LockTipsByEmployType) {
    auto tip = [&](int id) { return directors().GetLockTips(*directors().GetDirectorData(id)); };
    // The 2 is the star level at which the hiring test sees this manager become active.
    EXPECT_EQ(tip(1), "Need\nStar lv.2");
    EXPECT_EQ(tip(2), "Need\nDairy Farm lv.2");
    EXPECT_EQ(tip(3), "Need\nComplete Activity");
    EXPECT_EQ(tip(4), "Need Unlock");
}

TEST_F(DirectorMgrTest, CardsRoundHalfToEvenAndTellTheListeners) {
    std::vector<int> told;
    int plain = 0;
    directors().AddCardEvent.Add(nullptr, [&](int id) { told.push_back(id); });
    directors().AddCardCallback.Add(nullptr, [&] { ++plain; });
    // The amount added is rounded, not the total: 2.5 becomes 2, then 3.5 becomes 4, which makes
    // 6. Rounding halves up would give 3 and then 7.
    directors().AddDirectorCards(1, 2.5f, "test");
    EXPECT_EQ(directors().GetDiretorCardCount(1), 2);
    directors().AddDirectorCards(1, 3.5f, "test");
    EXPECT_EQ(directors().GetDiretorCardCount(1), 6);
    // Both kinds of listener hear each addition once; only this one is told which manager it was
    // for.
    EXPECT_EQ(told, (std::vector<int>{1, 1}));
    EXPECT_EQ(plain, 2);
}

TEST_F(DirectorMgrTest, NeedsFollowTheLevelRowOrTheHiringCount) {
    // Manager 1 is not hired yet but has a level-0 row, so the row sets the price of hiring.
    EXPECT_EQ(directors().GetDirectorCardNeedCount(1), 3);
    EXPECT_EQ(directors().GetDirectorCoinNeedCount(1), 10);
    // No level-0 row: the hiring count, and no coins.
    EXPECT_EQ(directors().GetDirectorCardNeedCount(2), 4);
    EXPECT_EQ(directors().GetDirectorCoinNeedCount(2), 0);
    directors().SetDiretorLevel(2, 5);
    // Level 5 has no row either, but the manager is now hired, so the hiring count of 4 no longer
    // applies.
    EXPECT_EQ(directors().GetDirectorCardNeedCount(2), 0);
    directors().IsGMDirector = true;
    EXPECT_EQ(directors().GetDirectorCardNeedCount(1), 0);
    EXPECT_EQ(directors().GetDirectorCoinNeedCount(1), 0);
}

TEST_F(DirectorMgrTest, UpgradePaysAndRaisesInOneSaveAndStopsAtTheLastLevel) {
    MainMgr& main = world.main();
    int upgrades = 0;
    directors().AttachDirectorUpgradeEvent(1, nullptr, [&] { ++upgrades; });

    directors().AddDirectorCards(1, 3.0f, "test");
    // The 3 cards are enough for level 1, so the missing 10 coins alone hold the upgrade back.
    EXPECT_FALSE(directors().IsCanUpgrade(1));  // no coins
    EXPECT_FALSE(directors().UpgradeDirector(1));
    main.AddRescoure(15.0f, ResourcesType::Coin, "test");
    ASSERT_TRUE(directors().IsCanUpgrade(1));
    EXPECT_TRUE(directors().UpgradeDirector(1));
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    EXPECT_EQ(directors().GetDiretorLevel(1), 1);
    EXPECT_EQ(directors().GetDiretorCardCount(1), 0);
    // 15 coins less the 10 of the level-0 row.
    EXPECT_FLOAT_EQ(main.Coin(), 5.0f);
    EXPECT_EQ(upgrades, 1);

    // Short of both (2 of 5 cards, 5.5 of 20 coins): the diamonds paid for 3 cards and 15 coins; 2 cards
    // and 5 whole coins are the player's part. A card that arrived since the tap stays, and so does the
    // coin fraction the diamonds did not stand in for.
    directors().AddDirectorCards(1, 2.0f, "test");
    main.AddRescoure(0.5f, ResourcesType::Coin, "test");
    directors().AddDirectorCards(1, 1.0f, "test");
    // Held at this point are 3 cards and 5.5 coins. Taking the player's part of 2 and 5 leaves 1
    // card and 0.5 coins, as checked below.
    EXPECT_TRUE(directors().UpgradeDirectorCoveringShortfall(1, 2, 5));
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    EXPECT_EQ(directors().GetDiretorLevel(1), 2);
    EXPECT_EQ(directors().GetDiretorCardCount(1), 1);
    EXPECT_FLOAT_EQ(main.Coin(), 0.5f);
    EXPECT_EQ(upgrades, 2);

    // The last level: nothing more, whatever is held.
    directors().AddDirectorCards(1, 50.0f, "test");
    main.AddRescoure(500.0f, ResourcesType::Coin, "test");
    EXPECT_TRUE(directors().IsMaxLv(1));
    EXPECT_FALSE(directors().IsCanUpgrade(1));
    EXPECT_FALSE(directors().UpgradeDirector(1));
    // Refused even with nothing to take from the player, so the covered upgrade respects the last
    // level too.
    EXPECT_FALSE(directors().UpgradeDirectorCoveringShortfall(1, 0, 0));
    EXPECT_EQ(directors().GetDiretorLevel(1), 2);

    // The developer switch: free up to the last level.
    directors().IsGMDirector = true;
    // Manager 6 was given no cards: the switch lifts the price, but the third call shows that it
    // does not lift the limit.
    EXPECT_TRUE(directors().UpgradeDirector(6));
    EXPECT_TRUE(directors().UpgradeDirector(6));
    EXPECT_FALSE(directors().UpgradeDirector(6));
    EXPECT_EQ(directors().GetDiretorLevel(6), 2);
}

TEST_F(DirectorMgrTest, BuildingsListTheirManagersOnceStarted) {
    EXPECT_EQ(directors().GetBuildingDirectorID(11, 1), 0);  // not started yet
    world.world.harness.Step();
    EXPECT_EQ(directors().GetDirectorIDByBuilding(11), (std::vector<int>{1, 2}));
    EXPECT_EQ(directors().GetBuildingDirectorID(11, 2), 2);
    // Positions count from 1, and one past the end gives 0 instead of failing, the same answer as
    // for a building without managers.
    EXPECT_EQ(directors().GetBuildingDirectorID(11, 3), 0);
    EXPECT_EQ(directors().GetBuildingDirectorID(12, 1), 0);
    EXPECT_TRUE(directors().GetDirectorIDByBuilding(12).empty());
}

TEST_F(DirectorMgrTest, TagShowsItsModelOnceHiredAndOpensItsCard) {
    auto& harness = world.world.harness;
    DirectorPanel* panel = harness.Add<DirectorPanel>("DirectorPanel");
    DirectorTag* tag = nullptr;
    eng::GameObject* model = nullptr;
    // The id and the model are assigned inside the build, so the tag has both before its first
    // frame.
    harness.Build([&] {
        tag = harness.Add<DirectorTag>("Tag");
        model = harness.CreateObject("Model", tag->transform());
        tag->directorId = 6;
        tag->directorModle = model;
    });
    harness.Step();
    EXPECT_FALSE(model->activeSelf());
    directors().IsGMDirector = true;
    directors().UpgradeDirector(6);
    // No frame has run since the upgrade, so the tag must react to the upgrade itself and not wait
    // for its next update.
    EXPECT_TRUE(model->activeSelf());
    tag->DirectorOnClick();
    EXPECT_EQ(panel->selectedTag, 6);
}

}  // namespace
