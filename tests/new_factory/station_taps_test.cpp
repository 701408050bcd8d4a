// Every station of the New Factory can be tapped in the real "PlayScene101": a finger on its collider opens
// its upgrade screen (the office its office panel, a locked farm its unlock card), and a tap on a lazy milk
// truck wakes the fleet, while the display's wake-up button shows only as long as the fleet is lazy.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "economy/area_scene_components.h"
#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/platform/enum_table.h"
#include "engine/render/camera.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/selectable.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "framework/math_util_lite.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/station_tap_kit.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "screens/home_panel.h"
#include "screens/office_panel.h"
#include "screens/upgrade_panel.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::Shown;
using hfkit::TapOn;
using hfkit::TapTargetOf;

// The tests build the scene through a HeadFactoryKit, look up live colliders by tag with
// TapTargetOf, tap them through a UIDriver, and then read panels, buildings and trucks to see what
// happened. The parameterised test starts from stored integers that mark farm 2 as bought, while
// the locked cases start without them. The truck tests share Fleet, LazyFleet and
// WakeUpButtonShown, which read the running scene afresh on every call. Build has to come first,
// because the lookups go through the scene and its singletons.
constexpr int kWorld = 101;

// The area alone does not name a station, since farms 11 and 12 share the Dairy area, so the
// building id goes with it.
struct Station {
    BAreaType area;
    int building;
};

// GoogleTest finds this by argument-dependent lookup and prints the area's name with the number,
// instead of the raw bytes of the struct, when a case fails.
void PrintTo(const Station& station, std::ostream* out) {
    *out << eng::EnumName(station.area) << station.building;
}

// The collider may sit on a child of the building, so the building is looked up through the
// parents, and both area and id must match. Null means that no tap target of this station was
// found, which the locked cases rely on.
eng::Collider* StationTarget(const Station& station) {
    return TapTargetOf(Tag::BUILIDNGAREA.c_str(), [&](const eng::Collider& collider) {
        const BuildingBase* building = collider.gameObject()->GetComponentInParent<BuildingBase>(true);
        return building && building->OwnerAreaType() == station.area &&
               building->buildingID == station.building;
    });
}

// Farm 2 bought, so that every station has its upgrade screen.
hfkit::KitOptions EveryStationBuilt() {
    hfkit::KitOptions options{.scene = "PlayScene101"};
    options.storeInts[hfkit::UnlockKey(BAreaType::Dairy, 12, kWorld)] = 1;
    // The level has a key of its own beside the unlock flag, and this key takes the area as an
    // integer, not as the enum.
    options.storeInts[hfkit::BuildingLevelKey(static_cast<int>(BAreaType::Dairy), 12, kWorld)] = 1;
    return options;
}

// TEST_P needs a fixture class. The plain TESTs below can carry the same name, because the
// instantiated suite is registered as NewFactory/NewFactoryStationTaps.
class NewFactoryStationTaps : public ::testing::TestWithParam<Station> {};

TEST_P(NewFactoryStationTaps, ATapOnTheStationOpensItsScreen) {
    const Station& station = GetParam();
    HeadFactoryKit kit(EveryStationBuilt());
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    eng::Collider* target = StationTarget(station);
    ASSERT_NE(target, nullptr) << "no tap target on the station";
    // A fatal assertion inside a helper leaves just the helper, so this wrapper is what stops the
    // test when the tap itself failed.
    ASSERT_NO_FATAL_FAILURE(TapOn(kit, ui, target));

    UpgradePanel* upgrade = UpgradePanel::Instance();
    // A panel being visible does not tell whose panel it is. The controller's cached building
    // does, so its id is compared with the tapped station.
    const BuildingModle* shown = BUpgradeCtrl::Instance()->m_cCacheBuilding;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->id, station.building);
    // The office opens a panel held by the upgrade panel, so its own game object is checked
    // instead of IsShow.
    if (station.area == BAreaType::Office)
        EXPECT_TRUE(upgrade->officePanel && Shown(upgrade->officePanel->gameObject()));
    else
        EXPECT_TRUE(upgrade->IsShow());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
}

