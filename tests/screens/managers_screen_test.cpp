#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/director_mgr.h"
#include "economy/shuju.h"
#include "engine/platform/json.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/config/director_tables.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/expand_grid_layout_group.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/gongchangtong.h"
#include "meta_screens/limited_activity_mgr.h"
#include "screens/director_card.h"
#include "screens/director_panel.h"
#include "screens/director_puw.h"
#include "screens/resources_tips.h"
#include "screens/shop_plane.h"
#include "screens/ui_manager_item.h"
#include "world_screen_fixture.h"

namespace {

constexpr const char* kPanel = "Canvas/DirectorPanel/panelRoot/";

class ManagersScreenTest : public screens_test::WorldScreenTest {
protected:
    void Open(const char* scene) {
        Load(scene);
        panel = DirectorPanel::Instance();
        ASSERT_NE(panel, nullptr);
        popUp = panel->popUpCard.get();
        ASSERT_NE(popUp, nullptr);
        // Diamonds per missing coin, rare card and epic card.
        Tables().diamondsValue = {2, 15, 25};
    }
    DirectorMgr& Directors() { return *DirectorMgr::Instance(); }
    DirectorUpgradeData* Row(int id, int level) {
        DirectorData* data = Directors().GetDirectorData(id);
        return data ? data->GetUpgradeData(level) : nullptr;
    }
    // The manager at that level with those cards, and the wallet's coins.
    void Prepare(int id, int level, int cards, float coins) {
        Directors().SetDiretorLevel(id, level);
        Directors().SaveDiretorCardCount(id, cards);
        Hold(ResourcesType::Coin, coins);
    }
    // The cards and coins the manager needs at that level.
    void Need(int id, int level, int cards, int coins) {
        DirectorUpgradeData* row = Row(id, level);
        ASSERT_NE(row, nullptr);
        row->needExp = cards;
        row->needCoin = coins;
    }
    void TapUpgrade() {
        panel->OpenCardPanel(panel->selectedTag);
        ASSERT_TRUE(ui.Tap(popUp->btnUpgrade->gameObject()));
    }
    std::string Text(const eng::Ref<eng::Text>& text) const { return text ? text->text() : std::string(); }
    // Shown by its own switch (a cell of a tab not selected is shown inside a hidden view).
    bool Active(const eng::Ref<eng::GameObject>& go) const { return go && go->activeSelf(); }
    template <typename T>
    bool Active(const eng::Ref<T>& c) const {
        return c && c->gameObject()->activeSelf();
    }
    // "pay", "go" or "" for the not-enough-resources pop-up, with the amounts it lists.
    std::string Tips() const {
        ResourcesTips* tips = ResourcesTips::Current();
        if (!tips || !tips->tipsObj->activeSelf()) return "";
        std::string text = tips->usedBtn->gameObject()->activeSelf() ? "pay" : "go";
        for (const ResourcesIcon& row : tips->needResources)
            if (row.iconObj->activeSelf())
                text += " " + eng::EnumName(row.resourcesType) + "=" +
                        ui.TextOf(row.iconObj->transform()->Find("Amount")->gameObject());
        return text;
    }
    // The shop section the shop scrolled to (the nearest; the scroll view's elasticity moves it a little):
    // "Chest", "Coin", "Diamona" or "" while it is closed.
    std::string ShopSection() {
        h.Step(3);
        ShopPlane* shop = ShopPlane::instance.get();
        if (!shop || !shop->ShopPanel->activeSelf()) return "";
        const float y = shop->Content->anchoredPosition().y;
        const std::pair<const char*, eng::RectTransform*> sections[] = {
            {"Chest", shop->ChestParent.get()},
            {"Coin", shop->CoinParent.get()},
            {"Diamona", shop->DiamonaParent.get()}};
        std::string nearest;
        float best = 1e30f;
        for (const auto& [name, anchor] : sections) {
            const float distance = std::abs(y - (ShopPlane::kSectionTop - anchor->anchoredPosition().y));
            if (distance < best) {
                best = distance;
                nearest = name;
            }
        }
        return nearest;
    }
    // An int as a fresh process after a kill would read it: shared keys stand alone, the world's in its map.
    static int SavedInt(const std::string& key) {
        eng::PreferenceStore disk(eng::PlayerPrefs::Store().File());
        if (disk.HasKey(key)) return disk.GetInt(key, -1);
        std::string error;
        const auto map = eng::Json::ParseText<nlohmann::json>(disk.GetString("data_int1", "{}"), error);
        if (!map || !map->contains("keys")) return -1;
        const auto& keys = (*map)["keys"];
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return (*map)["values"][i].get<int>();
        return -1;
    }
    UIManagerItem* Cell(int id) {
        for (const eng::Ref<DirectorCard>& card : panel->m_lstCards)
            for (const eng::Ref<UIManagerItem>& cell : card->m_lstItems)
                if (cell && cell->m_iIDTag == id) return cell.get();
        return nullptr;
    }

