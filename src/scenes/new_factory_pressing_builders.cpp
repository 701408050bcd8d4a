/*
 * Assembles the pressing hall as a tree of objects and wires the components on them to each other.
 * BuildPressing lays the closed rail first, because each building asks it for the distance at
 * which its arm is at home, then adds the case slots, the buildings, the forklifts and the slope
 * zones. Each building holds a die line, whose pieces ride a conveyor through five trigger zones,
 * and beside it a shelf, a porter and an arm. The code here only sets starting state and
 * references. The figures registered last keep their own references to the area and its buildings
 * and read them on demand.
 */
#include "scenes/new_factory_pressing_builders.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/path_curve.h"
#include "engine/physics/collider.h"
#include "framework/ledger/figure_board.h"
#include "new_factory/curd/die_item.h"
#include "new_factory/curd/die_machine.h"
#include "new_factory/curd/finishing_die.h"
#include "new_factory/curd/mechanical_arm.h"
#include "new_factory/curd/milk_fork_lift.h"
#include "new_factory/curd/pressing_figures.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "new_factory/packing/goods_shelf.h"
#include "scenes/new_factory_builder_parts.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kHall(0.7f, 0.7f, 0.84f, 1.0f);
const Color kRail(0.35f, 0.35f, 0.4f, 1.0f);
const Color kArm(0.95f, 0.55f, 0.2f, 1.0f);
const Color kCase(0.55f, 0.4f, 0.25f, 1.0f);
const Color kCurd(0.98f, 0.9f, 0.5f, 1.0f);
const Color kCheese(0.98f, 0.78f, 0.3f, 1.0f);
const Color kPacked(0.85f, 0.3f, 0.25f, 1.0f);
const Color kMachine(0.45f, 0.5f, 0.6f, 1.0f);
const Color kPorter(0.7f, 0.4f, 0.75f, 1.0f);
const Color kForklift(0.9f, 0.75f, 0.15f, 1.0f);
const Color kLock(0.45f, 0.45f, 0.5f, 1.0f);

constexpr int kBuildings = 2;
// One count serves both rows, so there are as many full-case slots as empty-case slots.
constexpr int kSlots = 3;
constexpr int kMachineSets = 3;
// Shelf lays these out four to a row, so eight makes two full rows.
constexpr int kShelfPlaces = 8;
constexpr int kForklifts = 2;
// The rail's long sides: the slots' arm points on the far one, the buildings' dump points on the near one.
constexpr float kRailFar = 2.4f;
constexpr float kRailNear = -0.4f;
// Must stay beyond the outermost slots at x = -3.4 and 3.4 and the buildings at x = -2 and 2, or
// their arm points would lie off the straight sides of the rail.
constexpr float kRailHalf = 4.2f;

// Built on the first call and then shared by the arms of both buildings, as with the other
// controllers here. The graph has no triggers or transitions, so whoever drives the animator must
// also bring it back to Idle.
std::shared_ptr<const eng::AnimatorController> ArmController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("MechanicalArm");
        b.State("Idle", 1.0f, true);
        b.State("PutDown", 0.6f);
        b.State("PutUp", 0.6f);
        b.State("Dump", 1.0f);
        return b.Build();
    }();
    return controller;
}

