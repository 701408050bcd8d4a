/*
 * Draws the event display from what LimitedActivityMgr holds and keeps its clock running. Start
 * hands this object to the manager and wires the buttons, then Init fixes the period's bounds in
 * seconds, starts a once-a-second coroutine over CountdownTick, makes the markers and draws the
 * current milestone. NowRewardId here is a copy of the manager's index: UpdateUI compares the two
 * and either moves the bar or takes the new index and has UpdateNextReward redraw everything,
 * cards included. A stored period that is not running and a failed tick both end in GoHome.
 */
#include "meta_screens/limited_activity_scence_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/game_constants.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/limited_activity_panel.h"
#include "meta_screens/limited_activity_task.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

constexpr const char* kOutside = "不在活动时间，弹出关闭toast返回场景一";

}  // namespace

void LimitedActivityScenceUI::Start() {
    if (LimitedActivityMgr* mgr = LimitedActivityMgr::Ready())
        mgr->SUI = eng::Ref<LimitedActivityScenceUI>(this);
    eng::Ref<LimitedActivityScenceUI> self(this);
    // The listener keeps a Ref and looks the object up at each click, so a click that comes after
    // the display is gone does nothing. A button that is not assigned is passed over.
    const auto bind = [&self](const eng::Ref<eng::Button>& ref, void (LimitedActivityScenceUI::*action)()) {
        if (eng::Button* button = ref.get())
            button->onClick.AddListener([self, action] {
                if (LimitedActivityScenceUI* hud = self.get()) (hud->*action)();
            });
    };
    bind(ShowRewardPlaneBtn, &LimitedActivityScenceUI::ShowRewardPlane);
    bind(CloseRewardPlaneBtn1, &LimitedActivityScenceUI::CloseRewardPlane);
    bind(CloseRewardPlaneBtn2, &LimitedActivityScenceUI::CloseRewardPlane);
    Init();
}

void LimitedActivityScenceUI::Init() {
    // Now and both bounds go through the same Seconds conversion, so they can be compared and
    // subtracted as plain integers.
    const std::int64_t now = LimitedActivityMgr::Seconds(LimitedActivityMgr::Now());
    if (std::optional<eng::DateTime> start = LimitedActivityMgr::StoredStart()) {
        startTime = *start;
        endTime = LimitedActivityMgr::EndOf(startTime);
        stime = LimitedActivityMgr::Seconds(startTime);
        etime = LimitedActivityMgr::Seconds(endTime);
        if (now <= stime || now >= etime) {
            eng::Log::Error(kOutside);
            GoHome();
            return;
        }
    } else {
        // With no stored start the period is counted from this moment, and the display goes on to
        // the countdown instead of going home. The start is kept in this object's fields; nothing
        // is stored here.
        eng::Log::Error(kOutside);
        startTime = LimitedActivityMgr::Now();
        endTime = LimitedActivityMgr::EndOf(startTime);
        stime = LimitedActivityMgr::Seconds(startTime);
        etime = LimitedActivityMgr::Seconds(endTime);
        if (now < stime || now >= etime) {
            if (LimitedActivityTaskMgr* tasks = taskMgr.get()) tasks->Init();
            return;
        }
    }
    eng::Ref<LimitedActivityScenceUI> self(this);
    // The Ref is passed as a parameter and not captured: a coroutine's parameters are copied into
    // its frame, while the lambda's captures would die with the temporary lambda at the end of
    // this statement. The object is looked up again after every wait, so the loop ends by itself
    // once the display is gone.
    StartCoroutine([](eng::Ref<LimitedActivityScenceUI> hud) -> eng::Routine {
        while (LimitedActivityScenceUI* h = hud.get()) {
            if (!h->CountdownTick()) co_return;
            co_await eng::WaitSeconds(1.0f);
        }
    }(self));
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    // The empty check keeps a second Init from adding another set of markers. A marker's index in
    // the list is read later as its milestone's index in IdList.
    if (eng::Transform* point = RewardPoint.get(); point && mgr && markers.empty())
        for (std::size_t i = 0; i < mgr->IdList.size(); ++i)
            if (eng::GameObject* marker = eng::Instantiate(rewardPointTemplate, point->parent())) {
                marker->SetActive(true);
                markers.emplace_back(marker->GetComponent<eng::Image>());
            }
    NowRewardId = mgr ? mgr->NowRewardId : 0;
    if (mgr && NowRewardId >= 0 && static_cast<std::size_t>(NowRewardId) < mgr->IdList.size())
        UpdateNextReward(mgr->RewardDic[mgr->IdList[static_cast<std::size_t>(NowRewardId)]]);
    if (LimitedActivityTaskMgr* tasks = taskMgr.get()) tasks->Init();
}

bool LimitedActivityScenceUI::CountdownTick() {
    const std::int64_t now = LimitedActivityMgr::Seconds(LimitedActivityMgr::Now());
    // The start second belongs to the period and the end second does not, so the time left below
    // is at least 1.
    if (now < stime || now >= etime) {
        eng::Log::Error(kOutside);
        GoHome();
        return false;
    }
    const std::int64_t left = etime - now;
    // Hours are not wrapped at 24, so longer periods read as a plain hour count. 3725 s gives 3725
    // / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05; 90000 s is shown as 25:00:00.
    const std::string text = fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
    SetText(ClockTimeText, text);
    SetText(RewardClockText, text);
    return true;
}