    DirectorPanel* panel = nullptr;
    DirectorPUW* popUp = nullptr;
};

TEST_F(ManagersScreenTest, UpgradeOutcomeByLevelCardsCoinsWorldAndKind) {
    struct Case {
        const char* scene;
        int id;
        int level;
        int cards;
        float coins;
        // Expected: the level, cards and coins after the tap, the pop-up and the shop section.
        int level2;
        int cards2;
        float coins2;
        std::string tips;
        std::string shop;
    };
    // Managers 1 (rare) and 10 (epic) need 5 cards and 4 coins at level 1; the top level is 10.
    const Case cases[] = {
        {scenes::kPlayScene01, 1, 1, 6, 4.5f, 2, 1, 0.5f, "", ""},
        // The coins are cut to a whole number before the subtraction: 1.7 of 4 misses 3.
        {scenes::kPlayScene01, 1, 1, 3, 1.7f, 1, 3, 1.7f, "pay Coin=3 RareCard=2", ""},
        {scenes::kPlayScene01, 10, 1, 1, 100.0f, 1, 1, 100.0f, "pay EpicCard=4", ""},
        {scenes::kPlayScene01, 1, 10, 99, 999.0f, 10, 99, 999.0f, "", ""},
        // Event and special managers get the go form, never diamonds.
        {scenes::kPlayScene01, 201, 0, 0, 0.0f, 0, 0, 0.0f, "go RareCard=8", ""},
        {scenes::kPlayScene01, 206, 0, 2, 0.0f, 0, 2, 0.0f, "go EpicCard=8", ""},
        // The New Factory sends the player to the shop: chests for cards, else coins.
        {scenes::kPlayScene101, 1, 1, 5, 1.0f, 1, 5, 1.0f, "", "Coin"},
        {scenes::kPlayScene101, 1, 1, 3, 100.0f, 1, 3, 100.0f, "", "Chest"},
    };
    std::string loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " manager " + std::to_string(c.id) + " level " +
                     std::to_string(c.level));
        if (loaded != c.scene) {
            Open(c.scene);
            loaded = c.scene;
            Need(1, 1, 5, 4);
            Need(10, 1, 5, 4);
        }
        if (ShopPlane* shop = ShopPlane::instance.get()) shop->CloseShopPanel();
        Prepare(c.id, c.level, c.cards, c.coins);
        panel->ShowPanel();
        panel->OpenCardPanel(c.id);
        ASSERT_TRUE(ui.Tap(popUp->btnUpgrade->gameObject()) || c.level2 == c.level);
        if (!popUp->btnUpgrade->gameObject()->activeInHierarchy()) popUp->btnUpgrade->onClick.Invoke();
        EXPECT_EQ(Directors().GetDiretorLevel(c.id), c.level2);
        EXPECT_EQ(Directors().GetDiretorCardCount(c.id), c.cards2);
        EXPECT_NEAR(main->Coin(), c.coins2, 1e-4f);
        EXPECT_EQ(Tips(), c.tips);
        const std::string shop = ShopSection();
        EXPECT_EQ(shop, c.shop);
        if (!c.shop.empty()) {
            // Sent to the shop: the screen and the pop-up are closed and hold neither flag nor camera.
            EXPECT_FALSE(panel->IsShow());
            EXPECT_FALSE(popUp->IsShow());
            EXPECT_FALSE(PanelStatus::IsPopUpShow());
            EXPECT_TRUE(main->CameraDragCtrl);
        }
        if (ResourcesTips* tips = ResourcesTips::Current()) tips->OnCloseBtnClick();
        if (panel->IsShow()) panel->ClosePanel();
    }
}

