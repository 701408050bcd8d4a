/*
 * Checks three pieces of shared UI state: badges whose visibility follows registered conditions, a
 * pop-up flag that can send a hide event, and groups of items shown or hidden by tag. A badge
 * condition may be registered before its badge exists; the manager caches it, hands it to the
 * badge on waking and keeps it for a successor when the badge is destroyed. Groups remember their
 * last status in the same spirit, so a member that arrives late still follows it. Managers and
 * flags are reached through statics, while a Harness per test supplies the scene.
 */
#include "framework/ui_services/red_dot.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/ui_services/hs_mgr.h"
#include "framework/ui_services/panel_status.h"

namespace {

using eng::testing::Harness;

class BadgeTest : public ::testing::Test {
protected:
    // A badge of the tag, its fields set before it wakes (as a scene would).
    RedDot* MakeBadge(RedDotTag tag) {
        RedDot* dot = nullptr;
        // The tag has to be set inside Build, because the badge registers under it on waking.
        h.Build([&] {
            dot = eng::ui::CreateObject("badge")->AddComponent<RedDot>();
            dot->redDotTag = tag;
        });
        return dot;
    }
    static float Alpha(RedDot* dot) { return dot->m_cCanvasGroup->alpha(); }

    Harness h;
};

TEST_F(BadgeTest, ConditionRegisteredBeforeTheBadgeAppliesWhenItIsEnabled) {
    bool waiting = true;
    RedDotMgr::Instance()->AddRedDotCallBack(RedDotTag::OrderReward, [&] { return waiting; });
    RedDot* dot = MakeBadge(RedDotTag::OrderReward);

    EXPECT_TRUE(RedDotMgr::Instance()->IsExist(RedDotTag::OrderReward));
    // An empty cache shows that the condition moved to the badge instead of being held in both
    // places.
    EXPECT_TRUE(RedDotMgr::Instance()->m_dicCacheListener.empty());
    EXPECT_EQ(Alpha(dot), 1.0f);
    EXPECT_FALSE(dot->m_cCanvasGroup->blocksRaycasts());  // never takes its button's tap

    waiting = false;
    RedDotMgr::Instance()->UpdateRedDot(RedDotTag::OrderReward);
    EXPECT_EQ(Alpha(dot), 0.0f);
    // The condition still returns false here, so the visible badge comes from the forcing argument
    // alone.
    RedDotMgr::Instance()->UpdateRedDot(RedDotTag::OrderReward, true);
    EXPECT_EQ(Alpha(dot), 1.0f);
}

// Conditions on one tag are not joined by AND or OR: here true followed by false hides the badge.
// Each one still runs, so a condition with side effects can't be skipped by an earlier result.
TEST_F(BadgeTest, EveryCombinedConditionRunsAndTheLastDecides) {
    int calls = 0;
    RedDotMgr* mgr = RedDotMgr::Instance();
    // The comma expression counts the call and then returns the value after it.
    mgr->AddRedDotCallBack(RedDotTag::ShopRedDot, [&] { return ++calls, true; });
    RedDot* dot = MakeBadge(RedDotTag::ShopRedDot);
    mgr->AddRedDotCallBack(RedDotTag::ShopRedDot, [&] { return ++calls, false; });  // into the badge now

    // Waking and registering may already have run the conditions, so counting starts again here.
    calls = 0;
    mgr->UpdateAllRedDots();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Alpha(dot), 0.0f);
}

TEST_F(BadgeTest, SecondBadgeOfATagStaysHiddenAndUnknownTagsAreIgnored) {
    RedDotMgr* mgr = RedDotMgr::Instance();
    mgr->AddRedDotCallBack(RedDotTag::MissionComplete, [] { return true; });
    RedDot* first = MakeBadge(RedDotTag::MissionComplete);
    RedDot* second = MakeBadge(RedDotTag::MissionComplete);
    EXPECT_EQ(Alpha(first), 1.0f);
    EXPECT_EQ(Alpha(second), 0.0f);
    // The first badge keeps the tag's entry; the second neither replaces it nor receives the
    // condition.
    EXPECT_TRUE(mgr->m_dicRedDots[RedDotTag::MissionComplete] == eng::Ref<RedDot>(first));

    // No badge and no condition exist for this tag, and both forms of the call must pass without a
    // warning.
    mgr->UpdateRedDot(RedDotTag::WorkshopRedDot);
    mgr->UpdateRedDot(RedDotTag::WorkshopRedDot, true);
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Warning), 0);
}

