/*
 * Builds the drying building, the ripening hall with its shelf groups, and four forklifts, two
 * tied to the brine conveyor and two to packing. BuildRipening makes the buildings first, because
 * the forklifts take a pointer to the hall. It then looks up the loading places and the office
 * among what already stands in the scene, so the brine loop and the office have to be built
 * earlier to be found. Without them, fixed places are used and the packing forklifts are not
 * entered in an office. The shelf figure is counted from the hall's slots on each reading.
 */
#include "scenes/ripening_builders.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/office_trigger.h"
#include "economy/path_cell.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "framework/camera/camera_rover.h"
#include "framework/game_constants.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/cheese_rack.h"
#include "head_factory/head_factory_areas.h"
#include "head_factory/office/office_building_base.h"
#include "head_factory/ripening/fenggan.h"
#include "head_factory/ripening/lianggan1.h"
#include "head_factory/ripening/ripening_figures.h"
#include "head_factory/ripening/ripening_forklifts.h"
#include "new_factory/ripening/milk_ripening.h"
#include "new_factory/ripening/ripen_shelf.h"
#include "new_factory/ripening/ripening_goods.h"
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

const Color kHall(0.7f, 0.5f, 0.35f, 1.0f);
const Color kShelf(0.45f, 0.3f, 0.18f, 1.0f);
const Color kLocked(0.35f, 0.35f, 0.38f, 1.0f);
const Color kSign(1.0f, 0.85f, 0.2f, 1.0f);
const Color kFresh(0.98f, 0.95f, 0.75f, 1.0f);
const Color kRipe(0.95f, 0.65f, 0.15f, 1.0f);
const Color kDryingRack(0.6f, 0.55f, 0.4f, 1.0f);
const Color kForklift(0.95f, 0.55f, 0.1f, 1.0f);
const Color kPackingForklift(0.2f, 0.55f, 0.85f, 1.0f);
const Color kFork(0.3f, 0.3f, 0.3f, 1.0f);

// The shelf groups of the hall, as many as the equipment unit's largest value.
constexpr int kGroups = 8;
// With one shelf per group this makes 8 * 2 * 4 = 64 piece places in the hall. BuildGroup knows
// just two x positions, so a third slot would land on top of the second.
constexpr int kSlotsPerShelf = 2;
// Pieces per slot: even, so that the forklifts' steps of two always fit a slot that is filling.
constexpr int kPiecesPerSlot = 4;
// Sets the number of shelf models, the number of floor models in the hall and the height of the
// slots, so a change affects all three.
constexpr int kShelfModels = 5;
constexpr int kDryingSpots = 4;
// The most racks any carry-size level asks for; the fork heights past the third repeat the last.
constexpr int kForkPlaces = 5;

// Where the ripening forklifts load and wait when the scene has no brine loop.
const Vector3 kConveyorEnd(99.0f, 0.0f, -27.5f);
const Vector3 kConveyorWait(95.0f, 0.0f, -27.5f);

// Driving and waiting are "che" 0; the forks' steps are one pass each.
std::shared_ptr<const eng::AnimatorController> ForkliftController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("Forklift");
        b.Int("che");
        b.Trigger("PutUp");
        b.Trigger("PutDown");
        b.State("Drive", 1.0f, true);
        b.State("PutUp", 0.9f).Transition("Drive").ExitTime(1.0f);
        b.State("PutDown", 0.9f).Transition("Drive").ExitTime(1.0f);
        // Coming from AnyState, a trigger starts its fork step out of whatever state is running,
        // and after one pass of 0.9 seconds the step returns to Drive by itself. No transition
        // reads "che".
        b.AnyState("PutUp").If("PutUp");
        b.AnyState("PutDown").If("PutDown");
        return b.Build();
    }();
    return controller;
}

eng::Transform* Place(const char* name, eng::Transform* parent, Vector3 at, float yaw = 0.0f) {
    eng::Transform* t = Point(name, parent, at)->transform();
    t->SetRotation(eng::Quaternion::Euler(0.0f, yaw, 0.0f));
    return t;
}

