/*
 * Runs a repeating order through cooldown, acceptance, loading and claim, then starts over. The
 * end of m_cDelayTimer hands the emptied order to the carriers through OrderPanel, AcceptStatus
 * marks it as taken, UpdateInOrderCheese brings the loads, and UpdateOrderMsg starts the claim
 * once the need is met. The flags m_bIsCdStatus, m_bIsAccept and m_bIsCanClaim hold the phase, and
 * SaveProgress stores enough of it for InitValue to resume. InitValue has to run before the cycle
 * can turn, since it loads the order and creates the timer.
 */
#include "meta_screens/order_fixed_card.h"

#include <algorithm>
#include <string>

#include "economy/chest_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/math/mathf.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/logic/timer.h"
#include "framework/logic/timer_save.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/red_dot.h"
#include "meta_screens/order_items.h"
#include "meta_screens/order_panel.h"
#include "screens/widget_shows.h"

using screens::SetText;
using screens::Show;

namespace {

constexpr int kMoneyManager = 103;

// The factor on money rewards: a buff of 0.5 gives 1.5, and without a DirectorMgr it is 1.
float MoneyMul() {
    const DirectorMgr* directors = DirectorMgr::Instance();
    return 1.0f + (directors ? directors->GetDirectorBuff(kMoneyManager) : 0.0f);
}

bool IsChest(ResourcesType type) {
    return type == ResourcesType::FreeChest || type == ResourcesType::RareChest ||
           type == ResourcesType::EpicChest;
}

}  // namespace

std::string OrderFixedCard::CooldownKey() const {
    return "sd_fixed_order_cd" + SaveTags::WordTag();
}

std::string OrderFixedCard::CheeseKey() {
    return "sd_fixed_order_cheese";
}

std::string OrderFixedCard::AcceptKey() {
    return "sd_fixed_order_accept";
}

void OrderFixedCard::Start() {
    eng::BindClick(btnAccept, this, &OrderFixedCard::AcceptBtnOnClick);
    eng::BindClick(btnClaim, this, &OrderFixedCard::ClaimBtnOnClick);
}

void OrderFixedCard::Update() {
    MainMgr* main = MainMgr::Instance();
    if (m_bIsCdStatus) {
        // With auto off the clock is left alone, so the "Auto Off" text set by AutoOffStatus stays
        // on screen.
        if (!m_bIsAutoStatus) return;
        if (const Timer* timer = m_cDelayTimer.get()) {
            m_iCurCd = eng::TruncToInt(timer->GetCurRestTime());
            SetText(txtTimeCd, OrderClockText(m_iCurCd));
        }
        return;
    }
    // The stock count serves only as a change signal: the progress that UpdateOrderMsg draws comes
    // from m_iInOrderCheese.
    const int stored = main ? main->GetCheeseBoxCount() : 0;
    if (stored == m_iCacheCheese) return;
    m_iCacheCheese = stored;
    UpdateOrderMsg();
}

