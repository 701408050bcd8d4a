/*
 * Builds the room where visitors taste and the lot where their cars park, along with the templates
 * for cars, visitors and followers. The entry point at the end registers the templates first,
 * because the lot and the visitor pools look them up by name and copy them at once. Each builder
 * creates scene objects and fills the lists and pointers of the gameplay components; looks,
 * workers, stages and the built halves start hidden. Positions are local to the pad's centre, with
 * x running east and z north, so gates, path cells, desks and lanes that share a coordinate have
 * to move together.
 */
#include "scenes/new_factory_visitors_builders.h"

#include <string>

#include "economy/area_scene_components.h"
#include "economy/path_cell.h"
#include "economy/trigger_event.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "framework/game_constants.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/visitors/field_of_view.h"
#include "new_factory/visitors/parking_cart.h"
#include "new_factory/visitors/parking_lot.h"
#include "new_factory/visitors/tasting_room.h"
#include "new_factory/visitors/visitor.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/screen_widgets.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

// Registration and lookup both go through these constants, so a key cannot differ between the two.
constexpr const char* kCartTemplate = "NewFactory/ParkingCart";
constexpr const char* kVisitorTemplate = "NewFactory/Visitor";
constexpr const char* kFollowerTemplate = "NewFactory/Follower";

// Cars see cars on their layer; visitors see visitors and followers on theirs.
constexpr int kCarLayer = 13;
// Walker puts both kinds of figure on this layer, and the visitors' view mask is made from it.
constexpr int kVisitorLayer = 14;

// Five groups of three give the space indices 0 to 14: ten on the far row (kFarRow) and the other
// five on the near row. More groups would extend the near row westwards, since SpacePlace has no
// upper limit.
constexpr int kSpaceGroups = 5;
constexpr int kSpacesPerGroup = 3;
constexpr int kFarRow = 10;
// A car is 0.9 wide, so a step of 1.2 leaves 0.3 between parked neighbours.
constexpr float kSpaceStep = 1.2f;
// Cars are 2.0 long, so a row centred 2.3 from the middle of the lane keeps its near end 1.3 away,
// clear of the road strip, which reaches 0.8 to either side.
constexpr float kRowOffset = 2.3f;
constexpr float kCarSpeed = 6.0f;
// Measured from the car's centre, so 0.3 beyond its tail. A car parked at z -2.3 with its tail to
// the lane has its door point at z -1.0.
constexpr float kDoorBehind = 1.3f;
constexpr float kVisitorSpeed = 3.0f;

// The desks of each stage stand in the room's east half: the visitors' lanes end in its south-west corner.
constexpr float kDeskX[3][3] = {{2.2f, 0.0f, 0.0f}, {1.2f, 3.2f, 0.0f}, {0.8f, 2.3f, 3.8f}};

// Car loops over exactly five looks, so this size and that bound have to change together.
const Color kCarColours[5] = {Color(0.85f, 0.2f, 0.2f, 1.0f), Color(0.2f, 0.45f, 0.85f, 1.0f),
                              Color(0.95f, 0.8f, 0.2f, 1.0f), Color(0.25f, 0.7f, 0.35f, 1.0f),
                              Color(0.95f, 0.95f, 0.95f, 1.0f)};
const Color kVisitorColours[4] = {Color(0.95f, 0.45f, 0.35f, 1.0f), Color(0.35f, 0.6f, 0.95f, 1.0f),
                                  Color(0.55f, 0.85f, 0.4f, 1.0f), Color(0.85f, 0.5f, 0.9f, 1.0f)};

