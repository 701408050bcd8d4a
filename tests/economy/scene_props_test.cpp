// The scene props the economy drives: vehicle taps, doors and their sensor, and the once-only pickup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/get_res_item.h"
#include "economy/main_mgr.h"
#include "economy/office_trigger.h"
#include "economy/scene_door.h"
#include "economy/shuju.h"
#include "economy/trigger_event.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "head_factory/milk/che.h"
#include "new_factory/milk/feeding_robot.h"
#include "new_factory/milk/milk_truck.h"
#include "screens/upgrade_panel.h"

namespace {

using economy_test::World;

// A vehicle of class T with its tap target below it, in a world with the upgrade screen.
template <typename T>
struct Vehicle {
    // The type goes on the trigger, not on the unit, so one class can serve as several kinds of
    // vehicle: MilkTruck is tapped both as a milk truck and as an order cart below. The pointers
    // are raw, so use them only while the world lives.
    Vehicle(World& world, OfficeItemType type) {
        world.harness.Build([&] {
            panel = world.harness.Add<UpgradePanel>("UpgradePanel");
            unit = world.harness.Add<T>("Vehicle");
            trigger = world.harness.Add<OfficeTrigger>("Trigger", unit->transform());
            trigger->offcieItemTag = type;
        });
        world.harness.Step();
    }
    UpgradePanel* panel = nullptr;
    T* unit = nullptr;
    OfficeTrigger* trigger = nullptr;
};

// Taps are counted over a window that starts with the first one. A lone tap is still pending at
// 0.15 s and has been acted on by 0.25 s, with the speed left at 1. In the second part the taps
// come at 0 and 0.1 s, and the check at 0.25 s is just 0.15 s after the second; the window has
// closed by then, so a second tap does not start it afresh.
TEST(SceneProps, OneTapOnATruckOpensItsOfficeRowAfterTheWindowTwoTapsSpeedItUpInstead) {
    {
        World world(101, false);
        world.Start();
        Vehicle<MilkTruck> truck(world, OfficeItemType::MilkTruck);
        truck.trigger->isClicked();
        world.harness.StepSeconds(0.15);
        EXPECT_EQ(truck.panel->officeSection, -1) << "still inside the 0.2 s window";
        world.harness.StepSeconds(0.1);
        EXPECT_EQ(truck.panel->officeSection, static_cast<int>(OfficeItemType::MilkTruck));
        EXPECT_FLOAT_EQ(truck.unit->clickSpeedAdd, 1.0f);
    }
    World world(101, false);
    world.Start();
    Vehicle<MilkTruck> truck(world, OfficeItemType::MilkTruck);
    truck.trigger->isClicked();
    world.harness.StepSeconds(0.1);
    truck.trigger->isClicked();
    world.harness.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(truck.unit->clickSpeedAdd, Actor::kTapSpeedUp);
    EXPECT_EQ(truck.panel->officeSection, -1);
    EXPECT_EQ(truck.trigger->clickTimes, 0) << "the window closed";
}

// Both taps come before a frame is stepped, so nothing has opened yet. One frame then opens the
// row, with no 0.2 s to wait out, and the speed stays at 1: two taps do not speed up a cart as
// they do a truck.
TEST(SceneProps, AnOrderCartsTapCountsAtTheNextFrameAndTapsBeforeItChangeNothing) {
    World world(101, false);
    world.Start();
    Vehicle<MilkTruck> cart(world, OfficeItemType::OrderCart);
    cart.trigger->isClicked();
    cart.trigger->isClicked();
    EXPECT_EQ(cart.panel->officeSection, -1);
    world.harness.Step();
    EXPECT_EQ(cart.panel->officeSection, static_cast<int>(OfficeItemType::OrderCart));
    EXPECT_FLOAT_EQ(cart.unit->clickSpeedAdd, 1.0f);
}

TEST(SceneProps, AFeedingRobotWakesOnASecondTapAndThenOnEverySingleTap) {
    World world(101, false);
    world.Start();
    Vehicle<FeedingRobot> robot(world, OfficeItemType::FeedRobot);
    robot.trigger->isClicked();
    world.harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(robot.unit->clickSpeedAdd, 1.0f) << "a single tap sets nothing";
    // No time passes between these two, so they fall in one window and count as a double tap.
    robot.trigger->isClicked();
    robot.trigger->isClicked();
    world.harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(robot.unit->clickSpeedAdd, Actor::kTapSpeedUp);
    // The boost has to run out before the last tap, or a speed left over from the pair would pass
    // for the effect of the single tap.
    world.harness.StepSeconds(2.0);
    ASSERT_FLOAT_EQ(robot.unit->clickSpeedAdd, 1.0f);
    robot.trigger->isClicked();
    world.harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(robot.unit->clickSpeedAdd, Actor::kTapSpeedUp) << "the action stays set";
}

TEST(SceneProps, InTheHeadFactoryTheMilkTrucksVariantTakesPrecedence) {
    World world(1, false);
    world.harness.Build([&] { world.main->data = world.harness.Add<shuju>("shuju"); });
    world.Start();
    Vehicle<che> truck(world, OfficeItemType::MilkTruck);
    // Both components sit on one object and the same pair of taps reaches it, so the two checks
    // show that the boost goes to the variant instead of the unit, not to both.
    auto* variant = truck.unit->gameObject()->AddComponent<che1>();
    truck.trigger->isClicked();
    truck.trigger->isClicked();
    world.harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(variant->clickSpeedAdd, ActorBase::kTapSpeedUp);
    EXPECT_FLOAT_EQ(truck.unit->clickSpeedAdd, 1.0f);
}

TEST(SceneProps, ADoorScalesItsLeavesAtEightUnitsASecondWhileSomethingIsInItsBox) {
    World world(101, false);
    SceneDoor* door = nullptr;
    eng::GameObject* leaf = nullptr;
    world.harness.Build([&] {
        eng::GameObject* frame = world.harness.CreateObject("Door");
        frame->AddComponent<TriggerEvent>()->size = {4.0f, 4.0f, 4.0f};
        door = frame->AddComponent<SceneDoor>();
        leaf = world.harness.CreateObject("Leaf", frame->transform());
        door->lstDoors = {leaf};
    });
    world.Start();
    EXPECT_EQ(leaf->transform()->localScale(), eng::Vector3(1.0f, 1.0f, 1.0f));

    // Neither the door's frame nor the truck is given a position, so the truck's box overlaps the
    // sensor's as soon as it is made.
    eng::GameObject* truck = world.harness.CreateObject("Truck");
    truck->AddComponent<eng::BoxCollider>();
    world.harness.StepSeconds(0.25);
    ASSERT_EQ(door->doorStatus, SceneDoor::DoorStatus::Open);
    // From 1 towards 0.1 by 8/60 a frame, never past it, resting once within 0.05.
    std::vector<float> widths;
    // Each width is read before its frame, so nine readings span eight steps. The way from 1 to
    // 0.1 is 0.9, or 6.75 steps of 8/60, so seven frames are enough even if the leaf has not moved
    // yet.
    for (int i = 0; i < 9; ++i) {
        widths.push_back(leaf->transform()->localScale().x);
        world.harness.Step();
    }
    EXPECT_NEAR(widths.back(), 0.1f, 1e-4f);
    for (std::size_t i = 1; i < widths.size(); ++i) {
        const float step = widths[i - 1] - widths[i];
        // A step of zero is allowed because the leaf rests once it arrives; a negative one would
        // mean that it widened on its way.
        EXPECT_TRUE(step == 0.0f || (step > 0.0f && step <= 8.0f / 60.0f + 1e-4f)) << i << ": " << step;
    }
    EXPECT_FLOAT_EQ(leaf->transform()->localScale().y, 1.0f);

    eng::Destroy(truck);
    world.harness.StepSeconds(0.4);
    EXPECT_EQ(door->doorStatus, SceneDoor::DoorStatus::Close);
    world.harness.StepSeconds(0.3);
    EXPECT_NEAR(leaf->transform()->localScale().x, 1.0f, SceneDoor::kStopDistance);
}

TEST(SceneProps, APickupOnceTakenStaysHiddenInItsWorldOnlyAndIsSavedWithItsReward) {
    World world(101, false);
    // Places a fresh pickup in whichever world is current and steps one frame, after which a
    // pickup already taken there must be hidden.
    auto place = [&world] {
        GetResItem* pickup = nullptr;
        world.harness.Build([&] {
            pickup = world.harness.Add<GetResItem>("Pickup");
            pickup->resourcesType = ResourcesType::Diamond;
            pickup->count = 3;
        });
        world.harness.Step();
        return eng::Ref<GetResItem>(pickup);
    };
    world.Start();
    eng::Ref<GetResItem> pickup = place();
    ASSERT_TRUE(pickup->gameObject()->activeSelf());
    const float diamonds = world.main->Diamond();
    pickup->GetRes();
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(world.main->Diamond(), diamonds + 3.0f);
    {
        // A second store opened on the same file reads what has reached the disk, not what the
        // running store holds in memory. The fallback of -1 fails the check if the balance was not
        // saved.
        eng::PreferenceStore disk(eng::PlayerPrefs::Store().File());
        EXPECT_NE(disk.GetString("data_int101", "").find("\"SceneOnce101\""), std::string::npos);
        EXPECT_FLOAT_EQ(disk.GetFloat("st_diamond_normal", -1.0f), diamonds + 3.0f);
    }

    world.Travel(1);
    EXPECT_TRUE(place()->gameObject()->activeSelf()) << "world 1's pickups are its own";
    // The pickup placed here is a new object, so what hides it is the mark kept for world 101, not
    // the state of the one that was taken.
    world.Travel(101);
    EXPECT_FALSE(place()->gameObject()->activeSelf());
}

}  // namespace
