/*
 * Puts together the packing line and the order office from plain shapes and joins their components
 * by pointers. BuildPackingLine registers the two goods templates first, because conveyors and
 * cutter look them up by name during the build, then places shelves, belts and workers and stores
 * the line in the hub. BuildOrderOffice reads that hub entry to link the line to the office, so it
 * has to run second. Both hand the hub's box store on to their workers, and both end by adding
 * figures that are read from the live components later.
 */
#include "scenes/packing_line_builders.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/path_cell.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/nav/path_curve.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "framework/camera/camera_rover.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/cheese_contain.h"
#include "head_factory/dingdan.h"
#include "head_factory/huoche.h"
#include "head_factory/liushuixian.h"
#include "head_factory/liushuixian_ui.h"
#include "head_factory/order_carriers.h"
#include "head_factory/packing_workers.h"
#include "head_factory/xiangzi.h"
#include "meta_screens/order_panel.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kFrame(0.45f, 0.32f, 0.2f, 1.0f);
const Color kPiece(0.98f, 0.84f, 0.3f, 1.0f);
const Color kBox(0.8f, 0.55f, 0.3f, 1.0f);
const Color kBelt(0.25f, 0.25f, 0.28f, 1.0f);
const Color kWorker(0.2f, 0.55f, 0.85f, 1.0f);
const Color kRoom(0.7f, 0.8f, 0.9f, 1.0f);
const Color kPlaceholder(0.5f, 0.5f, 0.5f, 1.0f);
const Color kCover(0.35f, 0.35f, 0.38f, 1.0f);
const Color kTruck(0.85f, 0.2f, 0.2f, 1.0f);
const Color kFixedTruck(0.2f, 0.6f, 0.3f, 1.0f);
const Color kCarrier(0.9f, 0.5f, 0.1f, 1.0f);
const Color kDoor(0.55f, 0.45f, 0.35f, 1.0f);

// The belts' top, where the goods ride.
constexpr float kBeltTop = 0.9f;
// The goods path's place at levels 1 to 3 (liushuixianUI moves it by level); its holder puts that place on
// the belt.
const Vector3 kPathLow{0.0f, -1.193391f, -2.93f};

// Makes one loose good. The trigger body is as large as the visible box. Pieces and boxes both
// carry the carriers' box tag and differ here only in size and colour, so the tag alone does not
// tell them apart.
eng::GameObject* Goods(const char* name, Color colour, Vector3 size) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetTag(OrderCarrier::kBoxTag);
    auto* shape = go->AddComponent<eng::MeshRenderer>();
    shape->SetShape(Shape::Box);
    shape->SetSize(size);
    shape->SetColor(colour);
    auto* body = go->AddComponent<eng::BoxCollider>();
    body->SetSize(size);
    body->SetIsTrigger(true);
    return go;
}

// Workers and carriers: "NPC" is the pose; every pose is one looping state.
std::shared_ptr<const eng::AnimatorController> WorkerController() {
    // Built on the first call, then shared by packing workers and carriers. No transition reads
    // "NPC", so any number set there leaves the figure in Idle.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("PackingWorker");
        b.Int("NPC");
        b.State("Idle", 1.0f, true);
        return b.Build();
    }();
    return controller;
}

// Trucks: "huoche" 1 drives off (3 s) and stays away; 2 drives in (3 s) and stands at the bay.
std::shared_ptr<const eng::AnimatorController> TruckController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("OrderTruck");
        b.Int("huoche");
        b.State("Bay", 1.0f, true)
            .Transition("Leave")
            .When("huoche", eng::AnimatorConditionMode::Equals, 1.0f);
        // Needs no parameter: after one full pass the truck goes on to Away by itself and loops
        // there until "huoche" becomes 2.
        b.State("Leave", 3.0f).Transition("Away").ExitTime(1.0f);
        b.State("Away", 1.0f, true)
            .Transition("Arrive")
            .When("huoche", eng::AnimatorConditionMode::Equals, 2.0f);
        // An arrived truck stays in this state until the parameter turns 1. It then passes through
        // Bay, whose own condition is the same 1, and so goes on to Leave without a second
        // command.
        b.State("Arrive", 3.0f).Transition("Bay").When("huoche", eng::AnimatorConditionMode::Equals, 1.0f);
        return b.Build();
    }();
    return controller;
}