// The Open trigger takes the gate out of its looping Closed state. Exit time 1.0 then brings it
// back after one full play of Open, 1.5 seconds at normal speed, so closing needs no second
// trigger.
constexpr const char* kGateController = R"({"name": "ParkingGate",
 "parameters": [{"name": "Open", "type": "Trigger"}],
 "layers": [{"name": "Base Layer", "defaultState": "Closed",
   "states": [{"name": "Closed", "length": 1.0, "loop": true,
               "transitions": [{"to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}]}]},
              {"name": "Open", "length": 1.5,
               "transitions": [{"to": "Closed", "hasExitTime": true, "exitTime": 1.0}]}]}]})";

// With no parameters and no transitions, the graph stays in Idle until code plays another state by
// name. The state names are therefore what such code depends on.
constexpr const char* kWalkerController = R"({"name": "NewFactoryVisitor",
 "parameters": [],
 "layers": [{"name": "Base Layer", "defaultState": "Idle",
   "states": [{"name": "Idle", "length": 1.0, "loop": true},
              {"name": "Walk", "length": 0.8, "loop": true}]}]})";

// A path point that carries a heading as well as a place. With the default angles it faces the
// parent's +z; the parking spaces pass a turn of their own.
PathCell* Cell(const char* name, eng::Transform* parent, Vector3 local, Vector3 euler = {}) {
    eng::GameObject* point = Point(name, parent, local);
    point->transform()->SetLocalRotation(eng::Quaternion::Euler(euler));
    return point->AddComponent<PathCell>();
}

// Template function for one car. The origin lies on the ground at the middle of the car, so the
// root can stand directly on a path cell at height zero and turn about its centre.
eng::GameObject* Car() {
    eng::GameObject* root = eng::GameObject::Create("ParkingCart");
    root->SetLayer(kCarLayer);
    auto* body = root->AddComponent<eng::BoxCollider>();
    body->SetSize({0.9f, 1.0f, 2.0f});
    body->SetCenter({0.0f, 0.5f, 0.0f});
    auto* cart = root->AddComponent<ParkingCart>();
    cart->moveSpeed = kCarSpeed;
    cart->rotateSpeed = 360.0f;
    // A look is a whole body and cabin under one parent, so one SetActive shows or hides it. They
    // all start hidden, and lstModel keeps the order of kCarColours.
    for (int look = 0; look < 5; ++look) {
        eng::GameObject* shape = Point(("Look" + std::to_string(look)).c_str(), root->transform(), {});
        ShapeObject("Body", shape->transform(), Shape::Box, {0.0f, 0.3f, 0.0f}, {0.9f, 0.45f, 2.0f},
                    kCarColours[look]);
        ShapeObject("Cabin", shape->transform(), Shape::Box, {0.0f, 0.7f, -0.15f}, {0.75f, 0.35f, 1.0f},
                    Color(0.25f, 0.3f, 0.38f, 1.0f));
        shape->SetActive(false);
        cart->lstModel.emplace_back(shape);
    }
    // The box looks ahead of the bonnet only, never at the car itself.
    eng::GameObject* box = Point("ObstacleBox", root->transform(), {0.0f, 0.5f, 1.6f});
    // The box is centred at z 1.6 and 0.8 deep, so it covers z 1.2 to 2.0, while the car's own
    // collider ends at 1.0. A longer car body needs the box moved forward, or the car would detect
    // itself.
    auto* sensor = box->AddComponent<TriggerEvent>();
    sensor->trigger = eng::LayerMask::Bit(kCarLayer);
    sensor->size = {0.8f, 1.0f, 0.8f};
    cart->triggerEvent = sensor;
    // The group gets out and back in behind the car, in the lot's lane.
    cart->m_cPoint = Cell("Door", root->transform(), {0.0f, 0.0f, -kDoorBehind});
    return root;
}

// Shared base of visitors and followers: root, layer, collider and one hidden capsule per look.
// The capsules are handed back through bodies because the component that keeps them is added later
// by the caller. The colours array must hold at least as many entries as looks.
eng::GameObject* Walker(const char* name, float height, const Color* colours, int looks,
                        std::vector<eng::Ref<eng::GameObject>>& bodies) {
    eng::GameObject* root = eng::GameObject::Create(name);
    root->SetLayer(kVisitorLayer);
    auto* body = root->AddComponent<eng::BoxCollider>();
    body->SetSize({0.6f, height, 0.6f});
    // Half the height lifts the box so that its bottom rests at the root's origin, on the ground;
    // the capsules below use the same offset.
    body->SetCenter({0.0f, height * 0.5f, 0.0f});
    // One controller is parsed per figure and shared by its looks, while Animated is called for
    // each look separately.
    auto controller = eng::AnimatorController::FromJson(kWalkerController, "NewFactoryVisitor");
    for (int look = 0; look < looks; ++look) {
        eng::GameObject* shape =
            ShapeObject(("Look" + std::to_string(look)).c_str(), root->transform(), Shape::Capsule,
                        {0.0f, height * 0.5f, 0.0f}, {0.55f, height, 0.55f}, colours[look]);
        Animated(shape, controller);
        shape->SetActive(false);
        bodies.emplace_back(shape);
    }
    return root;
}

