/*
 * Builds the milk side of the New Factory: two dairy farms, the storage and the office with its
 * trucks, each placed from the ground plan and made of primitive shapes. Nested helpers assemble a
 * farm from rooms, machines, cows, robots and a tank, and fill the component fields that link
 * them. The three public builders share parts.root, the layout and the figure board, and none
 * needs an object another one made. Each ends by adding figures whose lambdas read live counters
 * through Refs, with an empty Ref counting as 0.
 */
#include "scenes/new_factory_milk_builders.h"

#include <cstdint>
#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "framework/game_constants.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/milk/milk_figures.h"
#include "new_factory/milk/dairy_farm.h"
#include "new_factory/milk/feeding_robot.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/milk/storage_figures.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "new_factory/office/trashes_manager.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kCowWhite(0.96f, 0.96f, 0.94f, 1.0f);
const Color kCowPatch(0.15f, 0.12f, 0.1f, 1.0f);
const Color kTrough(0.4f, 0.75f, 0.3f, 1.0f);
const Color kRobot(0.25f, 0.6f, 0.95f, 1.0f);
const Color kFood(0.9f, 0.8f, 0.3f, 1.0f);
const Color kTank(0.78f, 0.8f, 0.84f, 1.0f);
const Color kMilk(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBarn(0.7f, 0.3f, 0.25f, 1.0f);
const Color kLock(0.45f, 0.45f, 0.5f, 1.0f);
const Color kTruck(0.2f, 0.45f, 0.8f, 1.0f);
const Color kOffice(0.5f, 0.42f, 0.72f, 1.0f);

// With two machines in a room, these give 2 x 2 x 4 = 16 cows a farm.
constexpr int kRoomsPerFarm = 2;
constexpr int kCowsPerMachine = 4;
constexpr int kRobotsPerFarm = 3;
constexpr int kTrucks = 4;

PathCell* Cell(const char* name, eng::Transform* parent, Vector3 local) {
    return Point(name, parent, local)->AddComponent<PathCell>();
}

// Index i ties the parts together: trough i, lstCows[i] and lstPoints[i] share the same x. From
// back to front stand the cow, its trough at z = 1.1 and the feed point at 1.8, so the trough lies
// between the feed point and the cow.
MilkingMachine* Machine(const std::string& name, eng::Transform* parent, Vector3 local) {
    eng::GameObject* go = Point(name.c_str(), parent, local);
    auto* machine = go->AddComponent<MilkingMachine>();
    machine->m_iMaxCows = kCowsPerMachine;
    machine->foods = Point("Foods", go->transform(), Vector3::zero)->transform();
    for (int i = 0; i < kCowsPerMachine; ++i) {
        // Centres the row on the machine: x is -1.65, -0.55, 0.55 and 1.65. The 1.5 is half of (4
        // - 1), so it must change with kCowsPerMachine.
        const float x = (static_cast<float>(i) - 1.5f) * 1.1f;
        eng::GameObject* trough =
            ShapeObject(("Food" + std::to_string(i)).c_str(), machine->foods->transform(), Shape::Box,
                        {x, 0.2f, 1.1f}, {0.8f, 0.3f, 0.4f}, kTrough);
        // Troughs start hidden, so no food shows at the start.
        trough->SetActive(false);
        eng::GameObject* cowObject =
            Point(("Cow" + std::to_string(i)).c_str(), go->transform(), {x, 0.0f, 0.0f});
        ShapeObject("Body", cowObject->transform(), Shape::Box, {0.0f, 0.5f, 0.0f}, {0.7f, 0.6f, 1.2f},
                    kCowWhite);
        ShapeObject("Head", cowObject->transform(), Shape::Sphere, {0.0f, 0.7f, 0.7f}, {0.4f, 0.4f, 0.4f},
                    kCowPatch);
        machine->lstCows.emplace_back(cowObject->AddComponent<DairyCow>());
        machine->lstPoints.emplace_back(
            Cell(("FeedPoint" + std::to_string(i)).c_str(), go->transform(), {x, 0.0f, 1.8f}));
    }
    return machine;
}

// Builds the whole farm whether or not it is open; `built` just chooses which of the two faces is
// shown first. `buildingId` goes to the unlock target alone.
DairyFarm* Farm(const char* name, eng::Transform* parent, NewFactorySite site, int buildingId, bool built) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(site);
    eng::GameObject* go = Point(name, parent, place.center);
    auto* farm = go->AddComponent<DairyFarm>();
    farm->cameraCenter = go->transform();
    // The barn, the rooms, the robots, the tank and the upgrade tap box all hang under this
    // object, so switching it off hides the working farm and stops its taps in one step.
    eng::GameObject* shown = Point("Built", go->transform(), Vector3::zero);
    ShapeObject("Barn", shown->transform(), Shape::Box, {-3.5f, 1.0f, -2.5f}, {3.0f, 2.0f, 2.5f}, kBarn);
    // A tap on the built farm opens its upgrade screen; on the lock cover, its unlock card.
    TapTarget(Tag::BUILIDNGAREA.c_str(), shown->transform(), {0.0f, 1.0f, 0.0f},
              {place.sizeX - 2.0f, 2.0f, place.sizeZ - 2.0f});
    farm->normal = shown;
    eng::GameObject* mask = ShapeObject("Locked", go->transform(), Shape::Box, {0.0f, 0.3f, 0.0f},
                                        {place.sizeX - 1.0f, 0.6f, place.sizeZ - 1.0f}, kLock);
    // A child of the cover, so it goes away with it. It reaches 0.1 beyond the cover on each side
    // in x and z.
    UnlockTapTarget(mask->transform(), Vector3::zero, {place.sizeX - 0.8f, 0.8f, place.sizeZ - 0.8f},
                    BAreaType::Dairy, buildingId);
    farm->lockMask = mask;
    // Exactly one of the two is active, so the upgrade and unlock targets, which overlap, do not
    // compete for a tap.
    shown->SetActive(built);
    mask->SetActive(!built);

    for (int r = 0; r < kRoomsPerFarm; ++r) {
        // The rooms lie one behind the other along z: r = 0 at -2.0, r = 1 at 1.6.
        eng::GameObject* roomObject =
            Point(("Room" + std::to_string(r)).c_str(), shown->transform(), {1.0f, 0.0f, -2.0f + 3.6f * r});
        auto* room = roomObject->AddComponent<MilkingRoom>();
        // Gives level 1 for the first room and level 3 for the second.
        room->unlockBuildingLv = 1 + r * 2;
        // The machines and the room's lock are siblings, so either can be switched without the
        // other. Both are left active here.
        eng::GameObject* machines = Point("Machines", roomObject->transform(), Vector3::zero);
        room->machines = machines;
        room->lockMask = ShapeObject("RoomLock", roomObject->transform(), Shape::Box, {0.0f, 0.1f, 0.5f},
                                     {6.0f, 0.2f, 2.6f}, kLock);
        // The machines' middles are 4.8 apart and their cows reach 1.65 from the middle, which
        // leaves 1.5 between the nearest cows of the two.
        room->machine01 = Machine("Machine01", machines->transform(), {-2.4f, 0.0f, 0.0f});
        room->machine02 = Machine("Machine02", machines->transform(), {2.4f, 0.0f, 0.0f});
        farm->lstMilkingRooms.emplace_back(room);
    }

    eng::GameObject* robots = Point("RobotsRoom", shown->transform(), {-3.5f, 0.0f, 1.5f});
    auto* robotsRoom = robots->AddComponent<RobotsRoom>();
    for (int i = 0; i < kRobotsPerFarm; ++i) {
        // Homes at x = -1.2, 0 and 1.2; the -1.2 centres a row of three, so another kRobotsPerFarm
        // needs another offset.
        const Vector3 home(static_cast<float>(i) * 1.2f - 1.2f, 0.0f, 0.0f);
        eng::GameObject* robotObject =
            Point(("Robot" + std::to_string(i)).c_str(), robots->transform(), home);
        ShapeObject("Body", robotObject->transform(), Shape::Cylinder, {0.0f, 0.4f, 0.0f}, {0.7f, 0.8f, 0.7f},
                    kRobot);
        auto* robot = robotObject->AddComponent<FeedingRobot>();
        robot->foodModle = ShapeObject("Food", robotObject->transform(), Shape::Box, {0.0f, 1.0f, 0.0f},
                                       {0.5f, 0.4f, 0.5f}, kFood)
                               ->transform();
        robot->startPoint = Cell("LoadPoint", robotObject->transform(), Vector3::zero);
        robotsRoom->lstRobots.emplace_back(robot);
    }
    farm->robotsRoom = robotsRoom;

    eng::GameObject* tankObject = Point("MilkTank", shown->transform(), {-3.5f, 0.0f, -0.2f});
    ShapeObject("Shell", tankObject->transform(), Shape::Cylinder, {0.0f, 1.0f, 0.0f}, {1.6f, 2.0f, 1.6f},
                kTank);
    auto* tank = tankObject->AddComponent<MilkTank>();
    // Two separate stopping points on the tank's -x side, 2.5 apart in z, so that two trucks need
    // not share one spot.
    tank->loadMilkPath01 = Cell("LoadLane1", tankObject->transform(), {-2.0f, 0.0f, 0.0f});
    tank->loadMilkPath02 = Cell("LoadLane2", tankObject->transform(), {-2.0f, 0.0f, 2.5f});
    tank->txtMilkStorage = SceneLabel("MilkText", tankObject->transform(), {0.0f, 3.0f, 0.0f}, "");
    farm->milkTank = tank;
    return farm;
}

}  // namespace

