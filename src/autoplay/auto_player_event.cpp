// The patient player's use of the limited-time event: while a period runs it opens the event screen and
// travels to the New Factory with its enter button (the New Factory sends it home when the period ends), and
// once the period is over it collects the rewards through the same screen.

#include <string>

#include "autoplay/auto_player.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/limited_activity_panel.h"

namespace {

// A refused event habit waits this long before the player tries it again.
constexpr float kRestSeconds = 60.0f;

LimitedActivityPanel* EventScreen() {
    if (!LimitedActivityMgr::IsInitialized()) return nullptr;
    LimitedActivityPanel* panel = LimitedActivityMgr::Instance()->limitedActivityPanel.get();
    return panel && panel->IsShowAcitvity() ? panel : nullptr;
}

eng::Ref<eng::GameObject> Widget(const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.get();
    return eng::Ref<eng::GameObject>(b ? b->gameObject() : nullptr);
}

eng::Ref<eng::GameObject> OpenButton(const LimitedActivityPanel& panel) {
    const LimitedActivityBtn* button = panel.activityButton.get();
    return button ? Widget(button->btnActivity) : eng::Ref<eng::GameObject>();
}

}  // namespace

bool AutoPlayer::EventWaits() const {
    if (eng::Time::time() < eventRestUntil_) return false;
    const LimitedActivityPanel* panel = EventScreen();
    if (!panel || panel->IsOpenGetReward) return false;
    return panel->NowStatus == LimitedActivityStatus::Running ||
           panel->NowStatus == LimitedActivityStatus::NoGetReward;
}

eng::Routine AutoPlayer::FollowEvent() {
    LimitedActivityPanel* screen = EventScreen();
    if (!screen) co_return;
    const eng::Ref<LimitedActivityPanel> panel(screen);
    const auto rest = [this](std::string what) {
        eventRestUntil_ = eng::Time::time() + kRestSeconds;
        Refused(std::move(what));
    };
    co_await Tap(OpenButton(*panel));
    if (!tapped_ || !panel || !panel->IsShow()) {
        rest("open the event screen");
        co_return;
    }
    co_await eng::WaitSeconds(0.5f);
    if (!panel) co_return;
    if (panel->NowStatus == LimitedActivityStatus::Running) {
        co_await Tap(Widget(panel->btnEnter));
        if (!tapped_) {
            rest("enter the New Factory");
            if (panel) co_await Tap(Widget(panel->btnClose));
            co_return;
        }
        Did(tally_.events, "event: to the New Factory");
        co_return;
    }
    co_await Tap(Widget(panel->btnGetIt));
    if (!tapped_ || (panel && panel->NowStatus == LimitedActivityStatus::NoGetReward)) {
        rest("collect the event's rewards");
        if (panel && panel->IsShow()) co_await Tap(Widget(panel->btnClose));
        co_return;
    }
    Did(tally_.events, "event: collected");
}