// Template function for a visitor: the Walker base plus a nav agent to move it and a field of view
// to notice others. The Visitor component comes last because it is given pointers to the other
// three.
eng::GameObject* VisitorObject() {
    std::vector<eng::Ref<eng::GameObject>> bodies;
    eng::GameObject* root = Walker("Visitor", 1.8f, kVisitorColours, 4, bodies);
    auto* agent = root->AddComponent<eng::NavMeshAgent>();
    agent->SetSpeed(kVisitorSpeed);
    agent->SetAngularSpeed(720.0f);
    agent->SetAcceleration(40.0f);
    auto* view = root->AddComponent<FieldOfView>();
    view->viewRadius = 2.0f;
    view->viewAngle = 90.0f;
    // Followers are on this layer too, and so is the visitor's own collider, so the mask alone
    // does not tell them apart.
    view->targetMask = eng::LayerMask::Bit(kVisitorLayer);
    // An empty mask names no layer, so no collider counts as blocking the view.
    view->obstacleMask = 0;
    auto* visitor = root->AddComponent<Visitor>();
    visitor->lstModels = std::move(bodies);
    // The same speed was given to the agent above; changing only one of them would leave the two
    // values apart.
    visitor->moveSpeed = kVisitorSpeed;
    visitor->m_cMeshAgent = agent;
    visitor->m_cView = view;
    visitor->m_cCollider = root->GetComponent<eng::BoxCollider>();
    // Arriving and leaving visitors have separate navigation masks, which keeps the two directions
    // on lanes of their own.
    visitor->enterMask = static_cast<int>(NewFactoryNav::kVisitorsEnterMask);
    visitor->leaveMask = static_cast<int>(NewFactoryNav::kVisitorsLeaveMask);
    return root;
}

// Template function for a follower, which is shorter than a visitor and has no nav agent: it moves
// by its own moveSpeed and rotateSpeed.
eng::GameObject* FollowerObject() {
    std::vector<eng::Ref<eng::GameObject>> bodies;
    // The visitors' palette shifted by two places, so that a follower and a visitor with the same
    // look index differ in colour: index 0 is red for the visitor and green for the follower.
    const Color colours[4] = {kVisitorColours[2], kVisitorColours[3], kVisitorColours[0], kVisitorColours[1]};
    eng::GameObject* root = Walker("Follower", 1.3f, colours, 4, bodies);
    auto* follower = root->AddComponent<Follower>();
    follower->lstModels = std::move(bodies);
    // A little quicker than its visitor, so that it keeps up.
    follower->moveSpeed = kVisitorSpeed * 1.2f;
    follower->rotateSpeed = 540.0f;
    return root;
}

// Only stores the functions under their keys; objects are made when a template is found or
// instantiated. It has to run before BuildParkingLot and BuildVisitorPools, which call Find.
void RegisterTemplates() {
    eng::Templates::Register(kCartTemplate, [] { return Car(); });
    eng::Templates::Register(kVisitorTemplate, [] { return VisitorObject(); });
    eng::Templates::Register(kFollowerTemplate, [] { return FollowerObject(); });
}

