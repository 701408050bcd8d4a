// The patient player's food workshop habits: once it holds the workshop's price it buys the workshop and
// skips its construction with the free offer; it accepts each cheese order the workshop puts on the order
// screen; on the workshop screen it accepts the food order on show, starts each stage its stores can pay
// for, waits out the cooking with the free skips, and claims the dish.

#include <string>

#include "autoplay/auto_player.h"
#include "economy/b_area_base.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/unlock_buiding_canvas.h"
#include "economy/unlock_buiding_manager.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "meta_screens/food_order_card.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/order_items.h"
#include "meta_screens/order_panel.h"
#include "meta_screens/order_workshop_card.h"
#include "new_factory/orders/food_workshop.h"
#include "publisher/offers/ad_button.h"
#include "screens/office_panel.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"

namespace {

// A refused habit waits this long before the player tries it again.
constexpr float kRestSeconds = 60.0f;
// Steps on the workshop screen in one visit, at most.
constexpr int kStepsPerVisit = 12;

// The single next step that NextCooking picks from the food order card's state. CookFoodOrders
// turns each value into one tap and one check, and None ends its loop.
enum class Cooking { None, Accept, Cook, Skip, Claim };

// Gives the panel only once m_bIsInitValue is set, so the habits below read no card or price from
// a panel that is still being filled. Null covers both a missing and an unready panel.
FoodWorkshopPanel* Workshop() {
    FoodWorkshopPanel* panel = FoodWorkshopPanel::Instance();
    return panel && panel->m_bIsInitValue ? panel : nullptr;
}

// Searches the office panel's unlock items for the entry whose area type is Workshop; null when
// the upgrade screen, its office panel or that entry is absent.
UIUnlockItem* WorkshopCard() {
    UpgradePanel* panel = UpgradePanel::Instance();
    OfficePanel* office = panel ? panel->officePanel.get() : nullptr;
    if (!office) return nullptr;
    for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems)
        if (UIUnlockItem* card = entry.get(); card && card->baType == BAreaType::Workshop) return card;
    return nullptr;
}

// All conditions must hold at once: an initialised panel, a card that may be unlocked, a building
// not yet bought, and enough money. The price itself suffices: with needMoney 500, holding 500
// passes and 499 does not.
bool WorkshopAffordable() {
    const UIUnlockItem* card = WorkshopCard();
    MainMgr* main = MainMgr::Instance();
    return card && main && Workshop() && card->canUnlock &&
           !UIUnlockItem::IsBought(BAreaType::Workshop, FoodWorkshop::kBuildingId) &&
           main->Money() >= card->needMoney;
}

// The construction's countdown while it runs.
UnlockBuidingCanvas* Countdown() {
    if (!FoodWorkshop::IsConstructing()) return nullptr;
    const MainMgr* main = MainMgr::Instance();
    const BAreaBase* area = main ? main->GetArea(BAreaType::Workshop) : nullptr;
    // The empty test must come before front(), which is undefined on an empty vector. The cast
    // gives null if the area's first building is not a FoodWorkshop, and then no countdown is
    // found.
    const auto* building = area && !area->lstBuildings.empty()
                               ? dynamic_cast<const FoodWorkshop*>(area->lstBuildings.front().get())
                               : nullptr;
    const GameSceneManager* scene = GameSceneManager::Instance();
    const UnlockBuidingManager* countdowns = scene ? scene->unlockBuidingManager.get() : nullptr;
    // The countdown is looked up by the building's own canvas transform, so one that runs for
    // another building is not picked up.
    return building && countdowns ? countdowns->Find(building->buildCanvasTrans.get()) : nullptr;
}

// Returns the button only when it is active and interactable. Whether it can be hit on screen is
// not tested, because FollowWorkshop invokes its click directly instead of tapping.
eng::Button* SkipButton(const UnlockBuidingCanvas* countdown) {
    eng::Button* button = countdown ? countdown->adsBtn.get() : nullptr;
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable() ? button : nullptr;
}

OrderWorkshopCard* CheeseOrder() {
    OrderPanel* orders = OrderPanel::Instance();
    return orders ? orders->orderWorkshop.get() : nullptr;
}

bool CheeseOrderWaits() {
    const OrderWorkshopCard* card = CheeseOrder();
    return card && card->IsHasOrder() && !card->IsAccept();
}

