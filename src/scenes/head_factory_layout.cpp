/*
 * Holds the Head Factory's ground plan as two constant tables, areas and lanes, and builds the
 * slabs from them. The lookups hand out the same rows that BuildHeadFactoryLayout draws, so moving
 * a row moves the pad together with whatever is placed from it. The tables live as long as the
 * program, so the spans and references stay valid.
 */
#include "scenes/head_factory_layout.h"

#include <array>

#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "scenes/ground_plan.h"

namespace scenes {

namespace {

using A = HeadFactoryArea;
using eng::Color;

// The centres are the rover's views of the areas where it has one; the rest sit between their neighbours.
constexpr std::array<HeadFactoryPlace, 21> kPlaces{{
    {A::DairyFarm1, "DairyFarm1", {-57.4f, 0.0f, -78.0f}, 30.0f, 22.0f, Color(0.86f, 0.76f, 0.55f, 1.0f)},
    {A::DairyFarm2, "DairyFarm2", {-61.4f, 0.0f, -5.0f}, 30.0f, 20.0f, Color(0.78f, 0.68f, 0.42f, 1.0f)},
    // Cream, so that the tanks' pad does not read as a fourth stirring line beside the blue ones.
    {A::FactoryTank, "FactoryTank", {-10.0f, 0.0f, -25.0f}, 10.0f, 10.0f, Color(0.97f, 0.93f, 0.8f, 1.0f)},
    {A::Stirring, "Stirring", {8.0f, 0.0f, -23.0f}, 8.0f, 34.0f, Color(0.55f, 0.78f, 0.88f, 1.0f)},
    {A::Press1, "Press1", {21.0f, 0.0f, -35.0f}, 10.0f, 8.0f, Color(0.66f, 0.66f, 0.8f, 1.0f)},
    {A::Press2, "Press2", {21.0f, 0.0f, -24.0f}, 10.0f, 8.0f, Color(0.62f, 0.62f, 0.78f, 1.0f)},
    {A::Press3, "Press3", {21.0f, 0.0f, -11.0f}, 10.0f, 8.0f, Color(0.58f, 0.58f, 0.76f, 1.0f)},
    {A::BrinePool1, "BrinePool1", {75.0f, 0.0f, -17.0f}, 16.0f, 12.0f, Color(0.5f, 0.72f, 0.86f, 1.0f)},
    {A::BrinePool2, "BrinePool2", {94.27f, 0.0f, -16.27f}, 16.0f, 12.0f, Color(0.45f, 0.66f, 0.84f, 1.0f)},
    {A::Drying, "Drying", {74.0f, 0.0f, -50.0f}, 14.0f, 12.0f, Color(0.82f, 0.82f, 0.6f, 1.0f)},
    {A::Ripening, "Ripening", {93.34f, 0.0f, -76.0f}, 22.0f, 18.0f, Color(0.86f, 0.64f, 0.44f, 1.0f)},
    {A::Packing, "Packing", {53.0f, 0.0f, -65.0f}, 22.0f, 8.0f, Color(0.92f, 0.86f, 0.7f, 1.0f)},
    {A::BoxStore, "BoxStore", {37.0f, 0.0f, -58.0f}, 6.0f, 6.0f, Color(0.96f, 0.74f, 0.34f, 1.0f)},
    {A::OrderOffice, "OrderOffice", {41.2f, 0.0f, -85.9f}, 12.0f, 8.0f, Color(0.8f, 0.54f, 0.54f, 1.0f)},
    {A::Tasting, "Tasting", {28.9f, 0.0f, -72.0f}, 12.0f, 10.0f, Color(0.9f, 0.6f, 0.76f, 1.0f)},
    {A::Parking, "Parking", {25.0f, 0.0f, -110.0f}, 30.0f, 12.0f, Color(0.6f, 0.6f, 0.62f, 1.0f)},
    {A::Vault, "Vault", {12.0f, 0.0f, -53.0f}, 8.0f, 8.0f, Color(0.95f, 0.85f, 0.3f, 1.0f)},
    {A::Generator, "Generator", {98.0f, 0.0f, -40.0f}, 10.0f, 10.0f, Color(0.95f, 0.58f, 0.3f, 1.0f)},
    {A::Office, "Office", {21.0f, 0.0f, -45.0f}, 8.0f, 6.0f, Color(0.64f, 0.54f, 0.86f, 1.0f)},
    // Under the milk trucks' three bays at x -40, z 0, 14 and 20; its centre is the view of all three.
    {A::MilkTruckYard, "MilkTruckYard", {-40.0f, 0.0f, 9.0f}, 12.0f, 28.0f, Color(0.5f, 0.5f, 0.56f, 1.0f)},
    // The food workshop, between the first farm and the tasting room.
    {A::Workshop, "Workshop", {-4.0f, 0.0f, -80.0f}, 12.0f, 10.0f, Color(0.72f, 0.86f, 0.62f, 1.0f)},
}};

namespace Nav = HeadFactoryNav;

// Each lane is given by its centre and full size. The road pieces have to meet: the first covers z
// -30 to -26, the second starts at z -30 and runs to -60, and the third overlaps it at x 84 to 85.
// Keep the array's count equal to the rows, since a larger one would add blank lanes with a null
// name.
constexpr std::array<HeadFactoryLane, 7> kLanes{{
    {"RoadPressToBrine", Nav::kForkliftRoad, {64.0f, 0.0f, -28.0f}, 72.0f, 4.0f},
    {"RoadBrineToRipening", Nav::kForkliftRoad, {86.0f, 0.0f, -45.0f}, 4.0f, 30.0f},
    {"RoadRipeningToPacking", Nav::kForkliftRoad, {74.0f, 0.0f, -59.0f}, 22.0f, 4.0f},
    {"LaneBrineHolders", Nav::kSoakingUp, {84.0f, 0.0f, -25.0f}, 36.0f, 2.0f},
    {"LaneEmptyRacks", Nav::kSoakingDown, {78.0f, 0.0f, -37.0f}, 3.0f, 12.0f},
    {"LanePackingIn", Nav::kPackingEnter, {70.0f, 0.0f, -64.5f}, 12.0f, 2.5f},
    {"LanePackingOut", Nav::kPackingLeave, {76.0f, 0.0f, -70.0f}, 16.0f, 2.5f},
}};

}  // namespace

std::span<const HeadFactoryPlace> HeadFactoryPlaces() {
    return kPlaces;
}

// Searches by the `area` field, so the order of the rows does not matter to it; with a duplicate
// the first row wins.
const HeadFactoryPlace& HeadFactoryLayoutPlace(HeadFactoryArea area) {
    for (const HeadFactoryPlace& place : kPlaces)
        if (place.area == area) return place;
    eng::Log::Error("Head Factory layout: an area without a place");
    // The caller gets a usable reference even after the error, but it is the first farm's place,
    // so its building would turn up there.
    return kPlaces.front();
}

std::span<const HeadFactoryLane> HeadFactoryLanes() {
    return kLanes;
}

// Each call creates another "Layout" object with its own slabs, so call it once per scene. Only
// the lanes pass on a navigation area, and they are laid without a turn, along the x and z axes.
void BuildHeadFactoryLayout(eng::Transform* parent) {
    eng::GameObject* root = eng::GameObject::Create("Layout", parent);
    GroundPads(root->transform(), kPlaces);
    for (const HeadFactoryLane& lane : kLanes)
        GroundLane(root->transform(), lane.name, lane.navArea, lane.center, lane.sizeX, lane.sizeZ);
}

}  // namespace scenes