// A worker with its desk, its progress bar and the way a visitor walks to it (the last point faces it).
template <typename Worker>
Worker* BuildWorker(const std::string& name, eng::Transform* parent, eng::Transform* stage, Vector3 at,
                    float deskZ, float wayZ, Color colour, std::vector<eng::Ref<Worker>>& all) {
    // The figure is turned by 180 degrees to face -z, the side from which visitors come. Figure
    // and path cells hang under parent, but the desk hangs under stage, so the desk appears with
    // its stage while the worker is switched on by itself.
    eng::GameObject* figure = WorkerFigure(name, parent, at, colour);
    figure->transform()->SetLocalRotation(eng::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    auto* worker = figure->AddComponent<Worker>();
    eng::GameObject* canvas = WorldCanvas(
        "Canvas", Point("Bar", figure->transform(), {0.0f, 2.3f, 0.0f})->transform(), {100.0f, 18.0f});
    auto* bar = eng::ui::CreateObject("Fill", canvas->transform())->AddComponent<eng::Image>();
    Rect(bar->gameObject())->SetSizeDelta({100.0f, 18.0f});
    bar->SetColor(Color(0.3f, 0.85f, 0.35f, 1.0f));
    bar->SetFillAmount(0.0f);
    worker->canvasObject = canvas;
    worker->progress = bar;
    // The desk stands halfway between worker and visitor. A receptionist at z -1.2 with a visitor
    // spot at -2.1 gets a desk at -1.65; a chef at 2.8 with a spot at 1.6 gets one at 2.2.
    ShapeObject("Desk", stage, Shape::Box, {at.x, 0.45f, (at.z + deskZ) * 0.5f}, {1.0f, 0.9f, 0.5f},
                Color(0.55f, 0.35f, 0.2f, 1.0f));
    // The order is the walking order: first the approach point, then the spot at the desk. Both
    // keep the default heading of +z, which looks towards the worker.
    worker->lstReceive.emplace_back(Cell((name + "Way").c_str(), parent, {at.x, 0.0f, wayZ}));
    worker->lstReceive.emplace_back(Cell((name + "Spot").c_str(), parent, {at.x, 0.0f, deskZ}));
    // Hidden last, once the bar, the canvas and the path are in place.
    figure->SetActive(false);
    // This list gathers the workers of all stages, while the caller stores the returned pointer in
    // the list of the one stage.
    all.emplace_back(worker);
    return worker;
}

// Builds the room in two halves, a locked block and a hidden built part, and then the three stages
// inside the built part.
void BuildTastingRoom(NewFactoryParts& parts) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::Tasting);
    eng::GameObject* areaObject = eng::GameObject::Create("CheeseTastingArea", parts.root->transform());
    areaObject->transform()->SetPosition(place.center);
    auto* area = areaObject->AddComponent<CheeseTastingArea>();
    eng::GameObject* roomObject = eng::GameObject::Create("TastingRoom", areaObject->transform());
    auto* room = roomObject->AddComponent<TastingRoom>();
    eng::Transform* here = roomObject->transform();
    room->cameraCenter = Point("CameraCenter", here, {})->transform();
    room->buildCanvasTrans = Point("CountdownAnchor", here, {0.0f, 3.5f, 0.0f})->transform();

    // The unbuilt room: a grey block that the player taps to build it.
    eng::GameObject* locked = ShapeObject("Locked", here, Shape::Box, {0.0f, 0.8f, 0.0f}, {8.0f, 1.6f, 6.0f},
                                          Color(0.55f, 0.55f, 0.58f, 1.0f));
    // The tag marks a tap as an unlock, and the BuildingTag below says which building it concerns.
    // The collider is the block's own, so hiding the block also removes the tap.
    locked->SetTag(Tag::BUILIDNGUNLOCK);
    auto* unlockTap = locked->AddComponent<eng::BoxCollider>();
    unlockTap->SetSize({8.0f, 1.6f, 6.0f});
    auto* lockedTag = locked->AddComponent<BuildingTag>();
    lockedTag->areaType = BAreaType::Tasting;
    lockedTag->buildingId = TastingRoom::kBuildingId;
    room->lockMask = locked;
    room->boxCollider = unlockTap;
    room->hideObjs.emplace_back(locked);

    // The built room, hidden until the countdown ends (a room shown built at start counts as bought).
    eng::GameObject* built = Point("Built", here, {});
    eng::Transform* inside = built->transform();
    ShapeObject("BackWall", inside, Shape::Box, {0.0f, 1.1f, 3.3f}, {8.6f, 2.2f, 0.3f},
                Color(0.95f, 0.75f, 0.85f, 1.0f));
    // Lies under the built part, so it can be tapped only once that part is shown. It names the
    // same area and building id as the locked block but carries the upgrade tag.
    eng::GameObject* upgradeTap =
        TapTarget(Tag::BUILIDNGAREA.c_str(), inside, {0.0f, 1.0f, 1.0f}, {8.0f, 2.0f, 4.0f});
    auto* upgradeTag = upgradeTap->AddComponent<BuildingTag>();
    upgradeTag->areaType = BAreaType::Tasting;
    upgradeTag->buildingId = TastingRoom::kBuildingId;
    built->SetActive(false);
    room->normal = built;

    // Three stages of one, two and three desks; each stage has workers of its own.
    const Color receptionColour(0.2f, 0.45f, 0.75f, 1.0f);
    const Color chefColour(1.0f, 1.0f, 1.0f, 1.0f);
    // The stages add up to six receptionists and six chefs. In the room's lists stage 1 has index
    // 0, stage 2 has 1 and 2, and stage 3 has 3 to 5.
    for (int stageIndex = 0; stageIndex < 3; ++stageIndex) {
        const std::string stageName = "Stage" + std::to_string(stageIndex + 1);
        eng::GameObject* stageObject = Point(stageName.c_str(), inside, {});
        auto* stage = stageObject->AddComponent<TastingMsg>();
        // The carpet widens by 1.2 per stage, from 1.6 to 2.8 and 4.0, to go with the longer row
        // of desks.
        ShapeObject("Carpet", stageObject->transform(), Shape::Box, {2.2f, 0.02f, 0.6f},
                    {1.6f + 1.2f * static_cast<float>(stageIndex), 0.04f, 5.0f},
                    Color(0.75f, 0.3f, 0.4f, 1.0f));
        const int desks = stageIndex + 1;
        for (int desk = 0; desk < desks; ++desk) {
            // Only the first stageIndex + 1 entries of a row are desk places; the zeros after them
            // are padding and are not read.
            const float x = kDeskX[stageIndex][desk];
            const std::string tag = stageName + "_" + std::to_string(desk + 1);
            stage->lstReceptionists.emplace_back(BuildWorker<Receptionist>(
                "Receptionist" + tag, inside, stageObject->transform(), {x, 0.0f, -1.2f}, -2.1f, -3.8f,
                receptionColour, room->lstReceptionists));
            stage->lstTastChefs.emplace_back(BuildWorker<Chef>("Chef" + tag, inside, stageObject->transform(),
                                                               {x, 0.0f, 2.8f}, 1.6f, 0.2f, chefColour,
                                                               room->lstChefs));
        }
        stageObject->SetActive(false);
        // Stages are added in rising order, so the list index is the stage number less one.
        room->lstLvMsgs.emplace_back(stage);
    }
    area->lstBuildings.emplace_back(room);
}

