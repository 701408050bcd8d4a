/*
 * Moves the trucks in and out and books what is loaded into them. DriveIn only sets a flag; Update
 * then times the arrival, whose end clears kgiauan2 and so opens the truck to its carrier. Loads
 * enter through zhuangche, and the one that reaches huoMAX sets off departure and completion
 * together with dingdan. The selected-order truck counts in its own huo, while the fixed-order
 * trucks copy a total kept in dingdan, so either one can finish the order for both.
 */
#include "head_factory/orders/huoche.h"

#include <algorithm>
#include <cstdint>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/particle_system.h"
#include "framework/logic/timer.h"
#include "head_factory/orders/dingdan.h"
#include "meta_screens/order_panel.h"

namespace {

OrderSelectedCard* SelectedCard() {
    OrderPanel* panel = OrderPanel::Instance();
    return panel ? panel->orderSelected.get() : nullptr;
}

OrderFixedCard* FixedCard() {
    OrderPanel* panel = OrderPanel::Instance();
    return panel ? panel->orderFixed.get() : nullptr;
}

}  // namespace

void OrderTruck::DriveIn() {
    kaiguan = true;
}

void OrderTruck::Update() {
    if (!kaiguan) return;
    time += eng::Time::deltaTime();
    eng::Animator* animator = an.get();
    if (animator) animator->SetInteger("huoche", 2);
    // Arrival needs both the 4 s and a finished clip: a clip ending after 3 s still waits for the
    // fourth, one lasting 5 s holds the truck until then. Without an animator the time alone
    // decides.
    const bool clipDone = !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
    if (time >= kArriveSeconds && clipDone) {
        time = 0.0f;
        kaiguan = false;
        kgiauan2 = false;
        Arrived();
    }
}

void OrderTruck::Leave() {
    if (eng::Animator* animator = an.get()) animator->SetInteger("huoche", 1);
    if (shuju* hub = sj.get()) {
        MainMgr::LedgerSource source("orders");
        hub->jiaqianjiqi();
    }
}

// ---- the selected-order truck ----

int huoche::GetCurNeed() {
    OrderSelectedCard* card = SelectedCard();
    return card ? card->GetIncomplete() : 0;
}

void huoche::zhuangche(int cheese) {
    huo = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{huo} + cheese, 0, INT32_MAX));
    // The card gets the full count before huo is cleared. With 8 of 10 loaded, a load of 2 reports
    // 10, then huo returns to 0 and the truck leaves.
    if (OrderSelectedCard* card = SelectedCard()) card->UpdateInOrderCheese(huo);
    if (::dingdan* office = dingdan.get()) office->CountSold(cheese);
    if (huo < huoMAX) return;
    huo = 0;
    Leave();
    kgiauan2 = true;
    if (::dingdan* office = dingdan.get()) office->wancheng();
}

void huoche::likai() {
    eng::Log::Info("likai");
    Leave();
    huo = 0;
    kgiauan2 = true;
}

// ---- the fixed-order trucks ----

int huocheSel::GetCurNeed() {
    OrderFixedCard* card = FixedCard();
    return card ? card->GetIncomplete() : 0;
}

void huocheSel::zhuangche(int cheese) {
    ::dingdan* office = dingdan.get();
    if (!office) return;
    if (office->fixedOrderCheese < huoMAX) {
        const int before = office->fixedOrderCheese;
        const std::int64_t sum = std::int64_t{before} + cheese;
        // Only what fits is booked and counted as sold: at 49 of 50, a load of 2 gives 50 and adds
        // 1 to the sales.
        office->fixedOrderCheese = static_cast<int>(std::clamp<std::int64_t>(sum, 0, huoMAX));
        office->CountSold(office->fixedOrderCheese - before);
        if (OrderFixedCard* card = FixedCard()) card->UpdateInOrderCheese(office->fixedOrderCheese);
    }
    huo = office->fixedOrderCheese;
    if (huo >= huoMAX) office->CompleteFixedOrder();
}

void huocheSel::CompleteOrder(float delay) {
    huo = 0;
    Leave();
    if (eng::ParticleSystem* fx = PRA.get()) fx->Play();
    // Leave does not mark the truck away, so that happens here; with a delay the truck still
    // counts as standing at its bay until the timer fires.
    if (delay <= 0.0f) {
        kgiauan2 = true;
        return;
    }
    eng::Ref<huocheSel> self(this);
    Timer::DelayTimer(this, delay, [self] {
        if (huocheSel* truck = self.get()) truck->kgiauan2 = true;
    });
}

void huocheSel::likai() {
    Leave();
    huo = 0;
    kgiauan2 = true;
}

// ---- the older truck ----

void huoche2::Start() {
    aa = eng::Random::Range(14, 20);
}

void huoche2::zhuangche() {
    if (returning) return;
    huo += 2;
    if (huo < 10) return;
    if (eng::Animator* animator = an.get()) animator->SetInteger("huoche", 1);
    returning = true;
    time = 0.0f;
}

void huoche2::Update() {
    if (!returning) return;
    time += eng::Time::deltaTime();
    eng::Animator* animator = an.get();
    // With aa at 15, the drive back in starts at 15 s and loading can resume from 17 s, once the
    // clip has ended.
    if (time >= static_cast<float>(aa) && animator) animator->SetInteger("huoche", 2);
    const bool clipDone = !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
    if (time >= static_cast<float>(aa) + 2.0f && clipDone) {
        returning = false;
        huo = 0;
        time = 0.0f;
    }
}
