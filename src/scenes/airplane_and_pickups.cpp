/*
 * Builds a set of attractions from simple shapes, attaches their game components and stores
 * references to them in the managers that drive them. Each Build function takes the hub from
 * HeadFactoryParts and hangs world objects under its scene or robots, and buttons and pop-ups on
 * the interface. The hub itself must exist, while the router, the managers and the farm are tested
 * and their links skipped when absent. Clicks and rewards look their manager up when they fire,
 * not when they are built. BuildGroundPickups also creates the timed offers, one of which uses the
 * boost that BuildSpeedBoost stores in GameManager.
 */
#include "scenes/airplane_and_pickups.h"

#include <memory>
#include <string>
#include <tuple>

#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/core/find.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/boot/game_manager.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory/milk/milk_truck_full.h"
#include "head_factory/milk/niu.h"
#include "head_factory_screens/feiji.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/jiasu.h"
#include "head_factory_screens/money_ground.h"
#include "head_factory_screens/money_ground_manager.h"
#include "head_factory_screens/shuiji.h"
#include "head_factory_screens/wuzi.h"
#include "meta_screens/hand_book_panel.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/offer_figures.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_pop_ups.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/timed_offers.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector3;
using Shape = eng::MeshRenderer::Shape;

// The airplane view's ground point (the rover's view 12).
constexpr Vector3 kAirfield{1.0f, 0.0f, -83.9f};

// The plane: "feiji" 1 arrives and stands, 2 leaves.
std::shared_ptr<const eng::AnimatorController> PlaneController() {
    // Built on the first call and then shared; it is const, so no user can change it for another.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("Airplane");
        b.Int("feiji");
        // Away reacts to 1 only and Arrive to 2 only, while Leave returns to Away by exit time
        // without a condition. Once back in Away the plane stays there at 2 and comes again when
        // the value is set to 1.
        b.State("Away", 1.0f, true)
            .Transition("Arrive")
            .When("feiji", eng::AnimatorConditionMode::Equals, 1.0f);
        b.State("Arrive", 3.0f).Transition("Leave").When("feiji", eng::AnimatorConditionMode::Equals, 2.0f);
        b.State("Leave", 3.0f).Transition("Away").ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> WalkerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("PlaneManager");
        b.Trigger("walk");
        b.Trigger("dance");
        b.State("Idle", 1.0f, true);
        // Either trigger works from any state, so a walk can break into a dance and back. No
        // transition leads back to Idle.
        b.AnyState("Walk").If("walk");
        b.AnyState("Dance").If("dance");
        b.State("Walk", 1.0f, true);
        b.State("Dance", 1.0f, true);
        return b.Build();
    }();
    return controller;
}

// A pop-up of the offers' size with its title.
guanbi* OfferPopUp(const char* name, const HeadFactoryParts& parts, const char* title,
                   eng::GameObject** card) {
    // Fills card, which the next line reads, so callers must pass the address of a real pointer.
    // They then use the card as the parent for their own labels and buttons.
    guanbi* popUp = HeadFactoryPopUp(name, parts, {560.0f, 460.0f}, card);
    Bold(Ink(Label("Title", (*card)->transform(), {0.0f, 170.0f}, {500.0f, 60.0f}, title, 38)));
    return popUp;
}

// The speed boost runs the hub's boost; the milk offer sends the reward truck, whose end resets the offer.
void HookHeadFactoryOffers(HeadFactoryParts& parts, AdsCtrl* offers) {
    // The manager and its boost are read when the offer pays out, so a boost registered after this
    // hook still counts. With either missing, nothing happens.
    offers->speedBoost = [](int seconds) {
        GameManager* manager = GameManager::instance.get();
        if (jiasu* boost = manager ? manager->js.get() : nullptr) boost->jiasua(seconds);
    };
    // Held as a Ref and tested at each use, because the hooks below live on after this function
    // returns.
    const eng::Ref<MilkTruck_Full> truck(parts.hub->milkCar.get());
    offers->rewardMilkTruck = [truck] {
        if (MilkTruck_Full* full = truck.get()) {
            // The truck may be standing inactive, so it is switched on before it is told to move.
            full->gameObject()->SetActive(true);
            full->CarStartMove();
        }
    };
    MilkTruck_Full* full = truck.get();
    // Without a truck the two hooks above stay set, the milk one doing nothing; only the reset and
    // the poured-milk figure are left out.
    if (!full) return;
    if (AdsEfficient* milk = offers->GetAdsItem(ADSTag::Ads_Milk)) {
        const eng::Ref<AdsEfficient> offer(milk);
        full->UIAct = [offer] {
            if (AdsEfficient* reset = offer.get()) reset->TimeReset();
        };
    }
    // The figure is read from the truck each time it is asked for, and is 0 once the truck is
    // gone.
    FigureBoard::Current().Add(offer_figures::kMilk, full,
                               [truck] { return FigureValue(truck ? truck->pouredMilk : std::int64_t{0}); });
}

}  // namespace

