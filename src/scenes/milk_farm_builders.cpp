/*
 * Builds both dairy farms out of simple shapes and wires their components to each other.
 * BuildDairyFarms describes each farm with a FarmPlan, and BuildFarm turns a plan into a tank,
 * three rooms with cows and stalls, effects and four robots. Links that need both farms are made
 * after the two are built, followed by the second farm's building site and the figures on the
 * board. The hub, its scene root and shuju::instance must be set before any of this runs. Many
 * lists are filled in an order that gives the index a meaning, so the order of the loops matters.
 */
#include "scenes/milk_farm_builders.h"

#include <cstdint>
#include <string>
#include <type_traits>

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_rover.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/head_factory_areas.h"
#include "head_factory/milk/channai.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory/milk/milk_figures.h"
#include "head_factory/milk/milk_tank_view.h"
#include "head_factory/milk/nainiu_fj.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/screen_widgets.h"
#include "screens/progress_tips_canvas.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kCowWhite(0.96f, 0.96f, 0.94f, 1.0f);
const Color kCowPatch(0.12f, 0.12f, 0.12f, 1.0f);
const Color kGrass(0.35f, 0.72f, 0.25f, 1.0f);
const Color kFloor(0.62f, 0.48f, 0.32f, 1.0f);
const Color kPipe(0.85f, 0.9f, 0.95f, 1.0f);
const Color kRobot(0.35f, 0.55f, 0.9f, 1.0f);
const Color kTankShell(0.7f, 0.72f, 0.76f, 1.0f);
const Color kMilk(1.0f, 1.0f, 1.0f, 1.0f);
const Color kAnger(0.9f, 0.2f, 0.15f, 1.0f);
const Color kFull(1.0f, 134.0f / 255.0f, 61.0f / 255.0f, 1.0f);
const Color kLock(0.8f, 0.25f, 0.25f, 1.0f);

// Rooms stand side by side along x at -9, 0 and 9.
constexpr float kRoomSpacing = 9.0f;
constexpr float kRowSpacing = 4.0f;
// The milk, the rim, the labels and the full sign are all placed from this height, so they move
// together when it changes.
constexpr float kTankHeight = 4.0f;

