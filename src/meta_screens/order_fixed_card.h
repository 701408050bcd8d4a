#pragma once
// The fixed, repeating order of the order screen: always the configured order, counted once, or twice at
// the top level of the office's order-truck unit (813201). In auto mode ("sd_auto", default on) it accepts
// itself when its cooldown ends, is filled by the fixed-order carriers and claims itself when full; with
// auto off the order in hand still completes and the next cooldown waits for auto to come back.
//
// The world's store holds the cooldown ("sd_fixed_order_cd" + world), the frozen rewards
// ("sd_fixed_order_reward" + resource), and the order in hand with its boxes, so that a restart or a trip
// to the other world resumes the order instead of emptying the trucks.

#include <memory>
#include <string>
#include <vector>

#include "economy/order_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/config/order_tables.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng

class OrderRewardItem;
class Timer;

class OrderFixedCard : public OrderBase {
public:
    static constexpr float kUnlockSizeY = 215.0f;
    static constexpr float kLockSizeY = 130.0f;
    static constexpr const char* kOrderReward = "sd_fixed_order_reward";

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
    float m_fUnlockSizeY = kUnlockSizeY;
    float m_fLockSizeY = kLockSizeY;
    float m_fCurMoneyMul = 1.0f;
    int m_iCacheCheese = -1;
    std::shared_ptr<Timer> m_cDelayTimer;
    std::string m_strOrderReward = kOrderReward;

    // ---- view ----
    eng::Ref<eng::GameObject> lockStatus;
    eng::Ref<eng::GameObject> unlockStatus;
    eng::Ref<eng::RectTransform> itemBg;
    eng::Ref<eng::GameObject> normalStatus;
    eng::Ref<eng::GameObject> cdStatus;
    std::vector<eng::Ref<OrderRewardItem>> orderRewardItems;
    eng::Ref<eng::Button> btnAccept;
    eng::Ref<eng::Button> btnClaim;
    eng::Ref<eng::GameObject> btnWait;
    eng::Ref<eng::Image> imgProgress;
    eng::Ref<eng::Text> txtProValue;
    eng::Ref<eng::Text> txtProPercent;
    eng::Ref<eng::Button> btnAutoOn;
    eng::Ref<eng::Button> btnAutoOff;
    eng::Ref<eng::Text> txtTimeCd;

    bool IsAccept() const { return m_bIsAccept; }
    bool IsCanClaim() const { return m_bIsCanClaim; }

    void Start() override;
    void Update() override;

    void InitValue();
    void UpdateUnlockStatus();
    int GetCurOrderCheese() override { return m_iInOrderCheese; }
    int GetMaxOrderCheese() override { return m_cOrderData.orderNeed * m_iOrderCount; }
    void UpdateInOrderCheese(int num) override;
    void AcceptStatus() override;
    // The Head Factory office's fixed trucks delivered: full, one more completed order.
    void CompleteOrder();
    // Auto mode on and an order in hand.
    bool IsCanAcceptOrder() const { return m_bIsAutoStatus && m_bIsAccept; }
    // Deletes the saved cooldown.
    void Clear();
    void ResetOrder();

    void AcceptBtnOnClick();
    void ClaimBtnOnClick();
    void AutoOnOnClick();
    void AutoOffOnClick();
    // A reward row's worth: money follows the order's boxes and manager 103; a frozen value (not 0) wins.
    float GetRewardValues(ResourcesType type, float value);
    void UpdateOrderData();
    std::string CooldownKey() const;
    static std::string CheeseKey();
    static std::string AcceptKey();

private:
    void NoCdStatus();
    void CdStatus(int cd);
    void ClaimStatus();
    void UpdateOrderMsg();
    void AutoOnStatus();
    void AutoOffStatus();
    void SaveProgress();
};
