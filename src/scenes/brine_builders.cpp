/*
 * Builds the brine area in code: it creates the objects, adds the gameplay components and fills in
 * their references, while the behaviour runs in those components. The wiring follows the racks:
 * forklifts get the holders and the pool-2 infeed belt, each crane gets its pool's holders, slots
 * and a drop place, and the conveyor leads to the recycler, whose empty racks travel on to a
 * porter and the shelves. Both pools share one conveyor, one yanshuichi and one soakingManager.
 * Order matters: templates are registered before they are looked up, and the conveyor has its
 * points before the pools are built.
 */
#include "scenes/brine_builders.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/path_curve.h"
#include "engine/nav/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "framework/camera/camera_rover.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/brine/brine_figures.h"
#include "head_factory/brine/chace.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/empty_rack.h"
#include "head_factory/brine/hj.h"
#include "head_factory/brine/lianggan.h"
#include "head_factory/brine/liushuixian1.h"
#include "head_factory/brine/npc_huojia.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui.h"
#include "head_factory/brine/yanshui1.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/cheese_rack.h"
#include "head_factory/curd/moju.h"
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

const Color kBrine(0.3f, 0.55f, 0.85f, 1.0f);
const Color kRim(0.75f, 0.78f, 0.82f, 1.0f);
const Color kRack(0.5f, 0.35f, 0.2f, 1.0f);
const Color kEmptyRack(0.62f, 0.5f, 0.38f, 1.0f);
const Color kCheese(0.98f, 0.88f, 0.45f, 1.0f);
const Color kSoaked(0.95f, 0.95f, 0.75f, 1.0f);
const Color kCrane(0.95f, 0.65f, 0.1f, 1.0f);
const Color kBelt(0.25f, 0.25f, 0.28f, 1.0f);
const Color kHolder(0.45f, 0.45f, 0.5f, 1.0f);
const Color kShelf(0.55f, 0.4f, 0.3f, 1.0f);
const Color kPorter(0.2f, 0.65f, 0.75f, 1.0f);
const Color kForklift(0.9f, 0.8f, 0.1f, 1.0f);
const Color kGate(0.8f, 0.2f, 0.2f, 1.0f);
const Color kCover(0.3f, 0.3f, 0.3f, 1.0f);

// Fills the 4 by 4 grid in BuildPool exactly. A 17th slot would land in row 4 at 5.5 from the pool
// centre, outside the brine, which reaches 4.25.
constexpr int kSlotsPerPool = 16;
constexpr int kHoldersPerPool = 3;
// Room for every empty rack the press lines keep in the soaking area (six a line from level 4, three
// lines): with less, the starting stock and the rack check's corrections find no place for some.
constexpr int kShelves = 6;
// Shared by the fork load, the rack group on the infeed belt and the load in the second porter's
// hands, so a load keeps its size as it is passed on. The group's pallet has just four distinct
// places; a fifth rack would coincide with the third.
constexpr int kForkRacks = 4;
// A world z used for the holders of both pools. It is not relative to the pool pads, so moving a
// pad in the layout leaves its holder row behind in z.
constexpr float kHolderZ = -23.2f;

// Crane: "diaoche" 1 lift at a holder, 2 lower into a slot, 3 lift a soaked rack, 4 lower onto the
// conveyor; each clip calls AniSetp with its step half way.
std::shared_ptr<const eng::AnimatorController> CraneController() {
    // Built on the first call and then shared by both cranes, which is possible because the
    // controller is const.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        constexpr std::array<const char*, 5> states{"Idle", "diao1", "diao2", "diaoji3", "diao4"};
        eng::AnimatorControllerBuilder b("Crane");
        // The parameter holds the number of the wanted step, and the state at index n is entered
        // when it equals n. So the order of the names in the array is part of the contract with
        // whoever sets "diaoche".
        b.Int("diaoche");
        for (std::size_t s = 0; s < states.size(); ++s) {
            eng::AnimatorStateBuilder state = b.State(states[s], s == 0 ? 1.0f : 1.5f, s == 0);
            if (s > 0) state.Event(0.5f, "AniSetp", static_cast<int>(s));
            // Starts at 1, so no transition leads back to Idle: setting "diaoche" to 0 leaves the
            // crane in its last state. A state also has no transition to itself, so a value that
            // stays set does not restart its clip. Idle gets four transitions and each other state
            // three.
            for (std::size_t to = 1; to < states.size(); ++to)
                if (to != s)
                    state.Transition(states[to])
                        .When("diaoche", eng::AnimatorConditionMode::Equals, static_cast<float>(to));
        }
        return b.Build();
    }();
    return controller;
}

