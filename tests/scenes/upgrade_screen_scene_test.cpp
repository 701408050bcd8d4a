/*
 * Plays one purchase on the upgrade screen in each of the two worlds, using the buttons a player
 * would tap. The fixture loads the world, adds a dairy area with a single farm and runs a second
 * so that both are set up. The test then opens the farm through the controller, compares the first
 * row's text with its cached data, buys a level and closes the panel. Level and wallet are
 * compared with values taken before the tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "../screens/event_fixture.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/text.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "new_factory/new_factory_areas.h"
#include "scenes/scenes.h"
#include "screens/ui_building_item.h"
#include "screens/ui_unit_item.h"
#include "screens/upgrade_panel.h"
#include "screens/user_review_panel.h"

namespace {

// A station that only takes its levels.
class TestFarm : public BuildingBase {};

// The world number decides whether the second guide is marked as done and also names the test
// case.
struct WorldCase {
    const char* scene;
    int world;
};

class UpgradeScreenInWorld : public ::testing::TestWithParam<WorldCase> {
protected:
    // Declared ahead of the harness, so it is constructed before it and destroyed after it.
    economy_test::CleanStatics clean_;

    // The world scene with a dairy area of one farm (the real tables' building 11 or its world's first).
    void Load() {
        // Past the first tutorial, which would lock the camera.
        eng::PlayerPrefs::SetInt("baocun", 1);
        eng::PlayerPrefs::SetInt("NoviceGuide", 1);
        scenes::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadScene(GetParam().scene));
        // Past the New Factory's guide, which would hold every pop-up.
        if (GetParam().world == 101) DataMgr::SetInt(SaveTags::NoviceGuideTag(), 1);
        screens_test::RunTheEvent();
        // The farm is parented to the area and entered in its building list within one build
        // callback, before any further time is stepped.
        h.Build([&] {
            auto* area = h.Add<DairyFarmArea>("Dairy");
            farm = h.Add<TestFarm>("Farm", area->transform());
            area->lstBuildings = {farm};
        });
        h.StepSeconds(1.0);
        ASSERT_NE(UpgradePanel::Instance(), nullptr);
        ASSERT_NE(UserReviewPanel::Instance(), nullptr);
    }

    eng::testing::Harness h;
    eng::testing::UIDriver ui{h};
    TestFarm* farm = nullptr;
};

TEST_P(UpgradeScreenInWorld, APlayerOpensTheFarmReadsItsRowsAndBuysALevelWithTheButtons) {
    Load();
    MainMgr* main = MainMgr::Instance();
    UpgradePanel* panel = UpgradePanel::Instance();
    // The test never assigns buildingID itself, so it is read only after Load has run.
    BUpgradeCtrl::Instance()->OnClickBuilding(BAreaType::Dairy, farm->buildingID);
    h.StepSeconds(0.6);  // the camera move, then the slide-in
    ASSERT_TRUE(panel->IsShow());

    // The trailing slash lets row and button names be appended directly.
    const std::string content =
        "Canvas/UpgradePanel/panelRoot/imgBg/upgradeItems/unitItemsArea/Viewport/Content/";
    auto* row = ui.Find<UIUnitItem>(content + "UnitItem0");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->m_cCacheMsg);
    EXPECT_EQ(ui.TextOf(row->txtUnitName->gameObject()), row->m_cCacheMsg->name);
    // Without this check, a blank label and a blank name would pass as equal.
    EXPECT_FALSE(row->m_cCacheMsg->name.empty());
    EXPECT_EQ(ui.TextOf(ui.Find("Canvas/UpgradePanel/panelRoot/imgBg/BuildingItem/txtLv")), "lv.1");

    // Level, money and price are copied before the tap because the purchase changes the data
    // behind the row. With 200 in the wallet and a price of 50, the check afterwards expects 150.
    const int level = row->m_cCacheMsg->curLv;
    const float money = main->Money();
    const float price = row->m_cCacheMsg->upgradeCost;
    // Stops here if the wallet cannot cover the price, since the checks after the tap assume a
    // completed purchase.
    ASSERT_LE(price, money);
    EXPECT_TRUE(ui.Tap(ui.Find(content + "UnitItem0/btnUpgrade")));
    EXPECT_EQ(row->m_cCacheMsg->curLv, level + 1);
    EXPECT_FLOAT_EQ(main->Money(), money - price);

    EXPECT_TRUE(ui.Tap(ui.Find("Canvas/UpgradePanel/panelRoot/imgBg/btnClose")));
    h.StepSeconds(0.3);
    EXPECT_FALSE(panel->IsShow());
    // Closing must also clear the pop-up state and give camera dragging back, not just hide the
    // panel.
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Error), 0);
    // The count above gives only a number; this loop puts each error's text into the failure
    // output.
    for (const eng::LogRecord& record : h.log().Records())
        if (record.level == eng::LogLevel::Error) ADD_FAILURE() << record.text;
}

// The world number becomes the suffix of the case name, so the two runs end in /1 and /101.
INSTANTIATE_TEST_SUITE_P(BothWorlds, UpgradeScreenInWorld,
                         ::testing::Values(WorldCase{"PlayScene01", 1}, WorldCase{"PlayScene101", 101}),
                         [](const auto& info) { return std::to_string(info.param.world); });

}  // namespace
