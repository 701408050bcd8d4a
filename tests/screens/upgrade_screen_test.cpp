#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/director_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "head_factory_screens/duiying.h"
#include "publisher/plugin/stand_in_plugin.h"
#include "publisher/plugin/vorn_plugin.h"
#include "publisher/plugin/zep_sdk_behaviour.h"
#include "scenes/shop_screens.h"
#include "screens/director_panel.h"
#include "screens/office_panel.h"
#include "screens/resources_tips.h"
#include "screens/ui_manager_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/widget_shows.h"
#include "upgrade_screen_fixture.h"

namespace {

using upgrade_test::UpgradeScreenTest;

template <typename T>
bool Active(const eng::Ref<T>& widget) {
    return screens::Shows(widget);
}

TEST_F(UpgradeScreenTest, OpeningASecondBuildingHidesTheExtraRowsAndItsInfoLinesComeFromItsRowsOnly) {
    Open(21);
    ASSERT_TRUE(panel->IsShow());
    ASSERT_EQ(panel->lstUnitItems.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Row(i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Text(Row(0)->txtUnitName), "Cheese Price");
    // Two "Income" rows: the later one (210501, value 10) sets the line. Speed 50 is below 100: 54 s.
    EXPECT_TRUE(Active(Head()->incomeInfo));
    EXPECT_EQ(Text(Head()->txtCurMoney), "10");
    EXPECT_TRUE(Active(Head()->timeInfo));
    EXPECT_EQ(Text(Head()->txtCurTime), "54 S");
    EXPECT_FALSE(Active(Head()->milkNeedInfo)) << "no milk-processing building behind line 21";

    Open(22);
    EXPECT_EQ(panel->m_iCacheCurBuildingID, 22);
    EXPECT_EQ(Text(Head()->txtName), "Press Line 2");
    EXPECT_TRUE(Row(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Row(1)->gameObject()->activeSelf());
    for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(Row(i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Text(Head()->txtCurMoney), "7");
    EXPECT_FALSE(Active(Head()->timeInfo)) << "building 22 has no time unit";
}

TEST_F(UpgradeScreenTest, TheTimeLineTurnsEachLinesSpeedIntoSeconds) {
    struct Case {
        int unit;
        float value;
        float seconds;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {210201, 50.0f, 54.0f},
        {220201, 100.0f, 54.0f},
        {230201, 200.0f, 27.0f},
        {230201, nan, 54.0f},
        {1010201, 50.0f, 32.0f},
        {1020201, 200.0f, 8.0f},
        {1210201, 200.0f, 27.0f},
        {1220201, 300.0f, 18.0f},
        // No speed at all: the base duration, not a division by zero.
        {1010201, 0.0f, 16.0f},
        {1220201, -5.0f, 54.0f},
        {1210201, nan, 54.0f},
        // Any other unit shows its value.
        {210301, 3.5f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " at " << c.value);
        EXPECT_FLOAT_EQ(UpgradePanel::TimeLineSeconds(c.unit, c.value), c.seconds);
    }
    // On the screen the line reads the unit's value at its saved level.
    SetLevel(210201, 2);
    Open(21);
    EXPECT_EQ(Text(Head()->txtCurTime), "27 S");
}

TEST_F(UpgradeScreenTest, ATapWithExactlyThePriceBuysOneLevelAndTheNextPriceIsTestedAtOnce) {
    Open(21);
    SetMoney(10.0f);
    UIUnitItem* row = Row(0);
    EXPECT_EQ(row->imgUpgradeBtnBg->material(), panel->materflash);
    lineA->calls.clear();

    ASSERT_TRUE(ui.Tap(RowButton(0, "btnUpgrade")));
    EXPECT_EQ(Level(210101), 1);
    EXPECT_FLOAT_EQ(main->Money(), 0.0f);
    EXPECT_FLOAT_EQ(main->SumOfUpgradeValue(), 1.0f);
    EXPECT_EQ(lineA->calls, (std::vector<std::string>{"UpgradeUnit 210101 1"}));
    EXPECT_EQ(row->m_cCacheMsg->curLv, 1);
    EXPECT_EQ(Text(row->txtUpgradeCost), "20");
    EXPECT_EQ(Text(row->txtCurLv), "1/3");
    EXPECT_EQ(row->imgUpgradeBtnBg->material(), panel->materGray);
    EXPECT_EQ(Text(Head()->txtCurMoney), "10") << "the later income row still sets the line";

    // Short of money: nothing.
    ASSERT_TRUE(ui.Tap(RowButton(0, "btnUpgrade")));
    EXPECT_EQ(Level(210101), 1);
}

TEST_F(UpgradeScreenTest, ALevelTheControllerRefusesCostsNothing) {
    Open(21);
    SetMoney(100.0f);
    // The row still shows level 0, but the stored level is already the building's highest.
    SetLevel(210101, 3);
    ASSERT_TRUE(ui.Tap(RowButton(0, "btnUpgrade")));
    EXPECT_EQ(Level(210101), 3);
    EXPECT_FLOAT_EQ(main->Money(), 100.0f);
    EXPECT_FALSE(Active(Row(0)->btnAdUpgrade));
}

TEST_F(UpgradeScreenTest, APaidLevelThatLeavesThePlayerShortOffersOneFreeLevelForThreeSeconds) {
    Open(21);
    SetMoney(10.0f);
    ASSERT_TRUE(ui.Tap(RowButton(0, "btnUpgrade")));
    UIUnitItem* row = Row(0);
    EXPECT_TRUE(Active(row->btnAdUpgrade));

    // Short of money without the automatic free tap: the upgrade button does nothing.
    ASSERT_FALSE(panel->AdsBtnAutoClick());
    ASSERT_TRUE(ui.Tap(RowButton(0, "btnUpgrade")));
    EXPECT_EQ(Level(210101), 1);
    h.StepSeconds(3.0);
    EXPECT_FALSE(Active(row->btnAdUpgrade)) << "the offer lasts 3 s";

    // The next paid level offers again; with the switch on, the unaffordable tap takes the free level.
    SetMoney(20.0f);
    ASSERT_TRUE(ui.Tap(RowButton(0, "btnUpgrade")));
    EXPECT_EQ(Level(210101), 2);
    ASSERT_TRUE(Active(row->btnAdUpgrade));
    panel->SetAdsBtnAutoClick(true);
    ASSERT_TRUE(ui.Tap(RowButton(0, "btnUpgrade")));
    EXPECT_EQ(Level(210101), 3);
    EXPECT_FLOAT_EQ(main->Money(), 0.0f);
    EXPECT_FALSE(Active(row->btnAdUpgrade));
    EXPECT_FALSE(panel->IsCanAdsUpgrade());

    // No offer until the delay has passed, even after the screen was closed and opened again.
    panel->ClosePanel();
    h.StepSeconds(0.3);
    Open(21);
    SetMoney(10.0f);
    ASSERT_TRUE(ui.Tap(RowButton(1, "btnUpgrade")));
    EXPECT_EQ(Level(210201), 1);
    EXPECT_FALSE(Active(Row(1)->btnAdUpgrade));
    h.StepSeconds(30.0);
    EXPECT_TRUE(panel->IsCanAdsUpgrade());
}

TEST_F(UpgradeScreenTest, HoldingTheUpgradeButtonBuysLevelAfterLevel) {
    Open(21);
    SetMoney(1000.0f);
    ui.Hold(RowButton(0, "btnUpgrade"), 1.5);
    // The tap's own level and at least two repeats, up to the building's highest (3).
    EXPECT_EQ(Level(210101), 3);
    EXPECT_FLOAT_EQ(main->Money(), 1000.0f - 10.0f - 20.0f - 30.0f);
    EXPECT_TRUE(Active(Row(0)->btnMax));
}

TEST_F(UpgradeScreenTest, AUnitHeldBackByItsManagerSendsThePlayerToThatManager) {
    auto* directors = h.Add<DirectorPanel>("DirectorPanel");
    // Unit 210301's level is capped by manager 3 through the tables' limit row 1 (level 1 until hired): the
    // row opens manager 3, not the limit row's id.
    const UnitData* unit = BUpgradeCtrl::GetUnitDataMsg(BAreaType::Processing, 210301);
    ASSERT_NE(unit, nullptr);
    const_cast<UnitData*>(unit)->upgradelimitId = 1;
    SetLevel(210301, 1);
    Open(21);
    SetMoney(1000.0f);
    UIUnitItem* row = Row(2);
    EXPECT_FALSE(row->canUpgrade);
    EXPECT_FALSE(Active(row->btnUpgrade));
    EXPECT_TRUE(Active(row->managerLimitBtn));
    EXPECT_EQ(Text(row->txtNeedPower), "Need Milk Boss lv 1");
    ASSERT_TRUE(ui.Tap(RowButton(2, "managerLimitBtn")));
    EXPECT_EQ(directors->selectedTag, 3);
    EXPECT_EQ(Level(210301), 1);
}

TEST_F(UpgradeScreenTest, TheLevelTextAndMultiplierFollowTheMilestones) {
    Open(21);
    UIUnitItem* row = Row(0);
    struct Case {
        int level;
        float multiplier;
        const char* levelText;
        const char* badge;  // null: hidden
    };
    // 25 levels per milestone, multipliers [2, 3, 1.5, 5]; past the list the last one counts. The last case
    // reuses the row below the first milestone: the earlier unit's multiplier does not stay.
    const std::vector<Case> cases = {{0, 1.0f, "0/25", nullptr},   {24, 1.0f, "24/25", nullptr},
                                     {25, 2.0f, "25/50", "x2"},    {30, 2.0f, "30/50", "x2"},
                                     {75, 1.5f, "75/100", "x1.5"}, {100, 5.0f, "100/125", "x5"},
                                     {130, 5.0f, "130/150", "x5"}, {10, 1.0f, "10/25", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UnitViewMsg msg = *row->m_cCacheMsg;
        msg.id = 900000 + c.level;
        msg.curLv = c.level;
        msg.maxLv = 200;
        msg.mutiplysCount = 25;
        msg.mutiplys = {2.0f, 3.0f, 1.5f, 5.0f};
        row->UpdateMsg(msg);
        EXPECT_FLOAT_EQ(row->mutiply, c.multiplier);
        EXPECT_EQ(Text(row->txtCurLv), c.levelText);
        EXPECT_EQ(Active(row->progressTip), c.badge != nullptr);
        if (c.badge) {
            EXPECT_EQ(Text(row->txtMutiply), c.badge);
        }
    }

    UnitViewMsg top = *row->m_cCacheMsg;
    top.curLv = 200;
    row->UpdateMsg(top);
    EXPECT_EQ(Text(row->txtCurLv), "200/200");
    EXPECT_FALSE(Active(row->btnUpgrade));
    EXPECT_TRUE(Active(row->btnMax));
}

// ---- the building row ----

class BuildingRowTest : public UpgradeScreenTest {
protected:
    // Every unit of building 21 at its highest level of building level 1: progress full.
    void FillUnits() {
        for (int unit : {210101, 210201, 210301, 210401, 210501}) SetLevel(unit, 3);
    }
    // Achievement points first: the row re-tests its price on changes of coins and electricity.
    void Give(float coins, float electricity, float points) {
        main->AddRescoure(points, ResourcesType::Achievement, "test");
        main->AddRescoure(coins, ResourcesType::Coin, "test");
        main->AddRescoure(electricity, ResourcesType::Electricity, "test");
    }
    void Empty() {
        for (ResourcesType type :
             {ResourcesType::Coin, ResourcesType::Electricity, ResourcesType::Achievement})
            main->GetRescoures(1e9f, type, true);
    }
};

TEST_F(BuildingRowTest, AFullBuildingPaysItsThreeCurrenciesSlidesAwayForTheLevelUpAndComesBack) {
    FillUnits();
    Empty();
    Open(21);
    ASSERT_TRUE(Head()->m_bIsFullProgress);
    EXPECT_TRUE(Head()->m_bIsCostStatus) << "star 0 reaches the requirement 0";
    EXPECT_EQ(Text(Head()->txtPercent), "100%");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Active(Head()->lstResItems[i])) << i;
    EXPECT_EQ(Head()->btnUpgrade->GetComponent<eng::Image>()->material(), panel->materGray);
    Give(5.0f, 3.0f, 2.0f);
    EXPECT_EQ(Head()->btnUpgrade->GetComponent<eng::Image>()->material(), panel->materflash);

    lineA->calls.clear();
    ASSERT_TRUE(ui.Tap(BuildingButton()));
    EXPECT_EQ(BUpgradeCtrl::GetBulidingLevel(BAreaType::Processing, 21), 2);
    EXPECT_FLOAT_EQ(main->Coin(), 0.0f);
    EXPECT_FLOAT_EQ(main->Electricity(), 0.0f);
    EXPECT_FLOAT_EQ(main->Achievement(), 0.0f);
    EXPECT_EQ(Text(Head()->txtLv), "lv.2");
    EXPECT_TRUE(Active(Head()->btnMax));
    // The station hears of its level when the screen has slid away; the pop-up and the camera lock stay.
    h.StepSeconds(0.2);
    EXPECT_EQ(lineA->calls, (std::vector<std::string>{"UpgradeBuilding 21 2"}));
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl);
    EXPECT_FLOAT_EQ(HudAlpha(), 0.0f);

    panel->RecoverUpgradePanel();
    EXPECT_TRUE(panel->IsShow());
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->imgBg->localPosition().y, panel->startPosition.y);
    EXPECT_FLOAT_EQ(HudAlpha(), 1.0f);
}

TEST_F(BuildingRowTest, ALevelTheControllerRefusesCostsNothingAndAClosedScreenStillHandsTheStationItsLevel) {
    FillUnits();
    Empty();
    Give(5.0f, 3.0f, 2.0f);
    Open(21);
    // The row still offers level 2, but level 2 (the highest) was already reached.
    DataMgr::SetInt(SaveTags::GetBLevelTag(static_cast<int>(BAreaType::Processing), 21), 2);
    ASSERT_TRUE(ui.Tap(BuildingButton()));
    EXPECT_FLOAT_EQ(main->Coin(), 5.0f);
    EXPECT_FLOAT_EQ(main->Electricity(), 3.0f);
    EXPECT_FLOAT_EQ(main->Achievement(), 2.0f);

    // A level raised while the screen is closed reaches the station at once.
    DataMgr::SetInt(SaveTags::GetBLevelTag(static_cast<int>(BAreaType::Processing), 21), 1);
    panel->ClosePanel();
    h.StepSeconds(0.3);
    ASSERT_FALSE(panel->IsShow());
    lineA->calls.clear();
    ASSERT_TRUE(BUpgradeCtrl::Instance()->UpgradeBuilding(21));
    EXPECT_EQ(lineA->calls, (std::vector<std::string>{"UpgradeBuilding 21 2"}));
}

TEST_F(BuildingRowTest, ShortCurrenciesAskTheResourcesPopUpCoinsFirst) {
    auto* tips = scenes::BuildResourcesTips(panel->transform()->parent()->gameObject());
    h.Step();
    // The amount the pop-up lists for a missing kind; empty when that kind is not listed.
    auto listed = [&](ResourcesType type) -> std::string {
        for (const ResourcesIcon& row : tips->needResources) {
            eng::GameObject* go = row.iconObj.get();
            if (row.resourcesType != type || !go || !go->activeSelf()) continue;
            eng::Text* amount = go->GetComponentInChildren<eng::Text>(true);
            return amount ? amount->text() : std::string();
        }
        return {};
    };
    auto shown = [&] { return tips->tipsObj && tips->tipsObj->activeSelf(); };
    FillUnits();
    Empty();
    Give(2.0f, 1.0f, 2.0f);
    Open(21);

    // Short of coins and of electricity: only the coin pop-up, pricing the three missing coins in diamonds.
    ASSERT_TRUE(ui.Tap(BuildingButton()));
    ASSERT_TRUE(shown());
    ASSERT_TRUE(tips->curUsed.has_value());
    EXPECT_EQ(tips->curUsed->resourceType, ResourcesType::Diamond);
    EXPECT_EQ(listed(ResourcesType::Coin), "3");
    EXPECT_EQ(listed(ResourcesType::Electricity), "");
    EXPECT_EQ(tips->logTab_b, "建筑");
    EXPECT_EQ(tips->logTab_c, "21");
    EXPECT_EQ(tips->logTab_g, "3");
    EXPECT_EQ(BUpgradeCtrl::GetBulidingLevel(BAreaType::Processing, 21), 1);
    // Paid in diamonds: the coins arrive and are saved; the player taps again.
    tips->curBtnCallback();
    EXPECT_FLOAT_EQ(main->Coin(), 5.0f);

    tips->OnCloseBtnClick();
    ASSERT_FALSE(shown());
    ASSERT_TRUE(ui.Tap(BuildingButton()));
    ASSERT_TRUE(shown());
    EXPECT_EQ(tips->curUsed->resourceType, ResourcesType::Electricity);
    EXPECT_EQ(listed(ResourcesType::Electricity), "2");
    // Its go button closes the screen (the generator's screen would follow).
    tips->curBtnCallback();
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_FLOAT_EQ(main->Coin(), 5.0f) << "nothing was paid";

    // The electricity line turns to the affordable colour as soon as the electricity suffices.
    TXTResItem* line = Head()->lstResItems[1].get();
    EXPECT_EQ(line->txtValue->color(), line->falseColor);
    main->AddRescoure(2.0f, ResourcesType::Electricity, "test");
    EXPECT_EQ(line->txtValue->color(), line->tureColor);
}

TEST_F(BuildingRowTest, ProgressIsFullWithinOneTenMillionthAndShowsItsWholePercent) {
    Open(21);
    UIBuildingItem* row = Head();
    struct Case {
        float progress;
        bool full;
        const char* percent;
    };
    const std::vector<Case> cases = {{0.0f, false, "0%"},
                                     {0.999f, false, "99%"},
                                     {0.9999f, false, "99%"},
                                     {0.99999995f, true, "99%"},
                                     {1.0f, true, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        row->UpdateProgressStatus(c.progress, true);
        EXPECT_EQ(row->m_bIsFullProgress, c.full);
        EXPECT_EQ(Text(row->txtPercent), c.percent);
        EXPECT_EQ(Active(row->imgLock), !c.full);
        EXPECT_EQ(Active(row->txtUpgrade), c.full);
        EXPECT_EQ(Active(row->lstResItems[0]), c.full) << "5 coins";
    }
}

TEST_F(BuildingRowTest, TheFirstFullBuildingAsksForTheReviewOnceAndItWaitsForTheScreenToClose) {
    FillUnits();
    Open(21);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("user_review_show", 0), 1);
    EXPECT_TRUE(review->m_bIsWaiting);
    h.StepSeconds(2.0);
    EXPECT_FALSE(Active(review->rootUI)) << "the upgrade screen is up";
    panel->ClosePanel();
    h.StepSeconds(0.6);
    EXPECT_TRUE(Active(review->rootUI));
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UserReviewPanel/rootUI/Card/btnNextTime")));
    EXPECT_FALSE(Active(review->rootUI));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());

    // Never again for this installation.
    Open(21);
    EXPECT_FALSE(review->m_bIsWaiting);
}

// ---- the rest of the screen ----

TEST_F(UpgradeScreenTest, ClosingGivesBackTheHudAndTheFlagAtOnceAndTheCameraAfterTheSlide) {
    Open(21);
    EXPECT_FLOAT_EQ(HudAlpha(), 0.0f);
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl);

    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UpgradePanel/panelRoot/imgBg/btnClose")));
    EXPECT_FLOAT_EQ(HudAlpha(), 1.0f);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl) << "not before the 0.16 s slide";
    h.StepSeconds(0.2);
    EXPECT_TRUE(main->CameraDragCtrl);
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FLOAT_EQ(panel->imgBg->localPosition().y, panel->startPosition.y);

    // Closing the closed screen still gives back the HUD and the flag.
    PanelStatus::SetIsPopUpShow(true);
    main->UpgradeShowOrHideUI(false);
    panel->ClosePanel();
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_FLOAT_EQ(HudAlpha(), 1.0f);
}

