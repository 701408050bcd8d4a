#pragma once
// The Head Factory's small floor and sky attractions, placed in "PlayScene01" after the stations: the
// visiting airplane with its manager and offer pop-up, the speed boost with the speed pickups over the
// feeding robots, the stain spots of the first dairy farm (the first one carries the tutorial's finger),
// and the money and diamond lying on the ground with their two reward pop-ups.

namespace scenes {

struct HeadFactoryParts;

void BuildAirplane(HeadFactoryParts& parts);
void BuildSpeedBoost(HeadFactoryParts& parts);
void BuildStains(HeadFactoryParts& parts);
void BuildGroundPickups(HeadFactoryParts& parts);

}  // namespace scenes