INSTANTIATE_TEST_SUITE_P(NewFactory, NewFactoryStationTaps,
                         ::testing::Values(Station{BAreaType::Dairy, 11}, Station{BAreaType::Dairy, 12},
                                           Station{BAreaType::Storage, 111}, Station{BAreaType::Office, 81}),
                         [](const auto& info) {
                             // Names within a suite must be unique, and the two Dairy cases differ
                             // just in the number.
                             return eng::EnumName(info.param.area) + std::to_string(info.param.building);
                         });

// Gives null both when the world lacks the area and when the area does not know the building.
BuildingBase* BuildingOf(const Station& station) {
    BAreaBase* area = MainMgr::Instance()->GetArea(station.area);
    return area ? area->GetBuilding(station.building) : nullptr;
}

TEST(NewFactoryStationTaps, ALockedFarmOrVaultShowsItsCoverOpensItsUnlockCardAndHasNoUpgradeTarget) {
    // The kit lives inside the loop body, so the vault case gets a fresh scene and no unlock card
    // left open by the farm case.
    for (const Station& station : {Station{BAreaType::Dairy, 12}, Station{BAreaType::Vault, 61}}) {
        SCOPED_TRACE(eng::EnumName(station.area));
        HeadFactoryKit kit({.scene = "PlayScene101"});
        kit.Build();
        eng::testing::UIDriver ui(kit.harness());
        const BuildingBase* building = BuildingOf(station);
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE(Shown(building->lockMask.get()));
        EXPECT_FALSE(Shown(building->normal.get()));
        EXPECT_EQ(StationTarget(station), nullptr);
        // A locked station is reached by another lookup than StationTarget, which has just been
        // shown to find nothing here.
        eng::Collider* target = hfkit::UnlockTargetOf(station.area, station.building);
        ASSERT_NE(target, nullptr);
        ASSERT_NO_FATAL_FAILURE(TapOn(kit, ui, target));
        ASSERT_NO_FATAL_FAILURE(hfkit::ExpectUnlockCard(station.area, station.building));
    }
}

// The vault unlocked shows its rooms and jar, whether it was saved so or unlocks now.
TEST(NewFactoryStationTaps, AnUnlockedVaultShowsItsRoomsInsteadOfItsCover) {
    const Station vault{BAreaType::Vault, 61};
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved unlocked" : "unlocked now");
        hfkit::KitOptions options{.scene = "PlayScene101"};
        // The saved case gets its state from the store while the scene is built. The other one
        // calls Unlock on the running building, and both must end with the same look.
        if (saved) options.storeInts[hfkit::UnlockKey(vault.area, vault.building, kWorld)] = 1;
        HeadFactoryKit kit(options);
        kit.Build();
        BuildingBase* building = BuildingOf(vault);
        ASSERT_NE(building, nullptr);
        if (!saved) building->Unlock(vault.building);
        EXPECT_TRUE(building->IsUnlock());
        EXPECT_TRUE(Shown(building->normal.get()));
        EXPECT_FALSE(Shown(building->lockMask.get()));
        EXPECT_NE(StationTarget(vault), nullptr);
    }
}

// Leaves out dead references and trucks not yet unlocked. A missing area or office gives an empty
// list, so callers that loop over it must first know it is not empty.
std::vector<MilkTruck*> Fleet() {
    std::vector<MilkTruck*> trucks;
    auto* area = dynamic_cast<FactoryOffice*>(MainMgr::Instance()->GetArea(BAreaType::Office));
    if (Office* office = area ? area->GetOffice() : nullptr)
        for (const eng::Ref<MilkTruck>& truck : office->lstMilkTrucks)
            if (MilkTruck* live = truck.get(); live && live->IsUnlock()) trucks.push_back(live);
    return trucks;
}

// A missing panel or button also counts as not shown, so a false result means something only
// beside a true one in the same test.
bool WakeUpButtonShown() {
    const HomePanel* board = HomePanel::Instance();
    const eng::Button* button = board ? board->btnMilkTruckLaziGuide.get() : nullptr;
    return button && Shown(button->gameObject());
}

