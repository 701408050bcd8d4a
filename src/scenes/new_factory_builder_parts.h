#pragma once
// Parts the New Factory's station builders share: a hand-over point under a parent, and the walking
// workers' animator controller (a "WorkStep" number and the Idle, Work and Walk loops every carrier plays).

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/math/vector3.h"

class PathCell;

namespace eng {
class AnimatorController;
class Transform;
}  // namespace eng

namespace scenes {

// An empty object at a local position under `parent` with a hand-over point on it.
PathCell* NewFactoryCell(const std::string& name, eng::Transform* parent, eng::Vector3 local);

// A walker's controller named `name`: Idle, Work and Walk, then `moreLoops` (each a one-second loop) for
// the walkers that also play a station's own clips. Each call builds a new one: keep it in a static.
std::shared_ptr<const eng::AnimatorController> NewFactoryWalkerController(
    const char* name, std::initializer_list<const char*> moreLoops = {});

}  // namespace scenes
