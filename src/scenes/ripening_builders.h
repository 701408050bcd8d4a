#pragma once
// The Head Factory's ripening side in "PlayScene01": the area of type Ripening with its two buildings of id
// 41, the air-drying building `fenggan` (its drying spots and rack models on the drying pad) and the
// ripening hall `MilkRipening` (eight shelf groups on the ripening pad); the two ripening forklifts `chace2`
// (the drying building's `huoche`) and the two packing forklifts `chace1` (the office's). Build it after the
// office and the packing line: the office takes the packing forklifts here, and the packing forklifts find
// the packing shelf's hand-over point by its name.

#include "engine/math/vector3.h"

namespace eng {
class Transform;
}  // namespace eng

class RipenShelfGroup;

namespace scenes {

struct HeadFactoryParts;

void BuildRipening(HeadFactoryParts& parts);

// One shelf group of a ripening hall (both worlds): its lock cover and sign, one shelf of two four-piece
// slots and the shelf's put-down and put-up points.
RipenShelfGroup* BuildRipenShelfGroup(eng::Transform* parent, eng::Vector3 at, int number);

}  // namespace scenes