TEST_F(UpgradeScreenTest, TheManagersTabShowsOneCardPerManagerOfTheBuilding) {
    Open(21);
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UpgradePanel/panelRoot/imgBg/btnManagerPanel")));
    EXPECT_FALSE(panel->m_bIsUpgradePanel);
    EXPECT_TRUE(Active(panel->managerItems));
    EXPECT_FALSE(Active(panel->upgradeItems));
    ASSERT_EQ(panel->lstMgrItems.size(), 2u);
    EXPECT_EQ(panel->lstMgrItems[0]->m_iIDTag, 3);
    EXPECT_EQ(panel->lstMgrItems[1]->m_iIDTag, 4);

    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UpgradePanel/panelRoot/imgBg/btnUpgradePanel")));
    EXPECT_TRUE(Active(panel->upgradeItems));
    Open(22);
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UpgradePanel/panelRoot/imgBg/btnManagerPanel")));
    EXPECT_TRUE(panel->lstManagerId.empty());
    for (const auto& card : panel->lstMgrItems) EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(UpgradeScreenTest, ALockedBuildingShowsOnlyItsUnlockCardWithTheRowsFilledBehind) {
    ASSERT_EQ(panel->officePanel->unlockItems.size(), 1u);
    UIUnlockItem* card = panel->officePanel->unlockItems[0].get();
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Processing, 22), 0);
    Open(22);
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(Active(panel->unlockRoot));
    EXPECT_TRUE(Active(panel->close_Unlock_Mask));
    EXPECT_TRUE(Active(panel->close_Normoal_Mask));
    EXPECT_FALSE(card->hasUnlock);
    auto* copy = panel->unlockRoot->GetComponentInChildren<UIUnlockItem>(true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->buildId, 22);
    EXPECT_TRUE(copy->isClickFromBuild);
    EXPECT_EQ(Text(copy->txtUnlockCost), "500");
    EXPECT_EQ(Row(0)->UnitDataID(), 220101);

    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UpgradePanel/unlockRoot/btnUnlockClose")));
    h.StepSeconds(0.2);
    EXPECT_FALSE(Active(panel->unlockRoot));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);

    // The building-unlock pop-up opens above the screens with its building.
    panel->ShowBuildingUnlockPanel(BAreaType::Tasting, 91);
    eng::GameObject* popUp = panel->unlockPopUp.get();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(popUp->transform()->parent(), panel->transform()->parent());
    auto* offer = popUp->GetComponentInChildren<duiying>(true);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->unlcokArea, BAreaType::Tasting);
    EXPECT_EQ(offer->buildingId, 91);
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    popUp->SetActive(false);
    PanelStatus::SetIsPopUpShow(false);

    // The office building opens the office panel, never the building screen.
    BuildingViewMsg office81;
    office81.id = UpgradePanel::kOfficeBuildingId;
    panel->ShowPanel(office81, {});
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(panel->m_iCacheCurBuildingID, UpgradePanel::kOfficeBuildingId);
    panel->CloseOfficePanel();
    h.StepSeconds(0.3);

    // Unlocked, and a building no card names: the screen opens as usual.
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Processing, 22), 1);
    Open(22);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(card->hasUnlock);
    panel->ClosePanel();
    h.StepSeconds(0.2);
    Open(21);
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(UpgradeScreenTest, AMissionGuidePointsAtItsUnitsRowOrAtTheBuildingLevel) {
    MissionMgr* missions = MissionMgr::Instance();
    h.Step();
    missions->dicBuildingMission[MCType::UpgradeProcessing] = BUnitType::ProgressingUpgrade;
    missions->dicBuildingMission[MCType::UnlockProcessing] = BUnitType::ProgressingSpeed;

    // The area's own row (299) is no unit row: the building-upgrade guide shows.
    panel->SetGuideInfo(MCType::UpgradeProcessing, 0.0f, 128.0f);
    Open(21);
    EXPECT_TRUE(Active(panel->buildingUpgradeGuide));
    EXPECT_FALSE(Active(panel->taskGuild));
    EXPECT_EQ(panel->guidePos, eng::Vector2(0.0f, 0.0f));
    panel->HideTaskGuide();
    EXPECT_FALSE(Active(panel->buildingUpgradeGuide));

    // The speed unit's row: the hand at its upgrade button; a press hides it and ends the guide.
    panel->ClosePanel();
    h.StepSeconds(0.2);
    panel->SetGuideInfo(MCType::UnlockProcessing, 0.0f, 0.0f);
    Open(21);
    ASSERT_TRUE(Active(panel->taskGuild));
    const eng::Vector3 hand = panel->taskGuild->transform()->position();
    const eng::Vector3 button = Row(1)->btnUpgrade->transform()->position();
    EXPECT_NEAR(hand.x, button.x, 0.01f);
    EXPECT_NEAR(hand.y, button.y, 0.01f);
    panel->HideTaskGuide();
    EXPECT_FALSE(Active(panel->taskGuild));
    EXPECT_EQ(panel->curMCType, MCType::None);
}

