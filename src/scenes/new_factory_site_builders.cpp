/*
 * Builds three separate stations on their own pads: the generator room, the vault and the VIP pad.
 * Each builder makes an area object through AreaRoot, hangs its building or vehicle under it and
 * fills in the component's references, with many parts left hidden at the start.
 * BuildNewFactorySite runs the three in turn, and none of them uses what another has built. The
 * VIP pad alone reaches beyond its pad, since it registers a vehicle template and makes sure the
 * scene has a VIP-cash offer.
 */
#include "scenes/new_factory_site_builders.h"

#include <string>

#include "economy/path_cell.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "framework/game_constants.h"
#include "new_factory/office/generator_area.h"
#include "new_factory/office/generator_room.h"
#include "new_factory/office/vault.h"
#include "new_factory/office/vault_tip.h"
#include "new_factory/visitors/vip_vehicle.h"
#include "publisher/offers/ads_ctrl.h"
#include "scenes/head_factory_pop_ups.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

// Neither state has a transition and there are no parameters, so the animator leaves Idle only
// when code plays Move directly.
constexpr const char* kVehicleController = R"({"name": "VipVehicle",
 "layers": [{"name": "Base Layer", "defaultState": "Idle",
   "states": [{"name": "Idle", "length": 1.0, "loop": true}, {"name": "Move", "length": 1.0, "loop": true}]}]})";

// Idle leads only to Walk, and Walk and Dance lead to each other, so the triggers have to come as
// walk, dance, walk. There is no way from Idle straight to Dance and none back to Idle.
constexpr const char* kVipFigureController = R"({"name": "VipManager",
 "parameters": [{"name": "walk", "type": "Trigger"}, {"name": "dance", "type": "Trigger"}],
 "layers": [{"name": "Base Layer", "defaultState": "Idle",
   "states": [{"name": "Idle", "length": 1.0, "loop": true,
               "transitions": [{"to": "Walk", "conditions": [{"parameter": "walk", "mode": "If"}]}]},
              {"name": "Walk", "length": 0.8, "loop": true,
               "transitions": [{"to": "Dance", "conditions": [{"parameter": "dance", "mode": "If"}]}]},
              {"name": "Dance", "length": 1.2, "loop": true,
               "transitions": [{"to": "Walk", "conditions": [{"parameter": "walk", "mode": "If"}]}]}]}]})";

// Where the VIP vehicle comes from and goes to, above the pad, and how high it flies.
constexpr float kFlightHeight = 12.0f;
// Offsets from the pad's centre, used as local route points. The two are opposite in x and z, so
// the vehicle crosses the pad and leaves on the far side.
const Vector3 kFromPad(-14.0f, kFlightHeight, 10.0f);
const Vector3 kAwayFromPad(14.0f, kFlightHeight, -10.0f);

// Without a scene root the area is created with no parent. Its position is the site's centre in
// the layout, so whatever is hung under it can be placed by offsets from the pad.
eng::GameObject* AreaRoot(NewFactoryParts& parts, const char* name, NewFactorySite site) {
    eng::GameObject* areaObject =
        eng::GameObject::Create(name, parts.root ? parts.root->transform() : nullptr);
    areaObject->transform()->SetPosition(NewFactoryLayoutPlace(site).center);
    return areaObject;
}

