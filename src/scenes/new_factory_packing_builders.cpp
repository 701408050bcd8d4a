/*
 * Builds the packing area from code: a shared box store and two packing buildings, each with a
 * cheese shelf, a packing machine and two porters. BuildNewPacking registers the templates first,
 * because the store and the machines instantiate from them, and adds the figures last, because
 * these take a snapshot of the finished building list. Within a building the goods are laid out
 * along one route: shelf, cutter, conveyor, packer, sorting arm, open box, finished stack and then
 * the store. Each helper returns a component whose fields already point at its shapes and cells,
 * and the caller puts it in place.
 */
#include "scenes/new_factory_packing_builders.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/nav/path_curve.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "framework/game_constants.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/packing/packing_figures.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/packing/cheese_packing.h"
#include "new_factory/packing/goods_shelf.h"
#include "new_factory/packing/packed_cheeses.h"
#include "new_factory/packing/packing_line_figures.h"
#include "new_factory/packing/packing_machine.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kHall(0.94f, 0.9f, 0.78f, 1.0f);
const Color kLock(0.45f, 0.45f, 0.5f, 1.0f);
const Color kRail(0.35f, 0.35f, 0.4f, 1.0f);
const Color kMachine(0.45f, 0.55f, 0.65f, 1.0f);
const Color kCheese(0.95f, 0.65f, 0.15f, 1.0f);
const Color kWrapped(0.85f, 0.2f, 0.2f, 1.0f);
const Color kBox(0.7f, 0.5f, 0.3f, 1.0f);
const Color kPorter(0.7f, 0.4f, 0.75f, 1.0f);
const Color kWorker(0.3f, 0.6f, 0.45f, 1.0f);

constexpr const char* kBoxTemplate = "Model/NewFactoryCheeseBox";
constexpr const char* kPieceTemplate = "Model/NewFactoryCheeseItem";
constexpr int kBuildings = 2;
// One PackageMachineMsg is built for each of these, numbered from level 1.
constexpr int kSetups = 2;
constexpr int kPaths = 2;
constexpr int kShelfPlaces = 16;
// Drawn as a square of two by two in the open box, so the layout in Setup fits just this size.
constexpr int kBoxSize = 4;
constexpr int kEndPlaces = 6;
constexpr int kFinishedPlaces = 4;
// One pick-up cell each in the store; it has the same value as the order building's lane count and
// should change with it.
constexpr int kOrderCarts = 3;
// The conveyor runs along x in the machine's frame, from the cutter to the sorting arm.
constexpr float kPathStart = -1.6f;
constexpr float kPathEnd = 1.6f;
constexpr float kPathSpacing = 0.3f;

// Makes a controller with an idle state and one working state that calls the named functions at
// the given points of the clip. The names are plain strings, so a misspelt one is not caught by
// the compiler.
std::shared_ptr<const eng::AnimatorController> Controller(const char* name, const char* work, float length,
                                                          std::vector<std::pair<float, const char*>> events) {
    eng::AnimatorControllerBuilder b(name);
    b.State("Idle", 1.0f, true);
    auto state = b.State(work, length);
    for (const auto& [at, function] : events) state.Event(at, function);
    return b.Build();
}

// Fires once per run of the clip, so the pace of the cutting follows from the clip's length.
std::shared_ptr<const eng::AnimatorController> CutterController() {
    static const auto controller = Controller("PackingCutter", "Cutting", 1.2f, {{0.5f, "AddMiniCheese"}});
    return controller;
}
std::shared_ptr<const eng::AnimatorController> PackerController() {
    // Late in the clip, so that the released piece has entered the station by then.
    static const auto controller = Controller("PackingPacker", "Package", 1.0f, {{0.65f, "AddNewPackage"}});
    return controller;
}
std::shared_ptr<const eng::AnimatorController> IntoBoxController() {
    // Two pieces a run, as many as must wait before the arm moves.
    static const auto controller = Controller(
        "PackingIntoBox", "IntoBox", 1.4f,
        {{0.15f, "PutUpCheese"}, {0.4f, "PutDownCheese"}, {0.6f, "PutUpCheese"}, {0.85f, "PutDownCheese"}});
    return controller;
}
std::shared_ptr<const eng::AnimatorController> BoxController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("PackingBox");
        b.State("BoxOpen", 1.0f, true);
        b.State("PackageBox", 1.0f);
        b.State("Idle", 1.0f, true);
        return b.Build();
    }();
    return controller;
}
// Shared by the line's workers and both kinds of porter, so it holds the states of all of them;
// dropping one that a porter does not use could still break a worker.
std::shared_ptr<const eng::AnimatorController> WalkerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("PackingWalker");
        b.Int("WorkStep");
        for (const char* state : {"Idle", "Work", "Walk", "Turn", "Package", "PackageBox"})
            b.State(state, 1.0f, true);
        return b.Build();
    }();
    return controller;
}

