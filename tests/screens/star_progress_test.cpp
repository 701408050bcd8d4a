/*
 * Checks how the star bar offers and pays the rewards for reaching a star. Open loads world 101
 * and gives each star a row of its own, so that an amount paid shows which row it came from. Reach
 * then raises the rating and tells the bar, which offers the lowest unpaid star, pays it on a tap
 * and saves a mark for that star. An offer shares the pop-up flag with the other panels: it waits
 * while the flag is set and sets it while it is up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/chest_ctrl.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "screens/home_panel.h"
#include "screens/star_progress.h"
#include "world_screen_fixture.h"

namespace {

using eng::PlayerPrefs;

ResGetData Reward(ResourcesType type, int value) {
    ResGetData reward;
    reward.resType = type;
    reward.value = value;
    return reward;
}

class StarProgressTest : public screens_test::WorldScreenTest {
protected:
    void Open() {
        Load(scenes::kPlayScene101);
        // Each star's row tells apart what it pays.
        std::vector<GameSceneStarData>& rows = Tables().gameSceneData->OriginData.gameSceneStarData;
        // The star is the index into the rows, from 0 to 5.
        ASSERT_EQ(rows.size(), 6u);
        rows[1].rewards = {Reward(ResourcesType::Diamond, 10)};
        rows[2].rewards = {Reward(ResourcesType::Coin, 5), Reward(ResourcesType::TimeMoney, 2)};
        rows[3].rewards = {Reward(ResourcesType::Ticket, 3), Reward(ResourcesType::RareChest, 1),
                           Reward(ResourcesType::Diamond, 7)};
        rows[4].rewards = {};
        rows[5].rewards = {Reward(ResourcesType::Diamond, 1), Reward(ResourcesType::Coin, 1),
                           Reward(ResourcesType::Ticket, 1), Reward(ResourcesType::Money, 1),
                           Reward(ResourcesType::Diamond, 1)};
        // Fetched again on every Open, because a load replaces the bar of the scene before.
        bar = HomePanel::Instance()->starProgress.get();
        ASSERT_NE(bar, nullptr);
        h.Step(3);
    }
    // The rating becomes `star` and the bar hears of it.
    void Reach(int star) {
        main->UpdateStar(star, true);
        main->UpdateStarProgress();
        h.Step(3);
    }
    // The panel by itself is not an offer; the button that claims it has to be showing too.
    bool Offered() const { return bar->RewardPlane->activeSelf() && bar->GetBtn->gameObject()->activeSelf(); }
    // The mark is saved per world and star, and a missing one reads as 0, unpaid.
    bool Paid(int star) const { return PlayerPrefs::GetInt(StarProgress::RewardKey(101, star), 0) == 1; }
    void EndChestView() {
        ASSERT_TRUE(ChestCtrl::Instance()->m_cCurOpenChest);
        // Runs what the chest view would call at its end, so the test need not play the view
        // through.
        ChestCtrl::Instance()->m_cCurOpenChest->EndCallback()();
        h.Step(2);
    }

    StarProgress* bar = nullptr;
};

// Jumps from 0 to 2 stars, so two rewards are due at once and have to come one after the other,
// star 1 first.
TEST_F(StarProgressTest, ATwoStarJumpPaysEachStarsOwnRowOnceAndTheDoubleTwice) {
    Open();
    Reach(0);
    EXPECT_FALSE(Offered());

    Reach(2);
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_EQ(bar->RewardStarNumber->text(), "x1");
    EXPECT_EQ(bar->RewardsText->text(), "Reward:");
    const float diamonds = main->Diamond();
    ASSERT_TRUE(ui.Tap(bar->GetBtn->gameObject()));
    h.Step(3);
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds + 10.0f);
    EXPECT_TRUE(Paid(1));

    // The second star follows with its own row.
    ASSERT_TRUE(Offered());
    EXPECT_EQ(bar->RewardStarNumber->text(), "x2");
    const float coins = main->Coin();
    const float money = main->Money();
    // Read before the tap, because time money is paid as minutes of this income.
    const float income = main->GetIncomeForAllInOneMinute();
    ASSERT_TRUE(ui.Tap(bar->DoubleBtn->gameObject()));
    h.Step(3);
    // The double button pays the row's 5 coins twice.
    EXPECT_FLOAT_EQ(main->Coin(), coins + 10.0f);
    // Two minutes of income, doubled: at an income of 100 a minute this would be 400.
    EXPECT_FLOAT_EQ(main->Money(), money + 2.0f * 2.0f * income);
    EXPECT_TRUE(Paid(2));
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());

    // Never again for these stars, also after a restart.
    Reach(2);
    EXPECT_FALSE(Offered());
    // Loading the scene again stands in for the restart: the bar is new, and the saved marks are
    // what keeps stars 1 and 2 from being offered again.
    Load(scenes::kPlayScene101);
    bar = HomePanel::Instance()->starProgress.get();
    h.Step(3);
    main->UpdateStarProgress();
    h.Step(3);
    EXPECT_FALSE(Offered());
    EXPECT_FLOAT_EQ(main->Coin(), coins + 10.0f);
}

TEST_F(StarProgressTest, AStarLeftUnpaidAtTheLastRunIsOfferedWithItsOwnRowAfterARestart) {
    Open();
    Reach(1);
    ASSERT_TRUE(ui.Tap(bar->GetBtn->gameObject()));
    h.Step(3);
    PanelStatus::SetIsPopUpShow(true);  // the offer of star 2 waits behind another pop-up...
    Reach(2);
    ASSERT_FALSE(Paid(2));

    // ... when the app closes. The new run's bar loads star 3's row as the next reward. (Day 1's login
    // reward, which would come over it, is collected.)
    PlayerPrefs::SetInt("daily_need_reward_day", 1);
    Open();
    // The rating itself comes back from the save; Reach is not called in this run.
    ASSERT_EQ(main->Star(), 2);
    main->UpdateStarProgress();
    h.Step(3);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(bar->RewardStarNumber->text(), "x2");
    const float coins = main->Coin();
    const float tickets = main->Ticket();
    ASSERT_TRUE(ui.Tap(bar->GetBtn->gameObject()));
    h.Step(3);
    EXPECT_FLOAT_EQ(main->Coin(), coins + 5.0f);
    // Star 3's row would have paid 3 tickets, so an unchanged count shows that the bar did not use
    // the row it loaded as the next one.
    EXPECT_FLOAT_EQ(main->Ticket(), tickets);
    EXPECT_TRUE(Paid(2));
    EXPECT_FALSE(Paid(3));
}

TEST_F(StarProgressTest, AnOfferWaitsForTheOtherPopUpAndAClaimWaitsForItsChests) {
    Open();
    // With stars 1 and 2 marked as paid, star 3 is the first one due.
    PlayerPrefs::SetInt(StarProgress::RewardKey(101, 1), 1);
    PlayerPrefs::SetInt(StarProgress::RewardKey(101, 2), 1);
    PanelStatus::SetIsPopUpShow(true);
    Reach(3);
    h.StepSeconds(2.0);
    EXPECT_FALSE(Offered());
    PanelStatus::SetIsPopUpShow(false);
    // Nothing calls UpdateStarProgress again: the bar looks at the flag by itself about once a
    // second and then makes the waiting offer.
    h.StepSeconds(1.1);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(bar->RewardStarNumber->text(), "x3");

    const float tickets = main->Ticket();
    const float diamonds = main->Diamond();
    ASSERT_TRUE(ui.Tap(bar->DoubleBtn->gameObject()));
    h.Step(3);
    // Star 3's row doubled gives 6 tickets, 2 rare chests and 14 diamonds, paid in the order of
    // the row.
    EXPECT_FLOAT_EQ(main->Ticket(), tickets + 6.0f);
    EXPECT_EQ(ChestCtrl::Instance()->m_queueOpenChests.size(), 2u);
    // The diamonds after the chests wait for the first chest view to end.
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds);
    EndChestView();
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds + 14.0f);
    EXPECT_TRUE(Paid(3));
}

TEST_F(StarProgressTest, AnEmptyRowIsMarkedAtOnceAndTheTopStarShowsTheFinishedMarkAndFourSlots) {
    Open();
    for (int star = 1; star <= 3; ++star) PlayerPrefs::SetInt(StarProgress::RewardKey(101, star), 1);
    Reach(4);
    EXPECT_FALSE(Offered());
    // A row without rewards has nothing to claim, so the star is marked as paid without an offer
    // and does not hold up star 5.
    EXPECT_TRUE(Paid(4));

    Reach(5);
    ASSERT_TRUE(Offered());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < bar->RewardParent->childCount(); ++i)
        shown += bar->RewardParent->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    // The row has five rewards and the panel four slots, so the last one is paid without being
    // listed.
    EXPECT_EQ(shown, 4u);
    const float diamonds = main->Diamond();
    ASSERT_TRUE(ui.Tap(bar->GetBtn->gameObject()));
    h.Step(3);
    // All five pay, though four are listed.
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds + 2.0f);
    EXPECT_TRUE(bar->RewardOver->activeSelf());
    // There is no sixth star to move on to, so the text stays at the top one.
    EXPECT_EQ(bar->RewardStarNumber->text(), "x5");
    Reach(5);
    EXPECT_FALSE(Offered());
}

}  // namespace
