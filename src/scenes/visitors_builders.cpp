/*
 * Builds the Head Factory's visitor side from plain shapes: the tasting room, the parking lot with
 * its road and spawner, the bus and the walking manager. Visitors, companions and cars are
 * registered as templates, which the spawner, the cars and the bus look up by name. The room and
 * the lot share one route manager, which holds the queues, seats, spaces and exits, and each links
 * itself to the hub and to the other if that one is already there. The bus comes after them, since
 * it needs a registered template and the spawner.
 */
#include "scenes/visitors_builders.h"

#include <string>

#include "economy/jingli.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/save/data_mgr.h"
#include "head_factory/visitors/bus.h"
#include "head_factory/visitors/men.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/qiche.h"
#include "head_factory/visitors/shangdianluxian.h"
#include "head_factory/visitors/shengcheng.h"
#include "head_factory/visitors/tingche.h"
#include "head_factory/visitors/youke.h"
#include "new_factory/new_factory_areas.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/screen_widgets.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

// The cars on the parking are counted on this layer.
constexpr int kCarCheckLayer = 12;
// Points 0 to 11 are for waiting, 12 is the ticket point, 13 the gate, and 14 to 16 lead on to the
// seats. BuildRoute places them by these same indices.
constexpr int kQueuePoints = 17;
constexpr int kSpaces = 18;
constexpr int kCarQueuePoints = 17;

const Color kVisitorColours[kVisitorLooks] = {
    Color(0.95f, 0.45f, 0.35f, 1.0f), Color(0.35f, 0.6f, 0.95f, 1.0f), Color(0.55f, 0.85f, 0.4f, 1.0f),
    Color(0.85f, 0.5f, 0.9f, 1.0f)};
// Car loops over seven looks and reads one colour for each, so the table and that loop must change
// together.
const Color kCarColours[7] = {Color(0.85f, 0.2f, 0.2f, 1.0f),   Color(0.2f, 0.45f, 0.85f, 1.0f),
                              Color(0.95f, 0.8f, 0.2f, 1.0f),   Color(0.25f, 0.7f, 0.35f, 1.0f),
                              Color(0.95f, 0.95f, 0.95f, 1.0f), Color(0.2f, 0.2f, 0.24f, 1.0f),
                              Color(0.6f, 0.35f, 0.8f, 1.0f)};

// Both states loop until the trigger named after the other one fires, so the chef keeps cooking
// until told to idle.
constexpr const char* kChefController = R"({"name": "Chef",
 "parameters": [{"name": "Cook", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"}],
 "layers": [{"name": "Base Layer", "defaultState": "Idle",
   "states": [{"name": "Idle", "length": 1.0, "loop": true,
               "transitions": [{"to": "Cook", "conditions": [{"parameter": "Cook", "mode": "If"}]}]},
              {"name": "Cook", "length": 1.0, "loop": true,
               "transitions": [{"to": "Idle", "conditions": [{"parameter": "Idle", "mode": "If"}]}]}]}]})";

// The bus stands at its stop for its arrival, waits, and drives off when Bus_Progress is 1.
constexpr const char* kBusController = R"({"name": "Bus",
 "parameters": [{"name": "Bus_Progress", "type": "Int", "default": 0}],
 "layers": [{"name": "Base Layer", "defaultState": "Arrive",
   "states": [{"name": "Arrive", "length": 3.0, "events": [{"time": 1.0, "function": "Bus_Arrive"}],
               "transitions": [{"to": "Wait", "hasExitTime": true, "exitTime": 1.0}]},
              {"name": "Wait", "length": 1.0, "loop": true,
               "transitions": [{"to": "Leave", "conditions": [{"parameter": "Bus_Progress", "mode": "Equals",
                                                               "threshold": 1}]}]},
              {"name": "Leave", "length": 3.0, "events": [{"time": 1.0, "function": "BusQuit"}]}]}]})";

