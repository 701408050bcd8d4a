#include "scenes/scene_controller.h"

#include <array>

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
    if (AudioMgr::Instance()) return;
    eng::GameObject* go = eng::GameObject::Create("AudioMgr");
    go->AddComponent<eng::AudioSource>();
    go->AddComponent<eng::AudioSource>();
    go->AddComponent<AudioMgr>();
}

}  // namespace

HomePanel* BuildResourceBoard(eng::GameObject* canvas) {
    eng::GameObject* board = eng::ui::CreateObject("ResourceBoard", canvas->transform());
    eng::RectTransform* rect = Rect(board);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 110.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    board->AddComponent<eng::Image>()->SetColor(eng::Color(0.1f, 0.12f, 0.18f, 0.85f));
    board->AddComponent<eng::CanvasGroup>();

    struct Counter {
        const char* name;
        const char* caption;
        eng::Color color;
    };
    const std::array<Counter, 6> counters = {{
        {"Money", "Money", eng::Color(0.3f, 0.8f, 0.3f, 1.0f)},
        {"Coin", "Coins", eng::Color(0.95f, 0.75f, 0.2f, 1.0f)},
        {"Diamond", "Diamonds", eng::Color(0.3f, 0.85f, 1.0f, 1.0f)},
        {"Ticket", "Tickets", eng::Color(0.75f, 0.4f, 0.95f, 1.0f)},
        {"Electricity", "Power", eng::Color(1.0f, 0.95f, 0.3f, 1.0f)},
        {"Star", "Star", eng::Color(1.0f, 0.6f, 0.1f, 1.0f)},
    }};
    auto* panel = board->AddComponent<HomePanel>();
    std::array<eng::Text*, 6> values{};
    std::array<eng::GameObject*, 6> icons{};
    constexpr float kCell = 125.0f;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        const Counter& counter = counters[i];
        const float x = (static_cast<float>(i) - 2.5f) * kCell;
        eng::GameObject* cell = Box(counter.name, board->transform(), {x, 0.0f}, {kCell - 8.0f, 96.0f});
        eng::GameObject* icon = Box("Icon", cell->transform(), {0.0f, 26.0f}, {kCell - 16.0f, 34.0f});
        icon->AddComponent<eng::Image>()->SetColor(counter.color);
        icons[i] = icon;
        Label("Caption", icon->transform(), {0.0f, 0.0f}, {kCell - 16.0f, 34.0f}, counter.caption, 22)
            ->SetColor(eng::Color(0.1f, 0.1f, 0.1f, 1.0f));
        values[i] = Label("Value", cell->transform(), {0.0f, -22.0f}, {kCell - 8.0f, 44.0f}, "0", 32);
    }
    panel->moneyText = values[0];
    panel->coinText = values[1];
    panel->diamondText = values[2];
    panel->ticketText = values[3];
    panel->electricityText = values[4];
    panel->starText = values[5];
    panel->moneyIcon = icons[0];
    panel->coinIcon = icons[1];
    panel->diamondIcon = icons[2];
    panel->ticketIcon = icons[3];
    panel->electricityIcon = icons[4];
    panel->starIcon = icons[5];
    panel->displayGroups.push_back({board, true});
    return panel;
}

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
    built.main = main;
    return built;
}

}  // namespace scenes