// The position is local to the parent. The frame reaches from 0 to 0.8, and the two lumps are
// centred at 0.95 and 1.3, so the lower one rests on the frame and the stack ends at 1.45. Callers
// that place something above a loaded rack depend on that height.
eng::GameObject* RackModel(const char* name, eng::Transform* parent, Vector3 at, Color frame, bool lumps) {
    eng::GameObject* rack = Point(name, parent, at);
    ShapeObject("Frame", rack->transform(), Shape::Box, {0.0f, 0.4f, 0.0f}, {0.9f, 0.8f, 0.9f}, frame);
    if (lumps)
        for (int k = 0; k < 2; ++k)
            ShapeObject("Lump", rack->transform(), Shape::Box,
                        {0.0f, 0.95f + 0.35f * static_cast<float>(k), 0.0f}, {0.45f, 0.3f, 0.45f}, kCheese);
    return rack;
}

// The points are world positions: each anchor is first parented and then moved with SetPosition,
// so the place of the parent does not shift the path. The anchors are named P0, P1 and so on in
// travel order.
eng::PathCurve* Path(const char* name, eng::Transform* parent, std::initializer_list<Vector3> points) {
    eng::GameObject* go = Point(name, parent, Vector3::zero);
    int i = 0;
    for (const Vector3& p : points) {
        eng::GameObject* anchor = Point(("P" + std::to_string(i++)).c_str(), go->transform(), Vector3::zero);
        anchor->transform()->SetPosition(p);
    }
    return go->AddComponent<eng::PolylinePath>();
}

// Adds a box that reports overlaps without blocking movement. The size is independent of the
// visible shape, and several callers make it larger than the model on purpose of reach.
void Trigger(eng::GameObject* go, Vector3 size) {
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
}

// Must run before the first Templates::Find in BuildBrine. Each factory builds its object without
// a parent at the origin, so whoever spawns one has to place it.
void RegisterTemplates() {
    eng::Templates::Register(kSoakedRackTemplate, [] {
        eng::GameObject* rack = RackModel("SoakedRack", nullptr, Vector3::zero, kRack, true);
        // The tag comes from the recycler's own constant, so the rack and the recycler cannot
        // drift apart in spelling. The cheese piece and the rack group take their tags from
        // lianggan and liushuixian1 in the same way.
        rack->SetTag(lianggan::kSoakedRackTag);
        Trigger(rack, {0.8f, 1.2f, 0.8f});
        rack->AddComponent<zhishiyidong>();
        return rack;
    });
    eng::Templates::Register(kEmptyRackTemplate, [] {
        eng::GameObject* rack = RackModel("EmptyRack", nullptr, Vector3::zero, kEmptyRack, false);
        rack->SetTag("EmptyRack");
        Trigger(rack, {0.8f, 0.8f, 0.8f});
        // The rack keeps its own rotation while it follows the path, instead of turning at each
        // corner. The piece and the rack group are set up alike.
        rack->AddComponent<eng::PathMover>()->SetOrientToPath(false);
        rack->AddComponent<EmptyRack>();
        return rack;
    });
    eng::Templates::Register(kCheesePieceTemplate, [] {
        eng::GameObject* piece =
            ShapeObject("CheesePiece", nullptr, Shape::Cylinder, Vector3::zero, {0.5f, 0.3f, 0.5f}, kSoaked);
        piece->SetTag(lianggan::kPieceTag);
        Trigger(piece, {0.5f, 0.5f, 0.5f});
        piece->AddComponent<eng::PathMover>()->SetOrientToPath(false);
        return piece;
    });
    eng::Templates::Register(kRackGroupTemplate, [] {
        eng::GameObject* group = Point("RackGroup", nullptr, Vector3::zero);
        ShapeObject("Pallet", group->transform(), Shape::Box, {0.0f, 0.05f, 0.0f}, {1.8f, 0.1f, 1.8f}, kBelt);
        eng::GameObject* racks = Point("LumbRacks", group->transform(), Vector3::zero);
        // Lays the racks out two by two: k = 0 to 3 gives (-0.45, -0.45), (0.45, -0.45), (-0.45,
        // 0.45) and (0.45, 0.45) in x and z. With frames 0.9 wide they touch without overlapping
        // and cover the 1.8 pallet, whose top is at the 0.1 they stand on.
        for (int k = 0; k < kForkRacks; ++k)
            RackModel("Rack", racks->transform(), {k % 2 == 0 ? -0.45f : 0.45f, 0.1f, k < 2 ? -0.45f : 0.45f},
                      kRack, true);
        group->SetTag(liushuixian1::kGroupTag);
        Trigger(group, {1.6f, 1.0f, 1.6f});
        group->AddComponent<eng::PathMover>()->SetOrientToPath(false);
        // The group carries the same EmptyRack component as a single empty rack although its racks
        // are loaded; the tag is what tells the two kinds apart.
        group->AddComponent<EmptyRack>();
        return group;
    });
}

