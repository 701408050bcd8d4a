#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/building_upgrade_status.h"
#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "engine/ui/ui.h"
#include "framework/save/data_mgr.h"
#include "scenes/upgrade_screen.h"
#include "screens/ui_unit_item.h"
#include "screens/upgrade_panel.h"

namespace {

using economy_test::World;

int Stored(const std::string& key) {
    return DataMgr::GetInt(key, -1);
}

const char* const kCows = "st_unit_level_1_101_110101";
const char* const kMilk = "st_unit_level_1_102_110201";
const char* const kFarm = "st_building_level_1_1_11";

class UpgradeCtrlTest : public ::testing::Test {
protected:
    UpgradeCtrlTest() {
        world.Start();
        ctrl = BUpgradeCtrl::Instance();
    }
    void Show(int building) { ctrl->UpdateSelecteBuilding(BAreaType::Dairy, building); }

    World world;
    BUpgradeCtrl* ctrl = nullptr;
};

TEST_F(UpgradeCtrlTest, AUnitLevelIsStoredWithItsStarValueUpToItsMaximum) {
    EXPECT_FALSE(ctrl->UpgradeUnit(110101)) << "nothing is shown yet";
    Show(11);
    world.farm->calls.clear();
    // Unit 110101 goes 0..3 at building level 1; the rows' star values are 1, 2, 3.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(ctrl->UpgradeUnit(110101));
        EXPECT_EQ(Stored(kCows), level);
    }
    EXPECT_FALSE(ctrl->UpgradeUnit(110101));
    EXPECT_EQ(Stored(kCows), 3);
    EXPECT_FLOAT_EQ(world.main->SumOfUpgradeValue(), 6.0f);
    EXPECT_EQ(world.farm->calls, (std::vector<std::string>{"UpgradeUnit 110101 1", "UpgradeUnit 110101 2",
                                                           "UpgradeUnit 110101 3"}));
    EXPECT_TRUE(world.barn->calls.empty() || world.barn->calls.back().rfind("Upgrade", 0) != 0);
    // A unit of another building is not raised through this one.
    EXPECT_FALSE(ctrl->UpgradeUnit(120401));
    EXPECT_EQ(Stored("st_unit_level_1_104_120401"), 0);
}

TEST_F(UpgradeCtrlTest, AStoredLevelBelowItsMinimumIsShownAndStoredAtTheMinimum) {
    Show(11);
    DataMgr::SetInt(kMilk, 0);
    const std::optional<UnitViewMsg> view = ctrl->GetViewMsg(110201);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->curLv, 1);
    EXPECT_EQ(Stored(kMilk), 1);
    EXPECT_TRUE(ctrl->UpgradeUnit(110201));
    EXPECT_EQ(Stored(kMilk), 2);
    EXPECT_FALSE(ctrl->UpgradeUnit(110201));
}

TEST_F(UpgradeCtrlTest, ABuildingLevelRaisesItsUnitsLimitsAndBringsItsNewUnits) {
    Show(11);
    world.farm->calls.clear();
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, 110101), 0);
    EXPECT_FALSE(world.farm->dicUnitDataId.Contains(BUnitType::RobotNumber));

    EXPECT_TRUE(ctrl->UpgradeBuilding(11));
    EXPECT_EQ(Stored(kFarm), 2);
    EXPECT_FLOAT_EQ(world.main->SumOfUpgradeValue(), 4.0f);
    // Level 2 lets unit 110101 range over 2..5 at once, for every later lookup.
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, 110101), 2);
    EXPECT_EQ(BUpgradeCtrl::GetBuildingLevelMsg(BAreaType::Dairy, 11)->level, 2);
    // Without an open upgrade screen the station hears of its level at once; its unit map has the new unit.
    EXPECT_EQ(world.farm->calls, (std::vector<std::string>{"UpgradeBuilding 11 2"}));
    EXPECT_TRUE(world.farm->dicUnitDataId.Contains(BUnitType::RobotNumber));

    // Another building's id is logged and the shown building is raised.
    EXPECT_TRUE(ctrl->UpgradeBuilding(12));
    EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Error, "升级建筑对象出问题！！请检查。"));
    EXPECT_EQ(Stored(kFarm), 3);
    EXPECT_EQ(Stored("st_building_level_1_1_12"), 1);
    // Level 3 is the last row.
    EXPECT_FALSE(ctrl->UpgradeBuilding(11));
    EXPECT_EQ(Stored(kFarm), 3);
    EXPECT_FLOAT_EQ(world.main->SumOfUpgradeValue(), 10.0f);
}

