/*
 * Keeps the ground plan in two constant tables and serves both the station builders and the
 * drawing from them. Because the pads and the looked-up places come from the same rows, a moved
 * area takes its pad along. The lanes have centres of their own and must be moved by hand.
 */
#include "scenes/new_factory_layout.h"

#include <array>

#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "scenes/ground_plan.h"

namespace scenes {

namespace {

using S = NewFactorySite;
using eng::Color;

// Laid out in the start view's own directions (across and up the tall screen) around the rig's ground point,
// top to bottom: the farms, the trucks' office and the storage, the cheese line in two rows, the order
// building and the tasting room, the VIP pad and the parking lot.
constexpr std::array<NewFactoryPlace, 14> kPlaces{{
    {S::DairyFarm1, "DairyFarm1", {0.0f, 0.0f, 36.2f}, 11.0f, 9.0f, Color(0.86f, 0.76f, 0.55f, 1.0f)},
    {S::DairyFarm2, "DairyFarm2", {14.2f, 0.0f, 22.0f}, 11.0f, 9.0f, Color(0.78f, 0.68f, 0.42f, 1.0f)},
    {S::MilkStorage, "MilkStorage", {-4.2f, 0.0f, 22.7f}, 8.0f, 8.0f, Color(0.97f, 0.93f, 0.80f, 1.0f)},
    {S::Office, "Office", {-12.4f, 0.0f, 30.9f}, 6.0f, 5.0f, Color(0.64f, 0.54f, 0.86f, 1.0f)},
    {S::Processing, "Processing", {-16.9f, 0.0f, 17.8f}, 10.0f, 8.0f, Color(0.55f, 0.78f, 0.88f, 1.0f)},
    {S::Pressing, "Pressing", {-4.2f, 0.0f, 5.1f}, 10.0f, 8.0f, Color(0.66f, 0.66f, 0.80f, 1.0f)},
    {S::Ripening, "Ripening", {-13.1f, 0.0f, -3.8f}, 10.0f, 8.0f, Color(0.86f, 0.64f, 0.44f, 1.0f)},
    {S::Packing, "Packing", {-25.8f, 0.0f, 8.9f}, 10.0f, 8.0f, Color(0.92f, 0.86f, 0.70f, 1.0f)},
    {S::OrderBuilding, "OrderBuilding", {-36.0f, 0.0f, 1.5f}, 9.0f, 7.0f, Color(0.80f, 0.54f, 0.54f, 1.0f)},
    {S::Tasting, "Tasting", {-20.5f, 0.0f, -14.0f}, 9.0f, 7.0f, Color(0.90f, 0.60f, 0.76f, 1.0f)},
    {S::Parking, "Parking", {-30.4f, 0.0f, -21.1f}, 12.0f, 7.0f, Color(0.60f, 0.60f, 0.62f, 1.0f)},
    {S::Generator, "Generator", {6.7f, 0.0f, 11.8f}, 7.0f, 7.0f, Color(0.95f, 0.58f, 0.30f, 1.0f)},
    {S::Vault, "Vault", {-28.3f, 0.0f, -6.3f}, 4.0f, 4.0f, Color(0.95f, 0.85f, 0.30f, 1.0f)},
    {S::VipPad, "VipPad", {-43.8f, 0.0f, -6.3f}, 6.0f, 6.0f, Color(0.50f, 0.50f, 0.56f, 1.0f)},
}};

namespace Nav = NewFactoryNav;

// Paired lanes must not overlap, or an agent could slip from one into the other. The slope lanes'
// centres differ by 1.7 in x and z, about 2.4 apart across their length; at width 2.0 that leaves
// a gap of about 0.4.
constexpr std::array<NewFactoryLane, 6> kLanes{{
    {"LaneSlopeUp", Nav::kSlopeUp, {-9.7f, 0.0f, 12.3f}, 45.0f, 8.0f, 2.0f},
    {"LaneSlopeDown", Nav::kSlopeDown, {-11.4f, 0.0f, 10.6f}, 45.0f, 8.0f, 2.0f},
    {"RoadPressingToRipening", Nav::kForkliftRoad, {-8.6f, 0.0f, 0.6f}, -45.0f, 6.0f, 2.5f},
    {"RoadRipeningToPacking", Nav::kForkliftRoad, {-19.4f, 0.0f, 2.6f}, 45.0f, 6.0f, 2.5f},
    {"LaneVisitorsEnter", Nav::kVisitorsEnter, {-26.5f, 0.0f, -16.5f}, -45.0f, 8.0f, 1.6f},
    {"LaneVisitorsLeave", Nav::kVisitorsLeave, {-24.4f, 0.0f, -18.6f}, -45.0f, 8.0f, 1.6f},
}};

}  // namespace

// A view of the constant table, not a copy; it stays valid for the whole run.
std::span<const NewFactoryPlace> NewFactoryPlaces() {
    return kPlaces;
}

// Searches by the site field, so the rows need not follow the enum's order.
const NewFactoryPlace& NewFactoryLayoutPlace(NewFactorySite site) {
    for (const NewFactoryPlace& place : kPlaces)
        if (place.site == site) return place;
    // A site without a row is logged and gets the first place, DairyFarm1, so the returned
    // reference is valid even then.
    eng::Log::Error("New Factory layout: an area without a place");
    return kPlaces.front();
}

std::span<const NewFactoryLane> NewFactoryLanes() {
    return kLanes;
}

void BuildNewFactoryLayout(eng::Transform* parent) {
    eng::GameObject* root = eng::GameObject::Create("Layout", parent);
    GroundPads(root->transform(), kPlaces);
    // GroundLane takes length, width, yaw, while a row stores yaw first; all are floats, so a swap
    // would compile unnoticed.
    for (const NewFactoryLane& lane : kLanes)
        GroundLane(root->transform(), lane.name, lane.navArea, lane.center, lane.length, lane.width,
                   lane.yaw);
}

}  // namespace scenes
