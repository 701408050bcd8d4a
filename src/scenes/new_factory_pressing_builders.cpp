#include "scenes/new_factory_pressing_builders.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/path_curve.h"
#include "engine/physics/collider.h"
#include "framework/ledger/figure_board.h"
#include "new_factory/curd/die_machine.h"
#include "new_factory/curd/finishing_die.h"
#include "new_factory/curd/mechanical_arm.h"
#include "new_factory/curd/milk_fork_lift.h"
#include "new_factory/curd/pressing_figures.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "new_factory/packing/goods_shelf.h"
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
const Color kMachine(0.45f, 0.5f, 0.6f, 1.0f);
const Color kPorter(0.7f, 0.4f, 0.75f, 1.0f);
const Color kForklift(0.9f, 0.75f, 0.15f, 1.0f);
const Color kLock(0.45f, 0.45f, 0.5f, 1.0f);

constexpr int kBuildings = 2;
constexpr int kSlots = 3;
constexpr int kMachineSets = 3;
constexpr int kShelfPlaces = 8;
constexpr int kForklifts = 2;
// The rail's long sides: the slots' arm points on the far one, the buildings' dump points on the near one.
constexpr float kRailFar = 2.4f;
constexpr float kRailNear = -0.4f;
constexpr float kRailHalf = 4.2f;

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

std::shared_ptr<const eng::AnimatorController> MachineController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("DieMachine");
        b.State("Idle", 1.0f, true);
        b.State("Cutting", 2.0f);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> WalkerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("PressingWalker");
        b.Int("WorkStep");
        b.State("Idle", 1.0f, true);
        b.State("Work", 1.0f, true);
        b.State("Walk", 1.0f, true);
        return b.Build();
    }();
    return controller;
}

PathCell* Cell(const std::string& name, eng::Transform* parent, Vector3 local) {
    return Point(name.c_str(), parent, local)->AddComponent<PathCell>();
}

TransportCase* Slot(const std::string& name, eng::Transform* parent, float x) {
    eng::GameObject* go = Point(name.c_str(), parent, {x, 0.0f, kRailFar});
    auto* slot = go->AddComponent<TransportCase>();
    slot->modle =
        ShapeObject("Case", go->transform(), Shape::Box, {0.0f, 0.3f, 0.5f}, {0.8f, 0.6f, 0.7f}, kCase);
    slot->armPoint = Cell("ArmPoint", go->transform(), Vector3::zero);
    slot->truckPoint = Cell("TruckPoint", go->transform(), {0.0f, 0.0f, 1.4f});
    return slot;
}

DieMachine* Machine(eng::Transform* parent) {
    eng::GameObject* go = Point("DieMachine", parent, {0.0f, 0.0f, -2.0f});
    auto* machine = go->AddComponent<DieMachine>();
    for (int s = 0; s < kMachineSets; ++s) {
        eng::GameObject* setObject =
            Point(("MachineLv" + std::to_string(s + 1)).c_str(), go->transform(), Vector3::zero);
        auto* set = setObject->AddComponent<DieMachineList>();
        eng::GameObject* cutter =
            ShapeObject("Cutter", setObject->transform(), Shape::Box, {0.0f, 0.5f, 1.0f},
                        {1.0f, 1.0f + 0.15f * static_cast<float>(s), 0.8f}, kMachine);
        set->cuttingMachine = Animated(cutter, MachineController());
        ShapeObject("Press", setObject->transform(), Shape::Box, {1.2f, 0.6f, 0.0f}, {0.8f, 1.2f, 0.8f},
                    kMachine);
        machine->lstLvMachines.emplace_back(set);
    }
    ShapeObject("Conveyor", go->transform(), Shape::Box, {0.6f, 0.2f, 0.0f}, {3.0f, 0.2f, 0.5f}, kRail);
    eng::GameObject* pieces = Point("CompressedMilks", go->transform(), {1.9f, 0.35f, -0.6f});
    for (int i = 0; i < machine->m_iMaxMilks; ++i)
        ShapeObject(("Piece" + std::to_string(i)).c_str(), pieces->transform(), Shape::Box,
                    {0.3f * static_cast<float>(i), 0.0f, 0.0f}, {0.25f, 0.2f, 0.25f}, kCheese);
    machine->compressedMilks = pieces->transform();
    machine->workers = WorkerFigure("DieWorkers", go->transform(), {-1.0f, 0.0f, 0.0f}, kPorter);
    machine->putUpPoint = Cell("PutUpPoint", go->transform(), {2.4f, 0.0f, -1.0f});
    return machine;
}

