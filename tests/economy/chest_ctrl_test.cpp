/*
 * Checks what chests contain, when their contents are granted and how their views are queued. A
 * chest is either built directly with Make, to inspect the items drawn, or opened through
 * ChestCtrl, which sends an event that ChestScreen records with its callbacks. The tests then play
 * the screen's part by calling those callbacks themselves, so they decide when a view closes or an
 * offer is confirmed. Draws depend on the random seed, which the fixture sets and some tests set
 * again for each round.
 */
#include "economy/chest_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/rewards_fixture.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"

namespace {

using eng::PlayerPrefs;
using rewards_test::RewardsWorld;

// What the chest screen would hear.
struct ChestScreen : IEventListener {
    // A callback the event does not carry stays empty; the grant is filled for offers only.
    struct Shown {
        std::shared_ptr<ChestViewModle> view;
        ChestCallback grant;
        ChestCallback end;
    };
    std::vector<Shown> shown;
    std::vector<Shown> offers;

    // The two events place their parameters differently: a shown chest carries the view and the
    // end callback, an offer carries the view, the grant and then the end. Only these two keys are
    // attached, so the else branch means an offer.
    bool HandleEvent(uint32_t key, const EventParams& params) override {
        Shown entry;
        if (auto view = params.Get<std::shared_ptr<ChestViewModle>>(0)) entry.view = *view;
        if (key == GameEventKey::ShowChestPanel) {
            if (auto end = params.Get<ChestCallback>(1)) entry.end = *end;
            shown.push_back(entry);
        } else {
            if (auto grant = params.Get<ChestCallback>(1)) entry.grant = *grant;
            if (auto end = params.Get<ChestCallback>(2)) entry.end = *end;
            offers.push_back(entry);
        }
        return true;
    }
};

class ChestTest : public ::testing::Test {
protected:
    // The controller is a singleton, so chests left queued by an earlier test would hold back the
    // first view of this one.
    ChestTest() {
        world.Load();
        world.AddIncome(60.0f);
        ChestCtrl::Instance()->ClearQueue();
        LogicNodeMgr::Instance()->AttachListener(GameEventKey::ShowChestPanel, &screen);
        LogicNodeMgr::Instance()->AttachListener(GameEventKey::ShowChestTipPanel, &screen);
        eng::Random::InitState(7);
    }
    // The screen is a member of this fixture and must be detached before it is destroyed, or the
    // manager would keep a pointer to a dead listener.
    ~ChestTest() override {
        if (LogicNodeMgr::IsInitialized()) {
            LogicNodeMgr::Instance()->DetachListener(GameEventKey::ShowChestPanel, &screen);
            LogicNodeMgr::Instance()->DetachListener(GameEventKey::ShowChestTipPanel, &screen);
        }
        ChestCtrl::Instance()->ClearQueue();
    }

    static std::shared_ptr<Chest> Make(ChestType type) { return std::make_shared<Chest>(type); }
    // The pointers lead into the chest's own item list, so the chest must outlive the result. It
    // must also have a view, which a chest of type None does not.
    static std::vector<const ChestItemVeiwModle*> Items(const Chest& chest, ChestItemType type) {
        std::vector<const ChestItemVeiwModle*> out;
        for (const ChestItemVeiwModle& item : chest.chestViewModle->itemVeiwModles)
            if (item.itemType == type) out.push_back(&item);
        return out;
    }
    DirectorMgr& directors() { return world.directors(); }

