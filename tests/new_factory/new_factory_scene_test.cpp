// The New Factory scene's ground plan and the kit built on it: every area on its own pad in the start view,
// the lanes that the forklifts' and visitors' masks select, and the kit opening "PlayScene101".

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/nav/navigation.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/camera/camera_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory_screens/dev/ui_gm_panel.h"
#include "scenes/new_factory_layout.h"
#include "screens/home_panel.h"

namespace {

using hfkit::HeadFactoryKit;
namespace Nav = scenes::NewFactoryNav;

// Compares the layout table with the built scene: each place needs an object of its name under
// Layout, a centre within the start view and a colour not used before. Each pair of pads is
// compared once, since the inner loop starts after the outer index.
TEST(NewFactoryScene, EveryAreaHasAPadOfItsOwnColourInTheStartViewAndNoTwoPadsOverlap) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    ASSERT_EQ(kit.main()->worldID, 101);
    eng::Camera* camera = CameraMgr::Instance()->MainCamera();
    ASSERT_NE(camera, nullptr);
    eng::GameObject* layout = eng::GameObject::Find("Layout");
    ASSERT_NE(layout, nullptr);

    const auto places = scenes::NewFactoryPlaces();
    std::set<std::tuple<float, float, float>> colours;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const scenes::NewFactoryPlace& place = places[i];
        SCOPED_TRACE(place.name);
        EXPECT_NE(layout->transform()->Find(place.name), nullptr);
        // Viewport coordinates run from 0 to 1 across the picture. Only the pad's centre is
        // tested, so its edges may reach outside the view.
        const eng::Vector3 seen = camera->WorldToViewportPoint(place.center);
        EXPECT_TRUE(seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f)
            << "at " << seen.x << ", " << seen.y << " of the start view";
        // Inserting into the set reports false when the same three colour values are already
        // there.
        EXPECT_TRUE(colours.emplace(place.colour.r, place.colour.g, place.colour.b).second);
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const scenes::NewFactoryPlace& other = places[j];
            // Two upright rectangles are clear of each other when their centres lie at least half
            // their summed sizes apart on one axis. Pads 4 and 6 wide need 5 between centres, and
            // exactly 5, edges touching, passes.
            const bool apartX =
                std::abs(place.center.x - other.center.x) >= (place.sizeX + other.sizeX) * 0.5f;
            const bool apartZ =
                std::abs(place.center.z - other.center.z) >= (place.sizeZ + other.sizeZ) * 0.5f;
            EXPECT_TRUE(apartX || apartZ) << "overlaps " << other.name;
        }
    }
}

// The developer's button sits in the display's top left corner, where the New Factory's left column of
// buttons (back to the Head Factory, the battery) starts: it must leave them whole to tap.
TEST(NewFactoryScene, TheDevButtonLeavesTheLeftColumnsButtonsClear) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    const UIGMPanel* dev = eng::FindObjectOfType<UIGMPanel>(true);
    const HomePanel* board = HomePanel::Instance();
    ASSERT_TRUE(dev && dev->btnShow && board);
    const auto corners = [](const eng::Button* button) {
        // Bottom-left, top-left, top-right, bottom-right.
        return eng::AsRect(button->transform())->GetWorldCorners();
    };
    const auto devAt = corners(dev->btnShow.get());
    for (const eng::Button* other : {board->btnGoHome.get(), board->btnPowerGuide.get()}) {
        ASSERT_NE(other, nullptr);
        SCOPED_TRACE(other->gameObject()->name());
        const auto at = corners(other);
        // Corner 0 holds the smallest x and y and corner 2 the largest, so one rectangle must end
        // where the other begins or before, on either axis. A button spanning 0 to 100 in x is
        // clear of one that starts at 100.
        const bool apart =
            devAt[2].x <= at[0].x || at[2].x <= devAt[0].x || devAt[2].y <= at[0].y || at[2].y <= devAt[0].y;
        EXPECT_TRUE(apart);
    }
}

TEST(NewFactoryScene, EachLaneIsOfItsAreaAndOnlyTheMasksThatSelectItGoOntoIt) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    const eng::NavMesh* mesh = eng::NavigationSystem::Current()->MeshOf(eng::SceneManager::GetActiveScene());
    ASSERT_NE(mesh, nullptr);
    const std::uint32_t masks[] = {Nav::kSlopeUpMask, Nav::kSlopeDownMask, Nav::kVisitorsEnterMask,
                                   Nav::kVisitorsLeaveMask};
    // Beside the vault, on the plain ground everyone walks.
    const eng::Vector3 start =
        scenes::NewFactoryLayoutPlace(scenes::NewFactorySite::Vault).center + eng::Vector3(0.0f, 0.0f, 4.0f);
    // The paths below all start here, so a start on some other area would make the distances say
    // nothing about the lanes.
    ASSERT_EQ(mesh->AreaAt(start), Nav::kGround);
    for (const scenes::NewFactoryLane& lane : scenes::NewFactoryLanes()) {
        SCOPED_TRACE(lane.name);
        EXPECT_EQ(mesh->AreaAt(lane.center), lane.navArea);
        for (std::uint32_t mask : masks) {
            // Each area owns one bit of a mask: area 4 is allowed when the mask shifted right by 4
            // ends in a 1.
            const bool allowed = (mask >> lane.navArea) & 1u;
            const eng::NavPath path = mesh->FindPath(start, lane.center, mask);
            // A path is expected for forbidden lanes too. It stops short of the lane, and the
            // distance left is what tells the two cases apart.
            ASSERT_FALSE(path.corners.empty()) << "mask " << mask;
            eng::Vector3 end = path.corners.back();
            // Takes the height out, so only the distance along the ground counts.
            end.y = lane.center.y;
            const float shortBy = eng::Vector3::Distance(end, lane.center);
            // An end between 0.1 and 0.5 from the lane's centre fails in both cases, so a near
            // miss can't pass as either result.
            if (allowed)
                EXPECT_LT(shortBy, 0.1f) << "mask " << mask;
            else
                EXPECT_GT(shortBy, 0.5f) << "mask " << mask;
        }
    }
}

}  // namespace
