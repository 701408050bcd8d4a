/*
 * Connects the order cards with the carriers of the loaded world and opens and closes the order
 * screen. InHeadFactory picks the route for each call: the dingdan office, or the OrderBuilding
 * that Start looks up, so Start must run before a building can receive orders. Cards send
 * acceptance and completion out through this class, and progress comes back through
 * UpdateOrderProgress to the card of that type. Completed orders are counted in orderSaveNumb,
 * which is saved and reported to HandBookPanel with each addition.
 */
#include "meta_screens/order_panel.h"

#include <algorithm>
#include <cstdint>

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/action_center.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/red_dot.h"
#include "head_factory/orders/dingdan.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/novice_guide.h"
#include "new_factory/orders/order_building.h"
#include "publisher/offers/ads_ctrl.h"

namespace {

// Null as soon as one link of the chain is missing, so callers have to test the result.
dingdan* Office() {
    const MainMgr* main = MainMgr::Instance();
    const shuju* hub = main ? main->data.get() : nullptr;
    return hub ? hub->dingdan.get() : nullptr;
}

// The Ref is taken by value so that the coroutine owns a copy across the wait, and it is tested
// afterwards because the card may be gone by then. The fixed card is thus set up a frame later
// than the other two.
eng::Routine AfterOneFrame(eng::Ref<OrderFixedCard> card) {
    co_await eng::NextFrame();
    if (OrderFixedCard* fixed = card.get()) fixed->InitValue();
}

void TestOrderFinish(int count) {
    if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("OrderFinish", count, 0);
}

}  // namespace

// ---- the screen ----

bool OrderPanel::InHeadFactory() const {
    // The presence of MainMgr's data marks the Head Factory. Without a MainMgr the answer is
    // false, and callers take the building route, where an unset orderMgr makes the call do
    // nothing.
    const MainMgr* main = MainMgr::Instance();
    return main && main->data;
}

void OrderPanel::Start() {
    MainMgr* main = MainMgr::Instance();
    if (main && !InHeadFactory()) {
        BAreaBase* area = main->GetArea(BAreaType::OrderArea);
        // Only the first building of the area is considered; if it is not an OrderBuilding,
        // orderMgr stays null.
        if (area && !area->lstBuildings.empty())
            orderMgr =
                eng::Ref<OrderBuilding>(dynamic_cast<OrderBuilding*>(area->lstBuildings.front().get()));
    }
    // An upgrade of the office's order carts unlocks the fixed order with them.
    GameEvent::FixedOrderUnlockStatus.Add(this, [this] {
        if (OrderFixedCard* card = orderFixed.get()) card->UpdateUnlockStatus();
    });
    if (main)
        main->OnlineEvent.Add(this, [this](float seconds) {
            if (OrderSelectedCard* card = orderSelected.get()) card->Online(seconds);
        });
    if (RedDotMgr* dots = RedDotMgr::Instance()) {
        // The callbacks hold a Ref and answer false once the panel or its cards are gone.
        eng::Ref<OrderPanel> self(this);
        dots->AddRedDotCallBack(RedDotTag::OrderFinishCD, [self] {
            const OrderPanel* panel = self.get();
            const OrderSelectedCard* card = panel ? panel->orderSelected.get() : nullptr;
            return card && card->IsCDFinishTips;
        });
        dots->AddRedDotCallBack(RedDotTag::OrderReward, [self] {
            const OrderPanel* panel = self.get();
            const OrderSelectedCard* selected = panel ? panel->orderSelected.get() : nullptr;
            const OrderFixedCard* fixed = panel ? panel->orderFixed.get() : nullptr;
            return (selected && selected->IsCanClaim()) || (fixed && fixed->IsCanClaim());
        });
    }
    // Loaded before the cards are set up, since AddOrderSaveNumber raises this value and writes it
    // back; counting from 0 would overwrite the saved total.
    orderSaveNumb = DataMgr::GetInt("OrderFinish", 0);
    TestOrderFinish(orderSaveNumb);
    if (eng::GameObject* modal = mask.get()) modal->SetActive(false);
    if (eng::Button* close = btnClose.get()) {
        eng::Ref<OrderPanel> self(this);
        close->onClick.AddListener([self] {
            if (OrderPanel* panel = self.get()) panel->CloseBtnOnClick();
        });
    }
    if (OrderShowBtn* button = orderShowBtn.get()) {
        AddShowBtn(button);
        eng::Ref<OrderPanel> self(this);
        button->AddEvent([self] {
            if (OrderPanel* panel = self.get()) panel->ShowPanel();
        });
    }
    // The cards sit on the closed screen, where no routine of theirs runs: the screen runs them.
    if (orderFixed) StartCoroutine(AfterOneFrame(orderFixed));
    if (OrderSelectedCard* selected = orderSelected.get()) selected->InitValue();
    if (OrderWorkshopCard* workshop = orderWorkshop.get()) workshop->InitValue();
}

