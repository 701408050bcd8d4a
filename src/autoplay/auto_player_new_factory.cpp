// The patient player's New Factory habits, beside what it does in both worlds (upgrade screens, unlock
// cards, office units, managers, selected orders): it keeps the fixed order running on auto, accepts and
// claims it when its card asks for the player, and wakes the lazy milk trucks with the display's button and
// a tap on a truck.

#include <string>

#include "autoplay/auto_player.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "framework/actor.h"
#include "meta_screens/order_fixed_card.h"
#include "meta_screens/order_items.h"
#include "meta_screens/order_panel.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "screens/home_panel.h"

namespace {

constexpr int kNewFactoryWorld = 101;

OrderFixedCard* FixedOrder() {
    OrderPanel* panel = OrderPanel::Instance();
    OrderFixedCard* card = panel ? panel->orderFixed.get() : nullptr;
    return card && panel->IsUnlockOrder() && OrderPanel::IsUnlockFixedOrder() ? card : nullptr;
}

Office* FleetOffice() {
    MainMgr* main = MainMgr::Instance();
    auto* area = main && main->worldID == kNewFactoryWorld
                     ? dynamic_cast<FactoryOffice*>(main->GetArea(BAreaType::Office))
                     : nullptr;
    return area ? area->GetOffice() : nullptr;
}

MilkTruck* LazyTruck() {
    const Office* office = FleetOffice();
    if (!office) return nullptr;
    for (const eng::Ref<MilkTruck>& entry : office->lstMilkTrucks)
        if (MilkTruck* truck = entry.get(); truck && truck->IsUnlock() && truck->curStatus == AStatus::Lazy)
            return truck;
    return nullptr;
}

}  // namespace

bool AutoPlayer::InNewFactory() {
    const MainMgr* main = MainMgr::Instance();
    return main && main->worldID == kNewFactoryWorld;
}

bool AutoPlayer::FixedOrderWaits() {
    const OrderFixedCard* card = FixedOrder();
    if (!card) return false;
    // On auto the card accepts and claims by itself; it waits for the player only off auto, or with an
    // order on offer or filled that nothing took.
    return !card->m_bIsAutoStatus || card->IsCanClaim() || (!card->IsAccept() && !card->m_bIsCdStatus);
}

eng::Routine AutoPlayer::ServeFixedOrder() {
    co_await OpenOrderScreen();
    if (!orderScreenOpen_) co_return;
    OrderFixedCard* card = FixedOrder();
    if (!card) co_return;
    const eng::Ref<OrderFixedCard> followed(card);
    OrderPanel* panel = OrderPanel::Instance();
    eng::ScrollRect* list = panel ? panel->scrollview.get() : nullptr;
    const int id = card->m_cOrderData.id;
    if (!card->m_bIsAutoStatus) {
        // The switch shows its off face; a tap puts the order back on auto.
        eng::GameObject* button = Widget(card->btnAutoOff).get();
        if (ScrollIntoReach(list, button)) co_await Tap(button);
        if ((card = followed.get()) && card->m_bIsAutoStatus)
            Did(tally_.orders, "fixed order on auto");
        else
            Refused("fixed order auto");
    } else if (card->IsCanClaim()) {
        eng::GameObject* button = Widget(card->btnClaim).get();
        if (ScrollIntoReach(list, button)) co_await Tap(button);
        if ((card = followed.get()) && !card->IsCanClaim())
            Did(tally_.orders, "fixed order claimed " + std::to_string(id));
        else
            Refused("fixed order claim " + std::to_string(id));
    } else {
        eng::GameObject* button = Widget(card->btnAccept).get();
        if (ScrollIntoReach(list, button)) co_await Tap(button);
        co_await eng::NextFrame();
        if ((card = followed.get()) && card->IsAccept())
            Did(tally_.orders, "fixed order accepted " + std::to_string(id));
        else
            Refused("fixed order accept " + std::to_string(id));
    }
    co_await CloseOrderScreen();
}

bool AutoPlayer::LazyNewFactoryTruck() {
    return LazyTruck() != nullptr;
}

eng::Routine AutoPlayer::WakeNewFactoryTrucks() {
    // The display's button takes the camera to the storage, where the trucks stand; the tap on a truck's
    // wake-up mark then gives every truck its trips again (what the scene's tap router calls).
    if (HomePanel* display = HomePanel::Instance())
        if (eng::GameObject* button = Widget(display->btnMilkTruckLaziGuide).get(); InReach(button)) {
            co_await Tap(eng::Ref<eng::GameObject>(button));
            co_await eng::WaitSeconds(1.0f);
        }
    if (!LazyTruck()) co_return;
    if (Office* office = FleetOffice())
        for (const eng::Ref<MilkTruck>& truck : office->lstMilkTrucks)
            if (MilkTruck* live = truck.get()) live->NoLazyStatus();
    co_await eng::NextFrame();
    if (LazyTruck())
        Refused("wake the New Factory's milk trucks");
    else
        Did(tally_.wakeUps, "woke the New Factory's milk trucks");
}
