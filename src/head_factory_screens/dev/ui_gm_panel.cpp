/*
 * Drives a second developer panel that borrows caption and music helpers from GMUI and the income
 * overlay from gm_income. Start ties the buttons to small actions: wallet grants pass through
 * Grant, and the others call a manager, a scene object or a method of the panel. Several actions
 * close the panel when they are done. The objects an action needs are mostly looked up at the
 * moment of the press, so the panel keeps little state beyond its interface and music flags and
 * the overlay lines it made.
 */
#include "head_factory_screens/dev/ui_gm_panel.h"

#include "economy/chest_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "head_factory_screens/dev/fps_counter.h"
#include "head_factory_screens/dev/gm_income.h"
#include "head_factory_screens/dev/gmui.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/new_factory_areas.h"
#include "screens/shop_plane.h"
#include "screens/toast_manager.h"

namespace {

constexpr const char* kLedgerSource = "gm";

// Holds the ledger source in a named local, so it is still alive while AddRescoure runs. With no
// manager the grant is dropped.
void Grant(float amount, ResourcesType type) {
    MainMgr::LedgerSource source(kLedgerSource);
    if (MainMgr* main = MainMgr::Instance()) main->AddRescoure(amount, type, "");
}

}  // namespace

void UIGMPanel::Start() {
    // Listeners resolve this reference on each press, so a press that finds it empty does nothing.
    const eng::Ref<UIGMPanel> self(this);
    auto bind = [&self](const eng::Ref<eng::Button>& button, void (*action)(UIGMPanel&)) {
        if (eng::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (UIGMPanel* panel = self.get()) action(*panel);
            });
    };
    bind(btnShow, [](UIGMPanel& p) { p.ShowPanel(true); });
    bind(btnClose, [](UIGMPanel& p) { p.ShowPanel(false); });
    // The button names do not give the amounts: btn1000Money grants 10,000 and btn100000Money
    // grants 10,000,000,000.
    bind(btn1000Money, [](UIGMPanel&) { Grant(10000.0f, ResourcesType::Money); });
    bind(btn100000Money, [](UIGMPanel&) { Grant(1e10f, ResourcesType::Money); });
    bind(btnAddCoin, [](UIGMPanel&) { Grant(1000.0f, ResourcesType::Coin); });
    bind(btnAddPower, [](UIGMPanel&) { Grant(10.0f, ResourcesType::Electricity); });
    bind(btnAddDiamond, [](UIGMPanel&) { Grant(1000.0f, ResourcesType::Diamond); });
    // Sets the flag to true and does not toggle it, so pressing again changes nothing.
    bind(btnNoStarLimit, [](UIGMPanel& p) {
        if (MainMgr* main = MainMgr::Instance()) main->SetIsNoStarLimit(true);
        p.ShowPanel(false);
    });
    bind(btn1GameSpeed, [](UIGMPanel& p) { p.GameSpeed(1.0f); });
    bind(btn3GameSpeed, [](UIGMPanel& p) { p.GameSpeed(3.0f); });
    bind(btn5GameSpeed, [](UIGMPanel& p) { p.GameSpeed(5.0f); });
    bind(btnHideOrShowUI, [](UIGMPanel& p) { p.HideOrShowUI(); });
    bind(btnDiretor, [](UIGMPanel& p) {
        DirectorMgr* directors = DirectorMgr::Instance();
        directors->IsGMDirector = !directors->IsGMDirector;
        GMUI::SetButtonText(p.btnDiretor.get(), GMUI::ToggleText("经理无消耗", directors->IsGMDirector));
    });
    bind(btnAddMilk, [](UIGMPanel& p) { p.AddMilk(); });
    bind(btnAddCheeseBox, [](UIGMPanel& p) { p.AddCheeseBox(); });
    bind(btnFreeChest,
         [](UIGMPanel&) { ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Free), nullptr); });
    bind(btnRareChest,
         [](UIGMPanel&) { ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Rare), nullptr); });
    bind(btnEpicChest,
         [](UIGMPanel&) { ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Epic), nullptr); });
    bind(btnFps, [](UIGMPanel& p) {
        if (FpsCounter* counter = p.fps.get())
            counter->gameObject()->SetActive(!counter->gameObject()->activeSelf());
    });
    bind(btnShopCD, [](UIGMPanel& p) {
        // Inactive objects are searched too, so the shop need not be open for its cooldown to be
        // set.
        if (ShopPlane* shop = eng::FindObjectOfType<ShopPlane>(true)) shop->GMSetShopCD(3);
        p.ShowPanel(false);
    });
    bind(btnShowOneMinIncome, [](UIGMPanel& p) { p.GMShowOneMinIncome(); });
    GMUI::SetButtonText(btnDiretor.get(),
                        GMUI::ToggleText("经理无消耗", DirectorMgr::Instance()->IsGMDirector));
}

void UIGMPanel::ShowPanel(bool shown) {
    if (eng::GameObject* root = panelRoot.get()) root->SetActive(shown);
}

void UIGMPanel::GameSpeed(float speed) {
    eng::Time::SetTimeScale(speed);
    ShowPanel(false);
}

// Fades by alpha and leaves the objects active, so their scripts keep running while hidden. The
// CanvasGroup is added on first use, and the caption names what the next press will do.
void UIGMPanel::HideOrShowUI() {
    isShowUI = !isShowUI;
    for (const eng::Ref<eng::GameObject>& ref : lstShowOrHideUI) {
        eng::GameObject* go = ref.get();
        if (!go) continue;
        auto* group = go->GetComponent<eng::CanvasGroup>();
        if (!group) group = go->AddComponent<eng::CanvasGroup>();
        group->SetAlpha(isShowUI ? 1.0f : 0.0f);
    }
    GMUI::SetButtonText(btnHideOrShowUI.get(), isShowUI ? "隐藏UI" : "显示UI");
}

void UIGMPanel::AddMilk() {
    const MainMgr* main = MainMgr::Instance();
    // Each lookup yields null when the one before it did, so a world without this area or tank
    // falls through to the end without an error.
    auto* storage = main ? main->GetBArea<MilkStorageArea>(BAreaType::Storage) : nullptr;
    if (MilkStorageTank* tank = storage ? storage->GetMilkStorageTank() : nullptr) tank->AddMilk(1000);
}

void UIGMPanel::AddCheeseBox() {
    const MainMgr* main = MainMgr::Instance();
    auto* packing = main ? main->GetBArea<CheesePackingArea>(BAreaType::Packing) : nullptr;
    PackedCheeses* store = packing ? packing->packedCheeses.get() : nullptr;
    // Leaves before the toast, so the message appears only when a store was there to take the ten
    // boxes.
    if (!store) return;
    store->AddCheeseBox(10);
    ToastManager::Show("GM--添加10 箱芝士在包装区！！", 1.0f, ResourcesType::None);
}

void UIGMPanel::GMShowOneMinIncome() {
    std::vector<GMIncomeItem> items;
    // Numbered labels tell the buildings of one area apart, as in "加工区 1 ：". Toggle is called even
    // without a manager: the list is then empty, but an open overlay can still be closed.
    if (const MainMgr* main = MainMgr::Instance()) gm_income::AddNewFactoryItems(*main, true, items);
    gm_income::Toggle(OneMinIncomeObj.get(), minIncomePrefab, minIncomeObjs, items);
}

void UIGMPanel::GMBgmStatus() {
    GMUI::ApplyBgm(isPlayBgm);
}
