/*
 * Turns a press and release of the pointer into one action in the scene. Update decides whether
 * the release counts as a tap, Dispatch casts the rays and looks up the hit object's tag in the
 * route table, and Act carries out the row it found. The weiyi methods and the scene buttons skip
 * the ray and use the panel and camera helpers directly. These steps share the flag kaiguan: a
 * press sets it, and a drag, an open panel or a collectible in front clears it.
 */
#include "economy/shexian.h"

#include <algorithm>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/office_trigger.h"
#include "economy/shuju.h"
#include "economy/tap_tags.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "framework/boot/game_manager.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "framework/game_constants.h"
#include "head_factory/milk/milk_car.h"
#include "head_factory/office/jinku.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/money_ground.h"
#include "head_factory_screens/money_ground_manager.h"
#include "head_factory_screens/wuzi.h"
#include "meta_screens/municipal_panel.h"
#include "new_factory/visitors/vip_vehicle.h"
#include "publisher/offers/ads_ctrl.h"
#include "screens/tasks_panel.h"
#include "screens/upgrade_panel.h"

// One row of the tag table.
struct shexian::Route {
    enum class Kind {
        // BUpgradeCtrl.OnClickBuilding, the panel becomes the hub's open panel, the camera to the view.
        Building,
        // The stirring panel slides in, becomes the open panel, the camera to the view.
        Stirring,
        Vault,
        Office,
        GroundMoney,
        // Only the camera to the view.
        View,
        TappedStain,
        FirstStain,
        TastingUnlock,
        Director,
        Vip,
        OfficeVehicle,
    };
    std::string_view tag;
    Kind kind;
    BAreaType area = BAreaType::Default;
    int building = 0;
    // A pointer to member, because the one static table serves every router: Act reads the panel
    // from the router that was tapped. Rows without a panel leave it null, and their cases must
    // not dereference it.
    eng::Ref<eng::GameObject> shexian::*panel = nullptr;
    int view = 0;
};

const std::vector<shexian::Route>& shexian::Routes() {
    using K = Route::Kind;
    // Building and Stirring rows need a panel, since Act dereferences the member pointer without a
    // test. As an example, a tap on "mujuUI2" passes Processing and 22 to the upgrade controller,
    // makes muju2 the open panel and sends the camera to view 41.
    static const std::vector<Route> table = {
        {"niuUI", K::Building, BAreaType::Dairy, 11, &shexian::nainiu, 1},
        {"niuUI2", K::Building, BAreaType::Dairy, 12, &shexian::nainiu2, 111},
        {"tongUI", K::Building, BAreaType::Storage, 111, &shexian::gongchangtong, 2},
        {"jiaobanUI", K::Stirring, BAreaType::Default, 0, &shexian::jiaoban, 3},
        {"mujuUI", K::Building, BAreaType::Processing, 21, &shexian::muju, 4},
        {"mujuUI2", K::Building, BAreaType::Processing, 22, &shexian::muju2, 41},
        {"mujuUI3", K::Building, BAreaType::Processing, 23, &shexian::muju3, 42},
        {"yanshuiUI", K::Building, BAreaType::Soaking, 31, &shexian::yanshui, 5},
        {"yanshuiUI2", K::Building, BAreaType::Soaking, 32, &shexian::yanshui2, 51},
        {"liangganUI", K::Building, BAreaType::Ripening, 41, &shexian::lianggan, 6},
        {"liushuixianUI", K::Building, BAreaType::Packing, 101, &shexian::liushuixian, 7},
        {"jinku2", K::Building, BAreaType::Vault, 61, &shexian::jinku2, 14},
        {"jinku", K::Vault},
        {"bangongshi", K::Office, BAreaType::Office, 81, nullptr, 9},
        {"pinchang", K::Building, BAreaType::Tasting, 91, &shexian::pinchang, 13},
        {TapTags::MoneyGround, K::GroundMoney},
        {"feiji", K::View, BAreaType::Default, 0, nullptr, 12},
        {Tag::Trash, K::TappedStain},
        {"wuzi2", K::FirstStain},
        {"fadianshi", K::Building, BAreaType::Generator, 71, &shexian::fadianshi, 15},
        {"tingche", K::Building, BAreaType::Parking, 51, &shexian::tingche, 16},
        {"jiesuopinchang", K::TastingUnlock, BAreaType::Default, 0, &shexian::jiesuopinchang, 0},
        {Tag::DIRECTOR_COLLIDER, K::Director},
        {Tag::VIP_VEHICLE, K::Vip},
        {Tag::OfficeTrigger, K::OfficeVehicle},
    };
    return table;
}