TEST_F(ManagersScreenTest, TheEventManagersGoButtonOpensTheEventAndTheSpecialTipIsEmptyForOthers) {
    Open(scenes::kPlayScene01);
    // The scene's event screen, with a period scheduled (it opens for none).
    LimitedActivityPanel* event = LimitedActivityMgr::Instance()->limitedActivityPanel.get();
    ASSERT_NE(event, nullptr);
    event->NowStatus = LimitedActivityStatus::Wait;
    Prepare(206, 0, 0, 0.0f);
    panel->ShowPanel();
    panel->OpenCardPanel(206);
    panel->UpgradeDirector();
    ResourcesTips* tips = ResourcesTips::Current();
    EXPECT_EQ(tips->tipsText->text(), "");
    ASSERT_TRUE(ui.Tap(tips->goBtn->gameObject()));
    EXPECT_FALSE(event->IsShow());  // 206 goes nowhere
    EXPECT_TRUE(panel->IsShow());

    Prepare(201, 0, 0, 0.0f);
    panel->OpenCardPanel(201);
    panel->UpgradeDirector();
    EXPECT_EQ(tips->tipsText->text(), DirectorPanel::kSpecialDirectorTip);
    ASSERT_TRUE(ui.Tap(tips->goBtn->gameObject()));
    EXPECT_TRUE(event->IsShow());
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(popUp->IsShow());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
}

TEST_F(ManagersScreenTest, ADiamondTopUpKeepsCardsGainedMeanwhileAndTakesOnlyTheWholeCoinsHeld) {
    Open(scenes::kPlayScene01);
    Need(1, 1, 5, 4);
    struct Case {
        int gainedMeanwhile;
        int cardsAfter;
    };
    // 3 of 5 cards and 1.7 of 4 coins: 2 cards and 3 coins in diamonds (2 x 15 + 3 x 2 = 36).
    for (const Case c : {Case{0, 0}, Case{2, 2}}) {
        Prepare(1, 1, 3, 1.7f);
        Hold(ResourcesType::Diamond, 100.0f);
        panel->ShowPanel();
        panel->OpenCardPanel(1);
        ASSERT_TRUE(ui.Tap(popUp->btnUpgrade->gameObject()));
        ASSERT_EQ(Tips(), "pay Coin=3 RareCard=2");
        if (c.gainedMeanwhile)
            Directors().AddDirectorCards(1, static_cast<float>(c.gainedMeanwhile), "chest");
        ASSERT_TRUE(ui.Tap(ResourcesTips::Current()->usedBtn->gameObject()));
        EXPECT_EQ(Directors().GetDiretorLevel(1), 2);
        EXPECT_EQ(Directors().GetDiretorCardCount(1), c.cardsAfter);
        // The fraction the diamonds did not stand in for stays in the wallet.
        EXPECT_NEAR(main->Coin(), 0.7f, 1e-4f);
        EXPECT_FLOAT_EQ(main->Diamond(), 64.0f);
        // A fresh process after a kill finds the diamonds paid and the level bought.
        eng::PreferenceStore disk(eng::PlayerPrefs::Store().File());
        EXPECT_FLOAT_EQ(disk.GetFloat(SaveTags::Diamond, -1.0f), 64.0f);
        EXPECT_EQ(SavedInt(SaveTags::GetDiretorLvTag(1)), 2);
        panel->ClosePanel();
    }
}

