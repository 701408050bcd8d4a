/*
 * Ties each scene name to the function that builds that scene, and registers the object templates
 * beside them.
 */
#include "scenes/scenes.h"

#include "engine/core/core.h"
#include "scenes/developer_panels.h"
#include "scenes/effect_templates.h"
#include "scenes/load_scene.h"
#include "scenes/screen_widgets.h"
#include "scenes/unlock_countdown.h"
#include "scenes/world_scenes.h"

namespace scenes {

void RegisterAll() {
    eng::SceneManager::Register(kLoadScene, BuildLoadScene);
    eng::SceneManager::Register(kPlayScene01, BuildPlayScene01);
    eng::SceneManager::Register(kPlayScene101, BuildPlayScene101);
    // Templates are needed by the time a world scene is built: BuildSceneController looks up the
    // countdown and trail templates by name.
    RegisterLoadingTemplates();
    RegisterScreenTemplates();
    RegisterEffectTemplates();
    RegisterUnlockCountdownTemplate();
    RegisterDeveloperTemplates();
}

}  // namespace scenes