bool OrderPanel::IsShow() const {
    const eng::GameObject* modal = mask.get();
    return modal && modal->activeSelf();
}

void OrderPanel::ShowPanel() {
    // The mask stays active until the closing tween completes, so a request to open during that
    // tween is ignored.
    if (IsShow()) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (eng::ScrollRect* scroll = scrollview.get())
        if (eng::RectTransform* content = scroll->content()) content->SetAnchoredPosition({0.0f, 0.0f});
    PanelStatus::SetIsPopUpShow(true);
    if (eng::GameObject* modal = mask.get()) modal->SetActive(true);
    MainMgr* main = MainMgr::Instance();
    if (main) main->CameraCtrl(false);
    if (eng::GameObject* body = root.get()) {
        eng::Transform* t = body->transform();
        // A tween still running on the body would work against the new one, so it is ended before
        // the scale is set to zero.
        eng::DOKill(t);
        t->SetLocalScale(eng::Vector3::zero);
        body->SetActive(true);
        eng::DOScale(t, 1.0f, 0.2f).SetEase(eng::Ease::OutCubic);
    }
    if (main && main->IsHasGuide())
        if (NoviceGuide* guide = NoviceGuide::Instance()) guide->CloseHandGuide();
    if (OrderSelectedCard* card = orderSelected.get()) card->UpdateOrderData();
}

void OrderPanel::ClosePanel() {
    // The popup flag drops at once, while the mask, the camera and the body wait for the tween to
    // end.
    PanelStatus::SetIsPopUpShow(false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::OrderReward);
    eng::Ref<OrderPanel> self(this);
    // Shared by both ways out: run directly when there is no body to shrink, otherwise on
    // completion of the tween. It undoes the camera lock set by ShowPanel.
    auto closed = [self] {
        OrderPanel* panel = self.get();
        if (!panel) return;
        if (eng::GameObject* modal = panel->mask.get()) modal->SetActive(false);
        MainMgr* main = MainMgr::Instance();
        if (main) main->CameraCtrl(true);
        if (eng::GameObject* body = panel->root.get()) body->SetActive(false);
        OrderSelectedCard* card = panel->orderSelected.get();
        // During the guide, closing the screen without accepting takes the selected order for the
        // player.
        if (main && main->IsHasGuide() && card && !card->IsAccept()) card->AcceptBtnOnClick();
    };
    eng::GameObject* body = root.get();
    if (!body) {
        closed();
        return;
    }
    eng::Transform* t = body->transform();
    eng::DOKill(t);
    eng::DOScale(t, 0.0f, 0.15f).SetEase(eng::Ease::OutCubic).OnComplete(closed);
}

void OrderPanel::SetOpenBtnStatus(bool active) {
    m_bIsUnlock = active;
    if (OrderShowBtn* button = orderShowBtn.get()) button->gameObject()->SetActive(active);
    if (AdsCtrl* offers = AdsCtrl::Instance()) offers->SetAdsItemStatus(active, ADSTag::Ads_FlashScale);
}

bool OrderPanel::IsUnlockFixedOrder() {
    return BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kOrderTruckUnit) > 1;
}

// Level 2 gives 1 and level 3 gives 2, so a configured need of 50 becomes 50 or 100 in
// OrderFixedCard::GetMaxOrderCheese. Other levels also give 1, which keeps the need from becoming
// 0 while the order is locked.
int OrderPanel::GetFixedOrderCount() {
    return BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kOrderTruckUnit) == 3 ? 2 : 1;
}

void OrderPanel::UpdateOrderBgSize(bool isUnlock) {
    if (eng::RectTransform* bg = orderBg.get())
        bg->SetSizeDelta({bg->sizeDelta().x, isUnlock ? kUnlockBgHeight : kLockBgHeight});
}