GoodsShelf* Shelf(eng::Transform* parent) {
    eng::GameObject* go = Point("GoodsShelf", parent, {-1.6f, 0.0f, -3.2f});
    auto* shelf = go->AddComponent<GoodsShelf>();
    ShapeObject("Rack", go->transform(), Shape::Box, {0.0f, 0.05f, 0.0f}, {1.4f, 0.1f, 0.8f}, kRail);
    eng::GameObject* group = Point("Places", go->transform(), Vector3::zero);
    for (int i = 0; i < kShelfPlaces; ++i)
        ShapeObject(
            ("Piece" + std::to_string(i)).c_str(), group->transform(), Shape::Box,
            {-0.45f + 0.3f * static_cast<float>(i % 4), 0.2f + 0.25f * static_cast<float>(i / 4), 0.0f},
            {0.25f, 0.2f, 0.25f}, kCheese);
    shelf->goodsGroups = {group->transform()};
    shelf->putDownGoods = Cell("PutDownGoods", go->transform(), {0.0f, 0.0f, 0.7f});
    shelf->putUpGoods = Cell("PutUpGoods", go->transform(), {0.0f, 0.0f, -0.8f});
    return shelf;
}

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
    UnlockTapTarget(mask->transform(), {0.0f, 0.5f, 0.0f}, {4.0f, 1.6f, 3.6f}, BAreaType::FinishingDie,
                    120 + n);
    building->lockMask = mask;
    shown->SetActive(built);
    mask->SetActive(!built);

    building->dieMachine = Machine(shown->transform());
    building->goodsShelf = Shelf(shown->transform());

    eng::GameObject* porterBody =
        WorkerFigure("GoodsPorter", shown->transform(), {1.0f, 0.0f, -3.6f}, kPorter);
    auto* porter = porterBody->AddComponent<GoodsPorter>();
    porter->actorAnima = Animated(porterBody, WalkerController());
    porter->moveSpeed = 2.5f;
    porter->startPoint = Cell("Home", porterBody->transform(), Vector3::zero);
    eng::GameObject* hands = Point("HandLumps", porterBody->transform(), {0.0f, 1.0f, 0.35f});
    ShapeObject("Piece0", hands->transform(), Shape::Box, Vector3::zero, {0.25f, 0.2f, 0.25f}, kCheese);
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
    arm->milkLumps = ShapeObject("MilkLumps", arm->lumpCase->transform(), Shape::Box, {0.0f, 0.35f, 0.0f},
                                 {0.7f, 0.15f, 0.6f}, kCurd);
    auto* home = Point("StartPoint", parent, {x, 0.0f, kRailNear})->AddComponent<PathPoint>();
    home->distanceTravelled = rail->GetClosestDistanceAlongPath(home->position());
    arm->startPoint = home;
    building->mechanicalArm = arm;
    return building;
}

