#pragma once
// The New Factory's pressing in "PlayScene101": the pressing area on its pad with three full-case slots,
// three empty-case slots and the arms' rail, two pressing buildings (the first built) each with its arm,
// die machine, goods shelf and goods porter, and the office's two milk forklifts with the slope they tilt on.

namespace scenes {

struct NewFactoryParts;

void BuildPressing(NewFactoryParts& parts);

}  // namespace scenes
