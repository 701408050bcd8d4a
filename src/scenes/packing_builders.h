#pragma once
// The Head Factory's packing line on its pad (the building with its input shelf, workers, conveyors, packing
// box and box shelf; the hub's lsx) and the order office with its three trucks and box carriers (the hub's
// dingdan), with the order screen's two order cards. Both need the box store (packing_box_store_builders.h)
// built first.
//
// The packing forklifts deliver to the input shelf "liushuixianHJ" through its hand-over point, the child
// "UploadPoint" with a PathCell:
//
//   eng::Transform* point = scenes::PackingShelfPoint(*hub);   // null without the packing line
//   forklift->target2 = point->gameObject();                    // the shelf is the point's parent

class shuju;

namespace eng {
class Transform;
}

namespace scenes {

struct HeadFactoryParts;

// Templates of a piece on the first conveyor and of a box on the second.
inline constexpr const char* kPackingPieceTemplate = "HeadFactory/PackingPiece";
inline constexpr const char* kPackedBoxTemplate = "HeadFactory/PackedBox";

void BuildPackingLine(HeadFactoryParts& parts);
void BuildOrderOffice(HeadFactoryParts& parts);

eng::Transform* PackingShelfPoint(const shuju& hub);

}  // namespace scenes