const std::vector<std::string_view>& shexian::Tags() {
    // Built from the table on the first call, so a new row shows up here without a second edit.
    static const std::vector<std::string_view> tags = [] {
        std::vector<std::string_view> list;
        for (const Route& route : Routes()) list.push_back(route.tag);
        return list;
    }();
    return tags;
}

// ---- the frame ----

void shexian::Update() {
    MainMgr* main = MainMgr::Instance();
    // This return also skips the press below, so a press made while taps are blocked neither arms
    // a tap nor moves first.
    if (!CanClick || (main && main->m_GuideLimit)) return;

    if (eng::Input::GetMouseButtonUp(0)) {
        second = eng::Input::mousePosition();
        // Only the two end points are measured, and the limit itself still counts: with a
        // threshold of 8, a press at (100, 100) and a release at (108, 100) is a tap, a release at
        // (109, 100) is not.
        if (eng::Vector3::Distance(first, second) > threshold) kaiguan = false;
        const CameraControl* gate = came.get();
        // A missing camera gate or controller counts as closed, so no tap gets through without
        // both.
        if (kaiguan && kaiguan2 && gate && gate->isCameraCtrl && main && main->CameraClickCtrl) {
            if (IsPointerOverUIObject()) return;
            Dispatch();
        }
    }

    if (eng::Input::GetMouseButtonDown(0)) {
        kaiguan = true;
        first = eng::Input::mousePosition();
        // Panels are checked at the press, while one that this same click will close is still
        // open. At the release it may be gone, and the click would go through to the building
        // behind it.
        if (AnyPanelOpen()) kaiguan = false;
    }
}

bool shexian::AnyPanelOpen() const {
    // A panel that is switched on under an inactive parent is not visible, so it does not block
    // taps.
    for (const eng::Ref<eng::GameObject>* panel :
         {&nainiu, &gongchangtong, &jiaoban, &muju, &yanshui, &lianggan, &liushuixian})
        if (const eng::GameObject* go = panel->get(); go && go->activeInHierarchy()) return true;
    return TasksPanel::IsShow || MunicipalPanel::IsShow;
}

void shexian::ReopenTapGate() {
    // The gate is reached from the hub through its router; a null at any link ends the call
    // quietly, so callers need no checks of their own.
    const shuju* hub = shuju::instance.get();
    const shexian* router = hub ? hub->shexian.get() : nullptr;
    if (CameraControl* gate = router ? router->came.get() : nullptr) gate->kaishi();
}

bool shexian::IsPointerOverUIObject() const {
    const eng::EventSystem* events = eng::EventSystem::current();
    // Without an event system no interface can be under the pointer, and the tap goes on to the
    // scene.
    if (!events) return false;
    const eng::Vector3 pointer = eng::Input::mousePosition();
    return !events->RaycastAll(eng::Vector2(pointer.x, pointer.y)).empty();
}