// A generator room model of building level `level` (1 up): a longer battery row and a larger alternator each
// level.
GeneratorRoomLvMsg* GeneratorModel(eng::Transform* parent, int level) {
    // Level 1 adds nothing and gets the base sizes. Level 3 has grow 2: a floor 6.0 wide and an
    // alternator 1.8 across and 2.2 tall.
    const float grow = static_cast<float>(level - 1);
    eng::GameObject* model = Point(("Room" + std::to_string(level)).c_str(), parent, {});
    auto* room = model->AddComponent<GeneratorRoomLvMsg>();
    ShapeObject("Floor", model->transform(), Shape::Box, {0.0f, 0.1f, 0.0f}, {5.6f + 0.2f * grow, 0.2f, 5.6f},
                Color(0.55f - 0.03f * grow, 0.42f, 0.32f, 1.0f));
    eng::GameObject* alternator = ShapeObject(
        "Alternator", model->transform(), Shape::Cylinder, {-1.4f, 1.0f, 0.0f},
        {1.4f + 0.2f * grow, 1.8f + 0.2f * grow, 1.4f + 0.2f * grow}, Color(0.35f, 0.4f, 0.5f, 1.0f));
    room->generator = alternator->transform();
    eng::GameObject* row = Point("Batterys", model->transform(), {1.6f, 0.0f, -2.45f});
    // The row starts at z -2.45 and steps by 0.7, which puts battery 3 at -0.35. The number built
    // is the same at each level, and they all start hidden.
    for (int i = 0; i < kNewGeneratorBatteries; ++i) {
        eng::GameObject* battery = ShapeObject(("Battery" + std::to_string(i)).c_str(), row->transform(),
                                               Shape::Box, {0.0f, 0.45f, 0.7f * static_cast<float>(i)},
                                               {0.9f, 0.9f, 0.5f}, Color(0.3f, 0.8f, 0.4f, 1.0f));
        battery->SetActive(false);
    }
    room->batterys = row->transform();
    model->SetActive(level == 1);
    return room;
}

// The VIP vehicle: a flying body whose tap target and landing lights show while landed, its manager figure
// with the marks it dances at and walks back to, an emoji bubble and its flight sound.
eng::GameObject* VipVehicleObject() {
    // Created without a parent because this is the factory behind the vehicle template;
    // BuildVipPad places the instance on the pad. The tap target starts inactive, so a fresh
    // vehicle cannot be tapped.
    eng::GameObject* go = eng::GameObject::Create("VipVehicle");
    auto* vehicle = go->AddComponent<VipVehicle>();
    vehicle->moveSpeed = 9.0f;
    vehicle->actorAnima = Animated(go, eng::AnimatorController::FromJson(kVehicleController, "VipVehicle"));
    ShapeObject("Body", go->transform(), Shape::Capsule, {0.0f, 1.0f, 0.0f}, {2.4f, 1.2f, 4.0f},
                Color(0.15f, 0.15f, 0.2f, 1.0f));
    ShapeObject("Stripe", go->transform(), Shape::Box, {0.0f, 1.3f, 0.0f}, {2.5f, 0.25f, 3.2f},
                Color(0.95f, 0.78f, 0.2f, 1.0f));
    eng::GameObject* tap =
        TapTarget(Tag::VIP_VEHICLE.c_str(), go->transform(), {0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 4.5f});
    tap->SetActive(false);
    vehicle->clickArea = tap;
    eng::GameObject* lights = ShapeObject("LandingFx", go->transform(), Shape::Cylinder, {0.0f, 0.05f, 0.0f},
                                          {4.6f, 0.05f, 4.6f}, Color(0.95f, 0.9f, 0.4f, 0.6f));
    lights->SetActive(false);
    vehicle->landingFx = lights;

    // The order matters because the list tells the marks apart only by index: the dance mark is
    // entry 0, the door mark entry 1. The door mark is also where the figure starts. Both are
    // children of the vehicle and move with it.
    vehicle->managerTrans.emplace_back(Point("DanceMark", go->transform(), {2.6f, 0.0f, -1.2f})->transform());
    vehicle->managerTrans.emplace_back(Point("DoorMark", go->transform(), {1.0f, 0.0f, 0.0f})->transform());
    eng::GameObject* figure =
        WorkerFigure("Manager", go->transform(), {1.0f, 0.0f, 0.0f}, Color(0.9f, 0.3f, 0.5f, 1.0f));
    Animated(Point("Rig", figure->transform(), {}),
             eng::AnimatorController::FromJson(kVipFigureController, "VipManager"));
    figure->SetActive(false);
    vehicle->manager = figure;
    vehicle->emojiTrans = figure->transform();
    eng::GameObject* bubble = ShapeObject("Emoji", go->transform(), Shape::Sphere, {1.0f, 3.0f, 0.0f},
                                          {0.7f, 0.7f, 0.7f}, Color(1.0f, 0.85f, 0.3f, 1.0f));
    bubble->SetActive(false);
    vehicle->emoji = bubble;
    vehicle->audioSource = go->AddComponent<eng::AudioSource>();
    return go;
}

