/*
 * Builds the order building as a tree of simple shapes and hands its parts to the game components
 * through their fields. BuildNewOrders places the area and the building first, then runs once over
 * the lanes. For each lane it makes a door, a bay, a cart, a put-down cell and a porter, and
 * appends the last three to the building's lists, so one index means the same lane in all of them.
 * The carts also go to the office if there is one by then, so the office has to be built first.
 * Orders are not stored here: two callbacks look them up when the building asks.
 */
#include "scenes/new_factory_orders_builders.h"

#include <cstdint>
#include <memory>
#include <string>

#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/orders/orders_figures.h"
#include "meta_screens/order_fixed_card.h"
#include "meta_screens/order_panel.h"
#include "new_factory/office/office.h"
#include "new_factory/orders/order_building.h"
#include "new_factory/orders/order_cart.h"
#include "new_factory/packing/goods_shelf.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kHall(0.86f, 0.78f, 0.74f, 1.0f);
const Color kDoor(0.45f, 0.45f, 0.5f, 1.0f);
const Color kRoad(0.36f, 0.36f, 0.4f, 1.0f);
const Color kBay(0.95f, 0.95f, 0.9f, 1.0f);
const Color kSelectedCart(0.25f, 0.5f, 0.85f, 1.0f);
const Color kFixedCart(0.9f, 0.55f, 0.2f, 1.0f);
const Color kBox(0.7f, 0.5f, 0.3f, 1.0f);
const Color kPorter(0.55f, 0.35f, 0.6f, 1.0f);

constexpr int kLanes = 3;
constexpr int kCarry = 2;
constexpr float kLaneSpacing = 2.6f;
// Along the pad's z: the hall at the back, the bays before its doors, the drive-out road, the drive-in road.
constexpr float kDoorZ = -1.35f;
constexpr float kBayZ = -0.3f;
constexpr float kOutZ = 1.8f;
constexpr float kInZ = 3.0f;
constexpr float kRoadStartX = -6.5f;
constexpr float kRoadEndX = 6.5f;

// Centres the lanes on x = 0: with three lanes the middle index is 1, so lanes 0, 1 and 2 land at
// -2.6, 0 and 2.6. The division is an integer one, so an even kLanes would leave the row off
// centre.
float LaneX(int lane) {
    return kLaneSpacing * static_cast<float>(lane - (kLanes - 1) / 2);
}

// Built on the first call and then shared by the carts, since the static local keeps the one
// controller alive.
std::shared_ptr<const eng::AnimatorController> CartController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("OrderCart");
        for (const char* state : {"Idle", "Walk", "Open", "Close"}) b.State(state, 1.0f, true);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> PorterController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("OrderPorter");
        b.Int("WorkStep");
        for (const char* state : {"Idle", "Work", "Walk"}) b.State(state, 1.0f, true);
        return b.Build();
    }();
    return controller;
}

PathCell* Cell(const std::string& name, eng::Transform* parent, Vector3 local) {
    return Point(name.c_str(), parent, local)->AddComponent<PathCell>();
}

// Takes the two ends and derives the box's centre and length from them, so fromX must be the
// smaller one or the length turns negative.
void Road(const char* name, eng::Transform* parent, float fromX, float toX, float z) {
    ShapeObject(name, parent, Shape::Box, {(fromX + toX) * 0.5f, 0.1f, z}, {toX - fromX, 0.04f, 1.0f}, kRoad);
}

// The cart's origin is the bay's centre and its cab faces +z, towards the roads. The cargo box
// reaches back to -0.3 - 0.35 - 0.7 = -1.35, which is exactly kDoorZ, so changing its length or
// kBayZ opens a gap or pushes it through the door.
OrderCart* Cart(int lane, eng::Transform* parent, OrderType type) {
    const std::string n = std::to_string(lane);
    const float x = LaneX(lane);
    eng::GameObject* go = Point(("OrderCart" + n).c_str(), parent, {x, 0.0f, kBayZ});
    eng::Transform* t = go->transform();
    const Color colour = type == OrderType::SelectedOrder ? kSelectedCart : kFixedCart;
    ShapeObject("Cargo", t, Shape::Box, {0.0f, 0.7f, -0.35f}, {1.2f, 1.1f, 1.4f}, colour);
    ShapeObject("Cab", t, Shape::Box, {0.0f, 0.5f, 0.65f}, {1.1f, 0.8f, 0.6f}, kBay);
    auto* cart = go->AddComponent<OrderCart>();
    cart->orderType = type;
    cart->moveSpeed = 4.0f;
    cart->rotateSpeed = 240.0f;
    cart->actorAnima = Animated(go, CartController());
    // Under the cart until it is set up, which keeps them where they are when the cart moves.
    cart->orderPoint = Cell("OrderPoint", t, Vector3::zero);
    // Local to the cart, so the bay's z is taken off: 1.8 + 0.3 = 2.1 ahead for leaving and 3.0 +
    // 0.3 = 3.3 for coming back. Both therefore lie on the roads, straight in front of the lane.
    cart->leavePoint = Cell("LeavePoint", t, {0.0f, 0.0f, kOutZ - kBayZ});
    cart->backPoint = Cell("BackPoint", t, {0.0f, 0.0f, kInZ - kBayZ});
    return cart;
}

