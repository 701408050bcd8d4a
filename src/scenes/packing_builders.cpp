/*
 * Builds the packing line and the order office out of simple shapes and wires their components to
 * each other, along with the small animator controllers that move the props and trucks. The wiring
 * follows the goods: input shelf, first conveyor, packing box, box shelf, second conveyor, box
 * store, then the carriers and their trucks, with a worker linked to the places on either side of
 * it. The hub is the shared state through which the builders find each other's results. The box
 * store must therefore exist before the packing line, and the line before the office, or the links
 * read from the hub stay empty. Both builders also register figures that are read from the live
 * components on request.
 */
#include "scenes/packing_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/path_cell.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/math/mathf.h"
#include "engine/nav/path_curve.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_rover.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/orders/huoche.h"
#include "head_factory/orders/order_carriers.h"
#include "head_factory/orders/orders_figures.h"
#include "head_factory/packing/cheese_contain.h"
#include "head_factory/packing/liushuixian.h"
#include "head_factory/packing/liushuixian_ui.h"
#include "head_factory/packing/packing_figures.h"
#include "head_factory/packing/packing_props.h"
#include "head_factory/packing/packing_workers.h"
#include "head_factory/packing/xiangzi.h"
#include "meta_screens/order_panel.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/older_order_display.h"
#include "scenes/order_screen.h"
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
const Color kGlass(0.6f, 0.85f, 0.95f, 1.0f);
const Color kRoad(0.3f, 0.3f, 0.32f, 1.0f);
const Color kWrapped(0.55f, 0.3f, 0.15f, 1.0f);
const Color kTape(0.95f, 0.95f, 0.9f, 1.0f);
const Color kProp(0.3f, 0.65f, 0.65f, 1.0f);
const Color kWanderer(0.92f, 0.92f, 0.92f, 1.0f);
const Color kDock(0.6f, 0.4f, 0.55f, 1.0f);
const Color kBucket(0.25f, 0.45f, 0.75f, 1.0f);

// The belts' top, where the goods ride.
constexpr float kBeltTop = 0.9f;
// The goods path's place at levels 1 to 3 (liushuixianUI moves it by level); its holder puts that place on
// the belt.
const Vector3 kPathLow{0.0f, -1.193391f, -2.93f};

// The trigger volume has the same size as the visible box, so the arches and the packing box
// detect the goods by their real outline. The tag is the one packed boxes carry too.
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

// A box on the second belt: open, then taped under the taping arch, then wrapped under the wrapper.
eng::GameObject* PackedBox() {
    // The collider sits on the root and not on the looks, so switching from one look to another
    // leaves the trigger volume alone. Just the open look is active at the start.
    const Vector3 size{0.5f, 0.45f, 0.5f};
    eng::GameObject* go = eng::GameObject::Create("zhizhikuai");
    go->SetTag(OrderCarrier::kBoxTag);
    auto* body = go->AddComponent<eng::BoxCollider>();
    body->SetSize(size);
    body->SetIsTrigger(true);
    auto* looks = go->AddComponent<zhishixiang>();
    looks->zhishi1 = ShapeObject("zhishi1", go->transform(), Shape::Box, Vector3::zero, size, kBox);
    // The filling is a child of the open look and disappears with it. It reaches y = 0.2 + 0.03 =
    // 0.23, just over the box top at 0.225, which keeps it visible from above.
    ShapeObject("Inside", looks->zhishi1->transform(), Shape::Box, {0.0f, 0.2f, 0.0f}, {0.4f, 0.06f, 0.4f},
                kPiece);
    looks->zhishi2 = ShapeObject("zhishi2", go->transform(), Shape::Box, Vector3::zero, size, kWrapped);
    looks->zhishi2->SetActive(false);
    // The tape spans y = 0.21 to 0.25 and is 0.02 wider than the box, so it stands out from the
    // surface instead of sharing a plane with it.
    looks->zhishi3 = ShapeObject("zhishi3", go->transform(), Shape::Box, {0.0f, 0.23f, 0.0f},
                                 {0.52f, 0.04f, 0.12f}, kTape);
    looks->zhishi3->SetActive(false);
    return go;
}

// "New Trigger" dips the prop's head once.
class PropDip : public eng::StateMachineBehaviour {
public:
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int) override {
        const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
        eng::Transform* head = animator.transform();
        Vector3 at = head->localPosition();
        // Half a sine wave takes the head down and back in one pass: no offset at t = 0, the full
        // 0.3 at t = 0.5, and none again at t = 1. Only y is written, so x and z stay as they
        // were.
        at.y = top_ - 0.3f * std::sin(t * eng::Mathf::PI);
        head->SetLocalPosition(at);
    }
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override {
        // The rest height is read on the first entry only. A later entry that finds the head
        // partly lowered would otherwise take that as the new rest height, and the head would sink
        // a little with each such dip. The remembered value fits one head, so an instance must not
        // serve heads of different heights.
        if (!known_) top_ = animator.transform()->localPosition().y;
        known_ = true;
    }
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override {
        eng::Transform* head = animator.transform();
        // The last update may fall short of t = 1, so the exact rest height is put back on leaving
        // the state.
        head->SetLocalPosition({head->localPosition().x, top_, head->localPosition().z});
    }

