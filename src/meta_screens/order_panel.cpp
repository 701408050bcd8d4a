#include "meta_screens/order_panel.h"

#include <algorithm>
#include <cstdint>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/math/mathf.h"
#include "engine/platform/enum_table.h"
#include "engine/routine/routine.h"
#include "framework/config/game_data.h"
#include "framework/logic/timer.h"
#include "framework/logic/timer_save.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/orders/dingdan.h"
#include "meta_screens/hand_book_panel.h"

namespace {

constexpr int kOrderTruckUnit = 813201;
constexpr int kMoneyManager = 103;
constexpr const char* kFixedReward = "sd_fixed_order_reward";

dingdan* Office() {
    const MainMgr* main = MainMgr::Instance();
    const shuju* hub = main ? main->data.get() : nullptr;
    return hub ? hub->dingdan.get() : nullptr;
}

eng::Routine AfterOneFrame(OrderFixedCard* card) {
    co_await eng::NextFrame();
    card->InitValue();
}

// An order accepted before the scene loaded goes back to the carriers with the boxes already in it.
eng::Routine HandBack(OrderSelectedCard* card) {
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    card->AcceptBtnOnClick();
}

}  // namespace

// ---- the record ----

void OrderBase::AddInOrderCheese(int num) {
    const std::int64_t sum = std::int64_t{GetCurOrderCheese()} + num;
    UpdateInOrderCheese(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(0, GetMaxOrderCheese()))));
}

// ---- the selected order ----

void OrderSelectedCard::InitValue() {
    m_bIsAccept = DataMgr::GetInt("sd_accept_order", 0) == 1;
    m_iInOrderCheese = std::max(0, DataMgr::GetInt("sd_order_cheese", 0));
    m_cOrderData.reset();
    const int need = GetOrder().orderNeed;
    m_bIsCanClaim = m_bIsAccept && need > 0 && m_iInOrderCheese >= need;
    if (m_bIsAccept && !m_bIsCanClaim) StartCoroutine(HandBack(this));
}

const OrderData& OrderSelectedCard::GetOrder() {
    if (m_cOrderData) return *m_cOrderData;
    GameData* root = DataMgr::gd();
    if (!root || root->selectedOrder.orders.empty()) return m_cNone;
    const int saved = DataMgr::GetInt("sd_selected_order", 0);
    if (saved > 0) m_cOrderData = root->selectedOrder.GetOrder(saved);
    if (!m_cOrderData) m_cOrderData = root->selectedOrder.orders.front().Clone();
    return *m_cOrderData;
}

void OrderSelectedCard::UpdateInOrderCheese(int num) {
    m_iInOrderCheese = std::clamp(num, 0, std::max(0, GetMaxOrderCheese()));
    if (m_bIsAccept && m_iInOrderCheese >= GetMaxOrderCheese()) m_bIsCanClaim = true;
    Save();
}

void OrderSelectedCard::AcceptStatus() {
    m_bIsAccept = true;
    DataMgr::SetInt("sd_selected_order", GetOrder().id);
    DataMgr::SetInt("sd_accept_order", 1);
    if (OrderPanel* panel = OrderPanel::Instance()) panel->UpdateSelectedOrderData();
}

void OrderSelectedCard::AcceptBtnOnClick() {
    if (m_bIsCanClaim) return;
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AcceptSelectedOrder(m_bIsAccept, m_iInOrderCheese);
}

void OrderSelectedCard::CompleteOrder() {
    m_iInOrderCheese = GetMaxOrderCheese();
    m_bIsCanClaim = true;
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AddOrderSaveNumber();
    Save();
}

void OrderSelectedCard::Save() {
    DataMgr::SetInt("sd_order_cheese", m_iInOrderCheese);
}

// ---- the fixed order ----

std::string OrderFixedCard::CooldownKey() const {
    return "sd_fixed_order_cd" + SaveTags::WordTag();
}

void OrderFixedCard::InitValue() {
    if (const GameData* root = DataMgr::gd()) {
        m_cOrderData = root->fixedOrder.order;
        m_iMaxCd = root->fixedOrder.cd;
    }
    m_iCurCd = std::max(0, eng::TruncToInt(DataMgr::GetFloat(CooldownKey(), 0.0f)));
    m_bIsAutoStatus = DataMgr::GetInt("sd_auto", 1) == 1;
    eng::Ref<OrderFixedCard> self(this);
    m_cDelayTimer = Timer::DelayTimer(
        this, static_cast<float>(m_iCurCd),
        [self] {
            if (OrderFixedCard* card = self.get()) card->NoCdStatus();
        },
        TimerMode::LoopStop, true);
    if (m_cDelayTimer) TimerSave::Instance()->AddSaveTimer(CooldownKey(), m_cDelayTimer);
    CdStatus(m_iCurCd);
    UpdateUnlockStatus();
}

void OrderFixedCard::UpdateUnlockStatus() {
    m_iOrderCount = OrderPanel::GetFixedOrderCount();
    m_bIsUnlock = OrderPanel::IsUnlockFixedOrder();
    if (OrderPanel* panel = OrderPanel::Instance()) panel->UpdateFixedOrderCartMax(GetMaxOrderCheese());
}

