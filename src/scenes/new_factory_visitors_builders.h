#pragma once
// The New Factory's tasting room, parking lot, cars and visitors, on the layout's Tasting and Parking pads.

namespace scenes {

struct NewFactoryParts;

// The tasting room (a CheeseTastingArea, so that the visitors find it), the parking lot (a ParkingArea),
// the car and visitor templates and the visitor pools. The lot opens when the room's construction ends.
void BuildNewTastingAndParking(NewFactoryParts& parts);

}  // namespace scenes