// A holder with three rack places; the name makes its save prefix unique.
yanshui* Holder(const std::string& name, eng::Transform* parent, Vector3 at) {
    eng::GameObject* go = Point(name.c_str(), parent, Vector3::zero);
    go->transform()->SetPosition(at);
    ShapeObject("Base", go->transform(), Shape::Box, {0.0f, 0.1f, 0.0f}, {3.0f, 0.2f, 1.2f}, kHolder);
    auto* holder = go->AddComponent<yanshui>();
    eng::GameObject* models = Point("zhishijia", go->transform(), Vector3::zero);
    // Places sit at x = -1, 0 and 1, which is centred on the 3.0 base for three places. Changing
    // yanshui::kPlaces needs a new offset and a wider base.
    for (int i = 0; i < yanshui::kPlaces; ++i) {
        eng::GameObject* place = RackModel(("Rack" + std::to_string(i)).c_str(), models->transform(),
                                           {-1.0f + 1.0f * static_cast<float>(i), 0.2f, 0.0f}, kRack, true);
        auto* rack = place->AddComponent<CheeseRack>();
        // The list gets a single entry, the whole place with its frame, and not the two lumps one
        // by one. So the rack model counts as one unit of cheese here.
        if (eng::Transform* lumps = place->transform()) rack->lstShowCheese = {lumps};
        // Each rack goes into both the storage and the unlock list, in the same order, so an index
        // means the same place in either. Shelf fills just the unlock list.
        holder->lumpRacks.lstStorageSort.emplace_back(rack);
        holder->lumpRacks.lstUnlockSort.emplace_back(rack);
    }
    holder->zhishijia = models;
    eng::GameObject* sign = ShapeObject("zhishi", go->transform(), Shape::Sphere, {0.0f, 2.2f, 0.0f},
                                        {0.4f, 0.4f, 0.4f}, kCheese);
    holder->zhishi = sign;
    return holder;
}

// Builds an empty-rack shelf along the same lines as Holder, but with bare frames and the row
// running along z: offsets start at -0.9 and step by 0.9, centred for three places.
HJ* Shelf(int index, eng::Transform* parent, Vector3 at) {
    eng::GameObject* go = Point(("HJ" + std::to_string(index)).c_str(), parent, Vector3::zero);
    go->transform()->SetPosition(at);
    ShapeObject("Base", go->transform(), Shape::Box, {0.0f, 0.1f, 0.0f}, {1.2f, 0.2f, 2.6f}, kShelf);
    auto* shelf = go->AddComponent<HJ>();
    eng::GameObject* models = Point("zhishijia", go->transform(), Vector3::zero);
    for (int i = 0; i < HJ::kPlaces; ++i) {
        eng::GameObject* place =
            RackModel("Rack", models->transform(), {0.0f, 0.2f, -0.9f + 0.9f * static_cast<float>(i)},
                      kEmptyRack, false);
        auto* rack = place->AddComponent<CheeseRack>();
        shelf->lumpRacks.lstUnlockSort.emplace_back(rack);
    }
    shelf->zhishijia = models;
    // Hides the parent of the models, so the shelf starts out looking empty while its CheeseRack
    // entries are already registered.
    models->SetActive(false);
    return shelf;
}

// Carries what BuildBrine still needs once a pool is built: the crane, to link it with the other
// one, and the holders, to hand them to the forklifts and the second porter. The pointers do not
// own anything.
struct Pool {
    diaoji* crane = nullptr;
    std::vector<yanshui*> holders;
};

