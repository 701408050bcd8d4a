// The patient player's handbook habits: it takes the cheese notes that drop, claims the handbook's and the
// town hall's milestones through their screens and reads each new entry's description, as a player would.

#include <cstddef>
#include <set>
#include <string>

#include "autoplay/auto_player.h"
#include "economy/game_scene_manager.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "meta_screens/cheese_ctrl.h"
#include "meta_screens/hand_book_ctrl.h"
#include "meta_screens/hand_book_items.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/municipal_panel.h"
#include "meta_screens/prop.h"
#include "screens/table_buttom.h"

namespace {

// A refused habit waits this long before the player tries it again.
constexpr float kRestSeconds = 60.0f;
// Claims of one ladder in one visit, at most.
constexpr int kClaimsPerVisit = 8;

// The tappable part of a dropped note or humorous cheese.
Prop* DroppedNote() {
    const GameSceneManager* scene = GameSceneManager::Instance();
    const CheeseCtrl* ctrl = scene ? scene->cheeseCtrl.get() : nullptr;
    if (!ctrl) return nullptr;
    for (const CheeseCtrl::Kind* kind : {&ctrl->cheeses, &ctrl->humorous})
        for (const CheeseCtrl::Kind::Lying& lying : kind->lying)
            if (eng::GameObject* model = lying.model.get(); model && model->activeInHierarchy())
                if (Prop* prop = model->GetComponentInChildren<Prop>()) return prop;
    return nullptr;
}

bool TownHallClaimable(const MunicipalPanel* hall) {
    return hall && hall->isInit && hall->isCanGetReward;
}

// An unread entry of the tab that the player has not found out of its reach, or none.
HandBookItem* UnreadEntry(const HandBookPanel& book, int tab, const std::set<std::string>& outOfReach) {
    for (const eng::Ref<HandBookItem>& item : book.handbookItems[static_cast<std::size_t>(tab)])
        if (item && item->IsUnread() && !outOfReach.contains(item->gameObject()->name())) return item.get();
    return nullptr;
}

// A handbook tab with a milestone to claim or an unread entry in reach, or -1.
int HandbookTabWaiting(const HandBookPanel& book, const std::set<std::string>& outOfReach) {
    if (!book.isInit) return -1;
    for (int tab = 0; tab < HandBookPanel::kTabs; ++tab)
        if (book.isCanGetReward[static_cast<std::size_t>(tab)] || UnreadEntry(book, tab, outOfReach))
            return tab;
    return -1;
}

}  // namespace

MunicipalPanel* AutoPlayer::TownHall() const {
    if (!townHall_) townHall_ = eng::FindObjectOfType<MunicipalPanel>(true);
    return townHall_.get();
}

MunicipalPanel* AutoPlayer::ClaimableTownHall() const {
    MunicipalPanel* hall = TownHall();
    return TownHallClaimable(hall) && InReach(Widget(hall->showBtn).get()) ? hall : nullptr;
}

bool AutoPlayer::HandbookWaits() const {
    if (eng::Time::time() < handbookRestUntil_) return false;
    if (DroppedNote() || ClaimableTownHall()) return true;
    const HandBookPanel* book = HandBookPanel::Instance();
    // While the guide shows its steps it hides the HUD's buttons or lays its mask over them: nothing to open.
    return book && InReach(Widget(book->showBtn).get()) &&
           HandbookTabWaiting(*book, handbookOutOfReach_) >= 0;
}

bool AutoPlayer::HandbookScreenOpen() const {
    const MunicipalPanel* hall = TownHall();
    const HandBookPanel* book = HandBookPanel::Instance();
    return (hall && hall->root && hall->root->activeInHierarchy()) ||
           (book && book->root && book->root->activeInHierarchy());
}

eng::Routine AutoPlayer::CloseHandbookScreens() {
    bool closed = false;
    if (MunicipalPanel* hall = TownHall(); hall && hall->root && hall->root->activeInHierarchy()) {
        co_await Tap(Widget(hall->closeBtn));
        closed = tapped_;
    } else if (HandBookPanel* book = HandBookPanel::Instance();
               book && book->root && book->root->activeInHierarchy()) {
        if (book->explainPanel && book->explainPanel->activeInHierarchy()) {
            co_await Tap(Widget(book->closeBtn_Explain));
            co_await eng::WaitSeconds(0.3f);
        }
        co_await Tap(Widget(book->closeBtn));
        closed = tapped_;
    }
    if (!closed) Refused("close: town hall or handbook covered");
    co_await eng::WaitSeconds(0.4f);
}

