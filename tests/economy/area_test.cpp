/*
 * Checks how an area sets up its buildings, what a building reports about its units, and how
 * upgrade arrows and level-dependent objects switch on and off. The area tests share one pattern:
 * extra objects are added inside harness.Build, then world.Start() runs the setup, and the asserts
 * read the resulting state. Anything that setup has to see must therefore exist before Start. The
 * last test needs no area and drives its component directly on a bare harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/area_scene_components.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/economy_fixture.h"
#include "economy/game_scene_manager.h"
#include "engine/core/core.h"
#include "framework/save/data_mgr.h"
#include "framework/scene_scripts/decoration_scripts.h"

namespace {

using economy_test::DairyTestArea;
using economy_test::World;

// Two areas of the same type are present before Start, and the lookup must keep returning the
// fixture's own, not the one added here.
TEST(Area, TheFirstAreaOfATypeIsRegisteredAndSetsUpItsBuildingsInOrder) {
    World world;
    DairyTestArea* second = nullptr;
    world.harness.Build([&] { second = world.harness.Add<DairyTestArea>("SecondDairy"); });
    world.Start();
    EXPECT_EQ(world.main->GetArea(BAreaType::Dairy), world.area);
    EXPECT_NE(world.main->GetArea(BAreaType::Dairy), second);

    // Building row 0 is 11 (units 110101 and 110201 at level 1, 110201 starting at its minimum 1).
    EXPECT_EQ(world.farm->buildingID, 11);
    EXPECT_EQ(world.barn->buildingID, 12);
    EXPECT_TRUE(world.farm->IsInitValue());
    // The recorded calls pin the order as well as the values: first the show, then the building
    // with its id and level, then its units one by one with theirs.
    EXPECT_EQ(world.farm->calls, (std::vector<std::string>{"InitShow", "UpdateBuilding 11 1",
                                                           "UpdateUnit 110101 0", "UpdateUnit 110201 1"}));
    EXPECT_EQ(world.area->GetBuilding(12), world.barn);
    EXPECT_EQ(world.area->GetBuilding(99), nullptr);
}

// The built model's active state decides: the farm's is left active and the barn's is switched off
// before Start, so only the farm counts as unlocked.
TEST(Area, ABuildingShownBuiltCountsAsUnlocked) {
    World world;
    world.harness.Build([&] {
        world.farm->normal = world.harness.CreateObject("Built", world.farm->transform());
        world.barn->normal = world.harness.CreateObject("Built", world.barn->transform());
        world.barn->normal->SetActive(false);
    });
    world.Start();
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(DataMgr::GetInt("st_building_unlock_1_Dairy_11", -1), 1);
    EXPECT_TRUE(world.farm->IsUnlock());
    EXPECT_FALSE(world.barn->IsUnlock());
}

TEST(Area, UnitValuesOfABuildingAreZeroForUnitsItLacks) {
    World world;
    world.Start();
    // 110101 at level 0 has value 1 and no milestones.
    EXPECT_FLOAT_EQ(world.farm->GetUnitLvValue(BUnitType::CowNumber), 1.0f);
    // A unit that exists without milestones multiplies by the neutral 1, while a unit the building
    // lacks gives 0, which wipes out any product it enters.
    EXPECT_FLOAT_EQ(world.farm->GetUnitLvMutiply(BUnitType::CowNumber), 1.0f);
    EXPECT_FLOAT_EQ(world.farm->GetUnitLvMutiply(BUnitType::RobotSpeed), 0.0f);
    EXPECT_FLOAT_EQ(world.farm->GetUnitLvValue(BUnitType::RobotSpeed), 0.0f);
    EXPECT_EQ(world.farm->GetUnitLv(BUnitType::MilkCrop), 1);
    EXPECT_EQ(world.farm->GetDataId(BUnitType::MilkCrop), 110201);

    eng::Vector3 position;
    float size = -1.0f;
    // Without a camera centre there is no upgrade view to give, and the call says so by returning
    // false.
    EXPECT_FALSE(world.farm->TryGetUpgradeCameraValue(position, size));
    world.farm->cameraCenter = world.harness.CreateObject("Centre")->transform();
    world.farm->cameraCenter->SetPosition({1, 0, 1});
    EXPECT_TRUE(world.farm->TryGetUpgradeCameraValue(position, size));
    // The centre (1, 0, 1) is shifted by (7, 0, -7).
    EXPECT_EQ(position, eng::Vector3(8, 0, -6));
    EXPECT_FLOAT_EQ(size, 20.0f);
}

TEST(Area, UpgradeArrowsFollowTheMoneyHeld) {
    World world;
    jiantou* arrow = nullptr;
    eng::GameObject* green = nullptr;
    eng::GameObject* grey = nullptr;
    world.harness.Build([&] {
        auto* scene = GameSceneManager::Instance();
        arrow = world.harness.Add<jiantou>("Arrow");
        green = world.harness.CreateObject("Green", arrow->transform());
        grey = world.harness.CreateObject("Grey", arrow->transform());
        arrow->shengjilv = green;
        arrow->shengjihui = grey;
        arrow->bAreaType = BAreaType::Dairy;
        // The arrow has to be in the scene's list before Start.
        scene->triangleLists[0] = arrow;
    });
    world.Start();
    // The start money (100) buys a unit's next level; the cheapest, of unit 120401, costs 1.
    EXPECT_TRUE(green->activeSelf());
    EXPECT_FALSE(grey->activeSelf());
    // This leaves 100 - 99.5 = 0.5, below the cheapest cost of 1. No frame is stepped before the
    // asserts, so the arrow must change within the spending call itself; adding 10 then makes 10.5
    // and turns it green again.
    ASSERT_TRUE(world.main->UseRescoure(99.5f, ResourcesType::Money, "test"));
    EXPECT_FALSE(green->activeSelf());
    EXPECT_TRUE(grey->activeSelf());
    world.main->AddRescoure(10.0f, ResourcesType::Money, "test");
    EXPECT_TRUE(green->activeSelf());
}

TEST(Area, ShowByLevelComparesAsItsKindSays) {
    eng::testing::Harness h;
    auto* show = h.Add<ActivityByLevel>("Model");
    show->showLevel = 3;
    struct Case {
        MathType kind;
        int level;
        bool shown;
    };
    const std::vector<Case> cases = {{MathType::Equal, 3, true},    {MathType::Equal, 4, false},
                                     {MathType::Greater, 3, false}, {MathType::Greater, 4, true},
                                     {MathType::Less, 2, true},     {MathType::NotEqual, 3, false}};
    // One component serves all cases, so a shown case after a hidden one also proves that
    // UpdateActive can bring its object back. Greater is strict: level 3 against showLevel 3 stays
    // hidden.
    for (const Case& c : cases) {
        show->mathType = c.kind;
        show->UpdateActive(c.level);
        EXPECT_EQ(show->gameObject()->activeSelf(), c.shown) << eng::EnumName(c.kind) << " " << c.level;
    }
}

}  // namespace
