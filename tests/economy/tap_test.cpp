// Taps on the 3D scene through the scene controller's touch handlers: what counts as a tap, the props layer
// first, the same object at touch-down and touch-up, and the dispatch by tag in both worlds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/area_scene_components.h"
#include "economy/economy_fixture.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/office_trigger.h"
#include "economy/shuju.h"
#include "economy/tap_tags.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/money_ground.h"
#include "head_factory_screens/money_ground_manager.h"
#include "head_factory_screens/wuzi.h"
#include "meta_screens/cheese_ctrl.h"
#include "meta_screens/prop.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/office/office.h"
#include "new_factory/office/vault_tip.h"
#include "publisher/offers/ads_ctrl.h"
#include "screens/upgrade_panel.h"

namespace {

using economy_test::World;

// A world with a camera looking straight down on the ground from 50 units, and tappable boxes on it.
class TapWorld {
public:
    // Builds the camera rig, and in world 1 also the hub, which is handed to the controller before
    // the world starts. Pass withArea when a test needs the world's farm building.
    explicit TapWorld(int worldId, bool withArea = false) : world(worldId, withArea) {
        world.harness.Build([&] {
            if (worldId == 1) hub = world.harness.Add<shuju>("shuju");
            auto* rig = world.harness.Add<CameraMgr>("Rig");
            rig->viewScale = {20.0f, 20.0f};
            eng::GameObject* eye = world.harness.CreateObject("Camera", rig->transform());
            eye->SetTag(eng::Camera::kMainCameraTag);
            eye->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
            // Pitched by 90 degrees, the camera looks along the vertical axis, so x and z decide
            // where a box appears on the screen.
            eye->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            auto* camera = eye->AddComponent<eng::Camera>();
            // With an orthographic view height does not shift a box on the screen, so one box can
            // hang exactly over another.
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
            camera->SetFarClipPlane(200.0f);
            this->camera = camera;
        });
        if (hub) world.main->data = hub;
        world.Start();
    }

    // A box of tag and layer at (x, height, z), 2 units wide.
    eng::GameObject* Box(const std::string& name, const std::string& tag, float x, float z,
                         float height = 0.0f, int layer = 0, eng::Transform* parent = nullptr) {
        eng::GameObject* go = world.harness.CreateObject(name, parent);
        // A world position set after parenting, so x and z mean the same with and without a
        // parent.
        go->transform()->SetPosition({x, height, z});
        go->SetTag(tag);
        go->SetLayer(layer);
        go->AddComponent<eng::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
        // Pushes the new collider into the physics scene now, so that a tap can hit it without a
        // frame in between.
        eng::Physics::SyncTransforms();
        return go;
    }

    eng::Vector3 Screen(eng::GameObject* go) const {
        return camera->WorldToScreenPoint(go->transform()->position());
    }

    // Down on one point, up on another (the same by default).
    void Tap(eng::Vector3 down, eng::Vector3 up) {
        // Calls the touch handlers directly, with no frame between press and release.
        world.main->OnTouchDown(down);
        world.main->OnTouchUp(up);
    }
    void Tap(eng::GameObject* go) { Tap(Screen(go), Screen(go)); }