PathCell* Cell(const std::string& name, eng::Transform* parent, Vector3 local) {
    return Point(name.c_str(), parent, local)->AddComponent<PathCell>();
}

// Factory for one piece of cheese, used as a template. The collider spans heights 0 to 0.2 above
// the piece's origin; on a path at height 0.15 that becomes 0.15 to 0.35, well inside the zones,
// which reach from 0 to 0.6.
eng::GameObject* MakePiece() {
    eng::GameObject* go = eng::GameObject::Create("CheeseItem");
    go->SetTag(CheeseItem::kTag);
    auto* item = go->AddComponent<CheeseItem>();
    eng::GameObject* looks = Point("CheeseStatus", go->transform(), Vector3::zero);
    // The cut look comes first and the wrapped look second. The wrapped box is 0.02 larger each
    // way, so it covers the cut one when both are shown.
    ShapeObject("Cut", looks->transform(), Shape::Box, {0.0f, 0.1f, 0.0f}, {0.2f, 0.15f, 0.2f}, kCheese);
    ShapeObject("Wrapped", looks->transform(), Shape::Box, {0.0f, 0.1f, 0.0f}, {0.22f, 0.17f, 0.22f},
                kWrapped);
    item->cheeseStatus = looks->transform();
    auto* volume = go->AddComponent<eng::BoxCollider>();
    volume->SetCenter({0.0f, 0.1f, 0.0f});
    volume->SetSize({0.2f, 0.2f, 0.2f});
    item->trigger = volume;
    item->endOfPathInstruction = eng::EndOfPathInstruction::Stop;
    return go;
}

// The checks let the scene be built more than once, as the names are registered for the whole
// program and not for one scene.
void RegisterTemplates() {
    if (!eng::Templates::IsRegistered(kBoxTemplate))
        eng::Templates::Register(kBoxTemplate, [] {
            return ShapeObject("CheeseBox", nullptr, Shape::Box, Vector3::zero, {0.6f, 0.5f, 0.6f}, kBox);
        });
    if (!eng::Templates::IsRegistered(kPieceTemplate)) eng::Templates::Register(kPieceTemplate, MakePiece);
}

PackingRange* Zone(const char* name, eng::Transform* parent, float from, float to) {
    eng::GameObject* go = Point(name, parent, {(from + to) * 0.5f, 0.3f, 0.0f});
    auto* volume = go->AddComponent<eng::BoxCollider>();
    volume->SetSize({to - from, 0.6f, kPathSpacing * kPaths + 0.4f});
    volume->SetIsTrigger(true);
    return go->AddComponent<PackingRange>();
}

eng::Animator* AnimatedBox(const char* name, eng::Transform* parent, Vector3 at, Vector3 size,
                           std::shared_ptr<const eng::AnimatorController> controller) {
    eng::GameObject* go = ShapeObject(name, parent, Shape::Box, at, size, kMachine);
    return Animated(go, std::move(controller));
}