// ---- the review prompt ----

class ReviewPromptTest : public UpgradeScreenTest {
protected:
    ReviewPromptTest() : plugin(std::make_shared<StandInPlugin>()) {
        VornPlugin::Install(plugin);
        ZepSDKBehaviour::Current();
        h.Step();
    }
    ~ReviewPromptTest() override { VornPlugin::Install(nullptr); }

    int Calls(const std::string& method) const {
        int n = 0;
        for (const std::string& m : plugin->Methods()) n += m == method;
        return n;
    }

    std::shared_ptr<StandInPlugin> plugin;
};

TEST_F(ReviewPromptTest, RatingsOfZeroThreeAndFourAskTheStoreForAReviewOnlyForFour) {
    struct Case {
        int stars;
        int reviews;
    };
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.stars);
        plugin->WaitIdle();
        const int before = Calls("requestReview");
        // Two requests in a row show the prompt once.
        review->ShowReviewPanel();
        review->ShowReviewPanel();
        h.StepSeconds(0.6);
        ASSERT_TRUE(Active(review->rootUI));
        if (c.stars > 0) review->StarBtnOnClick(c.stars);
        ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UserReviewPanel/rootUI/Card/btnRateUs")));
        h.Step(2);
        plugin->WaitIdle();
        EXPECT_EQ(Calls("requestReview") - before, c.reviews);
        EXPECT_FALSE(Active(review->rootUI));
        EXPECT_FALSE(PanelStatus::IsPopUpShow());
        EXPECT_TRUE(main->CameraDragCtrl);
        const std::vector<StandInCall> calls = plugin->Calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.back().args[0], "UserReview");
        EXPECT_EQ(calls.back().args[1], R"({"tab_a":")" + std::to_string(c.stars) + R"(","tab_e":"1"})");
        h.StepSeconds(1.0);
        EXPECT_FALSE(Active(review->rootUI)) << "the second request was not kept";
    }
    EXPECT_TRUE(h.log().Contains("评价结束"));
}

}  // namespace