// Darkens the colour and keeps its alpha: red 0.85, 0.2, 0.2 at a factor of 0.75 becomes 0.6375,
// 0.15, 0.15.
Color Shade(Color colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// Null when there is no hub or the hub has no scene; the builders then create their objects
// without a parent.
eng::Transform* SceneRoot(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    return hub ? hub->Scene.get() : nullptr;
}

// The one route manager of the visitors, made by whichever builder comes first.
shangdianluxian* Routes(HeadFactoryParts& parts) {
    // The search goes by name under the scene root, so the name here and in Create below must stay
    // equal. Without a root there is nothing to search and each call makes a new manager, so
    // sharing depends on the hub's scene being set.
    eng::Transform* root = SceneRoot(parts);
    if (root)
        if (eng::Transform* found = root->Find("shangdianluxian"))
            return found->gameObject()->GetComponent<shangdianluxian>();
    eng::GameObject* go = eng::GameObject::Create("shangdianluxian", root);
    return go->AddComponent<shangdianluxian>();
}

// Pairs a place with its switch. An open point is free to be taken; the rotation is the way a
// figure or car should face there.
weizhikaiguan RoutePoint(const char* name, eng::Transform* parent, Vector3 local, bool open,
                         Vector3 euler = {}) {
    eng::GameObject* point = Point(name, parent, local);
    point->transform()->SetLocalRotation(eng::Quaternion::Euler(euler));
    return {point->transform(), open};
}

// Gives a figure or car its path walking. The strong acceleration makes it start almost at once: a
// car with speed 8 gets there in about 0.2 seconds.
eng::GameObject* WithAgent(eng::GameObject* go, float speed) {
    auto* agent = go->AddComponent<eng::NavMeshAgent>();
    agent->SetSpeed(speed);
    agent->SetAngularSpeed(720.0f);
    agent->SetAcceleration(40.0f);
    return go;
}

// A small emoji ball over a figure, hidden.
eng::GameObject* EmojiBall(const char* name, eng::Transform* parent, float height, Color colour) {
    eng::GameObject* ball =
        ShapeObject(name, parent, Shape::Sphere, {0.0f, height, 0.0f}, {0.45f, 0.45f, 0.45f}, colour);
    // Hidden from the start; the owner switches the ball on when there is something to show.
    ball->SetActive(false);
    return ball;
}

// Children in the order the visitor reads them: 0 "Plane", 1 "Emoji", 2 and 3 the marker's places, then the
// marker and the body.
eng::GameObject* Visitor(int look) {
    // A new child belongs after the body: one put in earlier would shift the indices by which the
    // others are read.
    eng::GameObject* root = eng::GameObject::Create("Visitor" + std::to_string(look));
    ShapeObject("Plane", root->transform(), Shape::Cylinder, {}, {0.7f, 0.02f, 0.7f},
                Color(0.1f, 0.1f, 0.1f, 0.5f));
    EmojiBall("Emoji", root->transform(), 2.3f, Color(1.0f, 0.85f, 0.2f, 1.0f));
    Point("QueueMark", root->transform(), {-0.7f, 0.0f, 0.0f});
    Point("SeatMark", root->transform(), {-0.8f, 0.0f, -0.3f});
    // Stands behind and to the left of the visitor, and moves along as its child.
    eng::GameObject* marker = Point("Follow", root->transform(), {-0.7f, 0.0f, -0.7f});
    ShapeObject("Body", root->transform(), Shape::Capsule, {0.0f, 0.9f, 0.0f}, {0.6f, 1.8f, 0.6f},
                kVisitorColours[look % kVisitorLooks]);
    // The template carries the component and its agent, so each copy is ready to walk once it is
    // placed.
    auto* visitor = root->AddComponent<youke>();
    visitor->weizhi1 = marker;
    WithAgent(root, youke::kSpeed);
    return root;
}

// One object with four bodies, so a single template serves every companion; the user of a copy
// switches one body on.
eng::GameObject* Companion() {
    eng::GameObject* root = eng::GameObject::Create("Companion");
    ShapeObject("Plane", root->transform(), Shape::Cylinder, {}, {0.6f, 0.02f, 0.6f},
                Color(0.1f, 0.1f, 0.1f, 0.5f));
    auto* companion = root->AddComponent<youke1>();
    for (int look = 0; look < 4; ++look) {
        // The shift by two gives a companion another colour than the visitor of the same number:
        // with four looks, companion 0 takes colour 2 and companion 3 takes colour 1. The darker
        // shade and smaller body set it apart too.
        const Color colour = kVisitorColours[(look + 2) % kVisitorLooks];
        eng::GameObject* body =
            ShapeObject(("Look" + std::to_string(look)).c_str(), root->transform(), Shape::Capsule,
                        {0.0f, 0.7f, 0.0f}, {0.5f, 1.4f, 0.5f}, Shade(colour, 0.8f));
        body->SetActive(false);
        // The position in this list is the look's number.
        companion->youkeAN.emplace_back(body);
    }
    WithAgent(root, youke::kSpeed);
    return root;
}

// Holds all seven looks, hidden, together with the collider, door, emoji and check point they
// share. A copy shows no body until one look is switched on.
eng::GameObject* Car() {
    eng::GameObject* root = eng::GameObject::Create("qiche");
    root->SetTag("che");
    auto* body = root->AddComponent<eng::BoxCollider>();
    body->SetSize({1.8f, 1.4f, 3.6f});
    // Half the collider's height, so the box stands on the ground and reaches from 0 to 1.4.
    body->SetCenter({0.0f, 0.7f, 0.0f});
    auto* car = root->AddComponent<qiche>();
    // Seven looks: a body box under a cabin box.
    for (int look = 0; look < 7; ++look) {
        // Body and cabin hang under one empty object, so a single switch shows or hides the whole
        // look.
        eng::GameObject* shape = Point(("Look" + std::to_string(look)).c_str(), root->transform(), {});
        // The body ends at y 0.8 and the cabin starts at 0.775, so the two overlap slightly and no
        // gap shows.
        ShapeObject("Body", shape->transform(), Shape::Box, {0.0f, 0.45f, 0.0f}, {1.8f, 0.7f, 3.6f},
                    kCarColours[look]);
        ShapeObject("Cabin", shape->transform(), Shape::Box, {0.0f, 1.05f, -0.2f}, {1.5f, 0.55f, 1.9f},
                    Shade(kCarColours[look], 0.75f));
        shape->SetActive(false);
        car->cheobj.emplace_back(shape);
    }
    // The body is 0.9 wide on each side, so a point at 1.6 is 0.7 clear of the car on its left.
    car->che = Point("Door", root->transform(), {-1.6f, 0.0f, 0.0f});
    car->getOffTrans = Point("GetOff", root->transform(), {-1.6f, 0.0f, 0.6f})->transform();
    car->Emoji = EmojiBall("Emoji", root->transform(), 2.2f, Color(1.0f, 0.85f, 0.2f, 1.0f));
    car->emojiAngry = EmojiBall("Angry", root->transform(), 2.2f, Color(0.95f, 0.15f, 0.1f, 1.0f));
    eng::GameObject* check = Point("CheckPoint", root->transform(), {});
    // The check point has its own layer, while the car's large collider stays off it. The gate's
    // counter looks at this layer alone and so finds one collider for each car.
    check->SetLayer(kCarCheckLayer);
    check->AddComponent<eng::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    car->checkPoint = check;
    // The companion template has to be registered before a car is built; RegisterTemplates puts it
    // first.
    car->youke2 = eng::Templates::Find(kCompanionTemplate);
    WithAgent(root, 8.0f);
    return root;
}

// Called by both BuildTastingRoom and BuildParking so that either may come first. The same names
// are then registered twice, which must stay harmless.
void RegisterTemplates() {
    eng::Templates::Register(kCompanionTemplate, [] { return Companion(); });
    for (int look = 0; look < kVisitorLooks; ++look)
        eng::Templates::Register("HeadFactory/Visitor" + std::to_string(look),
                                 [look] { return Visitor(look); });
    // The car builder looks up the companion by name when it runs, not when it is registered.
    eng::Templates::Register(kVisitorCarTemplate, [] { return Car(); });
    // The handbook's customers come in these looks, named after their rows' models.
    if (const GameData* root = DataMgr::gd())
        for (const Collectionmsg& row : root->collectionCustomer)
            eng::Templates::Register("Model/" + row.model,
                                     [look = (row.Id + kVisitorLooks - 1) % kVisitorLooks, name = row.model] {
                                         // The look was worked out from the row's number: with
                                         // four looks, rows 1 to 4 give 0 to 3 and row 5 starts
                                         // again at 0. Look and name are held by value, so the
                                         // builder does not depend on the row still being there.
                                         eng::GameObject* visitor = Visitor(look);
                                         visitor->SetName(name);
                                         return visitor;
                                     });
}

// A desk's progress bar on a small world canvas, hidden.
eng::Slider* DeskBar(const char* name, eng::Transform* parent, Vector3 local) {
    eng::GameObject* anchor = Point(name, parent, local);
    eng::GameObject* canvas = WorldCanvas("Canvas", anchor->transform(), {120.0f, 24.0f});
    auto* bar = eng::ui::CreateObject("Slider", canvas->transform())->AddComponent<eng::Slider>();
    Rect(bar->gameObject())->SetSizeDelta({120.0f, 24.0f});
    // Just the slider is hidden, while its anchor and canvas stay active, so switching the
    // slider's own object on is enough to show it.
    bar->gameObject()->SetActive(false);
    return bar;
}

std::shared_ptr<const eng::AnimatorController> Controller(const char* json, const char* name) {
    return eng::AnimatorController::FromJson(json, name);
}

// Route r (1..3) of the room: a queue of 17 points from the south up to the desk, the gate 0.6 past the
// ticket point, and a seat list of 6 (route 1: 9, its last the common exit by the bus stop).
void BuildRoute(shangdianluxian& routes, pinchang& room, eng::Transform* root, int route) {
    // Lanes stand 4 apart: x is -4, 0 and 4 for routes 1, 2 and 3.
    const float x = -4.0f + 4.0f * static_cast<float>(route - 1);
    // The lists are appended to and indexed by position, so they must be empty here and each route
    // may be built once.
    RoutePoints& queue = routes.Queue(route);
    RoutePoints& seats = routes.Seats(route);
    const std::string tag = std::to_string(route);
    // The lane adds no offset of its own, so the positions below count from the centre of the
    // root, which BuildTastingRoom puts at the room.
    eng::Transform* lane = Point(("Route" + tag).c_str(), root, {})->transform();
    for (int i = 0; i < kQueuePoints; ++i) {
        // Entries 0 to 12 run one unit apart from z -15 to -3. Entries 13 to 16 continue in steps
        // of 0.6: -2.4, -1.8, -1.2 and -0.6, and the last lies exactly on seat point 0.
        float z = 0.0f;
        if (i <= 12)
            z = -15.0f + 1.0f * static_cast<float>(i);  // entries 0..12, the ticket point last
        else
            z = -3.0f + 0.6f * static_cast<float>(i - 12);  // the gate and the way to the seats
        queue.push_back(RoutePoint(("Q" + std::to_string(i)).c_str(), lane, {x, 0.0f, z}, true));
    }
    const int seatCount = route == 1 ? 9 : 6;
    for (int i = 0; i < seatCount; ++i) {
        // The straight line serves points 0 to 3, at z -0.6, 0.1, 0.8 and 1.5. The later ones are
        // overwritten below.
        Vector3 at{x, 0.0f, -0.6f + 0.7f * static_cast<float>(i)};
        Vector3 facing{};
        // Point 4 is the seat itself, beside the lane and in front of the table at z 2.5. On route
        // 3 it is turned a quarter to the left.
        if (i == 4) {
            at = {x + 1.2f, 0.0f, 1.5f};
            facing = route == 3 ? Vector3(0.0f, -90.0f, 0.0f) : Vector3::zero;
        }
        // The way out leads round the other side of the seat, so a leaving visitor does not cross
        // the one coming in.
        if (i == 5) at = {x + 2.0f, 0.0f, 0.2f};
        // From here on the places are fixed and do not depend on the lane. Route 1 alone has
        // points beyond 5, so the shared way to the exit is made once.
        if (i == 6) at = {7.5f, 0.0f, -1.0f};
        if (i == 7) at = {7.5f, 0.0f, -3.0f};
        if (i == shangdianluxian::kExit) at = {8.0f, 0.0f, -5.0f};
        // The seat is the desk's to open; the rest start open.
        seats.push_back(RoutePoint(("S" + std::to_string(i)).c_str(), lane, at, i != 4, facing));
    }
    // Desk and chef.
    ShapeObject("Desk", lane, Shape::Box, {x + 1.0f, 0.5f, -3.6f}, {1.0f, 1.0f, 0.6f},
                Color(0.55f, 0.35f, 0.2f, 1.0f));
    ShapeObject("Table", lane, Shape::Box, {x + 1.2f, 0.4f, 2.5f}, {1.2f, 0.8f, 0.8f},
                Color(0.92f, 0.9f, 0.85f, 1.0f));
    eng::GameObject* chef = ShapeObject("Chef", lane, Shape::Capsule, {x + 1.2f, 0.9f, 3.4f},
                                        {0.6f, 1.8f, 0.6f}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The animator sits on the chef, and the room keeps it in the field that belongs to this
    // route.
    auto* chefAnimator = chef->AddComponent<eng::Animator>();
    chefAnimator->SetController(Controller(kChefController, "Chef"));
    (route == 1 ? room.chef01 : route == 2 ? room.chef02 : room.chef03) = chefAnimator;
    // Each route has its own list of bars; the reference lets the lines below fill whichever one
    // it is.
    std::vector<eng::Ref<eng::Slider>>& bars = route == 1   ? routes.jindu
                                               : route == 2 ? routes.jindu2
                                                            : routes.jindu3;
    bars.emplace_back(DeskBar("TicketBar", lane, {x + 1.0f, 2.2f, -3.6f}));
    // An empty entry keeps the tasting bar at index 2, after the ticket bar at 0. Readers of the
    // list must expect nothing at index 1.
    bars.emplace_back();
    bars.emplace_back(DeskBar("TastingBar", lane, {x + 1.2f, 2.6f, 2.5f}));
    (route == 1   ? routes.biaoqing
     : route == 2 ? routes.biaoqing2
                  : routes.biaoqing3) = EmojiBall("TastingEmoji", lane, 2.4f, Color(1.0f, 0.6f, 0.8f, 1.0f));
    // Both emoji lists get one ball for each route. As the routes are built in the order 1, 2, 3,
    // route r is found at index r - 1.
    routes.EmojiList.emplace_back(EmojiBall("IdleEmoji", lane, 1.9f, Color(0.7f, 0.7f, 1.0f, 1.0f)));
    routes.Emoji2List.emplace_back(EmojiBall("BlockedEmoji", lane, 2.1f, Color(1.0f, 0.4f, 0.2f, 1.0f)));
    // EmojiBall takes a height and no other offset, so the two balls are moved over the desk
    // afterwards.
    routes.EmojiList.back()->transform()->SetLocalPosition({x + 1.0f, 1.9f, -3.6f});
    routes.Emoji2List.back()->transform()->SetLocalPosition({x + 1.0f, 2.1f, -3.6f});
}

}  // namespace

// Sets up the area, the room in its locked and open forms, the three routes and the door, and
// links the room to the hub last. The order inside matters for the route manager, which is moved
// to the room before any lane is built under it.
void BuildTastingRoom(HeadFactoryParts& parts) {
    RegisterTemplates();
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Tasting);
    eng::Transform* scene = SceneRoot(parts);
    shangdianluxian* routes = Routes(parts);
    // The queue and seat points become children of this object and so move with it. The parking's
    // points hang under the lot, so it does not matter to them if the lot was built first.
    routes->transform()->SetPosition(place.center);

    eng::GameObject* areaObject = eng::GameObject::Create("TastingArea", scene);
    areaObject->transform()->SetPosition(place.center);
    auto* area = areaObject->AddComponent<TastingArea>();
    eng::GameObject* root = eng::GameObject::Create("pinchang", areaObject->transform());
    auto* room = root->AddComponent<pinchang>();
    // Gives the list exactly four entries, so an index from 0 to 3 is valid from the start.
    room->niuLV.assign(4, 0);
    room->cameraCenter = Point("CameraCenter", root->transform(), {})->transform();
    room->fxTrans = Point("Fx", root->transform(), {})->transform();
    room->buildCanvasTrans = Point("CountdownAnchor", root->transform(), {0.0f, 4.0f, 0.0f})->transform();
    TapTarget("pinchang", root->transform(), {0.0f, 1.5f, 0.0f}, {12.0f, 3.0f, 10.0f});
    // The locked room: a grey block with the unlock tap on it.
    eng::GameObject* locked = ShapeObject("Locked", root->transform(), Shape::Box, {0.0f, 1.0f, 0.0f},
                                          {10.0f, 2.0f, 8.0f}, Color(0.55f, 0.55f, 0.58f, 1.0f));
    // Tells a tap on the locked block apart from one on the room by its tag.
    locked->SetTag("jiesuopinchang");
    auto* unlockTap = locked->AddComponent<eng::BoxCollider>();
    unlockTap->SetSize({10.0f, 2.0f, 8.0f});
    room->tasteRoom = unlockTap;
    // The block is held both as the room's locked form and in the list of objects to hide, so the
    // two refer to one object.
    room->gangjian2 = locked;
    room->hideObjs.emplace_back(locked);
    eng::GameObject* open = Point("Open", root->transform(), {});
    room->gangjian1 = open;
    // Rooms of levels 1, 2 and 3: back walls that widen with the level.
    for (int level = 0; level < 3; ++level) {
        // The width is 6, 9 and 12 for levels 1, 2 and 3, and a level's wall is found at index
        // level - 1. All start hidden.
        eng::GameObject* walls = ShapeObject(
            ("Room" + std::to_string(level + 1)).c_str(), open->transform(), Shape::Box, {0.0f, 1.2f, 4.6f},
            {6.0f + 3.0f * static_cast<float>(level), 2.4f, 0.4f}, Color(0.95f, 0.75f, 0.85f, 1.0f));
        walls->SetActive(false);
        room->fangjian.emplace_back(walls);
    }
    routes->pinchang = room;
    // Routes are built in rising order, because the emoji lists are indexed by it.
    for (int route = 1; route <= shangdianluxian::kRoutes; ++route)
        BuildRoute(*routes, *room, routes->transform(), route);

    // The door into the room opens for whoever passes.
    eng::GameObject* door = ShapeObject("Door", root->transform(), Shape::Box, {0.0f, 1.0f, -5.2f},
                                        {9.0f, 2.0f, 0.2f}, Color(0.6f, 0.4f, 0.3f, 0.6f));
    auto* doorZone = door->AddComponent<eng::BoxCollider>();
    // As a trigger the zone reports who passes and does not block the way. It is a unit deep,
    // against 0.2 for the door, so it notices a figure before it touches the door.
    doorZone->SetIsTrigger(true);
    doorZone->SetSize({9.0f, 2.0f, 1.0f});
    door->AddComponent<men>();

    area->lstBuildings.emplace_back(room);
    // The room and the lot need each other but may be built in either order. The one built second
    // finds the first through the hub and makes the link; BuildParking ends with the same step.
    if (shuju* hub = parts.hub.get()) {
        hub->pinchang = room;
        if (tingche* parking = hub->tc.get()) room->Parking = parking;
    }
}