// Builds one complete line for a level, from cutter to finished boxes, with the conveyor centred
// on the machine's origin. Levels share the same positions and differ only in the height of the
// cutter and the packer, so points that belong to the machine itself fit any level.
PackageMachineMsg* Setup(int level, eng::Transform* parent) {
    eng::GameObject* go = Point(("MachineLv" + std::to_string(level)).c_str(), parent, Vector3::zero);
    eng::Transform* t = go->transform();
    auto* setup = go->AddComponent<PackageMachineMsg>();
    // Level 1 adds nothing and level 2 adds 0.1, which makes the cutter 1.1 high instead of 1.0
    // and the packer 0.4 instead of 0.3.
    const float grow = 0.1f * static_cast<float>(level - 1);
    eng::Animator* cutter = AnimatedBox("CuttingMachine", t, {kPathStart - 0.4f, 0.5f, 0.0f},
                                        {0.6f, 1.0f + grow, 1.0f}, CutterController());
    // The event component goes on the very object that carries the animator, and the same holds
    // for the packer and the arm below.
    cutter->gameObject()->AddComponent<CheeseCuttingEvent>();
    eng::Animator* packer =
        AnimatedBox("PackageMachine", t, {-0.1f, 0.9f, 0.0f}, {0.7f, 0.3f + grow, 1.0f}, PackerController());
    packer->gameObject()->AddComponent<CheesePackageEvent>();
    eng::Animator* arm = AnimatedBox("IntoBoxMachine", t, {kPathEnd + 0.4f, 1.0f, 0.3f}, {0.3f, 1.4f, 0.3f},
                                     IntoBoxController());
    arm->gameObject()->AddComponent<IntoBoxEvent>();
    eng::GameObject* box =
        ShapeObject("CheeseBox", t, Shape::Box, {kPathEnd + 0.5f, 0.2f, -0.8f}, {0.6f, 0.4f, 0.6f}, kBox);
    eng::GameObject* inBox = Point("Cheeses", box->transform(), {0.0f, 0.3f, 0.0f});
    // Fills a two by two square: piece 3 has column 1 and row 1 and so sits at (0.15, 0.15). The
    // pieces start hidden, as the box is empty.
    for (int i = 0; i < kBoxSize; ++i)
        ShapeObject(
            ("Piece" + std::to_string(i)).c_str(), inBox->transform(), Shape::Box,
            {-0.15f + 0.3f * static_cast<float>(i % 2), 0.0f, -0.15f + 0.3f * static_cast<float>(i / 2)},
            {0.2f, 0.15f, 0.2f}, kWrapped)
            ->SetActive(false);
    // The order is the meaning here, since the list carries no names: cutter, packer, arm, box. A
    // new animator belongs at the end, or the later ones shift.
    setup->packingAnimators = {cutter, packer, arm, Animated(box, BoxController())};
    ShapeObject("Belt", t, Shape::Box, {0.0f, 0.05f, 0.0f},
                {kPathEnd - kPathStart, 0.1f, kPathSpacing * kPaths + 0.2f}, kRail);
    for (int p = 0; p < kPaths; ++p) {
        // Spreads the paths evenly about the middle of the belt: with two of them, path 0 gets 0.3
        // * (0 - 0.5) = -0.15 and path 1 gets 0.15.
        const float z = kPathSpacing * (static_cast<float>(p) - 0.5f * static_cast<float>(kPaths - 1));
        eng::GameObject* pathObject = Point(("Path" + std::to_string(p)).c_str(), t, Vector3::zero);
        Point("Start", pathObject->transform(), {kPathStart, 0.15f, z});
        Point("End", pathObject->transform(), {kPathEnd, 0.15f, z});
        // Added once its Start and End children exist, so the path component finds both ends under
        // its own object.
        setup->pathList.emplace_back(pathObject->AddComponent<eng::PolylinePath>());
    }
    // The stop before the station, the station just after it, and the end of the line.
    setup->rangeMsg = {Zone("PreparePackageRange", t, -0.5f, -0.3f), Zone("PackingRange", t, -0.15f, 0.4f),
                       Zone("EndRange", t, kPathEnd - 0.3f, kPathEnd + 0.2f)};
    eng::GameObject* ends = Point("EndCheeseItems", t, {kPathEnd + 0.2f, 0.6f, 0.8f});
    // Two rows of three beside the arm: place 4 is column 1 of row 1, at (0.25, 0.25). All are
    // hidden until pieces wait there.
    for (int i = 0; i < kEndPlaces; ++i)
        ShapeObject(("End" + std::to_string(i)).c_str(), ends->transform(), Shape::Box,
                    {0.25f * static_cast<float>(i % 3), 0.0f, 0.25f * static_cast<float>(i / 3)},
                    {0.2f, 0.15f, 0.2f}, kWrapped)
            ->SetActive(false);
    setup->endCheeseItems = ends->transform();
    eng::GameObject* finished = Point("CompleteBoxs", t, {kPathEnd + 1.3f, 0.25f, -0.8f});
    // A single stack, each box 0.5 above the last, so the fourth stands 1.5 above the first.
    for (int i = 0; i < kFinishedPlaces; ++i)
        ShapeObject(("Box" + std::to_string(i)).c_str(), finished->transform(), Shape::Box,
                    {0.0f, 0.5f * static_cast<float>(i), 0.0f}, {0.6f, 0.45f, 0.6f}, kBox)
            ->SetActive(false);
    setup->completeBoxs = finished->transform();
    // The same spot as the machine's own PutUpBoxPoint, in front of the finished stack; move the
    // two together.
    setup->putUpPoint = Point("PutUpPoint", t, {kPathEnd + 1.3f, 0.0f, -1.6f})->transform();
    return setup;
}

