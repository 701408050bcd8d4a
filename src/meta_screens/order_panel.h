#pragma once
// The order screen's order records: the selected (customer) order and the fixed, repeating order, which
// the carriers of a world fill box by box, and the screen that hands them to the carriers. In the Head
// Factory the carriers are the order office's trucks (head_factory/orders/dingdan.h).
//
// For now the cards carry their orders, progress, acceptance and completion; the fixed order runs by itself
// (cooldown, acceptance, claim). Their views, the selected order's offers, cooldowns and claim come with the
// order screens.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/order_tables.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

class Timer;

class OrderBase : public BaseBehavior {
public:
    virtual int GetCurOrderCheese() { return 0; }
    virtual int GetMaxOrderCheese() { return 0; }
    virtual void UpdateInOrderCheese(int num) { (void)num; }
    void AddInOrderCheese(int num);
    int GetIncomplete() { return GetMaxOrderCheese() - GetCurOrderCheese(); }
    virtual void AcceptStatus() {}
};

// Saved in the world's store: "sd_accept_order" (1 while accepted), "sd_order_cheese" (boxes in it) and
// "sd_selected_order" (the order's id).
class OrderSelectedCard : public OrderBase {
public:
    std::optional<OrderData> m_cOrderData;
    bool m_bIsAccept = false;
    bool m_bIsCanClaim = false;
    int m_iInOrderCheese = 0;

    void InitValue();
    // The order on show: the saved one, else the first of the table.
    const OrderData& GetOrder();
    int GetCurOrderCheese() override { return m_iInOrderCheese; }
    int GetMaxOrderCheese() override { return GetOrder().orderNeed; }
    void UpdateInOrderCheese(int num) override;
    void AcceptStatus() override;
    // Hands the order to the carriers; nothing once it can be claimed.
    void AcceptBtnOnClick();
    // Progress = need, one more completed order, claimable.
    void CompleteOrder();

private:
    void Save();
    OrderData m_cNone;
};

// The configured fixed order, counted once or twice by the office's order-truck unit. In auto mode (saved
// "sd_auto", default on) it accepts itself when its cooldown ends and is claimed when full; the cooldown is
// saved under "sd_fixed_order_cd" + world, its frozen rewards under "sd_fixed_order_reward" + resource.
class OrderFixedCard : public OrderBase {
public:
    OrderData m_cOrderData;
    int m_iMaxCd = 0;
    int m_iCurCd = 0;
    int m_iOrderCount = 1;
    int m_iInOrderCheese = 0;
    bool m_bIsCdStatus = false;
    bool m_bIsAccept = false;
    bool m_bIsCanClaim = false;
    bool m_bIsAutoStatus = true;
    bool m_bIsUnlock = false;

    void InitValue();
    void UpdateUnlockStatus();
    int GetCurOrderCheese() override { return m_iInOrderCheese; }
    int GetMaxOrderCheese() override { return m_cOrderData.orderNeed * m_iOrderCount; }
    void UpdateInOrderCheese(int num) override;
    void AcceptStatus() override;
    void CompleteOrder();
    void AcceptBtnOnClick();
    void ClaimBtnOnClick();
    // A reward row's worth: money follows the order's boxes; a frozen value wins.
    float GetRewardValues(ResourcesType type, float value);
    std::string CooldownKey() const;

private:
    void NoCdStatus();
    void CdStatus(int cd);
    void ClaimStatus();

    std::shared_ptr<Timer> m_cDelayTimer;
};

class OrderPanel : public SingletonMono<OrderPanel> {
public:
    eng::Ref<OrderSelectedCard> orderSelected;
    eng::Ref<OrderFixedCard> orderFixed;
    // The no-cooldown offer runs (the order carriers show their speed mark).
    bool clear = false;
    int orderSaveNumb = 0;

    void Start() override;

    // Office unit 813201 above level 1; the fixed order counts twice at level 3.
    static bool IsUnlockFixedOrder();
    static int GetFixedOrderCount();
    OrderBase* GetOrder(OrderType type);
    void AcceptSelectedOrder(bool accept, int cheese);
    void AcceptFixedOrder(int maxStorage);
    void AddOrderSaveNumber();
    void UpdateFixedOrderCartMax(int max);
    void UpdateSelectedOrderCartGoods(int goods);
    void UpdateSelectedOrderData();
};
