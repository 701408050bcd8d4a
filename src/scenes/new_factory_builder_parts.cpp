/*
 * Makes two parts for the station builders: an object carrying a PathCell, and a controller with
 * one int parameter and looping states.
 */
#include "scenes/new_factory_builder_parts.h"

#include "economy/path_cell.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "scenes/scene_shapes.h"

namespace scenes {

PathCell* NewFactoryCell(const std::string& name, eng::Transform* parent, eng::Vector3 local) {
    return Point(name.c_str(), parent, local)->AddComponent<PathCell>();
}

std::shared_ptr<const eng::AnimatorController> NewFactoryWalkerController(
    const char* name, std::initializer_list<const char*> moreLoops) {
    eng::AnimatorControllerBuilder b(name);
    b.Int("WorkStep");
    for (const char* state : {"Idle", "Work", "Walk"}) b.State(state, 1.0f, true);
    // Added after the three common states; an empty list leaves just those.
    for (const char* state : moreLoops) b.State(state, 1.0f, true);
    return b.Build();
}

}  // namespace scenes
