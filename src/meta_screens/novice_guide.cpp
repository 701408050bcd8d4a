#include "meta_screens/novice_guide.h"

#include <utility>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/shown.h"
#include "head_factory_screens/wuzi.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/order_panel.h"
#include "publisher/analytics/sdk_log.h"
#include "publisher/offers/ads_ctrl.h"
#include "screens/office_panel.h"
#include "screens/tasks_panel.h"
#include "screens/upgrade_panel.h"

namespace {

using Objects = std::vector<eng::Ref<eng::GameObject>>;

void Shown(const Objects& list, std::size_t index, bool shown) {
    if (index < list.size()) SetShown(list[index], shown);
}

void ShowButton(const eng::Ref<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

std::vector<eng::Ref<eng::Transform>> ChildrenOf(eng::Transform* parent) {
    std::vector<eng::Ref<eng::Transform>> out;
    for (std::size_t i = 0; i < parent->childCount(); ++i) out.emplace_back(parent->GetChild(i));
    return out;
}

constexpr eng::Vector3 kHandOnTaskScreen{163.0f, 223.0f, 0.0f};
constexpr float kCameraSize = 25.0f;

}  // namespace

// ---- lifecycle ----

void NoviceGuide::Awake() {
    TimeFrame = OriginTimeFrame;
    const MainMgr* main = MainMgr::Instance();
    isNoviceGuide = main && main->worldID == 1 && eng::PlayerPrefs::GetInt(kFinishedKey, 0) == 0;
    const eng::Ref<NoviceGuide> self(this);
    if (eng::Button* next = transText_Btn.get())
        next->onClick.AddListener([self] {
            if (NoviceGuide* guide = self.get()) guide->OnClickToTransText();
        });
    if (eng::Button* next = clickNextGuideBtn.get())
        next->onClick.AddListener([self] {
            if (NoviceGuide* guide = self.get()) guide->ClickNextGuide();
        });
    if (eng::Transform* parent = GuidePointParent.get()) GuidePoint = ChildrenOf(parent);
    if (eng::Transform* parent = GuideCameraPointParent.get()) GuideCameraPoint = ChildrenOf(parent);
    if (eng::Transform* parent = TransTextsParent.get()) {
        TrendsTexts.clear();
        for (const eng::Ref<eng::Transform>& child : ChildrenOf(parent))
            TrendsTexts.emplace_back(child->gameObject());
    }
    NowGuideIndex = 0;
}

void NoviceGuide::Start() {
    StartCoroutine(ActionRoutine());
    MainMgr* main = MainMgr::Instance();
    if (isNoviceGuide) {
        HasClick = DataMgr::GetInt(kHasClickKey, 0) == 1;
        Shown(initObjs, 4, false);
        for (const eng::Ref<eng::GameObject>& item : mainItemList) SetShown(item, false);
        if (yindao* tutorial = yindao::Instance()) {
            Shown(tutorial->wuti, 7, true);
            Shown(tutorial->wuti, 8, false);
        }
        Shown(initObjs, 0, true);
        Shown(initObjs, 1, false);
        After(eng::Time::deltaTime(), [this] {
            const yindao* tutorial = yindao::Instance();
            if (tutorial && tutorial->baocun1 == 1) GuideLimit(false);
            Shown(initObjs, 5, true);
            Shown(initObjs, 6, true);
        });
    } else if (main && main->worldID == 1) {
        if (AdsCtrl* offers = AdsCtrl::Instance()) offers->vipBtnProgressComplete = true;
        GuideLimit(false);
        Shown(initObjs, 4, true);
    }
    const eng::Ref<NoviceGuide> self(this);
    if (eng::Button* open = clickOpenOrderBtn.get())
        open->onClick.AddListener([self] {
            NoviceGuide* guide = self.get();
            if (!guide) return;
            if (OrderPanel* orders = OrderPanel::Instance()) orders->ShowPanel();
            ShowButton(guide->clickOpenOrderBtn, false);
        });
    if (UpgradePanel* upgrade = UpgradePanel::Instance())
        upgrade->unlockGuideShown.Add(this, [self](eng::Transform* button) {
            NoviceGuide* guide = self.get();
            eng::GameObject* hand = guide ? guide->guideHand.get() : nullptr;
            if (!hand || !button) return;
            hand->transform()->SetPosition(button->position());
            hand->SetActive(true);
        });
}

void NoviceGuide::Update() {
    if (!isFollowRobot) return;
    followTime -= eng::Time::deltaTime();
    if (followTime <= 0.0f) isFollowRobot = false;
}

void NoviceGuide::OnDestroy() {
    clickRubish = nullptr;
}

eng::Routine NoviceGuide::ActionRoutine() {
    co_await eng::NextFrame();
    while (true) {
        if (!noviceActions.empty() && !PanelStatus::IsPopUpShow()) {
            std::function<void()> action = std::move(noviceActions.front());
            noviceActions.pop_front();
            if (action) action();
        }
        co_await eng::WaitSeconds(kActionInterval);
    }
}

// ---- the doors in ----

void NoviceGuide::NextGuide() {
    if (!isNoviceGuide) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Select_UI();
    RunStep(NowGuideIndex);
    ++NowGuideIndex;
    SDKLog::SendMsgs(kEvent, 0, NowGuideIndex + kEventOffset);
    DataMgr::SetInt(kStepKey, NowGuideIndex);
}

void NoviceGuide::ClickNextGuide() {
    if (isNoviceGuide)
        NextGuide();
    else
        MilkCarGuide();
}

void NoviceGuide::OnClickToTransText() {
    if (!TrendsText::TrendsTextFinish) return;
    ShowContinue(false);
    if (isNoviceGuide)
        NextGuide();
    else
        MilkCarGuide();
}

void NoviceGuide::MilkCarGuide() {
    const int step = NowGuideIndex;
    RunMilkCarStep(step);
    SDKLog::SendMsgs(kMilkCarEvent, 0, step);
    ++NowGuideIndex;
}

void NoviceGuide::GuideToWuzi(eng::Transform* point, wuzi* stain) {
    if (UpgradePanel* upgrade = UpgradePanel::Instance();
        upgrade && upgrade->panelRoot && upgrade->panelRoot->activeSelf())
        upgrade->ClosePanel();
    const eng::Ref<wuzi> spot(stain);
    const eng::Ref<eng::Transform> at(point);
    Queue([this, spot, at] {
        clickRubish = [spot] {
            if (wuzi* s = spot.get()) s->wuzhi2();
        };
        GuideLimit(true);
        LockCamera();
        ShowText(5, true);
        if (MainMgr* main = MainMgr::Instance()) SetShown(main->taskGuide, false);
        // The stain's own spot: the scene's stains lie where its builder put them.
        const eng::Transform* place = at.get();
        const eng::Vector3 p = place ? place->position() : eng::Vector3::zero;
        MoveCamera({p.x, kCameraHeight, p.z}, 1.0f, [this] { ShowContinue(true); });
    });
}

void NoviceGuide::CloseHandGuide() {
    ShowHand(false);
}

// ---- camera views ----

void NoviceGuide::PosToSoaking() {
    MoveCamera({75.0f, kCameraHeight, -17.0f}, 20.0f, 0.3f, nullptr);
}

void NoviceGuide::PosToPacking() {
    MoveCamera({53.0f, kCameraHeight, -65.0f}, kCameraSize, 0.3f, nullptr);
}

void NoviceGuide::PosToOrder(std::function<void()> finish) {
    MoveCamera({53.0f, kCameraHeight, -85.27f}, kCameraSize, 0.3f, std::move(finish));
}

void NoviceGuide::PosToFollowCar(std::function<void()> finish) {
    MoveCamera({102.0f, kCameraHeight, -103.0f}, kCameraSize, 1.0f, [this, finish = std::move(finish)] {
        MoveCamera({44.0f, kCameraHeight, -85.0f}, kCameraSize, 4.0f, finish);
    });
}

void NoviceGuide::PosToRipening() {
    MoveCamera({78.0f, kCameraHeight, -52.0f}, kCameraSize, 1.0f, nullptr);
}

void NoviceGuide::PosToProcessing() {
    MoveCamera({21.0f, kCameraHeight, -35.0f}, 17.0f, 0.3f, nullptr);
}

// ---- the steps ----

void NoviceGuide::RunStep(int step) {
    MainMgr* main = MainMgr::Instance();
    switch (step) {
        case 0:
            if (unlockSoaking)
                if (UpgradePanel* upgrade = UpgradePanel::Instance()) upgrade->ClosePanel();
            if (main) main->CameraDragCtrl = true;
            Queue([this] {
                GuideLimit(true);
                LockCamera();
                ShowText(0, true);
                ShowContinue(true);
            });
            break;
        case 1:
            LockCamera();
            ShowText(0, false);
            MoveToView(4, 1.0f, [this] {
                if (eng::GameObject* hand = guideHand.get())
                    hand->transform()->SetLocalPosition(eng::Vector3::zero);
                ShowHand(true);
                ShowNext(true);
                TopUp();
            });
            break;
        case 2:
            ShowNext(false);
            PosToSoaking();
            After(0.5f, [this] {
                OpenUnlockCard(BAreaType::Soaking, kSoakingBuilding);
                ShowNext(true);
            });
            break;
        case 3:
            UnlockBuilding(BAreaType::Soaking, kSoakingBuilding);
            ShowNext(false);
            LockCamera();
            After(3.0f, [this] { NextGuide(); });
            break;
        case 4:
            After(0.5f, [this] {
                GuideLimit(true);
                TrendsText::TrendsTextFinish = true;
                OnClickToTransText();
            });
            break;
        case 5:
            ShowText(1, false);
            After(0.1f, [this] {
                GuideLimit(false);
                UnlockCamera();
            });
            break;
        case 6:
            HasClick = true;
            DataMgr::SetInt(kHasClickKey, 1);
            break;
        case 7:
            ShowText(5, false);
            ShowNext(true);
            break;
        case 8:
            if (clickRubish) clickRubish();
            ShowNext(false);
            ShowContinue(false);
            After(1.0f, [this] {
                GuideLimit(false);
                ShowText(8, true);
                ShowContinue(true);
                PosToRipening();
            });
            break;
        case 9:
            ShowText(8, false);
            ShowNext(false);
            ShowText(2, true);
            ShowContinue(true);
            GuideLimit(true);
            MoveToView(6, 1.0f, nullptr);
            break;
        case 10:
            ShowText(2, false);
            MoveToView(6, 0.1f, [this] {
                ShowHand(true);
                HandOnDisplay(eng::Vector3::zero);
                ShowNext(true);
            });
            break;
        case 11:
            TopUp();
            ShowNext(false);
            // Still at step 11 while the screen opens: it points the hand at the card's unlock button.
            OpenUnlockCard(BAreaType::Packing, kPackingBuilding);
            PosToPacking();
            After(0.5f, [this] { ShowNext(true); });
            break;
        case 12:
            UnlockBuilding(BAreaType::Packing, kPackingBuilding);
            ShowNext(false);
            After(0.5f, [this] { NextGuide(); });
            break;
        case 13:
            Queue([this] {
                ShowText(3, true);
                ShowContinue(true);
            });
            break;
        case 14:
            GuideLimit(true);
            ShowText(3, false);
            ShowContinue(false);
            PosToOrder([this] {
                Shown(mainUiInfos, 0, true);
                for (std::size_t i = 0; i < mainItemList.size(); ++i) SetShown(mainItemList[i], i == 2);
                ShowButton(clickOpenOrderBtn, true);
            });
            break;
        case 15:
            PosToFollowCar([this] {
                After(1.5f, [this] {
                    ShowText(4, true);
                    ShowContinue(true);
                    GuideLimit(true);
                });
            });
            break;
        case 16: {
            After(0.1f, [this] { GuideLimit(false); });
            ShowText(4, false);
            Shown(mainItemList, 3, true);
            const TasksPanel* tasks = TasksPanel::Instance();
            const eng::Transform* icon = tasks ? tasks->openBtnIcon.get() : nullptr;
            HandOnDisplay(eng::Vector3::zero);
            if (eng::GameObject* hand = guideHand.get()) {
                if (icon) hand->transform()->SetPosition(icon->position());
                hand->transform()->SetLocalRotation(eng::Quaternion::Euler(0.0f, 0.0f, 180.0f));
            }
            ShowHand(true);
            ShowNext(true);
            break;
        }
        case 17:
            noviceActions.clear();
            if (TasksPanel* tasks = TasksPanel::Instance()) tasks->OpenBtnOnClick();
            // After the panel, which comes to the front as it opens.
            HandOnDisplay(kHandOnTaskScreen);
            if (eng::GameObject* hand = guideHand.get())
                hand->transform()->SetLocalRotation(eng::Quaternion::identity);
            ShowHand(true);
            ShowNext(false);
            break;
        case kLastStep:
            Finish();
            break;
        default:
            break;
    }
}

void NoviceGuide::Finish() {
    ShowHand(false);
    for (const eng::Ref<eng::GameObject>& item : mainItemList) SetShown(item, true);
    Shown(initObjs, 10, true);
    Shown(initObjs, 11, true);
    isNoviceGuide = false;
    eng::PlayerPrefs::SetInt(kFinishedKey, 1);
    eng::PlayerPrefs::SetInt(yindao::kFinishedKey, 1);
    if (AdsCtrl* offers = AdsCtrl::Instance()) offers->vipBtnProgressComplete = true;
    Shown(initObjs, 4, true);
    // The end reaches the device at once: a kill after it must not replay both tutorials on a wiped world.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void NoviceGuide::RunMilkCarStep(int step) {
    switch (step) {
        case 100:
            Queue([this] {
                SetShown(milkGuideMask, true);
                ShowText(6, true);
                ShowContinue(true);
                LockCamera();
                GuideLimit(true);
            });
            break;
        case 101: {
            ShowNext(true);
            ShowContinue(false);
            ShowText(6, false);
            SetShown(milkGuideMask, false);
            const shuju* hub = shuju::instance.get();
            const eng::Button* idle = hub ? hub->MilkIdleButton.get() : nullptr;
            if (eng::GameObject* hand = guideHand.get()) {
                if (idle) hand->transform()->SetPosition(idle->transform()->position());
                hand->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
            }
            ShowHand(true);
            break;
        }
        case 102:
            ShowNext(false);
            ShowHand(false);
            if (eng::GameObject* hand = guideHand.get()) hand->transform()->SetLocalScale(eng::Vector3::one);
            if (shuju* hub = shuju::instance.get()) hub->GoToTong();
            After(1.0f, [this] {
                ShowText(7, true);
                SetShown(milkGuideMask, true);
                ShowContinue(true);
            });
            break;
        case kLastMilkCarStep:
            SetShown(milkGuideMask, false);
            ShowText(7, false);
            ShowContinue(false);
            DataMgr::SetInt(G::CARLAZYFINISH, 1);
            UnlockCamera();
            GuideLimit(false);
            break;
        default:
            break;
    }
}

// ---- helpers ----

void NoviceGuide::Queue(std::function<void()> action) {
    noviceActions.push_back(std::move(action));
}

void NoviceGuide::ShowText(int index, bool shown) {
    if (index >= 0) Shown(TrendsTexts, static_cast<std::size_t>(index), shown);
}

void NoviceGuide::ShowContinue(bool shown) {
    ShowButton(transText_Btn, shown);
}

void NoviceGuide::ShowNext(bool shown) {
    ShowButton(clickNextGuideBtn, shown);
}

void NoviceGuide::ShowHand(bool shown) {
    SetShown(guideHand, shown);
}

void NoviceGuide::HandOnDisplay(eng::Vector3 local) {
    eng::GameObject* hand = guideHand.get();
    const UpgradePanel* upgrade = UpgradePanel::Instance();
    eng::Transform* display = upgrade ? upgrade->transform()->parent() : nullptr;
    if (!hand || !display) return;
    hand->transform()->SetParent(display, false);
    hand->transform()->SetAsLastSibling();
    hand->transform()->SetLocalPosition(local);
}

void NoviceGuide::LockCamera() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
}