// Sets up the lot with its spaces, plates and sheds, the road with queue and exits, the counting
// gate and the spawner. Spaces and road points go into the shared route manager, while the plates
// and zones belong to the lot.
void BuildParking(HeadFactoryParts& parts) {
    RegisterTemplates();
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Parking);
    eng::Transform* scene = SceneRoot(parts);
    shangdianluxian* routes = Routes(parts);

    eng::GameObject* areaObject = eng::GameObject::Create("ParkingArea", scene);
    areaObject->transform()->SetPosition(place.center);
    auto* area = areaObject->AddComponent<ParkingArea>();
    eng::GameObject* root = eng::GameObject::Create("tingche", areaObject->transform());
    auto* parking = root->AddComponent<tingche>();
    // Three entries, so an index from 0 to 2 is valid from the start.
    parking->niuLV.assign(3, 0);
    parking->tc = routes;
    parking->cameraCenter = Point("CameraCenter", root->transform(), {})->transform();
    TapTarget("tingche", root->transform(), eng::Vector3::zero, {30.0f, 1.0f, 12.0f});

    // 18 spaces in two rows of nine, facing the road; a group of three per space level.
    eng::Transform* spaces = Point("Spaces", root->transform(), {})->transform();
    for (int i = 0; i < kSpaces; ++i) {
        // Space 13, for example, is in row 1 and column 4, which puts it at x 0 and z 3.
        const int row = i / 9;
        const float x = -12.0f + 3.0f * static_cast<float>(i % 9);
        const float z = row == 0 ? -2.0f : 3.0f;
        routes->tingche.push_back(RoutePoint(("Space" + std::to_string(i)).c_str(), spaces, {x, 0.0f, z},
                                             true, {0.0f, 0.0f, 0.0f}));
    }
    // A level's plate is centred on the middle one of its three spaces. Level 1 covers spaces 0 to
    // 2 at x -12, -9 and -6, so it lies at -9; levels 2 and 3 lie at 0 and 9, and level 4 starts
    // the second row at -9 again.
    for (int level = 0; level <= 6; ++level) {
        // Level 0: the bare lot; each level after it paints its three spaces.
        const float x = level == 0 ? 0.0f : -12.0f + 3.0f * static_cast<float>(((level - 1) * 3) % 9) + 3.0f;
        const float z = level == 0 ? 0.5f : (level <= 3 ? -2.0f : 3.0f);
        // Three spaces take 9 units, so plates 8.6 wide leave a line of 0.4 between neighbours.
        const Vector3 size = level == 0 ? Vector3(28.0f, 0.02f, 0.3f) : Vector3(8.6f, 0.03f, 4.2f);
        // The open and closed plates of a level share one place and are both left active here. The
        // two lists run in step, with the level as index.
        eng::GameObject* open = ShapeObject(("Open" + std::to_string(level)).c_str(), spaces, Shape::Box,
                                            {x, 0.02f, z}, size, Color(0.9f, 0.9f, 0.92f, 1.0f));
        eng::GameObject* closed = ShapeObject(("Closed" + std::to_string(level)).c_str(), spaces, Shape::Box,
                                              {x, 0.02f, z}, size, Color(0.4f, 0.4f, 0.42f, 1.0f));
        parking->tingchewei.emplace_back(open);
        parking->tingchewei0.emplace_back(closed);
    }
    // Seven places from x -12 to 12, each with a small and a large shed under the same index in
    // the two lists. Both are hidden, and showing both at once would put one inside the other.
    for (int i = 0; i < 7; ++i) {
        const Vector3 at{-12.0f + 4.0f * static_cast<float>(i), 2.2f, 5.5f};
        eng::GameObject* small =
            ShapeObject("Shed", spaces, Shape::Box, at, {3.0f, 0.2f, 2.0f}, Color(0.3f, 0.5f, 0.7f, 1.0f));
        eng::GameObject* large = ShapeObject("ShedLarge", spaces, Shape::Box, at, {3.8f, 0.25f, 2.6f},
                                             Color(0.25f, 0.45f, 0.75f, 1.0f));
        small->SetActive(false);
        large->SetActive(false);
        parking->pengzi1.emplace_back(small);
        parking->pengzi2.emplace_back(large);
    }
    // The two zones stand in the same place; the red one shows first and the green one is switched
    // on in its stead.
    parking->LockZone = ShapeObject("LockZone", root->transform(), Shape::Box, {0.0f, 0.3f, 0.0f},
                                    {4.0f, 0.6f, 1.0f}, Color(0.8f, 0.25f, 0.25f, 1.0f));
    parking->UnlockZone = ShapeObject("UnlockZone", root->transform(), Shape::Box, {0.0f, 0.3f, 0.0f},
                                      {4.0f, 0.6f, 1.0f}, Color(0.25f, 0.8f, 0.35f, 1.0f));
    parking->UnlockZone->SetActive(false);
    // Until the lot is bought a flat cover hides its spaces (cars may still stand on it); the cover's target
    // encloses the lot's own.
    parking->lockMask = ShapeObject("lockMask", root->transform(), Shape::Box, {0.0f, 0.1f, 0.0f},
                                    {28.0f, 0.2f, 11.0f}, Color(0.3f, 0.3f, 0.3f, 1.0f));
    UnlockTapTarget(parking->lockMask->transform(), {0.0f, 0.1f, 0.0f}, {30.4f, 1.6f, 12.4f},
                    BAreaType::Parking, tingche::kBuildingId);
    parking->dangqianchewei = SceneLabel("Spaces", root->transform(), {-16.0f, 2.0f, 0.0f}, "0");
    parking->dangqian = SceneLabel("Cars", root->transform(), {-16.0f, 3.5f, 0.0f}, "0");

    // The road south of the lot: queue entries 0..15 from the east, the gate at the lot's entrance, the exit
    // to the west. Every switch starts on (free); the gate is the route manager's.
    eng::Transform* road = Point("Road", root->transform(), {})->transform();
    ShapeObject("Tarmac", road, Shape::Box, {0.0f, 0.01f, -8.0f}, {70.0f, 0.02f, 3.0f},
                Color(0.25f, 0.25f, 0.27f, 1.0f));
    for (int i = 0; i < kCarQueuePoints; ++i) {
        // The queue runs west along the road in steps of 2.6, from x 34 at entry 0 to -5 at entry
        // 15. The gate then lies at -8 and off the road, nearer the lot.
        const Vector3 at = i < shangdianluxian::kCarGate
                               ? Vector3(34.0f - 2.6f * static_cast<float>(i), 0.0f, -8.0f)
                               : Vector3(-8.0f, 0.0f, -6.5f);
        // A turn of -90 degrees makes the cars face west, the way the queue moves.
        routes->chepaidui.push_back(
            RoutePoint(("Queue" + std::to_string(i)).c_str(), road, at, true, {0.0f, -90.0f, 0.0f}));
    }
    // The exits are listed in driving order: first the point at -20, then the one at -32 further
    // out.
    routes->chelikai.push_back(RoutePoint("Exit0", road, {-20.0f, 0.0f, -8.0f}, true));
    routes->chelikai.push_back(RoutePoint("Exit1", road, {-32.0f, 0.0f, -8.0f}, true));

    // The gate counts the cars standing on the lot.
    eng::GameObject* gate = ShapeObject("Gate", root->transform(), Shape::Box, {-8.0f, 0.6f, -5.5f},
                                        {3.0f, 1.2f, 0.3f}, Color(0.9f, 0.8f, 0.2f, 1.0f));
    auto* gateZone = gate->AddComponent<eng::BoxCollider>();
    // Cars have to drive through the gate, so its zone reports them and does not stop them.
    gateZone->SetIsTrigger(true);
    gateZone->SetSize({3.0f, 2.0f, 2.0f});
    auto* counter = gate->AddComponent<men1>();
    counter->tc = parking;
    counter->kaiguan = true;
    // The layer number becomes a mask with that single bit set: 1 shifted by 12 is 4096. The cars'
    // check points are on this layer.
    counter->checkLayer = 1u << kCarCheckLayer;
    // At z 0.5 the box is centred between the two rows of spaces, which lie at -2 and 3.
    counter->center = Point("CountBox", root->transform(), {0.0f, 0.5f, 0.5f})->transform();
    counter->size = {28.0f, 2.0f, 10.0f};

    // The spawner at the road's east end.
    eng::GameObject* spawnerObject = eng::GameObject::Create("shengcheng", scene);
    // On the road's own line, 4 units east of the first queue entry at x 34, so a new car drives
    // straight into the queue.
    spawnerObject->transform()->SetPosition(place.center + Vector3(38.0f, 0.0f, -8.0f));
    auto* spawner = spawnerObject->AddComponent<shengcheng>();
    spawner->weizhi = routes;
    spawner->tc = parking;
    // Found by name, which works because RegisterTemplates ran at the top of this builder.
    spawner->che = eng::Templates::Find(kVisitorCarTemplate);
    for (int look = 0; look < kVisitorLooks; ++look)
        spawner->variant.push_back(eng::Templates::Find("HeadFactory/Visitor" + std::to_string(look)));
    // Runs in step with the list of looks, one flag each, so it is sized after that list is full.
    spawner->variantCame.assign(spawner->variant.size(), false);

    area->lstBuildings.emplace_back(parking);
    if (shuju* hub = parts.hub.get()) {
        hub->tc = parking;
        // The counterpart of the link in BuildTastingRoom; it takes effect when the room was built
        // first.
        if (pinchang* room = hub->pinchang.get()) room->Parking = parking;
    }
}

