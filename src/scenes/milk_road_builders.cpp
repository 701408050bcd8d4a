/*
 * Puts the tank, the trucks and the office together from primitive shapes under the hub's scene
 * and links their components by hand. The steps pass results on through shared state: the tank is
 * stored in hub->gct, the truck step reads it there and writes its three trucks back into the
 * tank's fields, and the office step copies them from the tank. Small helpers make a truck's look
 * and its waypoint paths. The figures given to the board are lambdas that read the live counters
 * when called, not values taken at build time.
 */
#include "scenes/milk_road_builders.h"

#include <array>
#include <cstdint>
#include <string>

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_rover.h"
#include "framework/game_constants.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/c_path.h"
#include "head_factory/head_factory_areas.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/milk_car.h"
#include "head_factory/milk/milk_figures.h"
#include "head_factory/milk/milk_truck_full.h"
#include "head_factory/office/office_building_base.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kTankShell(0.78f, 0.82f, 0.88f, 1.0f);
const Color kMilk(1.0f, 1.0f, 1.0f, 1.0f);
const Color kFull(1.0f, 134.0f / 255.0f, 61.0f / 255.0f, 1.0f);
const Color kChassis(0.25f, 0.25f, 0.28f, 1.0f);
const Color kCab(0.2f, 0.45f, 0.85f, 1.0f);
const Color kRewardCab(0.95f, 0.75f, 0.15f, 1.0f);
const Color kGauge(0.3f, 0.85f, 0.4f, 1.0f);
const Color kOffice(0.6f, 0.5f, 0.85f, 1.0f);

// Height of the milk cylinder; the rim, the labels and the emoji are placed from it, so a change
// here moves them along. The tap box and the Base do not follow it.
constexpr float kTankModelHeight = 6.0f;
// The trucks' bays at the tank, where the camera shortcuts look (GotoLookMilkCar1 to 3).
constexpr std::array<float, 3> kBayZ{0.0f, 14.0f, 20.0f};
// The three bays share this x and differ in z alone.
constexpr float kBayX = -40.0f;

// The shared road: out to the farm-2 bay (1 to 6), on to the farm-1 bay (7, 8), back (9 to 12); each truck
// adds its own approach (13) and bay (14), and backs out of the bay first (0, its bay).
constexpr std::array<Vector3, 12> kRoad{{
    {-27.0f, 0.0f, -10.0f},
    {-32.0f, 0.0f, -17.0f},
    {-40.0f, 0.0f, -19.0f},
    {-47.0f, 0.0f, -19.0f},
    {-52.0f, 0.0f, -19.0f},
    {-57.0f, 0.0f, -18.0f},
    {-50.0f, 0.0f, -54.0f},
    {-46.0f, 0.0f, -63.0f},
    {-42.0f, 0.0f, -56.0f},
    {-39.0f, 0.0f, -46.0f},
    {-36.0f, 0.0f, -36.0f},
    {-34.0f, 0.0f, -26.0f},
}};

// A truck: a dark chassis (lower box), the cab and the milk body on it (upper boxes), a fill gauge and its
// load and capacity over it. Facing +z in its own frame.
struct TruckLook {
    eng::GameObject* root;
    eng::Renderer* milk;
    eng::Renderer* gauge;
    eng::Text* load;
    eng::Text* capacity;
};

// Leaves the truck at the parent's origin with no turn, so the caller must place it. The upper
// boxes rest on the chassis top: the chassis spans y 0.2 to 0.7, and both the cab (1.3 - 0.6) and
// the milk (1.25 - 0.55) start at 0.7.
TruckLook TruckModel(const char* name, eng::Transform* parent, Color cab) {
    TruckLook look{};
    look.root = Point(name, parent, Vector3::zero);
    eng::Transform* t = look.root->transform();
    ShapeObject("Chassis", t, Shape::Box, {0.0f, 0.45f, 0.0f}, {1.8f, 0.5f, 4.2f}, kChassis);
    ShapeObject("Cab", t, Shape::Box, {0.0f, 1.3f, 1.5f}, {1.7f, 1.2f, 1.1f}, cab);
    look.milk = ShapeObject("MilkLiquid", t, Shape::Box, {0.0f, 1.25f, -0.6f}, {1.6f, 1.1f, 2.8f}, kMilk)
                    ->GetComponent<eng::MeshRenderer>();
    // Set just outside the milk body so the body does not hide it: the body's side is at x = 0.8,
    // the gauge spans 0.9 to 1.0.
    look.gauge = ShapeObject("MilkEnergy", t, Shape::Box, {0.95f, 1.0f, -0.6f}, {0.1f, 0.6f, 2.6f}, kGauge)
                     ->GetComponent<eng::MeshRenderer>();
    const SceneLabelPair labels = SceneLabels("text1", "text2", t, {0.0f, 2.8f, 0.0f});
    look.load = labels.value;
    look.capacity = labels.capacity;
    return look;
}