private:
    float top_ = 0.0f;
    bool known_ = false;
};

// The controller is built on the first call and shared by every prop head after that. A dip can
// start from any state, lasts 0.4 s and falls back to Idle by its exit time, so the caller just
// sets the trigger and has nothing to reset.
std::shared_ptr<const eng::AnimatorController> PropController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("PackingProp");
        b.Trigger("New Trigger");
        b.State("Idle", 1.0f, true);
        b.AnyState("Dip").If("New Trigger");
        b.State("Dip", 0.4f).Behaviour<PropDip>().Transition("Idle").ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

// The wanderer's poses: triggers "IdleWalk", "IdleStand" and "Work", and "Idle" picks a stand.
std::shared_ptr<const eng::AnimatorController> WandererController() {
    // Each pose loops and has no transition of its own, so the figure keeps it until another
    // trigger arrives. The transitions start from any state, which lets the triggers come in any
    // order.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("IdleWanderer");
        b.Trigger("IdleWalk");
        b.Trigger("IdleStand");
        b.Trigger("Work");
        b.Int("Idle");
        b.State("Stand", 1.0f, true);
        b.State("Walk", 1.0f, true);
        b.State("Work", 1.0f, true);
        b.AnyState("Walk").If("IdleWalk");
        b.AnyState("Stand").If("IdleStand");
        b.AnyState("Work").If("Work");
        return b.Build();
    }();
    return controller;
}

// The line's idle wanderer steps itself.
class PackingWanderer : public NPCBase {
public:
    void Update() override { IdleDothing(); }
};

// An arch over a belt at `x` with a head that dips when goods pass; its trigger volume spans the belt.
eng::GameObject* Arch(const char* name, eng::Transform* parent, float x, float z, Color colour) {
    // The posts' inner faces are 0.5 from the middle, clear of the belt's half width of 0.45. The
    // caller adds the component or tag that gives the arch its effect.
    eng::GameObject* go = Point(name, parent, {x, 0.0f, z});
    for (float side : {-0.6f, 0.6f})
        ShapeObject("Post", go->transform(), Shape::Box, {0.0f, 0.9f, side}, {0.2f, 1.8f, 0.2f}, colour);
    auto* volume = go->AddComponent<eng::BoxCollider>();
    // The volume reaches from y = 0.8 to 1.4, around the 0.9 height at which the goods ride. Its
    // width of 0.9 equals the belt's.
    volume->SetCenter({0.0f, kBeltTop + 0.2f, 0.0f});
    volume->SetSize({0.6f, 0.6f, 0.9f});
    volume->SetIsTrigger(true);
    return go;
}

// The animator goes on the head and not on the arch, since PropDip moves the transform its
// animator is on; the posts and the trigger volume stay still. Keep room for the 0.3 dip when
// choosing a height: a head at 1.6 comes down to 1.3 with its underside at 1.175, above a piece
// centred on the belt path, whose top is at 1.05.
eng::Animator* ArchHead(eng::GameObject* arch, const char* name, float height, Color colour) {
    eng::GameObject* head =
        ShapeObject(name, arch->transform(), Shape::Box, {0.0f, height, 0.0f}, {0.5f, 0.25f, 1.4f}, colour);
    return Animated(head, PropController());
}

// Workers and carriers: "NPC" is the pose; every pose is one looping state.
std::shared_ptr<const eng::AnimatorController> WorkerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("PackingWorker");
        b.Int("NPC");
        b.State("Idle", 1.0f, true);
        return b.Build();
    }();
    return controller;
}

// A truck drives out of its bay through the door to the road's end, this far from the bay.
const Vector3 kRoadEnd{0.0f, 0.0f, -14.0f};
// Box places on a truck's bed.
constexpr int kLoadPlaces = 6;

// The legs of a truck's trip, one per animator state: the body ("Drive") stands at the bay, drives to the
// road's end, is gone while away, drives back in. The bed shows the load: its share of the need at the bay,
// full while it drives off.
enum class TruckLeg { Bay, Leave, Away, Arrive };