eng::Routine AutoPlayer::FollowHandbook() {
    const auto rest = [this](std::string what) {
        handbookRestUntil_ = eng::Time::time() + kRestSeconds;
        Refused(std::move(what));
    };

    // A note is taken where it lies: the call the scene's tap on it makes, as for the buildings.
    if (Prop* note = DroppedNote()) {
        const eng::Ref<eng::GameObject> taken(note->gameObject());
        note->TriggerEffect();
        co_await eng::NextFrame();
        if (taken && taken->activeInHierarchy())
            rest("take a cheese note");
        else
            Did(tally_.rewards, "took a cheese note");
        co_return;
    }

    if (MunicipalPanel* hall = ClaimableTownHall()) {
        const eng::Ref<MunicipalPanel> held(hall);
        co_await Tap(Widget(hall->showBtn));
        if (!tapped_) {
            rest("open the town hall");
            co_return;
        }
        co_await eng::WaitSeconds(0.5f);
        int claims = 0;
        while (held && held->isCanGetReward && claims < kClaimsPerVisit) {
            co_await Tap(Widget(held->getRewardBtn));
            if (!tapped_) break;
            ++claims;
            Did(tally_.rewards, "town hall milestone");
            co_await eng::WaitSeconds(0.5f);
        }
        if (held) co_await Tap(Widget(held->closeBtn));
        if (claims == 0) rest("claim the town hall's milestone");
        co_await eng::WaitSeconds(0.4f);
        co_return;
    }

    HandBookPanel* book = HandBookPanel::Instance();
    if (!book) co_return;
    const eng::Ref<HandBookPanel> held(book);
    co_await Tap(Widget(book->showBtn));
    if (!tapped_) {
        rest("open the handbook");
        co_return;
    }
    co_await eng::WaitSeconds(0.5f);
    bool didSomething = false;
    for (int tab = held ? HandbookTabWaiting(*held, handbookOutOfReach_) : -1; tab >= 0 && held;) {
        const std::size_t t = static_cast<std::size_t>(tab);
        const HandBookCtrl* ctrl = held->handbookCtrl.get();
        if (ctrl && ctrl->index != tab && t < ctrl->tableButtoms.size())
            if (TableButtom_HandCtrl* button = ctrl->tableButtoms[t].get()) {
                co_await Tap(eng::Ref<eng::GameObject>(button->gameObject()));
                co_await eng::WaitSeconds(0.3f);
            }
        if (!held || held->ShownTab() != tab) break;
        bool acted = false;
        for (int claims = 0; held && held->isCanGetReward[t] && claims < kClaimsPerVisit; ++claims) {
            co_await Tap(Widget(held->getRewardBtn));
            if (!tapped_) break;
            acted = true;
            Did(tally_.rewards, "handbook milestone");
            co_await eng::WaitSeconds(0.5f);
        }
        while (held) {
            HandBookItem* entry = UnreadEntry(*held, tab, handbookOutOfReach_);
            if (!entry) break;
            // An entry the page shows past its edge cannot be tapped (the page does not scroll): a player
            // leaves it.
            if (!InReach(Widget(entry->IntroductionBtn).get())) {
                handbookOutOfReach_.insert(entry->gameObject()->name());
                continue;
            }
            const eng::Ref<HandBookItem> read(entry);
            co_await Tap(Widget(entry->IntroductionBtn));
            if (!tapped_ || (read && read->IsUnread())) break;
            acted = true;
            Did(tally_.rewards, "read a handbook entry");
            co_await eng::WaitSeconds(0.5f);
            if (held) co_await Tap(Widget(held->closeBtn_Explain));
            co_await eng::WaitSeconds(0.3f);
        }
        if (!acted) break;
        didSomething = true;
        tab = held ? HandbookTabWaiting(*held, handbookOutOfReach_) : -1;
    }
    if (held) co_await Tap(Widget(held->closeBtn));
    // Entries found out of reach are no refused tap: nothing was tapped.
    if (!didSomething && held && HandbookTabWaiting(*held, handbookOutOfReach_) >= 0)
        rest("claim or read in the handbook");
    co_await eng::WaitSeconds(0.4f);
}
