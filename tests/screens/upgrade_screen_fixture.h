/*
 * Builds what an upgrade screen test needs before its body starts. The constructor patches the
 * scene data, writes the tables, builds the objects and steps one frame, in that order, because
 * the managers read the tables when they start. Tests then open the screen through the controller,
 * change money or levels, and read rows, texts and saved levels back. Unit levels live in the
 * saved data under a tag made from two ids, and the level helpers look the unit up first to get
 * the second id.
 */
#pragma once
// The upgrade screen as the world scenes build it, over a small processing area of our own tables: the
// controller of world 1, the resource board (the HUD the screen hides), the screen and the review prompt.
//
// Building 21 has five units at level 1: 210101 "Income" (values 100, 150, ...), 210201 "Time" (speed
// values 50, 100, 200, 300), 210301 and 210401 (counts) and 210501 (a second "Income" unit, values 10, 20,
// ...); its level needs star 0, 5 coins, 3 electricity and 2 achievement points. Building 22 has two units:
// 220101 "Income" (values 7, 8, ...) and 220301 (a count). Unit prices are 10, 20, 30, ... by level.

#include <gtest/gtest.h>

#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "new_factory/new_factory_areas.h"
#include "scenes/scene_controller.h"
#include "scenes/upgrade_screen.h"
#include "screens/home_panel.h"
#include "screens/ui_building_item.h"
#include "screens/ui_unit_item.h"
#include "screens/upgrade_panel.h"
#include "screens/user_review_panel.h"

namespace upgrade_test {

// Each entry of unitDatas joins a building's unit to its kind (unitID, described in unitModles)
// and to its prices and values (upgradeTableId). For example, 210101 is of kind 201 and uses table
// 3, so at level 1 its value is 150 and its listed price is 20. The lists minLevel and maxLevel
// run parallel to unitDataIDList and need one entry for each id in it. The two buildings share the
// kinds 201 and 203, so a unitID alone does not name one unit.
inline constexpr const char* kProcessingArea = R"({
  "areaId": 2, "name": "Processing",
  "buildingModles": [
    {"id": 21, "name": "Press Line 1", "upgradeTableId": 21},
    {"id": 22, "name": "Press Line 2", "upgradeTableId": 22}
  ],
  "unitDatas": [
    {"id": 210101, "unitID": 201, "upgradeTableId": 3},
    {"id": 210201, "unitID": 202, "upgradeTableId": 2},
    {"id": 210301, "unitID": 203, "upgradeTableId": 1},
    {"id": 210401, "unitID": 204, "upgradeTableId": 1},
    {"id": 210501, "unitID": 205, "upgradeTableId": 4},
    {"id": 220101, "unitID": 201, "upgradeTableId": 5},
    {"id": 220301, "unitID": 203, "upgradeTableId": 1}
  ],
  "unitModles": [
    {"unitID": 201, "name": "Cheese Price", "unitType": "Income"},
    {"unitID": 202, "name": "Press Speed", "unitType": "Time"},
    {"unitID": 203, "name": "Workers", "unitType": "Count"},
    {"unitID": 204, "name": "Storage", "unitType": "Capacity"},
    {"unitID": 205, "name": "Bonus", "unitType": "Income"}
  ],
  "buildingUpgradeTables": [
    {"tableId": 21, "buildingDataTables": [
      {"level": 1, "coinCost": 5, "electricCost": 3, "achievementCost": 2, "unlockStar": 0, "upgradeValue": 4,
       "unitDataIDList": [210101, 210201, 210301, 210401, 210501],
       "minLevel": [0, 0, 0, 0, 0], "maxLevel": [3, 3, 3, 3, 3]},
      {"level": 2, "unitDataIDList": [210101, 210201, 210301, 210401, 210501],
       "minLevel": [3, 3, 3, 3, 3], "maxLevel": [3, 3, 3, 3, 3]}
    ]},
    {"tableId": 22, "buildingDataTables": [
      {"level": 1, "unitDataIDList": [220101, 220301], "minLevel": [0, 0], "maxLevel": [3, 3]}
    ]}
  ],
  "unitUpgradeTables": [
    {"tableId": 1, "upgradeDatas": [
      {"level": 0, "value": 1, "upgradeCost": 10, "upgradeValue": 1},
      {"level": 1, "value": 2, "upgradeCost": 20, "upgradeValue": 1},
      {"level": 2, "value": 3, "upgradeCost": 30, "upgradeValue": 1},
      {"level": 3, "value": 4, "upgradeCost": 40, "upgradeValue": 1}
    ]},
    {"tableId": 2, "upgradeDatas": [
      {"level": 0, "value": 50, "upgradeCost": 10, "upgradeValue": 1},
      {"level": 1, "value": 100, "upgradeCost": 20, "upgradeValue": 1},
      {"level": 2, "value": 200, "upgradeCost": 30, "upgradeValue": 1},
      {"level": 3, "value": 300, "upgradeCost": 40, "upgradeValue": 1}
    ]},
    {"tableId": 3, "upgradeDatas": [
      {"level": 0, "value": 100, "upgradeCost": 10, "upgradeValue": 1},
      {"level": 1, "value": 150, "upgradeCost": 20, "upgradeValue": 1},
      {"level": 2, "value": 200, "upgradeCost": 30, "upgradeValue": 1},
      {"level": 3, "value": 250, "upgradeCost": 40, "upgradeValue": 1}
    ]},
    {"tableId": 4, "upgradeDatas": [
      {"level": 0, "value": 10, "upgradeCost": 10, "upgradeValue": 1},
      {"level": 1, "value": 20, "upgradeCost": 20, "upgradeValue": 1},
      {"level": 2, "value": 30, "upgradeCost": 30, "upgradeValue": 1},
      {"level": 3, "value": 40, "upgradeCost": 40, "upgradeValue": 1}
    ]},
    {"tableId": 5, "upgradeDatas": [
      {"level": 0, "value": 7, "upgradeCost": 10, "upgradeValue": 1},
      {"level": 1, "value": 8, "upgradeCost": 20, "upgradeValue": 1},
      {"level": 2, "value": 9, "upgradeCost": 30, "upgradeValue": 1},
      {"level": 3, "value": 10, "upgradeCost": 40, "upgradeValue": 1}
    ]}
  ]
})";

class UpgradeScreenTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the tables and the harness can be used here
    // already.
    UpgradeScreenTest() {
        // Managers 3 and 4 work at building 21; building 22 has an office card.
        std::string scene = economy_test::kSceneData;
        // The text searched for has to match the shared scene data to the letter, including spaces
        // and the closing comma. A change in that data shows up as a failed assertion in Replace.
        Replace(scene, R"({"id": 3, "name": "Milk Boss", "quality": "Rare"},)",
                R"({"id": 3, "name": "Milk Boss", "quality": "Rare", "buildId": 21},
                   {"id": 4, "name": "Press Boss", "quality": "Rare", "buildId": 21},)");
        Replace(scene, R"("startConfig": {"money": 100})",
                R"("startConfig": {"money": 100},
                   "officeItemInfos": [{"id": 5, "BuildTypeName": "-1", "UnlockCost": 500, "builType": 2,
                                        "buildId": 22}])");
        // Both worlds get the same data, so a test finds the same units and prices in either.
        for (const char* world : {"1", "101"}) {
            tables.Write(std::string("GameData/game_scene_data_") + world, scene);
            tables.Write(std::string("GameData/BuildingData/2_processing_data_") + world, kProcessingArea);
        }
        h.Build([&] {
            // Pointer input needs an event system, and without one the taps of the interface
            // driver would reach no button.
            eng::ui::EnsureEventSystem();
            eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
            board = scenes::BuildResourceBoard(canvas);
            main = h.Add<MainMgr>("MainMgr");
            area = h.Add<MilkProcessingArea>("Processing");
            lineA = h.Add<economy_test::ProbeBuilding>("LineA", area->transform());
            lineB = h.Add<economy_test::ProbeBuilding>("LineB", area->transform());
            // The area's list is filled by hand with the two probes, one for each building in the
            // table.
            area->lstBuildings = {lineA, lineB};
            panel = scenes::BuildUpgradePanel(canvas->transform());
            // Built after the upgrade screen under the same canvas, so it is the later sibling and
            // is drawn over it.
            review = scenes::BuildUserReviewPanel(canvas->transform());
        });
        // Building 22 is open unless a test locks it again.
        DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Processing, 22), 1);
        // The first frame comes after the unlock flag is saved, so whatever starts in it finds
        // building 22 open already.
        h.Step();
    }

    // A separate function because a fatal assertion returns from where it stands and cannot be
    // used in a constructor. It replaces the first match; when there is none it reports the
    // missing text and leaves the string as it was.
    static void Replace(std::string& text, const std::string& what, const std::string& with) {
        const std::size_t at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        text.replace(at, what.size(), with);
    }

    // The screen on a building, its slide-in done.
    void Open(int building) {
        // Takes the controller's own way in, the one for a click on a building, so the choice of
        // building is tested along with the screen.
        BUpgradeCtrl::Instance()->OnClickBuilding(BAreaType::Processing, building);
        h.StepSeconds(0.3);
    }
    void SetMoney(float money) {
        main->SetMoney(money);
        // Tells the listeners about the new amount, so that an open screen can judge its prices
        // against it.
        main->UpdateResChangeCallback(ResourcesType::Money);
    }
    // Gives null for an index past the last row, so a test can check that a row does not exist.
    UIUnitItem* Row(std::size_t i) const {
        return i < panel->lstUnitItems.size() ? panel->lstUnitItems[i].get() : nullptr;
    }
    // "Row i" as the interface driver finds it.
    eng::GameObject* RowButton(std::size_t i, const char* button) const {
        // The path follows the object names of the built screen, with rows counted from 0: the
        // first one is UnitItem0. Renaming an object on the way breaks the search.
        return ui.Find(
            "Canvas/UpgradePanel/panelRoot/imgBg/upgradeItems/unitItemsArea/Viewport/Content/UnitItem" +
            std::to_string(i) + "/" + button);
    }
    eng::GameObject* BuildingButton() const {
        return ui.Find("Canvas/UpgradePanel/panelRoot/imgBg/BuildingItem/btnUpgrade");
    }
    UIBuildingItem* Head() const { return panel->buildingItem.get(); }
    std::string Text(const eng::Ref<eng::Text>& text) const {
        // An empty reference is passed on as a null object and is not dereferenced here.
        return ui.TextOf(text ? text->gameObject() : nullptr);
    }
    // Reads the saved level and not what the screen shows. A unit missing from the tables gives
    // -1, while one whose level was never saved gives 0. For 210101 the lookup finds unitID 201,
    // and the tag is made from 201 and 210101.
    int Level(int unitDataId) const {
        const UnitData* unit = BUpgradeCtrl::GetUnitDataMsg(BAreaType::Processing, unitDataId);
        return unit ? DataMgr::GetInt(SaveTags::GetBUnitLevelTag(unit->unitID, unitDataId), 0) : -1;
    }
    // Writes the level straight into the saved data, with no price paid and no limit checked, so a
    // test can start from any level. It uses the same tag as Level.
    void SetLevel(int unitDataId, int level) {
        const UnitData* unit = BUpgradeCtrl::GetUnitDataMsg(BAreaType::Processing, unitDataId);
        ASSERT_NE(unit, nullptr);
        DataMgr::SetInt(SaveTags::GetBUnitLevelTag(unit->unitID, unitDataId), level);
    }
    float HudAlpha() const { return ui.AlphaOf(board->gameObject()); }

    // The order of these members matters, as they are destroyed from the bottom up: the driver
    // goes before the harness it works on, the harness before the tables, and the clean-up of
    // statics comes last.
    economy_test::CleanStatics clean_;
    economy_test::Tables tables;
    eng::testing::Harness h;
    eng::testing::UIDriver ui{h};
    // This pointer and the ones below do not own their objects, which live in the harness's scene.
    // They are filled while the constructor builds that scene.
    HomePanel* board = nullptr;
    MainMgr* main = nullptr;
    MilkProcessingArea* area = nullptr;
    economy_test::ProbeBuilding* lineA = nullptr;
    economy_test::ProbeBuilding* lineB = nullptr;
    UpgradePanel* panel = nullptr;
    UserReviewPanel* review = nullptr;
};

}  // namespace upgrade_test