// A forklift: body, mast and fork with its rack places, a trigger volume, a tap target and an agent.
template <typename Forklift>
Forklift* BuildForklift(const std::string& name, eng::Transform* parent, Vector3 at, Color colour,
                        OfficeItemType row, std::uint32_t mask) {
    eng::GameObject* go = Point(name.c_str(), parent, at);
    eng::Transform* t = go->transform();
    ShapeObject("Body", t, Shape::Box, {0.0f, 0.6f, 0.0f}, {1.4f, 1.0f, 2.2f}, colour);
    ShapeObject("Mast", t, Shape::Box, {0.0f, 1.6f, 1.2f}, {1.2f, 2.4f, 0.15f}, kFork);
    // Blade and racks hang on this point, so moving it moves the whole load. With the point at
    // 1.4, the blade at -1.0 lies 0.4 above the ground and the lowest rack at -0.8 lies at 0.6.
    eng::GameObject* fork = Point("forkPoint", t, {0.0f, 1.4f, 1.5f});
    ShapeObject("Fork", fork->transform(), Shape::Box, {0.0f, -1.0f, 0.4f}, {1.0f, 0.1f, 0.9f}, kFork);
    auto* trigger = go->AddComponent<eng::BoxCollider>();
    // Centre 0.6 and length 3.4 stretch the volume from z = -1.1, the rear of the body, to 2.3 in
    // front, past the racks' centres at 1.9.
    trigger->SetCenter({0.0f, 1.0f, 0.6f});
    trigger->SetSize({2.0f, 2.0f, 3.4f});
    trigger->SetIsTrigger(true);
    auto* agent = go->AddComponent<eng::NavMeshAgent>();
    agent->SetAngularSpeed(360.0f);
    agent->SetAcceleration(30.0f);
    agent->SetAreaMask(mask);
    auto* forklift = go->AddComponent<Forklift>();
    forklift->nav = agent;
    forklift->forkPoint = fork->transform();
    auto* animator = go->AddComponent<eng::Animator>();
    animator->SetController(ForkliftController());
    forklift->an = animator;
    forklift->emojiTrans = t;
    // Racks rise in steps of 0.3 from -0.8 to 0.4, each with two piece models, so five racks show
    // up to ten. They enter both lists in the same order, lowest first.
    for (int i = 0; i < kForkPlaces; ++i) {
        eng::GameObject* place = Point(("Rack" + std::to_string(i)).c_str(), fork->transform(),
                                       {0.0f, 0.3f * static_cast<float>(i) - 0.8f, 0.4f});
        auto* rack = place->AddComponent<CheeseRack>();
        eng::GameObject* pieces = Point("Pieces", place->transform(), Vector3::zero);
        ShapeObject("Piece0", pieces->transform(), Shape::Cylinder, {-0.25f, 0.1f, 0.0f}, {0.4f, 0.2f, 0.4f},
                    kFresh);
        ShapeObject("Piece1", pieces->transform(), Shape::Cylinder, {0.25f, 0.1f, 0.0f}, {0.4f, 0.2f, 0.4f},
                    kFresh);
        rack->lstShowCheese = {pieces->transform()};
        forklift->lumpRacks.lstStorageSort.emplace_back(rack);
        forklift->lumpRacks.lstUnlockSort.emplace_back(rack);
    }
    // A child of the forklift, so the tap area drives along with it; the row passed in tells the
    // two kinds of forklift apart.
    eng::GameObject* tap = TapTarget(Tag::OfficeTrigger.c_str(), t, {0.0f, 1.0f, 0.0f}, {1.6f, 2.0f, 2.4f});
    tap->AddComponent<OfficeTrigger>()->offcieItemTag = row;
    return forklift;
}