void LimitedActivityScenceUI::GoHome() {
    // The flag is set before the timer starts and is not cleared here, so repeated calls ask for
    // one jump only.
    if (IsGohome) return;
    IsGohome = true;
    Timer::DelayTimer(this, kHomeDelay, [] {
        if (MainMgr* main = MainMgr::Instance()) main->JumpOtherWorld(Scenes::PLAY_SCENE_01);
    });
}

void LimitedActivityScenceUI::UpdateNextReward(const ResGetDataToReward& data) {
    if (InTest) return;
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    if (!mgr) return;
    // False once the index has run past the last milestone. The limit is then 0, the bar gets 0
    // for both maximum and value, every icon is hidden and the reward number is blank.
    const bool inside = NowRewardId >= 0 && static_cast<std::size_t>(NowRewardId) < mgr->IdList.size();
    const float max =
        inside ? mgr->RewardNeedSumOfMoney[mgr->IdList[static_cast<std::size_t>(NowRewardId)]] : 0.0f;
    if (eng::Slider* bar = NextRewardSlider.get()) {
        // The range is set before the value, so the value is placed on the new milestone's scale
        // and not on the previous one's.
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(max);
        bar->SetValue(inside ? mgr->SumOfMoney : max);
    }
    for (std::size_t i = 0; i < markers.size(); ++i)
        if (eng::Image* marker = markers[i].get()) {
            // Milestones below the current index are lit. With 10 markers and index 3, markers 0
            // to 2 are white and 3 to 9 grey. The last milestone has no successor to move the
            // index on, so at index 9 the entry's Get state lights all ten.
            const bool reached = static_cast<int>(i) < NowRewardId ||
                                 (NowRewardId == static_cast<int>(markers.size()) - 1 &&
                                  data.getRewardType == LimitedActivityGetRewardType::Get);
            marker->SetColor(reached ? eng::Color::white : eng::Color(0.4f, 0.4f, 0.4f, 1.0f));
        }
    if (eng::Transform* icons = NextRewardResourcesParent.get()) {
        // A CardId of -1 means the reward is a resource, whose enum name picks the icon; any other
        // value picks the child named Card. The match is by object name, so renaming a child hides
        // its icon.
        const bool card = data.reward.CardId != -1;
        const std::string shown = card ? "Card" : std::string(eng::EnumName(data.reward.resType));
        for (std::size_t i = 0; i < icons->childCount(); ++i)
            if (eng::Transform* child = icons->GetChild(i))
                child->gameObject()->SetActive(inside && child->gameObject()->name() == shown);
    }
    SetText(NextRewardNumberText, inside ? std::to_string(data.reward.value) : "");
    SetText(MoneyText, MathUtilLite::FormatNum(mgr->SumOfMoney) + "/" + MathUtilLite::FormatNum(max));
    UpdateRewardPlane();
}

void LimitedActivityScenceUI::UpdateRewardPlane() {
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    if (!mgr) return;
    for (std::size_t i = 0; i < mgr->IdList.size(); ++i) {
        // Entries 0 to 8 use the RewardParent cards. From index 9 on, or where RewardParent is
        // shorter, the entry goes to Item10.
        LimitedActivityItem* card = i < 9 && i < RewardParent.size() ? RewardParent[i].get() : Item10.get();
        if (!card) continue;
        const ResGetDataToReward& entry = mgr->RewardDic[mgr->IdList[i]];
        card->ShowItem(entry.reward.resType, LimitedActivityStatus::Running, entry.reward.value,
                       static_cast<int>(i) + 1, entry.reward.CardId, entry.getRewardType);
    }
}

void LimitedActivityScenceUI::UpdateUI() {
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    if (!mgr || NowRewardId < 0 || static_cast<std::size_t>(NowRewardId) >= mgr->IdList.size()) return;
    // Same milestone as last drawn: only the money has moved, so the icons, markers and cards are
    // left alone.
    if (mgr->NowRewardId == NowRewardId) {
        const float max = mgr->RewardNeedSumOfMoney[mgr->IdList[static_cast<std::size_t>(NowRewardId)]];
        if (eng::Slider* bar = NextRewardSlider.get()) bar->SetValue(mgr->SumOfMoney);
        SetText(MoneyText, MathUtilLite::FormatNum(mgr->SumOfMoney) + "/" + MathUtilLite::FormatNum(max));
        return;
    }
    // The copy is updated before the redraw because UpdateNextReward reads this object's
    // NowRewardId for the limit and the markers, not the manager's.
    NowRewardId = mgr->NowRewardId;
    if (static_cast<std::size_t>(NowRewardId) < mgr->IdList.size())
        UpdateNextReward(mgr->RewardDic[mgr->IdList[static_cast<std::size_t>(NowRewardId)]]);
}

void LimitedActivityScenceUI::ShowRewardPlane() {
    Show(RewardPlane, true);
}

void LimitedActivityScenceUI::CloseRewardPlane() {
    Show(RewardPlane, false);
}
