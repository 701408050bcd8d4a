/*
 * Runs one cheese order from offer to delivery, with its flags and counts held both in members and
 * in the DataMgr store. InitValue restores them and has to run before IsCanSetOrder allows an
 * order; SetNewOrder then fills members and store, and AcceptBtnOnClick restarts the looping
 * timer. Its ticks call AutoOrder, which moves boxes until OrderComplete hands the cheese to the
 * workshop and raises m_bIsOrderCD for the pause. OrderStatus and UpdateOrderProgress redraw the
 * card from the members.
 */
#include "meta_screens/order_workshop_card.h"

#include <algorithm>
#include <cmath>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/shuju.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "head_factory/packing/xiangzi.h"
#include "meta_screens/food_workshop_panel.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/widget_shows.h"

using screens::SetText;
using screens::Show;

namespace {

// The Head Factory's box store; none in the New Factory.
xiangzi* BoxShelf() {
    const MainMgr* main = MainMgr::Instance();
    const shuju* hub = main ? main->data.get() : nullptr;
    return hub ? hub->storageBox.get() : nullptr;
}

}  // namespace

// Can run again: the listener and the timer are made once, while the saved state is read anew.
void OrderWorkshopCard::InitValue() {
    if (!m_bWired) {
        m_bWired = true;
        eng::Ref<OrderWorkshopCard> self(this);
        if (eng::Button* button = btnAccept.get())
            button->onClick.AddListener([self] {
                if (OrderWorkshopCard* card = self.get()) card->AcceptBtnOnClick();
            });
    }
    // The need is read first because it bounds the count, and its floor of 0 keeps the clamp's
    // limits in order. A saved 7 of 5 loads as 5 of 5, which the next accepted tick completes.
    m_iCurNeedCheese = std::max(0, DataMgr::GetInt(m_strNeedCheeseTag, 0));
    m_iCurOrderValue = std::clamp(DataMgr::GetInt(m_strCurCheeseTag, 0), 0, m_iCurNeedCheese);
    m_bIsAccept = DataMgr::GetInt(m_strAcceptTag, 0) == 1;
    m_bIsHasOrder = DataMgr::GetInt(m_strOrderTag, 0) == 1;
    gameObject()->SetActive(m_bIsHasOrder);
    if (!orderTimer) {
        eng::Ref<OrderWorkshopCard> self(this);
        orderTimer = Timer::DelayTimer(
            this, kTickSeconds,
            [self] {
                if (OrderWorkshopCard* card = self.get()) card->AutoOrder();
            },
            TimerMode::Loop, false);
    }
    OrderStatus();
    m_bIsInitValue = true;
}

// m_bIsInitValue holds new orders back until the saved state has been loaded, m_bIsOrderCD during
// the pause after a completed one.
bool OrderWorkshopCard::IsCanSetOrder() const {
    return !m_bIsHasOrder && !m_bIsOrderCD && m_bIsInitValue;
}

void OrderWorkshopCard::SetNewOrder(int needCheese) {
    // Tests the saved flag rather than the member, so a stored order is not overwritten even
    // before InitValue has loaded it. The pause is not tested here; IsCanSetOrder reports it.
    if (DataMgr::GetInt(m_strOrderTag, 0) == 1) return;
    m_bIsHasOrder = true;
    m_bIsAccept = false;
    m_iCurNeedCheese = std::max(0, needCheese);
    m_iCurOrderValue = 0;
    DataMgr::SetInt(m_strOrderTag, 1);
    DataMgr::SetInt(m_strAcceptTag, 0);
    DataMgr::SetInt(m_strNeedCheeseTag, m_iCurNeedCheese);
    DataMgr::SetInt(m_strCurCheeseTag, 0);
    OrderStatus();
    gameObject()->SetActive(true);
}

void OrderWorkshopCard::AcceptBtnOnClick() {
    if (m_bIsAccept || !m_bIsHasOrder) return;
    m_bIsAccept = true;
    DataMgr::SetInt(m_strAcceptTag, 1);
    AcceptStatus();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
}