// One ripening slot: four fresh pieces that become four ripe ones, and a progress bar over them.
RipeningGoods* BuildSlot(eng::Transform* parent, Vector3 at, int index) {
    eng::GameObject* go = Point(("Slot" + std::to_string(index)).c_str(), parent, at);
    auto* slot = go->AddComponent<RipeningGoods>();
    eng::GameObject* fresh = Point("goods", go->transform(), Vector3::zero);
    eng::GameObject* ripe = Point("goodsRipened", go->transform(), Vector3::zero);
    for (int i = 0; i < kPiecesPerSlot; ++i) {
        // The pieces lie at x = -0.6, -0.2, 0.2 and 0.6. A ripe piece has the same place and the
        // same child index as its fresh one, so the two can be swapped without a visible jump. All
        // begin hidden.
        const Vector3 p(-0.6f + 0.4f * static_cast<float>(i), 0.15f, 0.0f);
        ShapeObject("Piece", fresh->transform(), Shape::Cylinder, p, {0.35f, 0.3f, 0.35f}, kFresh)
            ->SetActive(false);
        ShapeObject("Piece", ripe->transform(), Shape::Cylinder, p, {0.35f, 0.3f, 0.35f}, kRipe)
            ->SetActive(false);
    }
    slot->goods = fresh->transform();
    slot->goodsRipened = ripe->transform();
    eng::GameObject* canvas = WorldCanvas("ripenCanvas", go->transform(), {120.0f, 16.0f});
    canvas->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    eng::GameObject* bar = Box("Progress", canvas->transform(), {}, {120.0f, 16.0f});
    eng::Image* fill = Picture(bar, "Img_ProgressBg", Color(0.3f, 0.85f, 0.35f, 1.0f));
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    canvas->SetActive(false);
    slot->ripenCanvas = canvas;
    slot->ripeningProgress = fill;
    return slot;
}

// A shelf group: its lock cover, its lock sign and one shelf of two slots with its two hand-over points.
RipenShelfGroup* BuildGroup(eng::Transform* parent, Vector3 at, int number) {
    eng::GameObject* go = Point(("RipenShelfGroup" + std::to_string(number)).c_str(), parent, at);
    eng::Transform* t = go->transform();
    auto* group = go->AddComponent<RipenShelfGroup>();
    // Cover and sign stand beside rootShow and not under it, so the shelf can be switched without
    // touching them. Nothing is switched off here.
    group->lockMask = ShapeObject("lockMask", t, Shape::Box, {0.0f, 0.1f, 0.0f}, {4.0f, 0.2f, 3.0f}, kLocked);
    group->lockMsg = ShapeObject("lockMsg", t, Shape::Sphere, {0.0f, 1.5f, 0.0f}, {0.6f, 0.6f, 0.6f}, kSign);
    eng::GameObject* shown = Point("rootShow", t, Vector3::zero);
    group->rootShow = shown;
    eng::GameObject* shelfGo = Point("RipenShelf", shown->transform(), Vector3::zero);
    auto* shelf = shelfGo->AddComponent<RipenShelf>();
    eng::GameObject* models = Point("shelf", shelfGo->transform(), Vector3::zero);
    // The five models share one spot and rise from 1.35 to 1.95; half the height as the centre
    // keeps each standing on the ground.
    for (int level = 1; level <= kShelfModels; ++level) {
        const float h = 1.2f + 0.15f * static_cast<float>(level);
        ShapeObject(("Level" + std::to_string(level)).c_str(), models->transform(), Shape::Box,
                    {0.0f, h * 0.5f, 0.0f}, {3.6f, h, 1.2f}, kShelf);
    }
    shelf->shelf = models->transform();
    // The slots hang at 1.6 + 0.15 * 5 = 2.35, which is 0.4 above the tallest model, so they clear
    // the shelf at each level.
    for (int i = 0; i < kSlotsPerShelf; ++i)
        shelf->lstGoodsGroups.emplace_back(BuildSlot(
            shelfGo->transform(), {i == 0 ? -0.9f : 0.9f, 1.6f + 0.15f * kShelfModels, 0.0f}, i + 1));
    // The two hand-over points lie on opposite sides of the shelf, 2.2 from its middle. In the
    // hall, with rows at z = 4.5 and -4.5, the inner points come to 2.3 and -2.3, which leaves 4.6
    // between them.
    shelf->putDownGoods =
        Point("putDownGoods", shelfGo->transform(), {0.0f, 0.0f, 2.2f})->AddComponent<PathCell>();
    shelf->putUpGoods =
        Point("putUpGoods", shelfGo->transform(), {0.0f, 0.0f, -2.2f})->AddComponent<PathCell>();
    group->lstRipenShelfs = {shelf};
    return group;
}