// The die line's machines: the cutter cuts four pieces per pressing, the press squeezes one piece per
// pass and the package machine wraps one.
std::shared_ptr<const eng::AnimatorController> CutterController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("DieCutter");
        b.State("Idle", 1.0f, true);
        // Each event is one AddNewFrag call, so the number of events here sets how many pieces a
        // single play of Cutting asks for. The name is a plain string and must match the
        // receiver's exactly.
        b.State("Cutting", 2.0f)
            .Event(0.2f, "AddNewFrag")
            .Event(0.4f, "AddNewFrag")
            .Event(0.6f, "AddNewFrag")
            .Event(0.8f, "AddNewFrag");
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> LumpsController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("DieLumps");
        b.State("Idle", 1.0f, true);
        // Same length as the cutter's Cutting state, so the block of curd and the blade finish
        // together when started together. Change both lengths or neither.
        b.State("Cutting", 2.0f);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> FilterController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("DieFilter");
        b.State("Idle", 1.0f, true);
        b.State("Filter", 1.0f, true);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> PressController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("DiePress");
        b.State("Idle", 1.0f, true);
        // PressLump comes before the state is over, so the piece can change while the press is
        // still in its stroke.
        b.State("Die", 1.2f).Event(0.8f, "PressLump");
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> PackageController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("DiePackage");
        b.State("Idle", 1.0f, true);
        b.State("Package", 1.0f).Event(0.6f, "AddPackaging");
        return b.Build();
    }();
    return controller;
}

// Driven by triggers, unlike the machines' controllers. The AnyState rules let a trigger interrupt
// whatever the worker is doing, and each trigger has the same name as the state it leads to.
// Cutting and Pressing play once and fall back to Idle by themselves, but Watering has no way out
// of its own: the worker keeps at it until another trigger is set.
std::shared_ptr<const eng::AnimatorController> DieWorkerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("DieWorker");
        for (const char* trigger : {"Cutting", "Watering", "Pressing", "Idle"}) b.Trigger(trigger);
        b.AnyState("Cutting").If("Cutting");
        b.AnyState("Watering").If("Watering");
        b.AnyState("Pressing").If("Pressing");
        b.AnyState("Idle").If("Idle");
        b.State("Idle", 1.0f, true);
        b.State("Cutting", 1.0f).Transition("Idle").ExitTime(1.0f);
        b.State("Watering", 1.0f, true);
        b.State("Pressing", 1.0f).Transition("Idle").ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

// One walking controller for both the goods porters and the milk forklifts, so a change to it
// shows on both.
std::shared_ptr<const eng::AnimatorController> WalkerController() {
    static const auto controller = NewFactoryWalkerController("PressingWalker");
    return controller;
}

TransportCase* Slot(const std::string& name, eng::Transform* parent, float x) {
    // The slot's origin is on the far rail line itself, and since the arm point below has no
    // offset from it, an arm travelling the rail passes exactly over the case's stopping place.
    eng::GameObject* go = Point(name.c_str(), parent, {x, 0.0f, kRailFar});
    auto* slot = go->AddComponent<TransportCase>();
    slot->modle =
        ShapeObject("Case", go->transform(), Shape::Box, {0.0f, 0.3f, 0.5f}, {0.8f, 0.6f, 0.7f}, kCase);
    slot->armPoint = NewFactoryCell("ArmPoint", go->transform(), Vector3::zero);
    // Trucks stop 1.4 further out than the arm point, at z = 2.4 + 1.4 = 3.8 in the area's space,
    // which keeps them off the rail.
    slot->truckPoint = NewFactoryCell("TruckPoint", go->transform(), {0.0f, 0.0f, 1.4f});
    return slot;
}

// Along the conveyor's x leg, in the machine's space: the stations a piece passes.
constexpr float kConveyorY = 0.45f;
// The five stations must keep rising in x, since that is the order in which a piece reaches them.
// The closest centres are 0.4 apart and a zone is 0.12 wide, leaving 0.28 clear between
// neighbours; a piece's collider is 0.2 wide, so it cannot touch two zones at once.
constexpr float kFilterX = 0.3f;
constexpr float kWaitX = 0.7f;
constexpr float kPressX = 1.1f;
constexpr float kPackageX = 1.55f;
constexpr float kEndX = 1.95f;
constexpr const char* kDieItemTemplate = "NewFactory/DieItem";

