#pragma once
// The Head Factory's visitors: the tasting room with its three routes and desks, the parking with its road
// queue, spaces and gate, the visitor spawner with the car, visitor and companion templates, the visitor bus
// at its stop beside the room, and the managers walking their rounds. They share one route manager
// (shangdianluxian) under the hub's Scene root; the hub holds the room as pinchang and the parking as tc.

#include <string_view>

namespace eng {
class Transform;
}

class shangdianluxian;

namespace scenes {

struct HeadFactoryParts;

inline constexpr const char* kVisitorCarTemplate = "HeadFactory/VisitorCar";
inline constexpr const char* kCompanionTemplate = "HeadFactory/Companion";
// Visitor looks "HeadFactory/Visitor0" to "HeadFactory/Visitor3".
inline constexpr int kVisitorLooks = 4;

void BuildTastingRoom(HeadFactoryParts& parts);
void BuildParking(HeadFactoryParts& parts);
void BuildVisitorBus(HeadFactoryParts& parts);
void BuildWalkingManagers(HeadFactoryParts& parts);

}  // namespace scenes