// One class serves all four legs, and the leg given at construction decides how the time in the
// state becomes a place on the road. The position is computed afresh from that time on each
// update, so nothing adds up from frame to frame and a leg can be entered at any moment.
class TruckDrive : public eng::StateMachineBehaviour {
public:
    explicit TruckDrive(TruckLeg leg) : leg_(leg) {}
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override {
        // Placing the body on entry avoids showing it for a frame where the previous leg left it.
        OnStateUpdate(animator, info, layer);
    }
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int) override {
        // Only this child moves. The carrier, its target and the effect hang on the truck itself
        // and stay at the bay during the trip. The lookup has to find the child while it is
        // inactive too, because Arrive must switch on a body that Away has hidden.
        eng::Transform* body = animator.transform()->Find("Drive");
        if (!body) return;
        const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
        // Smoothstep: the truck starts and stops gently, with no speed at either end. A quarter of
        // the time gives 0.0625 * 2.5 = 0.156 of the way, and half the time gives half the way.
        const float eased = t * t * (3.0f - 2.0f * t);
        // Zero is the bay and one is the road's end. The Bay leg matches none of the cases below
        // and keeps zero.
        float along = 0.0f;
        if (leg_ == TruckLeg::Leave) along = eased;
        if (leg_ == TruckLeg::Away) along = 1.0f;
        if (leg_ == TruckLeg::Arrive) along = 1.0f - eased;
        body->SetLocalPosition(kRoadEnd * along);
        body->gameObject()->SetActive(leg_ != TruckLeg::Away);
        ShowLoad(animator, body);
    }

private:
    // Switches on the first places of the bed and switches off the rest. It runs on each update of
    // a leg, so boxes loaded while the truck stands at the bay appear without any event.
    void ShowLoad(eng::Animator& animator, eng::Transform* body) const {
        eng::Transform* load = body->Find("Load");
        const auto* truck = animator.gameObject()->GetComponent<OrderTruck>();
        if (!load || !truck) return;
        std::int64_t shown = kLoadPlaces;
        if (leg_ != TruckLeg::Leave) {
            const std::int64_t need = truck->huoMAX;
            // The clamp keeps a load above the need from counting as more than full. Its bounds
            // must be in order, so huoMAX may be zero but not negative.
            const std::int64_t loaded = std::clamp<std::int64_t>(truck->huo, 0, need);
            // The division rounds up, so a single loaded box already shows. With a need of 10, one
            // box gives (6 + 9) / 10 = 1 place, five give 39 / 10 = 3, and ten give 69 / 10 = 6. A
            // need of zero shows an empty bed and skips the division.
            shown = need > 0 ? (kLoadPlaces * loaded + need - 1) / need : 0;
        }
        // Child order is fill order: TruckBody creates the places in pairs from the cab backwards,
        // so the bed fills from the front.
        for (std::size_t i = 0; i < load->childCount(); ++i)
            load->GetChild(i)->gameObject()->SetActive(static_cast<std::int64_t>(i) < shown);
    }

    TruckLeg leg_;
};

// Returns a maker instead of a behaviour, so each call of it yields a separate instance. The leg
// is captured by value and stays valid after this function returns.
eng::StateBehaviourFactory Drive(TruckLeg leg) {
    return [leg] { return std::unique_ptr<eng::StateMachineBehaviour>(new TruckDrive(leg)); };
}

// Trucks: "huoche" 1 drives off (3 s) and stays away; 2 drives in (3 s) and stands at the bay.
std::shared_ptr<const eng::AnimatorController> TruckController() {
    // The parameter is an integer that keeps its value, not a trigger, so a command given in the
    // middle of a leg is not lost. If it becomes 2 while the truck is still leaving, Leave runs
    // its 3 s to the end, Away is entered, and the condition for Arrive is already met there.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("OrderTruck");
        b.Int("huoche");
        b.State("Bay", 1.0f, true)
            .Behaviour(Drive(TruckLeg::Bay))
            .Transition("Leave")
            .When("huoche", eng::AnimatorConditionMode::Equals, 1.0f);
        b.State("Leave", 3.0f).Behaviour(Drive(TruckLeg::Leave)).Transition("Away").ExitTime(1.0f);
        b.State("Away", 1.0f, true)
            .Behaviour(Drive(TruckLeg::Away))
            .Transition("Arrive")
            .When("huoche", eng::AnimatorConditionMode::Equals, 2.0f);
        // There is no exit time here. After 3 s the clamped time holds the body at the bay, and
        // the state waits until the parameter is 1. Bay tests for the same value, so the truck
        // passes through it straight on to Leave.
        b.State("Arrive", 3.0f)
            .Behaviour(Drive(TruckLeg::Arrive))
            .Transition("Bay")
            .When("huoche", eng::AnimatorConditionMode::Equals, 1.0f);
        return b.Build();
    }();
    return controller;
}

// A flatbed: the cab faces the road, the bed holds the load's places.
void TruckBody(eng::Transform* truck, Color colour) {
    // TruckDrive looks up "Drive" and, below it, "Load" by name, so these names and this nesting
    // must stay as they are.
    eng::Transform* body = Point("Drive", truck, Vector3::zero)->transform();
    ShapeObject("Chassis", body, Shape::Box, {0.0f, 0.45f, 0.0f}, {2.4f, 0.7f, 4.6f}, colour);
    ShapeObject("Cab", body, Shape::Box, {0.0f, 1.5f, -1.6f}, {2.4f, 1.4f, 1.4f},
                Color(colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, 1.0f));
    ShapeObject("Windscreen", body, Shape::Box, {0.0f, 1.7f, -2.32f}, {2.0f, 0.6f, 0.05f}, kGlass);
    eng::Transform* load = Point("Load", body, Vector3::zero)->transform();
    for (int i = 0; i < kLoadPlaces; ++i) {
        const float x = i % 2 == 0 ? -0.55f : 0.55f;
        // Integer division puts two places in a row: places 0 and 1 are at z = -0.2, and 4 and 5
        // at z = 1.4. A box centred at y = 1.05 has its underside at 0.8, the top of the chassis.
        const float z = -0.2f + 0.8f * static_cast<float>(i / 2);
        ShapeObject(("Box" + std::to_string(i)).c_str(), load, Shape::Box, {x, 1.05f, z}, {0.7f, 0.5f, 0.7f},
                    kBox)
            ->SetActive(false);
    }
}