// Expects pool to be 1 or 2, and a conveyor that already has at least one point. Besides returning
// its Pool it appends 16 slots to books->soakingArea1, so the order of the calls decides the order
// there: pool 1 takes indices 0 to 15 and pool 2 takes 16 to 31.
Pool BuildPool(int pool, eng::Transform* root, yanshuichi* pools, yanshui2* conveyor, soakingManager* books,
               ::shuju* hub) {
    const HeadFactoryPlace& pad =
        HeadFactoryLayoutPlace(pool == 1 ? HeadFactoryArea::BrinePool1 : HeadFactoryArea::BrinePool2);
    const std::string n = std::to_string(pool);
    // Stays at the local origin. The basin, brine and tap target take the pad centre as a local
    // position while the crane, holders and slots are placed in world space, and the two agree
    // only as long as this root and its parents are not moved.
    eng::GameObject* poolRoot = Point(("Pool" + n).c_str(), root, Vector3::zero);
    eng::Transform* t = poolRoot->transform();
    const Vector3 c = pad.center;
    ShapeObject("Basin", t, Shape::Box, c + Vector3(0.0f, 0.1f, 0.0f), {12.5f, 0.2f, 9.0f}, kRim);
    ShapeObject("Brine", t, Shape::Box, c + Vector3(0.0f, 0.25f, 0.0f), {12.0f, 0.1f, 8.5f}, kBrine);
    // Reaches from y 0 to 2 and 6 by 4.25 to each side of the centre. The unlock target on pool
    // 2's cover reaches from -0.2 to 2.4 and 6.3 by 4.55, so enlarging this box beyond that would
    // let it catch taps meant for the unlock card.
    TapTarget(pool == 1 ? "yanshuiUI" : "yanshuiUI2", t, c + Vector3(0.0f, 1.0f, 0.0f), {12.0f, 2.0f, 8.5f});

    Pool out;
    eng::GameObject* craneObject = Point(("Crane" + n).c_str(), t, Vector3::zero);
    // Parks the crane 5.5 in front of the pool centre, one unit outside the basin, whose edge is
    // at 4.5.
    craneObject->transform()->SetPosition(c + Vector3(0.0f, 0.0f, -5.5f));
    ShapeObject("Gantry", craneObject->transform(), Shape::Box, {0.0f, 4.5f, 0.0f}, {2.0f, 0.5f, 1.2f},
                kCrane);
    ShapeObject("Cable", craneObject->transform(), Shape::Cylinder, {0.0f, 3.0f, 0.0f}, {0.1f, 2.8f, 0.1f},
                kRim);
    ShapeObject("Hook", craneObject->transform(), Shape::Box, {0.0f, 1.6f, 0.0f}, {1.0f, 0.2f, 1.0f}, kCrane);
    auto* crane = craneObject->AddComponent<diaoji>();
    auto* animator = craneObject->AddComponent<eng::Animator>();
    animator->SetController(CraneController());
    craneObject->AddComponent<diaoji2>()->m_Crane = crane;
    // These links are set after AddComponent returns, so the crane's constructor cannot use them.
    crane->an = animator;
    crane->yanshui = conveyor;
    crane->ysc = pools;
    crane->IsSecond = pool == 2;
    out.crane = crane;

    for (int i = 0; i < kHoldersPerPool; ++i) {
        yanshui* holder = Holder("Holder" + std::to_string(i), t,
                                 {c.x - 4.0f + 4.0f * static_cast<float>(i), 0.0f, kHolderZ});
        // The crane's three target lists all hold a transform with a flag that starts false:
        // builds1 the holders, builds2 the slots, builds3 the drop place. An index in builds2 is
        // also the slot number within the pool.
        crane->builds1.push_back({holder->transform(), false});
        out.holders.push_back(holder);
    }
    for (int i = 0; i < kSlotsPerPool; ++i) {
        // Slots are numbered along x first. Slot 5 is column 1, row 1, which puts it at c.x - 1.5
        // and c.z - 1.1; the corners lie at 4.5 and 3.3 from the centre.
        const int col = i % 4;
        const int row = i / 4;
        eng::GameObject* go = Point(("Slot" + std::to_string(i)).c_str(), t, Vector3::zero);
        go->transform()->SetPosition(
            {c.x - 4.5f + 3.0f * static_cast<float>(col), 0.0f, c.z - 3.3f + 2.2f * static_cast<float>(row)});
        auto* slot = go->AddComponent<yanshui1>();
        slot->buildType = pool;
        slot->sj = hub;
        slot->qian = hub->shengchengqian;
        slot->zhishijia = RackModel("zhishijia", go->transform(), Vector3::zero, kRack, true);
        // A child of the rack model and placed at 1.5, just over the lumps that end at 1.45. It
        // can be seen only while the rack itself is shown.
        slot->zhishijia2 = ShapeObject("zhishijia2", slot->zhishijia->transform(), Shape::Box,
                                       {0.0f, 1.5f, 0.0f}, {0.6f, 0.1f, 0.6f}, kSoaked);
        // Both are switched off separately, so that showing the rack later does not bring up this
        // marker with it.
        slot->zhishijia2->SetActive(false);
        slot->zhishijia->SetActive(false);
        eng::GameObject* canvas = WorldCanvas("SliderCanvas", go->transform(), {120.0f, 20.0f});
        canvas->transform()->SetLocalPosition({0.0f, 2.2f, 0.0f});
        eng::GameObject* bar = Box("Slider", canvas->transform(), {}, {120.0f, 20.0f});
        Picture(bar, "Img_ProgressBg", Color(0.2f, 0.6f, 0.95f, 1.0f));
        slot->yanshuiUI = bar->AddComponent<eng::Slider>();
        // Hides the bar and leaves its canvas active, so showing the progress takes just the
        // slider's own object.
        bar->SetActive(false);
        crane->builds2.push_back({go->transform(), false});
        books->soakingArea1.emplace_back(slot);
    }
    eng::Transform* drop = Point(("Drop" + n).c_str(), t, Vector3::zero)->transform();
    const eng::Transform* start = conveyor->weizhi.front().weizhi.get();
    // Pool 1 drops right at the conveyor's first point. Pool 2 lies further along, so it keeps its
    // own x, two units left of its centre, and takes just the z of the conveyor line from that
    // point.
    drop->SetPosition(pool == 1 ? start->position() : Vector3(c.x - 2.0f, 0.0f, start->position().z));
    crane->builds3.push_back({drop, false});
    return out;
}