// Puts the parts that all levels share on the machine, namely the porters' cells, the slots, the
// crew and the first piece, and then adds a line for each level. Needs the piece template to be
// registered already.
PackingMachine* Machine(eng::Transform* parent) {
    eng::GameObject* go = Point("PackingMachine", parent, {0.4f, 0.0f, 0.6f});
    eng::Transform* t = go->transform();
    auto* machine = go->AddComponent<PackingMachine>();
    // Level with the cutter in x but on the side away from the cutting worker, at -1.0 against
    // 1.0, so porter and worker do not stand in each other's way.
    machine->putDownPoint = Cell("PutDownPoint", t, {kPathStart - 0.4f, 0.0f, -1.0f});
    machine->putUpPoint = Cell("PutUpBoxPoint", t, {kPathEnd + 1.3f, 0.0f, -1.6f});
    eng::GameObject* slots = Point("CheeseItems", t, {kPathStart, 0.15f, 0.0f});
    // Each slot has to lie at the start of the path with the same index. The 0.5 used here equals
    // half of kPaths - 1 for two paths, so another path count needs the formula from Setup.
    for (int p = 0; p < kPaths; ++p)
        Point(("Slot" + std::to_string(p)).c_str(), slots->transform(),
              {0.0f, 0.0f, kPathSpacing * (static_cast<float>(p) - 0.5f)});
    machine->cheeseItems = slots->transform();
    eng::GameObject* pieces = Point("Pieces", t, Vector3::zero);
    // One piece is made at once and the template is kept beside it, so the machine has both a
    // first piece and the means to make more. If the template yields nothing, cheeseItem stays
    // null.
    eng::GameObject* first = eng::Instantiate(eng::Templates::Find(kPieceTemplate), pieces->transform());
    machine->cheeseItem = first ? first->GetComponent<CheeseItem>() : nullptr;
    machine->cheeseItemTemplate = eng::Templates::Find(kPieceTemplate);
    eng::GameObject* crew = Point("Workers", t, Vector3::zero);
    machine->workers = crew;
    const auto worker = [&crew](const char* name, Vector3 at) {
        eng::GameObject* body = WorkerFigure(name, crew->transform(), at, kWorker);
        auto* actor = body->AddComponent<PackingWorker>();
        actor->actorAnima = Animated(body, WalkerController());
        return actor;
    };
    machine->cuttingWorker = worker("CuttingWorker", {kPathStart - 0.4f, 0.0f, 1.0f});
    machine->packingWorker = worker("PackingWorker", {-0.1f, 0.0f, 1.0f});
    machine->sortingWorker = worker("SortingWorker", {kPathEnd + 0.5f, 0.0f, 1.0f});
    // Entries are added in rising order, so level 1 is at index 0 and level 2 at index 1.
    for (int level = 1; level <= kSetups; ++level) machine->lstLvMsgs.emplace_back(Setup(level, t));
    return machine;
}

// Used for both porters of a building: the cheese porter carries 4 and the box porter 2. The
// shapes in the hands are made from the same count as m_iCarryCount, so a full load can be shown,
// and they take the colour of the porter's figure.
GoodsPorter* Porter(const char* name, eng::Transform* parent, Vector3 at, int carry, Color colour) {
    eng::GameObject* body = WorkerFigure(name, parent, at, colour);
    auto* porter = body->AddComponent<GoodsPorter>();
    porter->actorAnima = Animated(body, WalkerController());
    porter->moveSpeed = 2.5f;
    porter->m_iCarryCount = carry;
    porter->startPoint = Cell("Home", body->transform(), Vector3::zero);
    eng::GameObject* hands = Point("HandLumps", body->transform(), {0.0f, 1.0f, 0.35f});
    for (int i = 0; i < carry; ++i)
        ShapeObject(("Piece" + std::to_string(i)).c_str(), hands->transform(), Shape::Box,
                    {0.0f, 0.2f * static_cast<float>(i), 0.0f}, {0.25f, 0.18f, 0.25f}, colour);
    hands->SetActive(false);
    porter->handLumps = hands;
    return porter;
}