void shexian::Dispatch() {
    // Set before the rays are cast, so a tap that hits nothing sets it too.
    if (GameManager* game = GameManager::instance.get()) game->m_bIsUnFollow = true;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    ray = camera->ScreenPointToRay(eng::Input::mousePosition());

    eng::RaycastHit found;
    // A collectible in front is the scene controller's to claim; here the tap ends with it.
    if (eng::Physics::Raycast(ray, found, kPropsDistance, eng::LayerMask::Bit(kPropsLayer))) {
        kaiguan = false;
        return;
    }
    if (!eng::Physics::Raycast(ray, found) || !found.gameObject) return;
    hit = found;
    // Trucks are tested before the table, so a collider with a MilkCar never reaches the tag
    // routes, whatever its tag is.
    if (auto* truck = found.collider->GetComponent<MilkCar>()) {
        kaiguan = false;
        // A truck's target tagged "CarWakeUp" is woken by the scene controller.
        if (!TapTags::IsControllerOnlyTag(found.gameObject->tag())) truck->IdleEnd();
    } else {
        for (const Route& route : Routes()) {
            if (!found.gameObject->CompareTag(route.tag)) continue;
            Act(route);
            // The first matching row ends the search. Going on would also touch the target again
            // after Act, which may have changed it.
            break;
        }
    }
    // Act reads the target and collider from hit; clearing it afterwards keeps a later read from
    // finding an object of a finished tap.
    hit = eng::RaycastHit{};
}

void shexian::Act(const Route& route) {
    using K = Route::Kind;
    MainMgr* main = MainMgr::Instance();
    eng::GameObject* target = hit.gameObject;
    switch (route.kind) {
        case K::Building:
            if (route.tag == "mujuUI") {
                const eng::Transform* parent = target->transform()->parent();
                eng::Log::Info(parent ? parent->gameObject()->name() : std::string());
            }
            BUpgradeCtrl::Instance()->OnClickBuilding(route.area, route.building);
            // OpenPanel only records the panel in the hub; unlike ShowPanel it does not activate
            // it.
            OpenPanel(this->*route.panel);
            Jump(route.view);
            break;
        case K::Stirring:
            // The popup on the panel does the showing. If it is missing, the panel is still
            // recorded and the camera still moves.
            if (eng::GameObject* panel = (this->*route.panel).get())
                if (auto* popup = panel->GetComponent<::guanbi>()) popup->ShowPlaneMove();
            OpenPanel(this->*route.panel);
            Jump(route.view);
            break;
        case K::Vault:
            if (::jinku* vault = jinku.get()) vault->jiaqian();
            break;
        case K::Office:
            BUpgradeCtrl::Instance()->OnClickOffice(route.area, route.building);
            // Only the office row stops camera dragging, and nothing in this router turns it on
            // again.
            if (main) main->CameraDragCtrl = false;
            Jump(route.view);
            if (::guanbi* popup = g.get()) popup->shengji();
            break;
        case K::GroundMoney: {
            auto* pickup = hit.collider->GetComponent<Money_Ground>();
            GameSceneManager* scene = GameSceneManager::Instance();
            MoneyGround_Manager* pickups = scene ? scene->moneyGround_Manager.get() : nullptr;
            if (!pickup || !pickups) {
                eng::Log::Warning(
                    "shexian: a tap on money lying on the ground without its pickup or manager");
                break;
            }
            // ShowPanel takes no argument, so the tapped pickup has to be named in curId before
            // the offer opens.
            pickups->curId = pickup->Id;
            AdsCtrl* offers = AdsCtrl::Instance();
            if (Ads_SumofMoney* offer = offers ? offers->ads_SumofMoney.get() : nullptr) offer->ShowPanel();
            break;
        }
        case K::View:
            Jump(route.view);
            break;
        case K::TappedStain:
            // A collider without the component stores null here, so the spot of an earlier tap is
            // not used again.
            wuzia = hit.collider->GetComponent<::wuzi>();
            if (::wuzi* spot = wuzia.get()) spot->wuzhi2();
            break;
        case K::FirstStain:
            // Acts on entry 0 of the list, whichever object with this tag was hit.
            if (!wuzi.empty())
                if (::wuzi* spot = wuzi.front().get()) spot->wuzhi2();
            break;
        case K::TastingUnlock:
            if (eng::GameObject* panel = (this->*route.panel).get())
                if (auto* popup = panel->GetComponent<::guanbi>()) popup->ShowPlaneBig();
            break;
        case K::Director:
            // The tagged collider may be a child of the director's object, so the handler is
            // searched for up through the parents; the visitor vehicle below works the same way.
            if (auto* manager = target->GetComponentInParent<DirectorTag>()) manager->DirectorOnClick();
            break;
        case K::Vip:
            if (auto* vehicle = target->GetComponentInParent<VipVehicle>()) vehicle->OnClick();
            break;
        case K::OfficeVehicle:
            if (auto* trigger = hit.collider->GetComponent<OfficeTrigger>())
                if (UpgradePanel* screen = UpgradePanel::Instance())
                    screen->JumpToDesArea(static_cast<int>(trigger->offcieItemTag), true);
            break;
    }
}