// A store's place models in a grid on its shelf top.
eng::Transform* Places(eng::Transform* shelf, int count, int columns, float top, Color colour) {
    // `top` is the height of the models' centres, so it must be the shelf's height plus 0.15, half
    // a model: 0.95 for a 0.8 high shelf. `columns` must be above zero, as it divides the index.
    eng::Transform* places = Point("Places", shelf, Vector3::zero)->transform();
    for (int i = 0; i < count; ++i) {
        // Columns are 0.5 apart and centred on the shelf: six of them run from x = -1.25 to 1.25.
        // Rows start at z = 0 and grow towards +z, so 18 places in six columns fill z = 0, 0.5 and
        // 1.
        const float x = 0.5f * static_cast<float>(i % columns) - 0.25f * static_cast<float>(columns - 1);
        const float z = 0.5f * static_cast<float>(i / columns);
        ShapeObject(("Place" + std::to_string(i)).c_str(), places, Shape::Box, {x, top, z},
                    {0.4f, 0.3f, 0.4f}, colour);
    }
    return places;
}

// The frame is pushed back so that its front edge lies 0.25 before the origin. The first row from
// Places, at z = 0 and 0.4 deep, then stands fully on it.
eng::GameObject* Shelf(const char* name, eng::Transform* parent, Vector3 at, Vector3 size) {
    eng::GameObject* go = Point(name, parent, at);
    ShapeObject("Frame", go->transform(), Shape::Box, {0.0f, size.y * 0.5f, size.z * 0.5f - 0.25f}, size,
                kFrame);
    return go;
}

// Sets up what the line's four workers have in common. It is a template because it assigns the
// fields directly on the concrete type, so a new worker type must offer the same field names.
// Containers and targets differ from worker to worker and are left to the caller.
template <typename Worker>
Worker* AddWorker(eng::GameObject* go, liushuixianUI* line, Color heldColour) {
    auto* worker = go->AddComponent<Worker>();
    worker->an = Animated(go, WorkerController());
    worker->lsx = line;
    worker->zhishi = ShapeObject("zhishi", go->transform(), Shape::Box, {0.0f, 1.2f, 0.5f},
                                 {0.5f, 0.4f, 0.5f}, heldColour);
    // The worker starts with empty hands.
    worker->zhishi->SetActive(false);
    worker->emojiTrans = go->transform();
    return worker;
}

// The goods are looked up by template name, so that template must be registered before the call.
// `kind` is 1 for the belt of loose pieces and 2 for the belt of packed boxes.
liushuixian* Conveyor(const char* name, eng::Transform* parent, Vector3 at, eng::PathCurve* path,
                      const char* goods, liushuixianUI* line, int kind) {
    eng::GameObject* go = Point(name, parent, at);
    auto* conveyor = go->AddComponent<liushuixian>();
    conveyor->zhishijia = eng::Templates::Find(goods);
    conveyor->mubiao1 = path;
    conveyor->lsx = line;
    conveyor->a = kind;
    return conveyor;
}

// The figures are read from the stacker when they are asked for, not copied here. Each reader
// holds a reference it tests first, and gives 0 if the stacker is no longer there.
void AddPackingFigures(liushuixianUI* line, npc5* stacker) {
    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<npc5> ref(stacker);
    board.Add(packing_figures::kReceived, line,
              [ref] { return FigureValue(std::int64_t{ref ? ref->received : 0}); });
    board.Add(packing_figures::kStacked, line,
              [ref] { return FigureValue(std::int64_t{ref ? ref->stacked : 0}); });
    board.Add(packing_figures::kStacker, line,
              [ref] { return FigureValue(std::int64_t{ref ? ref->BoxNumber : 0}); });
}

}  // namespace

// Follows the links from the hub to the line, its shelf and the hand-over point, and returns null
// at the first one that is missing. That includes a call made before BuildPackingLine has stored
// the line in the hub. The point is found by the name given to it there, so both places must
// change together.
eng::Transform* PackingShelfPoint(const shuju& hub) {
    const liushuixianUI* line = hub.lsx.get();
    const liushuixianHJ* shelf = line ? line->hj.get() : nullptr;
    eng::Transform* point = shelf ? shelf->transform()->Find("UploadPoint") : nullptr;
    return point;
}