TEST_F(ManagersScreenTest, HiringManagersOpensTheShopsChestsAndReleasesTheFlagAndTheCamera) {
    Open(scenes::kPlayScene01);
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/BtnManagers")));
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl);
    ASSERT_TRUE(ui.Tap(ui.Find(std::string(kPanel) + "btnHireManagers")));
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(ShopSection(), "Chest");
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);
    ASSERT_TRUE(ui.Tap(ShopPlane::instance->CloseBtn->gameObject()));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);
}

TEST_F(ManagersScreenTest, TabsShowTheOtherTabsButtonsAndCardsGrowByWholeRows) {
    Open(scenes::kPlayScene01);
    // Sales has no groups; Super has one group without managers.
    Tables().salesUIConfigs.clear();
    Tables().superUIConfigs = {DirectorUIConfig{99, "group_super", "Nobody", {}}};
    Tables().workshopUIConfigs = {DirectorUIConfig{1, "group_1", "Four", {1, 2, 3, 4}},
                                  DirectorUIConfig{2, "group_2", "Five", {4, 5, 6, 7, 8}}};
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/BtnManagers")));
    EXPECT_EQ(Text(panel->txtTitle), "PRODUCTION MANAGERS");
    EXPECT_FALSE(Active(panel->btnWorkshop));
    EXPECT_FALSE(Active(panel->btnSales));
    EXPECT_TRUE(Active(panel->btnSuper));
    EXPECT_TRUE(Active(panel->srrWorkshopStatus));
    EXPECT_FALSE(Active(panel->srrSuperStatus));

    ASSERT_EQ(panel->m_lstCards.size(), 3u);
    DirectorCard* four = panel->m_lstCards[0].get();
    DirectorCard* five = panel->m_lstCards[1].get();
    DirectorCard* none = panel->m_lstCards[2].get();
    const float grown =
        eng::AsRect(five->transform())->sizeDelta().y - eng::AsRect(four->transform())->sizeDelta().y;
    EXPECT_FLOAT_EQ(grown, five->layoutGroup->cellSize().y + five->layoutGroup->spacing().y);
    EXPECT_EQ(five->m_lstItems.size(), 5u);
    EXPECT_EQ(five->m_lstItems[4]->m_iIDTag, 8);
    EXPECT_FALSE(none->m_bIsInit);
    EXPECT_FALSE(none->itemPrefab->gameObject()->activeSelf());
    // The template card is not one of them.
    EXPECT_FALSE(panel->cardPrefab->gameObject()->activeSelf());
    // A repeated set-up is refused.
    four->InitCard(Tables().workshopUIConfigs[1]);
    EXPECT_EQ(four->m_lstItems.size(), 4u);
    EXPECT_TRUE(h.log().Contains(DirectorCard::kRepeatedInit));

    ASSERT_TRUE(ui.Tap(ui.Find(std::string(kPanel) + "btnSuper")));
    EXPECT_EQ(Text(panel->txtTitle), "SUPER MANAGERS");
    EXPECT_TRUE(Active(panel->btnWorkshop));
    EXPECT_FALSE(Active(panel->btnSuper));
    EXPECT_TRUE(Active(panel->srrSuperStatus));
    EXPECT_TRUE(Active(panel->imgHeadSuper));
    EXPECT_FALSE(Active(panel->srrWorkshopStatus));
    // Every opening starts on Production.
    panel->ClosePanel();
    panel->ShowPanel();
    EXPECT_TRUE(Active(panel->srrWorkshopStatus));
}