// Registers the recipe for one piece of curd, which BuildDieMachine then looks up under the same
// name. The recipe must stay free of anything belonging to one machine, such as a conveyor,
// because both buildings take their pieces from it.
void RegisterDieItem() {
    eng::Templates::Register(kDieItemTemplate, [] {
        eng::GameObject* go = Point("DieItem", nullptr, Vector3::zero);
        go->SetTag(DieItem::kTag);
        auto* body = go->AddComponent<eng::BoxCollider>();
        body->SetSize({0.2f, 0.2f, 0.2f});
        auto* item = go->AddComponent<DieItem>();
        // The three looks share one spot and stand in the order of the work: raw, pressed, packed.
        // DieItem is handed only their parent, so it can reach them only as children; keep their
        // order and names when changing the shapes.
        eng::GameObject* looks = Point("MilkStatus", go->transform(), Vector3::zero);
        ShapeObject("Curd", looks->transform(), Shape::Box, Vector3::zero, {0.25f, 0.2f, 0.25f}, kCurd);
        ShapeObject("Pressed", looks->transform(), Shape::Box, Vector3::zero, {0.25f, 0.12f, 0.25f}, kCheese);
        ShapeObject("Packed", looks->transform(), Shape::Box, Vector3::zero, {0.28f, 0.15f, 0.28f}, kPacked);
        item->milkStatus = looks->transform();
        return go;
    });
}

FinishingRange* Range(const char* name, eng::Transform* parent, float x) {
    eng::GameObject* go = Point(name, parent, {x, kConveyorY, 0.0f});
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize({0.12f, 0.6f, 0.6f});
    // As a trigger the box reports a passing piece without blocking it. A solid box would stand in
    // the middle of the conveyor.
    box->SetIsTrigger(true);
    return go->AddComponent<FinishingRange>();
}

// Shape and animator sit on the same object, which is why BuildDieMachine can add the event
// components through the animator's gameObject().
eng::Animator* MachinePart(const char* name, eng::Transform* parent, Vector3 at, Vector3 size,
                           std::shared_ptr<const eng::AnimatorController> controller) {
    return Animated(ShapeObject(name, parent, Shape::Box, at, size, kMachine), std::move(controller));
}

DieWorker* Worker(const char* name, eng::Transform* parent, Vector3 at) {
    eng::GameObject* body = WorkerFigure(name, parent, at, kPorter);
    auto* worker = body->AddComponent<DieWorker>();
    worker->actorAnima = Animated(body, DieWorkerController());
    return worker;
}

}  // namespace

