/*
 * Drives pointer presses at a small Head Factory scene and checks what the tap router makes of
 * them. A tap passes through three stages: the gates and the distance between press and release
 * decide whether it counts, rays from the camera find the object under it, and that object's tag
 * picks the action. The fixture builds a new world for each test; Target puts a tagged box in it,
 * TapAt presses and releases over a ground point, and Reset reopens the gates between the cases of
 * a loop. Many checks read the rover's `aa`, which Reset sets to 0 and a building tap sets to a
 * number of its own, such as 12 for "feiji". The tag table is tested without a scene, against the
 * lists in TapTags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/area_scene_components.h"
#include "economy/director.h"
#include "economy/game_scene_manager.h"
#include "economy/hub_fixture.h"
#include "economy/office_trigger.h"
#include "economy/shexian.h"
#include "economy/tap_tags.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/milk/milk_car.h"
#include "head_factory/office/jinku.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/money_ground.h"
#include "head_factory_screens/money_ground_manager.h"
#include "head_factory_screens/wuzi.h"
#include "new_factory/visitors/vip_vehicle.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/ads_items.h"
#include "screens/director_panel.h"
#include "screens/tasks_panel.h"
#include "screens/upgrade_panel.h"

namespace {

using hub_test::HubWorld;

// The Head Factory with its tap router: a camera 1000 units above the ground looking straight down, the
// router's gates open, its rover on an object of its own (the camera stays where it is), the upgrade screen,
// and the things the tag table reaches.
class TapRouterTest : public ::testing::Test {
protected:
    // Everything is created and wired in one Build, before the world starts. The camera's far
    // plane of 2000 takes in the ground 1000 units below it, and its view is orthographic, so
    // boxes at different heights over one ground point share a screen point. The tests rely on
    // that to stack one target above another.
    TapRouterTest() : w(hub_test::HubOptions::WithArea()), ui(w.harness()) {
        w.harness().Build([&] {
            eng::GameObject* eye = w.harness().CreateObject("MainCamera");
            eye->SetTag(eng::Camera::kMainCameraTag);
            eye->transform()->SetPosition({0.0f, 1000.0f, 0.0f});
            eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
            camera = eye->AddComponent<eng::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
            camera->SetFarClipPlane(2000.0f);

            router = w.harness().Add<shexian>("shexian");
            // With this switch off no tap acts, as the gate test checks, so it is turned on here
            // for the whole fixture.
            router->kaiguan2 = true;
            gate = w.harness().Add<CameraControl>("CameraControl");
            router->came = gate;
            rover = w.harness().Add<CameraRover>("Rover");
            router->cr = rover;
            w.hub->shexian = router;
            vault = w.harness().Add<jinku>("jinku");
            router->jinku = vault;
            office = w.harness().Add<guanbi>("OfficePopup");
            // The order matters: the "bangongshi" case looks at index 1 (Upgrade1), which must be
            // shown, and index 3 (Managers1), which must be hidden.
            for (const char* view : {"Views", "Upgrade1", "Upgrade2", "Managers1", "Managers2"})
                office->UI.push_back(w.harness().CreateObject(view));
            router->g = office;
            router->guanbi = office;
            tasting = w.harness().Add<guanbi>("TastingUnlock");
            // Hidden at first so that the "jiesuopinchang" case can tell that the tap showed it.
            tasting->gameObject()->SetActive(false);
            router->jiesuopinchang = tasting->gameObject();
            for (eng::Ref<eng::GameObject>* panel : {&router->nainiu, &router->muju, &router->fadianshi})
                *panel = w.harness().CreateObject("Panel");
            // An open building panel keeps a press from being a tap, so these two are closed
            // before any test begins. The third panel, for "fadianshi", is left as created.
            router->nainiu->SetActive(false);
            router->muju->SetActive(false);
            screen = w.harness().Add<UpgradePanel>("UpgradePanel");
            screen->panelRoot = w.harness().CreateObject("panelRoot", screen->transform());
            screen->panelRoot->SetActive(false);
            w.harness().Add<DirectorPanel>("DirectorPanel");
            GameSceneManager::Instance()->moneyGround_Manager =
                w.harness().Add<MoneyGround_Manager>("Pickups");
            offer = w.harness().Add<Ads_SumofMoney>("MoneyOffer");
            w.harness().Add<AdsCtrl>("AdsCtrl")->ads_SumofMoney = offer;
        });
        w.Start();
        // Set after the start, so the gate is open when a test begins whatever the start did to
        // it.
        gate->isCameraCtrl = true;
    }

    // A tappable box on the ground (or at a height), tagged.
    eng::GameObject* Target(const std::string& tag, eng::Vector3 at = {0.0f, 0.0f, 0.0f}, int layer = 0) {
        // The box stays until it is destroyed, and a later tap at the same point would meet it, so
        // loops over several tags destroy their target before the next case.
        eng::GameObject* go = nullptr;
        w.harness().Build([&] {
            go = w.harness().CreateObject(tag.empty() ? "Untagged" : tag);
            go->SetTag(tag);
            go->SetLayer(layer);
            go->transform()->SetPosition(at);
            go->AddComponent<eng::BoxCollider>()->SetSize({3.0f, 1.0f, 3.0f});
        });
        return go;
    }
    // Drops the depth, since the pointer needs just x and y. The ground's origin lies straight
    // below the camera and so maps to the centre of the view.
    eng::Vector2 ScreenOf(eng::Vector3 world) const {
        const eng::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Press at the ground point, move by `offset` pixels, release.
    void TapAt(eng::Vector3 world = {0.0f, 0.0f, 0.0f}, eng::Vector2 offset = {0.0f, 0.0f}) {
        const eng::Vector2 from = ScreenOf(world);
        ui.PointerDown(from);
        // The offset is in pixels, added after the ground point has been turned into a screen
        // point. With a zero offset no move is sent at all, so the release comes exactly where the
        // press was.
        if (offset.x != 0.0f || offset.y != 0.0f) ui.PointerMove(from + offset);
        ui.PointerUp();
    }
    // After a tap: every gate open again, nothing shown.
    void Reset() {
        // Covers the state that a tap or a closed gate leaves behind on the shared objects. It
        // does not touch CanClick, kaiguan2, m_GuideLimit or the building panels; a test that
        // changes one of those puts it back itself.
        screen->panelRoot->SetActive(false);
        PanelStatus::Reset();
        w.main().CameraCtrl(true);
        gate->isCameraCtrl = true;
        rover->aa = 0;
        w.hub->NowBuildingUI.reset();
    }

    // Must stay declared before `ui`: members are constructed in the order of declaration, and
    // `ui` is built from this world's harness.
    HubWorld w;
    eng::testing::UIDriver ui;
    eng::Camera* camera = nullptr;
    shexian* router = nullptr;
    CameraControl* gate = nullptr;
    CameraRover* rover = nullptr;
    jinku* vault = nullptr;
    guanbi* office = nullptr;
    guanbi* tasting = nullptr;
    UpgradePanel* screen = nullptr;
    Ads_SumofMoney* offer = nullptr;
};

TEST(TapRouterTags, TheRouterOwnsItsTableAndLeavesTheControllersTagsAlone) {
    const std::vector<std::string_view>& tags = shexian::Tags();
    const std::set<std::string_view> table(tags.begin(), tags.end());
    // A set drops duplicates, so equal sizes mean that no tag is listed twice.
    EXPECT_EQ(table.size(), tags.size());
    const std::set<std::string_view> expected = {"niuUI",
                                                 "niuUI2",
                                                 "tongUI",
                                                 "jiaobanUI",
                                                 "mujuUI",
                                                 "mujuUI2",
                                                 "mujuUI3",
                                                 "yanshuiUI",
                                                 "yanshuiUI2",
                                                 "liangganUI",
                                                 "liushuixianUI",
                                                 "jinku2",
                                                 "jinku",
                                                 "bangongshi",
                                                 "pinchang",
                                                 "Money_Ground",
                                                 "feiji",
                                                 "wuzi1",
                                                 "wuzi2",
                                                 "fadianshi",
                                                 "tingche",
                                                 "jiesuopinchang",
                                                 "DirectorCollider",
                                                 "VipVehicle",
                                                 "OfficeTrigger"};
    // Compares the whole set, so a tag added to the router or removed from it fails here until the
    // list above is changed too. The loop below asks the same of TapTags.
    EXPECT_EQ(table, expected);
    // The list the scene controller reads to leave these tags to the router is the same.
    for (std::string_view tag : tags) {
        EXPECT_TRUE(TapTags::IsHeadFactoryRouterTag(tag)) << tag;
        EXPECT_FALSE(TapTags::IsControllerOnlyTag(tag)) << tag;
    }
    // These tags belong to the scene controller. If one were also in the router's table, a single
    // tap could be handled in both places.
    for (std::string_view kept :
         {"BuildingArea", "BuildingUnlock", "VaultTip", "CarWakeUp", "FoodWorkShop", "Diamond_Ground"}) {
        EXPECT_TRUE(TapTags::IsControllerOnlyTag(kept)) << kept;
        EXPECT_EQ(table.count(kept), 0u) << kept;
    }
}

TEST_F(TapRouterTest, APressAndReleaseUpTo8PixelsApartIsATap) {
    Target("feiji");
    struct Case {
        eng::Vector2 offset;
        bool tap;
    };
    // The limit is inclusive: 8.0 pixels is still a tap and 8.1 is not. Each offset lies along one
    // axis, so its length is simply that of the nonzero part; -8 shows that the sign does not
    // matter.
    for (const Case& c : {Case{{8.0f, 0.0f}, true}, Case{{8.1f, 0.0f}, false}, Case{{0.0f, -8.0f}, true},
                          Case{{0.0f, 8.1f}, false}, Case{{0.0f, 0.0f}, true}}) {
        // One of the two parts is zero, so the sum names the case by its signed offset.
        SCOPED_TRACE(c.offset.x + c.offset.y);
        Reset();
        TapAt({0.0f, 0.0f, 0.0f}, c.offset);
        EXPECT_EQ(rover->aa, c.tap ? 12 : 0);
    }
}

// Each case closes one gate, taps in vain, opens the gate and taps again. The second tap must give
// 12, which shows that this gate alone held the first one back and that the case leaves nothing
// closed for the next.
TEST_F(TapRouterTest, NothingHappensWhileAGateIsClosedOrOverTheInterface) {
    Target("feiji");
    struct Case {
        const char* name;
        std::function<void()> close;
        std::function<void()> open;
    };
    eng::GameObject* cover = nullptr;
    w.harness().Build([&] {
        // The cover blocks a tap through the interface, which takes an event system and a canvas
        // as well as the image. It starts hidden so that the other cases are not blocked by it.
        eng::ui::EnsureEventSystem();
        cover = eng::ui::CreateObject("Cover", eng::ui::CreateCanvas("Canvas")->transform());
        eng::AsRect(cover->transform())->SetSizeDelta({300.0f, 300.0f});
        cover->AddComponent<eng::Image>();
        cover->SetActive(false);
    });
    for (const Case& c : {
             Case{"the interface over the building", [&] { cover->SetActive(true); },
                  [&] { cover->SetActive(false); }},
             Case{"the older camera's tap gate", [&] { gate->isCameraCtrl = false; }, [] {}},
             Case{"camera taps locked", [&] { w.main().CameraCtrl(false); }, [] {}},
             Case{"an upgrade camera move", [&] { router->CanClick = false; },
                  [&] { router->CanClick = true; }},
             Case{"the tutorial's input limit", [&] { w.main().m_GuideLimit = true; },
                  [&] { w.main().m_GuideLimit = false; }},
             Case{"taps switched off in the scene", [&] { router->kaiguan2 = false; },
                  [&] { router->kaiguan2 = true; }},
         }) {
        SCOPED_TRACE(c.name);
        // Reset has to come before `close`, since it would reopen two of the gates that the cases
        // close.
        Reset();
        c.close();
        TapAt();
        EXPECT_EQ(rover->aa, 0);
        c.open();
        Reset();
        TapAt();
        EXPECT_EQ(rover->aa, 12);
    }
}

TEST_F(TapRouterTest, APressWhileABuildingPanelOrTheTaskPanelIsOpenIsNeverATap) {
    Target("feiji");
    router->nainiu->SetActive(true);
    TapAt();
    EXPECT_EQ(rover->aa, 0);
    // Released after the panel closed: the press still does not count.
    ui.PointerDown(ScreenOf({0.0f, 0.0f, 0.0f}));
    // The panel is closed between press and release, so at the release nothing is in the way any
    // more. What counts is the state at the time of the press.
    router->nainiu->SetActive(false);
    ui.PointerUp();
    Reset();
    router->nainiu->SetActive(true);
    ui.PointerDown(ScreenOf({0.0f, 0.0f, 0.0f}));
    router->nainiu->SetActive(false);
    ui.PointerUp();
    EXPECT_EQ(rover->aa, 0);
    // An ordinary tap works straight afterwards, so the refused press leaves nothing behind that
    // blocks the next one.
    TapAt();
    EXPECT_EQ(rover->aa, 12);

    Reset();
    TasksPanel::IsShow = true;
    TapAt();
    // The flag is static and outlives this fixture, so it is cleared before the check; left set,
    // it would stop the taps of later tests.
    TasksPanel::IsShow = false;
    EXPECT_EQ(rover->aa, 0);
}

TEST_F(TapRouterTest, APropInReachEndsTheTapEvenWithABuildingBehindIt) {
    eng::GameObject* building = Target("feiji");
    // 100 units from the camera: in the props ray's reach.
    eng::GameObject* prop = Target("", {0.0f, 900.0f, 0.0f}, shexian::kPropsLayer);
    TapAt();
    EXPECT_EQ(rover->aa, 0);
    // Beyond 500 units the props ray misses it and the tap goes by the tag of what the open ray meets.
    eng::Destroy(building);
    eng::Destroy(prop);
    // At height 300 the box is 700 units from the camera, out of the props ray's 500, though still
    // on the props layer. The two earlier boxes share its screen point, one above and one below,
    // so they are destroyed and a frame is stepped before the tap.
    Target("feiji", {0.0f, 300.0f, 0.0f}, shexian::kPropsLayer);
    w.harness().Step();
    TapAt();
    EXPECT_EQ(rover->aa, 12);
}

// Runs each tag through the same steps: make the target, let `prepare` add what the action needs,
// step a frame, tap, check. An empty `prepare` is skipped. The checks look at the state the action
// changes in the real panels and managers, so the fixture has to hold each of them.
TEST_F(TapRouterTest, TheTagOfTheHitPicksTheTarget) {
    struct Case {
        const char* tag;
        std::function<void(eng::GameObject*)> prepare;
        std::function<void(eng::GameObject*)> check;
    };
    const std::vector<Case> cases = {
        {"niuUI",
         {},
         [&](eng::GameObject*) {
             // A building tap does three things at once: it opens the upgrade screen on the
             // building's id, records the building's panel in the hub and gives the rover its
             // number. The next two cases check the panel and the rover's number for other
             // buildings.
             EXPECT_TRUE(screen->IsShow());
             EXPECT_EQ(screen->m_iCacheCurBuildingID, 11);
             EXPECT_EQ(w.hub->NowBuildingUI, router->nainiu);
             EXPECT_EQ(rover->aa, 1);
         }},
        {"mujuUI",
         {},
         [&](eng::GameObject*) {
             EXPECT_EQ(w.hub->NowBuildingUI, router->muju);
             EXPECT_EQ(rover->aa, 4);
         }},
        {"fadianshi",
         {},
         [&](eng::GameObject*) {
             EXPECT_EQ(w.hub->NowBuildingUI, router->fadianshi);
             EXPECT_EQ(rover->aa, 15);
         }},
        {"jinku", [&](eng::GameObject*) { vault->time = 9.0f; },
         [&](eng::GameObject*) { EXPECT_FLOAT_EQ(vault->time, 0.0f); }},
        {"bangongshi",
         {},
         [&](eng::GameObject*) {
             // The office tap also locks camera dragging. That lock is lifted by Reset before the
             // next case, through CameraCtrl(true).
             EXPECT_FALSE(w.main().CameraDragCtrl);
             EXPECT_EQ(rover->aa, 9);
             EXPECT_TRUE(office->UI[1]->activeSelf());
             EXPECT_FALSE(office->UI[3]->activeSelf());
         }},
        {"Money_Ground", [](eng::GameObject* go) { go->AddComponent<Money_Ground>()->Id = 4; },
         [&](eng::GameObject*) {
             // The id comes from the component on the tapped object, so 4 here shows that the
             // manager was told which pickup was tapped.
             EXPECT_EQ(GameSceneManager::Instance()->moneyGround_Manager->curId, 4);
             EXPECT_TRUE(offer->isShow);
         }},
        {"wuzi1", [](eng::GameObject* go) { go->AddComponent<wuzi>()->Dirty(); },
         [&](eng::GameObject* go) {
             // The component starts out dirty, so a clean one afterwards is the work of the tap.
             // For this tag the router also keeps hold of the tapped one in `wuzia`; the "wuzi2"
             // case instead puts its component in the router's `wuzi` list beforehand.
             EXPECT_FALSE(go->GetComponent<wuzi>()->IsDirty());
             EXPECT_EQ(router->wuzia.get(), go->GetComponent<wuzi>());
         }},
        {"wuzi2", [&](eng::GameObject* go) { router->wuzi = {go->AddComponent<wuzi>()->Dirty()}; },
         [&](eng::GameObject* go) { EXPECT_FALSE(go->GetComponent<wuzi>()->IsDirty()); }},
        {"jiesuopinchang",
         {},
         [&](eng::GameObject*) {
             EXPECT_TRUE(tasting->gameObject()->activeSelf());
             EXPECT_TRUE(PanelStatus::IsPopUpShow());
         }},
        {"DirectorCollider",
         [&](eng::GameObject* go) {
             // The manager's id sits on the figure and the tapped box is its child, so the router
             // has to look above the object that it hit. The VIP case is built the same way.
             eng::GameObject* figure = w.harness().CreateObject("Manager");
             figure->AddComponent<DirectorTag>()->directorId = 3;
             go->transform()->SetParent(figure->transform());
         },
         [&](eng::GameObject*) { EXPECT_EQ(DirectorPanel::Instance()->selectedTag, 3); }},
        {"VipVehicle",
         [&](eng::GameObject* go) {
             eng::GameObject* car = w.harness().CreateObject("Vip");
             auto* mgr = w.harness().Add<VipMgr>("VipMgr");
             mgr->adsItems = w.harness().Add<AdsItems>("VipOffer");
             car->AddComponent<VipVehicle>()->m_cVipMgr = mgr;
             go->transform()->SetParent(car->transform());
         },
         [&](eng::GameObject* go) {
             EXPECT_TRUE(go->GetComponentInParent<VipVehicle>()->m_cVipMgr->adsItems->isPanelShow);
         }},
        {"OfficeTrigger",
         [](eng::GameObject* go) {
             // The expected section 2 is the number of the enum value: the office rows are
             // numbered by OfficeItemType.
             go->AddComponent<OfficeTrigger>()->offcieItemTag = OfficeItemType::ForkLift;
         },
         [&](eng::GameObject*) { EXPECT_EQ(screen->officeSection, 2); }},
        // The controller's tags and unknown ones do nothing here.
        {"BuildingArea",
         [](eng::GameObject* go) {
             // The tag component is filled in with a real area and building 11, so when nothing
             // opens it is because of the tag and not for want of data.
             auto* tag = go->AddComponent<BuildingTag>();
             tag->areaType = BAreaType::Dairy;
             tag->buildingId = 11;
         },
         [&](eng::GameObject*) {
             EXPECT_FALSE(screen->IsShow());
             EXPECT_EQ(rover->aa, 0);
         }},
        {"Untagged", {}, [&](eng::GameObject*) { EXPECT_EQ(rover->aa, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Reset();
        eng::GameObject* target = Target(c.tag);
        // Runs inside Build, like the fixture's own set-up, and after Target has returned, so
        // `prepare` can still add components to the box or give it a parent.
        if (c.prepare) w.harness().Build([&] { c.prepare(target); });
        w.harness().Step();
        TapAt();
        c.check(target);
        // Destroys from the root, because two of the cases hang the target below a figure or a car
        // that has to go with it.
        eng::Destroy(target->transform()->root()->gameObject());
        w.harness().Step();
    }
}

// A truck's box wakes the idle trucks whatever its tag, even with none at all; the exception is
// "CarWakeUp", which the router leaves to the scene controller. Waking shows as idleCarTag going
// from 1 back to 0.
TEST_F(TapRouterTest, AnIdleTrucksTargetWakesTheTrucksUnlessTheControllerWakesItsTag) {
    for (const char* tag : {"", "OfficeTrigger", "CarWakeUp"}) {
        SCOPED_TRACE(tag);
        Reset();
        eng::GameObject* target = Target(tag);
        w.harness().Build([&] { target->AddComponent<MilkCar>(); });
        w.harness().Step();
        w.hub->MilkCarStartIdle(1);
        TapAt();
        // Wrapped in a string_view so that the text is compared; comparing two const char* would
        // compare addresses.
        const bool routerWakes = std::string_view(tag) != "CarWakeUp";
        EXPECT_EQ(w.hub->idleCarTag, routerWakes ? 0 : 1);
        // The truck's target is no office vehicle here.
        EXPECT_EQ(screen->officeSection, -1);
        eng::Destroy(target);
        w.harness().Step();
    }
}

}  // namespace

// A building tap's camera jump ends with the tap gate closed; the screen that tap opened reopens it as it
// closes, so the next building tap acts.
TEST_F(TapRouterTest, EachScreenABuildingTapOpensReopensTheTapGateAsItCloses) {
    // Connects the rover to the tap gate, which the fixture does not do. This test needs the link,
    // since it is about the gate being closed at the end of the rover's jump.
    rover->cc = gate;
    guanbi* stirring = nullptr;
    w.harness().Build([&] {
        stirring = w.harness().Add<guanbi>("StirringPanel");
        // Gives the pop-up its way back to the router, which the two pop-up cases need for closing
        // it to have an effect on the gate.
        stirring->sx = router;
        stirring->gameObject()->SetActive(false);
    });
    router->jiaoban = stirring->gameObject();
    struct Case {
        const char* name;
        const char* tag;
        std::function<bool()> shown;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"the upgrade screen", "niuUI", [&] { return screen->IsShow(); }, [&] { screen->ClosePanel(); }},
        {"a pop-up's slide away", "jiaobanUI", [&] { return stirring->gameObject()->activeSelf(); },
         [&] { stirring->guanbi2(); }},
        {"a pop-up's instant close", "jiaobanUI", [&] { return stirring->gameObject()->activeSelf(); },
         [&] { stirring->guanbi1(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        eng::GameObject* target = Target(c.tag);
        TapAt();
        ASSERT_TRUE(c.shown());
        w.harness().StepSeconds(1.0);
        // An ASSERT, since with the gate still open the later check that closing reopens it would
        // pass without proving anything.
        ASSERT_FALSE(gate->isCameraCtrl);
        c.close();
        // Half a second leaves time for the pop-up that slides away; the instant close and the
        // upgrade screen do not depend on it.
        w.harness().StepSeconds(0.5);
        EXPECT_FALSE(c.shown());
        EXPECT_TRUE(gate->isCameraCtrl);
        // Clears just the rover's number. Calling Reset here would open the gate by hand and hide
        // a screen that failed to reopen it.
        rover->aa = 0;
        TapAt();
        EXPECT_TRUE(c.shown());
        EXPECT_NE(rover->aa, 0);
        c.close();
        // The second tap started another camera jump, so a full second is stepped before the
        // target is destroyed and the next case begins with Reset.
        w.harness().StepSeconds(1.0);
        eng::Destroy(target);
        w.harness().Step();
    }
}