// The points are local to the parent, which ties the route to the pad, and the order of the
// arguments is the order of the cells in the list.
PathCellList Route(const char* name, eng::Transform* parent, std::initializer_list<Vector3> points) {
    eng::GameObject* root = Point(name, parent, {});
    PathCellList route;
    int i = 0;
    for (const Vector3& at : points) {
        auto* cell =
            Point(("Point" + std::to_string(i++)).c_str(), root->transform(), at)->AddComponent<PathCell>();
        route.emplace_back(cell);
    }
    return route;
}

// The VIP-cash offer with its display button, for a scene whose offer controller has none.
AdsItems* VipOffer(NewFactoryParts& parts) {
    // Three cases: the offer exists and is returned as it is; a controller exists without it, and
    // the offer is added to that one; or there is no controller, and one is created first. The
    // early return keeps a scene that already has the offer from getting a second one.
    AdsCtrl* offers = eng::FindObjectOfType<AdsCtrl>(true);
    if (offers)
        if (AdsEfficient* offer = offers->GetAdsItem(ADSTag::Ads_VIPCash)) return offer;
    eng::Transform* canvas = parts.world.canvas ? parts.world.canvas->transform() : nullptr;
    if (!offers) offers = eng::ui::CreateObject("AdsCtrl", canvas)->AddComponent<AdsCtrl>();
    eng::GameObject* host = eng::ui::CreateObject("Ads_VIPCash", offers->transform());
    auto* offer = host->AddComponent<AdsEfficient>();
    offer->Ads_tag = ADSTag::Ads_VIPCash;
    offer->DataId = static_cast<int>(ADSTag::Ads_VIPCash);
    eng::Button* button =
        ButtonBox("Btn_Show", canvas, {-300.0f, 200.0f}, {120.0f, 120.0f}, "Img_ButtonGreen", "VIP", 30);
    button->gameObject()->SetActive(false);
    // The cast gives BindClick an object of the same class as the member function
    // &AdsItems::PanelShow.
    eng::BindClick(button, static_cast<AdsItems*>(offer), &AdsItems::PanelShow);
    offer->Btn_Show = button->gameObject();
    offers->adsEfficients.emplace_back(offer);
    return offer;
}

}  // namespace

void BuildNewGeneratorRoom(NewFactoryParts& parts) {
    eng::GameObject* areaObject = AreaRoot(parts, "GeneratorArea", NewFactorySite::Generator);
    auto* area = areaObject->AddComponent<GeneratorArea>();
    eng::GameObject* root = eng::GameObject::Create("GeneratorRoom", areaObject->transform());
    auto* room = root->AddComponent<GeneratorRoom>();
    room->cameraCenter = Point("CameraCenter", root->transform(), {})->transform();
    // Hung on the room's root and not on a level model, so it does not depend on which level is
    // shown.
    TapTarget(Tag::BUILIDNGAREA.c_str(), root->transform(), {0.0f, 1.5f, 0.0f}, {6.5f, 3.0f, 6.5f});
    for (int level = 1; level <= kNewGeneratorRooms; ++level)
        room->lstLvMsg.emplace_back(GeneratorModel(root->transform(), level));
    area->lstBuildings.emplace_back(room);
}

