/*
 * Drives the chest-opening screen inside a loaded play scene and reads the results from its
 * widgets. A test sends the event that shows a chest, or queues chests at ChestCtrl, then
 * alternates between stepping time and tapping, because the buttons become usable some time after
 * the screen opens. Items pass through two places: one reveal tile that shows them in turn, and a
 * set of summary tiles where equal items are merged. The end callback sent with the event comes
 * back through the close button, so counting its runs shows whether a chest really ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/chest_ctrl.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "screens/chest_item_show_ui.h"
#include "screens/chest_open_btn.h"
#include "screens/chest_open_ctrl.h"
#include "screens/chest_panel.h"
#include "world_screen_fixture.h"

namespace {

ChestItemVeiwModle Money(float count) {
    ChestItemVeiwModle item;
    item.itemType = ChestItemType::Money;
    item.count = count;
    return item;
}

ChestItemVeiwModle Coins(float count) {
    // Starts from Money, so the two kinds differ in nothing but the item type.
    ChestItemVeiwModle item = Money(count);
    item.itemType = ChestItemType::Coin;
    return item;
}

// One card of a manager that held `held` of the `needed` cards before the chest.
ChestItemVeiwModle Card(int manager, int held = 2, int needed = 10,
                        ChestItemType type = ChestItemType::RareCard) {
    // Card(7) is one rare card for manager 7 with 2 of 10 held. The held figure leaves out the
    // card itself, so a tile has to add the count to it: 2 + 1 shows as 3/10.
    ChestItemVeiwModle item;
    item.itemType = type;
    item.itemId = manager;
    item.count = 1.0f;
    item.name = "Director_1_Name";
    item.curLv = 3;
    item.curCount = held;
    item.maxCount = needed;
    return item;
}

class ChestPanelTest : public screens_test::WorldScreenTest {
protected:
    void SetUp() override {
        // The panel belongs to the scene, so loading comes before the search. A failed assertion
        // in SetUp makes gtest skip the test body, which lets the tests use panel and openCtrl
        // without checking them again.
        Load(scenes::kPlayScene01);
        panel = eng::FindObjectOfType<ChestPanel>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->openCtrl);
    }

    // The chest service's event with a view of these items.
    void Open(std::vector<ChestItemVeiwModle> items, ChestType type = ChestType::Rare) {
        auto view = std::make_shared<ChestViewModle>();
        view->chestType = type;
        view->itemVeiwModles = std::move(items);
        // The panel is up when SendEventNow returns: the tests check Shown() with no step in
        // between.
        LogicNodeMgr::Instance()->SendEventNow(GameEventKey::ShowChestPanel,
                                               {view, ChestCallback([this] { ++ends; })});
    }
    bool Shown() const { return panel->panelUI->activeSelf(); }
    std::string Count() const { return panel->itemCountText->text(); }
    ChestItemShowUI* Reveal() const { return panel->showItem.get(); }
    bool CanTapNext() const { return panel->openChestBtn->interactable(); }
    // The summary tiles filled in this opening.
    std::vector<ChestItemShowUI*> Filled() const {
        // A tile counts as filled once it holds item data, even while it is still hidden. The
        // result keeps the order of the panel's tiles and borrows their pointers.
        std::vector<ChestItemShowUI*> filled;
        for (const eng::Ref<ChestItemShowUI>& tile : panel->chestItemShowUIs)
            if (tile->chestItemData) filled.push_back(tile.get());
        return filled;
    }
    // Steps until the reveal tile waits for a tap.
    void UntilNext() {
        // The limit turns a button that stays off into a failure instead of an endless wait.
        // ASSERT returns from this helper alone, so the calling test still runs on after a
        // failure.
        ASSERT_TRUE(h.StepUntil([this] { return CanTapNext(); }, 300));
    }

    ChestPanel* panel = nullptr;
    // Counts runs of the end callback: it stays 0 through the reveals and the summary and becomes
    // 1 on close.
    int ends = 0;
};

TEST_F(ChestPanelTest, DuplicatesShareASummaryTileAndTheCardBarCountsFromTheCardsHeld) {
    Open({Money(500.0f), Card(7), Coins(20.0f), Card(7), Card(7)});
    EXPECT_TRUE(Shown());
    // The counter shows the items still to be revealed, counted before merging: five items,
    // although they share three tiles.
    EXPECT_EQ(Count(), "5");
    const std::vector<ChestItemShowUI*> filled = Filled();
    // Tiles follow the first appearance of each kind: money, then manager 7 with 1 + 1 + 1 = 3
    // cards, then the 20 coins.
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[0]->chestItemData->itemType, ChestItemType::Money);
    EXPECT_EQ(filled[1]->addCount->text(), "3");
    EXPECT_EQ(filled[2]->addCount->text(), "20");

    // The card bar of the reveal goes from the cards held to held + the card revealed.
    UntilNext();
    // This tap moves from the money to the first Card(7), which leaves 5 - 2 = 3 items on the
    // counter.
    ASSERT_TRUE(ui.Tap(panel->openChestBtn->gameObject()));
    UntilNext();
    h.StepSeconds(0.3);  // the bar fills for 0.4 s after the tile lands
    EXPECT_EQ(Reveal()->chestItemData->itemId, 7);
    EXPECT_EQ(Reveal()->progressText->text(), "3/10");
    EXPECT_EQ(Count(), "3");

    ASSERT_TRUE(ui.Tap(panel->btnSkip->gameObject()));
    h.StepSeconds(1.0);
    // The summary bar adds all three merged cards to the 2 held: 5 of 10, a fill of 0.5.
    ChestItemShowUI* cards = filled[1];
    EXPECT_TRUE(cards->gameObject()->activeSelf());
    EXPECT_EQ(cards->progressText->text(), "5/10");
    EXPECT_FLOAT_EQ(cards->progress->fillAmount(), 0.5f);
    EXPECT_EQ(Count(), "0");
}

TEST_F(ChestPanelTest, SkipStopsTheRevealsAndTheCloseButtonFollowsTheSummary) {
    Open({Coins(1.0f), Coins(2.0f), Card(1), Card(2), Money(5.0f)});
    // The skip button grows in after a second and only then takes a tap.
    EXPECT_FALSE(panel->btnSkip->interactable());
    UntilNext();
    EXPECT_FLOAT_EQ(Reveal()->chestItemData->count, 1.0f);
    EXPECT_FALSE(panel->btnSkip->interactable());
    // Reveals follow the list item by item, so the two coin entries come up separately with counts
    // 1 and 2, although the summary merges them.
    ui.Tap(panel->openChestBtn->gameObject());
    UntilNext();
    EXPECT_FLOAT_EQ(Reveal()->chestItemData->count, 2.0f);
    ASSERT_TRUE(panel->btnSkip->interactable());

    ASSERT_TRUE(ui.Tap(panel->btnSkip->gameObject()));
    EXPECT_FALSE(panel->btnSkip->gameObject()->activeSelf());
    // Half a second after the skip the reveal tile is gone but the close button is still hidden;
    // it shows by 1.1 s in total.
    h.StepSeconds(0.5);
    EXPECT_FALSE(Reveal()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Reveal()->chestItemData->count, 2.0f);  // nothing more revealed
    EXPECT_FALSE(panel->closeShowBtn->gameObject()->activeSelf());
    h.StepSeconds(0.6);
    EXPECT_TRUE(panel->closeShowBtn->gameObject()->activeSelf());
    // Five items give four tiles, because the two coin entries share one.
    EXPECT_EQ(Filled().size(), 4u);
    for (ChestItemShowUI* tile : Filled()) EXPECT_TRUE(tile->gameObject()->activeSelf());
    EXPECT_EQ(ends, 0);
}

TEST_F(ChestPanelTest, TheScreenHoldsThePopUpFlagAndCloseRunsTheEndCallbackOnce) {
    Open({});  // nothing inside: straight to the summary
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    // The camera drag is off for as long as the screen is open and must come back on close, or the
    // world could no longer be dragged.
    EXPECT_FALSE(main->CameraDragCtrl);
    EXPECT_TRUE(panel->openCtrl->cameraParent->activeSelf());
    EXPECT_EQ(Count(), "0");
    h.StepSeconds(1.1);
    ASSERT_TRUE(ui.Tap(panel->closeShowBtn->gameObject()));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);
    EXPECT_FALSE(panel->openCtrl->cameraParent->activeSelf());
    EXPECT_EQ(ends, 1);
    // Calls the click handler directly, since the panel with its button is already hidden. The
    // callback must have been used up by the first close.
    panel->closeShowBtn->onClick.Invoke();
    EXPECT_EQ(ends, 1);
}

TEST_F(ChestPanelTest, QueuedChestsOpenOneAfterAnotherEachAfterTheLastCloses) {
    int finished = 0;
    // The callback runs once per chest, not once for the batch, which is why finished is compared
    // with chest + 1 below.
    ChestCtrl::Instance()->OpenChests(static_cast<int>(ChestType::Rare), 10, [&] { ++finished; });
    for (int chest = 0; chest < 10; ++chest) {
        // No step lies between the close tap and this check, so closing one chest has to open the
        // next within the same tap.
        ASSERT_TRUE(Shown()) << chest;
        EXPECT_EQ(panel->curChestViewModle->chestType, ChestType::Rare);
        // Gives the skip button time to grow in; a tap before that would not be taken.
        h.StepSeconds(1.4);
        ASSERT_TRUE(ui.Tap(panel->btnSkip->gameObject()));
        ASSERT_TRUE(h.StepUntil([this] { return panel->closeShowBtn->gameObject()->activeSelf(); }, 300));
        ASSERT_TRUE(ui.Tap(panel->closeShowBtn->gameObject()));
        EXPECT_EQ(finished, chest + 1);
    }
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(ChestCtrl::Instance()->m_queueOpenChests.empty());
}

TEST_F(ChestPanelTest, ASecondChestSummarisesOnlyItsOwnItems) {
    // Five different items fill five tiles, so leftovers would show up in the count of the next
    // chest.
    Open({Money(1.0f), Coins(1.0f), Card(1), Card(2), Card(3)});
    h.StepSeconds(1.4);
    ASSERT_TRUE(ui.Tap(panel->btnSkip->gameObject()));
    h.StepSeconds(1.1);
    ASSERT_TRUE(ui.Tap(panel->closeShowBtn->gameObject()));
    Open({Card(4, 0, 5, ChestItemType::EpicCard)}, ChestType::Epic);
    ASSERT_EQ(Filled().size(), 1u);
    EXPECT_EQ(Filled()[0]->chestItemData->itemId, 4);
    EXPECT_EQ(Filled()[0]->bg->sprite(), Filled()[0]->itemBgs[1]);
    // The tiles already hold their data at this point but stay hidden until the reveals are over.
    for (const eng::Ref<ChestItemShowUI>& tile : panel->chestItemShowUIs)
        EXPECT_FALSE(tile->gameObject()->activeSelf());
    EXPECT_EQ(panel->chestIcon->sprite(), panel->chestCloseIconSprites[2]);
}

TEST_F(ChestPanelTest, SummaryCountsNarrowTheirFontFromAThousand) {
    // UpdateMessage needs no open chest, so the tile is tested on its own.
    ChestItemShowUI* tile = panel->chestItemShowUIs[0].get();
    struct Case {
        float count;
        int font;
        float x;
        std::string text;
    };
    // The x position moves with the number of digits, and the count picks the font, not the length
    // of the text: "1K" is as long as "99" but gets size 38 and x 78.
    const Case cases[] = {{9, 52, 68, "9"}, {99, 52, 73, "99"}, {999, 52, 75, "999"}, {1000, 38, 78, "1K"}};
    for (const Case& c : cases) {
        tile->UpdateMessage(Coins(c.count));
        EXPECT_EQ(tile->addCount->text(), c.text);
        EXPECT_EQ(tile->addCount->fontSize(), c.font) << c.count;
        EXPECT_FLOAT_EQ(tile->addCount->rectTransform()->anchoredPosition().x, c.x) << c.count;
        EXPECT_FLOAT_EQ(tile->addCount->rectTransform()->anchoredPosition().y, -3.0f);
    }
    // The reveal tile counts with a "+".
    Reveal()->UpdateMessage(Coins(1500.0f));
    EXPECT_EQ(Reveal()->addCount->text(), "+1.5K");
}

TEST_F(ChestPanelTest, CardTilesShowTheNewMarkTheLevelAndAFullBarWhenNothingMoreIsNeeded) {
    ChestItemShowUI* tile = Reveal();
    // Holds 4 cards with a need of 0, the case where held / needed has no value.
    ChestItemVeiwModle card = Card(1, 4, 0, ChestItemType::EpicCard);
    card.isNewUnlock = true;
    tile->UpdateMessage(card);
    EXPECT_TRUE(tile->newUnlcokObj->activeSelf());
    EXPECT_TRUE(tile->lvObj->activeSelf());
    EXPECT_EQ(tile->lvText->text(), "Lv.3");
    EXPECT_FLOAT_EQ(tile->progress->fillAmount(), 1.0f);  // no division by a need of 0
    EXPECT_EQ(tile->progressText->text(), "4/0");

    card.isNewUnlock = false;
    // The level stays 3 in the data; the flag alone replaces "Lv.3" with "MAX".
    card.isMaxLv = true;
    tile->UpdateMessage(card);
    EXPECT_FALSE(tile->newUnlcokObj->activeSelf());
    EXPECT_EQ(tile->lvText->text(), "MAX");
    // The same tile is reused for money, so the parts a card switched on have to be switched off
    // again.
    tile->UpdateMessage(Money(3.0f));
    EXPECT_FALSE(tile->lvObj->activeSelf());
    EXPECT_EQ(tile->bg->sprite(), tile->itemBgs[3]);
}

TEST_F(ChestPanelTest, AChestTypeWithoutASpriteUsesTheFirstAndLogs) {
    Open({}, ChestType::Newbie);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, ChestPanel::kMissingSprite));
    EXPECT_EQ(panel->chestIcon->sprite(), panel->chestCloseIconSprites[0]);
}

TEST_F(ChestPanelTest, ThePreviewOpensOnlyAFreeChestAndGrantsItOnce) {
    auto view = std::make_shared<ChestViewModle>();
    view->chestType = ChestType::Free;
    view->rareCardCount = 2;
    view->itemVeiwModles = {Money(10.0f), Card(1), Card(1)};
    int grants = 0;
    // The event only hands over the view and its two callbacks, the grant first and the end
    // second. Nothing shows until ShowChestTipPanel is called.
    LogicNodeMgr::Instance()->SendEventNow(
        GameEventKey::ShowChestTipPanel,
        {view, ChestCallback([&] { ++grants; }), ChestCallback([this] { ++ends; })});
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(panel->popupUI->activeSelf());

    panel->ShowChestTipPanel();
    EXPECT_TRUE(panel->popupUI->activeSelf());
    std::vector<bool> rows;
    for (const eng::Ref<ChestItemUI>& row : panel->chestItemUIs)
        rows.push_back(row->gameObject()->activeSelf());
    EXPECT_EQ(rows, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(panel->chestItemUIs[1]->countText->text(), "2");
    EXPECT_TRUE(panel->btnShowUI->freeObj->activeSelf());

    ASSERT_TRUE(ui.Tap(panel->openBtn->gameObject()));
    EXPECT_FALSE(panel->popupUI->activeSelf());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(grants, 1);
    // Calls the handler directly, as the button went away with the pop-up. The chest is spent, so
    // no second grant may follow.
    panel->OnPreviewOpenClick();
    EXPECT_EQ(grants, 1);

    // With a price the preview does not open.
    view->openCost = ResourcesUsed(ResourcesType::Diamond, 30);
    panel->ShowChestTipPanel();
    EXPECT_EQ(panel->chestStatus, ChestStatus::Used);
    EXPECT_TRUE(panel->btnShowUI->costObj->activeSelf());
    EXPECT_EQ(panel->btnShowUI->costText->text(), "30");
    panel->OnPreviewOpenClick();
    EXPECT_TRUE(panel->popupUI->activeSelf());
}

}  // namespace
