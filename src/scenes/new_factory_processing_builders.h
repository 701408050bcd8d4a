#pragma once
// The New Factory's processing in "PlayScene101": three processing buildings on the processing pad (the
// first built, the others behind their unlock covers), each with a mixing pool per building level, its
// mixing workers, two milk porters and two transport case places.

namespace scenes {

struct NewFactoryParts;

void BuildMilkProcessing(NewFactoryParts& parts);

}  // namespace scenes