// Where each space lies (lot-local), the order being the groups' order: ten on the far row from the entry
// westwards, then five on the near row's west half. The room's lanes cross the lot's north-east corner, so
// no car stands where its group would get out onto the lane of the other direction.
Vector3 SpacePlace(int index) {
    // Index 0 lies at x 4.4 and index 9 at -6.4, which keeps the far row between the gates at 6.5
    // and -7.5. Index 10 starts the near row at x -0.6, and index 14 ends it at -5.4.
    if (index < kFarRow) return {4.4f - kSpaceStep * static_cast<float>(index), 0.0f, -kRowOffset};
    return {-0.6f - kSpaceStep * static_cast<float>(index - kFarRow), 0.0f, kRowOffset};
}

// Fills the lot group by group, so the space numbers run on across groups. A group need not lie on
// one row: the fourth has indices 9, 10 and 11, one space on the far row and two on the near row.
void BuildSpaceGroups(ParkingLot& lot, eng::Transform* here) {
    for (int g = 0; g < kSpaceGroups; ++g) {
        eng::GameObject* groupObject = Point(("SpaceGroup" + std::to_string(g + 1)).c_str(), here, {});
        auto* group = groupObject->AddComponent<ParkingSpaceGroup>();
        // One parent for the three grey covers, so that a whole group is closed or opened by
        // switching a single object. It starts shown.
        eng::GameObject* mask = Point("LockMask", groupObject->transform(), {});
        for (int s = 0; s < kSpacesPerGroup; ++s) {
            const int index = g * kSpacesPerGroup + s;
            const Vector3 at = SpacePlace(index);
            // A parked car faces away from the lane it came from.
            const float facing = at.z > 0.0f ? 0.0f : 180.0f;
            const std::string name = "Space" + std::to_string(index + 1);
            group->lstParkingSpace.emplace_back(
                Cell(name.c_str(), groupObject->transform(), at, {0.0f, facing, 0.0f}));
            // The line marks the space's east edge, half a step from its centre. The cover below
            // it in the code lies slightly higher, at 0.12 against 0.1, so that it shows on top.
            ShapeObject(("Line" + std::to_string(index + 1)).c_str(), groupObject->transform(), Shape::Box,
                        {at.x + kSpaceStep * 0.5f, 0.1f, at.z}, {0.08f, 0.02f, 2.2f},
                        Color(0.95f, 0.95f, 0.95f, 1.0f));
            ShapeObject(("Closed" + std::to_string(index + 1)).c_str(), mask->transform(), Shape::Box,
                        {at.x, 0.12f, at.z}, {kSpaceStep, 0.04f, 2.2f}, Color(0.35f, 0.35f, 0.38f, 1.0f));
        }
        group->lockMasks = mask;
        lot.lstSpaceGroups.emplace_back(group);
    }
}

