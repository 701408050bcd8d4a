// The patient player's use of the limited-time event: while a period runs it opens the event screen and
// travels to the New Factory with its enter button, comes home with the display's home button after a
// visit's length (unless the period ends within another) and travels again after as long at home (the New
// Factory sends it home when the period ends), and once the period is over it collects the rewards through
// the same screen.

#include <cstdint>
#include <string>

#include "autoplay/auto_player.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/limited_activity_panel.h"
#include "meta_screens/limited_activity_scence_ui.h"
#include "screens/home_panel.h"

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

void AutoPlayer::NoteWorld(int worldId) {
    if (worldId == worldId_) return;
    backFromNewFactory_ = worldId_ == LimitedActivityMgr::kEventWorld;
    worldId_ = worldId;
    worldSince_ = eng::Time::time();
}

bool AutoPlayer::EventWaits() const {
    if (eng::Time::time() < eventRestUntil_) return false;
    const LimitedActivityPanel* panel = EventScreen();
    if (!panel || panel->IsOpenGetReward) return false;
    if (panel->NowStatus == LimitedActivityStatus::Running)
        return !backFromNewFactory_ || eng::Time::time() - worldSince_ >= visitSeconds;
    return panel->NowStatus == LimitedActivityStatus::NoGetReward;
}

bool AutoPlayer::HomeWaits() const {
    if (!InNewFactory() || eng::Time::time() - worldSince_ < visitSeconds) return false;
    // A period that ends within another visit is played to its end there.
    const LimitedActivityMgr* mgr =
        LimitedActivityMgr::IsInitialized() ? LimitedActivityMgr::Instance() : nullptr;
    if (const LimitedActivityScenceUI* display = mgr ? mgr->SUI.get() : nullptr;
        display && display->etime - LimitedActivityMgr::Seconds(LimitedActivityMgr::Now()) <
                       static_cast<std::int64_t>(visitSeconds))
        return false;
    const HomePanel* display = HomePanel::Instance();
    return display && InReach(display->btnGoHome.get() ? display->btnGoHome->gameObject() : nullptr);
}

eng::Routine AutoPlayer::GoHome() {
    const HomePanel* display = HomePanel::Instance();
    if (!display) co_return;
    co_await Tap(Widget(display->btnGoHome));
    if (!tapped_) {
        // Tried again after another visit's length.
        worldSince_ = eng::Time::time();
        Refused("go home from the New Factory");
        co_return;
    }
    Did(tally_.events, "event: home");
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