// Stands 1.3 to the side of its lane, the same x as that lane's put-down cell, which keeps it
// clear of the cart. The boxes under its hands number exactly m_iCarryCount, and start hidden
// because it carries nothing yet.
GoodsPorter* Porter(int lane, eng::Transform* parent) {
    const float x = LaneX(lane) + 1.3f;
    eng::GameObject* body = WorkerFigure("OrderPorter" + std::to_string(lane), parent, {x, 0.0f, 0.9f}, kPorter);
    auto* porter = body->AddComponent<GoodsPorter>();
    porter->actorAnima = Animated(body, PorterController());
    porter->moveSpeed = 2.5f;
    porter->m_iCarryCount = kCarry;
    porter->startPoint = Cell("Home", body->transform(), Vector3::zero);
    eng::GameObject* hands = Point("HandLumps", body->transform(), {0.0f, 1.0f, 0.35f});
    for (int i = 0; i < kCarry; ++i)
        ShapeObject(("Box" + std::to_string(i)).c_str(), hands->transform(), Shape::Box,
                    {0.0f, 0.3f * static_cast<float>(i), 0.0f}, {0.4f, 0.28f, 0.4f}, kBox);
    hands->SetActive(false);
    porter->handLumps = hands;
    return porter;
}

// The readers hold a Ref to the building and read its counters when called, so the figures are
// current values and not copies from build time.
void AddFigures(OrderBuilding* building) {
    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<OrderBuilding> ref(building);
    board.Add(orders_figures::kSold, building, [ref] { return FigureValue(ref->m_lSoldBoxes); });
    board.Add(orders_figures::kCarriers, building,
              [ref] { return FigureValue(std::int64_t{ref->BoxesInHands()}); });
}

}  // namespace

void BuildNewOrders(NewFactoryParts& parts) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::OrderBuilding);
    eng::GameObject* areaObject = Point("OrderArea", parts.root->transform(), place.center);
    auto* area = areaObject->AddComponent<OrderArea>();
    eng::GameObject* go = Point("OrderBuilding", areaObject->transform(), Vector3::zero);
    eng::Transform* t = go->transform();
    auto* building = go->AddComponent<OrderBuilding>();
    building->BuildingName = "Order";
    building->cameraCenter = t;
    area->lstBuildings.emplace_back(building);

    ShapeObject("Hall", t, Shape::Box, {0.0f, 1.25f, -2.4f}, {8.4f, 2.5f, 2.0f}, kHall);
    SceneLabel("OrderLabel", t, {0.0f, 3.2f, -2.4f}, "Orders", 40);
    eng::GameObject* doors = Point("Doors", t, Vector3::zero);
    building->buildingDoors = doors->transform();
    // The roads overlap across the lanes: the way in runs from -6.5 to the last lane at 2.6, the
    // way out from the first lane at -2.6 to 6.5, each 9.1 long. Each lane thus meets both.
    Road("DriveIn", t, kRoadStartX, LaneX(kLanes - 1), kInZ);
    Road("DriveOut", t, LaneX(0), kRoadEndX, kOutZ);
    // Listed in driving order, from the pad's edge at -6.5 to -4.0 just before lane 0; the end
    // points likewise go from 4.0, just past the last lane, out to 6.5.
    building->startPoint = {Cell("Start0", t, {kRoadStartX, 0.0f, kInZ}),
                            Cell("Start1", t, {LaneX(0) - 1.4f, 0.0f, kInZ})};
    building->endPoint = {Cell("End0", t, {LaneX(kLanes - 1) + 1.4f, 0.0f, kOutZ}),
                          Cell("End1", t, {kRoadEndX, 0.0f, kOutZ})};

    // Stays null without a main manager, an office area or an office in it; the carts are then
    // known to the order building alone.
    Office* office = nullptr;
    if (MainMgr* main = parts.main.get())
        if (const auto* offices = main->GetBArea<FactoryOffice>(BAreaType::Office)) office = offices->GetOffice();
    for (int lane = 0; lane < kLanes; ++lane) {
        const float x = LaneX(lane);
        const std::string n = std::to_string(lane);
        ShapeObject(("Door" + n).c_str(), doors->transform(), Shape::Box, {x, 1.0f, kDoorZ}, {1.6f, 2.0f, 0.1f},
                    kDoor);
        ShapeObject(("Bay" + n).c_str(), t, Shape::Box, {x, 0.1f, kBayZ}, {1.5f, 0.03f, 2.3f}, kBay);
        OrderCart* cart = Cart(lane, t, lane == 0 ? OrderType::SelectedOrder : OrderType::FixedOrder);
        building->lstOrderCarts.emplace_back(cart);
        if (office) office->lstOrderCarts.emplace_back(cart);
        building->lstWorkerPutDown.emplace_back(Cell("PutDown" + n, t, {x + 1.3f, 0.0f, kBayZ - 0.3f}));
        building->lstBoxPorters.emplace_back(Porter(lane, t));
    }

    // The order screen sits on a higher floor than the building: the scene hands its orders over.
    building->getOrder = [](OrderType type) -> OrderBase* {
        // The panel is looked up on each call, so it may be created after this building; until
        // then the answer is null, meaning no order.
        OrderPanel* panel = OrderPanel::Instance();
        return panel ? panel->GetOrder(type) : nullptr;
    };
    // Answers false while the panel or its fixed-order card does not exist, so a fixed order is
    // accepted only on the card's word.
    building->isCanAcceptFixedOrder = [] {
        OrderPanel* panel = OrderPanel::Instance();
        const OrderFixedCard* card = panel ? panel->orderFixed.get() : nullptr;
        return card && card->IsCanAcceptOrder();
    };
    AddFigures(building);
}

}  // namespace scenes