void shexian::Jump(int view) {
    CameraRover* rover = cr.get();
    if (!rover) return;
    // The view must be written before the routine starts, because StartRoutine is given only the
    // routine and not the view.
    rover->aa = view;
    rover->StartRoutine(CameraRover::kMainJump);
}

void shexian::OpenPanel(const eng::Ref<eng::GameObject>& panel) {
    // An unset panel is recorded as well and replaces the previous one.
    if (shuju* hub = shuju::instance.get()) hub->NowBuildingUI = panel;
}

void shexian::ShowPanel(const eng::Ref<eng::GameObject>& panel) {
    if (eng::GameObject* go = panel.get()) go->SetActive(true);
    OpenPanel(panel);
}

// ---- camera jumps of the task book ----

void shexian::weiyi1() {
    // Shows the panel itself instead of going through the upgrade controller as a tap does. The
    // view numbers of these jumps repeat those of the table, here 1 as for "niuUI", so a changed
    // view has to be changed in both places.
    ShowPanel(nainiu);
    Jump(1);
}
void shexian::weiyi2() {
    ShowPanel(muju);
    Jump(4);
}
void shexian::weiyi3() {
    ShowPanel(yanshui);
    Jump(5);
}
void shexian::weiyi4() {
    ShowPanel(lianggan);
    Jump(6);
}
void shexian::weiyi5() {
    ShowPanel(bangongshi);
    Jump(9);
    if (::guanbi* popup = g.get()) popup->shengji();
}
void shexian::weiyi6() {
    weiyi5();
}
// The office jump with one more step: weiyi5 shows the panel, moves the camera and calls shengji,
// and only then does jingli run.
void shexian::weiyi51() {
    weiyi5();
    if (::guanbi* popup = guanbi.get()) popup->jingli();
}
// From here to weiyi12 the panel is shown and recorded, but the camera stays where it is.
void shexian::weiyi7() {
    ShowPanel(liushuixian);
}
void shexian::weiyi8() {
    ShowPanel(gongchangtong);
}
void shexian::weiyi9() {
    ShowPanel(fadianshi);
}
void shexian::weiyi10() {
    ShowPanel(jinku2);
}
void shexian::weiyi11() {
    ShowPanel(tingche);
}
void shexian::weiyi12() {
    ShowPanel(pinchang);
}

// ---- scene buttons ----

void shexian::guanbiniuUI() {
    if (eng::GameObject* panel = nainiu.get()) panel->SetActive(false);
}

void shexian::jingli() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    if (!shezhi.empty())
        if (eng::GameObject* panel = shezhi.front().get())
            if (auto* popup = panel->GetComponent<::guanbi>()) popup->ShowPlaneBig();
    // Without this, the release of the click on the button could still count as a tap on the scene
    // below.
    kaiguan = false;
}

void shexian::renwudakai() {
    if (eng::GameObject* panel = renwu.get()) panel->SetActive(true);
}

// Views 17 to 19 have no row in the tag table and are reached only through these buttons.
void shexian::GotoLookMilkCar1() {
    Jump(17);
}
void shexian::GotoLookMilkCar2() {
    Jump(18);
}
void shexian::GotoLookMilkCars() {
    Jump(19);
}
// View 15 is also the view of the "fadianshi" row.
void shexian::GotoLookPower() {
    Jump(15);
}