// The position serves both as the start and as the idle place. The press may be null and is then
// stored as null; BuildBrine checks it before using it.
chace* Forklift(const std::string& name, eng::Transform* parent, Vector3 idle, moju* press) {
    eng::GameObject* go = Point(name.c_str(), parent, Vector3::zero);
    go->transform()->SetPosition(idle);
    ShapeObject("Body", go->transform(), Shape::Box, {0.0f, 0.7f, 0.0f}, {1.4f, 1.2f, 2.2f}, kForklift);
    ShapeObject("Mast", go->transform(), Shape::Box, {0.0f, 1.4f, 1.2f}, {1.2f, 2.4f, 0.2f}, kCrane);
    auto* agent = go->AddComponent<eng::NavMeshAgent>();
    agent->SetAreaMask(chace::kUpMask);
    auto* forklift = go->AddComponent<chace>();
    forklift->agent = agent;
    forklift->mj = press;
    eng::GameObject* forks = Point("cheeseRacks", go->transform(), {0.0f, 0.4f, 1.6f});
    for (int i = 0; i < kForkRacks; ++i) {
        eng::GameObject* place =
            RackModel("Rack", forks->transform(), {0.0f, 0.9f * static_cast<float>(i), 0.0f}, kRack, true);
        auto* rack = place->AddComponent<CheeseRack>();
        rack->lstShowCheese = {place->transform()};
    }
    forklift->cheeseRacks = forks->transform();
    // Parented beside the forklift and not under it, so the idle place stays where it is when the
    // forklift drives away. The two porters get their home points in the same way.
    eng::Transform* idlePlace = Point((name + "_IdlePlane").c_str(), parent, Vector3::zero)->transform();
    idlePlace->SetPosition(idle);
    forklift->IdlePlane = idlePlace;
    forklift->emojiTrans = go->transform();
    return forklift;
}

eng::GameObject* Walker(const char* name, eng::Transform* parent, Vector3 at, Color colour) {
    eng::GameObject* go = Point(name, parent, Vector3::zero);
    go->transform()->SetPosition(at);
    ShapeObject("Body", go->transform(), Shape::Capsule, {0.0f, 0.9f, 0.0f}, {0.6f, 1.8f, 0.6f}, colour);
    return go;
}

// The plate is thin along x because the racks pass it moving along x. Its trigger is 0.4 deep
// against the plate's 0.2, so contact begins 0.1 before the visible face on either side.
EmptyRackCheck* Gate(const char* name, eng::Transform* parent, Vector3 at) {
    eng::GameObject* go = ShapeObject(name, parent, Shape::Box, Vector3::zero, {0.2f, 1.4f, 1.6f}, kGate);
    go->transform()->SetPosition(at);
    go->SetTag(EmptyRack::kGateTag);
    Trigger(go, {0.4f, 1.4f, 1.6f});
    return go->AddComponent<EmptyRackCheck>();
}

}  // namespace

