#include "scenes/new_factory_scene.h"

#include <vector>

#include "engine/core/core.h"
#include "framework/camera/action_center.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/order_panel.h"
#include "scenes/developer_panels.h"
#include "scenes/event_screens.h"
#include "scenes/first_tutorial_builders.h"
#include "scenes/handbook_screens.h"
#include "scenes/leaderboard_screens.h"
#include "scenes/managers_screen.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_milk_builders.h"
#include "scenes/new_factory_orders_builders.h"
#include "scenes/new_factory_packing_builders.h"
#include "scenes/new_factory_pressing_builders.h"
#include "scenes/new_factory_processing_builders.h"
#include "scenes/new_factory_ripening_builders.h"
#include "scenes/new_factory_site_builders.h"
#include "scenes/new_factory_visitors_builders.h"
#include "scenes/order_screen.h"
#include "scenes/scene_controller.h"
#include "scenes/task_screen.h"
#include "scenes/timed_offers.h"
#include "scenes/upgrade_screen.h"

namespace scenes {

namespace {

// The storage before the office, whose trucks unload into it; the farm before both; the pressing after
// the office, whose fleet takes its milk forklifts; the ripening hall and the packing after it, the
// office's fleet taking their cheese forklifts; the order building after the packing, whose box store its
// porters fetch from.
const std::vector<NewFactoryStationBuilder> kStations{
    BuildNewDairyFarm,   BuildMilkStorage,    BuildNewFactoryOffice,    BuildAdsMilkTrucks,
    BuildMilkProcessing, BuildPressing,       BuildNewRipening,         BuildNewPacking,
    BuildNewOrders,      BuildNewFactorySite, BuildNewTastingAndParking};

}  // namespace

std::span<const NewFactoryStationBuilder> NewFactoryStations() {
    return kStations;
}

NewFactoryParts BuildNewFactory(std::span<const NewFactoryStationBuilder> stations) {
    NewFactoryParts parts;
    parts.world = BuildWorldSkeleton(NewFactoryLayout());
    SceneController controller = BuildSceneController(101, parts.world.canvas);
    parts.main = controller.main;
    parts.board = controller.board;
    BuildUpgradePanel(parts.world.canvas->transform());
    BuildUserReviewPanel(parts.world.canvas->transform());
    BuildDirectorPanel(parts.world.canvas);
    BuildTasksPanel(parts.world.canvas);
    BuildOrderScreen(parts.world.canvas.get());
    BuildHandBookScreens(parts.world.canvas.get(), nullptr);
    BuildEventDisplay(parts.world.canvas.get());
    // The event's world, so the player's score is the money earned in the event.
    BuildLeaderboard(parts.world.canvas->transform());
    // Before the stations: the VIP vehicle and the ad milk trucks take their offers from the controller.
    AdsCtrl* offers = BuildTimedOffers(parts.world.canvas.get());
    BuildVipWindow(parts.world.canvas.get(), parts.board.get(), offers);
    // Above the left column's Head Factory and Battery buttons, below the event's countdown.
    BuildGMPanel(parts.world.canvas.get(), {-330.0f, 436.0f});
    BuildNewFactoryGuide(parts.world.canvas.get());

    eng::GameObject* root = eng::GameObject::Create("Scene");
    parts.root = root;
    BuildNewFactoryLayout(root->transform());
    // The stations' progress reaches the handbook's conditions.
    GameEvent::HandBookConditions.Add(root, [](const std::string& type, int level, int param) {
        if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions(type, level, param);
    });
    // A packing building's unlock shows the order screen's open button.
    GameEvent::OrderOpenButton.Add(root, [](bool show) {
        if (OrderPanel* orders = OrderPanel::Instance()) orders->SetOpenBtnStatus(show);
    });
    for (NewFactoryStationBuilder build : stations) build(parts);
    // The offers' buttons and the event display built after the screens must not cover them.
    eng::Transform* canvas = parts.world.canvas->transform();
    LayerScreensOverTheDisplay(canvas, canvas->Find("GuideList101"), nullptr);
    return parts;
}

}  // namespace scenes