TEST_F(ManagersScreenTest, CellBadgesMasksAndBuffByLevelCardsAndHiring) {
    Open(scenes::kPlayScene01);
    // Manager 301 is hired through the workshop: hireable with condition 0, not with another kind.
    DirectorData* data = Directors().GetDirectorData(301);
    ASSERT_NE(data, nullptr);
    struct Case {
        int level;
        int cards;
        bool hireable;
        // Expected: hire badges, upgrade badge, card mask, hire mask, top level.
        bool hire;
        bool upgrade;
        bool mask;
        bool unlock;
        bool max;
    };
    const int need0 = Row(301, 0)->needExp;
    const int need1 = Row(301, 1)->needExp;
    const int top = data->GetMaxLv();
    const Case cases[] = {
        {0, need0, true, true, false, false, true, false},
        {0, 0, false, false, false, true, false, false},
        {0, 1, false, false, false, false, false, false},
        // The upgrade badge ignores coins.
        {1, need1, true, false, true, false, false, false},
        {1, need1 - 1, true, false, false, false, false, false},
        {top, 999, true, false, false, false, false, true},
    };
    panel->ShowPanel();
    Hold(ResourcesType::Coin, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " cards " + std::to_string(c.cards));
        data->employType = c.hireable ? "workshop" : "other";
        data->employCondition = 0;
        Prepare(301, c.level, c.cards, 0.0f);
        panel->UpdateMsg();
        UIManagerItem* cell = Cell(301);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Active(cell->unlokcTips), c.hire);
        EXPECT_EQ(Active(cell->unlockTips_Red), c.hire);
        EXPECT_EQ(Active(cell->upgradeTips), c.upgrade);
        EXPECT_EQ(Active(cell->cardMask), c.mask);
        EXPECT_EQ(Active(cell->unlockMask), c.unlock);
        EXPECT_EQ(Active(cell->maxLv), c.max);
        EXPECT_EQ(Active(cell->progress), !c.max);
        EXPECT_EQ(Text(cell->txtLv), "lv." + std::to_string(c.level));
        if (!c.hireable) {
            EXPECT_EQ(Text(cell->txtNeedTips), "Need Unlock");
        }
    }
    // At level 0 the cell shows what hiring brings: the level-1 buff.
    Prepare(301, 0, 0, 0.0f);
    panel->UpdateMsg();
    EXPECT_EQ(Text(Cell(301)->txtCenterBuff), DirectorPUW::BuffText(Row(301, 1)));
    EXPECT_NE(Text(Cell(301)->txtCenterBuff), "0%");
    // Nothing left to collect (the developers' free managers) is a full bar, not a division by zero.
    Directors().IsGMDirector = true;
    panel->UpdateMsg();
    EXPECT_FLOAT_EQ(Cell(301)->imgProgress->fillAmount(), 1.0f);
    EXPECT_EQ(Text(Cell(301)->txtProgress), "0/0");
}