// A cow: a white body with a dark head, facing the stall's trough.
eng::GameObject* Cow(const std::string& name, eng::Transform* parent, Vector3 at) {
    // The root is an empty point at floor level. The head lies towards negative x, the side on
    // which the stalls are placed.
    eng::GameObject* cow = Point(name.c_str(), parent, at);
    ShapeObject("Body", cow->transform(), Shape::Box, {0.0f, 0.7f, 0.0f}, {1.4f, 0.9f, 0.8f}, kCowWhite);
    ShapeObject("Head", cow->transform(), Shape::Sphere, {-0.9f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, kCowPatch);
    return cow;
}

// A bubble over a stall or tank, hidden.
eng::GameObject* Sign(const char* name, eng::Transform* parent, Vector3 at, Color colour) {
    eng::GameObject* sign = ShapeObject(name, parent, Shape::Sphere, at, {0.6f, 0.6f, 0.6f}, colour);
    sign->SetActive(false);
    return sign;
}

// Holds what differs between the two farms. `second` must agree with the type given to BuildFarm,
// true for niu2 and false for niu, because BuildRoom casts the farm by this flag without a check.
struct FarmPlan {
    bool second;
    HeadFactoryArea place;
    // The first part of each stall's save tag. It must differ between the farms, or their stalls
    // would share tags.
    const char* tag;
    // The farm tank beside the truck bay, and the grass store, in the farm's local frame.
    Vector3 tank;
    Vector3 store;
};

// The tank: a grey base, the milk (scaled from its base), the level and capacity and the full sign.
void BuildTank(DairyFarmBase& farm, eng::Transform* parent, Vector3 at) {
    eng::GameObject* tank = Point("FarmTank", parent, at);
    ShapeObject("Shell", tank->transform(), Shape::Cylinder, {0.0f, 0.15f, 0.0f}, {3.2f, 0.3f, 3.2f},
                kTankShell);
    // An empty point at the foot of the milk, with the cylinder raised by half its height. Scaling
    // the point in y therefore makes the milk grow upwards: at 0.5 it reaches from 0.3 to 2.3 and
    // the foot stays where it is.
    eng::GameObject* fill = Point("naitong", tank->transform(), {0.0f, 0.3f, 0.0f});
    ShapeObject("Milk", fill->transform(), Shape::Cylinder, {0.0f, kTankHeight * 0.5f, 0.0f},
                {2.8f, kTankHeight, 2.8f}, kMilk);
    ShapeObject("Rim", tank->transform(), Shape::Cylinder, {0.0f, kTankHeight + 0.4f, 0.0f},
                {3.2f, 0.2f, 3.2f}, kTankShell);
    farm.naitong = fill;
    const SceneLabelPair labels =
        SceneLabels("tongTEXT", "tongMaxTEXT", tank->transform(), {0.0f, kTankHeight + 1.3f, 0.0f});
    farm.tongTEXT = labels.value;
    farm.tongMaxTEXT = labels.capacity;
    farm.MaxEmoji = Sign("MaxEmoji", tank->transform(), {0.0f, kTankHeight + 2.6f, 0.0f}, kFull);
    eng::GameObject* fx = Point("milkTankFx", tank->transform(), {0.0f, kTankHeight, 0.0f});
    farm.milkTankFx = fx->AddComponent<eng::ParticleSystem>();
}

// Room `r` (0 to 2): its floor, twelve cow places in three rows of four, and a stall at the head of each
// row (places 1, 5 and 9) with its trough, grass, signs, progress ring and two pipes.
nainiuFJ* BuildRoom(DairyFarmBase& farm, const FarmPlan& plan, eng::Transform* parent, int r) {
    const float x = (static_cast<float>(r) - 1.0f) * kRoomSpacing;
    eng::GameObject* room = Point(("Room" + std::to_string(r + 1)).c_str(), parent, {x, 0.0f, 0.0f});
    auto* fj = room->AddComponent<nainiuFJ>();
    // Rooms count from 1 in the component, the object name and the save tags, but from 0 in the
    // loop and in the farm's lists.
    fj->FJ = r + 1;
    fj->kaiguan = plan.second;
    // One of the two farm fields is set, matching the farm's real type. A static cast does not
    // test that type.
    if (plan.second)
        fj->niu2 = static_cast<niu2*>(&farm);
    else
        fj->niu = static_cast<niu*>(&farm);

    ShapeObject("CowArea", room->transform(), Shape::Box, {0.5f, 0.12f, 0.0f}, {8.0f, 0.1f, 12.0f}, kFloor);
    eng::GameObject* places = Point("NIUParent", room->transform(), Vector3::zero);
    fj->NIUParent = places->transform();
    // Place 0 is the room's feed rack; it keeps its state while the room has no cows.
    eng::GameObject* rack =
        ShapeObject("0", places->transform(), Shape::Box, {0.5f, 0.3f, 5.6f}, {6.0f, 0.4f, 0.4f}, kFloor);
    rack->SetActive(false);
    // The rack takes index 0, so cow i is found at index i and needs no shift.
    fj->fangjian.push_back({rack});
    for (int i = 1; i <= nainiuFJ::kCowsPerRoom; ++i) {
        // Places fill row by row. Cow 6 gives row 1 and column 1, which is x 0.5 and z 0; rows lie
        // at z 4, 0 and -4.
        const int row = (i - 1) / 4;
        const int column = (i - 1) % 4;
        const Vector3 at(-1.5f + 2.0f * static_cast<float>(column), 0.0f,
                         kRowSpacing - kRowSpacing * static_cast<float>(row));
        eng::GameObject* cow = Cow("牛" + std::to_string(i), places->transform(), at);
        cow->SetActive(false);
        fj->fangjian.push_back({cow});
        // The rest of the loop runs once per row, for its first cow, and gives three stalls a
        // room.
        if (column != 0) continue;

        // The stall stands at the row's trough, west of its first cow, where the robots feed.
        eng::GameObject* pen =
            Point(("Stall" + std::to_string(row)).c_str(), room->transform(), {at.x - 2.2f, 0.0f, at.z});
        auto* stall = pen->AddComponent<channai>();
        stall->nongchang = plan.second;
        // Farm, room and row together make the tag unique, as in "farm2_room3_stall1" for the
        // middle row of the last room. The room counts from 1 and the stall from 0.
        stall->saveTag =
            std::string(plan.tag) + "_room" + std::to_string(r + 1) + "_stall" + std::to_string(row);
        // In a stall this field holds the object of the row's first cow, whereas in the room the
        // field of the same name holds the farm.
        stall->niu = cow;
        // The instance is read while building, so it has to exist by now.
        stall->sj = ::shuju::instance;
        if (plan.second) stall->niu2 = static_cast<niu2*>(&farm);
        ShapeObject("Trough", pen->transform(), Shape::Box, {0.0f, 0.2f, 0.0f}, {0.6f, 0.4f, 1.4f}, kFloor);
        eng::GameObject* grass =
            ShapeObject("cao", pen->transform(), Shape::Box, {0.0f, 0.5f, 0.0f}, {0.5f, 0.3f, 1.2f}, kGrass);
        grass->SetActive(false);
        stall->cao = grass;
        stall->AngerEmoji = Sign("AngerEmoji", pen->transform(), {0.0f, 2.6f, 0.0f}, kAnger);
        stall->MaxEmoji = Sign("MaxEmoji", pen->transform(), {0.0f, 2.6f, 0.6f}, kFull);
        eng::GameObject* tips = Point("Tips", pen->transform(), {0.0f, 3.2f, 0.0f});
        stall->progressTips = BuildProgressTipsCanvas(tips->transform());
        // Each stall adds two pipes to the room's list, so stall k owns entries 2k and 2k+1. They
        // stand at heights 1.4 and 1.7, each 0.3 tall, and join into one piece.
        for (int p = 0; p < 2; ++p) {
            eng::GameObject* pipe =
                ShapeObject("guandao", pen->transform(), Shape::Cylinder,
                            {0.0f, 1.4f + 0.3f * static_cast<float>(p), -0.8f}, {0.15f, 0.3f, 0.15f}, kPipe);
            pipe->SetActive(false);
            fj->guandao.emplace_back(pipe);
        }
        fj->nainiu.emplace_back(stall);
    }
    // Each call adds one room, one lock and one pipe to the farm, so index r means the same room
    // in all three lists. This pipe list belongs to the farm and is separate from the room's own.
    farm.rooms.emplace_back(room);
    farm.suo.emplace_back(
        ShapeObject("suo", room->transform(), Shape::Box, {0.5f, 1.5f, -6.5f}, {1.0f, 1.0f, 0.3f}, kLock));
    farm.guandao.emplace_back(ShapeObject("guandao", room->transform(), Shape::Cylinder, {0.5f, 0.3f, -6.6f},
                                          {0.3f, 0.6f, 0.3f}, kPipe));
    return fj;
}

// A feeding robot: a blue body on a dark base with a grass load on top, walking the navigation mesh.
jiqiren* BuildRobot(eng::Transform* parent, Vector3 at, int index, eng::Transform* store,
                    eng::Transform* stalls) {
    // The robot gets the store point as its goal and the root of all rooms as the parent of its
    // stalls, so it is not tied to one room. It is left inactive.
    eng::GameObject* go = Point(("jiqiren" + std::to_string(index)).c_str(), parent, at);
    ShapeObject("Base", go->transform(), Shape::Cylinder, {0.0f, 0.15f, 0.0f}, {0.9f, 0.3f, 0.9f}, kCowPatch);
    ShapeObject("Body", go->transform(), Shape::Capsule, {0.0f, 0.9f, 0.0f}, {0.7f, 1.2f, 0.7f}, kRobot);
    ShapeObject("Eye", go->transform(), Shape::Sphere, {0.0f, 1.3f, 0.3f}, {0.25f, 0.25f, 0.25f}, kMilk);
    eng::GameObject* load =
        ShapeObject("cao", go->transform(), Shape::Box, {0.0f, 1.7f, 0.0f}, {0.6f, 0.4f, 0.6f}, kGrass);
    go->AddComponent<eng::NavMeshAgent>();
    auto* robot = go->AddComponent<jiqiren>();
    robot->goal = store;
    robot->WeiZhiListParent = stalls;
    robot->cao = load;
    robot->emojiTrans = go->transform();
    go->SetActive(false);
    return robot;
}

// Builds one farm at its place in the layout. Farm must be niu or niu2 in agreement with
// plan.second, since the rooms rely on that flag for their casts.
template <typename Farm>
Farm* BuildFarm(const FarmPlan& plan, eng::Transform* parent, HeadFactoryParts& parts) {
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(plan.place);
    eng::GameObject* root = Point(place.name, parent, place.center);
    auto* farm = root->AddComponent<Farm>();
    farm->sj = parts.hub;
    farm->cameraCenter =
        Point("cameraCenter", root->transform(), {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    // Everything that belongs to the finished farm hangs from this object, while the camera point
    // stays outside. BuildDairyFarms finds it by the name "Built" to hide the second farm, so the
    // name must stay.
    eng::GameObject* built = Point("Built", root->transform(), Vector3::zero);
    // The tap box is 4 smaller than the farm's place in both directions, which leaves a rim of 2
    // on each side.
    TapTarget(plan.second ? "niuUI2" : "niuUI", built->transform(), {0.0f, 1.0f, 0.0f},
              {place.sizeX - 4.0f, 2.0f, place.sizeZ - 4.0f});
    BuildTank(*farm, built->transform(), plan.tank);
    eng::GameObject* roomsRoot = Point("Rooms", built->transform(), Vector3::zero);
    nainiuFJ* rooms[3];
    for (int r = 0; r < 3; ++r) rooms[r] = BuildRoom(*farm, plan, roomsRoot->transform(), r);
    farm->fj1 = rooms[0];
    farm->fj2 = rooms[1];
    farm->fj3 = rooms[2];
    // The branch is compiled only for niu, so niu2 needs no CowAreas member. The floors are found
    // by the name BuildRoom gives them.
    if constexpr (std::is_same_v<Farm, ::niu>)
        for (nainiuFJ* room : rooms)
            farm->CowAreas.emplace_back(room->transform()->Find("CowArea")->gameObject());
    // The upgrade effects: income, robot speed and (the first farm's) the others.
    for (int k = 0; k < 10; ++k)
        farm->PRA.emplace_back(
            Point("PRA", built->transform(), {0.0f, 2.0f, 0.0f})->AddComponent<eng::ParticleSystem>());

    ShapeObject("GrassStore", built->transform(), Shape::Box, plan.store + Vector3(0.0f, 0.6f, 0.0f),
                {1.6f, 1.2f, 2.4f}, kGrass);
    // The goal lies beside the store and not in it: the box reaches 0.8 from its centre and the
    // point is 1.4 away.
    eng::GameObject* storePoint =
        Point("LoadPoint", built->transform(), plan.store + Vector3(1.4f, 0.0f, 0.0f));
    // An empty entry at index 0 lets robot i sit at index i, from 1 to 4. They line up at z
    // offsets -1.5, 0, 1.5 and 3 from the store.
    farm->jiqiren.emplace_back();
    for (int i = 1; i <= 4; ++i)
        farm->jiqiren.emplace_back(BuildRobot(
            built->transform(), plan.store + Vector3(2.0f, 0.0f, -3.0f + 1.5f * static_cast<float>(i)), i,
            storePoint->transform(), roomsRoot->transform()));
    return farm;
}

}  // namespace

// Builds the two farms under one area object and then joins them. Both must exist before the
// stalls are linked, since the second farm's stalls point to the first.
void BuildDairyFarms(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    eng::Transform* parent = hub->Scene.get();
    eng::GameObject* areaRoot = Point("DairyArea", parent, Vector3::zero);
    auto* area = areaRoot->AddComponent<DairyArea>();

    const FarmPlan first{
        false, HeadFactoryArea::DairyFarm1, "farm1", {11.0f, 0.0f, 8.0f}, {-13.0f, 0.0f, 0.0f}};
    const FarmPlan second{
        true, HeadFactoryArea::DairyFarm2, "farm2", {5.0f, 0.0f, -8.0f}, {-13.0f, 0.0f, 0.0f}};
    ::niu* farm1 = BuildFarm<::niu>(first, areaRoot->transform(), parts);
    ::niu2* farm2 = BuildFarm<::niu2>(second, areaRoot->transform(), parts);
    hub->niu = farm1;
    hub->niu2 = farm2;
    // The second farm's stalls name both farms (their cycle follows the first farm's level).
    for (channai* stall : farm2->gameObject()->GetComponentsInChildren<channai>(true)) stall->niu1 = farm1;
    // The first farm's stalls point to their own farm in the same field, so code that reads niu1
    // works alike in both. The argument true takes in inactive objects.
    for (channai* stall : farm1->gameObject()->GetComponentsInChildren<channai>(true)) stall->niu1 = farm1;

    // Farm 2 is a building site until it is unlocked.
    eng::Transform* farm2Root = farm2->transform();
    // Hidden until its unlock is read: a farm shown built when it starts counts as unlocked.
    farm2->normal = farm2Root->Find("Built")->gameObject();
    farm2->normal->SetActive(false);
    eng::GameObject* site = ShapeObject("gongdi", farm2Root, Shape::Box, {0.0f, 0.6f, 0.0f},
                                        {20.0f, 1.2f, 12.0f}, Color(0.95f, 0.7f, 0.2f, 1.0f));
    farm2->lockMask = site;
    // The tap box is a little larger than the site on every axis, so it encloses the block instead
    // of sharing its faces.
    UnlockTapTarget(site->transform(), Vector3::zero, {20.2f, 1.4f, 12.2f}, BAreaType::Dairy, 12);
    const Color fence(0.55f, 0.4f, 0.25f, 1.0f);
    // The site and both fences are kept in one list so that they can be removed together; the site
    // is also the lock mask.
    farm2->gongdi = {
        site, ShapeObject("Fence", farm2Root, Shape::Box, {0.0f, 0.5f, 10.0f}, {28.0f, 1.0f, 0.2f}, fence),
        ShapeObject("Fence", farm2Root, Shape::Box, {0.0f, 0.5f, -10.0f}, {28.0f, 1.0f, 0.2f}, fence)};

    area->lstBuildings = {eng::Ref<BuildingBase>(farm1), eng::Ref<BuildingBase>(farm2)};

    // Milk made and waiting in the stalls, and milk the stalls have poured since the start.
    FigureBoard& board = FigureBoard::Current();
    // The figure functions walk the area's tree on every call and keep no list of stalls, so a
    // reading shows the values of that moment.
    const eng::Ref<DairyArea> ref(area);
    board.Add(milk_figures::kStalls, area, [ref] {
        std::int64_t sum = 0;
        // Inactive stalls must be included, because the second farm's are inactive while its built
        // part is hidden. Two farms with three rooms of three stalls make 18.
        for (const channai* stall : ref->gameObject()->GetComponentsInChildren<channai>(true))
            sum += stall->m_iCacheMilk;
        return FigureValue(sum);
    });
    board.Add(milk_figures::kPoured, area, [ref] {
        std::int64_t sum = 0;
        for (const channai* stall : ref->gameObject()->GetComponentsInChildren<channai>(true))
            sum += stall->pouredMilk;
        return FigureValue(sum);
    });
}

}  // namespace scenes