TEST_F(BadgeTest, BadgeWithoutConditionLogsAndStaysAsItIs) {
    RedDot* dot = MakeBadge(RedDotTag::DirectorUpgrade);
    EXPECT_EQ(Alpha(dot), 0.0f);
    dot->UpdateStatus(true);
    // With no condition to evaluate, the plain update logs an error and leaves the alpha of 1 that
    // the forced update set.
    dot->UpdateStatus();
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "红点 DirectorUpgrade 没有注册监听的事件"));
    EXPECT_EQ(Alpha(dot), 1.0f);
}

TEST_F(BadgeTest, DestroyedBadgeIsNeverCalledAndItsConditionPassesToTheNextOne) {
    int calls = 0;
    RedDotMgr* mgr = RedDotMgr::Instance();
    mgr->AddRedDotCallBack(RedDotTag::HandBookRedDot, [&] { return ++calls, true; });
    RedDot* dot = MakeBadge(RedDotTag::HandBookRedDot);
    eng::Destroy(dot->gameObject());
    // Destruction is completed by stepping a frame; the updates below must then find no badge.
    h.Step();

    calls = 0;
    mgr->UpdateAllRedDots();
    mgr->UpdateRedDot(RedDotTag::HandBookRedDot, true);
    EXPECT_EQ(calls, 0);
    // IsExist answers for a live badge, so it is false even though the condition is kept for the
    // next one.
    EXPECT_FALSE(mgr->IsExist(RedDotTag::HandBookRedDot));

    RedDot* again = MakeBadge(RedDotTag::HandBookRedDot);
    EXPECT_EQ(Alpha(again), 1.0f);
    // Nothing was registered again, so this single call comes from the old condition, evaluated
    // once as the new badge woke.
    EXPECT_EQ(calls, 1);
}

// ---- the pop-up flag --------------------------------------------------------------------------------------

struct Recorder : IEventListener {
    int hides = 0;
    bool HandleEvent(uint32_t key, const EventParams& params) override {
        // The parameter is tested for presence before it is dereferenced, and an event carrying
        // false is not counted.
        if (key == GameEventKey::HideUpgradePanel && params.Get<bool>(0) && *params.Get<bool>(0)) ++hides;
        return true;
    }
};

TEST(PanelStatus, OpeningAPopUpOverTheUpgradeScreenHidesItAtOnce) {
    Harness h;
    // These flags are static and not tied to the Harness, so they are reset both before and after
    // the test.
    PanelStatus::Reset();
    Recorder recorder;
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::HideUpgradePanel, &recorder);

    PanelStatus::SetIsPopUpShow(true);
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_EQ(recorder.hides, 0);

    // The hide event needs both this flag and a pop-up being opened. Raising the pop-up without
    // the flag, or lowering it with the flag set, sends nothing.
    PanelStatus::IsUpgradePanelShow = true;
    PanelStatus::SetIsPopUpShow(false);
    EXPECT_EQ(recorder.hides, 0);
    PanelStatus::SetIsPopUpShow(true);
    EXPECT_EQ(recorder.hides, 1);  // delivered before the call returns

    // The listener is a raw pointer to a local declared after the Harness, so it would be
    // destroyed first and leave the manager with a dangling pointer.
    LogicNodeMgr::Instance()->DetachListener(GameEventKey::HideUpgradePanel, &recorder);
    PanelStatus::Reset();
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
}

// ---- show/hide groups -------------------------------------------------------------------------------------

using HideOrShow::HSItem;
using HideOrShow::HSObjectType;
using HideOrShow::HSType;

