#pragma once
// The Head Factory's two dairy farms in "PlayScene01": the dairy area with the first and second farm, each
// with three cow rooms of twelve cow places and three milking stalls, four feeding robots, a grass store and
// the farm tank, drawn on the farms' pads.

namespace scenes {

struct HeadFactoryParts;

void BuildDairyFarms(HeadFactoryParts& parts);

}  // namespace scenes