// The order of the tests decides. Claim comes first, so a finished order is collected before
// anything else is considered; then an unaccepted order, then running cooking, then a stage ready
// to start. For example, an accepted order that is neither claimable nor cooking, and whose stage
// is not ready, gives None, and the player leaves it alone.
Cooking NextCooking(const FoodWorkshopPanel* panel) {
    const FoodOrderCard* card = panel && panel->IsUnlock() ? panel->foodOrderCard.get() : nullptr;
    if (!card || !card->isInitValue) return Cooking::None;
    if (card->IsClaim()) return Cooking::Claim;
    // A cached order of 0 means there is nothing on offer to accept.
    if (!card->IsAccept()) return card->m_cCacheOrder != 0 ? Cooking::Accept : Cooking::None;
    if (card->IsCooking()) return Cooking::Skip;
    return card->IsStageReady() ? Cooking::Cook : Cooking::None;
}

}  // namespace

// Tells whether FollowWorkshop has something to do, using the same helpers that it branches on.
// During a rest it answers false whatever is pending, which keeps a refused step from being
// repeated at once. A screen left open counts as work too, since FollowWorkshop closes it.
bool AutoPlayer::WorkshopWaits() const {
    if (eng::Time::time() < workshopRestUntil_) return false;
    const FoodWorkshopPanel* panel = Workshop();
    if (!panel) return false;
    return panel->IsShow() || WorkshopAffordable() || SkipButton(Countdown()) || CheeseOrderWaits() ||
           NextCooking(panel) != Cooking::None;
}

// Does one thing per call and returns, in fixed priority: close an open screen, buy the workshop,
// skip construction, accept a cheese order, cook. Conditions are read afresh on the next call, so
// each step sees the state the previous one left.
eng::Routine AutoPlayer::FollowWorkshop() {
    FoodWorkshopPanel* panel = Workshop();
    if (!panel) co_return;
    const eng::Ref<FoodWorkshopPanel> held(panel);
    // A screen left open is closed first.
    if (panel->IsShow()) {
        co_await Tap(Widget(panel->btnClose));
        if (!tapped_) {
            workshopRestUntil_ = eng::Time::time() + kRestSeconds;
            Refused("close: workshop screen covered");
        }
        co_await eng::WaitSeconds(0.4f);
        co_return;
    }
    if (WorkshopAffordable()) {
        const UIUnlockItem* card = WorkshopCard();
        // Success is read from the unlock tally that Unlock changes. With 4 unlocks before and 5
        // after, the workshop tally goes up too; if it is still 4, the habit rests for 60 seconds.
        const std::int64_t before = tally_.unlocks;
        co_await Unlock(Choice{Choice::Kind::Unlock, BAreaType::Workshop, FoodWorkshop::kBuildingId, 0,
                               card ? card->needMoney : 0.0f});
        if (tally_.unlocks > before)
            ++tally_.workshop;
        else
            workshopRestUntil_ = eng::Time::time() + kRestSeconds;
        co_return;
    }
    // The countdown stands over the building, which may lie off screen: the call its tap makes.
    if (eng::Button* skip = SkipButton(Countdown())) {
        skip->onClick.Invoke();
        co_await eng::NextFrame();
        Did(tally_.workshop, "skipped the workshop's construction");
        co_await eng::WaitSeconds(0.3f);
        co_return;
    }
    if (CheeseOrderWaits()) {
        co_await AcceptCheeseOrder();
        co_return;
    }
    co_await CookFoodOrders();
}

// Opens the order screen, accepts the workshop's order if its button can be scrolled into reach,
// and then closes the screen whether or not the order was taken. Failures set the rest time.
eng::Routine AutoPlayer::AcceptCheeseOrder() {
    OrderPanel* panel = OrderPanel::Instance();
    OrderShowBtn* open = panel ? panel->orderShowBtn.get() : nullptr;
    co_await Tap(eng::Ref<eng::GameObject>(open ? open->gameObject() : nullptr));
    co_await eng::WaitSeconds(0.5f);
    // The panel is fetched again because it may have gone while the coroutine was suspended; the
    // pointer from before the wait must not be used.
    if (!(panel = OrderPanel::Instance()) || !panel->IsShow()) {
        workshopRestUntil_ = eng::Time::time() + kRestSeconds;
        Refused("the order screen did not open for the workshop");
        co_return;
    }
    OrderWorkshopCard* card = CheeseOrder();
    eng::Button* accept = card ? card->btnAccept.get() : nullptr;
    if (accept && ScrollIntoReach(panel->scrollview.get(), accept->gameObject())) {
        // The reference turns null if the card is destroyed during the awaits, which a raw pointer
        // would not show. The amount needed is copied before the tap so that the report does not
        // depend on the card afterwards.
        const eng::Ref<OrderWorkshopCard> followed(card);
        const int need = card->m_iCurNeedCheese;
        co_await Tap(Widget(card->btnAccept));
        co_await eng::NextFrame();
        if (followed && followed->IsAccept()) {
            Did(tally_.workshop, "accepted a workshop cheese order of " + std::to_string(need));
        } else {
            workshopRestUntil_ = eng::Time::time() + kRestSeconds;
            Refused("workshop cheese order accept");
        }
    } else {
        workshopRestUntil_ = eng::Time::time() + kRestSeconds;
        Refused("workshop cheese order out of reach");
    }
    co_await eng::WaitSeconds(0.4f);
    if ((panel = OrderPanel::Instance()) && panel->IsShow()) co_await Tap(Widget(panel->btnClose));
    co_await eng::WaitSeconds(0.4f);
}