// Builds the plane and its visiting manager, links them to the router, the rover and GameManager,
// and then makes the offer pop-up. The plane component sits on the root, which the links and the
// decline button point to.
void BuildAirplane(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    eng::GameObject* root = Point("Airplane", hub->Scene.get(), kAirfield);
    auto* plane = root->AddComponent<feiji>();
    eng::Transform* t = root->transform();
    eng::GameObject* body = ShapeObject("Plane", t, Shape::Capsule, {0.0f, 1.5f, 0.0f}, {2.5f, 2.5f, 9.0f},
                                        Color(0.85f, 0.88f, 0.92f, 1.0f));
    ShapeObject("Wings", body->transform(), Shape::Box, {0.0f, 0.0f, 0.5f}, {11.0f, 0.3f, 1.8f},
                Color(0.3f, 0.45f, 0.75f, 1.0f));
    // The animator goes on the body, not the root, so the figure, the sign and the walking points
    // do not move with the plane's animation.
    plane->an = Animated(body, PlaneController());
    // The area is as wide as the wings (11) and as long as the body (9). It hangs on the root and
    // so stays at the airfield while the body is away.
    TapTarget("feiji", t, {0.0f, 1.5f, 0.0f}, {11.0f, 3.0f, 9.0f});

    eng::GameObject* figure = Hidden(ShapeObject("Manager", t, Shape::Capsule, {8.0f, 1.0f, 5.0f},
                                                 {0.9f, 2.0f, 0.9f}, Color(0.2f, 0.3f, 0.6f, 1.0f)));
    plane->manager = figure;
    plane->mana = Animated(figure, WalkerController());
    // Hidden separately from the figure it hangs on, so it needs both itself and the figure
    // switched on to be seen.
    eng::GameObject* bubble =
        Hidden(ShapeObject("emoji", figure->transform(), Shape::Sphere, {0.0f, 1.8f, 0.0f},
                           {0.8f, 0.8f, 0.8f}, Color(1.0f, 1.0f, 1.0f, 1.0f)));
    plane->emoji = bubble;
    // The order matters to code that reads tar by index: the spot by the plane first, the way off
    // second. Both are offsets from the root, so the first lies at (1 + 3, 0, -83.9 + 1) = (4, 0,
    // -82.9) in the hub's scene.
    plane->tar = {Point("ByThePlane", t, {3.0f, 0.0f, 1.0f})->transform(),
                  Point("WalkOff", t, {9.0f, 0.0f, 6.0f})->transform()};
    eng::Text* sign = SceneLabel("UI", t, {0.0f, 5.0f, 0.0f}, "+0", 40);
    plane->qian = sign;
    // The text sits two levels below the sign's top object, and hiding that object hides the whole
    // sign. A change to the nesting in SceneLabel must be matched here.
    plane->UI = sign->transform()->parent()->parent()->gameObject();
    plane->UI->SetActive(false);
    plane->FX = Hidden(ShapeObject("FX", t, Shape::Sphere, {0.0f, 1.0f, -6.0f}, {2.0f, 2.0f, 2.0f},
                                   Color(0.9f, 0.9f, 0.9f, 0.6f)));
    plane->PRA = Point("PRA", t, {0.0f, 2.0f, 0.0f})->AddComponent<eng::ParticleSystem>();
    // Without a router the plane gets no camera and the rover does not learn of the plane.
    if (shexian* router = hub->shexian.get()) {
        plane->cam = router->came;
        if (CameraRover* rover = router->cr.get()) rover->fj = plane;
    }
    // When instance is not set yet, the manager is searched for instead, so the link does not
    // depend on it having started.
    if (GameManager* manager = GameManager::instance.get())
        manager->fj = plane;
    else if (auto* found = eng::FindObjectOfType<GameManager>(true))
        found->fj = plane;

    // The offer pop-up.
    eng::GameObject* card = nullptr;
    guanbi* popUp = OfferPopUp("AirplaneOffer", parts, "A visitor!", &card);
    plane->UI2 = popUp->gameObject();
    eng::Transform* c = card->transform();
    Ink(Label("Text", c, {0.0f, 80.0f}, {500.0f, 50.0f}, "The manager brings the money on his sign", 24));
    // Made without a caption, which is passed to RewardButtonVariants below.
    eng::Button* take =
        ButtonBox("BtnReward", c, {-130.0f, -120.0f}, {240.0f, 90.0f}, "Img_ButtonGreen", "", 0);
    RewardButtonVariants(take, popUp, "Take it");
    take->onClick.AddListener([] {
        if (GameManager* manager = GameManager::instance.get()) manager->guanggao2("");
    });
    eng::Button* decline =
        ButtonBox("BtnDecline", c, {130.0f, -120.0f}, {240.0f, 90.0f}, "Img_ButtonBlue", "No thanks", 28);
    // Declining goes straight to the plane's own method, whereas taking the offer goes through
    // GameManager.
    eng::BindClick(decline, plane, &feiji::feijilikai);
}