// Needs parts.hub with its Scene set, since both are used without a check, while the press may be
// absent. It also writes back into the hub and the press, so code that reads hub->yanshui or the
// press's forklifts has to run later.
void BuildBrine(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    RegisterTemplates();
    const HeadFactoryPlace& pool1 = HeadFactoryLayoutPlace(HeadFactoryArea::BrinePool1);
    eng::GameObject* areaRoot = Point("SoakingArea", hub->Scene.get(), Vector3::zero);
    auto* area = areaRoot->AddComponent<SoakingArea>();
    eng::GameObject* root = Point("Soaking", areaRoot->transform(), Vector3::zero);
    eng::Transform* t = root->transform();
    auto* pools = root->AddComponent<yanshuichi>();
    pools->sj = parts.hub;
    pools->cameraCenter = Point("cameraCenter", t, Vector3::zero)->transform();
    // Looks at pool 1's centre from the rover's view height; pool 2 does not enter into it.
    pools->cameraCenter->SetPosition(pool1.center + Vector3(0.0f, CameraRover::kViewHeight, 0.0f));
    area->soaking = pools;
    area->lstBuildings = {eng::Ref<BuildingBase>(pools)};
    hub->yanshui = pools;
    auto* books = root->AddComponent<soakingManager>();
    books->soaking = pools;
    books->cheeseRack = eng::Templates::Find(kSoakedRackTemplate);

    // The outfeed conveyor: east past both pools, then south to the end gate (point 6) and the recycler.
    eng::GameObject* conveyorObject = Point("Conveyor", t, Vector3::zero);
    auto* conveyor = conveyorObject->AddComponent<yanshui2>();
    conveyor->zhishijia = eng::Templates::Find(kSoakedRackTemplate);
    eng::GameObject* pointsRoot = Point("Points", conveyorObject->transform(), Vector3::zero);
    // Listed in travel order. The first point also fixes the drop places of both cranes, and the
    // recycler stands half way between the last two, at z -27.5 between -24 and -31, so moving
    // these points means moving the objects that depend on them.
    const std::array<Vector3, 8> points{Vector3(71.0f, 0.3f, -9.5f),   Vector3(79.0f, 0.3f, -9.5f),
                                        Vector3(87.0f, 0.3f, -9.5f),   Vector3(95.0f, 0.3f, -9.5f),
                                        Vector3(104.0f, 0.3f, -9.5f),  Vector3(104.0f, 0.3f, -17.0f),
                                        Vector3(104.0f, 0.3f, -24.0f), Vector3(104.0f, 0.3f, -31.0f)};
    for (std::size_t i = 0; i < points.size(); ++i) {
        eng::GameObject* point =
            Point(("Point" + std::to_string(i)).c_str(), pointsRoot->transform(), Vector3::zero);
        // World position, set after parenting. The flag in the next line starts true, unlike the
        // ones in the crane and forklift lists.
        point->transform()->SetPosition(points[i]);
        conveyor->weizhi.push_back({point->transform(), true});
    }
    // Draws one belt piece for each pair of neighbours, seven for eight points. The 1.2 gives the
    // belt its width and also extends each piece by 0.6 at both ends, which closes the corner: the
    // first piece is 9.2 by 1.2, the one after the bend 1.2 by 8.7.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 mid = (points[i] + points[i + 1]) * 0.5f;
        const Vector3 d = points[i + 1] - points[i];
        ShapeObject("Belt", conveyorObject->transform(), Shape::Box, {mid.x, 0.1f, mid.z},
                    {std::abs(d.x) + 1.2f, 0.2f, std::abs(d.z) + 1.2f}, kBelt);
    }
    conveyor->tran = Point("Racks", conveyorObject->transform(), Vector3::zero)->transform();
    pools->yanshui = conveyor;
    books->soaking2 = conveyor;

    // Comes after the conveyor has its points, because BuildPool reads the first one. Pool 1 goes
    // first to get the lower slot indices.
    Pool first = BuildPool(1, t, pools, conveyor, books, hub);
    Pool second = BuildPool(2, t, pools, conveyor, books, hub);
    pools->dj = first.crane;
    pools->dj2 = second.crane;
    // The cranes refer to each other, so this can be done only once both exist.
    first.crane->Mutex = second.crane;
    second.crane->Mutex = first.crane;

    // The recycler between the end gate and the last point; empty racks go west to the porter, pieces to the
    // loading place at the conveyor end.
    eng::GameObject* recyclerObject = Point("Recycler", t, Vector3::zero);
    recyclerObject->transform()->SetPosition({104.0f, 0.3f, -27.5f});
    ShapeObject("Frame", recyclerObject->transform(), Shape::Box, {0.0f, 1.2f, 0.0f}, {1.8f, 0.3f, 1.8f},
                kGate);
    Trigger(recyclerObject, {1.6f, 1.6f, 1.6f});
    auto* recycler = recyclerObject->AddComponent<lianggan>();
    recycler->yanshui = pools;
    recycler->conveyorBelt = conveyor;
    recycler->zhishijia = eng::Templates::Find(kEmptyRackTemplate);
    recycler->zhishi = eng::Templates::Find(kCheesePieceTemplate);
    // Swings out to x 106.5 to pass the end of the belt, then runs west through the porter's gate
    // at x 90 and stops at x 86. Moving this last stretch in z means moving the gate too.
    recycler->mubiao1 =
        Path("EmptyRackPath", recyclerObject->transform(),
             {{104.0f, 0.2f, -27.5f}, {106.5f, 0.2f, -29.0f}, {106.5f, 0.2f, -33.5f}, {86.0f, 0.2f, -33.5f}});
    recycler->mubiao2 =
        Path("PiecePath", recyclerObject->transform(), {{104.0f, 0.6f, -27.5f}, {100.0f, 0.6f, -27.5f}});
    // Has the same coordinates as the last point of the piece path; change both together.
    Point("PiecesEnd", recycler->mubiao2->transform(), Vector3::zero)
        ->transform()
        ->SetPosition({100.0f, 0.6f, -27.5f});
    Point("LoadingPlace", recyclerObject->transform(), Vector3::zero)
        ->transform()
        ->SetPosition({99.0f, 0.0f, -27.5f});
    Point("WaitingPlace", recyclerObject->transform(), Vector3::zero)
        ->transform()
        ->SetPosition({95.0f, 0.0f, -27.5f});
    ShapeObject("PieceChute", recyclerObject->transform(), Shape::Box, {-2.0f, 0.3f, 0.0f},
                {4.0f, 0.2f, 0.8f}, kBelt);

    // The soaking area's empty-rack shelves, beside the forklifts' lane down.
    for (int i = 0; i < kShelves; ++i)
        pools->lstEmptyRacks.emplace_back(Shelf(i, t, {81.5f, 0.0f, -33.0f - 3.0f * static_cast<float>(i)}));

    // The empty-rack porter at the end of the rack path, behind its gate.
    eng::GameObject* porterObject = Walker("NPChuojia", t, {85.5f, 0.0f, -34.5f}, kPorter);
    // Covers x 84 to 87 and z -36 to -33 around the porter at home, which includes the end of the
    // rack path at (86, -33.5).
    Trigger(porterObject, {3.0f, 2.0f, 3.0f});
    auto* porter = porterObject->AddComponent<NPChuojia>();
    porter->emptyRackCheck = Gate("EmptyRackCheck", t, {90.0f, 0.6f, -33.5f});
    porter->yanshui = pools;
    porter->sj = parts.hub;
    // Has to follow the shelf loop, as the list must already hold the shelves here. The forklifts
    // take the same list further down.
    porter->yanshuiHJ = pools->lstEmptyRacks;
    porter->target2 = Point("NPChuojiaHome", t, Vector3::zero)->transform();
    porter->target2->SetPosition({85.5f, 0.0f, -34.5f});
    eng::GameObject* stack = Point("HJ", porterObject->transform(), {0.0f, 1.0f, 0.6f});
    // Builds one box more than kMostCarried, each 0.25 above the last and 0.2 high, so that single
    // racks stay distinguishable in the stack.
    for (int k = 0; k < NPChuojia::kMostCarried + 1; ++k)
        ShapeObject("Rack", stack->transform(), Shape::Box, {0.0f, 0.25f * static_cast<float>(k), 0.0f},
                    {0.8f, 0.2f, 0.8f}, kEmptyRack);
    stack->SetActive(false);
    porter->HJ = stack;
    porter->emojiTrans = porterObject->transform();

    // Pool 2's infeed belt (shown with pool 2) and its porter, who carries the groups to the pool-2 holders.
    eng::GameObject* pool2Open = Point("Pool2Open", t, Vector3::zero);
    eng::GameObject* beltObject = Point("liushuixian1", pool2Open->transform(), Vector3::zero);
    // The origin lies 2.8 south of the belt that is drawn. The forklifts receive this object as
    // builds3, so its position matters beyond the looks.
    beltObject->transform()->SetPosition({84.0f, 0.0f, -24.8f});
    auto* belt = beltObject->AddComponent<liushuixian1>();
    belt->zhishijia = eng::Templates::Find(kRackGroupTemplate);
    belt->mubiao1 = Path("BeltPath", beltObject->transform(), {{84.0f, 0.2f, -22.0f}, {87.5f, 0.2f, -22.0f}});
    // The local offset brings the belt to world x 85.75, z -22. It covers x 83.25 to 88.25 and so
    // the whole path from 84 to 87.5.
    ShapeObject("Belt", beltObject->transform(), Shape::Box, {1.75f, 0.1f, 2.8f}, {5.0f, 0.2f, 1.8f}, kBelt);
    eng::GameObject* porter2Object = Walker("NPChuojia1", t, {89.0f, 0.0f, -21.0f}, kPorter);
    Trigger(porter2Object, {3.6f, 2.0f, 3.0f});
    auto* porter2 = porter2Object->AddComponent<NPChuojia1>();
    // Hangs under Pool2Open, so it is switched together with the belt, and stands at x 86, before
    // the end of the path at 87.5.
    porter2->rackCheck = Gate("RackCheck", pool2Open->transform(), {86.0f, 0.6f, -22.0f});
    for (yanshui* holder : second.holders) porter2->builds1.emplace_back(holder->gameObject());
    porter2->target2 = Point("NPChuojia1Home", t, Vector3::zero)->transform();
    porter2->target2->SetPosition({89.0f, 0.0f, -21.0f});
    eng::GameObject* load = Point("HJ", porter2Object->transform(), {0.0f, 1.0f, 0.6f});
    eng::GameObject* hand = Point("handCheeseRacks", load->transform(), Vector3::zero);
    for (int k = 0; k < kForkRacks; ++k)
        RackModel("Rack", hand->transform(), {0.0f, 0.3f * static_cast<float>(k), 0.0f}, kRack, true);
    load->SetActive(false);
    porter2->HJ = load;
    porter2->handCheeseRacks = hand->transform();
    porter2->emojiTrans = porter2Object->transform();
    // Pool 2's lock: the cover shows while it is locked, the belt and the sign once it is open.
    eng::GameObject* cover =
        ShapeObject("Pool2Cover", t, Shape::Box,
                    HeadFactoryLayoutPlace(HeadFactoryArea::BrinePool2).center + Vector3(0.0f, 0.6f, 0.0f),
                    {12.6f, 0.6f, 9.1f}, kCover);
    // Encloses the pool's own target, so a tap on the locked pool reaches the unlock card.
    UnlockTapTarget(cover->transform(), {0.0f, 0.5f, 0.0f}, {12.6f, 2.6f, 9.1f}, BAreaType::Soaking, 32);
    eng::GameObject* sign =
        ShapeObject("Pool2Sign", t, Shape::Sphere,
                    HeadFactoryLayoutPlace(HeadFactoryArea::BrinePool2).center + Vector3(0.0f, 3.0f, -4.5f),
                    {0.6f, 0.6f, 0.6f}, kBrine);
    // The three objects that change when the pool is unlocked. The next two lines set the locked
    // state: belt and sign off, cover left on.
    pools->yanshuichijiesuo1 = {pool2Open, cover, sign};
    pool2Open->SetActive(false);
    sign->SetActive(false);

    // The press building's two soaking forklifts, parked on the road between the press and the pools.
    moju* press = hub->muju.get();
    for (int k = 0; k < 2; ++k) {
        chace* forklift = Forklift(k == 0 ? "chace" : "chace0a", t,
                                   {40.0f + 5.0f * static_cast<float>(k), 0.0f, -28.0f}, press);
        forklift->sj = parts.hub;
        // Pool 1's holders are passed as transforms with a flag, pool 2's as plain game objects,
        // because the two lists have different element types.
        for (yanshui* holder : first.holders) forklift->builds1.push_back({holder->transform(), false});
        for (yanshui* holder : second.holders) forklift->builds2.emplace_back(holder->gameObject());
        forklift->builds3 = beltObject;
        forklift->yanshuiHJ = pools->lstEmptyRacks;
        // Checks each link before front(), which is undefined on an empty list. Without a press, a
        // first line or an upload point, zhishiHJ simply keeps its default.
        if (press && press->LumpRacks(1) && !press->LumpRacks(1)->lstUploadPoints.empty())
            if (PathCell* point = press->LumpRacks(1)->lstUploadPoints.front().get())
                forklift->zhishiHJ = {point->transform()};
        // The conditional picks the member to write: k = 0 fills press->chace and k = 1 fills
        // press->chace0a. This works because both members have the same type.
        if (press) (k == 0 ? press->chace : press->chace0a) = forklift;
        // The office switches the second one on from its number level 2.
        if (k == 1) forklift->gameObject()->SetActive(false);
    }

    FigureBoard& board = FigureBoard::Current();
    // The readers below capture this reference by value, since they are called after this
    // function's locals are gone.
    const eng::Ref<soakingManager> ref(books);
    board.Add(brine_figures::kExpected, books,
              [ref] { return FigureValue(std::int64_t{ref->m_iCacheDataAllRacks}); });
    board.Add(brine_figures::kFound, books,
              [ref] { return FigureValue(std::int64_t{ref->m_iCacheActualAllRacks}); });
    board.Add(brine_figures::kCorrected, books,
              [ref] { return FigureValue(std::int64_t{ref->m_iAdjustRackCount}); });
}

}  // namespace scenes