TEST_F(ManagersScreenTest, PopUpShowsCardsCoinsBuffsAndTheTopLevel) {
    Open(scenes::kPlayScene01);
    Need(1, 1, 5, 4);
    Prepare(1, 1, 3, 1.0f);
    panel->OpenCardPanel(1);
    EXPECT_EQ(Text(popUp->txtLv), "lv.1");
    EXPECT_EQ(Text(popUp->txtRareCard), "<color=#A20606>3</color>/5");
    EXPECT_EQ(Text(popUp->txtProgress), "3/5");
    EXPECT_FLOAT_EQ(popUp->sdProgress->value(), 0.6f);
    EXPECT_TRUE(Active(popUp->txtCoin));
    EXPECT_EQ(Text(popUp->txtCoin), "<color=#A20606>1</color>/4");
    EXPECT_EQ(Text(popUp->txtCurBuff), DirectorPUW::BuffText(Row(1, 1)));
    EXPECT_EQ(Text(popUp->txtNextBuff), DirectorPUW::BuffText(Row(1, 2)));
    EXPECT_TRUE(Active(popUp->btnUpgrade));
    EXPECT_FALSE(Active(popUp->maxlv));

    // The top level: no upgrade, no progress, no next buff; the current buff in the centre.
    const int top = Directors().GetDirectorData(1)->GetMaxLv();
    Prepare(1, top, 0, 0.0f);
    popUp->UpdateLvShow();
    EXPECT_FALSE(Active(popUp->btnUpgrade));
    EXPECT_FALSE(Active(popUp->progress));
    EXPECT_FALSE(Active(popUp->buffValue));
    EXPECT_TRUE(Active(popUp->maxlv));
    EXPECT_TRUE(Active(popUp->txtCenterBuff));
    EXPECT_EQ(Text(popUp->txtCenterBuff), DirectorPUW::BuffText(Row(1, top)));

    // Level 0 without a level-0 row: the hiring count, no coins, the level-1 effect.
    DirectorData* data = Directors().GetDirectorData(1);
    for (DirectorUpgradeTable& table : Tables().directorUpgradeTables) {
        if (table.id != data->upgradeDataId) continue;
        table.upgradeDatas.erase(table.upgradeDatas.begin());
        table.Init();
    }
    Prepare(1, 0, 2, 50.0f);
    popUp->UpdateLvShow();
    EXPECT_EQ(Text(popUp->txtBtnTips), "Unlock");
    EXPECT_EQ(Text(popUp->txtProgress), "2/" + std::to_string(data->unlockCount));
    EXPECT_FALSE(Active(popUp->txtCoin));
    EXPECT_TRUE(Active(popUp->cardMask));
    EXPECT_EQ(Text(popUp->txtNextBuff), DirectorPUW::BuffText(Row(1, 1)));
}

TEST_F(ManagersScreenTest, TheStorageManagersAutoSwitchUnlocksAtLevelThreeAndTheTrucksFollowIt) {
    Open(scenes::kPlayScene01);
    // The Head Factory hub with its milk storage and the first of its trucks.
    shuju* hub = main->data.get();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->gct.get(), nullptr);
    che* truck = hub->gct->che1.get();
    ASSERT_NE(truck, nullptr);
    const auto drivesAlone = [truck] { return truck->isUnlockNoIdle && truck->isAutoNoIdle; };
    const std::string unlockKey = SaveTags::MilkCarAutoUnlock();
    const std::string autoKey = SaveTags::MilkCarAuto();
    EXPECT_EQ(unlockKey, "st_milk_car_auto_unlock_1");

    Prepare(3, 2, 0, 0.0f);
    panel->OpenCardPanel(3);
    EXPECT_TRUE(Text(popUp->txtBuffDec).ends_with("need of level 3"));
    EXPECT_TRUE(Active(popUp->btnAutoOff));
    EXPECT_FALSE(Active(popUp->btnAutoOn));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(unlockKey, -1), 0);
    // Locked: pressing changes nothing.
    ASSERT_TRUE(ui.Tap(popUp->btnAutoOff->gameObject()));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(autoKey, -1), -1);
    EXPECT_FALSE(drivesAlone());

    Directors().SetDiretorLevel(3, 3);
    popUp->UpdateLvShow();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(unlockKey, -1), 1);
    EXPECT_TRUE(Text(popUp->txtBuffDec).ends_with("ON"));
    EXPECT_TRUE(Active(popUp->btnAutoOn));
    EXPECT_TRUE(drivesAlone());
    ASSERT_TRUE(ui.Tap(popUp->btnAutoOn->gameObject()));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(autoKey, -1), 0);
    EXPECT_TRUE(Text(popUp->txtBuffDec).ends_with("OFF"));
    EXPECT_TRUE(Active(popUp->btnAutoOff));
    EXPECT_FALSE(drivesAlone());

    // The top level has no next row: the switch writes the current row's text.
    const int top = Directors().GetDirectorData(3)->GetMaxLv();
    Directors().SetDiretorLevel(3, top);
    popUp->UpdateLvShow();
    const std::string shown = Text(popUp->txtBuffDec);
    ASSERT_TRUE(shown.ends_with("OFF"));
    ASSERT_TRUE(ui.Tap(popUp->btnAutoOff->gameObject()));
    EXPECT_EQ(Text(popUp->txtBuffDec), shown.substr(0, shown.size() - 3) + "ON");
    EXPECT_TRUE(drivesAlone());

    // The cell's scene button flips it as well.
    panel->ShowPanel();
    ASSERT_NE(Cell(3), nullptr);
    Cell(3)->AutoBtnOnClick();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(autoKey, -1), 0);
    EXPECT_FALSE(drivesAlone());
}

