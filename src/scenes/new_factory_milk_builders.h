#pragma once
// The New Factory's milk side in "PlayScene101": the dairy farm with its two farms (rooms of cows, feeding
// robots, farm tanks), the milk storage, the office with its milk trucks, and the stain manager; each on
// its pad of the ground plan.

namespace scenes {

struct NewFactoryParts;

void BuildNewDairyFarm(NewFactoryParts& parts);
void BuildMilkStorage(NewFactoryParts& parts);
void BuildNewFactoryOffice(NewFactoryParts& parts);

}  // namespace scenes