// A store's place models in a grid on its shelf top.
eng::Transform* Places(eng::Transform* shelf, int count, int columns, float top, Color colour) {
    // The grid is centred on x and grows along z from 0, and child i is place i. With 6 columns,
    // place 0 gets x = 0 - 1.25 = -1.25 and place 5 gets 2.5 - 1.25 = 1.25; place 6 opens the
    // second row at x = -1.25, z = 0.5.
    eng::Transform* places = Point("Places", shelf, Vector3::zero)->transform();
    for (int i = 0; i < count; ++i) {
        const float x = 0.5f * static_cast<float>(i % columns) - 0.25f * static_cast<float>(columns - 1);
        const float z = 0.5f * static_cast<float>(i / columns);
        ShapeObject(("Place" + std::to_string(i)).c_str(), places, Shape::Box, {x, top, z},
                    {0.4f, 0.3f, 0.4f}, colour);
    }
    return places;
}

eng::GameObject* Shelf(const char* name, eng::Transform* parent, Vector3 at, Vector3 size) {
    eng::GameObject* go = Point(name, parent, at);
    // Shifted so that the frame starts 0.25 before the first row of Places, whose centres lie at z
    // = 0. A frame 1.6 deep spans -0.25 to 1.35 and so carries three rows at 0, 0.5 and 1.
    ShapeObject("Frame", go->transform(), Shape::Box, {0.0f, size.y * 0.5f, size.z * 0.5f - 0.25f}, size,
                kFrame);
    return go;
}

// Sets what the packing workers have in common. Targets and stores differ from worker to worker
// and have to be set by the caller afterwards.
template <typename Worker>
Worker* AddWorker(eng::GameObject* go, liushuixianUI* line, Color heldColour) {
    auto* worker = go->AddComponent<Worker>();
    worker->an = Animated(go, WorkerController());
    worker->lsx = line;
    worker->zhishi = ShapeObject("zhishi", go->transform(), Shape::Box, {0.0f, 1.2f, 0.5f},
                                 {0.5f, 0.4f, 0.5f}, heldColour);
    worker->zhishi->SetActive(false);
    worker->emojiTrans = go->transform();
    return worker;
}

liushuixian* Conveyor(const char* name, eng::Transform* parent, Vector3 at, eng::PathCurve* path,
                      const char* goods, liushuixianUI* line, int kind) {
    eng::GameObject* go = Point(name, parent, at);
    auto* conveyor = go->AddComponent<liushuixian>();
    // The template must be registered by now: the lookup happens once, here, and the conveyor
    // keeps the result.
    conveyor->zhishijia = eng::Templates::Find(goods);
    conveyor->mubiao1 = path;
    conveyor->lsx = line;
    conveyor->a = kind;
    return conveyor;
}

void AddPackingFigures(liushuixianUI* line, npc5* stacker) {
    // The readers run after this function has returned, so they hold a reference and test it on
    // each reading; once the stacker is gone they report 0.
    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<npc5> ref(stacker);
    board.Add("packing.boxes_received", line,
              [ref] { return FigureValue(std::int64_t{ref ? ref->received : 0}); });
    board.Add("packing.boxes_stacked", line,
              [ref] { return FigureValue(std::int64_t{ref ? ref->stacked : 0}); });
    board.Add("packing.boxes_held", line,
              [ref] { return FigureValue(std::int64_t{ref ? ref->BoxNumber : 0}); });
}

}  // namespace

// Goes from the hub through the line to its shelf and gives null as soon as one link is absent.
// The name searched for must match the child that BuildPackingLine puts on the shelf.
eng::Transform* PackingShelfPoint(const shuju& hub) {
    const liushuixianUI* line = hub.lsx.get();
    const liushuixianHJ* shelf = line ? line->hj.get() : nullptr;
    eng::Transform* point = shelf ? shelf->transform()->Find("UploadPoint") : nullptr;
    return point;
}

