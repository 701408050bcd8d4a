/*
 * Turns taps on a vehicle into one delayed action. isClicked counts the tap and picks the action;
 * Update runs it once the window has passed, and later taps do not extend that window. The
 * speed-up is looked up at the tap, among the vehicle's parents, with different classes for each
 * of the two factories. Start fills the countdown, so it has to run before taps are timed.
 */
#include "economy/office_trigger.h"

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/core/ref.h"
#include "head_factory/brine/chace.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory/ripening/ripening_forklifts.h"
#include "new_factory/curd/milk_fork_lift.h"
#include "new_factory/milk/feeding_robot.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/ripening/cheese_fork_lift.h"
#include "screens/upgrade_panel.h"

namespace {

// The speed-up of a unit of that class among the parents of `from`; empty when there is none.
template <typename T>
std::function<void()> SpeedUpOf(const eng::Component* from) {
    T* unit = from->GetComponentInParent<T>(true);
    if (!unit) return {};
    // The action runs only when the tap window ends, so it holds a reference that is checked again
    // then, not a raw pointer to a unit that may be gone.
    eng::Ref<T> ref(unit);
    return [ref] {
        if (T* live = ref.get()) live->SpeedFast();
    };
}

// The first class's speed-up when there is one (it takes precedence), else the second's.
template <typename Preferred, typename Other>
std::function<void()> SpeedUpOf(const eng::Component* from) {
    // One template argument picks the single-class overload, so this does not call itself; an
    // empty function tests false and falls through to the second class.
    if (std::function<void()> preferred = SpeedUpOf<Preferred>(from)) return preferred;
    return SpeedUpOf<Other>(from);
}

}  // namespace

void OfficeTrigger::Start() {
    switch (offcieItemTag) {
        case OfficeItemType::MilkTruck:
        case OfficeItemType::ForkTruck:
        case OfficeItemType::ForkLift:
        case OfficeItemType::FeedRobot:
            limmitClickTime_base = 0.2f;
            break;
        case OfficeItemType::OrderCart:
            limmitClickTime_base = 0.0f;
            break;
        default:
            break;
    }
    limmitClickTime = limmitClickTime_base;
}

void OfficeTrigger::Update() {
    if (!isClick) return;
    // With a 0.2 window and frames of 0.06 seconds the countdown goes 0.14, 0.08, 0.02, -0.04, so
    // the action runs in the fourth update.
    limmitClickTime -= eng::Time::deltaTime();
    if (limmitClickTime > 0.0f) return;
    // Reset before the action runs, so the next tap counts as a first one with a full window.
    isClick = false;
    clickTimes = 0;
    limmitClickTime = limmitClickTime_base;
    if (clickCallBack) {
        // A copy: the action may replace itself.
        std::function<void()> action = clickCallBack;
        action();
    }
}

void OfficeTrigger::isClicked() {
    isClick = true;
    ++clickTimes;
    switch (offcieItemTag) {
        case OfficeItemType::MilkTruck:
        case OfficeItemType::ForkTruck:
        case OfficeItemType::ForkLift:
        case OfficeItemType::ForkLift_2:
            if (clickTimes == 1) {
                clickCallBack = [this] { OpenOfficeRow(); };
            } else if (std::function<void()> speedUp = SpeedUpAction()) {
                // When no unit is found, the first tap's action stays set and the office row opens
                // after all.
                clickCallBack = std::move(speedUp);
            }
            break;
        case OfficeItemType::OrderCart:
            if (clickTimes == 1) clickCallBack = [this] { OpenOfficeRow(); };
            break;
        case OfficeItemType::FeedRobot:
            if (clickTimes > 1)
                if (std::function<void()> speedUp = SpeedUpAction()) clickCallBack = std::move(speedUp);
            break;
        default:
            break;
    }
}

void OfficeTrigger::OpenOfficeRow() {
    if (UpgradePanel* panel = UpgradePanel::Instance())
        panel->JumpToDesArea(static_cast<int>(offcieItemTag), true);
}

std::function<void()> OfficeTrigger::SpeedUpAction() {
    MainMgr* main = MainMgr::Instance();
    const bool headFactory = main && main->data;
    switch (offcieItemTag) {
        case OfficeItemType::MilkTruck:
            return headFactory ? SpeedUpOf<che1, che>(this) : SpeedUpOf<MilkTruck>(this);
        case OfficeItemType::ForkTruck:
            return headFactory ? SpeedUpOf<chace>(this) : SpeedUpOf<MilkForkLift>(this);
        case OfficeItemType::ForkLift:
        case OfficeItemType::ForkLift_2:
            return headFactory ? SpeedUpOf<chace2, chace1>(this) : SpeedUpOf<CheeseForkLift>(this);
        case OfficeItemType::FeedRobot:
            return headFactory ? SpeedUpOf<jiqiren>(this) : SpeedUpOf<FeedingRobot>(this);
        default:
            return {};
    }
}