void OrderFixedCard::InitValue() {
    if (const GameData* root = DataMgr::gd()) {
        m_cOrderData = root->fixedOrder.order;
        m_iMaxCd = root->fixedOrder.cd;
    }
    // The saved cooldown is cut to whole seconds, so 12.9 resumes as 12; a missing or negative
    // value gives 0.
    m_iCurCd = std::max(0, eng::TruncToInt(DataMgr::GetFloat(CooldownKey(), 0.0f)));
    m_bIsAutoStatus = DataMgr::GetInt("sd_auto", 1) == 1;
    if (eng::Image* image = imgProgress.get()) image->SetFillAmount(0.0f);
    m_fCurMoneyMul = MoneyMul();
    eng::Ref<OrderFixedCard> self(this);
    if (DirectorMgr* directors = DirectorMgr::Instance())
        directors->AttachDirectorUpgradeEvent(kMoneyManager, this, [self] {
            if (OrderFixedCard* card = self.get()) {
                card->m_fCurMoneyMul = MoneyMul();
                card->UpdateOrderData();
            }
        });
    // The timer must exist before the branches below, because CdStatus and the resume path both
    // act on it.
    m_cDelayTimer = Timer::DelayTimer(
        this, static_cast<float>(m_iCurCd),
        [self] {
            if (OrderFixedCard* card = self.get()) card->NoCdStatus();
        },
        TimerMode::LoopStop, true);
    if (m_cDelayTimer) TimerSave::Instance()->AddSaveTimer(CooldownKey(), m_cDelayTimer);

    const bool inHand = DataMgr::GetInt(AcceptKey(), 0) == 1;
    m_bIsUnlock = OrderPanel::IsUnlockFixedOrder();
    if (m_bIsAutoStatus)
        AutoOnStatus();
    else
        AutoOffStatus();
    eng::Ref<OrderFixedCard> card(this);
    if (eng::Button* on = btnAutoOn.get())
        on->onClick.AddListener([card] {
            if (OrderFixedCard* c = card.get()) c->AutoOnOnClick();
        });
    if (eng::Button* off = btnAutoOff.get())
        off->onClick.AddListener([card] {
            if (OrderFixedCard* c = card.get()) c->AutoOffOnClick();
        });
    // This sets m_iOrderCount, which the clamp below needs through GetMaxOrderCheese. With a
    // configured need of 50 and a count of 2, 80 saved boxes would be cut to 50 if the count were
    // still 1.
    UpdateUnlockStatus();
    // An order in hand has no cooldown, so its timer is paused; if it ran out, NoCdStatus would
    // set the resumed boxes to 0.
    if (inHand) {
        // The order in hand at the last save goes back to the carriers with its boxes, as taken.
        if (Timer* timer = m_cDelayTimer.get()) timer->Pause();
        m_bIsCdStatus = false;
        m_iInOrderCheese = std::clamp(DataMgr::GetInt(CheeseKey(), 0), 0, std::max(0, GetMaxOrderCheese()));
        ResetOrder();
        if (OrderPanel* panel = OrderPanel::Instance())
            panel->ResumeFixedOrder(GetMaxOrderCheese(), m_iInOrderCheese);
        // If AcceptStatus has been called by now, an order that was saved full is claimed right
        // here.
        UpdateOrderMsg();
    } else {
        CdStatus(m_iCurCd);
    }
    UpdateOrderData();
}

void OrderFixedCard::UpdateUnlockStatus() {
    // The count is refreshed first because the rewards, the progress text and the carriers'
    // maximum all derive from it.
    m_iOrderCount = OrderPanel::GetFixedOrderCount();
    const bool unlocked = OrderPanel::IsUnlockFixedOrder();
    Show(lockStatus, !unlocked);
    Show(unlockStatus, unlocked);
    if (eng::RectTransform* bg = itemBg.get())
        bg->SetSizeDelta({bg->sizeDelta().x, unlocked ? m_fUnlockSizeY : m_fLockSizeY});
    OrderPanel* panel = OrderPanel::Instance();
    if (panel) panel->UpdateOrderBgSize(unlocked);
    UpdateOrderData();
    UpdateOrderMsg();
    if (panel) panel->UpdateFixedOrderCartMax(GetMaxOrderCheese());
    m_bIsUnlock = unlocked;
}

float OrderFixedCard::GetRewardValues(ResourcesType type, float value) {
    // A stored 0 means nothing is frozen, which is why the claim writes 0 back. Without a frozen
    // amount, money is computed live: if GetCheeseValue returns 1000, a rewardMul of 2 and a money
    // factor of 1.5 give 3000. Other resources keep their configured value.
    const float frozen = DataMgr::GetFloat(kOrderReward + eng::EnumName(type), 0.0f);
    if (frozen != 0.0f) return frozen;
    if (type != ResourcesType::Money) return value;
    MainMgr* main = MainMgr::Instance();
    return (main ? main->GetCheeseValue(GetMaxOrderCheese()) : 0.0f) * m_cOrderData.rewardMul *
           m_fCurMoneyMul;
}

