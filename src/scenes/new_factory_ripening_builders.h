#pragma once
// The New Factory's ripening in "PlayScene101": the ripening area (a MilkRipeningArea, which the cheese
// forklifts work with) on its pad with the ripening hall, building 41, of eight shelf groups; and the
// office's cheese forklifts: the die forklifts from the pressing area to the hall and the cheese forklifts
// from the hall to the packing building. Build it after the office and the pressing.

namespace scenes {

struct NewFactoryParts;

void BuildNewRipening(NewFactoryParts& parts);

}  // namespace scenes