void BuildSpeedBoost(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    eng::GameObject* host = eng::ui::CreateObject("jiasu", parts.world.canvas->transform());
    auto* boost = host->AddComponent<jiasu>();
    boost->sj = hub;
    GameManager* manager = GameManager::instance.get();
    if (!manager) manager = eng::FindObjectOfType<GameManager>(true);
    // This link is what the speed offer's hook reads when it pays out; without it that offer has
    // no boost to run.
    if (manager) manager->js = boost;
    // A pickup over each feeding robot of the first farm.
    if (::niu* farm = hub->niu.get())
        for (const eng::Ref<jiqiren>& ref : farm->jiqiren)
            if (jiqiren* robot = ref.get()) {
                // A child of the robot, so it moves with it, 2.6 above its origin. Empty entries
                // in the farm's list are skipped.
                eng::GameObject* pickup =
                    ShapeObject("shuiji", robot->transform(), Shape::Sphere, {0.0f, 2.6f, 0.0f},
                                {0.6f, 0.6f, 0.6f}, Color(0.2f, 0.85f, 1.0f, 1.0f));
                pickup->AddComponent<shuiji>();
            }
    eng::Button* offer = ButtonBox("BtnSpeedUp", parts.world.canvas->transform(), {290.0f, -180.0f},
                                   {150.0f, 90.0f}, "Img_ButtonGreen", "x2 speed", 28);
    offer->onClick.AddListener([] {
        if (GameManager* gm = GameManager::instance.get()) gm->guanggao8("");
    });
    UnderUpgradeScreen(offer, parts.world.canvas->transform());
}

// Lays a row of six stains in front of the first dairy farm and lists them with the farm. Without
// a farm the stains are still built, just not listed.
void BuildStains(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    ::niu* farm = hub->niu.get();
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::DairyFarm1);
    eng::GameObject* root = Point("Stains", hub->Scene.get(), place.center);
    constexpr int kSpots = 6;
    for (int i = 0; i < kSpots; ++i) {
        const std::string name = "wuzi" + std::to_string(i);
        // Gives -10, -6, -2, 2, 6 and 10, a row centred on the farm. Tap areas 2.4 wide at a
        // spacing of 4 leave gaps of 1.6, so neighbours do not overlap.
        const float x = -10.0f + 4.0f * static_cast<float>(i);
        // The first spot is also the router's first stain and carries the tutorial's finger.
        eng::GameObject* spot =
            TapTarget(i == 0 ? "wuzi2" : "wuzi1", root->transform(), {x, 0.1f, 9.0f}, {2.4f, 1.0f, 2.4f});
        // Five of the spots share the first argument passed to TapTarget; the new name, wuzi0 to
        // wuzi5, tells them apart.
        spot->SetName(name);
        auto* stain = spot->AddComponent<wuzi>();
        stain->wuzia = ShapeObject("Stain", spot->transform(), Shape::Cylinder, {}, {2.0f, 0.05f, 2.0f},
                                   Color(0.35f, 0.25f, 0.12f, 1.0f));
        stain->par = spot->AddComponent<eng::ParticleSystem>();
        if (i == 0) {
            stain->FNo = 1;
            stain->Finger = ShapeObject("Finger", spot->transform(), Shape::Capsule, {0.0f, 2.0f, 0.0f},
                                        {0.5f, 1.2f, 0.5f}, Color(1.0f, 0.85f, 0.7f, 1.0f));
            // An assignment, not an append: the router's list ends up holding this one stain,
            // while the farm's list below receives all six.
            if (shexian* router = hub->shexian.get()) router->wuzi = {stain};
        }
        if (farm) farm->wuzi.emplace_back(stain);
    }
}

