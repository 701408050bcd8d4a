#pragma once
// What every world scene holds beside its stations: the scene controller with its resource board, the scene
// manager, the double-income effect and the music.

#include "engine/core/ref.h"

class HomePanel;
class MainMgr;

namespace eng {
class GameObject;
}

namespace scenes {

struct SceneController {
    eng::Ref<MainMgr> main;
    eng::Ref<HomePanel> board;
};

// Call after the camera rig (the controller must start after the camera manager). `canvas` is the scene's
// interface root.
SceneController BuildSceneController(int worldId, eng::GameObject* canvas);

// One counter per currency along the top of the screen, with the star bar under them (scenes/hud_screens).
HomePanel* BuildResourceBoard(eng::GameObject* canvas);

}  // namespace scenes