// Splits the 16 places into two groups of 8, one behind the other at z -0.2 and 0.2. The porter's
// pick-up cell is on the machine's side, while goods are put down at the shelf's left end.
GoodsShelf* Shelf(eng::Transform* parent) {
    eng::GameObject* go = Point("CheeseShelf", parent, {-1.6f, 0.0f, -1.6f});
    auto* shelf = go->AddComponent<GoodsShelf>();
    ShapeObject("Rack", go->transform(), Shape::Box, {0.0f, 0.05f, 0.0f}, {1.4f, 0.1f, 0.9f}, kRail);
    for (int g = 0; g < 2; ++g) {
        eng::GameObject* group = Point(("Places" + std::to_string(g)).c_str(), go->transform(),
                                       {0.0f, 0.0f, -0.2f + 0.4f * static_cast<float>(g)});
        // Four columns and two rows per group: piece 5 is column 1 of row 1, at x -0.15 and height
        // 0.45. The even split needs kShelfPlaces to be even, or one place is lost.
        for (int i = 0; i < kShelfPlaces / 2; ++i)
            ShapeObject(
                ("Piece" + std::to_string(i)).c_str(), group->transform(), Shape::Cylinder,
                {-0.45f + 0.3f * static_cast<float>(i % 4), 0.2f + 0.25f * static_cast<float>(i / 4), 0.0f},
                {0.22f, 0.18f, 0.22f}, kCheese);
        shelf->goodsGroups.emplace_back(group->transform());
    }
    shelf->putDownGoods = Cell("PutDownGoods", go->transform(), {-1.2f, 0.0f, 0.0f});
    shelf->putUpGoods = Cell("PutUpGoods", go->transform(), {0.0f, 0.0f, 0.8f});
    return shelf;
}

// Makes the whole building whether or not it is unlocked, so its shelf, machine and porters exist
// from the start and unlocking has nothing left to create.
CheesePacking* Building(int n, eng::Transform* parent, float x, bool built) {
    const std::string name = "CheesePacking" + std::to_string(n);
    eng::GameObject* go = Point(name.c_str(), parent, {x, 0.0f, 0.5f});
    auto* building = go->AddComponent<CheesePacking>();
    building->BuildingName = "Packing";
    building->cameraCenter = go->transform();
    eng::GameObject* shown = Point("Built", go->transform(), Vector3::zero);
    ShapeObject("Floor", shown->transform(), Shape::Box, {0.0f, 0.03f, 0.0f}, {4.4f, 0.06f, 4.6f}, kHall);
    building->normal = shown;
    eng::GameObject* mask =
        ShapeObject("Locked", go->transform(), Shape::Box, {0.0f, 0.3f, 0.0f}, {4.2f, 0.6f, 4.4f}, kLock);
    UnlockTapTarget(mask->transform(), {0.0f, 0.5f, 0.0f}, {4.4f, 1.6f, 4.6f}, BAreaType::Packing, 100 + n);
    building->lockMask = mask;
    // Exactly one of the two looks is active. What follows hangs under the built look, including
    // the tap target, so a locked building shows only its mask and answers only to the mask's own
    // target.
    shown->SetActive(built);
    mask->SetActive(!built);
    TapTarget(Tag::BUILIDNGAREA.c_str(), shown->transform(), {0.0f, 1.0f, 0.0f}, {4.2f, 2.0f, 4.4f});
    building->cheeseShelf = Shelf(shown->transform());
    building->packingMachine = Machine(shown->transform());
    building->cheesePorter = Porter("CheesePorter", shown->transform(), {-1.8f, 0.0f, 0.4f}, 4, kCheese);
    building->boxPorter = Porter("BoxPorter", shown->transform(), {1.6f, 0.0f, -1.9f}, 2, kBox);
    return building;
}

// The store serves both buildings, so it stands on the area and not in either of them. Its text
// starts at 0/0 as a placeholder.
PackedCheeses* Store(eng::Transform* parent) {
    eng::GameObject* go = Point("PackedCheeses", parent, {0.0f, 0.0f, -3.2f});
    auto* store = go->AddComponent<PackedCheeses>();
    eng::GameObject* stack = Point("Boxes", go->transform(), Vector3::zero);
    // The grid of the default size, drawn smaller to fit the pad.
    stack->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
    eng::GameObject* first = eng::Instantiate(eng::Templates::Find(kBoxTemplate), stack->transform());
    // This first box is only the model, hidden so that an empty store shows no box. Should the
    // template yield nothing, boxModel is null and the check avoids touching it.
    if (first) first->SetActive(false);
    store->boxModel = first;
    store->boxTemplate = eng::Templates::Find(kBoxTemplate);
    store->txtShow = SceneLabel("StoreLabel", go->transform(), {0.0f, 1.6f, 0.0f}, "0/0", 40);
    store->lstPutDownPoints = {Cell("PutDownPoint0", go->transform(), {2.0f, 0.0f, 0.4f})};
    // One cell per order cart, 0.8 apart along z at -0.4, 0.4 and 1.2, so the porters of different
    // lanes do not pick up on the same spot.
    for (int i = 0; i < kOrderCarts; ++i)
        store->lstPutUpPoints.emplace_back(Cell("PutUpPoint" + std::to_string(i), go->transform(),
                                                {-2.0f, 0.0f, -0.4f + 0.8f * static_cast<float>(i)}));
    return store;
}

