// The patient player's side of the novice guide: it presses what the guide shows, as a player would.

#include "autoplay/auto_player.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_query.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/trends_text.h"
#include "meta_screens/guide_list101.h"
#include "meta_screens/novice_guide.h"
#include "meta_screens/order_panel.h"
#include "meta_screens/order_selected_card.h"
#include "publisher/offers/ad_button.h"
#include "screens/batch_task_item.h"
#include "screens/task_item.h"
#include "screens/tasks_panel.h"

namespace {

// Null for an empty reference or a hidden button. Whether the button is interactable or covered is
// not checked here; the tap finds that out.
eng::GameObject* Shown(const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.get();
    return b && b->gameObject()->activeInHierarchy() ? b->gameObject() : nullptr;
}

}  // namespace

// Outside world 1 this is false. Queued actions count as well as visible buttons, so a lesson
// about to show already holds the player's attention.
bool AutoPlayer::GuideWaits() {
    const MainMgr* main = MainMgr::Instance();
    const NoviceGuide* guide = NoviceGuide::Instance();
    if (!main || main->worldID != 1 || !guide) return false;
    return guide->isNoviceGuide || !guide->noviceActions.empty() || Shown(guide->transText_Btn) ||
           Shown(guide->clickNextGuideBtn);
}

// The scene is searched in world 101 alone, and while a bubble is still being written the answer
// is null, so the caller waits.
eng::GameObject* AutoPlayer::NewFactoryGuideContinue() {
    const MainMgr* main = MainMgr::Instance();
    const GuideList101* guide =
        main && main->worldID == 101 ? eng::FindObjectOfType<GuideList101>() : nullptr;
    if (!guide || !TrendsText::TrendsTextFinish) return nullptr;
    return Shown(guide->m_ClickTransText);
}

bool AutoPlayer::NewFactoryGuideRuns() {
    const MainMgr* main = MainMgr::Instance();
    // The store first: the search of the scene is for the first visit only.
    return main && main->worldID == 101 && DataMgr::GetInt(SaveTags::NoviceGuideTag(), 0) == 0 &&
           eng::FindObjectOfType<GuideList101>();
}

// Presses one thing per call, looking from the screen the guide opened down to its plain buttons;
// the first match wins.
eng::Routine AutoPlayer::FollowGuide() {
    // A pop-up holds the guide's queued steps: it is taken first.
    if (WaitingReward()) {
        co_await TakeRewards();
        co_return;
    }
    NoviceGuide* guide = NoviceGuide::Instance();
    if (!guide) co_return;
    // Tap spans frames in which the guide may go away, so it is held by a reference that can be
    // tested afterwards, and the index before the tap is kept for comparison.
    const eng::Ref<NoviceGuide> followed(guide);
    const int step = guide->NowGuideIndex;
    eng::GameObject* target = nullptr;
    std::string what;
    if (TasksPanel* tasks = TasksPanel::Instance(); tasks && TasksPanel::IsShow) {
        // The guide opened the task panel: a reward is claimed, or the panel closed.
        TaskItemBase* row = guide->isNoviceGuide ? ClaimableTask() : nullptr;
        // With no row both casts give null, the target stays empty and the panel's close button is
        // taken instead. The same happens when the list cannot bring the reward into reach.
        if (auto* mission = dynamic_cast<TaskItem*>(row))
            target = Shown(mission->getRewardsBtn);
        else if (auto* batch = dynamic_cast<BatchTaskItem*>(row))
            target = Shown(batch->getRewardsBtn);
        if (!target || !ScrollIntoReach(tasks->taskScroll.get(), target)) target = Shown(tasks->closeBtn);
        what = "guide task panel";
    } else if (const OrderPanel* orders = OrderPanel::Instance(); orders && orders->IsShow()) {
        // The guide opened the order screen: its order is accepted.
        if (OrderSelectedCard* card = orders->orderSelected.get()) {
            target = Shown(card->btnAccept);
            // When the plain accept button is hidden, the offer button in its place serves.
            if (!target)
                if (AdButton* offer = card->btnAdAccept.get();
                    offer && offer->gameObject()->activeInHierarchy())
                    target = offer->gameObject();
        }
        if (!target) target = Shown(orders->btnClose);
        what = "guide order";
    } else if (eng::GameObject* next = Shown(guide->transText_Btn)) {
        // A bubble still being written is neither tapped nor counted as refused; the next call
        // looks again.
        if (!TrendsText::TrendsTextFinish) co_return;
        target = next;
    } else if (eng::GameObject* here = Shown(guide->clickNextGuideBtn)) {
        target = here;
    } else {
        target = Shown(guide->clickOpenOrderBtn);
    }
    if (!target) co_return;
    co_await Tap(eng::Ref<eng::GameObject>(target));
    if (!tapped_) {
        Refused("guide: " + target->name() + " covered");
        co_return;
    }
    // The index is read a frame after the tap. If it went from 4 to 5, "guide step 5" is counted;
    // if it stayed, a tap on a panel just changes last_, without a count.
    co_await eng::NextFrame();
    if (const NoviceGuide* after = followed.get(); after && after->NowGuideIndex != step)
        Did(tally_.tutorialSteps, "guide step " + std::to_string(after->NowGuideIndex));
    else if (!what.empty())
        last_ = what;
    co_await eng::WaitSeconds(0.5f);
}
