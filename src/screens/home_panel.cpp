/*
 * Writes wallet amounts into the counters, passes button clicks on to the shop, the camera and the
 * world switch, and tells callers where each currency sits on screen. Start and InitValue share
 * one guarded binding step, so either may come first. Widgets are looked up through their refs at
 * each use and skipped when absent, which lets a scene wire only some of them.
 */
#include "screens/home_panel.h"

#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/game_constants.h"
#include "framework/math_util_lite.h"
#include "framework/milk_truck_reports.h"
#include "framework/utility.h"
#include "screens/shop_plane.h"
#include "screens/shop_types.h"
#include "screens/star_progress.h"

namespace {

void Write(const eng::Ref<eng::Text>& field, float value) {
    if (eng::Text* label = field.get()) label->SetText(MathUtilLite::FormatNum(value));
}

eng::Vector3 PositionOf(const eng::Transform* place) {
    // A missing anchor gives the world origin, so callers get a usable position but can't tell
    // that the widget is absent.
    return place ? place->position() : eng::Vector3::zero;
}

eng::Vector3 PositionOf(const eng::Ref<eng::Text>& field) {
    const eng::Text* label = field.get();
    return PositionOf(label ? label->transform() : nullptr);
}

void Bind(const eng::Ref<eng::Button>& field, std::function<void()> action) {
    if (eng::Button* button = field.get()) button->onClick.AddListener(std::move(action));
}

}  // namespace

void HomePanel::Start() {
    InitValue();
}

void HomePanel::InitValue() {
    // A second pass would add every listener again, and one click would then open the shop twice.
    if (m_bInit) return;
    m_bInit = true;
    Bind(btnGoHome, [this] { GOHomeBtnOnClick(); });
    Bind(btnShopDiamond, [this] { ShopBtnOnClick(static_cast<int>(ShopGetType::Diamona)); });
    Bind(btnShopCoin, [this] { ShopBtnOnClick(static_cast<int>(ShopGetType::Coin)); });
    Bind(btnPowerGuide, [] {
        if (MainMgr* main = MainMgr::Instance()) main->UpdateMissionCamera(MCType::UnlockBattery);
    });
    Bind(btnMilkTruckLaziGuide, [this] {
        // Invoked only while some truck has registered its camera move; with no truck listening
        // the click does nothing.
        if (WakeUpMilkTruck.HasListeners()) WakeUpMilkTruck.Invoke();
    });
    const eng::Ref<HomePanel> self(this);
    // Bound to the display: gone with it.
    MilkTruckReports::WakeUpButton.Add(this, [self](bool show) {
        if (HomePanel* panel = self.get()) panel->WakeUpBtnShow(show);
    });
}

void HomePanel::UpdatResValue() {
    MainMgr* main = MainMgr::Instance();
    // Without the wallet's owner the counters keep their last text and are not reset to zero.
    if (!main) return;
    Write(txtMoney, main->m_fMoney);
    Write(txtDiamond, main->m_fDiamond);
    Write(txtCoin, main->m_fCoin);
    Write(txtTicket, main->m_fTicket);
    Write(txtElectricity, main->m_fElectricity);
}

eng::Vector3 HomePanel::GetResUIPosition(ResourcesType type) const {
    switch (type) {
        case ResourcesType::Coin:
            return PositionOf(txtCoin);
        case ResourcesType::Diamond:
            return PositionOf(txtDiamond);
        case ResourcesType::Ticket:
            return PositionOf(txtTicket);
        case ResourcesType::Electricity:
            return PositionOf(txtElectricity);
        case ResourcesType::Star: {
            const StarProgress* bar = starProgress.get();
            // The bar and its star are separate refs; if either is missing the result is the zero
            // position.
            return PositionOf(bar ? bar->starPosition.get() : nullptr);
        }
        default:
            return PositionOf(txtMoney);
    }
}

// Call it with false and later true over the same list: nothing records the earlier state, so
// showing sets alpha to 1 or the object active even if a piece was faded or inactive before.
void HomePanel::UpgradeShowOrHideUI(bool show) {
    for (const HideUIMsg& entry : lstShowHideUI) {
        eng::GameObject* piece = entry.ui.get();
        if (!piece) continue;
        switch (entry.hideType) {
            case UIHideType::Alpha:
                // Faded only: the piece still takes touches.
                if (auto* group = Utility::GetOrAddCompoment<eng::CanvasGroup>(piece))
                    group->SetAlpha(show ? 1.0f : 0.0f);
                break;
            case UIHideType::Active:
                piece->SetActive(show);
                break;
            default:
                break;
        }
    }
}

void HomePanel::WakeUpBtnShow(bool value) {
    eng::Button* button = btnMilkTruckLaziGuide.get();
    if (!button) return;
    // Switches the parent, so whatever shares the group with the button appears and disappears
    // with it. A button without a parent is left as it is.
    if (eng::Transform* parent = button->transform()->parent()) parent->gameObject()->SetActive(value);
}

void HomePanel::ShopBtnOnClick(int shop) {
    if (ShopPlane* plane = ShopPlane::instance.get())
        plane->JumpToShopPlane(static_cast<ShopGetType>(shop), ShopManagerType::None, 0);
}

void HomePanel::GOHomeBtnOnClick() {
    if (MainMgr* main = MainMgr::Instance()) main->JumpOtherWorld(Scenes::PLAY_SCENE_01);
}

void HomePanel::OnClickOffice() {
    BUpgradeCtrl::Instance()->OnClickOffice(BAreaType::Office, 81);
}

void HomePanel::AddResShow(ResourcesType resources, int num) {
    (void)resources;
    (void)num;
}