void BuildPackingLine(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    eng::Templates::Register(kPackingPieceTemplate, [] {
        return Goods("zhizhikuai", kPiece, {0.4f, 0.3f, 0.4f});
    });
    eng::Templates::Register(kPackedBoxTemplate, [] {
        return Goods("zhizhikuai", kBox, {0.5f, 0.45f, 0.5f});
    });
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Packing);

    eng::GameObject* areaRoot = Point("PackingArea", hub->Scene.get(), place.center);
    auto* area = areaRoot->AddComponent<PackingArea>();
    eng::GameObject* root = Point("AssemblyLine", areaRoot->transform(), Vector3::zero);
    auto* line = root->AddComponent<liushuixianUI>();
    line->cameraCenter =
        Point("cameraCenter", root->transform(), {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    TapTarget("liushuixianUI", root->transform(), {0.0f, 1.5f, 0.0f}, {place.sizeX, 3.0f, place.sizeZ});
    line->boxStorage = hub->storageBox;

    // The line stands only once the building is unlocked; until then a cover.
    eng::GameObject* built = Point("normal", root->transform(), Vector3::zero);
    // Shelves, belts, workers and rooms are all parented to this object, so they stay off with it
    // and appear together when it is switched on.
    built->SetActive(false);
    line->normal = built;
    line->lockMask = ShapeObject("lockMask", root->transform(), Shape::Box, {0.0f, 1.0f, 0.0f},
                                 {place.sizeX - 1.0f, 2.0f, place.sizeZ - 1.0f}, kCover);
    eng::Transform* t = built->transform();

    // The input shelf at the east end, its hand-over point on the forklifts' lane.
    eng::GameObject* shelfObject = Shelf("liushuixianHJ", t, {8.0f, 0.0f, 0.3f}, {3.2f, 0.8f, 1.6f});
    auto* shelf = shelfObject->AddComponent<liushuixianHJ>();
    shelf->boxesParent = Places(shelfObject->transform(), 18, 6, 0.95f, kPiece);
    // Has to stay a direct child of the shelf, since PackingShelfPoint searches there. At x = 3.5
    // it lies 1.9 beyond the frame's edge at 1.6.
    Point("UploadPoint", shelfObject->transform(), {3.5f, 0.0f, 0.2f})->AddComponent<PathCell>();
    line->hj = shelf;

    // The first conveyor runs west into the packing box; its path rises with the building level.
    eng::GameObject* holder = Point("PathHolder", t, Vector3(0.0f, kBeltTop, -1.5f) - kPathLow);
    // The holder has kPathLow taken off and the path adds it again. The holder stands at (0, 0.9 +
    // 1.193391, -1.5 + 2.93) = (0, 2.093391, 1.43), so the path at kPathLow below it comes out at
    // (0, 0.9, -1.5), on the belt. Changing kPathLow alone therefore leaves the goods where they
    // are at the start.
    eng::GameObject* pathObject = Point("Path", holder->transform(), kPathLow);
    auto* path = pathObject->AddComponent<eng::BezierPath>();
    // The points differ only in x, so the route is straight. It begins at the first conveyor's x
    // of 5 and ends at -2.4, inside the packing box's trigger volume, which spans -3.3 to -1.9; a
    // path ending before -1.9 would stop short of the box.
    for (float x : {5.0f, 2.5f, 0.0f, -2.4f}) Point("P", pathObject->transform(), {x, 0.0f, 0.0f});
    line->Path = pathObject->transform();
    line->BPath = path;
    ShapeObject("Belt1", t, Shape::Box, {1.3f, kBeltTop * 0.5f - 0.1f, -1.5f}, {7.4f, kBeltTop - 0.2f, 0.9f},
                kBelt);
    liushuixian* first =
        Conveyor("liushuixian1", t, {5.0f, 0.0f, -1.5f}, path, kPackingPieceTemplate, line, 1);

    // The cutter over the first belt: it cuts wheels; the line's goods are single pieces and pass it.
    eng::GameObject* cutterObject =
        ShapeObject("qiege", t, Shape::Box, {2.5f, kBeltTop + 0.8f, -1.5f}, {0.6f, 0.4f, 1.0f}, kPlaceholder);
    auto* cutter = cutterObject->AddComponent<qiege>();
    cutter->zhishijia = eng::Templates::Find(kPackingPieceTemplate);
    cutter->mubiao1 = path;
    cutter->lsx = line;

    // The packing box at the end of the first belt.
    eng::GameObject* boxObject = Shelf("baozhuanghe", t, {-2.6f, 0.0f, -1.5f}, {1.2f, 0.6f, 1.2f});
    auto* packingBox = boxObject->AddComponent<baozhuanghe>();
    packingBox->boxesParent = Places(boxObject->transform(), 3, 3, 0.75f, kPiece);
    // The volume reaches from y = -0.5 to 3.5, so pieces still run into it when the building level
    // has raised their path above the belt.
    auto* volume = boxObject->AddComponent<eng::BoxCollider>();
    volume->SetCenter({0.0f, 1.5f, 0.0f});
    volume->SetSize({1.4f, 4.0f, 1.4f});
    volume->SetIsTrigger(true);

    // The box shelf between the two packing workers.
    eng::GameObject* excessObject = Shelf("PackageExcess", t, {-5.0f, 0.0f, 2.4f}, {4.2f, 0.8f, 1.2f});
    auto* excess = excessObject->AddComponent<PackageExcess>();
    // Two rows of eight, from x = -1.75 to 1.75 on a frame 4.2 wide. The boxer and the feeder
    // below both get this one store.
    excess->boxesParent = Places(excessObject->transform(), 16, 8, 0.95f, kBox);

    // The second conveyor runs west to the last worker.
    eng::GameObject* path2Object = Point("Path2", t, {0.0f, kBeltTop, -1.5f});
    auto* path2 = path2Object->AddComponent<eng::PolylinePath>();
    for (float x : {-7.0f, -10.0f}) Point("P", path2Object->transform(), {x, 0.0f, 0.0f});
    ShapeObject("Belt2", t, Shape::Box, {-8.5f, kBeltTop * 0.5f - 0.1f, -1.5f}, {3.4f, kBeltTop - 0.2f, 0.9f},
                kBelt);
    liushuixian* second =
        Conveyor("liushuixian2", t, {-7.0f, 0.0f, -1.5f}, path2, kPackedBoxTemplate, line, 2);

    // The workers.
    auto* loader = AddWorker<npc2>(WorkerFigure("npc2", t, {6.2f, 0.0f, 0.3f}, kWorker), line, kPiece);
    loader->hj = shelf;
    loader->boxStorage = hub->storageBox;
    // The loader's target is its own starting place beside the input shelf, and target2 is the
    // first conveyor. The feeder follows the same pattern with the box shelf and the second
    // conveyor.
    loader->target = Point("target", t, {6.2f, 0.0f, 0.3f})->transform();
    loader->target2 = first->transform();
    auto* boxer = AddWorker<npc3>(WorkerFigure("npc3", t, {-2.6f, 0.0f, -2.9f}, kWorker), line, kBox);
    boxer->bzContainer = packingBox;
    boxer->peContainer = excess;
    // The other way round from the loader: target is the spot in front of the box shelf, and
    // target2 is the starting place beside the packing box.
    boxer->target = Point("target", t, {-4.0f, 0.0f, 1.4f})->transform();
    boxer->target2 = Point("target2", t, {-2.6f, 0.0f, -2.9f})->transform();
    auto* feeder = AddWorker<npc4>(WorkerFigure("npc4", t, {-6.2f, 0.0f, 1.4f}, kWorker), line, kBox);
    feeder->peContainer = excess;
    feeder->target = Point("target", t, {-6.2f, 0.0f, 1.4f})->transform();
    feeder->target2 = second->transform();
    eng::GameObject* stackerObject = WorkerFigure("npc5", t, {-10.3f, 0.0f, -1.5f}, kWorker);
    auto* stacker = AddWorker<npc5>(stackerObject, line, kBox);
    stacker->xiangzi = hub->storageBox;
    // Reaches from x = -10.9 to -9.7 and so covers the end of the second path at -10. Moving the
    // stacker or shortening that path would let the boxes miss this volume.
    auto* hands = stackerObject->AddComponent<eng::BoxCollider>();
    hands->SetCenter({0.0f, 1.0f, 0.0f});
    hands->SetSize({1.2f, 2.0f, 1.2f});
    hands->SetIsTrigger(true);
    stacker->target2 = Point("target2", t, {-10.3f, 0.0f, -1.5f})->transform();
    const Vector3 store = HeadFactoryLayoutPlace(HeadFactoryArea::BoxStore).center;
    // The store's centre is in scene coordinates, but this point hangs under the packing area, so
    // the area's centre is taken off. A store 10 west of the packing place would give x = -10 +
    // 3.3 = -6.7. This holds only while the roots in between add no offset or rotation.
    stacker->target = Point("target", t, store + Vector3(3.3f, 0.0f, 0.0f) - place.center)->transform();

    // Cutting and packing rooms with their placeholders, and an effect per room.
    for (int i = 0; i < 3; ++i) {
        // Cutting rooms stand at x = 1, 2.6 and 4.2, packing rooms at -1.8, -3.4 and -5. A room
        // and its placeholder share one spot and one list index, and neither is switched off here.
        const float x = 1.0f + 1.6f * static_cast<float>(i);
        const float x2 = -1.8f - 1.6f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        line->cuttingRoomObjs.emplace_back(ShapeObject(("CuttingRoom" + n).c_str(), t, Shape::Box,
                                                       {x, 0.6f, -3.3f}, {1.2f, 1.2f, 1.0f}, kRoom));
        line->cuttingUnlockRoomObjs.emplace_back(ShapeObject(
            ("CuttingLock" + n).c_str(), t, Shape::Box, {x, 0.3f, -3.3f}, {1.2f, 0.6f, 1.0f}, kPlaceholder));
        line->packageRoomObjs.emplace_back(ShapeObject(("PackingRoom" + n).c_str(), t, Shape::Box,
                                                       {x2, 0.6f, 3.4f}, {1.2f, 1.2f, 1.0f}, kRoom));
        line->packageUnlockRoomObjs.emplace_back(ShapeObject(
            ("PackingLock" + n).c_str(), t, Shape::Box, {x2, 0.3f, 3.4f}, {1.2f, 0.6f, 1.0f}, kPlaceholder));
    }
    // Indices 0 to 2 belong to the cutting rooms, 3 to 5 to the packing rooms. For i = 4 the x is
    // -1.8 - 1.6 * 1 = -3.4, the second packing room. Start and step must match the room loop
    // above.
    for (int i = 0; i < 6; ++i) {
        eng::GameObject* anchor =
            Point(("PRA" + std::to_string(i)).c_str(), t,
                  i < 3 ? Vector3(1.0f + 1.6f * static_cast<float>(i), 1.5f, -3.3f)
                        : Vector3(-1.8f - 1.6f * static_cast<float>(i - 3), 1.5f, 3.4f));
        line->PRA.emplace_back(anchor->AddComponent<eng::ParticleSystem>());
    }
    // A sign per building level at the west end.
    for (int level = 1; level <= 5; ++level) {
        const float h = 0.4f + 0.3f * static_cast<float>(level);
        eng::GameObject* sign = ShapeObject(("Level" + std::to_string(level)).c_str(), t, Shape::Cylinder,
                                            {-10.0f, h * 0.5f, 3.0f}, {0.8f, h, 0.8f}, kRoom);
        line->buildingUpgradObjects.push_back({level, {eng::Ref<eng::GameObject>(sign)}});
    }
    if (xiangzi* boxes = hub->storageBox.get())
        line->boxStorageFx = boxes->gameObject()->AddComponent<eng::ParticleSystem>();

    area->lstBuildings = {eng::Ref<BuildingBase>(line)};
    hub->lsx = line;
    AddPackingFigures(line, stacker);
}

// The three trucks share their set-up but not their types: the first is a huoche with an npc6, the
// other two are huocheSel, each with an npc7. The common lines work through base pointers, while
// the office keeps the concrete types.
void BuildOrderOffice(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::OrderOffice);
    const Vector3 store = HeadFactoryLayoutPlace(HeadFactoryArea::BoxStore).center;
    eng::GameObject* root = Point("dingdan", hub->Scene.get(), place.center);
    auto* office = root->AddComponent<dingdan>();
    eng::Transform* t = root->transform();

    std::array<OrderTruck*, 3> trucks{};
    for (int i = 0; i < 3; ++i) {
        const float x = -4.0f + 4.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        eng::GameObject* truckObject = Point(("huoche" + n).c_str(), t, {x, 0.0f, 0.0f});
        OrderTruck* truck = nullptr;
        if (i == 0)
            truck = office->hc = truckObject->AddComponent<huoche>();
        else
            truck = (i == 1 ? office->truck2 : office->truck3) = truckObject->AddComponent<huocheSel>();
        truck->dingdan = office;
        truck->sj = parts.hub;
        truck->an = Animated(truckObject, TruckController());
        trucks[static_cast<std::size_t>(i)] = truck;

        // The carrier is the truck's first child.
        eng::GameObject* carrierObject = WorkerFigure(i == 0 ? std::string("npc6") : "npc7_" + n,
                                                      truckObject->transform(), {0.0f, 0.0f, 3.2f}, kCarrier);
        OrderCarrier* carrier = nullptr;
        if (i == 0) {
            auto* selected = carrierObject->AddComponent<npc6>();
            selected->huoche = office->hc;
            carrier = selected;
        } else {
            auto* fixed = carrierObject->AddComponent<npc7>();
            fixed->huocheSel = i == 1 ? office->truck2 : office->truck3;
            carrier = fixed;
        }
        carrier->an = Animated(carrierObject, WorkerController());
        carrier->xiangzi = hub->storageBox;
        carrier->emojiTrans = carrierObject->transform();
        // A child of the truck, so it follows if the truck moves, whereas target2 hangs on the
        // office and stays by the store. The target2 points get x offsets of -1.5, 0 and 1.5,
        // which gives each carrier a spot of its own.
        carrier->target = Point("target", truckObject->transform(), {0.0f, 0.0f, 3.2f})->transform();
        carrier->target2 =
            Point("target2", t,
                  store + Vector3(-1.5f + 1.5f * static_cast<float>(i), 0.0f, -1.9f) - place.center)
                ->transform();
        eng::GameObject* held = Point("zhishi", carrierObject->transform(), {0.0f, 1.2f, 0.5f});
        // Box k becomes child k of the held object, stacked upwards in steps of 0.25 with a gap of
        // 0.01 between boxes.
        for (int k = 0; k < OrderCarrier::kMostBoxes; ++k)
            ShapeObject("Box", held->transform(), Shape::Box, {0.0f, 0.25f * static_cast<float>(k), 0.0f},
                        {0.5f, 0.24f, 0.5f}, kBox);
        held->SetActive(false);
        carrier->zhishi = held;

        truck->PRA =
            Point("PRA", truckObject->transform(), {0.0f, 3.0f, 0.0f})->AddComponent<eng::ParticleSystem>();
        ShapeObject("Body", truckObject->transform(), Shape::Box, {0.0f, 1.1f, 0.0f}, {2.4f, 2.2f, 4.6f},
                    i == 0 ? kTruck : kFixedTruck);
        office->men.emplace_back(
            ShapeObject(("men" + n).c_str(), t, Shape::Box, {x, 1.5f, -3.0f}, {3.0f, 3.0f, 0.2f}, kDoor));
        // This list holds bare place markers, one per truck in truck order; the first truck's
        // component itself is in hc.
        office->huoche.emplace_back(Point(("place" + n).c_str(), t, {x, 0.0f, -2.6f}));
    }
    // The older display's parked trucks and loads.
    for (int i = 0; i < 4; ++i)
        office->che.emplace_back(ShapeObject(("che" + std::to_string(i)).c_str(), t, Shape::Box,
                                             {-4.5f + 3.0f * static_cast<float>(i), 0.5f, 3.6f},
                                             {1.2f, 1.0f, 0.6f}, kPlaceholder));
    for (int i = 0; i < 12; ++i) {
        eng::GameObject* load = Point(("che2_" + std::to_string(i)).c_str(), t, {0.0f, 0.0f, 3.6f});
        load->SetActive(false);
        office->che2.emplace_back(load);
    }
    hub->dingdan = office;
    // The link is made only if the line is already in the hub; a line built after the office would
    // not get its dd here.
    if (liushuixianUI* line = hub->lsx.get()) line->dd = office;

    // The order screen's two cards.
    eng::GameObject* panelObject = Point("OrderPanel", hub->Scene.get(), Vector3::zero);
    auto* panel = panelObject->AddComponent<OrderPanel>();
    panel->orderSelected =
        Point("orderSelected", panelObject->transform(), Vector3::zero)->AddComponent<OrderSelectedCard>();
    panel->orderFixed =
        Point("orderFixed", panelObject->transform(), Vector3::zero)->AddComponent<OrderFixedCard>();

    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<dingdan> ref(office);
    board.Add("sold", office, [ref] { return FigureValue(std::int64_t{ref->soldBoxes}); });
    // Relies on the carrier being created before its truck's other children. A child added ahead
    // of it would be searched in its stead, and the figure below would miss that carrier.
    const std::array<eng::Ref<OrderCarrier>, 3> carriers{
        trucks[0]->transform()->GetChild(0)->gameObject()->GetComponent<OrderCarrier>(),
        trucks[1]->transform()->GetChild(0)->gameObject()->GetComponent<OrderCarrier>(),
        trucks[2]->transform()->GetChild(0)->gameObject()->GetComponent<OrderCarrier>()};
    // Adds curCrarry only where banyun is set. Carriers with 2 and 3 and the flag set, and a third
    // with 4 and the flag clear, give 5; a carrier that is gone adds nothing.
    board.Add("goods.boxes_carried", office, [carriers] {
        std::int64_t held = 0;
        for (const eng::Ref<OrderCarrier>& carrier : carriers)
            if (carrier && carrier->banyun) held += carrier->curCrarry;
        return FigureValue(held);
    });
}

}  // namespace scenes