// Everything below hangs from one object at z = -2 in the building, so all positions are in the
// machine's space. The conveyor must exist before the first piece, which is given a reference to
// it, and the template must be registered before it is looked up.
DieMachine* BuildDieMachine(eng::Transform* parent) {
    eng::GameObject* go = Point("DieMachine", parent, {0.0f, 0.0f, -2.0f});
    auto* machine = go->AddComponent<DieMachine>();
    for (int s = 0; s < kMachineSets; ++s) {
        // All level sets stand on the same spot and differ only in height. Entry s of
        // lstLvMachines is the set named s + 1, so the order of adding is the order of levels.
        eng::GameObject* setObject =
            Point(("MachineLv" + std::to_string(s + 1)).c_str(), go->transform(), Vector3::zero);
        auto* set = setObject->AddComponent<DieMachineList>();
        // Each level adds 0.15 to the machines' height: the cutter is 0.6, 0.75 and 0.9 high on
        // levels one to three.
        const float grow = 0.15f * static_cast<float>(s);
        set->cuttingMachine = MachinePart("Cutter", setObject->transform(), {0.0f, 0.9f, 0.8f},
                                          {0.9f, 0.6f + grow, 0.7f}, CutterController());
        // Goes on the animated object itself, not on the set, so that it shares the object with
        // the animator whose state carries the AddNewFrag events. The press and the package
        // machine are treated the same way.
        set->cuttingMachine->gameObject()->AddComponent<LumpCuttingEvent>();
        set->filterMachine = MachinePart("Filter", setObject->transform(), {kFilterX, 0.9f, 0.0f},
                                         {0.3f, 0.3f + grow, 0.5f}, FilterController());
        set->pressMachine = MachinePart("Press", setObject->transform(), {kPressX, 1.0f, 0.0f},
                                        {0.5f, 0.6f + grow, 0.6f}, PressController());
        set->pressMachine->gameObject()->AddComponent<FragPressEvent>();
        set->packageMachine = MachinePart("Package", setObject->transform(), {kPackageX, 0.8f, 0.0f},
                                          {0.4f, 0.4f + grow, 0.6f}, PackageController());
        set->packageMachine->gameObject()->AddComponent<PackageEvent>();
        machine->lstLvMachines.emplace_back(set);
    }
    ShapeObject("Conveyor", go->transform(), Shape::Box, {0.9f, 0.25f, 0.0f}, {2.6f, 0.2f, 0.5f}, kRail);
    // The curd under the cutter belongs to the machine and not to a level set, so one block with
    // one animator serves all three levels.
    eng::GameObject* lumps = ShapeObject("CuttingLumps", go->transform(), Shape::Box, {0.0f, 0.5f, 0.8f},
                                         {0.6f, 0.2f, 0.5f}, kCurd);
    machine->cuttingLumps = Animated(lumps, LumpsController());

    // The conveyor runs from under the cutter to the end of the line, where the porter picks up.
    eng::GameObject* pathObject = Point("ConveyorPath", go->transform(), Vector3::zero);
    // The order of the corners is the direction of travel: 0.8 towards the line, then 2.1 along
    // it. The last corner is 0.15 past the centre of the end zone, whose half width is 0.06, so a
    // piece goes right through that zone before the path runs out.
    for (const Vector3 corner : {Vector3(0.0f, kConveyorY, 0.8f), Vector3(0.0f, kConveyorY, 0.0f),
                                 Vector3(kEndX + 0.15f, kConveyorY, 0.0f)})
        Point("Corner", pathObject->transform(), corner);
    // Added once the corners exist as children of the same object, since it is given no points in
    // any other way.
    auto* conveyor = pathObject->AddComponent<eng::PolylinePath>();
    machine->fiterArea = Range("FilterArea", go->transform(), kFilterX);
    machine->dieWatingArea = Range("DieWaitingArea", go->transform(), kWaitX);
    machine->dieArea = Range("DieArea", go->transform(), kPressX);
    machine->packageArea = Range("PackageArea", go->transform(), kPackageX);
    machine->endArea = Range("EndArea", go->transform(), kEndX);

    RegisterDieItem();
    machine->itemCopies = eng::Templates::Find(kDieItemTemplate);
    eng::GameObject* pieces = Point("DieItems", go->transform(), Vector3::zero);
    // The first piece comes from the same template as later copies would, so it has the same
    // collider, tag and looks.
    eng::GameObject* first = eng::Instantiate(machine->itemCopies, pieces->transform());
    // The first corner of the conveyor path, so the piece does not jump when it starts to follow
    // it.
    first->transform()->SetLocalPosition({0.0f, kConveyorY, 0.8f});
    auto* item = first->GetComponent<DieItem>();
    // Set on this instance and not on the shared template, because each machine has its own
    // conveyor. The instance is then kept as itemTemplate, which makes it the piece that carries
    // the path.
    item->conveyorPath = conveyor;
    // Stop holds the piece at the end of the path, where it waits for pick-up. Looping would send
    // it back under the cutter.
    item->endOfPathInstruction = eng::EndOfPathInstruction::Stop;
    machine->itemTemplate = item;

    eng::GameObject* ready = Point("CompressedMilks", go->transform(), {2.2f, 0.35f, -0.6f});
    // One model for each piece the machine may hold, taken from its own limit so that the two
    // cannot drift apart. They fill two columns: i = 3 gives x = 0.3 and z = -0.3, the second
    // place of the second row.
    for (int i = 0; i < machine->m_iMaxMilks; ++i)
        ShapeObject(("Piece" + std::to_string(i)).c_str(), ready->transform(), Shape::Box,
                    {0.3f * static_cast<float>(i % 2), 0.0f, -0.3f * static_cast<float>(i / 2)},
                    {0.25f, 0.15f, 0.25f}, kPacked);
    machine->compressedMilks = ready->transform();
    eng::GameObject* crew = Point("DieWorkers", go->transform(), Vector3::zero);
    machine->workers = crew;
    machine->cuttingWorker = Worker("CuttingWorker", crew->transform(), {-0.9f, 0.0f, 0.8f});
    // Shares the filter's x, as the press worker shares the press's, so moving a station constant
    // takes its worker along.
    machine->fallWorker = Worker("FallWorker", crew->transform(), {kFilterX, 0.0f, -0.8f});
    machine->pressWorker = Worker("PressWorker", crew->transform(), {kPressX, 0.0f, 0.8f});
    machine->putUpPoint = NewFactoryCell("PutUpPoint", go->transform(), {2.4f, 0.0f, -1.0f});
    return machine;
}