void OrderFixedCard::UpdateInOrderCheese(int num) {
    m_iInOrderCheese = std::clamp(num, 0, std::max(0, GetMaxOrderCheese()));
    if (!m_bIsCdStatus && m_iInOrderCheese >= GetMaxOrderCheese()) ClaimStatus();
}

void OrderFixedCard::AcceptStatus() {
    m_bIsAccept = true;
}

void OrderFixedCard::CompleteOrder() {
    m_iInOrderCheese = GetMaxOrderCheese();
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AddOrderSaveNumber();
    if (!m_bIsCdStatus) ClaimStatus();
}

void OrderFixedCard::AcceptBtnOnClick() {
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AcceptFixedOrder(GetMaxOrderCheese());
    for (const ResGetData& row : m_cOrderData.rewards)
        DataMgr::SetFloat(kFixedReward + eng::EnumName(row.resType), GetRewardValues(row.resType, row.value));
}

float OrderFixedCard::GetRewardValues(ResourcesType type, float value) {
    const float frozen = DataMgr::GetFloat(kFixedReward + eng::EnumName(type), 0.0f);
    if (frozen != 0.0f) return frozen;
    if (type != ResourcesType::Money) return value;
    MainMgr* main = MainMgr::Instance();
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float moneyMul = 1.0f + (directors ? directors->GetDirectorBuff(kMoneyManager) : 0.0f);
    return (main ? main->GetCheeseValue(GetMaxOrderCheese()) : 0.0f) * m_cOrderData.rewardMul * moneyMul;
}

void OrderFixedCard::ClaimStatus() {
    if (m_bIsCanClaim) return;
    m_bIsCanClaim = true;
    ClaimBtnOnClick();
}

void OrderFixedCard::ClaimBtnOnClick() {
    if (!m_bIsCanClaim) return;
    m_bIsCanClaim = false;
    m_iInOrderCheese = 0;
    MainMgr* main = MainMgr::Instance();
    for (const ResGetData& row : m_cOrderData.rewards) {
        const float value = GetRewardValues(row.resType, row.value);
        if (main) main->AddRescoure(value, row.resType, "Order_Reward");
        DataMgr::SetFloat(kFixedReward + eng::EnumName(row.resType), 0.0f);
    }
    if (main) main->SaveNow();
    CdStatus(m_iMaxCd);
}

void OrderFixedCard::CdStatus(int cd) {
    m_bIsCdStatus = true;
    m_bIsAccept = false;
    m_bIsCanClaim = false;
    Timer* timer = m_cDelayTimer.get();
    if (!timer) return;
    timer->ResetDuration(static_cast<float>(cd));
    timer->Reset();
    if (!m_bIsAutoStatus) timer->Pause();
}

void OrderFixedCard::NoCdStatus() {
    m_bIsCdStatus = false;
    m_bIsAccept = false;
    m_iInOrderCheese = 0;
    if (Timer* timer = m_cDelayTimer.get()) timer->Pause();
    AcceptBtnOnClick();
}

// ---- the screen ----

void OrderPanel::Start() {
    orderSaveNumb = DataMgr::GetInt("OrderFinish", 0);
    if (HandBookPanel* book = HandBookPanel::Instance())
        book->TestConditions("OrderFinish", orderSaveNumb, 0);
    if (OrderFixedCard* fixed = orderFixed.get()) fixed->StartCoroutine(AfterOneFrame(fixed));
    if (OrderSelectedCard* selected = orderSelected.get()) selected->InitValue();
}

bool OrderPanel::IsUnlockFixedOrder() {
    return BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kOrderTruckUnit) > 1;
}

int OrderPanel::GetFixedOrderCount() {
    return BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kOrderTruckUnit) == 3 ? 2 : 1;
}

OrderBase* OrderPanel::GetOrder(OrderType type) {
    if (type == OrderType::SelectedOrder) return orderSelected.get();
    if (type == OrderType::FixedOrder) return orderFixed.get();
    return nullptr;
}

void OrderPanel::AcceptSelectedOrder(bool accept, int cheese) {
    if (dingdan* office = Office()) office->jiedan(accept, cheese);
}

void OrderPanel::AcceptFixedOrder(int maxStorage) {
    if (dingdan* office = Office()) {
        office->UpdataFixedOrderTruckData(maxStorage);
        office->jiedanFixed();
    }
}

void OrderPanel::AddOrderSaveNumber() {
    ++orderSaveNumb;
    DataMgr::SetInt("OrderFinish", orderSaveNumb);
    if (HandBookPanel* book = HandBookPanel::Instance())
        book->TestConditions("OrderFinish", orderSaveNumb, 0);
}

void OrderPanel::UpdateFixedOrderCartMax(int max) {
    if (dingdan* office = Office()) office->UpdataFixedOrderTruckMax(max);
}

void OrderPanel::UpdateSelectedOrderCartGoods(int goods) {
    if (dingdan* office = Office()) office->UpdateCarGoods(goods);
}

void OrderPanel::UpdateSelectedOrderData() {
    if (dingdan* office = Office()) office->UpdateSelectedData();
}