// Publishes the packing counters as totals over both buildings. The list is copied here, so a
// building added to the area afterwards would not be counted.
void AddFigures(CheesePackingArea* area) {
    std::vector<eng::Ref<CheesePacking>> buildings;
    // A building of another type casts to null and is then skipped by the sum.
    for (const eng::Ref<BuildingBase>& building : area->lstBuildings)
        buildings.emplace_back(dynamic_cast<CheesePacking*>(building.get()));
    // Adds up one value per building, chosen by the function passed in. It skips a building that
    // is gone or lacks its machine or shelf, which lets the readers below use both without a check
    // of their own. The porters are not part of that test, so their readers check them and count 0
    // if there is none.
    const auto sum = [buildings](auto read) {
        std::int64_t total = 0;
        for (const eng::Ref<CheesePacking>& building : buildings)
            if (const CheesePacking* live = building.get(); live && live->packingMachine && live->cheeseShelf)
                total += read(*live, *live->packingMachine);
        return FigureValue(total);
    };
    FigureBoard& board = FigureBoard::Current();
    using B = const CheesePacking&;
    using M = const PackingMachine&;
    // The readers capture sum by value, and sum holds its own list, because they are called after
    // this function has returned. The six figures under kHolder differ only by their label and
    // follow the cheese from the shelf to the open box.
    board.Add(packing_figures::kHolder, {"packing_shelf"}, area,
              [sum] { return sum([](B b, M) { return std::int64_t{b.cheeseShelf->m_iCurStorge}; }); });
    board.Add(packing_figures::kHolder, {"cheese_porters"}, area, [sum] {
        return sum([](B b, M) { return std::int64_t{b.cheesePorter ? b.cheesePorter->m_iInHands : 0}; });
    });
    board.Add(packing_figures::kHolder, {"conveyor"}, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.PiecesOnConveyor()}; }); });
    board.Add(packing_figures::kHolder, {"line_end"}, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.m_iCurMiniCheese}; }); });
    board.Add(packing_figures::kHolder, {"sorting_arm"}, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.m_iInArm}; }); });
    board.Add(packing_figures::kHolder, {"open_box"}, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.m_iInBoxCheese}; }); });
    board.Add(packing_line_figures::kDrops, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.m_lDrops}; }); });
    board.Add(packing_line_figures::kCut, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.m_lPiecesCut}; }); });
    board.Add(packing_line_figures::kClosed, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.m_lBoxesClosed}; }); });
    board.Add(packing_line_figures::kMachine, area,
              [sum] { return sum([](B, M m) { return std::int64_t{m.m_iCurStorage}; }); });
    board.Add(packing_line_figures::kPorters, area, [sum] {
        return sum([](B b, M) { return std::int64_t{b.boxPorter ? b.boxPorter->m_iInHands : 0}; });
    });
}

}  // namespace

void BuildNewPacking(NewFactoryParts& parts) {
    // Has to come before Store and Building, which both look the templates up by name.
    RegisterTemplates();
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::Packing);
    eng::GameObject* areaObject = Point("CheesePackingArea", parts.root->transform(), place.center);
    auto* area = areaObject->AddComponent<CheesePackingArea>();
    PackedCheeses* store = Store(areaObject->transform());
    area->packedCheeses = store;
    // Only the first building starts unlocked. With floors 4.4 wide centred at -2.4 and 2.4, a gap
    // of 0.4 remains between the two.
    for (int n = 1; n <= kBuildings; ++n)
        area->lstBuildings.emplace_back(Building(n, areaObject->transform(), n == 1 ? -2.4f : 2.4f, n == 1));
    AddFigures(area);
}

}  // namespace scenes