void BuildNewDairyFarm(NewFactoryParts& parts) {
    eng::Transform* root = parts.root->transform();
    eng::GameObject* areaObject = Point("DairyFarmArea", root, Vector3::zero);
    auto* area = areaObject->AddComponent<DairyFarmArea>();
    // The first farm starts open and the second under its lock cover. The ids 11 and 12 are what
    // their unlock targets carry.
    DairyFarm* farm1 = Farm("DairyFarm1", areaObject->transform(), NewFactorySite::DairyFarm1, 11, true);
    DairyFarm* farm2 = Farm("DairyFarm2", areaObject->transform(), NewFactorySite::DairyFarm2, 12, false);
    farm1->BuildingName = "DairyFarm1";
    farm2->BuildingName = "DairyFarm2";
    area->lstBuildings = {farm1, farm2};
    // The trucks come in past the office's front.
    const Vector3 gate = NewFactoryLayoutPlace(NewFactorySite::Office).center + Vector3(4.0f, 0.0f, 4.0f);
    area->normalPaths.emplace_back(Cell("FarmGate", areaObject->transform(), gate));

    // The object needs nothing but its component; no field is linked to it, and the cast keeps the
    // compiler from warning about the unused pointer.
    auto* stains = Point("TrashesManager", root, Vector3::zero)->AddComponent<TrashesManager>();
    (void)stains;

    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<MilkTank> tank1(farm1->milkTank.get());
    const eng::Ref<MilkTank> tank2(farm2->milkTank.get());
    board.Add(milk_figures::kFarm1, area,
              [tank1] { return FigureValue(std::int64_t{tank1 ? tank1->m_iCurMilk : 0}); });
    board.Add(milk_figures::kFarm2, area,
              [tank2] { return FigureValue(std::int64_t{tank2 ? tank2->m_iCurMilk : 0}); });
    // Sums both farms, and a missing tank adds 0: 30 and 12 give 42, or 30 if the second Ref is
    // empty.
    board.Add(milk_figures::kCut, area, [tank1, tank2] {
        return FigureValue(std::int64_t{(tank1 ? tank1->m_lCutMilk : 0) + (tank2 ? tank2->m_lCutMilk : 0)});
    });
}