// Opens the workshop screen, repeats pick, tap and check until nothing is left, a step fails or
// the step limit is reached, then closes the screen. Stopping at the limit sets no rest, so the
// next visit can carry on from there.
eng::Routine AutoPlayer::CookFoodOrders() {
    FoodWorkshopPanel* panel = Workshop();
    if (!panel) co_return;
    const eng::Ref<FoodWorkshopPanel> held(panel);
    co_await Tap(Widget(panel->btnShow));
    co_await eng::WaitSeconds(0.5f);
    if (!held || !held->IsShow()) {
        workshopRestUntil_ = eng::Time::time() + kRestSeconds;
        Refused("the workshop screen did not open");
        co_return;
    }
    // The reference and the screen are tested again before each step, since either may have
    // changed during the waits of the step before.
    for (int step = 0; step < kStepsPerVisit && held && held->IsShow(); ++step) {
        FoodOrderCard* card = held->foodOrderCard.get();
        const Cooking next = NextCooking(held.get());
        if (!card || next == Cooking::None) break;
        const eng::Ref<FoodOrderCard> followed(card);
        // These are taken before the tap, as the tap may change the card: the stage and the cooked
        // time are what the checks below compare against, and the order number goes into the
        // report.
        const int order = card->m_cCacheOrder;
        const int stage = card->m_iCurStageIndex;
        const float cooked = card->m_fCurSecond;
        bool done = false;
        std::string what;
        switch (next) {
            case Cooking::Accept:
                co_await Tap(Widget(card->btnAccept));
                co_await eng::NextFrame();
                done = followed && followed->IsAccept();
                what = "accepted food order " + std::to_string(order);
                break;
            case Cooking::Cook:
                co_await Tap(Widget(card->btnCooking));
                co_await eng::NextFrame();
                // Any one of three signs proves the start: cooking runs, the stage index moved on,
                // or the order is already claimable. The last two cover a stage that is over by
                // the time of the check.
                done = followed &&
                       (followed->IsCooking() || followed->m_iCurStageIndex != stage || followed->IsClaim());
                // Stage indexes count from 0, so index 0 is reported as stage 1.
                what =
                    "cooking stage " + std::to_string(stage + 1) + " of food order " + std::to_string(order);
                break;
            case Cooking::Skip: {
                AdButton* skip = card->btnAdsSkip.get();
                co_await Tap(eng::Ref<eng::GameObject>(skip ? skip->gameObject() : nullptr));
                co_await eng::NextFrame();
                // A skip counts when cooking has ended or the cooked time has grown, so one that
                // covers only part of the stage passes as well: 40 before and 70 after is done.
                done = followed && (!followed->IsCooking() || followed->m_fCurSecond > cooked);
                what = "skipped cooking time of food order " + std::to_string(order);
                break;
            }
            case Cooking::Claim:
                co_await Tap(Widget(card->btnClaim));
                co_await eng::NextFrame();
                done = followed && !followed->IsClaim();
                what = "claimed food order " + std::to_string(order);
                break;
            case Cooking::None:
                break;
        }
        // A failed step ends the visit, because the same card state would pick the same step
        // again.
        if (!done) {
            workshopRestUntil_ = eng::Time::time() + kRestSeconds;
            Refused(what);
            break;
        }
        Did(tally_.workshop, what);
        co_await eng::WaitSeconds(0.4f);
    }
    if (held && held->IsShow()) co_await Tap(Widget(held->btnClose));
    co_await eng::WaitSeconds(0.4f);
}
