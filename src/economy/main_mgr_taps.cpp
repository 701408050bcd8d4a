// The scene controller's touches: a short touch on a 3D object is a tap, dispatched by the object's tag; the
// press itself hides the guides' pointers. And the developer keys.

#include <cmath>

#include "economy/area_scene_components.h"
#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/chest_ctrl.h"
#include "economy/director.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/office_trigger.h"
#include "economy/shuju.h"
#include "economy/tap_tags.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "head_factory/milk/milk_car.h"
#include "head_factory_screens/money_ground.h"
#include "head_factory_screens/money_ground_manager.h"
#include "head_factory_screens/wuzi.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/novice_guide.h"
#include "meta_screens/prop.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/office/office.h"
#include "new_factory/office/vault_tip.h"
#include "new_factory/visitors/vip_vehicle.h"
#include "publisher/offers/ads_ctrl.h"
#include "screens/upgrade_panel.h"

namespace {

// Every raycast here, on press and on release, uses this one reach. OnTouchUp compares what the
// two casts hit, so different lengths could let the release find an object that the press missed.
constexpr float kTapRay = 500.0f;
// A touch that moved less than this share of the screen width is a tap.
constexpr float kTapShare = 0.01f;

// The ray of the camera manager's main camera through a screen position; false without a camera.
bool TapRay(eng::Vector3 position, eng::Ray& ray) {
    // Each step may come up empty: no manager, or a manager without a camera. On false the ray is
    // left as the caller declared it, so callers test the result before they cast.
    CameraMgr* cameras = CameraMgr::Instance();
    eng::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    if (!camera) return false;
    ray = camera->ScreenPointToRay(position);
    return true;
}

}  // namespace

// The pointers go away on the press itself, before it is known whether the touch becomes a tap or
// a drag, and also while CameraClickCtrl is off.
void MainMgr::Update() {
    if (eng::Input::GetMouseButtonDown(0)) {
        if (eng::GameObject* guide = taskGuide.get()) guide->SetActive(false);
        if (UpgradePanel* panel = UpgradePanel::Instance()) panel->HideTaskGuide();
        if (IsHasGuide())
            if (NoviceGuide* guide = NoviceGuide::Instance()) guide->CloseHandGuide();
        if (anyOnClickEvent.HasListeners()) anyOnClickEvent.Invoke();
    }
    DeveloperKeys();
}

// Stores the two things OnTouchUp compares against: where the touch began and which transform lay
// under it. The position is stored even with CameraClickCtrl off, so the distance is always
// measured from the current touch.
void MainMgr::OnTouchDown(eng::Vector3 position) {
    clickStartPosition = position;
    if (!CameraClickCtrl) return;
    eng::Ray ray;
    eng::RaycastHit hit;
    // A miss stores nothing. The cached item is then still empty, because OnTouchUp clears it at
    // the end of a touch, and an empty item blocks the dispatch on release.
    if (TapRay(position, ray) && eng::Physics::Raycast(ray, hit, kTapRay)) m_cCacheClickItem = hit.transform;
}

void MainMgr::OnTouchMove(eng::Vector3 position) {
    (void)position;
}

// Separates a tap from a drag by the straight distance between press and release. On a screen 1080
// wide the limit is 10.8: a move of 10 is a tap, a move of 11 is not. A finger that wanders off
// and returns to its start still counts as a tap.
void MainMgr::OnTouchUp(eng::Vector3 position) {
    const float moved = eng::Vector3::Distance(clickStartPosition, position);
    eng::Ray ray;
    if (CameraClickCtrl && moved < kTapShare * static_cast<float>(eng::Device::ScreenWidth()) &&
        TapRay(position, ray)) {
        eng::RaycastHit hit;
        // A collectible is taken even when something of another layer lies in front of it.
        Prop* prop = nullptr;
        // The mask limits this cast to the EXHIBITION layer. A Prop found this way needs no match
        // with the pressed item, unlike the objects in the branch below.
        if (eng::Physics::Raycast(ray, hit, kTapRay, eng::LayerMask::Bit(Layer::EXHIBITION)))
            prop = hit.gameObject->GetComponent<Prop>();
        // Without a Prop, an unmasked cast must hit the very transform that the press hit.
        // Pressing one object and releasing on its neighbour therefore does nothing, even within
        // the distance limit.
        if (prop) {
            prop->TriggerEffect();
        } else if (eng::Physics::Raycast(ray, hit, kTapRay) && m_cCacheClickItem &&
                   hit.transform == m_cCacheClickItem.get()) {
            DispatchTap(hit.gameObject, hit.collider);
        }
    }
    // Runs for drags and missed taps too. A leftover item could otherwise match a later release
    // whose own press hit nothing.
    m_cCacheClickItem.reset();
}

