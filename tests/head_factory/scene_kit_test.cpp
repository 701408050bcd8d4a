// The Head Factory scene's ground plan and the simulation kit the later stations' end-to-end tests use:
// every area placed inside the camera's reach, the lanes the forklifts' masks select, a ledger line a
// minute with goods and payments, the same ledger from the same seed, and a restart that keeps what the
// store held at the moment it was saved.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/nav/navigation.h"
#include "engine/platform/player_prefs.h"
#include "framework/camera/camera_mgr.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "scenes/head_factory_layout.h"

namespace {

using hfkit::HeadFactoryKit;
using scenes::HeadFactoryNav::kForkliftRoad;

bool Inside(eng::Vector3 point, eng::Vector3 center, eng::Vector3 size) {
    return point.x >= center.x - size.x * 0.5f && point.x <= center.x + size.x * 0.5f &&
           point.z >= center.z - size.z * 0.5f && point.z <= center.z + size.z * 0.5f;
}

TEST(HeadFactoryScene, EveryAreaHasAPadOfItsOwnColourWithinTheCamerasReachAndNoTwoPadsOverlap) {
    HeadFactoryKit kit;
    kit.Build();
    CameraMgr* camera = eng::FindObjectOfType<CameraMgr>();
    ASSERT_NE(camera, nullptr);
    eng::GameObject* layout = eng::GameObject::Find("Layout");
    ASSERT_NE(layout, nullptr);

    const auto places = scenes::HeadFactoryPlaces();
    std::set<std::tuple<float, float, float>> colours;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const scenes::HeadFactoryPlace& place = places[i];
        SCOPED_TRACE(place.name);
        EXPECT_NE(layout->transform()->Find(place.name), nullptr);
        EXPECT_TRUE(Inside(place.center, camera->center, camera->size)) << "the camera can pan to it";
        EXPECT_TRUE(colours.emplace(place.colour.r, place.colour.g, place.colour.b).second);
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const scenes::HeadFactoryPlace& other = places[j];
            const bool apartX =
                std::abs(place.center.x - other.center.x) >= (place.sizeX + other.sizeX) * 0.5f;
            const bool apartZ =
                std::abs(place.center.z - other.center.z) >= (place.sizeZ + other.sizeZ) * 0.5f;
            EXPECT_TRUE(apartX || apartZ) << "overlaps " << other.name;
        }
    }
}

TEST(HeadFactoryScene, EachLaneIsOfItsAreaAndOnlyTheMasksThatSelectItDriveOntoIt) {
    HeadFactoryKit kit;
    kit.Build();
    const eng::NavMesh* mesh = eng::NavigationSystem::Current()->MeshOf(eng::SceneManager::GetActiveScene());
    ASSERT_NE(mesh, nullptr);
    namespace Nav = scenes::HeadFactoryNav;
    const std::uint32_t masks[] = {Nav::kSoakingUpMask, Nav::kSoakingDownMask, Nav::kPackingEnterMask,
                                   Nav::kPackingLeaveMask};
    // The office's front, on the plain ground every unit walks.
    const eng::Vector3 start = scenes::HeadFactoryLayoutPlace(scenes::HeadFactoryArea::Office).center +
                               eng::Vector3(0.0f, 0.0f, 5.0f);
    ASSERT_EQ(mesh->AreaAt(start), Nav::kGround);
    for (const scenes::HeadFactoryLane& lane : scenes::HeadFactoryLanes()) {
        SCOPED_TRACE(lane.name);
        EXPECT_EQ(mesh->AreaAt(lane.center), lane.navArea);
        for (std::uint32_t mask : masks) {
            const bool allowed = (mask >> lane.navArea) & 1u;
            // A mask without the lane's area stops at the lane's edge, half its width short.
            const eng::NavPath path = mesh->FindPath(start, lane.center, mask);
            ASSERT_FALSE(path.corners.empty()) << "mask " << mask;
            eng::Vector3 end = path.corners.back();
            end.y = lane.center.y;
            const float shortBy = eng::Vector3::Distance(end, lane.center);
            if (allowed)
                EXPECT_LT(shortBy, 0.1f) << "mask " << mask;
            else
                EXPECT_GT(shortBy, 0.5f) << "mask " << mask;
        }
    }
    // Every forklift may use the road; each mask selects exactly one lane of its own beside it.
    for (std::uint32_t mask : masks) {
        EXPECT_TRUE((mask >> Nav::kGround) & 1u);
        EXPECT_TRUE((mask >> kForkliftRoad) & 1u);
    }
}

