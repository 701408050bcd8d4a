/*
 * Sends a truck from a pool onto the enter route when an offer's effect is on and the route's
 * first cell is free. Start links the offer's event to AdsEffectState and puts the template truck
 * into the pool; AddNewAdsTruck takes a truck out and marks the first cell used; AdsTruckLeave
 * frees that cell after a delay, and MilkTruckEnd returns the truck to the pool. The cell's isUsed
 * flag is what keeps repeated effect events from sending more trucks.
 */
#include "new_factory/milk/ads_milk_truck.h"

#include "engine/platform/log.h"
#include "framework/logic/timer.h"
#include "new_factory/milk/milk_truck.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/ads_items.h"

namespace {

constexpr float kResetDelay = 7.0f;

}  // namespace

void AdsMilkTruck::Start() {
    AdsCtrl* ctrl = AdsCtrl::Instance();
    AdsItems* offer = ctrl ? ctrl->GetAdsItem(ADSTag::Ads_Milk) : nullptr;
    if (offer) {
        adsUI = eng::Ref<AdsItems>(offer);
        eng::Ref<AdsMilkTruck> self(this);
        offer->EffectUpdateEvent = [self](bool on) {
            if (AdsMilkTruck* trucks = self.get()) trucks->AdsEffectState(on);
        };
    } else {
        eng::Log::Warning("AdsMilkTruck: the scene has no milk offer; no ad truck comes");
    }
    if (eng::GameObject* fx = uploadFx.get()) fx->SetActive(false);
    if (!lstEnter.empty())
        if (PathCell* unload = lstEnter.back().get()) {
            eng::Ref<AdsMilkTruck> self(this);
            unload->AddPathEvent(this, [self] {
                AdsMilkTruck* trucks = self.get();
                if (eng::GameObject* fx = trucks ? trucks->uploadFx.get() : nullptr) fx->SetActive(true);
            });
        }
    if (MilkTruck* original = adsMilkTruck.get()) {
        lstTrucks.emplace_back(original);
        MilkTruckEnd(original);
    }
}

void AdsMilkTruck::AdsEffectState(bool on) {
    if (!on || lstEnter.empty()) return;
    PathCell* entry = lstEnter.front().get();
    if (!entry || entry->isUsed) return;
    AddNewAdsTruck();
}

void AdsMilkTruck::AddNewAdsTruck() {
    MilkTruck* truck = nullptr;
    // References whose truck is gone are dropped on the way. A truck built below must join
    // lstTrucks or PouredMilk would miss its load; if no truck is found, the entry stays free and
    // the next effect event tries again.
    while (!truck && !adsVehicles.empty()) {
        truck = adsVehicles.front().get();
        adsVehicles.pop_front();
    }
    if (!truck && newTruck) {
        truck = newTruck();
        if (truck) lstTrucks.emplace_back(truck);
    }
    if (!truck) return;
    truck->gameObject()->SetActive(true);
    truck->InitAds(this);
    if (PathCell* entry = lstEnter.empty() ? nullptr : lstEnter.front().get()) entry->isUsed = true;
}

std::int64_t AdsMilkTruck::PouredMilk() const {
    std::int64_t total = 0;
    for (const eng::Ref<MilkTruck>& truck : lstTrucks)
        if (truck) total += truck->m_lUnloaded;
    return total;
}

void AdsMilkTruck::AdsTruckLeave(MilkTruck*) {
    if (eng::GameObject* fx = uploadFx.get()) fx->SetActive(false);
    eng::Ref<AdsMilkTruck> self(this);
    // The entry stays used through the delay, so effect events in that time start no truck.
    Timer::DelayTimer(this, kResetDelay, [self] {
        AdsMilkTruck* trucks = self.get();
        if (!trucks) return;
        if (AdsItems* offer = trucks->adsUI.get()) offer->TimeReset();
        if (PathCell* entry = trucks->lstEnter.empty() ? nullptr : trucks->lstEnter.front().get())
            entry->isUsed = false;
    });
}

void AdsMilkTruck::MilkTruckEnd(MilkTruck* truck) {
    if (!truck) return;
    truck->ResetMsg();
    truck->gameObject()->SetActive(false);
    // One call adds one pool entry, so a truck has to come back once per trip.
    adsVehicles.emplace_back(truck);
}
