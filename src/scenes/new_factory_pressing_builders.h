#pragma once
// The New Factory's pressing in "PlayScene101": the pressing area on its pad with three full-case slots,
// three empty-case slots and the arms' rail, two pressing buildings (the first built) each with its arm,
// die machine, goods shelf and goods porter, and the office's two milk forklifts with the slope they tilt on.

namespace eng {
class Transform;
}  // namespace eng

class DieMachine;

namespace scenes {

struct NewFactoryParts;

void BuildPressing(NewFactoryParts& parts);
// One building's die line under `parent`: three level sets, the conveyor with its trigger volumes, the
// first piece, the models at the end of the line and the workers. Its building sets it up (InitValue).
DieMachine* BuildDieMachine(eng::Transform* parent);

}  // namespace scenes