TEST(HeadFactoryKit, ARunWritesALineAMinuteWithTheGoodsAndEveryPaymentByChannel) {
    HeadFactoryKit kit;
    kit.Build();
    MainMgr* main = kit.main();
    ASSERT_NE(main, nullptr);
    main->AddRescoure(120.0f, ResourcesType::Money, "press");
    kit.RunMinutes(1.0);
    main->AddRescoure(30.0f, ResourcesType::Money, "press");
    ASSERT_TRUE(main->UseRescoure(50.0f, ResourcesType::Money, "upgrade"));
    kit.RunMinutes(1.0);
    main->AddRescoure(5.0f, ResourcesType::Money, "press");

    const auto lines = kit.LedgerLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["scene"], "PlayScene01");
    EXPECT_DOUBLE_EQ(lines[0]["pay.press.money"].get<double>(), 120.0);
    EXPECT_DOUBLE_EQ(lines[1]["pay.press.money"].get<double>(), 30.0) << "since the last line";
    EXPECT_DOUBLE_EQ(kit.Paid("press", ResourcesType::Money), 155.0) << "the lines and the figure now";
    EXPECT_DOUBLE_EQ(kit.Paid("upgrade", ResourcesType::Money), -50.0);
    for (const char* tank : {"goods.milk.farm1", "goods.milk.farm2", "goods.milk.tank"}) {
        EXPECT_TRUE(lines[1].contains(tank)) << tank;
        EXPECT_TRUE(kit.Goods().contains(tank)) << tank;
    }
}

TEST(HeadFactoryKit, TheSameSeedWritesTheSameLedger) {
    std::vector<nlohmann::json> first;
    {
        HeadFactoryKit kit({.seed = 7});
        kit.Build();
        kit.RunMinutes(2.0);
        first = kit.LedgerLines();
    }
    HeadFactoryKit kit({.seed = 7});
    kit.Build();
    kit.RunMinutes(2.0);
    EXPECT_EQ(kit.LedgerLines(), first);
    EXPECT_EQ(first.size(), 2u);
}

TEST(HeadFactoryKit, ARestartKeepsWhatTheStoreHeldWhenItWasSavedAndLosesWhatCameLater) {
    HeadFactoryKit kit;
    kit.Build();
    shuju* hub = kit.hub();
    ASSERT_NE(hub, nullptr);
    // Tanks load in whole cheese portions: amounts that are whole portions come back as they were.
    const int portion = DataMgr::gd()->originBuildData.cheeseMilk;
    ASSERT_GT(portion, 0);
    hub->MilkAdd(3 * portion, false);
    hub->MilkAdd(2 * portion, true);
    kit.main()->AddRescoure(777.0f, ResourcesType::Money, "press");
    kit.RunSeconds(5.0);
    const float money = kit.main()->Money();

    const hfkit::Counters before = kit.Restart();
    EXPECT_EQ(kit.Goods(), before);
    EXPECT_EQ(kit.Good("milk.farm1"), 3.0 * portion);
    EXPECT_EQ(kit.Good("milk.farm2"), 2.0 * portion);
    EXPECT_FLOAT_EQ(kit.main()->Money(), money);

    // A change that had not reached the file yet is gone after a kill without a save.
    eng::PlayerPrefs::SetInt(SaveTags::StoreMilkInDairy01(), 0);
    kit.Restart(hfkit::SaveFirst::No);
    EXPECT_EQ(kit.Good("milk.farm1"), 3.0 * portion);
}

}  // namespace