void BuildMilkStorage(NewFactoryParts& parts) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::MilkStorage);
    // Here the area object itself stands at the place's centre, unlike the farms' area at the
    // origin. Positions below are therefore offsets from the storage, and adding place.center
    // again would shift them twice.
    eng::GameObject* areaObject = Point("MilkStorageArea", parts.root->transform(), place.center);
    auto* area = areaObject->AddComponent<MilkStorageArea>();
    eng::GameObject* go = Point("MilkStorage", areaObject->transform(), Vector3::zero);
    auto* storage = go->AddComponent<MilkStorage>();
    storage->cameraCenter = go->transform();
    storage->normal = Point("Built", go->transform(), Vector3::zero);
    TapTarget(Tag::BUILIDNGAREA.c_str(), storage->normal->transform(), {0.0f, 1.5f, 0.0f},
              {6.0f, 3.0f, 3.0f});
    eng::GameObject* tankObject = Point("StorageTank", storage->normal->transform(), Vector3::zero);
    auto* tank = tankObject->AddComponent<MilkStorageTank>();
    // The groups stand at x = -1.5 and 1.5; with shells 2.4 wide, 0.6 stays free between them.
    for (int g = 0; g < 2; ++g) {
        eng::GameObject* groupObject = Point(("TankGroup" + std::to_string(g)).c_str(),
                                             tankObject->transform(), {-1.5f + 3.0f * g, 0.0f, 0.0f});
        auto* group = groupObject->AddComponent<MilkTankLvMsg>();
        group->lstLvTanks.emplace_back(ShapeObject("Shell", groupObject->transform(), Shape::Cylinder,
                                                   {0.0f, 1.5f, 0.0f}, {2.4f, 3.0f, 2.4f}, kTank));
        // The root sits at the ground and the bar is lifted by half its height, so scaling the
        // root in y moves the bar's top and keeps its foot in place. At x = 1.4 the bar stands
        // outside the shell, whose radius is 1.2.
        eng::GameObject* milkRoot = Point("Milk", groupObject->transform(), {0.0f, 0.0f, 0.0f});
        ShapeObject("Level", milkRoot->transform(), Shape::Box, {1.4f, 1.5f, 0.0f}, {0.3f, 3.0f, 0.3f},
                    kMilk);
        group->lstLvMilkModels.emplace_back(milkRoot->transform());
        // Both groups start hidden, so no tank shows until one is switched on.
        groupObject->SetActive(false);
        tank->tankMsgs.emplace_back(group);
    }
    tank->bubbleFxs.emplace_back(ShapeObject("Bubbles", tankObject->transform(), Shape::Sphere,
                                             {0.0f, 3.5f, 0.0f}, {0.8f, 0.8f, 0.8f}, kMilk));
    tank->txtMilkStorage = SceneLabel("MilkText", tankObject->transform(), {0.0f, 4.5f, 0.0f}, "");
    storage->storageTank = tank;
    storage->uploadPath01 = Cell("UnloadLane1", go->transform(), {-3.5f, 0.0f, -1.5f});
    storage->uploadPath02 = Cell("UnloadLane2", go->transform(), {-3.5f, 0.0f, 1.5f});
    area->lstBuildings = {storage};
    // Relative to the area's centre: (-4.2, 22.7) plus (-5, 6) puts the gate at x = -9.2, z =
    // 28.7.
    area->normalPath.emplace_back(Cell("StorageGate", areaObject->transform(), {-5.0f, 0.0f, 6.0f}));

    const eng::Ref<MilkStorageTank> held(tank);
    FigureBoard::Current().Add(storage_figures::kStorage, area,
                               [held] { return FigureValue(std::int64_t{held ? held->m_iCurMilk : 0}); });
}