    RewardsWorld world;
    ChestScreen screen;
};

TEST_F(ChestTest, AFreeChestGivesMoneyOrCoinsNeverBoth) {
    std::set<ChestItemType> seen;
    // Forty fixed seeds make both outcomes turn up, which the final count of seen kinds relies on,
    // and a failure names the seed that repeats it.
    for (int seed = 0; seed < 40; ++seed) {
        eng::Random::InitState(seed);
        auto chest = Make(ChestType::Free);
        const auto money = Items(*chest, ChestItemType::Money);
        const auto coins = Items(*chest, ChestItemType::Coin);
        ASSERT_EQ(money.size() + coins.size(), 1u) << "seed " << seed;
        if (!money.empty()) {
            // The cheese value (60 a minute here) times 2 to 4.
            EXPECT_TRUE(money[0]->count == 120.0f || money[0]->count == 180.0f || money[0]->count == 240.0f);
            seen.insert(ChestItemType::Money);
        } else {
            EXPECT_GE(coins[0]->count, 3.0f);
            EXPECT_LE(coins[0]->count, 5.0f);
            seen.insert(ChestItemType::Coin);
        }
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ChestTest, CardsSpreadWithinTheirCapsFirstAndSkipTheBlacklists) {
    // Rare pool 5 over two rare items capped at 2: each draws one card, the capped passes bring both to 2,
    // the fifth card goes to one of them. Manager 7 is blacklisted for rare chests, 1 not hireable yet.
    for (int seed = 0; seed < 10; ++seed) {
        eng::Random::InitState(seed);
        auto chest = Make(ChestType::Rare);
        const auto cards = Items(*chest, ChestItemType::RareCard);
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(cards[0]->itemId, 6);
        EXPECT_EQ(cards[1]->itemId, 6);
        // Five cards with at least two on each item leave 2 + 3 or 3 + 2. Which item gets the odd
        // card depends on the seed, so only the sum and the smaller count are fixed.
        EXPECT_EQ(cards[0]->count + cards[1]->count, 5.0f);
        EXPECT_GE(std::min(cards[0]->count, cards[1]->count), 2.0f);
        EXPECT_EQ(chest->chestViewModle->rareCardCount, 5);
    }

    // With every rare manager blacklisted the pool is not given.
    world.Load().chestBlacklistDic.Find(ChestType::Almost)->lstCard = {6, 7, 8};
    auto none = Make(ChestType::Rare);
    EXPECT_TRUE(Items(*none, ChestItemType::RareCard).empty());
    EXPECT_EQ(none->chestViewModle->rareCardCount, 0);
    // Losing the card pool does not cost the chest its other items.
    EXPECT_EQ(Items(*none, ChestItemType::Coin).size(), 1u);
}

TEST_F(ChestTest, ASpecifiedCardIgnoresBlacklistsAndMissingItemsAreSkipped) {
    auto chest = Make(ChestType::Epic);
    const auto cards = Items(*chest, ChestItemType::EpicCard);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->itemId, 4);  // the only hireable epic manager that no list excludes
    EXPECT_EQ(cards[1]->itemId, 8);  // blacklisted for every chest, but named by the item
    EXPECT_EQ(cards[1]->dataId, 5);
    EXPECT_EQ(chest->chestViewModle->epicCardCount, 2);
    // A skipped item leaves no empty entry behind: the two cards are the whole view.
    EXPECT_EQ(chest->chestViewModle->itemVeiwModles.size(), 2u);

    // An empty draw range gives minCount.
    auto flat = Make(ChestType::Newbie);
    const auto coins = Items(*flat, ChestItemType::Coin);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->count, 4.0f);
    EXPECT_TRUE(world.log().Contains("no range to draw from"));
    // The None type builds a chest without a view, so callers must check for null before reading
    // items.
    EXPECT_EQ(Make(ChestType::None)->chestViewModle, nullptr);
}

TEST_F(ChestTest, TheViewShowsTheManagerAsItWasBeforeTheChestAndTheGrantIsSavedAtOnce) {
    ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Rare), {});
    ASSERT_EQ(screen.shown.size(), 1u);
    // The view was filled before the grant, so it still shows level 0 and no cards although the
    // director already holds five.
    const ChestItemVeiwModle& first = screen.shown[0].view->itemVeiwModles[0];
    EXPECT_TRUE(first.isNewUnlock);
    EXPECT_EQ(first.curLv, 0);
    EXPECT_EQ(first.curCount, 0);
    EXPECT_EQ(first.maxCount, 3);
    EXPECT_EQ(first.name, "Six");
    // Granted before the view closes, and on the device.
    EXPECT_EQ(directors().GetDiretorCardCount(6), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Chest::CardMarkKey(6)), 1);
    EXPECT_EQ(Chest::CardMarkKey(7), "1_Card_7");
    // The end callback has not been called yet, so the save cannot be waiting for the player to
    // close the view.
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());

    // Built after the first grant, this chest finds the card mark set and five cards held, so the
    // same manager is no longer new.
    auto second = Make(ChestType::Rare);
    EXPECT_FALSE(second->chestViewModle->itemVeiwModles[0].isNewUnlock);
    EXPECT_EQ(second->chestViewModle->itemVeiwModles[0].curCount, 5);

    EXPECT_TRUE(Chest::IsFirstFreeChest(ChestType::Free));
    // Opening the free chest is what sets the flag; asking IsFirstFreeChest beforehand leaves it
    // alone.
    ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Free), {});
    EXPECT_FALSE(Chest::IsFirstFreeChest(ChestType::Free));
    EXPECT_EQ(PlayerPrefs::GetInt(G::FIRST_CHEST_OPEN), 1);
}