void BuildNewVault(NewFactoryParts& parts) {
    eng::GameObject* areaObject = AreaRoot(parts, "VaultArea", NewFactorySite::Vault);
    auto* area = areaObject->AddComponent<Curdworks::VaultArea>();
    eng::GameObject* root = eng::GameObject::Create("Vault", areaObject->transform());
    auto* vault = root->AddComponent<Vault>();
    vault->cameraCenter = Point("CameraCenter", root->transform(), {})->transform();
    // A tap on the built vault opens its upgrade screen; on the lock cover, its unlock card.
    eng::GameObject* built = Point("Built", root->transform(), {});
    // Under Built, so it is off while the vault is locked; the unlock target below hangs on the
    // cover in the same way. Showing one object and hiding the other swaps what a tap does.
    TapTarget(Tag::BUILIDNGAREA.c_str(), built->transform(), {0.0f, 1.2f, 0.4f}, {3.6f, 2.4f, 3.0f});
    vault->normal = built;
    eng::GameObject* cover = ShapeObject("Locked", root->transform(), Shape::Box, {0.0f, 0.3f, 0.0f},
                                         {3.4f, 0.6f, 3.4f}, Color(0.45f, 0.45f, 0.5f, 1.0f));
    UnlockTapTarget(cover->transform(), {0.0f, 0.9f, 0.4f}, {3.8f, 2.6f, 3.2f}, BAreaType::Vault,
                    kNewVaultBuildingId);
    vault->lockMask = cover;
    // Locked until the save says otherwise (the vault applies its unlock when it starts).
    built->SetActive(false);
    for (int level = 0; level < kNewVaultRooms; ++level) {
        // Levels count from 0 here, unlike the generator's. The centre rises 0.1 for each 0.2 of
        // height, which keeps the base on the ground: at level 2 the model is 2.4 tall with its
        // centre at y 1.2, so its bottom is at 0.
        const float grow = static_cast<float>(level);
        eng::GameObject* model =
            ShapeObject(("Room" + std::to_string(level + 1)).c_str(), built->transform(), Shape::Box,
                        {0.0f, 1.0f + 0.1f * grow, 0.4f}, {2.6f + 0.2f * grow, 2.0f + 0.2f * grow, 2.4f},
                        Color(0.6f + 0.07f * grow, 0.5f + 0.05f * grow, 0.2f, 1.0f));
        model->SetActive(level == 0);
        vault->lstRoomModels.emplace_back(model);
    }
    // The jar in front, towards the camera.
    eng::GameObject* jarRoot = Point("VaultTip", built->transform(), {0.0f, 0.0f, -1.5f});
    // The tip sits on the jar's parent, so hiding the jar does not switch the component off. The
    // money effect hangs there too and can show without the jar.
    auto* tip = jarRoot->AddComponent<VaultTip>();
    eng::GameObject* jar = ShapeObject("Jar", jarRoot->transform(), Shape::Cylinder, {0.0f, 0.5f, 0.0f},
                                       {0.8f, 1.0f, 0.8f}, Color(0.98f, 0.9f, 0.35f, 1.0f));
    TapTarget(Tag::VAULTTIP.c_str(), jar->transform(), Vector3::zero, {1.2f, 1.4f, 1.2f});
    jar->SetActive(false);
    tip->model = jar;
    tip->moneyFx =
        Point("MoneyFx", jarRoot->transform(), {0.0f, 1.2f, 0.0f})->AddComponent<eng::ParticleSystem>();
    vault->vaultTip = tip;
    area->lstBuildings.emplace_back(vault);
}

void BuildVipPad(NewFactoryParts& parts) {
    // Register has to come before Find, which looks the template up by the same key. The manager
    // keeps the template and also gets one vehicle made from it straight away.
    eng::Templates::Register(kVipVehicleTemplate, [] { return VipVehicleObject(); });
    eng::GameObject* padRoot = AreaRoot(parts, "VipMgr", NewFactorySite::VipPad);
    auto* mgr = padRoot->AddComponent<VipMgr>();
    mgr->vipTemplate = eng::Templates::Find(kVipVehicleTemplate);
    eng::GameObject* vehicle = eng::Instantiate(mgr->vipTemplate, padRoot->transform());
    mgr->vip = vehicle ? vehicle->GetComponent<VipVehicle>() : nullptr;
    // In over the farms' side, down onto the pad; out and up the other way.
    mgr->lstEnter = Route("Enter", padRoot->transform(),
                          {kFromPad,
                           kFromPad * 0.5f + Vector3(0.0f, kFlightHeight * 0.5f, 0.0f),
                           {0.0f, 3.0f, 0.0f},
                           Vector3::zero});
    // The way out climbs steadily, from 3 above the pad to (7, 6, -5) and then (14, 12, -10). The
    // way in differs: its second point is (-7, 12, 5), still at full height, before the descent to
    // 3 and then the pad.
    mgr->lstLeave =
        Route("Leave", padRoot->transform(), {{0.0f, 3.0f, 0.0f}, kAwayFromPad * 0.5f, kAwayFromPad});
    // Called for its effect only; the returned offer is not needed here.
    VipOffer(parts);
}

void BuildNewFactorySite(NewFactoryParts& parts) {
    BuildNewGeneratorRoom(parts);
    BuildNewVault(parts);
    BuildVipPad(parts);
}

}  // namespace scenes