// The fixture's farm table has levels 1 to 3.
TEST_F(UpgradeCtrlTest, AStoredBuildingLevelOutsideTheTableIsClampedToItAndSaidOnceWithItsKey) {
    struct Case {
        int stored;
        int level;
    };
    for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{9999, 3}, Case{2147483647, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.stored);
        DataMgr::SetInt(kFarm, c.stored);
        world.harness.log().Clear();
        EXPECT_EQ(BUpgradeCtrl::GetBulidingLevel(BAreaType::Dairy, 11), c.level);
        EXPECT_EQ(BUpgradeCtrl::GetBuildingLevelMsg(BAreaType::Dairy, 11)->level, c.level);
        EXPECT_EQ(Stored(kFarm), c.level);
        const bool clamped = c.stored != c.level;
        EXPECT_EQ(world.harness.log().Contains(
                      eng::LogLevel::Error, std::string("\"") + kFarm + "\" is " + std::to_string(c.stored)),
                  clamped);
        EXPECT_EQ(world.harness.log().CountAtLeast(eng::LogLevel::Error), clamped ? 1 : 0);
    }
    // A level past the table buys nothing more.
    DataMgr::SetInt(kFarm, 9999);
    Show(11);
    EXPECT_FALSE(ctrl->UpgradeBuilding(11));
    EXPECT_EQ(Stored(kFarm), 3);
    DataMgr::SetInt(kFarm, -1);
    EXPECT_TRUE(ctrl->UpgradeBuilding(11));
    EXPECT_EQ(Stored(kFarm), 2);
}

TEST_F(UpgradeCtrlTest, TheMilestoneMultiplierFollowsEveryTwentyFiveLevels) {
    struct Case {
        int level;
        float multiplier;
    };
    // mutiplyCount 25, mutiplys [2, 3]: the third milestone has no entry and takes the last one (logged).
    const std::vector<Case> cases = {{0, 1}, {24, 1}, {25, 2}, {49, 2}, {50, 3}, {74, 3}, {75, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        DataMgr::SetInt("st_unit_level_1_104_120401", c.level);
        EXPECT_FLOAT_EQ(BUpgradeCtrl::GetMutiply(BAreaType::Dairy, 120401), c.multiplier);
    }
    EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Error, "reached milestone 3"));
}

TEST_F(UpgradeCtrlTest, TheManagerLimitHoldsAUnitBackAtTheLimitLevel) {
    // Limit row 1: manager 3, managerLv [1, 2], limitLv [1] (one entry short).
    struct Case {
        int managerLevel;
        int unitLevel;
        bool allowed;
        int needLevel;
    };
    const std::vector<Case> cases = {
        {0, 0, true, 1},
        {0, 1, false, 1},  // below manager level 1: up to level 1
        {1, 1, false, 2},  // the second step has no limit entry: the last one counts
        {2, 9, true, 0},   // every step reached: nothing holds the unit back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.managerLevel << " " << c.unitLevel);
        DataMgr::SetInt("st_diretor_level_3", c.managerLevel);
        int need = -1;
        int manager = -1;
        EXPECT_EQ(ctrl->IsCanUpgrade(1, c.unitLevel, need, manager), c.allowed);
        EXPECT_EQ(need, c.needLevel);
        EXPECT_EQ(manager, 3);
    }
    int need = -1;
    int manager = -1;
    EXPECT_TRUE(ctrl->IsCanUpgrade(0, 100, need, manager));
    EXPECT_EQ(manager, 1);

    DataMgr::SetInt("st_diretor_level_3", 0);
    DataMgr::SetInt(kMilk, 1);
    Show(11);
    const std::optional<UnitViewMsg> view = ctrl->GetViewMsg(110201);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->canUpgrade);
    EXPECT_EQ(view->needCardName, "Milk Boss");
}

TEST_F(UpgradeCtrlTest, ValueTextsShowDurationsAndTheNextLevelsChange) {
    auto row = [](int level, float value) {
        UnitLevelMsg msg;
        msg.level = level;
        msg.value = value;
        return msg;
    };
    // Speeds of 100 or more shorten the base duration (54 s for processing, 16 s for packing).
    EXPECT_EQ(BUpgradeCtrl::GetValueShow(202, 5, row(1, 200), row(2, 300)),
              "<color=\"#A0A0A0\">27</color><color=\"#2EED1A\">  (-9)</color>");
    EXPECT_EQ(BUpgradeCtrl::GetValueShow(1002, 5, row(1, 50), row(2, 200)),
              "<color=\"#A0A0A0\">16</color><color=\"#2EED1A\">  (-8)</color>");
    EXPECT_EQ(BUpgradeCtrl::GetValueShow(101, 5, row(1, 1500), row(2, 2500)),
              "<color=\"#A0A0A0\">1.5K</color><color=\"#2EED1A\">  (+1K)</color>");
    // At the maximum level there is no change to show.
    EXPECT_EQ(BUpgradeCtrl::GetValueShow(101, 5, row(5, 7), row(6, 7)), "<color=\"#A0A0A0\">7</color>");
}