// The first matching tag decides and other tags are ignored. Some branches look for the component
// on the tapped object, others search its parents too, so moving a collider within its hierarchy
// can silence its tap. Each lookup tolerates a missing component.
void MainMgr::DispatchTap(eng::GameObject* target, eng::Collider* collider) {
    const std::string& tag = target->tag();
    // In the Head Factory its own router takes these; one tap acts once.
    if (data && TapTags::IsHeadFactoryRouterTag(tag)) return;

    if (tag == Tag::BUILIDNGAREA) {
        // The ids on the object's own BuildingTag win. Only without one are the area and building
        // id taken from the station above it in the hierarchy.
        if (auto* building = target->GetComponent<BuildingTag>())
            BUpgradeCtrl::Instance()->OnClickBuilding(building->areaType, building->buildingId);
        else if (auto* station = target->GetComponentInParent<BuildingBase>(true))
            BUpgradeCtrl::Instance()->OnClickBuilding(station->OwnerAreaType(), station->buildingID);
    } else if (tag == Tag::BUILIDNGUNLOCK) {
        if (auto* building = target->GetComponent<BuildingTag>())
            if (UpgradePanel* panel = UpgradePanel::Instance())
                panel->ShowBuildingUnlockPanel(building->areaType, building->buildingId);
    } else if (tag == Tag::VAULTTIP) {
        if (auto* jar = target->GetComponentInParent<VaultTip>(true)) jar->ClickGetTip();
    } else if (tag == Tag::DIRECTOR_COLLIDER) {
        if (auto* manager = target->GetComponentInParent<DirectorTag>(true)) manager->DirectorOnClick();
    } else if (tag == Tag::VIP_VEHICLE) {
        if (auto* vehicle = target->GetComponentInParent<VipVehicle>(true)) vehicle->OnClick();
    } else if (tag == Tag::Trash) {
        if (auto* spot = target->GetComponent<wuzi>()) spot->wuzhi2();
    } else if (tag == Tag::OfficeTrigger) {
        if (auto* trigger = target->GetComponent<OfficeTrigger>()) trigger->isClicked();
    } else if (tag == TapTags::MoneyGround || tag == TapTags::DiamondGround) {
        // Both pickup tags share this branch, and the flag picks the id field as well as the
        // panel. The id is stored before ShowPanel runs, so it is already set when the panel
        // opens.
        const bool money = tag == TapTags::MoneyGround;
        auto* pickup = collider ? collider->gameObject()->GetComponent<Money_Ground>() : nullptr;
        GameSceneManager* scene = GameSceneManager::Instance();
        if (MoneyGround_Manager* ground = scene ? scene->moneyGround_Manager.get() : nullptr;
            ground && pickup)
            (money ? ground->curId : ground->curDiamondId) = pickup->Id;
        if (AdsCtrl* offers = AdsCtrl::Instance()) {
            if (money && offers->ads_SumofMoney)
                offers->ads_SumofMoney->ShowPanel();
            else if (!money && offers->Ads_SumofDiamond)
                offers->Ads_SumofDiamond->ShowPanel();
        }
    } else if (tag == Tag::CAR_WAKE_UP) {
        // A tapped MilkTruck stands for its whole fleet: every live truck of the Office area's
        // first building gets NoLazyStatus. A MilkCar, in contrast, ends only its own idling.
        if (target->GetComponentInParent<MilkTruck>(true)) {
            BAreaBase* office = GetArea(BAreaType::Office);
            Office* building = office && !office->lstBuildings.empty()
                                   ? dynamic_cast<Office*>(office->lstBuildings.front().get())
                                   : nullptr;
            if (building)
                for (const eng::Ref<MilkTruck>& truck : building->lstMilkTrucks)
                    if (MilkTruck* live = truck.get()) live->NoLazyStatus();
        } else if (auto* car = target->GetComponent<MilkCar>()) {
            car->IdleEnd();
        }
    } else if (tag == Tag::FOODWORKSHOP) {
        BAreaBase* workshop = GetArea(BAreaType::Workshop);
        CameraMgr* camera = CameraMgr::Instance();
        if (!workshop || !camera) return;
        // These are starting values for the guide position call, whose result is not checked. They
        // stay in force if the call leaves them alone.
        eng::Vector3 position = eng::Vector3::zero;
        float size = 20.0f;
        workshop->TryGetUpgradeGuidePos(MCType::None, position, size);
        // The panel opens from the callback handed to the camera move. It is looked up when the
        // callback runs, not captured now, so a panel that is gone by then is simply skipped.
        camera->CameraMoveView(position, size, 0.3f, [] {
            if (FoodWorkshopPanel* panel = FoodWorkshopPanel::Instance()) panel->ShowPanel();
        });
    }
}

void MainMgr::DeveloperKeys() {
    using eng::KeyCode;
    // The three keys set fixed time scales and do not multiply the current one, so A returns to
    // normal speed after S or D.
    if (eng::Input::GetKeyDown(KeyCode::A)) eng::Time::SetTimeScale(1.0f);
    if (eng::Input::GetKeyDown(KeyCode::S)) eng::Time::SetTimeScale(3.0f);
    if (eng::Input::GetKeyDown(KeyCode::D)) eng::Time::SetTimeScale(5.0f);
    if (eng::Input::GetKeyDown(KeyCode::Alpha1))
        ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Free), {});
    if (eng::Input::GetKeyDown(KeyCode::Alpha2))
        ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Rare), {});
    if (eng::Input::GetKeyDown(KeyCode::Alpha3))
        ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Epic), {});
    // These grants go through AddRescoure like other income, so they are saved, shown and recorded
    // under the channel "developer".
    if (eng::Input::GetKeyDown(KeyCode::Alpha9)) AddRescoure(1.0f, ResourcesType::Coin, "developer");
    if (eng::Input::GetKeyDown(KeyCode::Alpha8)) AddRescoure(1.0f, ResourcesType::Diamond, "developer");
    if (eng::Input::GetKeyDown(KeyCode::Alpha7)) AddRescoure(1000.0f, ResourcesType::Money, "developer");
}
