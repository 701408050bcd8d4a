/*
 * Puts together what a world scene needs around its stations and wires the parts to each other by
 * direct pointers. Music comes first, then the scene manager object, the resource board and the
 * controller object; the shop and reward screens come last because they are handed the filled-in
 * controller or the board. The caller gets back just the controller and the board.
 */
#include "scenes/scene_controller.h"

#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/unlock_buiding_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory_screens/money_ground_manager.h"
#include "head_factory_screens/shuangbei.h"
#include "scenes/effect_templates.h"
#include "scenes/hud_screens.h"
#include "scenes/screen_widgets.h"
#include "scenes/shop_screens.h"
#include "scenes/ui_build.h"
#include "scenes/unlock_countdown.h"
#include "screens/home_panel.h"
#include "screens/toast.h"

namespace scenes {

namespace {

// The music is placed by the first world scene and kept across loads.
void PlaceAudio() {
    // A later world scene finds the living instance and leaves here, so a second pair of sources
    // is not made.
    if (AudioMgr::Instance()) return;
    eng::GameObject* go = eng::GameObject::Create("AudioMgr");
    // Both sources are already on the object when the manager joins them.
    go->AddComponent<eng::AudioSource>();
    go->AddComponent<eng::AudioSource>();
    go->AddComponent<AudioMgr>();
}

}  // namespace

SceneController BuildSceneController(int worldId, eng::GameObject* canvas) {
    PlaceAudio();

    eng::GameObject* sceneManager = eng::GameObject::Create("GameSceneManager");
    auto* holder = sceneManager->AddComponent<GameSceneManager>();
    auto* countdowns = sceneManager->AddComponent<UnlockBuidingManager>();
    countdowns->canvasPrefab = eng::Templates::Find(kUnlockCountdownTemplate);
    holder->unlockBuidingManager = countdowns;
    holder->trailObj = eng::Templates::Find(kTrailTemplate);
    holder->moneyGround_Manager = sceneManager->AddComponent<MoneyGround_Manager>();

    SceneController built;
    // The board has to exist before the controller's fields are filled, since resourceBoard takes
    // its transform.
    built.board = BuildResourceBoard(canvas);

    eng::GameObject* controller = eng::GameObject::Create("MainMgr");
    auto* main = controller->AddComponent<MainMgr>();
    main->worldID = worldId;
    main->toast = BuildToast(canvas->transform());
    main->uiRoot = canvas->transform();
    main->resourceBoard = built.board->transform();
    main->resourceBoardParent = canvas->transform();
    main->doubleAds = controller->AddComponent<shuangbei>();
    BuildShopScreens(canvas, main);
    if (worldId == 101) BuildNewFactoryHud(built.board.get(), canvas);
    BuildRewardScreens(canvas, built.board.get());
    built.main = main;
    return built;
}

}  // namespace scenes
