/*
 * Links the order screen with the three trucks. Accepting an order sends trucks in; their loading
 * code calls back here, with CountSold as boxes go in and with wancheng or CompleteFixedOrder when
 * an order is full, and both completions end with a save. cheshuju reads the selected order's need
 * from the card and passes it to the truck, the price and the labels, which keep the former
 * order's figures until it runs again. Cards, trucks and labels are looked up at each use and
 * skipped when absent.
 */
#include "head_factory/orders/dingdan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/composite_format.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/office/office_item.h"
#include "head_factory/orders/huoche.h"
#include "head_factory/orders/order_carriers.h"
#include "meta_screens/order_panel.h"
#include "publisher/analytics/sdk_log.h"

namespace {

template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    // Null stands both for an index outside the list and for an entry left unset, so a scene with
    // shorter lists simply goes without those objects.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void Show(const std::vector<eng::Ref<eng::GameObject>>& list, int index, bool shown) {
    if (eng::GameObject* go = At(list, index)) go->SetActive(shown);
}

OrderSelectedCard* SelectedCard() {
    OrderPanel* panel = OrderPanel::Instance();
    return panel ? panel->orderSelected.get() : nullptr;
}

OrderFixedCard* FixedCard() {
    OrderPanel* panel = OrderPanel::Instance();
    return panel ? panel->orderFixed.get() : nullptr;
}

// The carrier on the truck's first child.
template <typename Carrier>
Carrier* CarrierOf(const OrderTruck* truck) {
    if (!truck || truck->transform()->childCount() == 0) return nullptr;
    return truck->transform()->GetChild(0)->gameObject()->GetComponent<Carrier>();
}

}  // namespace

void dingdan::Start() {
    soldBoxes = std::max(0, DataMgr::GetInt(SaveTags::SoldCheeseBox(), 0));
    // Entries 1 and 2 are indexed below without a check, so a shorter list set by the scene is
    // first padded with 0.
    niuLV.resize(std::max<std::size_t>(niuLV.size(), 3), 0);
    Price0.resize(std::max<std::size_t>(Price0.size(), 3), 0);
    niuLV[1] = eng::PlayerPrefs::GetInt("huocheLV1", 0);
    niuLV[2] = eng::PlayerPrefs::GetInt("huocheLV", 0);
    if (niuLV[2] == 0) niuLV[2] = 1;
    if (niuLV[1] > 2) Show(shengjiUI, 1, false);
    if (niuLV[2] > 2) Show(shengjiUI, 2, false);
    // Places open one after the other: level 1 opens place 0, level 2 places 0 and 1, level 3 all
    // three. An open place shows its truck and hides its door.
    const bool places[] = {niuLV[2] > 0, niuLV[2] > 1, niuLV[2] == 3};
    for (int i = 0; i < 3; ++i) {
        if (!places[i]) continue;
        Show(huoche, i, true);
        Show(men, i, false);
    }
    eng::PlayerPrefs::SetInt("huocheLV1", niuLV[1]);
    eng::PlayerPrefs::SetInt("huocheLV", niuLV[2]);
}

void dingdan::SetText(int index, const std::string& text) {
    if (eng::Text* label = At(shijianui, index)) label->SetText(text);
}

void dingdan::WriteTimes(int index, float seconds) {
    // Whole hours drop out so that minutes and seconds are enough: 300 s gives 05:00, 3661 s gives
    // 01:01.
    const int whole = eng::TruncToInt(seconds) % 3600;
    SetText(index, CompositeFormat("{0:D2}:{1:D2}", whole / 60, whole % 60));
}

