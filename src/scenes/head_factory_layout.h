#pragma once
// The ground plan of the Head Factory ("PlayScene01"): where every area lies, the coloured pad each area
// stands on, and the navigation lanes the forklifts' area masks select. The places are the camera rover's
// views of the areas (the ground point each view looks at), so a camera jump lands on its station.
//
// A station's builder takes its place and puts its buildings, paths and hand-over points around it:
//
//   const HeadFactoryPlace& press = HeadFactoryLayoutPlace(HeadFactoryArea::Press1);
//   pressLine->transform()->SetPosition(press.center);
//
// Navigation areas (bit i of an agent's mask allows area i): 0 the ground everyone walks, 2 the forklift road
// (every forklift), 3 the soaking forklifts' lane to the brine pools (mask 13 = areas 0, 2, 3), 4 their lane
// to the empty-rack shelves (mask 21 = areas 0, 2, 4), 5 the packing forklifts' lane into the packing shelf
// (mask 37 = areas 0, 2, 5) and 6 their lane back to the ripening hall (mask 69 = areas 0, 2, 6).

#include <cstdint>
#include <span>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace scenes {

enum class HeadFactoryArea {
    DairyFarm1,
    DairyFarm2,
    FactoryTank,
    Stirring,
    Press1,
    Press2,
    Press3,
    BrinePool1,
    BrinePool2,
    Drying,
    Ripening,
    Packing,
    BoxStore,
    OrderOffice,
    Tasting,
    Parking,
    Vault,
    Generator,
    Office,
    MilkTruckYard,
    Workshop,
};

struct HeadFactoryPlace {
    HeadFactoryArea area;
    const char* name;
    // The ground point at the middle of the area (y = 0 is the ground's top).
    eng::Vector3 center;
    // The pad's footprint (x, z); the stations stay inside it.
    float sizeX;
    float sizeZ;
    eng::Color colour;
};

struct HeadFactoryLane {
    const char* name;
    int navArea;
    eng::Vector3 center;
    float sizeX;
    float sizeZ;
};

namespace HeadFactoryNav {
inline constexpr int kGround = 0;
inline constexpr int kForkliftRoad = 2;
inline constexpr int kSoakingUp = 3;
inline constexpr int kSoakingDown = 4;
inline constexpr int kPackingEnter = 5;
inline constexpr int kPackingLeave = 6;
// The forklifts' masks: soaking up 13 and down 21 (chace), packing in 37 and out 69 (chace1).
inline constexpr std::uint32_t kSoakingUpMask = 13;
inline constexpr std::uint32_t kSoakingDownMask = 21;
inline constexpr std::uint32_t kPackingEnterMask = 37;
inline constexpr std::uint32_t kPackingLeaveMask = 69;
}  // namespace HeadFactoryNav

std::span<const HeadFactoryPlace> HeadFactoryPlaces();
const HeadFactoryPlace& HeadFactoryLayoutPlace(HeadFactoryArea area);
std::span<const HeadFactoryLane> HeadFactoryLanes();

// Puts the area pads and the lanes (drawn and walkable) into the scene being built. The pads are parented
// under `parent`; each is named after its area, so a station's builder can also find its pad by name.
void BuildHeadFactoryLayout(eng::Transform* parent);

}  // namespace scenes