// Builds the lot's locked slab, its hidden built part with spaces and gates, the route cells and
// the first car. The route cells hang under the lot itself, so they stay active while the built
// part is hidden.
void BuildParkingLot(NewFactoryParts& parts) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::Parking);
    eng::GameObject* areaObject = eng::GameObject::Create("ParkingArea", parts.root->transform());
    areaObject->transform()->SetPosition(place.center);
    auto* area = areaObject->AddComponent<ParkingArea>();
    eng::GameObject* lotObject = eng::GameObject::Create("ParkingLot", areaObject->transform());
    auto* lot = lotObject->AddComponent<ParkingLot>();
    eng::Transform* here = lotObject->transform();
    lot->cameraCenter = Point("CameraCenter", here, {})->transform();

    // Unlike the tasting room's block it gets no unlock tag here, as the lot opens with the end of
    // the room's construction and not by a tap.
    eng::GameObject* locked = ShapeObject("Locked", here, Shape::Box, {0.0f, 0.15f, 0.0f},
                                          {11.0f, 0.3f, 6.0f}, Color(0.45f, 0.45f, 0.48f, 1.0f));
    lot->lockMask = locked;
    eng::GameObject* built = Point("Built", here, {});
    eng::GameObject* upgradeTap =
        TapTarget(Tag::BUILIDNGAREA.c_str(), built->transform(), {0.0f, 0.2f, 0.0f}, {12.0f, 0.4f, 7.0f});
    auto* upgradeTag = upgradeTap->AddComponent<BuildingTag>();
    upgradeTag->areaType = BAreaType::Parking;
    upgradeTag->buildingId = ParkingLot::kBuildingId;
    built->SetActive(false);
    lot->normal = built;
    BuildSpaceGroups(*lot, built->transform());

    // Two looks of the lot, each with its entry gate in the east and its exit gate in the west.
    auto gates = eng::AnimatorController::FromJson(kGateController, "ParkingGate");
    // The gate posts stand at x 6.5 and -7.5, the same as the CartEnter and CartLeave cells, and
    // at z -1.2, just beside the road. Moving a gate means moving its cell as well.
    for (int stage = 0; stage < 2; ++stage) {
        eng::GameObject* stageObject =
            Point(("Stage" + std::to_string(stage + 1)).c_str(), built->transform(), {});
        const Color colour = stage == 0 ? Color(0.9f, 0.8f, 0.2f, 1.0f) : Color(0.95f, 0.5f, 0.15f, 1.0f);
        const float height = stage == 0 ? 1.0f : 1.6f;
        eng::GameObject* enter = ShapeObject("EnterGate", stageObject->transform(), Shape::Box,
                                             {6.5f, height * 0.5f, -1.2f}, {0.2f, height, 0.2f}, colour);
        eng::GameObject* leave = ShapeObject("LeaveGate", stageObject->transform(), Shape::Box,
                                             {-7.5f, height * 0.5f, -1.2f}, {0.2f, height, 0.2f}, colour);
        stageObject->SetActive(false);
        // The order matters in this list: the stage object, then the entry gate's animator, then
        // the exit gate's.
        lot->lstLvMsgs.push_back({stageObject, Animated(enter, gates), Animated(leave, gates)});
    }

    // The road along the lot: cars come from the east, wait in front of the entry, drive west along the lane
    // between the rows, and leave to the west; an angry car turns off south before the entry.
    lot->cartStart = Cell("CartStart", here, {40.0f, 0.0f, 0.0f});
    // Shares its x of 9.0 with AngryLeave1, so a car that gives up here turns straight south
    // without reaching the gate.
    lot->cartWaitStart = Cell("CartWait", here, {9.0f, 0.0f, 0.0f});
    lot->cartEnter = Cell("CartEnter", here, {6.5f, 0.0f, 0.0f});
    lot->cartLeave = Cell("CartLeave", here, {-7.5f, 0.0f, 0.0f});
    lot->cartLeaveNormals.emplace_back(Cell("LeaveNormal1", here, {-10.0f, 0.0f, 0.0f}));
    lot->cartLeaveNormals.emplace_back(Cell("LeaveNormal2", here, {-30.0f, 0.0f, 0.0f}));
    lot->angryLeavePaths.emplace_back(Cell("AngryLeave1", here, {9.0f, 0.0f, -5.0f}));
    lot->angryLeavePaths.emplace_back(Cell("AngryLeave2", here, {-30.0f, 0.0f, -5.0f}));
    // 70 long and centred at x 5, the strip runs from -30 to 40, exactly from LeaveNormal2 to
    // CartStart. Moving either end cell means changing the length and the centre.
    ShapeObject("Road", here, Shape::Box, {5.0f, 0.03f, 0.0f}, {70.0f, 0.02f, 1.6f},
                Color(0.25f, 0.25f, 0.27f, 1.0f));

    eng::GameObject* carts = Point("Carts", here, {});
    lot->cartTemplate = eng::Templates::Find(kCartTemplate);
    // The lot keeps both the template, for making further cars, and this first live copy. If no
    // copy could be made, cartPrefab is null.
    eng::GameObject* first = eng::Instantiate(lot->cartTemplate, carts->transform());
    lot->cartPrefab = first ? first->GetComponent<ParkingCart>() : nullptr;
    area->lstBuildings.emplace_back(lot);
}

// Sets up the manager with both templates and one live copy of each, placed under the manager's
// own object. A copy that could not be made leaves its pointer null.
void BuildVisitorPools(NewFactoryParts& parts) {
    eng::GameObject* pools = eng::GameObject::Create("VisitorMgr", parts.root->transform());
    auto* manager = pools->AddComponent<VisitorMgr>();
    manager->visitorTemplate = eng::Templates::Find(kVisitorTemplate);
    manager->followerTemplate = eng::Templates::Find(kFollowerTemplate);
    eng::GameObject* visitor = eng::Instantiate(manager->visitorTemplate, pools->transform());
    eng::GameObject* follower = eng::Instantiate(manager->followerTemplate, pools->transform());
    manager->visitor = visitor ? visitor->GetComponent<Visitor>() : nullptr;
    manager->follower = follower ? follower->GetComponent<Follower>() : nullptr;
}

}  // namespace

// Only the first call has a fixed place, ahead of the two builders that look templates up.
void BuildNewTastingAndParking(NewFactoryParts& parts) {
    RegisterTemplates();
    BuildTastingRoom(parts);
    BuildParkingLot(parts);
    BuildVisitorPools(parts);
}

}  // namespace scenes