void dingdan::Update() {
    const float dt = eng::Time::deltaTime();
    if (shoukaiguan) {
        shoutime += dt;
        if (shoutime >= kHintSeconds) {
            if (eng::GameObject* hand = shouzhi.get()) hand->SetActive(true);
            shoutime = 0.0f;
            shoukaiguan = false;
        }
    }
    if (kaiguan) {
        shoukaiguan = false;
        jishi2 += dt;
        if (jishi2 >= kAcceptWindow) kaiguan = false;
    }
    ::huoche* truck = hc.get();
    const int load = truck ? truck->huo : 0;
    const int need = truck ? truck->huoMAX : 0;
    if (zhuangtai == 1) {
        shuaxin -= dt;
        // The countdown wraps at 1 s rather than 0, so the label runs from 05:00 to 00:01 and
        // starts over. Each wrap also reads the order again, which refreshes need and price.
        if (shuaxin <= 1.0f) {
            shuaxin = kOrderReadSeconds;
            cheshuju();
        }
        WriteTimes(0, shuaxin);
        Show(UI, 1, true);
        Show(UI, 2, false);
        Show(UI, 3, false);
    } else if (zhuangtai == 2) {
        WriteTimes(3, jishi);
        WriteTimes(5, jishi);
        for (int index : {4, 7, 9}) SetText(index, std::to_string(need));
        SetText(6, std::to_string(load) + "/" + std::to_string(need));
        Show(UI, 1, false);
        Show(UI, 2, true);
        Show(UI, 3, true);
        const float fill = need > 0 ? static_cast<float>(load) / static_cast<float>(need) : 0.0f;
        for (eng::Slider* bar : {huowu.get(), huowu2.get()})
            if (bar) bar->SetValue(fill);
    }
}

// ---- from the order screen ----

void dingdan::jiedan(bool accepted, int cheese) {
    if (OrderSelectedCard* card = SelectedCard()) card->AcceptStatus();
    ::huoche* truck = hc.get();
    // An accepted order that already holds its full need, say 10 of 10, sends no truck: nothing is
    // left to load, and view and timers stay as they are. With `accepted` false this test is
    // skipped and the truck drives in regardless.
    if (accepted && truck && cheese >= truck->huoMAX) return;
    shoukaiguan = false;
    shuaxin = kOrderReadSeconds;
    zhuangtai = 2;
    if (truck) {
        truck->huo = cheese;
        truck->DriveIn();
    }
    kaiguan = !accepted;
    if (kaiguan) jishi2 = 0.0f;
}

void dingdan::UpdateCarGoods(int value) {
    if (::huoche* truck = hc.get()) truck->huo = value;
}

void dingdan::UpdateSelectedData() {
    cheshuju();
}

void dingdan::UpdataFixedOrderTruckData(int max) {
    for (huocheSel* truck : {truck2.get(), truck3.get()})
        if (truck) truck->huo = 0;
    UpdataFixedOrderTruckMax(max);
}

void dingdan::UpdataFixedOrderTruckMax(int max) {
    for (huocheSel* truck : {truck2.get(), truck3.get()})
        if (truck) truck->huoMAX = max;
}

void dingdan::jiedanFixed(int cheese) {
    fixedOrderCheese = std::max(0, cheese);
    if (huocheSel* truck = truck2.get()) truck->DriveIn();
    eng::Ref<huocheSel> later = truck3;
    // The second truck follows 3 s behind the first; its ref is tested only when the timer fires,
    // not when it is set.
    Timer::DelayTimer(this, kSecondFixedTruckDelay, [later] {
        if (huocheSel* truck = later.get()) truck->DriveIn();
    });
    if (OrderFixedCard* card = FixedCard()) card->AcceptStatus();
}

// ---- the office screen ----

void dingdan::UpdateOfficeUI() {
    // Rows count from 0 but levels and prices from 1: row 0 uses entry 1, row 1 uses entry 2.
    if (OfficeItem* row = At(officeItems, 0)) {
        row->NeedMoney = Price0.size() > 1 ? Price0[1] : 0;
        row->UpdateLvUpBtn(niuLV.size() > 1 && niuLV[1] > 2, true, "");
    }
    if (OfficeItem* row = At(officeItems, 1)) {
        row->NeedMoney = Price0.size() > 2 ? Price0[2] : 0;
        row->UpdateLvUpBtn(niuLV.size() > 2 && niuLV[2] > 2, true, "");
    }
}

