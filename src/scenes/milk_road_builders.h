#pragma once
// The Head Factory's milk road in "PlayScene01": the factory milk tank (the storage area), the three milk
// trucks with their 15-waypoint loops from their bays at (-40, 0, 0), (-40, 0, 14) and (-40, 0, 20) by way
// of the farm-2 and farm-1 bays, the reward milk truck with its paths in and out, and the office whose units
// run the trucks. The trucks need the tank, and the office the trucks: build them in this order.

namespace scenes {

struct HeadFactoryParts;

void BuildFactoryTank(HeadFactoryParts& parts);
void BuildMilkTrucks(HeadFactoryParts& parts);
void BuildOffice(HeadFactoryParts& parts);

}  // namespace scenes
