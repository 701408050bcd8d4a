#pragma once
// The customer order of the order screen: three customers offer an order each, the player picks and accepts
// one, the world's carriers fill it box by box, the player claims its rewards and a cooldown starts, after
// which three new orders are offered. Rewards are frozen in the world's store at acceptance, so upgrades
// made while the order fills do not change what was promised; the free double is never frozen.
//
// States: offer -> accepted (filling) -> claimable -> cooldown -> offer. The world's store holds the offer
// ("sd_random_order", "sd_selected_order_index"), the accepted order ("sd_accept_order", "sd_selected_order",
// "sd_order_cheese", "sd_order_double"), the frozen rewards ("sd_order_reward" + resource) and the cooldown
// ("sd_selected_order_cd"). A claim and a cleared cooldown reach the device with their payment, so a kill
// right after them never hands the same order out again.

#include <memory>
#include <optional>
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
class Text;
}  // namespace eng

class AdButton;
class Icons;
class OrderRewardItem;
class OrderSelectedItem;
class Timer;
namespace eng {
class Slider;
}

class OrderSelectedCard : public OrderBase {
public:
    static constexpr const char* kOrderReward = "sd_order_reward";
    static constexpr const char* kCdKey = "sd_selected_order_cd";
    static constexpr int kOfferSize = 3;

    // ---- state ----
    std::vector<int> m_lstCurRandomOrders;
    int m_iCurSelectedIndex = 0;
    std::optional<OrderData> m_cOrderData;
    bool m_bIsAccept = false;
    bool m_bIsCanClaim = false;
    bool m_bIsCdStatus = false;
    bool IsCDFinishTips = false;
    bool m_bIsAdDuble = false;
    bool m_bIsUnLock = false;
    int m_iInOrderCheese = 0;
    int m_iCurCd = 0;
    std::shared_ptr<Timer> m_cDelayTimer;
    WorkshopRes m_eWorkshopRes = WorkshopRes::None;
    int m_iCacheWorkshopOrder = 0;
    int m_iRandomCount = 0;
    int m_iCacheCheese = -1;
    float m_fCurCoinMul = 1.0f;
    float m_fCurMoneyMul = 1.0f;
    float m_fCurMaterialMul = 1.0f;
    std::string m_strOrderReward = kOrderReward;
    eng::Ref<eng::Slider> MainUiOrderSlider;

    // ---- view ----
    std::vector<eng::Ref<OrderSelectedItem>> heads;
    std::vector<eng::Ref<OrderRewardItem>> orderRewardItems;
    eng::Ref<eng::Button> btnAccept;
    eng::Ref<AdButton> btnAdDuble;
    eng::Ref<AdButton> btnAdAccept;
    eng::Ref<eng::Button> btnClaim;
    eng::Ref<eng::GameObject> btnWait;
    eng::Ref<eng::Button> btnClearCd;
    eng::Ref<AdButton> btnAdClearCd;
    eng::Ref<eng::GameObject> unlockStatus;
    eng::Ref<eng::GameObject> lockStatus;
    eng::Ref<eng::GameObject> cdStatus;
    eng::Ref<eng::GameObject> orderUnAccept;
    eng::Ref<eng::GameObject> normalReward;
    eng::Ref<eng::GameObject> workshowReward;
    eng::Ref<eng::GameObject> sideDishes;
    eng::Ref<eng::GameObject> seasoning;
    eng::Ref<eng::Text> txtWorkshop;
    eng::Ref<eng::GameObject> normalOrderTips;
    eng::Ref<eng::GameObject> chestStatus;
    eng::Ref<eng::Text> txtNeed;
    eng::Ref<eng::Text> txtChestLines;
    eng::Ref<Icons> chestIcon;
    eng::Ref<eng::GameObject> linesTips;
    eng::Ref<eng::GameObject> acceptGuide;
    eng::Ref<eng::GameObject> bestOrder;
    eng::Ref<eng::Image> imgHeadIcon;
    eng::Ref<eng::Text> txtLines;
    eng::Ref<eng::Text> txtCheeseNeed;
    eng::Ref<eng::Image> imgProgress;
    eng::Ref<eng::Text> txtProValue;
    eng::Ref<eng::Text> txtProPercent;
    eng::Ref<eng::Text> txtCdValue;
    eng::Ref<eng::Text> txtClearCdUse;
    eng::Ref<Icons> usedIcon;

    const std::optional<OrderData>& Data() const { return m_cOrderData; }
    bool IsAccept() const { return m_bIsAccept; }
    bool IsCanClaim() const { return m_bIsCanClaim; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void InitValue();
    int GetCurOrderCheese() override { return m_iInOrderCheese; }
    int GetMaxOrderCheese() override;
    void UpdateInOrderCheese(int num) override;
    void AcceptStatus() override;
    // The Head Factory office's truck delivered: the order is full, one more completed order.
    void CompleteOrder();
    // The order on show, built from the selected slot's offered id when none is yet; an empty row when the
    // table has no orders.
    const OrderData& GetOrder();
    // The cooldown ends on the timer's next step.
    void ClearCd();
    void Online(float offlineSeconds);
    void UpdateOrderData();
    void UpdateUnlockStatus();

    // ---- buttons ----
    void AcceptBtnOnClick();
    void AdAcceptBtnOnClick();
    void AdDoubleBtnOnClick();
    void ClaimBtnOnClick();
    void ClearCDBtnOnClick();
    void AdClearCDBtnOnClick();
    void SelectedBtnOnClick(int index);

    // A reward row's worth: coins raised by manager 102, money by the need's value and manager 103, others
    // the row's value; a frozen value (not 0) wins.
    float GetRewardValues(ResourcesType type, float value);
    // The cooldown after a claim: `cd` once the first day is over, `firstDayCd` before, less manager 101.
    int GetMaxCD();
    // The tutorial's order: `id` goes to slot 0.
    void NewbieGuideSelected(int id);
    // The cooldown shortened by offline seconds, within 0 and GetMaxCD.
    void DealWithOnline(float seconds);
    // True when the offered id pays the workshop's ingredient instead of its rewards.
    bool IsWorkshopOrder() const;
    // The accepted order of the last run goes back to the carriers.
    void HandBackOrder();

private:
    void UpdateOrders();
    void ResetOrders();
    void UpdateOrderMsg();
    void ClaimStatus();
    void CdStatus(int cd);
    void NoCdStatus();
    void UpdateChestStatus(int chestType);
    // The saved offer when each id names a row, else a new draw; the slot within the offer.
    void LoadOffer();
    void SaveOffer();
    int MaterialAmount() const;
    void RefreshBadges();

    bool m_bWired = false;
    OrderData m_cNone;
};
