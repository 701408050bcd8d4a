/*
 * Links the currency buttons to the shop and fades a fixed group of display buttons. BtnInit runs
 * from Start, and its click handlers look the shop up again at each click, so they keep no pointer
 * to it.
 */
#include "framework/boot/ui_root.h"

#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "framework/utility.h"
#include "screens/shop_plane.h"

namespace {

eng::Button* FirstButton(eng::GameObject* widget) {
    return widget ? widget->GetComponentInChildren<eng::Button>() : nullptr;
}

}  // namespace

void UIRoot::BtnInit() {
    curr_Coin = FirstButton(currencyRes_Coin.get());
    curr_Diamond = FirstButton(currencyRes_Diamond.get());
    curr_Ticket = FirstButton(currencyRes_Ticket.get());
    // The shop must exist by now: without one no listener is added, though the button references
    // above are already stored.
    if (!ShopPlane::instance) return;
    if (eng::Button* coin = curr_Coin.get())
        coin->onClick.AddListener([] {
            if (ShopPlane* shop = ShopPlane::instance.get())
                shop->JumpToShopPlane(ShopGetType::Coin, ShopManagerType::None, 0);
        });
    if (eng::Button* diamond = curr_Diamond.get())
        diamond->onClick.AddListener([] {
            if (ShopPlane* shop = ShopPlane::instance.get())
                shop->JumpToShopPlane(ShopGetType::Diamona, ShopManagerType::None, 0);
        });
}

void UIRoot::UpgradeShowOrHideUI(bool enable) {
    const float alpha = enable ? 1.0f : 0.0f;
    for (const eng::Ref<eng::GameObject>& widget :
         {ads_customer, btn_activity, btn_milk, m_TopRight_Office, m_TopRight_Setting, m_TopRight_World,
          m_TopRight_Municipal, m_TopRight_Collection}) {
        // A widget without a CanvasGroup gets one here, so that one alpha fades it together with
        // its children.
        if (eng::GameObject* go = widget.get())
            if (eng::CanvasGroup* group = Utility::GetOrAddCompoment<eng::CanvasGroup>(go))
                group->SetAlpha(alpha);
    }
}