// The hall: eight groups in two rows of four and a floor model per building level.
MilkRipening* BuildHall(eng::Transform* parent) {
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Ripening);
    eng::GameObject* root = Point("MilkRipening", parent, place.center);
    eng::Transform* t = root->transform();
    auto* hall = root->AddComponent<MilkRipening>();
    // Always built in the Head Factory: its income counts from the first start.
    hall->normal = root;
    hall->cameraCenter = Point("cameraCenter", t, {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    for (int level = 1; level <= kShelfModels; ++level) {
        const float shade = 0.55f + 0.07f * static_cast<float>(level);
        hall->lstFloors.emplace_back(ShapeObject(("Floor" + std::to_string(level)).c_str(), t, Shape::Box,
                                                 {0.0f, 0.12f, 0.0f}, {20.0f, 0.05f, 16.0f},
                                                 Color(shade, shade * 0.8f, shade * 0.6f, 1.0f)));
    }
    // The first four groups form the row at z = 4.5, the others the row at -4.5. Group 6 has i =
    // 5, so x = -7.5 + 5 * 1 = -2.5 and z = -4.5. Group n is at index n - 1 of the list.
    for (int i = 0; i < kGroups; ++i) {
        const float x = -7.5f + 5.0f * static_cast<float>(i % 4);
        const float z = i < 4 ? 4.5f : -4.5f;
        hall->lstRipenShelves.emplace_back(BuildGroup(t, {x, 0.0f, z}, i + 1));
    }
    TapTarget("liangganUI", t, {0.0f, 1.5f, 0.0f}, {20.0f, 3.0f, 16.0f});
    return hall;
}

// The drying building: four drying spots on racks, the rack models of the equipment levels and their
// placeholders.
fenggan* BuildDrying(eng::Transform* parent, ::shuju* hub) {
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Drying);
    eng::GameObject* root = Point("fenggan", parent, place.center);
    eng::Transform* t = root->transform();
    auto* drying = root->AddComponent<fenggan>();
    drying->cameraCenter = Point("cameraCenter", t, {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    // The indices carry meaning: 1 to 3 are the rack models, 5 to 7 their placeholders, and 0 and
    // 4 stay empty, so code walking the list has to expect null there. Rack k and placeholder k +
    // 4 share a spot; for k = 2 that is x = -4.5 + 6 = 1.5.
    drying->huojia.resize(8);
    for (int k = 1; k <= 3; ++k) {
        const float x = -4.5f + 3.0f * static_cast<float>(k);
        drying->huojia[static_cast<std::size_t>(k)] =
            ShapeObject(("huojia" + std::to_string(k)).c_str(), t, Shape::Box, {x, 1.0f, 3.5f},
                        {2.2f, 2.0f, 1.0f}, kDryingRack);
        drying->huojia[static_cast<std::size_t>(k + 4)] =
            ShapeObject(("placeholder" + std::to_string(k)).c_str(), t, Shape::Box, {x, 0.1f, 3.5f},
                        {2.2f, 0.2f, 1.0f}, kLocked);
    }
    for (int i = 0; i < kDryingSpots; ++i) {
        // Each spot stands on its shelf, whose last child names the shelf for the collectibles.
        eng::GameObject* shelf = Point(("DryingShelf" + std::to_string(i + 1)).c_str(), t,
                                       {-4.5f + 3.0f * static_cast<float>(i), 0.0f, -2.0f});
        ShapeObject("Frame", shelf->transform(), Shape::Box, {0.0f, 0.6f, 0.0f}, {2.0f, 1.2f, 1.4f},
                    kDryingRack);
        eng::GameObject* spotGo = Point("lianggan1", shelf->transform(), Vector3::zero);
        auto* spot = spotGo->AddComponent<lianggan1>();
        spot->sj = hub;
        // Taken from the hub at this moment, so the hub's field has to be set before the ripening
        // area is built.
        spot->qian = hub->shengchengqian;
        // Index 0 stays empty so that parts count from 1: 1 to 4 are fresh and shown, 5 to 8 dried
        // and hidden. The remainder puts part k + 4 where part k is; parts 2 and 6 both get x =
        // -0.2.
        spot->zhishi.resize(9);
        for (int k = 1; k <= 8; ++k) {
            const bool dried = k >= 5;
            const float x = -0.6f + 0.4f * static_cast<float>((k - 1) % 4);
            eng::GameObject* part =
                ShapeObject(("zhishi" + std::to_string(k)).c_str(), spotGo->transform(), Shape::Cylinder,
                            {x, 1.35f, 0.0f}, {0.35f, 0.3f, 0.35f}, dried ? kRipe : kFresh);
            part->SetActive(!dried);
            spot->zhishi[static_cast<std::size_t>(k)] = part;
        }
        eng::GameObject* canvas = WorldCanvas("yanshuiUI", spotGo->transform(), {120.0f, 16.0f});
        canvas->transform()->SetLocalPosition({0.0f, 2.2f, 0.0f});
        eng::GameObject* bar = Box("Slider", canvas->transform(), {}, {120.0f, 16.0f});
        Picture(bar, "Img_ProgressBg", Color(0.3f, 0.7f, 0.95f, 1.0f));
        spot->yanshuiUI = bar->AddComponent<eng::Slider>();
        // Has to remain the last child made under the shelf; anything added after it would be
        // taken for the name.
        Point(("CheeseTrans_" + std::to_string(i + 1)).c_str(), shelf->transform(), {0.0f, 1.6f, 0.0f});
        drying->allCheeseItem.emplace_back(spot);
    }
    TapTarget("liangganUI", t, {0.0f, 1.5f, 0.0f}, {13.0f, 3.0f, 11.0f});
    return drying;
}

// Tries the scene's direct children in order, searching within each, and returns the first office
// found. Gives null when there is no scene or no office.
OfficeBuildingBase* FindOffice(::shuju* hub) {
    eng::Transform* scene = hub->Scene.get();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->childCount(); ++i)
        if (auto* office = scene->GetChild(i)->gameObject()->GetComponentInChildren<OfficeBuildingBase>())
            return office;
    return nullptr;
}

}  // namespace