// Rows and widgets are paired by index. Spare widgets stay as they are, and a row without a widget
// is logged but still paid by the claim.
void OrderFixedCard::UpdateOrderData() {
    const std::vector<ResGetData>& rows = m_cOrderData.rewards;
    for (std::size_t i = 0; i < orderRewardItems.size() && i < rows.size(); ++i)
        if (OrderRewardItem* line = orderRewardItems[i].get())
            line->ShowValue(rows[i].resType,
                            GetRewardValues(rows[i].resType, static_cast<float>(rows[i].value)));
    if (orderRewardItems.size() < rows.size()) eng::Log::Error("缺少显示固定订单奖励的UI!!");
}

// Hands the order to the carriers; m_bIsAccept is set by AcceptStatus, not here.
void OrderFixedCard::AcceptBtnOnClick() {
    if (m_bIsAccept || m_bIsCdStatus) return;
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AcceptFixedOrder(GetMaxOrderCheese());
    // Storing the amounts now fixes the payout, so a later change of the money factor or the box
    // value does not alter a nonzero reward.
    for (const ResGetData& row : m_cOrderData.rewards)
        DataMgr::SetFloat(kOrderReward + eng::EnumName(row.resType),
                          GetRewardValues(row.resType, static_cast<float>(row.value)));
}

// Leaves m_iInOrderCheese untouched, so the resume path in InitValue keeps its boxes; NoCdStatus
// empties the order itself.
void OrderFixedCard::ResetOrder() {
    m_bIsCdStatus = false;
    m_bIsAccept = false;
    Show(normalStatus, true);
    Show(cdStatus, false);
    Show(btnWait, false);
    Show(btnClaim, false);
    Show(btnAccept, true);
}

void OrderFixedCard::NoCdStatus() {
    // Must come before AcceptBtnOnClick, whose guard returns while m_bIsCdStatus is still set.
    ResetOrder();
    m_iInOrderCheese = 0;
    UpdateOrderData();
    AcceptBtnOnClick();
}

void OrderFixedCard::AcceptStatus() {
    m_bIsAccept = true;
    // Resetting the cached stock to -1 makes the next Update call UpdateOrderMsg even if the stock
    // has not changed, and that call also checks whether the order is already full.
    m_iCacheCheese = -1;
    Show(btnWait, true);
    Show(btnAccept, false);
    Show(btnClaim, false);
    SaveProgress();
}

// Takes the new total, not an increment: with a need of 100, a report of 120 counts as 100.
// UpdateOrderMsg may run the whole claim, so the order can be empty and in cooldown when this
// returns.
void OrderFixedCard::UpdateInOrderCheese(int num) {
    m_iInOrderCheese = std::clamp(num, 0, std::max(0, GetMaxOrderCheese()));
    SaveProgress();
    UpdateOrderMsg();
}

void OrderFixedCard::CompleteOrder() {
    // Counted ahead of the cooldown check, so a delivery reported after the claim still adds one.
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AddOrderSaveNumber();
    // After the claim (the last load already filled it) the cooldown keeps the order empty.
    if (m_bIsCdStatus) return;
    m_iInOrderCheese = std::max(0, GetMaxOrderCheese());
    SaveProgress();
    UpdateOrderMsg();
}

// Outside an accepted order both values are written as 0, which sends InitValue down the cooldown
// path at the next start.
void OrderFixedCard::SaveProgress() {
    DataMgr::SetInt(AcceptKey(), m_bIsAccept && !m_bIsCdStatus ? 1 : 0);
    DataMgr::SetInt(CheeseKey(), m_bIsAccept && !m_bIsCdStatus ? m_iInOrderCheese : 0);
}

void OrderFixedCard::UpdateOrderMsg() {
    if (m_bIsCdStatus) return;
    const int need = GetMaxOrderCheese();
    const float fill = OrderFill(m_iInOrderCheese, need);
    if (eng::Image* image = imgProgress.get()) image->SetFillAmount(fill);
    SetText(txtProValue, std::to_string(m_iInOrderCheese) + "/" + std::to_string(need));
    SetText(txtProPercent, OrderPercentText(fill));
    // The test for a positive need keeps an order with a need of 0 from counting as full with 0
    // boxes.
    if (m_bIsAccept && need > 0 && m_iInOrderCheese >= need) ClaimStatus();
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::OrderReward);
}