// Sends every truck lazy: each ends the trip it is on, then stands. The first lazy truck's wake-up target.
eng::Collider* LazyFleet(HeadFactoryKit& kit) {
    for (MilkTruck* truck : Fleet()) truck->LazyStatus();
    eng::Collider* target = nullptr;
    // Trucks finish their trips at different times, so the scene is polled once per game second,
    // for at most 180 seconds. Null is returned if no wake-up target appeared by then.
    for (int second = 0; second < 180 && !target; ++second) {
        kit.RunSeconds(1.0);
        target = TapTargetOf(Tag::CAR_WAKE_UP.c_str());
    }
    return target;
}

TEST(NewFactoryStationTaps, ALazyTrucksTapWakesTheFleetAndTheDisplaysButtonFollows) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    // With an empty fleet the loop after the tap would check nothing and still pass.
    ASSERT_FALSE(Fleet().empty());
    EXPECT_FALSE(WakeUpButtonShown());
    eng::Collider* target = LazyFleet(kit);
    ASSERT_NE(target, nullptr) << "no truck turned lazy";
    EXPECT_TRUE(WakeUpButtonShown());

    ASSERT_NO_FATAL_FAILURE(TapOn(kit, ui, target));
    // One truck was tapped, but the whole fleet is checked.
    for (MilkTruck* truck : Fleet())
        EXPECT_NE(truck->curStatus, AStatus::Lazy) << truck->gameObject()->name();
    EXPECT_EQ(TapTargetOf(Tag::CAR_WAKE_UP.c_str()), nullptr);
    EXPECT_FALSE(WakeUpButtonShown());
}

// The display's wake-up button takes the camera to the storage, where the lazy trucks stand, with the
// camera's controls off on the way; it wakes nobody itself.
TEST(NewFactoryStationTaps, TheDisplaysWakeUpButtonShowsTheStorage) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    ASSERT_NE(LazyFleet(kit), nullptr) << "no truck turned lazy";
    ASSERT_TRUE(WakeUpButtonShown());
    CameraMgr* rig = CameraMgr::Instance();
    // Moving the camera away first makes sure that the arrival below comes from the button and not
    // from where the camera already was.
    rig->SetPosition({20.0f, 0.0f, -10.0f});  // somewhere else
    kit.harness().Step();

    ASSERT_TRUE(ui.Tap(HomePanel::Instance()->btnMilkTruckLaziGuide->gameObject()));
    MainMgr* main = kit.main();
    // Read straight after the tap, before more time is run, since the controls are back on once
    // the camera has arrived.
    EXPECT_FALSE(main->CameraDragCtrl);
    EXPECT_FALSE(main->CameraClickCtrl);
    kit.RunSeconds(1.0);

    const eng::Vector3 at = rig->transform()->position();
    EXPECT_LT(eng::Vector3::Distance(at, {-12.0f, 0.0f, 22.7f}), 0.01f);
    eng::Camera* camera = eng::Camera::main();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 30.0f);
    const auto* storage = dynamic_cast<MilkStorageArea*>(main->GetArea(BAreaType::Storage));
    ASSERT_TRUE(storage && storage->GetMilkStorageTank());
    // The exact camera position could be right and still miss the tank, so the tank's projection
    // must also fall strictly inside the screen.
    const eng::Vector2 onScreen =
        MathUtilLite::ProjectToScreen(camera, storage->GetMilkStorageTank()->transform()->position());
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, static_cast<float>(eng::Device::ScreenWidth()));
    EXPECT_GT(onScreen.y, 0.0f);
    EXPECT_LT(onScreen.y, static_cast<float>(eng::Device::ScreenHeight()));
    EXPECT_TRUE(main->CameraDragCtrl);
    EXPECT_TRUE(main->CameraClickCtrl);
    // The trucks must still be lazy, which tells this button apart from a tap on a truck.
    for (MilkTruck* truck : Fleet())
        EXPECT_EQ(truck->curStatus, AStatus::Lazy) << truck->gameObject()->name();
    EXPECT_TRUE(WakeUpButtonShown());
}

}  // namespace
