/*
 * Plays a scripted opening in world 1 and then hands over to the novice guide. Start resets the
 * world and arranges the scene; after that Update adds the frame's time and RunStep acts on cishu,
 * doing a step's one-time work on its first frame and comparing time with delays on later ones. A
 * step ends through jindu, called by the continue control, or through AdvanceBySelf, and both
 * clear time and changeForOnce for the next one. HandOver sets baocun1 to 1, which stops Update.
 */
#include "head_factory_screens/yindao.h"

#include <cstddef>

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "framework/audio/audio_mgr.h"
#include "framework/boot/game_manager.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/dairy_farm_base.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "head_factory/shown.h"
#include "head_factory_screens/feiji.h"
#include "meta_screens/novice_guide.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/upgrade_panel.h"

namespace {

using Objects = std::vector<eng::Ref<eng::GameObject>>;

constexpr const char* kEvent = "NewbieGuide";
constexpr const char* kLedgerSource = "yindao";
// The opening stage's camera renders every layer but the last once the stage has settled.
constexpr std::uint32_t kStageCullingMask = 2147483647u;
constexpr int kFirstCows = 110101;
constexpr int kMilkTrucks = 810201;
constexpr int kFirstDairyFarm = 11;
constexpr int kOfficeBuilding = 81;
constexpr int kPressLine1 = 21;
// The factory tank's slot the first truck opens.
constexpr std::size_t kTankTruckSlot = 2;
constexpr int kTruckFirstWaypoint = 8;

// Entries the scene left out are skipped.
void Shown(const Objects& list, std::size_t index, bool shown) {
    if (index < list.size()) SetShown(list[index], shown);
}

// Both ends are included: 12 to 15 switches four entries.
void ShownRange(const Objects& list, std::size_t first, std::size_t last, bool shown) {
    for (std::size_t i = first; i <= last; ++i) Shown(list, i, shown);
}

// Gives null both for an index past the end and for an empty reference, so callers need a single
// test.
eng::Transform* At(const std::vector<eng::Ref<eng::Transform>>& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void Play(const eng::Ref<eng::Animator>& animator, int pose) {
    if (eng::Animator* a = animator.get()) a->SetInteger("aa", pose);
}

}  // namespace

bool yindao::InWorldOne() {
    const MainMgr* main = MainMgr::Instance();
    return main && main->worldID == 1;
}

void yindao::OnEnable() {
    baocun1 = eng::PlayerPrefs::GetInt(kFinishedKey, 0);
    // A nonzero preference or another world leaves the save alone. Start goes through Restart,
    // which wipes again.
    if (baocun1 == 0 && InWorldOne())
        if (MainMgr* main = MainMgr::Instance()) {
            main->ClearSceneSave(1);
            // The controller read the wallet and the star before the wipe.
            main->InitRescoure();
        }
}

void yindao::Start() {
    baocun1 = eng::PlayerPrefs::GetInt(kFinishedKey, 0);
    if (!InWorldOne()) return;
    if (baocun1 == 0) {
        Restart();
        return;
    }
    // After a finished tutorial the opening's pieces are hidden and this object switches itself
    // off.
    if (baocun1 == 1) {
        Shown(UI3, 0, false);
        Shown(UI3, 12, false);
        Shown(wuti, 5, false);
        gameObject()->SetActive(false);
        eng::PlayerPrefs::SetInt(kFinishedKey, 1);
    }
}

void yindao::Restart() {
    MainMgr* main = MainMgr::Instance();
    // The chest count goes out with the wipe in one write.
    eng::PlayerPrefs::SetInt(G::xiangzia, kChestCountAtStart);
    if (main) {
        main->ClearSceneSave(1);
        main->InitRescoure();
        // The controller has paid this visit's start money, which the tutorial's own start money replaces;
        // the visit stays counted, or the first start after the tutorial would pay it again.
        DataMgr::SetInt(SaveTags::FirstLoadScene(), 1);
        main->SaveNow();
    }
    // The robot and the truck are looked up now, before the timer below hides both; steps 9 and 14
    // use these references.
    if (wuti.size() > 2)
        if (eng::GameObject* robot = wuti[2].get()) curActiceRobot = robot->GetComponent<jiqiren>();
    if (eng::Transform* truck = che.get()) curActiceCar = truck->GetComponent<::che>();

    // Waits one frame, so the robot and the truck are not yet switched off while the rest of
    // Restart runs. Steps 9 and 14 show them again.
    Timer::FrameTimer(this, 1, [this] {
        Shown(wuti, 0, false);
        Shown(wuti, 1, true);
        Shown(wuti, 2, false);
        if (eng::Transform* truck = che.get()) truck->gameObject()->SetActive(false);
    });
    Shown(wuti, 3, true);
    Shown(wuti, 4, false);
    Shown(wuti, 5, true);
    Shown(wuti, 7, true);
    Shown(wuti, 8, false);
    if (CameraMgr* camera = CameraMgr::Instance()) camera->CloseMainCamera();
    Timer::DelayTimer(this, 2.0f, [this] {
        if (eng::Animator* figure = an.get())
            if (auto* stage = figure->GetComponentInChildren<eng::Camera>(true))
                stage->SetCullingMask(kStageCullingMask);
    });
    // The farms' texts are refreshed because the wipe above has changed the data under them.
    if (shuju* hub = sj.get()) {
        if (niu* farm = hub->niu.get()) farm->UpdateTongText();
        if (niu2* farm = hub->niu2.get()) farm->UpdateTongText();
    }
    if (NoviceGuide* guide = NoviceGuide::Instance()) {
        Shown(guide->initObjs, 3, false);
        Shown(guide->mainUiInfos, 0, false);
        Shown(guide->mainUiInfos, 1, false);
        Shown(guide->initObjs, 0, true);
        Shown(guide->initObjs, 1, false);
        ShownRange(guide->initObjs, 12, 15, false);
    }
}

void yindao::Update() {
    // InWorldOne is true only when the controller exists, so main needs no check below.
    if (baocun1 != 0 || !InWorldOne()) return;
    MainMgr* main = MainMgr::Instance();
    // Repeated each frame, so a camera control given back elsewhere is taken away again at the
    // next Update. HandOver ends this.
    main->CameraCtrl(false);
    main->SetIsGuideLimit(true);
    time += eng::Time::deltaTime();
    RunStep();
}

void yindao::LateUpdate() {
    if (!carMove) return;
    // Over the truck at the rig's own height: the rig stands above the ground point the camera looks at.
    if (CameraMgr* camera = CameraMgr::Instance())
        if (eng::Transform* truck = che.get()) {
            const eng::Vector3 at = truck->position();
            camera->SetPosition({at.x, camera->transform()->position().y, at.z});
        }
}

// True only on the frame the delay is reached. Because time restarts, a player who waits gets true
// again and again, with 0.5 at about 0.5 s, 1.0 s and 1.5 s, so whatever a caller does on true
// must bear repeating.
bool yindao::ContinueAfter(float seconds) {
    if (time < seconds) return false;
    time = 0.0f;
    SetShown(UI, true);
    return true;
}

// Moves on as jindu does, but without its typewriter test, its sound or hiding the control, which
// steps 3 and 10 do not show.
void yindao::AdvanceBySelf() {
    time = 0.0f;
    ++cishu;
    // RunStep set this flag before its switch, so clearing it here lasts until the next frame and
    // gives the new step its first-frame work.
    changeForOnce = false;
    SDKLog::SendMsgs(kEvent, 0, cishu);
}

void yindao::Pay(int money) {
    MainMgr::LedgerSource source(kLedgerSource);
    if (shuju* hub = sj.get()) hub->UseMoney(money);
}

// Must follow the payment, so that this one save holds both, and needs the building chosen
// beforehand: step 4 selects the dairy farm whose unit step 6 raises.
void yindao::RaiseUnit(int unitDataId) {
    BUpgradeCtrl::Instance()->UpgradeUnit(unitDataId);
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void yindao::MoveCameraToPressLine() {
    MainMgr* main = MainMgr::Instance();
    BAreaBase* area = main ? main->GetArea(BAreaType::Processing) : nullptr;
    BuildingBase* line = area ? area->GetBuilding(kPressLine1) : nullptr;
    CameraMgr* camera = CameraMgr::Instance();
    eng::Vector3 position;
    float size = 0.0f;
    // The camera stays where it is when the area, the line, the camera or the line's own view is
    // missing.
    if (line && camera && line->TryGetUpgradeCameraValue(position, size))
        camera->CameraMoveView(position, size, 0.3f, nullptr);
}

void yindao::RunStep() {
    // True on the first frame of a step only. The flag is set before the switch so that a case
    // which advances can clear it again.
    const bool once = !changeForOnce;
    changeForOnce = true;
    UpgradePanel* upgrade = UpgradePanel::Instance();
    NoviceGuide* guide = NoviceGuide::Instance();
    switch (cishu) {
        case 0:
            // The bubbles come at 1 s and the continue control at 1.5 s.
            if (time >= 1.0f) {
                Shown(UI1, 0, true);
                Shown(UI1, 1, true);
            }
            ContinueAfter(1.5f);
            break;
        case 1:
        case 2:
            if (once) {
                // Step 1 swaps bubble 1 for 2, and step 2 swaps 2 for 3.
                Shown(UI1, static_cast<std::size_t>(cishu), false);
                Shown(UI1, static_cast<std::size_t>(cishu) + 1, true);
            }
            ContinueAfter(0.5f);
            break;
        case 3:
            if (once) {
                Shown(UI1, 0, false);
                Shown(UI1, 3, false);
            }
            // No continue control is offered here; the step leaves by itself after half a second.
            if (time >= 0.5f) AdvanceBySelf();
            break;
        case 4:
            if (once) {
                Play(an, 1);
                Shown(UI2, 0, true);
                Shown(UI2, 1, true);
                BUpgradeCtrl::Instance()->UpdateSelecteBuilding(BAreaType::Dairy, kFirstDairyFarm);
            }
            ContinueAfter(0.5f);
            break;
        case 5:
            if (once) {
                Shown(UI2, 1, false);
                Shown(UI2, 2, true);
            }
            ContinueAfter(0.5f);
            break;
        case 6:
            if (once) {
                Shown(wuti, 0, true);
                Shown(wuti, 1, false);
                Shown(UI2, 2, false);
                Pay(10);
                if (AudioMgr* audio = AudioMgr::Instance()) audio->CloseSfxVolume();
                RaiseUnit(kFirstCows);
                // The panel is looked up again when the timer fires, so nothing captured now can
                // have gone stale.
                Timer::DelayTimer(this, 0.1f, [] {
                    if (UpgradePanel* panel = UpgradePanel::Instance()) panel->ClosePanel();
                });
            }
            // The next bubble appears together with the control, not at the start of the step.
            if (ContinueAfter(0.5f)) Shown(UI2, 3, true);
            break;
        case 7:
            if (once) {
                Play(an, 2);
                Shown(UI2, 3, false);
            }
            if (ContinueAfter(2.2f)) Shown(UI2, 4, true);
            break;
        case 8:
            if (once) {
                Shown(UI2, 4, false);
                Shown(UI2, 5, true);
            }
            ContinueAfter(0.5f);
            break;
        case 9:
            if (once) {
                Shown(UI2, 5, false);
                Shown(wuti, 2, true);
                if (jiqiren* robot = curActiceRobot.get()) robot->NoviceGuideSpeed();
                Play(an, 3);
                Pay(10);
                // This step raises no unit through RaiseUnit, so it has to save its payment
                // itself.
                if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
            }
            // The bubble and pose 4 come at 12 s, the control at 12.5 s. The restart of time then
            // leaves them as they are.
            if (time >= 12.0f) {
                Shown(UI2, 6, true);
                Play(an, 4);
            }
            ContinueAfter(12.5f);
            break;
        case 10:
            if (once) {
                Shown(UI2, 6, false);
                Shown(UI2, 0, false);
            }
            if (time >= 0.5f) AdvanceBySelf();
            break;
        case 11:
            if (ContinueAfter(0.5f)) {
                Shown(UI3, 0, true);
                Shown(UI3, 1, true);
            }
            break;
        case 12:
            if (once) {
                if (guide) {
                    Shown(guide->mainUiInfos, 1, true);
                    Shown(guide->initObjs, 3, true);
                }
                CameraSwitch();
                // Comes after the cut to the factory; the range takes in entries 12 to 14, which
                // Restart has already hidden, and adds 9 to 11.
                if (guide) ShownRange(guide->initObjs, 9, 14, false);
                Shown(UI3, 1, false);
                Shown(UI3, 2, true);
            }
            ContinueAfter(0.5f);
            break;
        case 13:
            if (once) {
                if (upgrade) upgrade->SetGuideInfo(MCType::UnlockMilkTruck, 0.0f, 0.0f);
                BUpgradeCtrl::Instance()->OnClickOffice(BAreaType::Office, kOfficeBuilding);
                Shown(UI3, 2, false);
            }
            ContinueAfter(0.5f);
            break;
        case 14:
            if (once) {
                if (upgrade) upgrade->CloseOfficePanel();
                if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
                Pay(50);
                if (gongchangtong* tank = tong.get())
                    if (tank->niuLV.size() > kTankTruckSlot) tank->niuLV[kTankTruckSlot] = 1;
                RaiseUnit(kMilkTrucks);
                if (eng::Transform* truck = che.get()) {
                    // The truck is placed before it is activated, so it is never seen at its old
                    // position. Without the guide's point it starts from where it stands.
                    if (eng::Transform* start = guide ? At(guide->GuidePoint, 0) : nullptr)
                        truck->SetPositionAndRotation(start->position(), start->rotation());
                    if (::che* car = curActiceCar.get()) car->T = kTruckFirstWaypoint;
                    truck->gameObject()->SetActive(true);
                    // From this frame on LateUpdate holds the camera over the truck.
                    carMove = true;
                }
                if (CameraMgr* camera = CameraMgr::Instance()) camera->SetOrthographicSize(20.0f);
                Shown(UI3, 3, false);
            }
            if (time >= 14.5f) Shown(UI3, 4, true);
            // ContinueAfter would not do here: it would set time back to 0 at 15 s, and the 22.5 s
            // that end the camera's ride would never be reached.
            if (time >= 15.0f) SetShown(UI, true);
            if (time >= 22.5f) carMove = false;
            break;
        case 15:
            if (once) {
                // The player may continue from 15 s, before the ride ends at 22.5 s. Left on,
                // LateUpdate would pull the camera back to the truck during the move below.
                carMove = false;
                CameraMgr* camera = CameraMgr::Instance();
                eng::Transform* view = guide ? At(guide->GuideCameraPoint, 3) : nullptr;
                if (camera && view) camera->CameraMoveView(view->position(), 15.0f, 1.0f, nullptr);
                Shown(UI3, 4, false);
            }
            if (time >= 1.5f) Shown(UI3, 5, true);
            ContinueAfter(2.0f);
            break;
        case 16:
        case 17:
            if (once) {
                // Step 16 swaps bubble 5 for 6, and step 17 swaps 6 for 7.
                Shown(UI3, static_cast<std::size_t>(cishu) - 11, false);
                Shown(UI3, static_cast<std::size_t>(cishu) - 10, true);
            }
            ContinueAfter(0.5f);
            if (cishu == 17) MoveCameraToPressLine();
            break;
        case kLastStep:
            HandOver();
            break;
        default:
            break;
    }
}

// Runs once, on the first frame of step 18. It closes the tutorial's scene, takes the last
// payment, releases the limits Update has been setting and saves at the end, when the payment is
// in.
void yindao::HandOver() {
    // No case matches 19, so the script has nothing left to run.
    cishu = kLastStep + 1;
    changeForOnce = true;
    // The guide is fetched when the half second is over, not held across the wait.
    Timer::DelayTimer(this, 0.5f, [] {
        if (NoviceGuide* next = NoviceGuide::Instance()) next->NextGuide();
    });
    if (UpgradePanel* upgrade = UpgradePanel::Instance())
        upgrade->curMCType = MCType::UpgradeProcessingEquipment;
    Shown(UI3, 7, false);
    Shown(wuti, 3, false);
    Shown(wuti, 4, true);
    // Used unchecked, since RunStep is reached only after Update has found the controller.
    MainMgr* main = MainMgr::Instance();
    {
        MainMgr::LedgerSource source(kLedgerSource);
        main->UseRescoure(50.0f, ResourcesType::Money, "");
    }
    if (NoviceGuide* guide = NoviceGuide::Instance()) {
        Shown(guide->mainUiInfos, 0, true);
        ShownRange(guide->initObjs, 12, 15, true);
    }
    SetShown(UI, false);
    if (eng::Transform* own = transform(); own->childCount() > 0)
        own->GetChild(0)->gameObject()->SetActive(false);
    if (GameManager* manager = GameManager::instance.get())
        if (feiji* plane = manager->fj.get()) plane->openVipAds = true;
    // Held in memory only; the stored preference is not written here. Update returns at its first
    // line from the next frame on.
    baocun1 = 1;
    main->SetIsGuideLimit(false);
    // The novice guide gives the camera back at its first step; without a running guide nobody would.
    const NoviceGuide* guide = NoviceGuide::Instance();
    if (!guide || !guide->isNoviceGuide) main->CameraCtrl(true);
    main->SaveNow();
}

void yindao::CameraSwitch() {
    Shown(wuti, 5, false);
    CameraMgr* camera = CameraMgr::Instance();
    if (!camera) return;
    // The camera mark is the second child, so the stage needs at least two; otherwise the camera
    // keeps its position and only the size changes.
    if (wuti.size() > 5)
        if (eng::GameObject* stage = wuti[5].get(); stage && stage->transform()->childCount() > 1) {
            const eng::Vector3 mark = stage->transform()->GetChild(1)->position();
            camera->SetPosition({mark.x, kCameraHeight, mark.z});
        }
    // Position and size are set before the main camera opens, so its first picture is already the
    // factory view.
    camera->SetOrthographicSize(15.0f);
    camera->OpenMainCamera();
}

void yindao::jindu() {
    // A press during the writing changes nothing: the step, its time and the control stay as they
    // are.
    if (!TrendsText::TrendsTextFinish) return;
    SetShown(UI, false);
    time = 0.0f;
    // The step being left decides the sound, so it is kept before the counter moves.
    const int left = cishu;
    ++cishu;
    if (AudioMgr* audio = AudioMgr::Instance()) {
        // These steps lead into the ones that pay: 6, 9, 14 and 18.
        if (left == 5 || left == 8 || left == 13 || left == 17)
            audio->Unlock();
        else
            audio->Select_UI();
    }
    // Reports the step being entered: leaving step 5 sends 6.
    SDKLog::SendMsgs(kEvent, 0, cishu);
    changeForOnce = false;
}