MilkForkLift* Forklift(int n, eng::Transform* parent, Vector3 at) {
    eng::GameObject* go = Point(("MilkForkLift" + std::to_string(n)).c_str(), parent, Vector3::zero);
    go->transform()->SetPosition(at);
    eng::GameObject* body = Point("Truck", go->transform(), Vector3::zero);
    ShapeObject("Body", body->transform(), Shape::Box, {0.0f, 0.5f, 0.0f}, {0.9f, 0.8f, 1.4f}, kForklift);
    ShapeObject("Mast", body->transform(), Shape::Box, {0.0f, 1.0f, 0.8f}, {0.8f, 1.6f, 0.15f}, kRail);
    auto* agent = go->AddComponent<eng::NavMeshAgent>();
    auto* forklift = go->AddComponent<MilkForkLift>();
    auto* collider = go->AddComponent<eng::BoxCollider>();
    collider->SetCenter({0.0f, 0.5f, 0.0f});
    collider->SetSize({0.9f, 1.0f, 1.4f});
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
    for (const Vector3 corner : {Vector3(-kRailHalf, 0.0f, kRailNear), Vector3(kRailHalf, 0.0f, kRailNear),
                                 Vector3(kRailHalf, 0.0f, kRailFar), Vector3(-kRailHalf, 0.0f, kRailFar)}) {
        Point("Corner", railObject->transform(), corner);
        ShapeObject("Rail", railObject->transform(), Shape::Box, {corner.x, 0.05f, corner.z},
                    {0.2f, 0.1f, 0.2f}, kRail);
    }
    auto* rail = railObject->AddComponent<eng::PolylinePath>();
    rail->SetClosed(true);
    area->railPath = rail;

    for (int i = 0; i < kSlots; ++i) {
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
        eng::GameObject* fleet = Point("MilkForkLifts", parts.root->transform(), Vector3::zero);
        const Vector3 processing = NewFactoryLayoutPlace(NewFactorySite::Processing).center;
        for (int n = 1; n <= kForklifts; ++n)
            office->lstForkTrucks.emplace_back(
                Forklift(n, fleet->transform(),
                         processing + Vector3(4.0f + 1.5f * static_cast<float>(n), 0.0f, -5.0f)));
    }
    for (const NewFactoryLane& lane : NewFactoryLanes()) {
        if (lane.navArea != NewFactoryNav::kSlopeUp && lane.navArea != NewFactoryNav::kSlopeDown) continue;
        eng::GameObject* slope = Point("TruckRotateArea", parts.root->transform(), lane.center);
        slope->SetTag("TruckRotateArea");
        slope->transform()->SetRotation(eng::Quaternion::Euler(0.0f, lane.yaw, 0.0f));
        auto* zone = slope->AddComponent<eng::BoxCollider>();
        zone->SetSize({lane.length * 0.5f, 2.0f, lane.width});
        zone->SetIsTrigger(true);
    }

    std::vector<eng::Ref<FinishingDie>> buildings;
    for (const eng::Ref<BuildingBase>& building : area->lstBuildings)
        buildings.emplace_back(dynamic_cast<FinishingDie*>(building.get()));
    const auto sum = [buildings](auto read) {
        std::int64_t total = 0;
        for (const eng::Ref<FinishingDie>& building : buildings)
            if (const FinishingDie* live = building.get()) total += read(*live);
        return FigureValue(total);
    };
    FigureBoard& board = FigureBoard::Current();
    board.Add(pressing_figures::kPressings, area, [sum] {
        return sum([](const FinishingDie& b) { return b.dieMachine ? b.dieMachine->m_lPressings : 0; });
    });
    board.Add(pressing_figures::kPieces, area, [sum] {
        return sum([](const FinishingDie& b) { return b.dieMachine ? b.dieMachine->m_lPiecesCut : 0; });
    });
    board.Add(pressing_figures::kShelf, area, [sum] {
        return sum([](const FinishingDie& b) {
            return std::int64_t{b.goodsShelf ? b.goodsShelf->m_iCurStorge : 0};
        });
    });
    const eng::Ref<FinishingDieArea> slots(area);
    board.Add(pressing_figures::kFullCases, area,
              [slots] { return FigureValue(std::int64_t{slots ? slots->m_iCurGrabCases : 0}); });
    board.Add(pressing_figures::kEmptyCases, area,
              [slots] { return FigureValue(std::int64_t{slots ? slots->m_iCurEmptyCases : 0}); });
}

}  // namespace scenes