void OrderFixedCard::ClaimStatus() {
    if (m_bIsCanClaim) return;
    // Set before the panel is told, so a nested UpdateOrderMsg stops at the guard above and the
    // claim runs once. ClaimBtnOnClick needs the flag as well.
    m_bIsCanClaim = true;
    Show(btnWait, false);
    Show(btnAccept, false);
    Show(btnClaim, true);
    if (OrderPanel* panel = OrderPanel::Instance()) panel->CompleteOrder(OrderType::FixedOrder);
    ClaimBtnOnClick();
}

void OrderFixedCard::ClaimBtnOnClick() {
    if (!m_bIsCanClaim) return;
    m_bIsCanClaim = false;
    m_iInOrderCheese = 0;
    if (eng::Image* image = imgProgress.get()) image->SetFillAmount(0.0f);
    MainMgr* main = MainMgr::Instance();
    // An order can fill up while the screen is closed. Then the rewards skip GetRewards and go
    // straight to the chests or the resource store.
    const bool visible = gameObject()->activeInHierarchy();
    for (const ResGetData& row : m_cOrderData.rewards) {
        const float value = GetRewardValues(row.resType, static_cast<float>(row.value));
        if (!main) {
        } else if (visible) {
            main->GetRewards(row.resType, value, "Order_Reward");
        } else if (IsChest(row.resType)) {
            // Chests open as a shown claim opens them; only the flying icons are left out.
            if (const int count = eng::Mathf::RoundToInt(value); count > 0)
                ChestCtrl::Instance()->OpenChests(static_cast<int>(ChestCtrl::ChestOfReward(row.resType)),
                                                  count, {});
        } else {
            main->AddRescoure(value, row.resType, "Order_Reward");
        }
        // Cleared only after the amount has been read, so that the next order does not inherit
        // this payout.
        DataMgr::SetFloat(kOrderReward + eng::EnumName(row.resType), 0.0f);
    }
    CdStatus(m_iMaxCd);
    // Saving last puts the payout, the cleared rewards and the new cooldown into the same save.
    if (main) main->SaveNow();
}

void OrderFixedCard::CdStatus(int cd) {
    m_bIsCdStatus = true;
    m_bIsAccept = false;
    m_bIsCanClaim = false;
    Show(normalStatus, false);
    Show(cdStatus, true);
    m_iCurCd = std::max(0, cd);
    // The phase flags must already be set here, as SaveProgress reads them to write the order as
    // no longer in hand.
    SaveProgress();
    DataMgr::SetFloat(CooldownKey(), static_cast<float>(m_iCurCd));
    Timer* timer = m_cDelayTimer.get();
    if (!timer) return;
    timer->ResetDuration(static_cast<float>(m_iCurCd));
    timer->Reset();
    // With auto off the cooldown is loaded in full but does not run until auto is switched on.
    if (!m_bIsAutoStatus) timer->Pause();
}

void OrderFixedCard::AutoOnStatus() {
    m_bIsAutoStatus = true;
    DataMgr::SetInt("sd_auto", 1);
    Show(btnAutoOn, true);
    Show(btnAutoOff, false);
}

void OrderFixedCard::AutoOffStatus() {
    m_bIsAutoStatus = false;
    DataMgr::SetInt("sd_auto", 0);
    Show(btnAutoOn, false);
    Show(btnAutoOff, true);
    SetText(txtTimeCd, "Auto Off");
}

// btnAutoOn is the button shown while auto is on, so a tap on it switches auto off; btnAutoOff
// does the reverse.
void OrderFixedCard::AutoOnOnClick() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
    AutoOffStatus();
    if (Timer* timer = m_cDelayTimer.get()) timer->Pause();
}

void OrderFixedCard::AutoOffOnClick() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
    AutoOnStatus();
    Timer* timer = m_cDelayTimer.get();
    if (!timer) return;
    // The wait starts again from the full cooldown: with 40 of 60 seconds left when auto went off,
    // it counts from 60. Outside a cooldown the timer is not restarted, so it does not run beside
    // an order in hand.
    timer->ResetDuration(static_cast<float>(m_iMaxCd));
    if (m_bIsCdStatus) timer->Reset();
}

void OrderFixedCard::Clear() {
    DataMgr::ClearData(CooldownKey());
}