TEST_F(ManagersScreenTest, APopUpOpenedFromAnotherScreenComesAloneAndGivesTheCameraBack) {
    Open(scenes::kPlayScene101);
    panel->OpenCardPanel(2);
    EXPECT_TRUE(popUp->IsShow());
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl);
    EXPECT_EQ(panel->selectedTag, 2);
    ASSERT_TRUE(ui.Tap(popUp->btnClose->gameObject()));
    EXPECT_FALSE(popUp->IsShow());
    EXPECT_TRUE(main->CameraDragCtrl);

    // Over the screen the camera stays locked for the screen.
    panel->ShowPanel();
    panel->OpenCardPanel(2);
    ASSERT_TRUE(ui.Tap(popUp->btnClose->gameObject()));
    EXPECT_FALSE(main->CameraDragCtrl);
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(ManagersScreenTest, TheBadgeFollowsCardsAndCoinsPerTab) {
    Open(scenes::kPlayScene01);
    for (int id : {1, 101}) Prepare(id, 1, 0, 0.0f);
    Need(1, 1, 5, 4);
    EXPECT_FALSE(panel->IsCanUpgradeDirector());
    Directors().AddDirectorCards(1, 5.0f, "chest");
    EXPECT_FALSE(panel->IsCanUpgradeDirector());  // no coins yet
    main->AddRescoure(4.0f, ResourcesType::Coin);
    EXPECT_TRUE(panel->IsCanUpgradeDirector());
    EXPECT_TRUE(panel->normalRedDot->activeSelf());
    EXPECT_FALSE(panel->salesRedDot->activeSelf());
    EXPECT_FALSE(panel->superRedDot->activeSelf());
}

TEST_F(ManagersScreenTest, APlayerLevelsAManagerUpByTapsInBothWorlds) {
    for (const char* scene : {scenes::kPlayScene01, scenes::kPlayScene101}) {
        SCOPED_TRACE(scene);
        Open(scene);
        Need(1, 1, 5, 4);
        Prepare(1, 1, 5, 4.0f);
        ASSERT_TRUE(ui.Tap(ui.Find("Canvas/BtnManagers")));
        ASSERT_TRUE(ui.Tap(ui.Find(std::string(kPanel) +
                                   "srrWorkshopStatus/Viewport/Content/DirectorCard0/Grid/ManagerItem0")));
        ASSERT_TRUE(popUp->IsShow());
        h.StepSeconds(0.4);
        ASSERT_TRUE(ui.Tap(ui.Find("Canvas/DirectorPanel/DirectorPUW/root/btnUpgrade")));
        EXPECT_EQ(Directors().GetDiretorLevel(1), 2);
        EXPECT_EQ(Text(Cell(1)->txtLv), "lv.2");
        EXPECT_EQ(Text(panel->txtCoin), "0");
        // The level-up effect ends where it began.
        EXPECT_TRUE(popUp->upgradeFx->activeSelf());
        h.StepSeconds(2.5);
        EXPECT_FALSE(popUp->upgradeFx->activeSelf());
        EXPECT_FLOAT_EQ(popUp->headIcon->transform()->localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(popUp->whiteHeadIcon->color().a, 0.0f);
        ASSERT_TRUE(ui.Tap(ui.Find("Canvas/DirectorPanel/DirectorPUW/root/btnClose")));
        ASSERT_TRUE(ui.Tap(ui.Find(std::string(kPanel) + "btnClose")));
        EXPECT_FALSE(PanelStatus::IsPopUpShow());
        EXPECT_TRUE(main->CameraDragCtrl);
    }
}

}  // namespace
