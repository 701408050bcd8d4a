/*
 * Loads the start-up scene and both world scenes in a test harness and checks that camera, layout
 * tables and placed objects agree. One test follows the loader until the head factory is active
 * and then inspects the camera rig. Another compares the rover's view tables with the layout's
 * bounds and loads no scene. The remaining two measure a loaded scene: where the camera's centre
 * ray meets the ground, and whether stations and trucks lie within the pan limits. Tests that load
 * a scene register the scenes first and step the harness before reading any object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/find.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "framework/boot/load_test.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_mgr.h"
#include "framework/camera/camera_rover.h"
#include "framework/camera/input_mgr.h"
#include "head_factory/milk/che.h"
#include "scenes/head_factory_layout.h"
#include "scenes/scenes.h"
#include "scenes/world_scenes.h"

namespace {

using eng::testing::Harness;

std::string ActiveScene() {
    return eng::SceneManager::GetActiveScene()->name();
}

TEST(StartUp, LoadSceneRunsIntoTheHeadFactory) {
    Harness h;
    scenes::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kLoadScene));
    h.Step();
    // This raw pointer is read again after the scene change, so the loader object has to outlive
    // its own scene. The last check on it expects it to be switched off, not destroyed.
    Load_test* loader = Load_test::instance.get();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->Error);
    EXPECT_FALSE(loader->Error->activeSelf());
    ASSERT_TRUE(loader->text);

    // The limit of 600 turns a load that never finishes into a test failure instead of an endless
    // loop.
    ASSERT_TRUE(h.StepUntil([] { return ActiveScene() == scenes::kPlayScene01; }, 600));
    h.StepSeconds(2.5);

    CameraMgr* mgr = CameraMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(InputMgr::Instance(), nullptr);
    EXPECT_NE(eng::EventSystem::current(), nullptr);
    EXPECT_NE(eng::GameObject::Find("Canvas"), nullptr);
    EXPECT_NE(eng::GameObject::Find("Ground"), nullptr);
    // The manager's own camera need not be the one Camera::main() returns. During the tutorial
    // they differ, so the projection and culling mask are read from this pointer.
    eng::Camera* camera = mgr->MainCamera();
    ASSERT_NE(camera, nullptr);
    // A fresh install opens on the first tutorial's stage: its camera draws while the main camera is off.
    EXPECT_FALSE(camera->gameObject()->activeSelf());
    ASSERT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(eng::Camera::main()->gameObject()->name(), "StageCamera");
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->cullingMask(), CameraMgr::kCullingMaskAfterStart);
    EXPECT_FALSE(loader->gameObject()->activeSelf());

    // The rover and the tap gate sit on the rig, the gate open.
    auto* rover = mgr->GetComponent<CameraRover>();
    ASSERT_NE(rover, nullptr);
    ASSERT_TRUE(rover->cc);
    EXPECT_TRUE(rover->cc->isCameraCtrl);
    EXPECT_EQ(rover->mainCamera.get(), camera);
}

TEST(StartUp, EveryRoverViewFitsTheHeadFactoryLimits) {
    const scenes::WorldLayout layout = scenes::HeadFactoryLayout();
    // The limits are the centre minus and plus half the size: a centre of 10 with a size of 40
    // would allow -10 to 30.
    const eng::Vector3 lo = layout.boundsCenter - layout.boundsSize * 0.5f;
    const eng::Vector3 hi = layout.boundsCenter + layout.boundsSize * 0.5f;
    for (const auto& table : {CameraRover::MainViews(), CameraRover::SecondViews()}) {
        for (const CameraRover::ViewRow& row : table) {
            SCOPED_TRACE(row.code);
            EXPECT_GE(row.x, lo.x);
            EXPECT_LE(row.x, hi.x);
            EXPECT_GE(row.z, lo.z);
            EXPECT_LE(row.z, hi.z);
            // A view's size is optional; a row without one is checked for position only. In
            // viewScale, x is the smallest allowed size and y the largest.
            if (row.size) {
                EXPECT_GE(*row.size, layout.viewScale.x);
                EXPECT_LE(*row.size, layout.viewScale.y);
            }
        }
    }
    EXPECT_FLOAT_EQ(layout.rigStart.y, CameraRover::kViewHeight);
}

TEST(StartUp, CameraLooksAtTheRigGroundPointInBothWorlds) {
    for (const char* name : {scenes::kPlayScene01, scenes::kPlayScene101}) {
        SCOPED_TRACE(name);
        // Each world gets its own harness, destroyed at the end of the pass, so the second scene
        // does not load on top of the first.
        Harness h;
        scenes::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadScene(name));
        h.Step();
        CameraMgr* mgr = CameraMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        eng::Camera* camera = mgr->MainCamera();
        ASSERT_NE(camera, nullptr);
        // The middle of the screen shows the ground right below the rig.
        const eng::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
        // The ray must point downwards, or the division below could hit zero or give a point
        // behind the camera.
        ASSERT_LT(ray.direction.y, 0.0f);
        // Solves origin.y + t * direction.y = 0 for the ground plane: a height of 20 and a
        // direction.y of -0.5 give t = 40.
        const float t = -ray.origin.y / ray.direction.y;
        const eng::Vector3 ground = ray.origin + ray.direction * t;
        const eng::Vector3 rig = mgr->transform()->position();
        EXPECT_NEAR(ground.x, rig.x, 1e-2f);
        EXPECT_NEAR(ground.z, rig.z, 1e-2f);
    }
}

TEST(StartUp, EveryStationAndEveryMilkTruckBayLiesInsideThePanBox) {
    Harness h;
    scenes::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kPlayScene01));
    h.Step();
    const scenes::WorldLayout layout = scenes::HeadFactoryLayout();
    const eng::Vector3 lo = layout.boundsCenter - layout.boundsSize * 0.5f;
    const eng::Vector3 hi = layout.boundsCenter + layout.boundsSize * 0.5f;
    // Height is ignored and the edges count as inside.
    auto inside = [&](eng::Vector3 p) { return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z; };
    for (const scenes::HeadFactoryPlace& place : scenes::HeadFactoryPlaces())
        EXPECT_TRUE(inside(place.center)) << place.name;
    // The trucks stand on their yard, where the hub's milk-truck views look.
    const scenes::HeadFactoryPlace& yard =
        scenes::HeadFactoryLayoutPlace(scenes::HeadFactoryArea::MilkTruckYard);
    const std::vector<che*> trucks = eng::FindObjectsOfType<che>(true);
    // The exact count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(trucks.size(), 3u);
    for (const che* truck : trucks) {
        const eng::Vector3 bay = truck->transform()->position();
        EXPECT_TRUE(inside(bay)) << truck->gameObject()->name();
        // Compares the distance from the yard's centre with half its width, so a centre of 10 and
        // a sizeX of 6 accept 7 to 13.
        EXPECT_LE(std::abs(bay.x - yard.center.x), yard.sizeX * 0.5f) << truck->gameObject()->name();
        EXPECT_LE(std::abs(bay.z - yard.center.z), yard.sizeZ * 0.5f) << truck->gameObject()->name();
    }
}

}  // namespace