// Must follow one of the builders that register templates, since it looks up the companion without
// registering it, and must follow BuildParking, which makes the spawner it reports to.
void BuildVisitorBus(HeadFactoryParts& parts) {
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Tasting);
    eng::GameObject* busObject = eng::GameObject::Create("Bus", SceneRoot(parts));
    // East of the room, its door facing west towards the common exit.
    busObject->transform()->SetPosition(place.center + Vector3(13.0f, 0.0f, -6.0f));
    ShapeObject("Body", busObject->transform(), Shape::Box, {0.0f, 1.3f, 0.0f}, {2.6f, 2.2f, 9.0f},
                Color(0.95f, 0.65f, 0.1f, 1.0f));
    ShapeObject("Chassis", busObject->transform(), Shape::Box, {0.0f, 0.3f, 0.0f}, {2.4f, 0.5f, 8.6f},
                Color(0.2f, 0.2f, 0.22f, 1.0f));
    auto* animator = busObject->AddComponent<eng::Animator>();
    // Arrive runs once for 3 seconds, Wait loops until Bus_Progress equals 1, and Leave follows.
    // The events Bus_Arrive and BusQuit are tied to the code by name, so a rename has to be made
    // in the controller text too.
    animator->SetController(Controller(kBusController, "Bus"));
    auto* bus = busObject->AddComponent<Bus>();
    bus->bus_Ani = animator;
    // With the bus at 13, -6 from the room's centre, this point lies at 11.2, -4, about 3 units
    // east of the common exit at 8, -5.
    eng::GameObject* door = Point("OffPoint", busObject->transform(), {-1.8f, 0.0f, 2.0f});
    door->transform()->SetLocalRotation(eng::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    bus->OffPoint = door->transform();
    bus->customer = eng::Templates::Find(kCompanionTemplate);
    // Switched off once complete, so the bus does not start its arrival until it is wanted.
    busObject->SetActive(false);
    // Without a spawner the bus stays in the scene, switched off, and nothing here keeps hold of
    // it.
    if (shengcheng* spawner = shengcheng::Instance()) spawner->busPrefab = busObject;
}

