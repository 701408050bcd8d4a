// Every station of the Head Factory that the tap paths name can be tapped in the real scene: a finger on its
// collider (the interface driver, at the collider's point on the screen) opens its screen, and nothing of the
// interface lies in front of it at the camera's view of it. Locked stations open their unlock card, and a
// diamond on the ground its offer.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "economy/area_scene_components.h"
#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "economy/tap_tags.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/enum_table.h"
#include "engine/render/camera.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/selectable.h"
#include "framework/camera/camera_mgr.h"
#include "framework/config/area_tables.h"
#include "framework/game_constants.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/station_tap_kit.h"
#include "head_factory_screens/duiying.h"
#include "publisher/offers/ads_ctrl.h"
#include "screens/office_panel.h"
#include "screens/upgrade_panel.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::Shown;
using hfkit::TapOn;
using hfkit::TapTargetOf;

enum class Opens { UpgradeScreen, OfficePanel, StirringPanel };

struct Station {
    const char* tag;
    Opens opens;
    int building;  // the upgrade screen's building
    BAreaType area = BAreaType::Default;
};

// The stations of the router's table (the ground money, the plane, stains, managers and vehicles are not
// stations).
const Station kStations[] = {
    {"niuUI", Opens::UpgradeScreen, 11, BAreaType::Dairy},
    {"niuUI2", Opens::UpgradeScreen, 12, BAreaType::Dairy},
    {"tongUI", Opens::UpgradeScreen, 111, BAreaType::Storage},
    {"jiaobanUI", Opens::StirringPanel, 0},
    {"mujuUI", Opens::UpgradeScreen, 21, BAreaType::Processing},
    {"mujuUI2", Opens::UpgradeScreen, 22, BAreaType::Processing},
    {"mujuUI3", Opens::UpgradeScreen, 23, BAreaType::Processing},
    {"yanshuiUI", Opens::UpgradeScreen, 31, BAreaType::Soaking},
    {"yanshuiUI2", Opens::UpgradeScreen, 32, BAreaType::Soaking},
    {"liangganUI", Opens::UpgradeScreen, 41, BAreaType::Ripening},
    {"liushuixianUI", Opens::UpgradeScreen, 101, BAreaType::Packing},
    {"jinku2", Opens::UpgradeScreen, 61, BAreaType::Vault},
    {"bangongshi", Opens::OfficePanel, 81, BAreaType::Office},
    {"pinchang", Opens::UpgradeScreen, 91, BAreaType::Tasting},
    {"fadianshi", Opens::UpgradeScreen, 71, BAreaType::Generator},
    {"tingche", Opens::UpgradeScreen, 51, BAreaType::Parking},
};

// Test names stay the same from one build to the next.
void PrintTo(const Station& station, std::ostream* out) {
    *out << station.tag;
}

class StationTaps : public ::testing::TestWithParam<Station> {};

TEST_P(StationTaps, ATapOnTheStationOpensItsScreen) {
    const Station& station = GetParam();
    hfkit::KitOptions options;
    // A factory with every station built (a locked one has no upgrade screen to open yet).
    for (const Station& built : kStations)
        if (built.area != BAreaType::Default) {
            options.storeInts[SaveTags::GetBUnlockTag(built.area, built.building)] = 1;
            options.storeInts[SaveTags::GetBLevelTag(static_cast<int>(built.area), built.building)] = 1;
        }
    HeadFactoryKit kit(options);
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());

    eng::Collider* target = TapTargetOf(station.tag);
    ASSERT_NE(target, nullptr) << "no collider tagged " << station.tag;
    ASSERT_NO_FATAL_FAILURE(TapOn(kit, ui, target));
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

