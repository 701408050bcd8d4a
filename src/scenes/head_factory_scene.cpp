#include "scenes/head_factory_scene.h"

#include <array>
#include <cstdint>
#include <vector>

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/boot/game_manager.h"
#include "framework/boot/ui_root.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/milk/milk_figures.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/yindao.h"
#include "scenes/airplane_and_pickups.h"
#include "scenes/brine_builders.h"
#include "scenes/curd_builders.h"
#include "scenes/developer_panels.h"
#include "scenes/event_screens.h"
#include "scenes/first_tutorial_builders.h"
#include "scenes/handbook_screens.h"
#include "scenes/head_factory_hub.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_side_screens.h"
#include "scenes/managers_screen.h"
#include "scenes/milk_farm_builders.h"
#include "scenes/milk_road_builders.h"
#include "scenes/office_builders.h"
#include "scenes/packing_box_store_builders.h"
#include "scenes/packing_builders.h"
#include "scenes/ripening_builders.h"
#include "scenes/scene_controller.h"
#include "scenes/task_book_screen.h"
#include "scenes/task_screen.h"
#include "scenes/unlock_card_screen.h"
#include "scenes/upgrade_screen.h"
#include "scenes/visitors_builders.h"
#include "scenes/workshop_builders.h"
#include "screens/home_panel.h"
#include "screens/upgrade_panel.h"

namespace scenes {

namespace {

// The milk in the hub's tanks, as goods counters of the status line and the ledger.
void AddTankFigures(shuju* hub) {
    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<shuju> ref(hub);
    board.Add(milk_figures::kFarm1, hub, [ref] { return FigureValue(std::int64_t{ref->naitong1}); });
    board.Add(milk_figures::kFarm2, hub, [ref] { return FigureValue(std::int64_t{ref->naitong2}); });
    board.Add(milk_figures::kTank, hub, [ref] { return FigureValue(std::int64_t{ref->GCtong1}); });
}

// The trucks need the tank, and the office the trucks; the stirring lines the tank, and the press them; the
// box store before the packing line and the order office, which hold it; the parking before the tasting
// room, whose start reads it; the bus after both; the ripening side after the brine loop, whose conveyor
// end it loads at, the office, which takes its packing forklifts, and the packing line it fills.
constexpr std::array<HeadFactoryStationBuilder, 18> kStations{
    BuildDairyFarms,  BuildFactoryTank,     BuildStirringLines, BuildPress,       BuildBrine,
    BuildMilkTrucks,  BuildOffice,          BuildBoxStore,      BuildPackingLine, BuildRipening,
    BuildOrderOffice, BuildVault,           BuildGeneratorRoom, BuildParking,     BuildTastingRoom,
    BuildVisitorBus,  BuildWalkingManagers, BuildFoodWorkshop};

}  // namespace

std::span<const HeadFactoryStationBuilder> HeadFactoryStations() {
    return kStations;
}

HeadFactoryParts BuildHeadFactory(std::span<const HeadFactoryStationBuilder> stations) {
    HeadFactoryParts parts;
    parts.world = BuildWorldSkeleton(HeadFactoryLayout());
    // The hub wakes before the scene controller, which takes it as the mark of the Head Factory.
    shuju* hub = PlaceHeadFactoryHub();
    parts.hub = hub;
    SceneController controller = BuildSceneController(1, parts.world.canvas);
    UpgradePanel* upgrade = BuildUpgradePanel(parts.world.canvas->transform());
    BuildUserReviewPanel(parts.world.canvas->transform());
    BuildDirectorPanel(parts.world.canvas);
    BuildTasksPanel(parts.world.canvas);

    auto* rover = parts.world.rig->AddComponent<CameraRover>();
    auto* gate = parts.world.rig->AddComponent<CameraControl>();
    gate->isCameraCtrl = true;
    rover->mainCamera = parts.world.camera;
    rover->cc = gate;
    WireHeadFactoryHub(hub, {parts.world.canvas, controller.board.get(), rover, gate});
    if (eng::GameObject* popUp = upgrade->unlockPopUp.get())
        WireHeadFactoryPopUp(popUp->GetComponent<guanbi>(), hub->shexian.get(), parts.world.camera.get());

    auto* hud = parts.world.canvas->AddComponent<UIRoot>();
    auto* manager = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->uiRoot = hud;

    BuildHeadFactorySideScreens(parts);
    BuildHeadFactoryLayout(hub->Scene.get());
    AddTankFigures(hub);
    // A fresh start's tutorial wipes the world's save before any station loads from it.
    BuildFirstTutorial(parts);
    for (HeadFactoryStationBuilder build : stations) build(parts);
    WireFirstTutorial(parts);
    // The side screens that reach into the stations come after them.
    BuildTaskBook(parts);
    BuildHeadFactoryManagersView(parts);
    BuildAirplane(parts);
    BuildSpeedBoost(parts);
    BuildStains(parts);
    BuildGroundPickups(parts);
    BuildHandBookScreens(parts.world.canvas.get(), hub->Scene.get());
    BuildEventScreen(parts.world.canvas.get());
    // The developer panel reaches into the stations.
    BuildDeveloperPanels(parts);
    WireNoviceGuide(parts);
    yindao* tutorial = yindao::Instance();
    eng::Transform* canvas = parts.world.canvas->transform();
    LayerScreensOverTheDisplay(canvas, canvas->Find("NoviceGuide"),
                               tutorial ? tutorial->transform() : nullptr);
    return parts;
}

}  // namespace scenes