// Places one figure and the two stops it goes between, one by the tasting room and one by the
// vault. The figure gets no navigation agent, unlike the visitors.
void BuildWalkingManagers(HeadFactoryParts& parts) {
    const HeadFactoryPlace& tasting = HeadFactoryLayoutPlace(HeadFactoryArea::Tasting);
    const HeadFactoryPlace& vault = HeadFactoryLayoutPlace(HeadFactoryArea::Vault);
    eng::Transform* scene = SceneRoot(parts);
    eng::GameObject* stops = eng::GameObject::Create("ManagerStops", scene);
    // The stops' parent is left at its own origin, so the area centres can be given as local
    // positions.
    eng::Transform* first =
        Point("Stop1", stops->transform(), tasting.center + Vector3(-8.0f, 0.0f, 3.0f))->transform();
    eng::Transform* second =
        Point("Stop2", stops->transform(), vault.center + Vector3(5.0f, 0.0f, -3.0f))->transform();
    eng::GameObject* figure = eng::GameObject::Create("jingli", scene);
    // Starts on the second stop, so the first one lies a full walk away.
    figure->transform()->SetPosition(second->position());
    ShapeObject("Body", figure->transform(), Shape::Capsule, {0.0f, 1.0f, 0.0f}, {0.7f, 2.0f, 0.7f},
                Color(0.15f, 0.2f, 0.35f, 1.0f));
    ShapeObject("Tie", figure->transform(), Shape::Box, {0.0f, 1.4f, 0.36f}, {0.15f, 0.5f, 0.05f},
                Color(0.85f, 0.1f, 0.1f, 1.0f));
    eng::GameObject* bubble = EmojiBall("Emoji", figure->transform(), 2.6f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The picture sits two levels below the bubble, first Frame and then Picture, so hiding the
    // bubble hides the picture too.
    eng::GameObject* frame = Point("Frame", bubble->transform(), {});
    eng::GameObject* picture = Point("Picture", frame->transform(), {});
    picture->AddComponent<eng::SpriteRenderer>();
    // Both stops exist by now, and the figure keeps references to them, so moving a stop object
    // moves the walk's end.
    auto* manager = figure->AddComponent<jingli>();
    manager->idTag = 1;
    manager->target = first;
    manager->target2 = second;
    manager->emoji = bubble;
}

}  // namespace scenes