namespace {

// A locked station shows its lock cover; a tap on it opens that building's unlock card.
struct LockedStation {
    BAreaType area;
    int building;
};

void PrintTo(const LockedStation& station, std::ostream* out) {
    *out << eng::EnumName(station.area) << station.building;
}

eng::Collider* UnlockTargetOf(const LockedStation& station) {
    return hfkit::UnlockTargetOf(station.area, station.building);
}

class LockedStationTaps : public ::testing::TestWithParam<LockedStation> {};

TEST_P(LockedStationTaps, ATapOnTheLockOpensTheBuildingsUnlockCard) {
    const LockedStation& station = GetParam();
    HeadFactoryKit kit;
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    eng::Collider* target = UnlockTargetOf(station);
    ASSERT_NE(target, nullptr) << "no unlock target while the building is locked";
    ASSERT_NO_FATAL_FAILURE(TapOn(kit, ui, target));
    hfkit::ExpectUnlockCard(station.area, station.building);
}

TEST_P(LockedStationTaps, AnUnlockedStationHasNoUnlockTarget) {
    const LockedStation& station = GetParam();
    hfkit::KitOptions options;
    options.storeInts[SaveTags::GetBUnlockTag(station.area, station.building)] = 1;
    options.storeInts[SaveTags::GetBLevelTag(static_cast<int>(station.area), station.building)] = 1;
    // The brine area shows nothing of its own before its first pool is bought.
    if (station.area == BAreaType::Soaking)
        options.storeInts[SaveTags::GetBUnlockTag(BAreaType::Soaking, 31)] = 1;
    HeadFactoryKit kit(options);
    kit.Build();
    kit.RunSeconds(0.5);
    EXPECT_EQ(UnlockTargetOf(station), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    HeadFactory, LockedStationTaps,
    ::testing::Values(LockedStation{BAreaType::Dairy, 12}, LockedStation{BAreaType::Processing, 22},
                      LockedStation{BAreaType::Processing, 23}, LockedStation{BAreaType::Soaking, 32},
                      LockedStation{BAreaType::Packing, 101}, LockedStation{BAreaType::Parking, 51}),
    [](const auto& info) { return eng::EnumName(info.param.area) + std::to_string(info.param.building); });

// Bought from the card its tap opened, a locked station loses its cover there and then; a station whose
// prerequisite is missing is not sold by the card.
struct Purchase {
    LockedStation station;
    std::map<std::string, int> prerequisites;  // save ints that meet the office card's prerequisite
};

void PrintTo(const Purchase& purchase, std::ostream* out) {
    PrintTo(purchase.station, out);
}

class LockedStationPurchase : public ::testing::TestWithParam<Purchase> {
protected:
    // Taps the locked station and then its card's unlock button; the card's button state before the tap.
    bool BuyFromTheCard(HeadFactoryKit& kit, eng::testing::UIDriver& ui) {
        eng::Collider* target = UnlockTargetOf(GetParam().station);
        EXPECT_NE(target, nullptr);
        if (!target) return false;
        TapOn(kit, ui, target);
        const eng::GameObject* popUp = UpgradePanel::Instance()->unlockPopUp.get();
        const duiying* card = popUp ? popUp->GetComponentInChildren<duiying>(true) : nullptr;
        EXPECT_TRUE(card && card->unlockBtn);
        if (!card || !card->unlockBtn) return false;
        const bool enabled = card->unlockBtn->enabled();
        ui.Tap(card->unlockBtn->gameObject());
        kit.RunSeconds(1.0);
        return enabled;
    }
};

TEST_P(LockedStationPurchase, TheCardsUnlockTakesTheCoverAway) {
    const Purchase& purchase = GetParam();
    hfkit::KitOptions options{.money = 2'000'000.0f, .storeInts = purchase.prerequisites};
    HeadFactoryKit kit(options);
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    ASSERT_TRUE(BuyFromTheCard(kit, ui));
    EXPECT_EQ(DataMgr::GetInt(SaveTags::GetBUnlockTag(purchase.station.area, purchase.station.building), 0),
              1);
    EXPECT_EQ(UnlockTargetOf(purchase.station), nullptr);
}

TEST_P(LockedStationPurchase, WithoutItsPrerequisiteTheCardSellsNothing) {
    const Purchase& purchase = GetParam();
    HeadFactoryKit kit({.money = 2'000'000.0f});
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    const float before = kit.main()->m_fMoney;
    EXPECT_FALSE(BuyFromTheCard(kit, ui));
    EXPECT_EQ(DataMgr::GetInt(SaveTags::GetBUnlockTag(purchase.station.area, purchase.station.building), 0),
              0);
    EXPECT_FLOAT_EQ(kit.main()->m_fMoney, before);
    EXPECT_NE(UnlockTargetOf(purchase.station), nullptr);
}

// The third press line needs the second at level 2; the car park needs the tasting room.
INSTANTIATE_TEST_SUITE_P(
    HeadFactory, LockedStationPurchase,
    ::testing::Values(Purchase{{BAreaType::Processing, 23},
                               {{SaveTags::GetBUnlockTag(BAreaType::Processing, 22), 1},
                                {SaveTags::GetBLevelTag(static_cast<int>(BAreaType::Processing), 22), 2}}},
                      Purchase{{BAreaType::Parking, 51},
                               {{SaveTags::GetBUnlockTag(BAreaType::Tasting, 91), 1},
                                {SaveTags::GetBLevelTag(static_cast<int>(BAreaType::Tasting), 91), 1}}}),
    [](const auto& info) {
        return eng::EnumName(info.param.station.area) + std::to_string(info.param.station.building);
    });

// A diamond lying on the ground opens the diamond offer through the scene controller's tap path.
TEST(GroundDiamondTap, ATapOnTheDiamondOpensItsOffer) {
    HeadFactoryKit kit;
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    eng::Collider* target = TapTargetOf(TapTags::DiamondGround.c_str());
    ASSERT_NE(target, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapOn(kit, ui, target));
    const AdsCtrl* offers = AdsCtrl::Instance();
    ASSERT_TRUE(offers && offers->Ads_SumofDiamond);
    EXPECT_TRUE(offers->Ads_SumofDiamond->isShow);
    EXPECT_FALSE(offers->ads_SumofMoney && offers->ads_SumofMoney->isShow);
}

// A task's GO (the mission's guide) moves the camera to the station the task is about.
struct Guided {
    MCType task;
    BAreaType area;
};

void PrintTo(const Guided& guided, std::ostream* out) {
    *out << eng::EnumName(guided.area);
}

class TaskGuides : public ::testing::TestWithParam<Guided> {};

TEST_P(TaskGuides, GoMovesTheCameraOntoTheTasksStation) {
    HeadFactoryKit kit;
    kit.Build();
    MainMgr* main = kit.main();
    BAreaBase* area = main->GetArea(GetParam().area);
    ASSERT_NE(area, nullptr);
    eng::Vector3 view;
    float size = 0.0f;
    ASSERT_TRUE(area->TryGetUpgradeGuidePos(GetParam().task, view, size));
    CameraMgr* rig = CameraMgr::Instance();
    rig->SetPosition(rig->transform()->position() + eng::Vector3(40.0f, 0.0f, 40.0f));  // somewhere else
    main->UpdateMissionCamera(GetParam().task);
    kit.RunSeconds(1.0);
    const eng::Vector3 at = rig->transform()->position();
    EXPECT_LT(eng::Vector2::Distance({at.x, at.z}, {view.x, view.z}), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(HeadFactory, TaskGuides,
                         ::testing::Values(Guided{MCType::UpgradeDairyCapacity, BAreaType::Dairy},
                                           Guided{MCType::UpgradeProcessingSpeed, BAreaType::Processing},
                                           Guided{MCType::UpgradeStorageSpeed, BAreaType::Storage},
                                           Guided{MCType::UpgradePackingStorage, BAreaType::Packing},
                                           Guided{MCType::UpgradeMilkTruckSpeed, BAreaType::Office},
                                           Guided{MCType::UpgradeTastingSpeed, BAreaType::Tasting},
                                           Guided{MCType::UpgradeParkingCharge, BAreaType::Parking}),
                         [](const auto& info) { return eng::EnumName(info.param.area); });

}  // namespace
