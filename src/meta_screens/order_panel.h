#pragma once
// The order screen: a pop-up of the heads-up display with the selected (customer) order, the fixed order
// and the stock card. It moves no cheese itself: it hands its orders to the world's carriers and hides which
// world it runs in. With the Head Factory hub present the carriers are the order office's trucks
// (head_factory/orders/dingdan.h); in the New Factory they are the order building's carts.
//
// Completed orders are counted as "OrderFinish" (`orderSaveNumb`), which the handbook and the status line
// read.

#include "economy/order_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"
#include "meta_screens/order_fixed_card.h"
#include "meta_screens/order_items.h"
#include "meta_screens/order_selected_card.h"
#include "meta_screens/order_workshop_card.h"

namespace eng {
class Button;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace eng

class OrderBuilding;

class OrderPanel : public SingletonMono<OrderPanel> {
public:
    static constexpr float kUnlockBgHeight = 310.0f;
    static constexpr float kLockBgHeight = 225.0f;
    static constexpr int kOrderTruckUnit = 813201;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::Button> btnClose;
    // While it shows, the screen counts as open.
    eng::Ref<eng::GameObject> mask;
    eng::Ref<eng::RectTransform> orderBg;
    eng::Ref<eng::ScrollRect> scrollview;
    eng::Ref<OrderFixedCard> orderFixed;
    eng::Ref<OrderSelectedCard> orderSelected;
    // The food workshop's cheese order.
    eng::Ref<OrderWorkshopCard> orderWorkshop;
    eng::Ref<OrderShowBtn> orderShowBtn;
    eng::Ref<OrderSelectedCdItem> selectedCdItem;
    // The no-cooldown offer runs (the Head Factory order workers show their speed mark).
    bool clear = false;
    // The no-cooldown offer runs: a selected-order cooldown that starts now ends at once.
    bool IsAdsNoCd = false;
    bool m_bIsUnlock = true;
    // New Factory only.
    eng::Ref<OrderBuilding> orderMgr;
    int orderSaveNumb = 0;

    void Start() override;

    void ShowPanel();
    void CloseBtnOnClick() { ClosePanel(); }
    void ClosePanel();
    bool IsShow() const;
    void SetOpenBtnStatus(bool active);
    bool IsUnlockOrder() const { return m_bIsUnlock; }
    // Office unit 813201 above level 1; the fixed order counts twice at level 3.
    static bool IsUnlockFixedOrder();
    static int GetFixedOrderCount();
    void UpdateOrderBgSize(bool isUnlock);
    OrderBase* GetOrder(OrderType type);
    void UpdateOrderProgress(OrderType type, int num);
    void AcceptSelectedOrder(bool accept, int cheese);
    void AcceptFixedOrder(int maxStorage);
    // The fixed order in hand at the last save, handed back with the boxes already in it.
    void ResumeFixedOrder(int maxStorage, int cheese);
    void CompleteOrder(OrderType type);
    void AddOrderSaveNumber();
    void UpdateFixedOrderCartMax(int max);
    void UpdateSelectedOrderCartGoods(int goods);
    void UpdateSelectedOrderData();
    void WaitingCard(eng::Transform* card);
    void ExecutingCard(eng::Transform* card);
    void SetGuidePanel();
    void AddShowBtn(OrderShowBtn* button);

private:
    bool InHeadFactory() const;
    bool m_bClosing = false;
};