    World world;
    shuju* hub = nullptr;
    eng::Camera* camera = nullptr;
};

TEST(Taps, ATouchIsATapOnlyWhenItMovedLessThanAHundredthOfTheScreenWidth) {
    // 750 pixels wide: 7.5 pixels is no tap.
    struct Case {
        // Pixels between press and release. The limit is 750 / 100 = 7.5 and is exclusive: 7.4
        // still cleans, 7.5 does not.
        float moved;
        bool cleaned;
    };
    for (const Case c : {Case{0.0f, true}, Case{7.4f, true}, Case{7.5f, false}, Case{30.0f, false}}) {
        SCOPED_TRACE(c.moved);
        // A new scene for each case, because a successful tap uses up the dirt.
        TapWorld scene(101);
        eng::GameObject* dirt = scene.Box("Dirt", Tag::Trash, 0.0f, 0.0f);
        auto* spot = dirt->AddComponent<wuzi>()->Dirty();
        const eng::Vector3 at = scene.Screen(dirt);
        scene.Tap(at, at + eng::Vector3(c.moved, 0.0f, 0.0f));
        EXPECT_EQ(!spot->IsDirty(), c.cleaned);
        // Holds for rejected taps as well, so an old press cannot be paired with a later release.
        EXPECT_FALSE(scene.world.main->m_cCacheClickItem) << "forgotten at every touch-up";
    }
}

TEST(Taps, TheObjectUnderTheReleaseMustBeTheOneUnderThePressAndTapsMustBeAllowed) {
    TapWorld scene(101);
    // Two spots side by side, touching at x = 0.
    auto* left = scene.Box("Left", Tag::Trash, -1.0f, 0.0f)->AddComponent<wuzi>()->Dirty();
    auto* right = scene.Box("Right", Tag::Trash, 1.0f, 0.0f)->AddComponent<wuzi>()->Dirty();
    // The boxes cover x from -2 to 0 and from 0 to 2. Points at -0.1 and 0.1 on their top faces
    // are only 0.2 units apart but hit different boxes.
    const eng::Vector3 down = scene.camera->WorldToScreenPoint({-0.1f, 1.0f, 0.0f});
    const eng::Vector3 up = scene.camera->WorldToScreenPoint({0.1f, 1.0f, 0.0f});
    // Rules out distance as the reason why nothing is cleaned; what remains is the change of
    // object.
    ASSERT_LT(eng::Vector3::Distance(down, up), 7.5f) << "short enough to be a tap";
    scene.Tap(down, up);
    EXPECT_TRUE(left->IsDirty() && right->IsDirty()) << "pressed on one, released on the other";

    scene.world.main->CameraCtrl(false);
    scene.Tap(down, down);
    EXPECT_TRUE(left->IsDirty()) << "taps are switched off with the camera";
    scene.world.main->CameraCtrl(true);
    // The same point works once taps are back on, so the failures before it came from the switch
    // and from the mismatched release.
    scene.Tap(down, down);
    EXPECT_FALSE(left->IsDirty());
}

TEST(Taps, ACollectibleOnTheLayerOfPropsIsTakenEvenBehindAnotherObjectAndNothingElseActs) {
    TapWorld scene(101);
    auto* cheeses = scene.world.harness.Add<CheeseCtrl>("CheeseCtrl");
    GameSceneManager::Instance()->cheeseCtrl = cheeses;
    // The note's model lies in a slot of area 1: prop -> model -> slot -> "CheeseTrans_1".
    eng::GameObject* area = scene.world.harness.CreateObject("CheeseTrans_1");
    eng::GameObject* slot = scene.world.harness.CreateObject("Slot", area->transform());
    eng::GameObject* model = scene.world.harness.CreateObject("Note1", slot->transform());
    eng::GameObject* note =
        scene.Box("Prop", "Untagged", 0.0f, 0.0f, 0.0f, Layer::EXHIBITION, model->transform());
    note->AddComponent<Prop>()->propType = PropType::Cheese;
    // A dirt spot hangs above the note, between it and the camera.
    auto* dirt = scene.Box("Dirt", Tag::Trash, 0.0f, 0.0f, 5.0f)->AddComponent<wuzi>()->Dirty();

    // A Ref turns false once its object is destroyed, whereas the raw pointer could not be checked
    // after the claim.
    const eng::Ref<eng::GameObject> claimed(model);
    // Aims at the spot, which covers the same screen point as the note. Its box spans heights 4 to
    // 6 and the note's -1 to 1, so a plain nearest hit would find the dirt.
    scene.Tap(dirt->gameObject());
    scene.world.harness.Step();
    EXPECT_FALSE(claimed) << "the note was claimed";
    EXPECT_TRUE(dirt->IsDirty()) << "the spot in front of it was not cleaned";
}

TEST(Taps, ABuildingTapOpensItsUpgradeScreenAndALockedBuildingsTapItsUnlockPopUp) {
    TapWorld scene(101, true);
    UpgradePanel* panel = nullptr;
    guanbi* popUp = nullptr;
    scene.world.harness.Build([&] {
        eng::GameObject* canvas = scene.world.harness.CreateObject("Canvas");
        panel = scene.world.harness.Add<UpgradePanel>("UpgradePanel", canvas->transform());
        popUp = scene.world.harness.Add<guanbi>("UnlockPopUp", canvas->transform());
        // Starts inactive, so that being active later can only come from the tap.
        popUp->gameObject()->SetActive(false);
        panel->unlockPopUp = popUp->gameObject();
    });
    scene.world.harness.Step();
    // The farm's collider is a child of the building; the locked barn's collider names its building.
    scene.Box("FarmCollider", Tag::BUILIDNGAREA, -3.0f, 0.0f, 0.0f, 0, scene.world.farm->transform());
    eng::GameObject* barn = scene.Box("BarnSign", Tag::BUILIDNGUNLOCK, 3.0f, 0.0f);
    auto* tag = barn->AddComponent<BuildingTag>();
    // This box has no building above it, so area type and id together name the building that the
    // pop-up is for.
    tag->areaType = BAreaType::Dairy;
    tag->buildingId = 12;

    scene.Tap(scene.world.farm->GetComponentInChildren<eng::BoxCollider>()->gameObject());
    // 11 is the farm's id, reached from the tapped collider through its parent.
    EXPECT_EQ(panel->m_iCacheCurBuildingID, 11);
    EXPECT_FALSE(popUp->gameObject()->activeSelf());

    // Taps go on and off with the camera, so the switch is set explicitly before the second tap,
    // whatever state the upgrade screen left it in.
    scene.world.main->CameraCtrl(true);
    scene.Tap(barn);
    EXPECT_TRUE(popUp->gameObject()->activeSelf());
}

// Every tag the controller dispatches, in each world: the router's tags act in the New Factory only.
TEST(Taps, InTheHeadFactoryTheControllerLeavesTheRoutersTagsAloneAndActsOnItsOwn) {
    for (int worldId : {1, 101}) {
        SCOPED_TRACE(worldId);
        TapWorld scene(worldId);
        const bool newFactory = worldId == 101;

        // The boxes of this test stand 4 units or more apart, so no tap can hit a neighbour.
        auto* dirt = scene.Box("Dirt", Tag::Trash, -8.0f, 0.0f)->AddComponent<wuzi>()->Dirty();
        scene.Tap(dirt->gameObject());
        EXPECT_EQ(!dirt->IsDirty(), newFactory);

        auto* trigger = scene.Box("Truck", Tag::OfficeTrigger, -4.0f, 0.0f)->AddComponent<OfficeTrigger>();
        scene.world.harness.Step();
        scene.Tap(trigger->gameObject());
        // Counts the taps that arrived: one in the New Factory, none in the Head Factory.
        EXPECT_EQ(trigger->clickTimes, newFactory ? 1 : 0);

        auto* offers = scene.world.harness.Add<AdsCtrl>("AdsCtrl");
        offers->ads_SumofMoney = scene.world.harness.Add<Ads_SumofMoney>("Ads_SumofMoney");
        offers->Ads_SumofDiamond = scene.world.harness.Add<Ads_SumofDiamond>("Ads_SumofDiamond");
        GameSceneManager::Instance()->moneyGround_Manager =
            scene.world.harness.Add<MoneyGround_Manager>("MoneyGround_Manager");
        eng::GameObject* money = scene.Box("Money", TapTags::MoneyGround, 0.0f, 4.0f);
        // The id travels from the tapped ground to the manager's curId. In the Head Factory curId
        // keeps its 0, which shows that the tap was not passed on.
        money->AddComponent<Money_Ground>()->Id = 7;
        scene.Tap(money);
        EXPECT_EQ(offers->ads_SumofMoney->isShow, newFactory);
        EXPECT_EQ(GameSceneManager::Instance()->moneyGround_Manager->curId, newFactory ? 7 : 0);
        // Closed before the next tap, so that an open offer cannot affect it.
        offers->ads_SumofMoney->ClosePanel();

        // The controller's own tags act in both worlds.
        eng::GameObject* diamond = scene.Box("Diamond", TapTags::DiamondGround, 4.0f, 4.0f);
        diamond->AddComponent<Money_Ground>()->Id = 9;
        scene.Tap(diamond);
        EXPECT_TRUE(offers->Ads_SumofDiamond->isShow);
        // Diamonds have an id field of their own, so the 7 from the money ground and this 9 do not
        // mix.
        EXPECT_EQ(GameSceneManager::Instance()->moneyGround_Manager->curDiamondId, 9);
        offers->Ads_SumofDiamond->ClosePanel();

        eng::GameObject* jar = scene.Box("Jar", Tag::VAULTTIP, 4.0f, 0.0f);
        auto* tip = scene.world.harness.CreateObject("TipJar")->AddComponent<VaultTip>();
        // The tip component sits on the parent, not on the tapped box. Passing true keeps the box
        // at its world position, so it can still be tapped where it was placed.
        jar->transform()->SetParent(tip->transform(), true);
        tip->m_fTimer = 72.0f;  // 72 of 180 s of a 100 tip
        const float before = scene.world.main->Money();
        scene.Tap(jar);
        // The payout grows with the time waited: 72 / 180 = 0.4 of 100 is 40. Taking it sets the
        // timer back to 0.
        EXPECT_FLOAT_EQ(scene.world.main->Money(), before + 40.0f);
        EXPECT_FLOAT_EQ(tip->m_fTimer, 0.0f);
    }
}

TEST(Taps, TheTwoTapPathsShareOutEveryTagOfTheControllersDispatch) {
    // A tag newly handled by the controller belongs in this list too; otherwise nothing here
    // checks who owns it.
    const std::vector<std::string> controllerTags = {
        Tag::BUILIDNGAREA,      Tag::BUILIDNGUNLOCK, Tag::VAULTTIP,      Tag::DIRECTOR_COLLIDER,
        Tag::VIP_VEHICLE,       Tag::Trash,          Tag::OfficeTrigger, TapTags::MoneyGround,
        TapTags::DiamondGround, Tag::CAR_WAKE_UP,    Tag::FOODWORKSHOP,
    };
    for (const std::string& tag : controllerTags) {
        SCOPED_TRACE(tag);
        // Exactly one path owns each tag in the Head Factory.
        EXPECT_NE(TapTags::IsHeadFactoryRouterTag(tag), TapTags::IsControllerOnlyTag(tag));
    }
    // Tags that the router handles although they are absent from the controller's list above.
    for (const char* tag : {"niuUI", "jiesuopinchang", "wuzi2", "feiji"})
        EXPECT_TRUE(TapTags::IsHeadFactoryRouterTag(tag));
    // A plain object without a tag must not be claimed by the router.
    EXPECT_FALSE(TapTags::IsHeadFactoryRouterTag("Untagged"));
}

TEST(Taps, AWakeUpTapOnANewFactoryMilkTruckWakesEveryTruckOfTheOffice) {
    TapWorld scene(101);
    auto* officeArea = scene.world.harness.Add<NewFactoryArea<BAreaType::Office>>("OfficeArea");
    auto* office = scene.world.harness.Add<Office>("Office", officeArea->transform());
    officeArea->lstBuildings = {office};
    auto* lazy = scene.world.harness.Add<MilkTruck>("Truck1");
    auto* other = scene.world.harness.Add<MilkTruck>("Truck2");
    for (MilkTruck* truck : {lazy, other}) {
        // Both trucks start lazy with a count of 0, so the idle state and the count of 2 below
        // must come from the tap.
        truck->curStatus = AStatus::Lazy;
        truck->idleCount = 0;
    }
    // This list is what ties the trucks together; they have no other link to the office in this
    // scene.
    office->lstMilkTrucks = {lazy, other};
    scene.world.harness.Step();
    // The box hangs under the first truck only. The second has no collider here and can be woken
    // only by way of the office.
    scene.Box("WakeUp", Tag::CAR_WAKE_UP, 0.0f, 0.0f, 0.0f, 0, lazy->transform());

    scene.Tap(lazy->GetComponentInChildren<eng::BoxCollider>()->gameObject());
    EXPECT_EQ(lazy->curStatus, AStatus::Idle);
    EXPECT_EQ(other->curStatus, AStatus::Idle);
    // Read from the truck that was not tapped, to show that it gets the full wake-up and not just
    // the new status.
    EXPECT_EQ(other->idleCount, 2);
}

}  // namespace