// Names the waypoints by their place in the loop, "0" to "14", as children of one path object.
// `truck` indexes kBayZ unchecked, so it must be 0 to 2. For truck 1 the loop starts at (-40, 0,
// 14), ends the shared road at (-34, 0, -26), then turns in over (-34, 0, 14) to the bay again.
eng::Transform* PathOf(const std::string& name, eng::Transform* parent, int truck) {
    eng::GameObject* path = Point(name.c_str(), parent, Vector3::zero);
    const Vector3 bay(kBayX, 0.0f, kBayZ[static_cast<std::size_t>(truck)]);
    // Turns a model's own +z towards -x, the direction of the last leg into the bay.
    const eng::Quaternion west = eng::Quaternion::LookRotation(Vector3(-1.0f, 0.0f, 0.0f));
    Point("0", path->transform(), bay)->transform()->SetRotation(west);
    // The names are shifted by one because "0" is the bay: kRoad[0] becomes "1" and kRoad[11]
    // becomes "12". A longer kRoad would run into the fixed names "13" and "14" below.
    for (std::size_t i = 0; i < kRoad.size(); ++i)
        Point(std::to_string(i + 1).c_str(), path->transform(), kRoad[i]);
    // Lines the truck up with its own bay: same z, 6 units to the +x side, so the final leg is
    // straight along -x.
    Point("13", path->transform(), {-34.0f, 0.0f, bay.z});
    Point("14", path->transform(), bay)->transform()->SetRotation(west);
    return path->transform();
}

// Numbers the waypoints from "0" in list order and hands the new CPath back through `out`; the
// return value is the path's transform, which the calls below do not use.
eng::Transform* CPathOf(const char* name, eng::Transform* parent, std::initializer_list<Vector3> points,
                        float speed, CPath*& out) {
    eng::GameObject* path = Point(name, parent, Vector3::zero);
    out = path->AddComponent<CPath>();
    out->speed = speed;
    int i = 0;
    for (const Vector3& p : points) Point(std::to_string(i++).c_str(), path->transform(), p);
    return path->transform();
}

}  // namespace

