// The patient player's handbook habits: it takes the cheese notes that drop, claims the handbook's and the
// town hall's milestones through their screens and reads each new entry's description, as a player would.

#include <cstddef>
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
    // Ordinary cheeses are looked through before humorous ones. Hidden models, and models without
    // a Prop below them, are passed over.
    const GameSceneManager* scene = GameSceneManager::Instance();
    const CheeseCtrl* ctrl = scene ? scene->cheeseCtrl.get() : nullptr;
    if (!ctrl) return nullptr;
    for (const CheeseCtrl::Kind* kind : {&ctrl->cheeses, &ctrl->humorous})
        for (const CheeseCtrl::Kind::Lying& lying : kind->lying)
            if (eng::GameObject* model = lying.model.get(); model && model->activeInHierarchy())
                if (Prop* prop = model->GetComponentInChildren<Prop>()) return prop;
    return nullptr;
}

MunicipalPanel* TownHall() {
    return eng::FindObjectOfType<MunicipalPanel>(true);
}

bool TownHallClaimable() {
    const MunicipalPanel* hall = TownHall();
    return hall && hall->isInit && hall->isCanGetReward;
}

// A handbook tab with a milestone to claim or an unread entry, or -1.
int HandbookTabWaiting(const HandBookPanel& book) {
    // The lowest waiting tab wins: with a milestone on tab 2 and an unread entry on tab 1, the
    // result is 1. Before the book is initialised its flags are not consulted.
    if (!book.isInit) return -1;
    for (int tab = 0; tab < HandBookPanel::kTabs; ++tab)
        if (book.isCanGetReward[static_cast<std::size_t>(tab)] || book.HasUnread(tab)) return tab;
    return -1;
}

HandBookItem* UnreadEntry(const HandBookPanel& book, int tab) {
    for (const eng::Ref<HandBookItem>& item : book.handbookItems[static_cast<std::size_t>(tab)])
        if (item && item->IsUnread()) return item.get();
    return nullptr;
}

}  // namespace

// One rest time covers notes, town hall and handbook alike, so a refusal in one silences all
// three.
bool AutoPlayer::HandbookWaits() const {
    if (eng::Time::time() < handbookRestUntil_) return false;
    if (DroppedNote() || TownHallClaimable()) return true;
    const HandBookPanel* book = HandBookPanel::Instance();
    return book && HandbookTabWaiting(*book) >= 0;
}

// Handles one kind per call, in the order note, town hall, handbook; the first two return before
// the handbook is reached.
eng::Routine AutoPlayer::FollowHandbook() {
    // A refusal at second 100 keeps HandbookWaits false until second 160.
    const auto rest = [this](std::string what) {
        handbookRestUntil_ = eng::Time::time() + kRestSeconds;
        Refused(std::move(what));
    };

    // A note is taken where it lies: the call the scene's tap on it makes, as for the buildings.
    if (Prop* note = DroppedNote()) {
        // The effect may remove the note, so a reference is held. A note gone or hidden one frame
        // later counts as taken.
        const eng::Ref<eng::GameObject> taken(note->gameObject());
        note->TriggerEffect();
        co_await eng::NextFrame();
        if (taken && taken->activeInHierarchy())
            rest("take a cheese note");
        else
            Did(tally_.rewards, "took a cheese note");
        co_return;
    }

    // In a member function TownHall() means AutoPlayer's own method, while TownHallClaimable calls
    // the search in this file.
    if (MunicipalPanel* hall = TownHall(); hall && TownHallClaimable()) {
        const eng::Ref<MunicipalPanel> held(hall);
        co_await Tap(Widget(hall->showBtn));
        if (!tapped_) {
            rest("open the town hall");
            co_return;
        }
        co_await eng::WaitSeconds(0.5f);
        int claims = 0;
        // Several milestones can be claimed in a row. The cap ends the loop even if the flag stays
        // set after successful taps.
        while (held && held->isCanGetReward && claims < kClaimsPerVisit) {
            co_await Tap(Widget(held->getRewardBtn));
            if (!tapped_) break;
            ++claims;
            Did(tally_.rewards, "town hall milestone");
            co_await eng::WaitSeconds(0.5f);
        }
        // The screen is closed even when no claim went through, and the rest is set afterwards.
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
    // The loop has no step of its own: the next waiting tab is looked up at the end of the body,
    // and -1 ends it.
    for (int tab = held ? HandbookTabWaiting(*held) : -1; tab >= 0 && held;) {
        const std::size_t t = static_cast<std::size_t>(tab);
        const HandBookCtrl* ctrl = held->handbookCtrl.get();
        if (ctrl && ctrl->index != tab && t < ctrl->tableButtoms.size())
            if (TableButtom_HandCtrl* button = ctrl->tableButtoms[t].get()) {
                co_await Tap(eng::Ref<eng::GameObject>(button->gameObject()));
                co_await eng::WaitSeconds(0.3f);
            }
        // If the wanted tab did not come up, claiming would act on another page, so the visit
        // ends.
        if (!held || held->ShownTab() != tab) break;
        bool acted = false;
        // The cap holds for one pass over the tab. With ten milestones, eight are claimed, then
        // the lookup below can return the same tab for the other two.
        for (int claims = 0; held && held->isCanGetReward[t] && claims < kClaimsPerVisit; ++claims) {
            co_await Tap(Widget(held->getRewardBtn));
            if (!tapped_) break;
            acted = true;
            Did(tally_.rewards, "handbook milestone");
            co_await eng::WaitSeconds(0.5f);
        }
        while (held) {
            HandBookItem* entry = UnreadEntry(*held, tab);
            if (!entry) break;
            const eng::Ref<HandBookItem> read(entry);
            co_await Tap(Widget(entry->IntroductionBtn));
            // An entry still unread after its tap would be found again at once, so the loop stops
            // there. An entry that no longer exists counts as read.
            if (!tapped_ || (read && read->IsUnread())) break;
            acted = true;
            Did(tally_.rewards, "read a handbook entry");
            co_await eng::WaitSeconds(0.5f);
            if (held) co_await Tap(Widget(held->closeBtn_Explain));
            co_await eng::WaitSeconds(0.3f);
        }
        // Without progress the lookup would return the same tab again and the loop would not end.
        if (!acted) break;
        didSomething = true;
        tab = held ? HandbookTabWaiting(*held) : -1;
    }
    if (held) co_await Tap(Widget(held->closeBtn));
    // A visit that achieved something sets no rest, so whatever is left can be taken up at the
    // next look.
    if (!didSomething) rest("claim or read in the handbook");
    co_await eng::WaitSeconds(0.4f);
}
