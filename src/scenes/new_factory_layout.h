#pragma once
// The ground plan of the New Factory ("PlayScene101"): where every area lies, the coloured pad each area
// stands on, and the navigation lanes the forklifts' and visitors' area masks select. Every place lies in
// the start view of the camera, so the whole chain shows at once.
//
// A station's builder takes its place and puts its buildings, paths and hand-over points around it:
//
//   const NewFactoryPlace& storage = NewFactoryLayoutPlace(NewFactorySite::MilkStorage);
//   tank->transform()->SetPosition(storage.center);
//
// Navigation areas (bit i of an agent's mask allows area i): 0 the ground everyone walks, 2 the forklift road
// (every forklift), 3 the forklifts' lane up the slope to the pressing area (mask 13 = areas 0, 2, 3), 4
// their lane down (mask 21 = areas 0, 2, 4), 5 the visitors' lane from the parking lot into the tasting room
// (mask 33 = areas 0, 5) and 6 their lane back (mask 65 = areas 0, 6).

#include <cstdint>
#include <span>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace eng {
class Transform;
}  // namespace eng

namespace scenes {

enum class NewFactorySite {
    DairyFarm1,
    DairyFarm2,
    MilkStorage,
    Office,
    Processing,
    Pressing,
    Ripening,
    Packing,
    OrderBuilding,
    Tasting,
    Parking,
    Generator,
    Vault,
    VipPad,
};

struct NewFactoryPlace {
    NewFactorySite site;
    const char* name;
    // The ground point at the middle of the area (y = 0 is the ground's top).
    eng::Vector3 center;
    // The pad's footprint along the world's x and z; the stations stay inside it.
    float sizeX;
    float sizeZ;
    eng::Color colour;
};

struct NewFactoryLane {
    const char* name;
    int navArea;
    eng::Vector3 center;
    // Turn about y in degrees: 45 runs the lane's length (x) across the screen, -45 up the screen.
    float yaw;
    float length;
    float width;
};

namespace NewFactoryNav {
inline constexpr int kGround = 0;
inline constexpr int kForkliftRoad = 2;
inline constexpr int kSlopeUp = 3;
inline constexpr int kSlopeDown = 4;
inline constexpr int kVisitorsEnter = 5;
inline constexpr int kVisitorsLeave = 6;
inline constexpr std::uint32_t kSlopeUpMask = 13;
inline constexpr std::uint32_t kSlopeDownMask = 21;
inline constexpr std::uint32_t kVisitorsEnterMask = 33;
inline constexpr std::uint32_t kVisitorsLeaveMask = 65;
}  // namespace NewFactoryNav

std::span<const NewFactoryPlace> NewFactoryPlaces();
const NewFactoryPlace& NewFactoryLayoutPlace(NewFactorySite site);
std::span<const NewFactoryLane> NewFactoryLanes();

// Puts the area pads and the lanes (drawn and walkable) into the scene being built. The pads are parented
// under `parent`; each is named after its area, so a station's builder can also find its pad by name.
void BuildNewFactoryLayout(eng::Transform* parent);

}  // namespace scenes