TEST_F(UpgradeCtrlTest, BuildingProgressSumsTheUnitsBetweenTheirLimits) {
    Show(11);
    // Level 1: minimums 0 + 1, maximums 3 + 2.
    DataMgr::SetInt(kCows, 3);
    DataMgr::SetInt(kMilk, 1);
    EXPECT_FLOAT_EQ(ctrl->GetBuildingProgress(), 0.75f);
    const std::optional<BuildingViewMsg> view = ctrl->GetBuildingViewMsg();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->curLv, 1);
    EXPECT_EQ(view->lockStar, 1);
    EXPECT_EQ(view->coinCost, 5);
    EXPECT_FALSE(view->isMaxLv);
    // The last level gives every unit the same minimum and maximum.
    DataMgr::SetInt(kFarm, 3);
    EXPECT_FLOAT_EQ(ctrl->GetBuildingProgress(BAreaType::Dairy, 11), 1.0f);
}

TEST_F(UpgradeCtrlTest, TheShownBuildingIsForgottenWhenItsSceneEnds) {
    Show(11);
    ASSERT_TRUE(ctrl->HasCache());
    world.Travel(101);
    EXPECT_FALSE(ctrl->HasCache());
    EXPECT_FALSE(ctrl->UpgradeUnit(110101));
}

TEST_F(UpgradeCtrlTest, TheUpgradeScreenOpensWithTheTappedBuildingAndItsEffectReachesTheStation) {
    UpgradePanel* panel = nullptr;
    world.harness.Build([&] {
        eng::ui::EnsureEventSystem();
        panel = scenes::BuildUpgradePanel(eng::ui::CreateCanvas("Canvas")->transform());
    });
    world.harness.Step();
    ctrl->OnClickBuilding(BAreaType::Dairy, 11);
    ASSERT_TRUE(panel->IsShow());
    EXPECT_EQ(panel->m_iCacheCurBuildingID, 11);
    ASSERT_GE(panel->lstUnitItems.size(), 2u);
    EXPECT_EQ(panel->lstUnitItems[0]->UnitDataID(), 110101);
    EXPECT_EQ(panel->lstUnitItems[1]->UnitDataID(), 110201);
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(world.main->CameraDragCtrl);

    // The screen slides away first; the station hears of its level when the slide ends.
    world.farm->calls.clear();
    EXPECT_TRUE(ctrl->UpgradeBuilding(11));
    EXPECT_TRUE(world.farm->calls.empty());
    world.harness.StepSeconds(0.2);
    EXPECT_EQ(world.farm->calls, (std::vector<std::string>{"UpgradeBuilding 11 2"}));
    EXPECT_FALSE(panel->IsShow());
    // The level-up show keeps the screen's pop-up and camera lock until the screen comes back.
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(world.main->CameraDragCtrl);
}

TEST_F(UpgradeCtrlTest, TheIndicatorLightsForAnAffordableUnitOrTheNextBuildingLevel) {
    auto* status = world.harness.Add<BuildingUpgradeStatus>("Status", world.farm->transform());
    auto* lit = world.harness.CreateObject("Lit", status->transform());
    auto* dark = world.harness.CreateObject("Dark", status->transform());
    status->activeObj = lit;
    status->noactiveObj = dark;
    auto lights = [&] {
        world.harness.StepSeconds(0.35);
        EXPECT_NE(lit->activeSelf(), dark->activeSelf());
        return lit->activeSelf();
    };
    // It finds its building by itself after 0.5 s. Money 100 buys unit 110101's next level (10).
    world.harness.StepSeconds(0.5);
    EXPECT_EQ(status->m_eArea, BAreaType::Dairy);
    EXPECT_EQ(status->m_iBuildingId, 11);
    EXPECT_TRUE(lights());
    ASSERT_TRUE(world.main->UseRescoure(95.0f, ResourcesType::Money, "test"));
    EXPECT_FALSE(lights());

    // Unit 110201 is held back by its manager however much money there is.
    DataMgr::SetInt(kCows, 3);
    world.main->AddRescoure(10000.0f, ResourcesType::Money, "test");
    EXPECT_FALSE(lights());
    DataMgr::SetInt("st_diretor_level_3", 2);
    EXPECT_TRUE(lights());

    // Every unit at its maximum: the building's next level needs star 1, 5 coins and 3 electricity.
    DataMgr::SetInt(kMilk, 2);
    EXPECT_FALSE(lights());
    world.main->AddSumOfUpgradeValue(10.0f, false);
    world.main->AddRescoure(5.0f, ResourcesType::Coin, "test");
    EXPECT_TRUE(lights());
}

}  // namespace