class GroupTest : public ::testing::Test {
protected:
    HSItem* MakeItem(HSType type, HSObjectType objectType = HSObjectType::UIButton,
                     HSTag tag = HSTag::PanelButton) {
        HSItem* item = nullptr;
        // The item joins its group on waking, so the tag and types must be in place before Build
        // returns.
        h.Build([&] {
            item = eng::ui::CreateObject("item")->AddComponent<HSItem>();
            item->listenerTag = tag;
            item->executeType = type;
            item->objectType = objectType;
        });
        return item;
    }
    static float Alpha(HSItem* item) {
        auto* group = item->GetComponent<eng::CanvasGroup>();
        // An item without a CanvasGroup reads as fully visible.
        return group ? group->alpha() : 1.0f;
    }

    Harness h;
};

// Sham hides through the CanvasGroup, setting alpha to 0 and blocking no raycasts, while the
// object stays active. Active switches the game object itself.
TEST_F(GroupTest, AStatusRunsOnceUntilItChanges) {
    HSItem* faded = MakeItem(HSType::Sham);
    HSItem* toggled = MakeItem(HSType::Active);
    HSMgr* mgr = HSMgr::Instance();

    mgr->SwitchHideOrShow(HSTag::PanelButton, HSStatus::Hide);
    EXPECT_EQ(Alpha(faded), 0.0f);
    EXPECT_FALSE(faded->GetComponent<eng::CanvasGroup>()->blocksRaycasts());
    EXPECT_FALSE(toggled->gameObject()->activeSelf());

    // A value that neither status produces: running Hide again would pull it back to 0.
    faded->GetComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    mgr->SwitchHideOrShow(HSTag::PanelButton, HSStatus::Hide);
    EXPECT_EQ(Alpha(faded), 0.5f);  // the same status again runs nothing

    mgr->SwitchHideOrShow(HSTag::PanelButton, HSStatus::Show);
    EXPECT_EQ(Alpha(faded), 1.0f);
    EXPECT_TRUE(faded->GetComponent<eng::CanvasGroup>()->blocksRaycasts());
    EXPECT_TRUE(toggled->gameObject()->activeSelf());
}

TEST_F(GroupTest, LateMemberTakesTheGroupStatusAndRegistersOnce) {
    // The group has no members yet, but the status is remembered for those that join later.
    HSMgr::Instance()->SwitchHideOrShow(HSTag::PanelButton, HSStatus::Hide);
    HSItem* late = MakeItem(HSType::Active);
    EXPECT_FALSE(late->gameObject()->activeSelf());

    late->gameObject()->SetActive(true);  // other code shows it again
    // Enabling the item a second time neither adds a duplicate entry nor applies the remembered
    // Hide again, which would undo the other code's SetActive.
    EXPECT_EQ(HSMgr::Instance()->m_dicLstHSItems[HSTag::PanelButton].size(), 1u);
    EXPECT_TRUE(late->gameObject()->activeSelf());
}

TEST_F(GroupTest, ImagesUnmarkedItemsAndDestroyedMembersAreLeftAlone) {
    HSItem* image = MakeItem(HSType::Sham, HSObjectType::UIImage);
    HSItem* unmarked = MakeItem(HSType::Sham, HSObjectType::UIButton, HSTag::None);
    HSItem* gone = MakeItem(HSType::Active);
    eng::Destroy(gone->gameObject());
    h.Step();

    HSMgr* mgr = HSMgr::Instance();
    EXPECT_FALSE(mgr->IsExsit(unmarked));
    mgr->SwitchHideOrShow(HSTag::PanelButton, HSStatus::Hide);
    // The image is registered in the group, yet Hide passes over it.
    EXPECT_EQ(Alpha(image), 1.0f);
    EXPECT_TRUE(mgr->IsExsit(image));
    // Of the three items the image alone remains: the one tagged None never joined and the
    // destroyed one is gone.
    EXPECT_EQ(mgr->m_dicLstHSItems[HSTag::PanelButton].size(), 1u);
}

}  // namespace