// Needs a hub, and needs the box store to be in it already: the line, the loader and the stacker
// take storageBox from the hub as it is at this moment. Positions are local to the centre of the
// packing area, with the line running from east (+x) to west (-x).
void BuildPackingLine(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    // Both templates are registered first because the conveyors and the cutter look them up by
    // name further down.
    eng::Templates::Register(kPackingPieceTemplate, [] {
        return Goods("zhizhikuai", kPiece, {0.4f, 0.3f, 0.4f});
    });
    eng::Templates::Register(kPackedBoxTemplate, [] { return PackedBox(); });
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Packing);

    eng::GameObject* areaRoot = Point("PackingArea", hub->Scene.get(), place.center);
    auto* area = areaRoot->AddComponent<PackingLineArea>();
    eng::GameObject* root = Point("AssemblyLine", areaRoot->transform(), Vector3::zero);
    auto* line = root->AddComponent<liushuixianUI>();
    line->cameraCenter =
        Point("cameraCenter", root->transform(), {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    TapTarget("liushuixianUI", root->transform(), {0.0f, 1.5f, 0.0f}, {place.sizeX, 3.0f, place.sizeZ});
    line->boxStorage = hub->storageBox;

    // The line stands only once the building is unlocked; until then a cover.
    eng::GameObject* built = Point("normal", root->transform(), Vector3::zero);
    built->SetActive(false);
    line->normal = built;
    line->lockMask = ShapeObject("lockMask", root->transform(), Shape::Box, {0.0f, 1.0f, 0.0f},
                                 {place.sizeX - 1.0f, 2.0f, place.sizeZ - 1.0f}, kCover);
    // The target hangs on the cover and so is switched along with it. It reaches 0.2 beyond the
    // line's own tap target on each side, so a ray from outside meets it first while the cover
    // stands.
    UnlockTapTarget(line->lockMask->transform(), {0.0f, 0.5f, 0.0f},
                    {place.sizeX + 0.4f, 3.4f, place.sizeZ + 0.4f}, BAreaType::Packing, 101);
    eng::Transform* t = built->transform();

    // The input shelf at the east end, its hand-over point on the forklifts' lane.
    eng::GameObject* shelfObject = Shelf("liushuixianHJ", t, {8.0f, 0.0f, 0.3f}, {3.2f, 0.8f, 1.6f});
    auto* shelf = shelfObject->AddComponent<liushuixianHJ>();
    shelf->boxesParent = Places(shelfObject->transform(), 18, 6, 0.95f, kPiece);
    // PackingShelfPoint finds this child by its name.
    Point("UploadPoint", shelfObject->transform(), {3.5f, 0.0f, 0.2f})->AddComponent<PathCell>();
    line->hj = shelf;

    // The first conveyor runs west into the packing box; its path rises with the building level.
    eng::GameObject* holder = Point("PathHolder", t, Vector3(0.0f, kBeltTop, -1.5f) - kPathLow);
    eng::GameObject* pathObject = Point("Path", holder->transform(), kPathLow);
    auto* path = pathObject->AddComponent<eng::BezierPath>();
    // The points are created in the direction of travel, from the loader's end to the packing box.
    for (float x : {5.0f, 2.5f, 0.0f, -2.4f}) Point("P", pathObject->transform(), {x, 0.0f, 0.0f});
    line->Path = pathObject->transform();
    line->BPath = path;
    // The mesh ends at y = 0.7, below the path at 0.9, to leave room for goods centred on the
    // path: a piece 0.3 high reaches down to 0.75. In x it runs from 5.0 to -2.4, the same stretch
    // as the path.
    ShapeObject("Belt1", t, Shape::Box, {1.3f, kBeltTop * 0.5f - 0.1f, -1.5f}, {7.4f, kBeltTop - 0.2f, 0.9f},
                kBelt);
    liushuixian* first =
        Conveyor("liushuixian1", t, {5.0f, 0.0f, -1.5f}, path, kPackingPieceTemplate, line, 1);

    // The cutter over the first belt: it cuts wheels; the line's goods are single pieces and pass it.
    eng::GameObject* cutterObject =
        ShapeObject("qiege", t, Shape::Box, {2.5f, kBeltTop + 0.8f, -1.5f}, {0.6f, 0.4f, 1.0f}, kPlaceholder);
    auto* cutter = cutterObject->AddComponent<qiege>();
    cutter->zhishijia = eng::Templates::Find(kPackingPieceTemplate);
    // The cutter shares the first conveyor's path and piece template, so the pieces it makes are
    // of the same kind and follow the same way.
    cutter->mubiao1 = path;
    cutter->lsx = line;

    // The packing box at the end of the first belt.
    eng::GameObject* boxObject = Shelf("baozhuanghe", t, {-2.6f, 0.0f, -1.5f}, {1.2f, 0.6f, 1.2f});
    auto* packingBox = boxObject->AddComponent<baozhuanghe>();
    packingBox->boxesParent = Places(boxObject->transform(), 3, 3, 0.75f, kPiece);
    auto* volume = boxObject->AddComponent<eng::BoxCollider>();
    // The volume spans x = -3.3 to -1.9 in the area and so contains the path's end at -2.4. It is
    // 4 high, from -0.5 to 3.5, so that goods still run into it after the path has been raised.
    volume->SetCenter({0.0f, 1.5f, 0.0f});
    volume->SetSize({1.4f, 4.0f, 1.4f});
    volume->SetIsTrigger(true);

    // The box shelf between the two packing workers.
    eng::GameObject* excessObject = Shelf("PackageExcess", t, {-5.0f, 0.0f, 2.4f}, {4.2f, 0.8f, 1.2f});
    auto* excess = excessObject->AddComponent<PackageExcess>();
    excess->boxesParent = Places(excessObject->transform(), 16, 8, 0.95f, kBox);

    // The second conveyor runs west to the last worker.
    eng::GameObject* path2Object = Point("Path2", t, {0.0f, kBeltTop, -1.5f});
    // This path needs no holder, as it is not the one the line moves by level, so it sits directly
    // at belt height.
    auto* path2 = path2Object->AddComponent<eng::PolylinePath>();
    for (float x : {-7.0f, -10.0f}) Point("P", path2Object->transform(), {x, 0.0f, 0.0f});
    ShapeObject("Belt2", t, Shape::Box, {-8.5f, kBeltTop * 0.5f - 0.1f, -1.5f}, {3.4f, kBeltTop - 0.2f, 0.9f},
                kBelt);
    liushuixian* second =
        Conveyor("liushuixian2", t, {-7.0f, 0.0f, -1.5f}, path2, kPackedBoxTemplate, line, 2);

    // The workers.
    auto* loader = AddWorker<npc2>(WorkerFigure("npc2", t, {6.2f, 0.0f, 0.3f}, kWorker), line, kPiece);
    // The loader links the input shelf to the first conveyor. Its first target is the spot where
    // the figure is created, so it starts out in place.
    loader->hj = shelf;
    loader->boxStorage = hub->storageBox;
    loader->target = Point("target", t, {6.2f, 0.0f, 0.3f})->transform();
    loader->target2 = first->transform();
    auto* boxer = AddWorker<npc3>(WorkerFigure("npc3", t, {-2.6f, 0.0f, -2.9f}, kWorker), line, kBox);
    // The boxer stands between the packing box and the box shelf. It is created at its second
    // target, beside the packing box; its first target is at the shelf.
    boxer->bzContainer = packingBox;
    boxer->peContainer = excess;
    boxer->target = Point("target", t, {-4.0f, 0.0f, 1.4f})->transform();
    boxer->target2 = Point("target2", t, {-2.6f, 0.0f, -2.9f})->transform();
    auto* feeder = AddWorker<npc4>(WorkerFigure("npc4", t, {-6.2f, 0.0f, 1.4f}, kWorker), line, kBox);
    // This is the same shelf the boxer is linked to, which joins the two halves of the line: boxes
    // come from one worker and leave with the other for the second conveyor.
    feeder->peContainer = excess;
    feeder->target = Point("target", t, {-6.2f, 0.0f, 1.4f})->transform();
    feeder->target2 = second->transform();
    eng::GameObject* stackerObject = WorkerFigure("npc5", t, {-10.3f, 0.0f, -1.5f}, kWorker);
    auto* stacker = AddWorker<npc5>(stackerObject, line, kBox);
    stacker->xiangzi = hub->storageBox;
    // The volume covers x = -10.9 to -9.7 and thus the end of the second path at -10, so boxes
    // arriving there touch the stacker while it stands at its place.
    auto* hands = stackerObject->AddComponent<eng::BoxCollider>();
    hands->SetCenter({0.0f, 1.0f, 0.0f});
    hands->SetSize({1.2f, 2.0f, 1.2f});
    hands->SetIsTrigger(true);
    stacker->target2 = Point("target2", t, {-10.3f, 0.0f, -1.5f})->transform();
    const Vector3 store = HeadFactoryLayoutPlace(HeadFactoryArea::BoxStore).center;
    // The store's position is given in scene coordinates, so the area's centre is subtracted to
    // make it local. An offset of 3.3 along x is 0.5 past the end of the store's shelf, which
    // reaches 2.8 from its middle.
    stacker->target = Point("target", t, store + Vector3(3.3f, 0.0f, 0.0f) - place.center)->transform();

    // The pieces' arch on the first belt, and the taping volume and the wrapper on the second, which
    // change the boxes' looks.
    eng::GameObject* pieceArch = Arch("baozhuangzhi", t, 0.6f, -1.5f, kProp);
    auto* pieceProp = pieceArch->AddComponent<baozhuangzhi>();
    pieceProp->par = pieceArch->AddComponent<eng::ParticleSystem>();
    pieceProp->an = ArchHead(pieceArch, "Head", 2.0f, kProp);
    pieceProp->an2 = ArchHead(pieceArch, "Stamp", 1.6f, kTape);
    // Boxes travel towards -x, so they meet the taping arch at -7.6 before the wrapper at -8.8;
    // swapping the two would swap the order of the looks. A box starting at -7.0 reaches to -7.25,
    // just short of this volume's edge at -7.3, so it enters the volume while moving. The arch has
    // no component of its own and is known by its tag alone.
    eng::GameObject* taping = Arch("Taping", t, -7.6f, -1.5f, kTape);
    taping->SetTag("baozhuang1");
    eng::GameObject* wrapper = Arch("baozhuang", t, -8.8f, -1.5f, kProp);
    wrapper->SetTag("baozhuang");
    auto* wrapperProp = wrapper->AddComponent<baozhuang>();
    wrapperProp->par = wrapper->AddComponent<eng::ParticleSystem>();
    wrapperProp->an = ArchHead(wrapper, "Head", 2.0f, kWrapped);

    // The older loading dock, which nothing of this line feeds (it pays for wheels tagged "zhishi"), and the
    // bucket.
    eng::GameObject* dock =
        ShapeObject("zhuangche", t, Shape::Box, {8.4f, 0.3f, -2.6f}, {3.0f, 0.6f, 1.6f}, kDock);
    auto* dockVolume = dock->AddComponent<eng::BoxCollider>();
    // The volume has the dock's footprint but is higher: it reaches y = 1.1, half a unit above the
    // platform, and so catches what stands on top.
    dockVolume->SetSize({3.0f, 1.6f, 1.6f});
    dockVolume->SetIsTrigger(true);
    auto* older = dock->AddComponent<zhuangche>();
    older->sj = parts.hub;
    older->qian = SceneLabel("qian", dock->transform(), {0.0f, 1.2f, 0.0f}, "", 32);
    eng::GameObject* bucket =
        ShapeObject("tong", t, Shape::Cylinder, {-9.2f, 0.5f, 1.0f}, {0.8f, 1.0f, 0.8f}, kBucket);
    auto* bucketVolume = bucket->AddComponent<eng::BoxCollider>();
    bucketVolume->SetSize({0.8f, 1.0f, 0.8f});
    bucketVolume->SetIsTrigger(true);
    bucket->AddComponent<tong>();

    // The idle wanderer walks between its places at the line's east end.
    eng::GameObject* idlePlaces = Point("IdlePath", t, Vector3::zero);
    for (const Vector3 at :
         {Vector3(10.3f, 0.0f, -3.4f), Vector3(10.3f, 0.0f, 3.2f), Vector3(4.0f, 0.0f, 2.8f)})
        Point("Idle", idlePlaces->transform(), at);
    // The figure starts exactly on the second of the three places.
    eng::GameObject* wandererObject = WorkerFigure("NPCBase", t, {10.3f, 0.0f, 3.2f}, kWanderer);
    Animated(wandererObject, WandererController());
    auto* wanderer = wandererObject->AddComponent<PackingWanderer>();
    wanderer->IdlePathParent = idlePlaces->transform();

    // Cutting and packing rooms with their placeholders, and an effect per room.
    for (int i = 0; i < 3; ++i) {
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
    for (int i = 0; i < 6; ++i) {
        // Effects 0 to 2 belong to the cutting rooms and 3 to 5 to the packing rooms, in the order
        // of the room lists. Number 4, for example, is at x = -1.8 - 1.6 = -3.4, above packing
        // room 1. The formulas repeat those of the rooms, so both must be changed together.
        eng::GameObject* anchor =
            Point(("PRA" + std::to_string(i)).c_str(), t,
                  i < 3 ? Vector3(1.0f + 1.6f * static_cast<float>(i), 1.5f, -3.3f)
                        : Vector3(-1.8f - 1.6f * static_cast<float>(i - 3), 1.5f, 3.4f));
        line->PRA.emplace_back(anchor->AddComponent<eng::ParticleSystem>());
    }
    // A sign per building level at the west end.
    for (int level = 1; level <= 5; ++level) {
        // The signs share one spot and grow with the level, from 0.7 high at level 1 to 1.9 at
        // level 5. Centring them at half their height keeps the foot on the floor.
        const float h = 0.4f + 0.3f * static_cast<float>(level);
        eng::GameObject* sign = ShapeObject(("Level" + std::to_string(level)).c_str(), t, Shape::Cylinder,
                                            {-10.0f, h * 0.5f, 3.0f}, {0.8f, h, 0.8f}, kRoom);
        line->buildingUpgradObjects.push_back({level, {eng::Ref<eng::GameObject>(sign)}});
    }
    // The effect is attached to the store's own object so that it plays there. Without a store the
    // field is left unset.
    if (xiangzi* boxes = hub->storageBox.get())
        line->boxStorageFx = boxes->gameObject()->AddComponent<eng::ParticleSystem>();

    area->lstBuildings = {eng::Ref<BuildingBase>(line)};
    // From here on the line can be reached through the hub; BuildOrderOffice and PackingShelfPoint
    // rely on this.
    hub->lsx = line;
    AddPackingFigures(line, stacker);
}

// Builds three bays alike: the first has the truck and carrier for the selected order, the other
// two those for fixed orders. It must run after the box store and the packing line, because the
// carriers take storageBox from the hub and the line is given its link to the office here.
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
        // The office keeps the truck under its own type, which the carrier's link below needs,
        // while the base pointer lets the shared fields be set once for both kinds.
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
        // This is where the carrier is created, so it starts out at its truck.
        carrier->target = Point("target", truckObject->transform(), {0.0f, 0.0f, 3.2f})->transform();
        // The pick-up point hangs on the office and not on the truck, because its offset is
        // measured from the office's centre; under the truck, the bay's x would be added to it.
        // The three points are 1.5 apart, so the carriers do not stand in one another, and they
        // lie 0.7 in front of the store's shelf, whose half depth is 1.2.
        carrier->target2 =
            Point("target2", t,
                  store + Vector3(-1.5f + 1.5f * static_cast<float>(i), 0.0f, -1.9f) - place.center)
                ->transform();
        eng::GameObject* held = Point("zhishi", carrierObject->transform(), {0.0f, 1.2f, 0.5f});
        // The stack holds as many boxes as a carrier can take, with child order running from
        // bottom to top. The 0.25 step leaves a gap of 0.01 between boxes 0.24 high, so their
        // faces do not coincide.
        for (int k = 0; k < OrderCarrier::kMostBoxes; ++k)
            ShapeObject("Box", held->transform(), Shape::Box, {0.0f, 0.25f * static_cast<float>(k), 0.0f},
                        {0.5f, 0.24f, 0.5f}, kBox);
        held->SetActive(false);
        carrier->zhishi = held;

        truck->PRA =
            Point("PRA", truckObject->transform(), {0.0f, 3.0f, 0.0f})->AddComponent<eng::ParticleSystem>();
        // The body has to come after the carrier, which must remain child 0 of the truck.
        TruckBody(truckObject->transform(), i == 0 ? kTruck : kFixedTruck);
        // The road's end lies at negative z, so the length needs the minus sign. With -14 the
        // strip is 14 long and centred at z = -9, running from -2 to -16, through the door at -3.
        ShapeObject(("Road" + n).c_str(), t, Shape::Box, {x, 0.1f, kRoadEnd.z * 0.5f - 2.0f},
                    {3.0f, 0.05f, -kRoadEnd.z}, kRoad);
        // Doors and places are added once per pass, so their index in the office's lists is that
        // of the truck in the same bay.
        office->men.emplace_back(
            ShapeObject(("men" + n).c_str(), t, Shape::Box, {x, 1.5f, -3.0f}, {3.0f, 3.0f, 0.2f}, kDoor));
        office->huoche.emplace_back(Point(("place" + n).c_str(), t, {x, 0.0f, -2.6f}));
    }
    // The older display's parked trucks and loads.
    for (int i = 0; i < 4; ++i)
        office->che.emplace_back(ShapeObject(("che" + std::to_string(i)).c_str(), t, Shape::Box,
                                             {-4.5f + 3.0f * static_cast<float>(i), 0.5f, 3.6f},
                                             {1.2f, 1.0f, 0.6f}, kPlaceholder));
    for (int i = 0; i < 12; ++i) {
        // The twelve loads share one position and start hidden.
        eng::GameObject* load = Point(("che2_" + std::to_string(i)).c_str(), t, {0.0f, 0.0f, 3.6f});
        load->SetActive(false);
        office->che2.emplace_back(load);
    }
    BuildOlderOrderDisplay(*office, t);
    hub->dingdan = office;
    // The link back is made only if the packing line has already been built.
    if (liushuixianUI* line = hub->lsx.get()) line->dd = office;

    // The order screen, whose cards the trucks fill.
    BuildOrderScreen(parts.world.canvas.get());

    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<dingdan> ref(office);
    board.Add(orders_figures::kSold, office, [ref] { return FigureValue(std::int64_t{ref->soldBoxes}); });
    // Relies on the carrier being the first object created under its truck. Asking for the base
    // type finds both npc6 and npc7.
    const std::array<eng::Ref<OrderCarrier>, 3> carriers{
        trucks[0]->transform()->GetChild(0)->gameObject()->GetComponent<OrderCarrier>(),
        trucks[1]->transform()->GetChild(0)->gameObject()->GetComponent<OrderCarrier>(),
        trucks[2]->transform()->GetChild(0)->gameObject()->GetComponent<OrderCarrier>()};
    // The references are copied into the reader, as the local array is gone by the time the figure
    // is asked for. Only carriers with banyun set are counted: if two of them hold 2 and 3 boxes
    // and the third has curCrarry at 4 but banyun unset, the figure is 5.
    board.Add(orders_figures::kCarriers, office, [carriers] {
        std::int64_t held = 0;
        for (const eng::Ref<OrderCarrier>& carrier : carriers)
            if (carrier && carrier->banyun) held += carrier->curCrarry;
        return FigureValue(held);
    });
}

}  // namespace scenes