void NoviceGuide::UnlockCamera() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

void NoviceGuide::GuideLimit(bool on) {
    if (MainMgr* main = MainMgr::Instance()) main->SetIsGuideLimit(on);
}

void NoviceGuide::TopUp() {
    MainMgr* main = MainMgr::Instance();
    if (!main || main->Money() >= kTopUp) return;
    MainMgr::LedgerSource source("novice_guide");
    main->AddRescoure(kTopUp, ResourcesType::Money, "");
}

void NoviceGuide::After(float seconds, std::function<void()> action) {
    Timer::DelayTimer(this, seconds, std::move(action));
}

void NoviceGuide::MoveCamera(eng::Vector3 position, float seconds, std::function<void()> then) {
    CameraMgr* rig = CameraMgr::Instance();
    const eng::Camera* camera = rig ? rig->MainCamera() : nullptr;
    MoveCamera(position, camera ? camera->orthographicSize() : kCameraSize, seconds, std::move(then));
}

void NoviceGuide::MoveCamera(eng::Vector3 position, float size, float seconds, std::function<void()> then) {
    CameraMgr* camera = CameraMgr::Instance();
    if (!camera) {
        // A scene without a camera still goes on.
        if (then) then();
        return;
    }
    const eng::Ref<NoviceGuide> self(this);
    camera->CameraMoveView(position, size, seconds, [self, then = std::move(then)] {
        if (self && then) then();
    });
}

void NoviceGuide::MoveToView(std::size_t index, float seconds, std::function<void()> then) {
    const eng::Transform* view = index < GuideCameraPoint.size() ? GuideCameraPoint[index].get() : nullptr;
    if (view)
        MoveCamera(view->position(), seconds, std::move(then));
    else if (then)
        then();
}

void NoviceGuide::OpenUnlockCard(BAreaType area, int building) {
    if (BUpgradeCtrl* upgrades = BUpgradeCtrl::Instance()) upgrades->OnClickBuilding(area, building);
}

void NoviceGuide::UnlockBuilding(BAreaType area, int building) {
    // An unlocked card pays nothing: a player who bought it from the card already is not charged again.
    UpgradePanel* upgrade = UpgradePanel::Instance();
    if (OfficePanel* office = upgrade ? upgrade->officePanel.get() : nullptr)
        office->UnlockBuilding(area, building);
}