// ---- the trucks ----

void dingdan::wancheng() {
    if (OrderSelectedCard* card = SelectedCard()) card->CompleteOrder();
    CountCompletedOrder();
    if (::huoche* truck = hc.get())
        if (eng::ParticleSystem* fx = truck->PRA.get()) fx->Play();
    shuaxin = kOrderReadSeconds;
    zhuangtai = 1;
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void dingdan::CompleteFixedOrder() {
    if (OrderFixedCard* card = FixedCard()) card->CompleteOrder();
    // The shared count returns to 0 before the trucks leave, so the next fixed order does not
    // start with this one's boxes. The trucks are marked away in turn: truck2 at once, truck3
    // after 1 s.
    fixedOrderCheese = 0;
    if (huocheSel* truck = truck2.get()) truck->CompleteOrder(0.0f);
    if (huocheSel* truck = truck3.get()) truck->CompleteOrder(1.0f);
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void dingdan::cheshuju() {
    jishi = kOrderReadSeconds;
    OrderSelectedCard* card = SelectedCard();
    const int need = card ? card->GetOrder().orderNeed : 0;
    // Without a card the need is 0, so the truck has no room and its carrier takes nothing.
    if (::huoche* truck = hc.get()) truck->huoMAX = need;
    qian = GetCheeseValue(need);
    SetText(1, std::to_string(need));
    for (int index : {2, 8, 10}) SetText(index, CompositeFormat("{0:N0}", qian));
    if (eng::Text* text = yindaodingdan1.get()) text->SetText(std::to_string(need));
    if (eng::Text* text = yindaodingdan2.get()) text->SetText(CompositeFormat("{0:N0}", qian));
}

int dingdan::GetCheeseValue(int cheese) {
    MainMgr* main = MainMgr::Instance();
    return main ? eng::SaturateToInt(std::floor(main->GetCheeseValue(cheese))) : 0;
}

void dingdan::CountSold(int boxes) {
    if (boxes <= 0) return;
    soldBoxes += boxes;
    // The running total is 64-bit but the stored value is an int, so the save stops at the int
    // limit while soldBoxes goes on counting.
    DataMgr::SetInt(SaveTags::SoldCheeseBox(), eng::SaturateToInt(static_cast<double>(soldBoxes)));
}

int dingdan::FixedBoxesInHands(const npc7* except) const {
    int held = 0;
    // A carrier passes itself as `except`, or its own boxes would reduce what it may still bring.
    // If truck2's carrier holds 2 and truck3's asks, the answer is 2, and npc7::Need lowers the
    // asker's share by that.
    for (const huocheSel* truck : {truck2.get(), truck3.get()}) {
        const npc7* carrier = CarrierOf<npc7>(truck);
        if (carrier && carrier != except && carrier->banyun) held += carrier->curCrarry;
    }
    return held;
}

// ---- scene buttons ----

void dingdan::wancheng2() {
    // Pays the qian that the last cheshuju worked out, so this must come before the refresh below,
    // which can replace it with another price.
    if (shuju* hub = MainMgr::Instance() ? MainMgr::Instance()->data.get() : nullptr)
        hub->AddMoney(qian, "未知");
    shoukaiguan = true;
    cheshuju();
    SDKLog::SendMsgs("Order", 0);
}

void dingdan::dakai() {
    Show(UI, 0, true);
}

void dingdan::jiemian() {
    Show(UI, 4, true);
    Show(UI, 5, false);
}

void dingdan::guanshou() {
    if (eng::GameObject* hand = shouzhi.get()) hand->SetActive(false);
}

void dingdan::AddFixedOrderCheese(int count) {
    fixedOrderCheese += count;
    if (OrderFixedCard* card = FixedCard()) card->UpdateInOrderCheese(fixedOrderCheese);
}