void OrderWorkshopCard::AcceptStatus() {
    Show(btnAccept, false);
    Show(progress, true);
    // Restarts the ticks, which OrderComplete paused at the end of the former order.
    if (Timer* timer = orderTimer.get()) timer->Reset();
    UpdateOrderProgress();
}

// For an order of 3, three ticks that each remove a box count 1, 2 and 3, and the third also
// completes the order. A tick that finds no box changes nothing, and the loop tries again.
void OrderWorkshopCard::AutoOrder() {
    if (!m_bIsAccept) return;
    // A saved order already full (or of no boxes) completes without taking another.
    if (m_iCurOrderValue >= m_iCurNeedCheese) {
        OrderComplete();
        return;
    }
    MainMgr* main = MainMgr::Instance();
    if (!main || main->GetCheeseBoxCount() <= 0) return;
    // A box counts only once it has left a store.
    xiangzi* shelf = BoxShelf();
    if (!shelf) return;
    // The shelf's own count before and after the call tells whether a box really left it; an
    // unchanged count must not advance the order.
    const int before = shelf->A;
    shelf->RemoveBox(1);
    if (shelf->A >= before) return;
    ++boxesTaken;
    ++m_iCurOrderValue;
    DataMgr::SetInt(m_strCurCheeseTag, m_iCurOrderValue);
    UpdateOrderProgress();
    if (m_iCurOrderValue >= m_iCurNeedCheese) OrderComplete();
}

// The need and the count keep their old values until SetNewOrder; the cleared order flag marks
// them as done, and AddRes below still reads the need.
void OrderWorkshopCard::OrderComplete() {
    m_bIsAccept = false;
    m_bIsHasOrder = false;
    m_bIsOrderCD = true;
    DataMgr::SetInt(m_strOrderTag, 0);
    DataMgr::SetInt(m_strAcceptTag, 0);
    if (Timer* timer = orderTimer.get()) timer->Pause();
    gameObject()->SetActive(false);
    eng::Ref<OrderWorkshopCard> self(this);
    Timer::DelayTimer(this, kPauseSeconds, [self] {
        if (OrderWorkshopCard* card = self.get()) card->m_bIsOrderCD = false;
    });
    if (FoodWorkshopPanel* workshop = FoodWorkshopPanel::Instance()) {
        // Counts what the store gained, not what was offered: from 95 to 100, an order of 10 adds
        // 5.
        const int before = workshop->StorageCheese();
        workshop->AddRes(WorkshopRes::Cheese, m_iCurNeedCheese);
        cheeseDelivered += workshop->StorageCheese() - before;
    }
    MissionMgr* missions = MissionMgr::Instance();
    SDKLog::SendMsgs("CheeseOrder", 0, 1, missions ? missions->GetCurBatchMissionID() : 0);
    // The boxes left the factory's store with their ticks; the cheese and the cleared order go together.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

// An order restored as accepted needs its timer restarted here, because AcceptStatus runs only on
// a click.
void OrderWorkshopCard::OrderStatus() {
    SetText(txtOrderNeed, std::to_string(m_iCurNeedCheese) + " Cheese");
    Show(btnAccept, !m_bIsAccept);
    Show(progress, m_bIsAccept);
    UpdateOrderProgress();
    if (m_bIsAccept)
        if (Timer* timer = orderTimer.get()) timer->Reset();
}

void OrderWorkshopCard::UpdateOrderProgress() {
    // A need of 0 shows an empty bar instead of dividing by zero.
    const float fill = m_iCurNeedCheese > 0
                           ? static_cast<float>(m_iCurOrderValue) / static_cast<float>(m_iCurNeedCheese)
                           : 0.0f;
    SetText(txtOrderValue, std::to_string(m_iCurOrderValue) + "/" + std::to_string(m_iCurNeedCheese));
    float shown = std::clamp(fill, 0.0f, 1.0f);
    if (eng::Image* image = imgProgress.get()) {
        image->SetFillAmount(shown);
        shown = image->fillAmount();
    }
    // The percentage follows the fill read back from the image and rounds up: 1 of 3 boxes gives
    // 33.3 and shows 34%.
    SetText(txtProgressValue, std::to_string(eng::Mathf::CeilToInt(shown * 100.0f)) + "%");
}