TEST_F(ChestTest, ChestsOpenedTogetherAreGrantedAtOnceAndShownOneAfterAnother) {
    std::vector<int> finished;
    ChestCtrl& chests = *ChestCtrl::Instance();
    for (int i = 1; i <= 3; ++i)
        chests.OpenChest(static_cast<int>(ChestType::Rare), [&, i] { finished.push_back(i); });
    // All three chests have paid their 5 cards, 15 in total, while only the first view has been
    // sent.
    EXPECT_EQ(directors().GetDiretorCardCount(6), 15);
    ASSERT_EQ(screen.shown.size(), 1u);

    // Closing a view runs its own callback and lets the next chest in the queue show.
    screen.shown[0].end();
    EXPECT_EQ(finished, (std::vector<int>{1}));
    ASSERT_EQ(screen.shown.size(), 2u);
    // The end callback belongs to its own chest. If it simply closed whichever view is current,
    // this repeat would end the second chest early and show the third.
    screen.shown[0].end();  // a second close of the same view changes nothing
    EXPECT_EQ(screen.shown.size(), 2u);
    screen.shown[1].end();
    screen.shown[2].end();
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(chests.m_queueOpenChests.empty());

    chests.OpenChest(static_cast<int>(ChestType::Rare), {});
    EXPECT_EQ(screen.shown.size(), 4u);
    // The first call closes the fourth chest and empties the queue, so the second has nothing to
    // close and is logged.
    chests.CloseChest();
    chests.CloseChest();  // out of step
    EXPECT_TRUE(world.log().Contains("宝箱逻辑有问题，请检查！！"));
}

TEST_F(ChestTest, RewardsOfSeveralChestsRoundHalfToEven) {
    ChestCtrl& chests = *ChestCtrl::Instance();
    // 2.5 gives 2 where rounding half up would give 3, and 3.5 gives 4 where cutting off the
    // fraction would give 3, so the pair pins the rule.
    world.main().GetRewards(ResourcesType::RareChest, 2.5f);
    EXPECT_EQ(chests.m_queueOpenChests.size(), 2u);
    // Without this the second count would include the first two chests.
    chests.ClearQueue();
    world.main().GetRewards(ResourcesType::EpicChest, 3.5f);
    EXPECT_EQ(chests.m_queueOpenChests.size(), 4u);
}

TEST_F(ChestTest, TheQueueEndsWithTheSceneThatOpenedIt) {
    bool oldFinished = false;
    ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Rare), [&] { oldFinished = true; });
    ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Rare), [&] { oldFinished = true; });
    ASSERT_EQ(screen.shown.size(), 1u);

    // World travel: the view is cut off, its scene goes. The next scene's chest shows at once.
    world.world.harness.LoadScene("Elsewhere");
    EXPECT_TRUE(ChestCtrl::Instance()->m_queueOpenChests.empty());
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::ShowChestPanel, &screen);
    ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Epic), {});
    // One view from the old scene plus the new one: the second old chest was dropped with the
    // queue, not shown late.
    EXPECT_EQ(screen.shown.size(), 2u);
    // Dropped chests do not run their callbacks, which may refer to objects of the scene that is
    // gone.
    EXPECT_FALSE(oldFinished);
}

TEST_F(ChestTest, AnOfferGrantsOnlyWhenTheScreenConfirms) {
    bool finished = false;
    ChestCtrl::Instance()->OpenChestHasTip(static_cast<int>(ChestType::Rare),
                                           ResourcesUsed(ResourcesType::Diamond, 60),
                                           [&] { finished = true; });
    ASSERT_EQ(screen.offers.size(), 1u);
    EXPECT_TRUE(screen.shown.empty());
    EXPECT_EQ(screen.offers[0].view->openCost.useValue, 60);
    // The offer's view is already filled, yet nothing is granted until the screen confirms.
    EXPECT_EQ(directors().GetDiretorCardCount(6), 0);
    screen.offers[0].grant();
    // A repeated confirmation must not pay twice: the count stays 5, not 10.
    screen.offers[0].grant();
    EXPECT_EQ(directors().GetDiretorCardCount(6), 5);
    screen.offers[0].end();
    EXPECT_TRUE(finished);
}

}  // namespace