// Offers callers outside the same group that the hall uses. The result is not entered in a hall's
// shelf list; within BuildHall that is done by the loop there.
RipenShelfGroup* BuildRipenShelfGroup(eng::Transform* parent, Vector3 at, int number) {
    return BuildGroup(parent, at, number);
}

void BuildRipening(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    eng::GameObject* areaRoot = Point("RipeningArea", hub->Scene.get(), Vector3::zero);
    auto* area = areaRoot->AddComponent<HeadFactoryRipeningArea>();
    fenggan* drying = BuildDrying(areaRoot->transform(), hub);
    MilkRipening* hall = BuildHall(areaRoot->transform());
    area->lstBuildings = {eng::Ref<BuildingBase>(drying), eng::Ref<BuildingBase>(hall)};
    hub->fg = drying;

    eng::Transform* yard = Point("Forklifts", areaRoot->transform(), Vector3::zero)->transform();
    // The loading and waiting places are the recycler's, beside the end of the pool-2 conveyor.
    yanshui2* conveyor = hub->yanshui ? hub->yanshui->yanshui.get() : nullptr;
    // The recycler is looked for by name under the conveyor's parent. If the brine entry, the
    // conveyor or its parent is absent, this is null and both places below are null too.
    eng::Transform* recycler = conveyor && conveyor->transform()->parent()
                                   ? conveyor->transform()->parent()->Find("Recycler")
                                   : nullptr;
    eng::Transform* load = recycler ? recycler->Find("LoadingPlace") : nullptr;
    eng::Transform* wait = recycler ? recycler->Find("WaitingPlace") : nullptr;
    // Each place falls back separately, so a recycler that has just one of them still has that one
    // used.
    if (!load) load = Place("target3", yard, kConveyorEnd);
    if (!wait) wait = Place("target4", yard, kConveyorWait);
    // Facing the pieces' chute, so that the forks' volume covers where the pieces stop.
    load->SetRotation(eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Turns the recycler's own places as well as the fallbacks, replacing whatever rotation they
    // had.
    wait->SetRotation(eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    SoakingConveyorEnd* end = nullptr;
    // Added to the conveyor's own object, once for both forklifts. Without a conveyor it stays
    // null, and the forklifts are handed that null.
    if (conveyor) {
        end = conveyor->gameObject()->AddComponent<SoakingConveyorEnd>();
        end->conveyor = conveyor;
    }
    // The forklifts start at (95, 0, -29.5) and (93, 0, -29.5), near the fixed waiting place even
    // when the recycler supplies the places. Their bodies are 1.4 wide, so 2 between centres keeps
    // them apart. Loading place, waiting place and hall are shared.
    for (int i = 0; i < 2; ++i) {
        auto* forklift =
            BuildForklift<chace2>("autoForklift_" + std::to_string(i + 1), yard,
                                  kConveyorWait + Vector3(-2.0f * static_cast<float>(i), 0.0f, -2.0f),
                                  kForklift, OfficeItemType::ForkLift, 5u);
        forklift->yanshui = end;
        forklift->target3 = load;
        forklift->target4 = wait;
        forklift->milkRipeningRoom = hall;
        drying->huoche.emplace_back(forklift->gameObject());
    }

    // Searched once for both packing forklifts. Without an office they are still built and given
    // their targets.
    OfficeBuildingBase* office = FindOffice(hub);
    eng::Transform* queue = Place("target0", yard, {70.0f, 0.0f, -64.5f}, 270.0f);
    eng::Transform* approach = Place("target1", yard, {82.0f, 0.0f, -70.0f}, 90.0f);
    for (int i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "autoForkliftPacking01" : "autoForkliftPacking02";
        const Vector3 start(80.0f - 3.0f * static_cast<float>(i), 0.0f, -59.0f);
        auto* forklift = BuildForklift<chace1>(name, yard, start, kPackingForklift,
                                               OfficeItemType::ForkLift_2, HeadFactoryNav::kPackingLeaveMask);
        forklift->ripeningRoom = hall;
        forklift->target0 = queue;
        forklift->target1 = approach;
        // A target3 of its own for each forklift, set at its starting place; target0 and target1
        // are shared by the two.
        forklift->target3 = Place(("target3_" + name).c_str(), yard, start);
        if (office) (i == 0 ? office->autoForkliftPacking01 : office->autoForkliftPacking02) = forklift;
    }

    const eng::Ref<MilkRipening> ref(hall);
    // Walks groups, shelves and slots on each reading, so no running total has to be kept in step.
    // Locked groups are walked too. Slots holding 4 and 2 with the rest empty give 6.
    FigureBoard::Current().Add(ripening_figures::kShelves, hall, [ref] {
        std::int64_t pieces = 0;
        for (const eng::Ref<RipenShelfGroup>& group : ref->lstRipenShelves)
            for (const eng::Ref<RipenShelf>& shelf : group->lstRipenShelfs)
                for (const eng::Ref<RipeningGoods>& slot : shelf->lstGoodsGroups)
                    pieces += slot->m_iCurStorage;
        return FigureValue(pieces);
    });
}

}  // namespace scenes