OrderBase* OrderPanel::GetOrder(OrderType type) {
    if (type == OrderType::SelectedOrder) return orderSelected.get();
    if (type == OrderType::FixedOrder) return orderFixed.get();
    return nullptr;
}

void OrderPanel::UpdateOrderProgress(OrderType type, int num) {
    // A type without a card yields null, and the load is then dropped.
    if (OrderBase* order = GetOrder(type)) order->UpdateInOrderCheese(num);
}

void OrderPanel::AcceptSelectedOrder(bool accept, int cheese) {
    if (InHeadFactory()) {
        if (dingdan* office = Office()) office->jiedan(accept, cheese);
    } else if (OrderBuilding* building = orderMgr.get()) {
        building->OrderAccept(OrderType::SelectedOrder, accept, cheese);
    }
}

// Starts a fixed order from empty. The office receives the order's maximum before jiedanFixed is
// called; the building gets false and 0 boxes, where ResumeFixedOrder passes true and the boxes
// already loaded.
void OrderPanel::AcceptFixedOrder(int maxStorage) {
    if (InHeadFactory()) {
        if (dingdan* office = Office()) {
            office->UpdataFixedOrderTruckData(maxStorage);
            office->jiedanFixed();
        }
    } else if (OrderBuilding* building = orderMgr.get()) {
        building->OrderAccept(OrderType::FixedOrder, false, 0);
    }
}

void OrderPanel::ResumeFixedOrder(int maxStorage, int cheese) {
    if (InHeadFactory()) {
        if (dingdan* office = Office()) {
            office->UpdataFixedOrderTruckData(maxStorage);
            office->jiedanFixed(cheese);
        }
    } else if (OrderBuilding* building = orderMgr.get()) {
        building->OrderAccept(OrderType::FixedOrder, true, cheese);
    }
}

void OrderPanel::CompleteOrder(OrderType type) {
    // In the Head Factory a fixed order is counted by OrderFixedCard::CompleteOrder, so going on
    // here would count it twice.
    if (InHeadFactory()) return;
    if (OrderBuilding* building = orderMgr.get()) building->OrderComplete(type);
    AddOrderSaveNumber();
}

void OrderPanel::AddOrderSaveNumber() {
    ++orderSaveNumb;
    DataMgr::SetInt("OrderFinish", orderSaveNumb);
    TestOrderFinish(orderSaveNumb);
}

// This call and the next two concern the office alone and have no effect in the other world.
void OrderPanel::UpdateFixedOrderCartMax(int max) {
    if (!InHeadFactory()) return;
    if (dingdan* office = Office()) office->UpdataFixedOrderTruckMax(max);
}

void OrderPanel::UpdateSelectedOrderCartGoods(int goods) {
    if (!InHeadFactory()) return;
    if (dingdan* office = Office()) office->UpdateCarGoods(goods);
}

void OrderPanel::UpdateSelectedOrderData() {
    if (!InHeadFactory()) return;
    if (dingdan* office = Office()) office->UpdateSelectedData();
}

void OrderPanel::WaitingCard(eng::Transform* card) {
    // Uses the same threshold as IsUnlockFixedOrder: with the fixed order locked the card goes to
    // index 1, otherwise one place further down to 2. ExecutingCard moves a card to index 0.
    if (card)
        card->SetSiblingIndex(BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kOrderTruckUnit) < 2 ? 1 : 2);
}

void OrderPanel::ExecutingCard(eng::Transform* card) {
    if (card) card->SetAsFirstSibling();
}

void OrderPanel::SetGuidePanel() {
    eng::Transform* t = transform();
    t->SetAsFirstSibling();
    t->SetLocalScale(eng::Vector3::one);
    t->SetLocalRotation(eng::Quaternion::identity);
    // Only a RectTransform has an anchored position, so a plain transform keeps its place.
    if (auto* rect = dynamic_cast<eng::RectTransform*>(t)) rect->SetAnchoredPosition({0.0f, 0.0f});
}

// Called by the button's own Awake and by Start. The badge is taken from the same button so that
// both references belong together, and a null button clears both.
void OrderPanel::AddShowBtn(OrderShowBtn* button) {
    orderShowBtn = eng::Ref<OrderShowBtn>(button);
    selectedCdItem = button ? button->cdItem : eng::Ref<OrderSelectedCdItem>();
}