void BuildNewFactoryOffice(NewFactoryParts& parts) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::Office);
    eng::GameObject* areaObject = Point("FactoryOffice", parts.root->transform(), place.center);
    auto* area = areaObject->AddComponent<FactoryOffice>();
    eng::GameObject* go = Point("Office", areaObject->transform(), Vector3::zero);
    auto* office = go->AddComponent<Office>();
    office->cameraCenter = go->transform();
    office->normal =
        ShapeObject("Built", go->transform(), Shape::Box, {0.0f, 1.2f, 0.0f}, {4.0f, 2.4f, 3.0f}, kOffice);
    // Hangs under the office object, not under "Built", so hiding the built shape would leave it
    // active. It is 0.2 larger than the house in each direction, which keeps its faces outside the
    // walls.
    TapTarget(Tag::BUILIDNGAREA.c_str(), go->transform(), {0.0f, 1.2f, 0.0f}, {4.2f, 2.6f, 3.2f});
    area->lstBuildings = {office};

    // The trucks get their own root at the origin instead of the office's, so their positions must
    // include place.center.
    eng::GameObject* trucks = Point("MilkTrucks", parts.root->transform(), Vector3::zero);
    for (int i = 0; i < kTrucks; ++i) {
        // Parks the trucks in a row in front of the office, 1.4 apart: x offsets -2.0, -0.6, 0.8
        // and 2.2. The first stands at x = -14.4, z = 34.4.
        const Vector3 at = place.center + Vector3(-2.0f + 1.4f * static_cast<float>(i), 0.0f, 3.5f);
        eng::GameObject* truckObject =
            Point(("MilkTruck" + std::to_string(i + 1)).c_str(), trucks->transform(), at);
        ShapeObject("Cab", truckObject->transform(), Shape::Box, {0.0f, 0.6f, 0.9f}, {1.0f, 1.0f, 0.8f},
                    kTruck);
        ShapeObject("Tank", truckObject->transform(), Shape::Cylinder, {0.0f, 0.6f, -0.4f},
                    {0.9f, 1.6f, 0.9f}, kTank);
        auto* truck = truckObject->AddComponent<MilkTruck>();
        truck->backPoint = Cell("BackPoint", truckObject->transform(), Vector3::zero);
        truck->wakeUp = TapTarget(Tag::CAR_WAKE_UP.c_str(), truckObject->transform(), {0.0f, 1.0f, 0.0f},
                                  {1.6f, 2.0f, 2.6f});
        truck->txtShowMilk = SceneLabel("MilkText", truckObject->transform(), {0.0f, 2.2f, 0.0f}, "", 32);
        // The figures below reach the trucks through this list, so a truck left out of it would be
        // missing from the totals.
        office->lstMilkTrucks.emplace_back(truck);
    }

    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<Office> fleet(office);
    // Takes a pointer to a member, so one loop serves both the loaded and the unloaded counter.
    // Empty truck Refs are skipped, and an empty office Ref gives 0. The get() is needed because
    // ->* works on the plain pointer.
    const auto sum = [fleet](std::int64_t MilkTruck::*field) {
        std::int64_t total = 0;
        if (const Office* live = fleet.get())
            for (const eng::Ref<MilkTruck>& truck : live->lstMilkTrucks)
                if (truck) total += truck.get()->*field;
        return total;
    };
    // A loop of its own, since sum accepts nothing but pointers to std::int64_t members.
    board.Add(milk_figures::kTrucks, area, [fleet] {
        std::int64_t total = 0;
        if (const Office* live = fleet.get())
            for (const eng::Ref<MilkTruck>& truck : live->lstMilkTrucks)
                if (truck) total += truck->m_iCurMilk;
        return FigureValue(total);
    });
    // Copies sum, and the office Ref inside it, into the lambda, so it can still be called after
    // this function has returned.
    board.Add(milk_figures::kLoaded, area, [sum] { return FigureValue(sum(&MilkTruck::m_lLoaded)); });
    board.Add(milk_figures::kDelivered, area, [sum] { return FigureValue(sum(&MilkTruck::m_lUnloaded)); });
}

}  // namespace scenes
