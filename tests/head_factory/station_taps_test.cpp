// Every station of the Head Factory that the tap paths name can be tapped in the real scene: a finger on its
// collider (the interface driver, at the collider's point on the screen) opens its screen, and nothing of the
// interface lies in front of it at the camera's view of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/testing/ui_driver.h"
#include "framework/camera/camera_mgr.h"
#include "framework/config/area_tables.h"
#include "framework/math_util_lite.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/head_factory_kit.h"
#include "screens/office_panel.h"
#include "screens/upgrade_panel.h"

namespace {

using hfkit::HeadFactoryKit;

enum class Opens { UpgradeScreen, OfficePanel, StirringPanel };

struct Station {
    const char* tag;
    Opens opens;
    int building;  // the upgrade screen's building
};

// The stations of the router's table (the ground money, the plane, stains, managers and vehicles are not
// stations).
const Station kStations[] = {
    {"niuUI", Opens::UpgradeScreen, 11},        {"niuUI2", Opens::UpgradeScreen, 12},
    {"tongUI", Opens::UpgradeScreen, 111},      {"jiaobanUI", Opens::StirringPanel, 0},
    {"mujuUI", Opens::UpgradeScreen, 21},       {"mujuUI2", Opens::UpgradeScreen, 22},
    {"mujuUI3", Opens::UpgradeScreen, 23},      {"yanshuiUI", Opens::UpgradeScreen, 31},
    {"yanshuiUI2", Opens::UpgradeScreen, 32},   {"liangganUI", Opens::UpgradeScreen, 41},
    {"liushuixianUI", Opens::UpgradeScreen, 101}, {"jinku2", Opens::UpgradeScreen, 61},
    {"bangongshi", Opens::OfficePanel, 81},     {"pinchang", Opens::UpgradeScreen, 91},
    {"fadianshi", Opens::UpgradeScreen, 71},    {"tingche", Opens::UpgradeScreen, 51},
};

eng::Collider* TapTargetOf(const char* tag) {
    for (eng::Collider* collider : eng::FindObjectsOfType<eng::Collider>())
        if (collider->gameObject()->CompareTag(tag) && collider->gameObject()->activeInHierarchy())
            return collider;
    return nullptr;
}

bool Shown(const eng::GameObject* go) {
    return go && go->activeInHierarchy();
}

class StationTaps : public ::testing::TestWithParam<Station> {};

TEST_P(StationTaps, ATapOnTheStationOpensItsScreen) {
    const Station& station = GetParam();
    HeadFactoryKit kit;
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());

    eng::Collider* target = TapTargetOf(station.tag);
    ASSERT_NE(target, nullptr) << "no collider tagged " << station.tag;
    // The camera over the station, as a player pans it there.
    const eng::Vector3 centre = target->bounds().center;
    CameraMgr::Instance()->SetPosition({centre.x, 0.0f, centre.z});
    kit.harness().Step();
    const eng::Vector2 point = MathUtilLite::ProjectToScreen(eng::Camera::main(), centre);
    ASSERT_EQ(ui.TopmostAt(point), nullptr) << "the interface covers " << station.tag;
    EXPECT_FALSE(PanelStatus::IsPopUpShow());

    ui.Tap(point);
    kit.RunSeconds(1.0);  // the camera's jump, then the screen's entrance
    UpgradePanel* upgrade = UpgradePanel::Instance();
    switch (station.opens) {
        case Opens::UpgradeScreen: {
            ASSERT_TRUE(upgrade->IsShow());
            const BuildingModle* shown = BUpgradeCtrl::Instance()->m_cCacheBuilding;
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->id, station.building);
            break;
        }
        case Opens::OfficePanel:
            EXPECT_TRUE(upgrade->officePanel && Shown(upgrade->officePanel->gameObject()));
            EXPECT_EQ(BUpgradeCtrl::Instance()->m_cCacheBuilding->id, station.building);
            break;
        case Opens::StirringPanel: {
            const shexian* router = kit.hub()->shexian.get();
            ASSERT_NE(router, nullptr);
            EXPECT_TRUE(Shown(router->jiaoban.get()));
            EXPECT_EQ(kit.hub()->NowBuildingUI.get(), router->jiaoban.get());
            break;
        }
    }
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
}

INSTANTIATE_TEST_SUITE_P(HeadFactory, StationTaps, ::testing::ValuesIn(kStations),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