namespace {

// The rack stands between its two cells: goods are put down from the side at z = -2.5 and taken up
// from the side at z = -4.0 in the building's space, so the two kinds of visitor do not need the
// same cell.
GoodsShelf* Shelf(eng::Transform* parent) {
    eng::GameObject* go = Point("GoodsShelf", parent, {-1.6f, 0.0f, -3.2f});
    auto* shelf = go->AddComponent<GoodsShelf>();
    ShapeObject("Rack", go->transform(), Shape::Box, {0.0f, 0.05f, 0.0f}, {1.4f, 0.1f, 0.8f}, kRail);
    eng::GameObject* group = Point("Places", go->transform(), Vector3::zero);
    // Four places to a row, with the second row 0.25 higher: i = 5 gives x = -0.45 + 0.3 = -0.15
    // and y = 0.2 + 0.25 = 0.45.
    for (int i = 0; i < kShelfPlaces; ++i)
        ShapeObject(
            ("Piece" + std::to_string(i)).c_str(), group->transform(), Shape::Box,
            {-0.45f + 0.3f * static_cast<float>(i % 4), 0.2f + 0.25f * static_cast<float>(i / 4), 0.0f},
            {0.25f, 0.2f, 0.25f}, kCheese);
    shelf->goodsGroups = {group->transform()};
    shelf->putDownGoods = NewFactoryCell("PutDownGoods", go->transform(), {0.0f, 0.0f, 0.7f});
    shelf->putUpGoods = NewFactoryCell("PutUpGoods", go->transform(), {0.0f, 0.0f, -0.8f});
    return shelf;
}

// Builds the complete contents whether or not the building is unlocked; built only chooses what is
// visible at first. All that works hangs under the "Built" object, so switching that one object
// shows or hides the lot. The rail must already be closed and have its corners, as the arm's home
// is measured on it.
FinishingDie* Building(int n, eng::Transform* parent, float x, eng::PathCurve* rail, bool built) {
    const std::string name = "FinishingDie" + std::to_string(n);
    eng::GameObject* go = Point(name.c_str(), parent, {x, 0.0f, 0.0f});
    auto* building = go->AddComponent<FinishingDie>();
    building->BuildingName = name;
    building->cameraCenter = go->transform();
    eng::GameObject* shown = Point("Built", go->transform(), Vector3::zero);
    ShapeObject("Floor", shown->transform(), Shape::Box, {0.0f, 0.03f, -2.2f}, {4.0f, 0.06f, 3.6f}, kHall);
    building->normal = shown;
    eng::GameObject* mask =
        ShapeObject("Locked", go->transform(), Shape::Box, {0.0f, 0.3f, -2.2f}, {3.8f, 0.6f, 3.4f}, kLock);
    // The tap target is a child of the mask and so disappears together with it. It is slightly
    // wider than the mask, 4.0 against 3.8, and the last argument comes to 121 and 122 for the two
    // buildings, keeping them apart.
    UnlockTapTarget(mask->transform(), {0.0f, 0.5f, 0.0f}, {4.0f, 1.6f, 3.6f}, BAreaType::FinishingDie,
                    120 + n);
    building->lockMask = mask;
    // Exactly one of the two is active at any time here. This is done before the contents are
    // added, so those of a locked building are created under an inactive parent.
    shown->SetActive(built);
    mask->SetActive(!built);

    building->dieMachine = BuildDieMachine(shown->transform());
    building->goodsShelf = Shelf(shown->transform());

    eng::GameObject* porterBody =
        WorkerFigure("GoodsPorter", shown->transform(), {1.0f, 0.0f, -3.6f}, kPorter);
    auto* porter = porterBody->AddComponent<GoodsPorter>();
    porter->actorAnima = Animated(porterBody, WalkerController());
    porter->moveSpeed = 2.5f;
    porter->startPoint = NewFactoryCell("Home", porterBody->transform(), Vector3::zero);
    eng::GameObject* hands = Point("HandLumps", porterBody->transform(), {0.0f, 1.0f, 0.35f});
    ShapeObject("Piece0", hands->transform(), Shape::Box, Vector3::zero, {0.25f, 0.2f, 0.25f}, kCheese);
    // The porter starts with empty hands, so the carried piece is hidden.
    hands->SetActive(false);
    porter->handLumps = hands;
    building->goodsPorter = porter;

    // The arm's home is its dump point on the rail's near side, above the cutter; it works while the
    // building is built.
    eng::GameObject* armObject = Point("MechanicalArm", shown->transform(), {0.0f, 0.0f, kRailNear});
    ShapeObject("Head", armObject->transform(), Shape::Box, {0.0f, 1.6f, 0.0f}, {0.6f, 0.4f, 0.6f}, kArm);
    auto* arm = armObject->AddComponent<MechanicalArm>();
    arm->actorAnima = Animated(armObject, ArmController());
    arm->moveSpeed = 2.5f;
    arm->lumpCase = ShapeObject("LumpCase", armObject->transform(), Shape::Box, {0.0f, 1.0f, 0.0f},
                                {0.8f, 0.6f, 0.7f}, kCase);
    // A child of the case, so the curd moves with it and vanishes when the case is hidden.
    arm->milkLumps = ShapeObject("MilkLumps", arm->lumpCase->transform(), Shape::Box, {0.0f, 0.35f, 0.0f},
                                 {0.7f, 0.15f, 0.6f}, kCurd);
    // Parented to the area and not to the arm, so that it stays put while the arm travels. With
    // the building at {x, 0, 0}, it coincides with the arm's starting place.
    auto* home = Point("StartPoint", parent, {x, 0.0f, kRailNear})->AddComponent<PathPoint>();
    // The arm's home expressed as a distance on the rail. Counted from the first corner at x =
    // -4.2, the building at x = -2 gets 2.2 and the one at x = 2 gets 6.2.
    home->distanceTravelled = rail->GetClosestDistanceAlongPath(home->position());
    arm->startPoint = home;
    building->mechanicalArm = arm;
    return building;
}

MilkForkLift* Forklift(int n, eng::Transform* parent, Vector3 at) {
    eng::GameObject* go = Point(("MilkForkLift" + std::to_string(n)).c_str(), parent, Vector3::zero);
    // The position is set in world space, so the forklift lands on the given point whatever the
    // parent's own place is.
    go->transform()->SetPosition(at);
    // The visible truck is a child of the object that carries the agent and the collider, so it
    // can be tilted without tilting those.
    eng::GameObject* body = Point("Truck", go->transform(), Vector3::zero);
    ShapeObject("Body", body->transform(), Shape::Box, {0.0f, 0.5f, 0.0f}, {0.9f, 0.8f, 1.4f}, kForklift);
    ShapeObject("Mast", body->transform(), Shape::Box, {0.0f, 1.0f, 0.8f}, {0.8f, 1.6f, 0.15f}, kRail);
    auto* agent = go->AddComponent<eng::NavMeshAgent>();
    auto* forklift = go->AddComponent<MilkForkLift>();
    auto* collider = go->AddComponent<eng::BoxCollider>();
    collider->SetCenter({0.0f, 0.5f, 0.0f});
    collider->SetSize({0.9f, 1.0f, 1.4f});
    // The mask is read from the forklift component, which therefore has to be added before this
    // line. A forklift starts out with its "up" set of areas.
    agent->SetAreaMask(static_cast<std::uint32_t>(forklift->m_iUpMask));
    forklift->actorAnima = Animated(go, WalkerController());
    forklift->moveSpeed = 4.0f;
    forklift->truck = body->transform();
    forklift->milkLumpsCase =
        ShapeObject("Case", body->transform(), Shape::Box, {0.0f, 0.5f, 1.2f}, {0.8f, 0.6f, 0.7f}, kCase);
    forklift->milkLumps = ShapeObject("Lumps", forklift->milkLumpsCase->transform(), Shape::Box,
                                      {0.0f, 0.35f, 0.0f}, {0.7f, 0.15f, 0.6f}, kCurd);
    forklift->emojiTrans = go->transform();
    return forklift;
}

}  // namespace

