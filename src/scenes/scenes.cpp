#include "scenes/scenes.h"

#include "engine/core/core.h"

namespace scenes {

void RegisterAll() {
    // The start scene; its loader comes with the start-up work.
    eng::SceneManager::Register(kLoadScene, [](eng::Scene&) {});
}

}  // namespace scenes
