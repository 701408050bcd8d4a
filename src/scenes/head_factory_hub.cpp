#include "scenes/head_factory_hub.h"

#include "economy/shengchengqian.h"
#include "economy/shengxing.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "head_factory_screens/qiantanchu.h"
#include "scenes/ui_build.h"
#include "screens/home_panel.h"

namespace scenes {

namespace {

// Where the hub's own money numbers float: the ground point the camera first looks at, a little raised.
const eng::Vector3 kMoneyNumberPlace{21.0f, 2.0f, -45.0f};

// A small cell just under the board: a coloured caption on the left, the value on the right.
eng::Text* CounterBelowBoard(eng::Transform* board, const char* name, const char* caption, float x,
                             eng::Color colour) {
    eng::GameObject* cell = Box(name, board, {x, -85.0f}, {240.0f, 48.0f});
    cell->AddComponent<eng::Image>()->SetColor(eng::Color(0.1f, 0.12f, 0.18f, 0.85f));
    eng::GameObject* icon = Box("Icon", cell->transform(), {-60.0f, 0.0f}, {112.0f, 40.0f});
    icon->AddComponent<eng::Image>()->SetColor(colour);
    Label("Caption", icon->transform(), {0.0f, 0.0f}, {112.0f, 40.0f}, caption, 24)
        ->SetColor(eng::Color(0.1f, 0.1f, 0.1f, 1.0f));
    return Label("Value", cell->transform(), {60.0f, 0.0f}, {116.0f, 44.0f}, "0", 30);
}

}  // namespace

shuju* PlaceHeadFactoryHub() {
    eng::GameObject* go = eng::GameObject::Create("shuju");
    auto* hub = go->AddComponent<shuju>();
    hub->Scene = eng::GameObject::Create("Scene")->transform();
    hub->shengxing = go->AddComponent<shengxing>();
    return hub;
}

void WireHeadFactoryHub(shuju* hub, const HeadFactoryHubParts& parts) {
    if (!hub) return;

    auto* router = eng::GameObject::Create("shexian")->AddComponent<shexian>();
    router->kaiguan2 = true;
    router->cr = parts.rover;
    router->came = parts.gate;
    hub->shexian = router;

    eng::GameObject* numbers = eng::GameObject::Create("shengchengqian");
    numbers->transform()->SetPosition(kMoneyNumberPlace);
    auto* spawner = numbers->AddComponent<shengchengqian>();
    eng::GameObject* second = eng::GameObject::Create("qiantanchu", numbers->transform());
    spawner->qianchu = second->AddComponent<qiantanchu>();
    hub->shengchengqian = spawner;

    // The older counters are the resource board's: the hub writes them after every wallet change.
    if (HomePanel* board = parts.board) {
        hub->qianUI = board->txtMoney;
        hub->zuanshiUI = board->txtDiamond;
        hub->CoinUI = board->txtCoin;
        hub->TicketsUI = board->txtTicket;
        hub->dianUI = board->txtElectricity;
        hub->starProgress = board->starProgress;
        hub->txtAchievement = CounterBelowBoard(board->transform(), "Achievement", "Points", 249.0f,
                                                eng::Color(0.4f, 0.9f, 0.6f, 1.0f));

        // Shown while a milk truck idles; a tap moves the camera to it.
        eng::GameObject* holder = Box("MilkIdle", board->transform(), {-249.0f, -85.0f}, {240.0f, 48.0f});
        eng::GameObject* button = Box("Button", holder->transform(), {0.0f, 0.0f}, {240.0f, 48.0f});
        button->AddComponent<eng::Image>()->SetColor(eng::Color(0.95f, 0.45f, 0.2f, 1.0f));
        hub->MilkIdleButton = button->AddComponent<eng::Button>();
        Label("Label", button->transform(), {0.0f, 0.0f}, {232.0f, 44.0f}, "Idle truck!", 28);
        holder->SetActive(false);
    }
}

}  // namespace scenes