void BuildPressing(NewFactoryParts& parts) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::Pressing);
    eng::GameObject* areaObject = Point("FinishingDieArea", parts.root->transform(), place.center);
    auto* area = areaObject->AddComponent<FinishingDieArea>();

    eng::GameObject* railObject = Point("RailPath", areaObject->transform(), Vector3::zero);
    // The corners go round the rectangle: along the near side, across, back along the far side.
    // Swapping two would make the path cut across the middle.
    for (const Vector3 corner : {Vector3(-kRailHalf, 0.0f, kRailNear), Vector3(kRailHalf, 0.0f, kRailNear),
                                 Vector3(kRailHalf, 0.0f, kRailFar), Vector3(-kRailHalf, 0.0f, kRailFar)}) {
        Point("Corner", railObject->transform(), corner);
        ShapeObject("Rail", railObject->transform(), Shape::Box, {corner.x, 0.05f, corner.z},
                    {0.2f, 0.1f, 0.2f}, kRail);
    }
    auto* rail = railObject->AddComponent<eng::PolylinePath>();
    // Closing adds the fourth side, from the last corner back to the first. Without it an arm at
    // the far left could return only by going all the way round.
    rail->SetClosed(true);
    area->railPath = rail;

    for (int i = 0; i < kSlots; ++i) {
        // Full cases take x = -3.4, -2.4 and -1.4 and empty ones the mirror image, so index 0 is
        // the outermost slot in both lists.
        const float x = -3.4f + 1.0f * static_cast<float>(i);
        area->lstGrabCases.emplace_back(Slot("FullCaseSlot" + std::to_string(i), areaObject->transform(), x));
        area->lstEmptyCases.emplace_back(
            Slot("EmptyCaseSlot" + std::to_string(i), areaObject->transform(), -x));
    }
    for (int n = 1; n <= kBuildings; ++n)
        area->lstBuildings.emplace_back(
            Building(n, areaObject->transform(), n == 1 ? -2.0f : 2.0f, rail, n == 1));

    // The milk forklifts wait between processing and the slope, in the office's fleet.
    if (Office* office = eng::FindObjectOfType<Office>(true)) {
        // Reached only when the scene already has an Office, so the office must be built before
        // the pressing; otherwise there are no forklifts at all.
        eng::GameObject* fleet = Point("MilkForkLifts", parts.root->transform(), Vector3::zero);
        const Vector3 processing = NewFactoryLayoutPlace(NewFactorySite::Processing).center;
        // They stand side by side, 5.5 and 7.0 along x from the processing centre.
        for (int n = 1; n <= kForklifts; ++n)
            office->lstForkTrucks.emplace_back(
                Forklift(n, fleet->transform(),
                         processing + Vector3(4.0f + 1.5f * static_cast<float>(n), 0.0f, -5.0f)));
    }
    for (const NewFactoryLane& lane : NewFactoryLanes()) {
        // Only slope lanes get a tilt zone; the flat lanes are passed over.
        if (lane.navArea != NewFactoryNav::kSlopeUp && lane.navArea != NewFactoryNav::kSlopeDown) continue;
        eng::GameObject* slope = Point("TruckRotateArea", parts.root->transform(), lane.center);
        slope->SetTag("TruckRotateArea");
        slope->transform()->SetRotation(eng::Quaternion::Euler(0.0f, lane.yaw, 0.0f));
        auto* zone = slope->AddComponent<eng::BoxCollider>();
        // Covers the middle half of the lane: on a lane 8 long the zone is 4, leaving 2 free at
        // each end. The box's x side is the length, so the yaw set above must turn x along the
        // lane.
        zone->SetSize({lane.length * 0.5f, 2.0f, lane.width});
        zone->SetIsTrigger(true);
    }

    // A typed copy of the area's list, taken once the list is complete. A building added later
    // would not be counted, and an entry of another type becomes null and is skipped by the sum.
    std::vector<eng::Ref<FinishingDie>> buildings;
    for (const eng::Ref<BuildingBase>& building : area->lstBuildings)
        buildings.emplace_back(dynamic_cast<FinishingDie*>(building.get()));
    // Captures the list by value because the board keeps these functions after BuildPressing has
    // returned. A building that is gone adds nothing, while a locked one still counts.
    const auto sum = [buildings](auto read) {
        std::int64_t total = 0;
        for (const eng::Ref<FinishingDie>& building : buildings)
            if (const FinishingDie* live = building.get()) total += read(*live);
        return FigureValue(total);
    };
    FigureBoard& board = FigureBoard::Current();
    // What is registered is a function and not a number, so the total is worked out afresh at each
    // reading. The check on dieMachine makes a building without a machine count as zero.
    board.Add(pressing_figures::kPressings, area, [sum] {
        return sum([](const FinishingDie& b) { return b.dieMachine ? b.dieMachine->m_lPressings : 0; });
    });
    board.Add(pressing_figures::kCut, area, [sum] {
        return sum([](const FinishingDie& b) { return b.dieMachine ? b.dieMachine->m_lPiecesCut : 0; });
    });
    board.Add(pressing_figures::kConveyors, area, [sum] {
        return sum([](const FinishingDie& b) {
            return std::int64_t{b.dieMachine ? b.dieMachine->PiecesOnConveyor() : 0};
        });
    });
    board.Add(pressing_figures::kPieces, area, [sum] {
        return sum([](const FinishingDie& b) { return b.dieMachine ? b.dieMachine->m_lPiecesEnded : 0; });
    });
    board.Add(pressing_figures::kOverflow, area, [sum] {
        return sum(
            [](const FinishingDie& b) { return std::int64_t{b.dieMachine ? b.dieMachine->m_iOverflow : 0}; });
    });
    board.Add(pressing_figures::kShelf, area, [sum] {
        return sum([](const FinishingDie& b) {
            return std::int64_t{b.goodsShelf ? b.goodsShelf->m_iCurStorge : 0};
        });
    });
    // Held as a Ref so that the two figures below can test whether the area still exists, and give
    // zero if it does not.
    const eng::Ref<FinishingDieArea> slots(area);
    board.Add(pressing_figures::kFullCases, area,
              [slots] { return FigureValue(std::int64_t{slots ? slots->m_iCurGrabCases : 0}); });
    board.Add(pressing_figures::kEmptyCases, area,
              [slots] { return FigureValue(std::int64_t{slots ? slots->m_iCurEmptyCases : 0}); });
}

}  // namespace scenes