// Must run before the other two builders, because they find the tank through hub->gct, set near
// the end.
void BuildFactoryTank(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::FactoryTank);
    eng::GameObject* areaRoot = Point("StorageArea", hub->Scene.get(), Vector3::zero);
    auto* area = areaRoot->AddComponent<StorageArea>();
    eng::GameObject* root = Point("Storage", areaRoot->transform(), place.center);
    auto* tank = root->AddComponent<gongchangtong>();
    tank->sj = parts.hub;
    tank->cameraCenter =
        Point("cameraCenter", root->transform(), {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    eng::Transform* t = root->transform();

    // Two tall tanks side by side; the milk in each rises from its base.
    for (float x : {-2.2f, 2.2f}) {
        ShapeObject("Base", t, Shape::Cylinder, {x, 0.2f, 0.0f}, {4.0f, 0.4f, 4.0f}, kTankShell);
        // The fill's origin is the milk's foot, on top of the 0.4 high base. The cylinder inside
        // is lifted by half its height, so it spans y 0.4 to 6.4 and stays under the rim, which
        // starts at 6.45.
        eng::GameObject* fill = Point("MilkTank", t, {x, 0.4f, 0.0f});
        ShapeObject("Milk", fill->transform(), Shape::Cylinder, {0.0f, kTankModelHeight * 0.5f, 0.0f},
                    {3.6f, kTankModelHeight, 3.6f}, kMilk);
        ShapeObject("Rim", t, Shape::Cylinder, {x, kTankModelHeight + 0.6f, 0.0f}, {4.0f, 0.3f, 4.0f},
                    kTankShell);
        // The two lists grow together, so entry i of MilkTankMaxY belongs to entry i of MilkTank.
        // The value equals the fill's y above, so the two numbers must change together.
        tank->MilkTank.emplace_back(fill);
        tank->MilkTankMaxY.push_back(0.4f);
    }
    tank->guanzi =
        ShapeObject("guanzi", t, Shape::Cylinder, {-5.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 0.4f}, kTankShell);
    const SceneLabelPair labels =
        SceneLabels("tongTEXT", "tongTEXTMAX", t, {0.0f, kTankModelHeight + 2.0f, 0.0f});
    tank->tongTEXT = labels.value;
    tank->tongTEXTMAX = labels.capacity;
    tank->barrelEmoji = ShapeObject("barrelEmoji", t, Shape::Sphere, {0.0f, kTankModelHeight + 3.4f, 0.0f},
                                    {0.8f, 0.8f, 0.8f}, kFull);
    // Starts hidden, as nothing here says the tank is full.
    tank->barrelEmoji->SetActive(false);
    for (int k = 0; k < 5; ++k)
        tank->PRA.emplace_back(Point("PRA", t, {0.0f, 3.0f, 0.0f})->AddComponent<eng::ParticleSystem>());
    tank->yanwu = Point("yanwu", t, {0.0f, 3.0f, 0.0f})->AddComponent<eng::ParticleSystem>();
    // One box covers both tanks: they reach from x = -4.2 to 4.2, the box from -4.5 to 4.5.
    TapTarget("tongUI", t, {0.0f, 3.0f, 0.0f}, {9.0f, 6.0f, 5.0f});

    area->lstBuildings = {eng::Ref<BuildingBase>(tank)};
    hub->gct = tank;

    FigureBoard& board = FigureBoard::Current();
    // The lambdas hold a Ref to the tank and read its counter on each call. The braces around the
    // counter allow widening to 64 bits but refuse a narrowing conversion at compile time.
    const eng::Ref<gongchangtong> ref(tank);
    board.Add(milk_figures::kTrimmed, tank, [ref] { return FigureValue(std::int64_t{ref->trimmedMilk}); });
    board.Add(milk_figures::kCut, tank, [ref] { return FigureValue(std::int64_t{ref->cutMilk}); });
}

// Reads hub->gct once at the start, so the tank has to exist by then for the trucks, the tank and
// the reward truck to be linked to each other.
void BuildMilkTrucks(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    gongchangtong* tank = hub->gct.get();
    eng::GameObject* root = Point("MilkTrucks", hub->Scene.get(), Vector3::zero);
    std::array<che*, 3> trucks{};
    for (int k = 0; k < 3; ++k) {
        // One name serves three uses: k = 0 gives the object "che1", its path "che1_path" and the
        // saveTag "che1".
        const std::string name = "che" + std::to_string(k + 1);
        TruckLook look = TruckModel(name.c_str(), root->transform(), kCab);
        eng::Transform* t = look.root->transform();
        // Same spot and heading as waypoint "0" in PathOf, so a truck starts exactly on its loop.
        // Change one and the other must follow.
        t->SetPosition({kBayX, 0.0f, kBayZ[static_cast<std::size_t>(k)]});
        t->SetRotation(eng::Quaternion::LookRotation(Vector3(-1.0f, 0.0f, 0.0f)));
        auto* truck = look.root->AddComponent<che>();
        truck->pathParent = PathOf(name + "_path", root->transform(), k);
        truck->saveTag = name;
        truck->sj = parts.hub;
        truck->gct = tank;
        truck->text1 = look.load;
        truck->text2 = look.capacity;
        truck->MilkLiquid = look.milk;
        truck->MilkEnergy = look.gauge;
        truck->emojiTrans = t;
        // The box is a little larger than the chassis (2.4 by 4.6 against 1.8 by 4.2) for easier
        // tapping. It is created with the wake-up tag, then renamed, and stays inactive until
        // something switches it on.
        eng::GameObject* target =
            TapTarget(Tag::CAR_WAKE_UP.c_str(), t, {0.0f, 1.0f, 0.0f}, {2.4f, 2.4f, 4.6f});
        target->SetName("MilkCollider");
        target->AddComponent<MilkCar>();
        target->SetActive(false);
        truck->MilkCollider = target;
        eng::GameObject* finger =
            ShapeObject("GuideFinger", t, Shape::Capsule, {0.0f, 4.0f, 0.0f}, {0.3f, 0.8f, 0.3f}, kFull);
        finger->SetActive(false);
        truck->GuideFinger = finger;
        trucks[static_cast<std::size_t>(k)] = truck;
    }
    // Without a tank the trucks are still built, but BuildOffice then has no way to reach them.
    if (tank) {
        tank->che1 = trucks[0];
        tank->che2 = trucks[1];
        tank->che3 = trucks[2];
    }

    // The reward truck waits out of sight until the offer sends it; it pours at the tank's inlet.
    const HeadFactoryPlace& storage = HeadFactoryLayoutPlace(HeadFactoryArea::FactoryTank);
    // 7 units to the -x side of the tank's centre, 2 beyond the guanzi cylinder at -5. The way in
    // ends here.
    const Vector3 inlet = storage.center + Vector3(-7.0f, 0.0f, 0.0f);
    TruckLook reward = TruckModel("MilkTruck_Full", root->transform(), kRewardCab);
    auto* full = reward.root->AddComponent<MilkTruck_Full>();
    CPath* enter = nullptr;
    CPath* exit = nullptr;
    CPathOf("enterPath", root->transform(), {{-50.0f, 0.0f, -45.0f}, {-30.0f, 0.0f, -34.0f}, inlet}, 10.0f,
            enter);
    // The last leg keeps x and z and climbs to y = 9.51, so the truck leaves by rising straight
    // up.
    CPathOf("exitPath", root->transform(),
            {{-30.0f, 0.0f, -40.0f}, {-56.06f, 0.0f, -59.7f}, {-56.06f, 9.51f, -59.7f}}, 10.0f, exit);
    full->enterPath = enter;
    full->exitPath = exit;
    full->carTextInfos = {eng::Ref<eng::Text>(reward.load)};
    full->cowBarrel = tank;
    full->MilkLiquid = reward.milk;
    full->MilkEnergy = reward.gauge;
    // The reward truck gets the load label alone, so the shared model's capacity label is switched
    // off.
    reward.capacity->gameObject()->SetActive(false);
    reward.root->SetActive(false);
    hub->milkCar = full;

    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<eng::GameObject> fleet(root);
    // Takes an accessor, so one walk over the fleet serves several counters. It looks the trucks
    // up anew on each call, and `true` includes inactive ones, so a switched-off truck's milk
    // still counts.
    auto sum = [fleet](auto field) {
        std::int64_t total = 0;
        for (const che* truck : fleet->GetComponentsInChildren<che>(true)) total += field(*truck);
        return total;
    };
    board.Add(milk_figures::kTrucks, root, [sum] {
        return FigureValue(sum([](const che& t) { return std::int64_t{t.m_iCurCarryMilk}; }));
    });
    board.Add(milk_figures::kLoaded, root,
              [sum] { return FigureValue(sum([](const che& t) { return t.loadedMilk; })); });
    board.Add(milk_figures::kDropped, root,
              [sum] { return FigureValue(sum([](const che& t) { return t.droppedMilk; })); });
    const eng::Ref<MilkTruck_Full> offer(full);
    // Adds the reward truck's milk to the fleet's, or 0 when the Ref is empty: 10, 20 and 0
    // unloaded plus 5 poured gives 35. The local `reward` is a number and hides the TruckLook of
    // that name.
    board.Add(milk_figures::kDelivered, root, [sum, offer] {
        const std::int64_t reward = offer ? offer->pouredMilk : 0;
        return FigureValue(sum([](const che& t) { return t.unloadedMilk; }) + reward);
    });
    // The hub's che3 is a number, unlike the tank's che3, which is the third truck.
    const eng::Ref<::shuju> hubRef(hub);
    board.Add(milk_figures::kRewardTruck, root, [hubRef] { return FigureValue(std::int64_t{hubRef->che3}); });
}

// Copies the tank's truck links as they are at this moment; trucks assigned to the tank later do
// not reach the office.
void BuildOffice(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Office);
    eng::GameObject* areaRoot = Point("OfficeArea", hub->Scene.get(), Vector3::zero);
    auto* area = areaRoot->AddComponent<OfficeArea>();
    eng::GameObject* root = Point("Office", areaRoot->transform(), place.center);
    auto* office = root->AddComponent<OfficeBuildingBase>();
    office->cameraCenter =
        Point("cameraCenter", root->transform(), {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    ShapeObject("House", root->transform(), Shape::Box, {0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 4.0f}, kOffice);
    ShapeObject("Roof", root->transform(), Shape::Box, {0.0f, 3.3f, 0.0f}, {6.4f, 0.6f, 4.4f},
                Color(0.4f, 0.3f, 0.6f, 1.0f));
    // Same box as the house, so the roof above y = 3 is outside the tap area.
    TapTarget("bangongshi", root->transform(), {0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 4.0f});
    if (gongchangtong* tank = hub->gct.get()) {
        office->milkTruck_1 = tank->che1;
        office->milkTruck_2 = tank->che2;
        office->milkTruck_3 = tank->che3;
    }
    area->lstBuildings = {eng::Ref<BuildingBase>(office)};
}

}  // namespace scenes