// Puts money and a diamond on the ground, then builds the timed offers and the two pop-ups that
// pay out for such finds.
void BuildGroundPickups(HeadFactoryParts& parts) {
    shuju* hub = parts.hub.get();
    GameSceneManager* scene = GameSceneManager::Instance();
    if (!scene) scene = eng::FindObjectOfType<GameSceneManager>(true);
    MoneyGround_Manager* ground = scene ? scene->moneyGround_Manager.get() : nullptr;
    // The ground manager must exist before this call: everything below, the timed offers included,
    // is built only when it is found.
    if (!ground) return;
    struct Lying {
        HeadFactoryArea area;
        Vector3 offset;
        bool diamond;
    };
    // The last column picks the kind: the two false rows become money, the true row a diamond.
    static constexpr Lying kLying[] = {{HeadFactoryArea::DairyFarm2, {6.0f, 0.0f, 10.0f}, false},
                                       {HeadFactoryArea::Office, {-6.0f, 0.0f, 6.0f}, false},
                                       {HeadFactoryArea::Parking, {4.0f, 0.0f, -6.0f}, true}};
    for (const Lying& lying : kLying) {
        const Vector3 at = HeadFactoryLayoutPlace(lying.area).center + lying.offset;
        const char* tag = lying.diamond ? "Diamond_Ground" : "Money_Ground";
        // Raised by 0.5, half of the area's height of 1, so that the area stands on the ground
        // point instead of sinking into it.
        eng::GameObject* go =
            TapTarget(tag, hub->Scene.get(), at + Vector3{0.0f, 0.5f, 0.0f}, {1.6f, 1.0f, 1.6f});
        // Both kinds use this component; the tag, the shape and the manager's list it is added to
        // set them apart.
        auto* pickup = go->AddComponent<Money_Ground>();
        pickup->root = ShapeObject(
            "root", go->transform(), lying.diamond ? Shape::Sphere : Shape::Box, {}, {1.0f, 0.5f, 1.0f},
            lying.diamond ? Color(0.3f, 0.8f, 1.0f, 1.0f) : Color(0.3f, 0.75f, 0.3f, 1.0f));
        (lying.diamond ? ground->diamonds : ground->moneys).emplace_back(pickup);
    }

    // The timed offers with the Head Factory's own effects, and the two pickup offers.
    AdsCtrl* offers = BuildTimedOffers(parts.world.canvas.get());
    // Comes after BuildTimedOffers because it sets hooks on the returned object and looks up the
    // milk offer in it.
    HookHeadFactoryOffers(parts, offers);
    auto offerPopUp = [&](const char* name, const char* title) {
        eng::GameObject* card = nullptr;
        guanbi* popUp = OfferPopUp(name, parts, title, &card);
        eng::Text* amount =
            Bold(Ink(Label("Amount", card->transform(), {0.0f, 40.0f}, {400.0f, 70.0f}, "+0", 48)));
        eng::Button* take = ButtonBox("BtnReward", card->transform(), {0.0f, -120.0f}, {260.0f, 90.0f},
                                      "Img_ButtonGreen", "", 0);
        RewardButtonVariants(take, popUp, "Collect");
        eng::Button* close = ButtonBox("BtnClose", card->transform(), {240.0f, 190.0f}, {64.0f, 64.0f},
                                       "Img_ButtonClose", "X", 32);
        // The bindings below unpack by position. take and close have the same type, so swapping
        // them would still compile but would make the close button claim the reward.
        return std::tuple{popUp->gameObject(), amount, take, close};
    };
    {
        auto [panel, amount, take, close] = offerPopUp("GroundMoney", "Money on the ground");
        auto* offer = panel->AddComponent<Ads_SumofMoney>();
        eng::BindClick(close, offer, &Ads_SumofMoney::ClosePanel);
        offer->panel = panel;
        offer->txtAmount = amount;
        // Registered with the offers' controller, which is how other code gets from there to this
        // pop-up.
        offers->ads_SumofMoney = offer;
        eng::BindClick(take, offer, &Ads_SumofMoney::RewardBtnOnClick);
        // The book is looked up when the reward arrives, so it need not exist yet. The diamond
        // pop-up below has no such listener.
        offer->GetReward.Add(offer, [] {
            if (HandBookPanel* book = HandBookPanel::Instance()) book->CheckMoney_Ground();
        });
    }
    {
        auto [panel, amount, take, close] = offerPopUp("GroundDiamond", "A diamond on the ground");
        auto* offer = panel->AddComponent<Ads_SumofDiamond>();
        eng::BindClick(close, offer, &Ads_SumofDiamond::ClosePanel);
        offer->panel = panel;
        offer->txtAmount = amount;
        // The field shares its name with the class: after the arrow it means the field, elsewhere
        // in this block the type.
        offers->Ads_SumofDiamond = offer;
        eng::BindClick(take, offer, &Ads_SumofDiamond::RewardBtnOnClick);
    }
}

}  // namespace scenes
