// The Head Factory's small shared parts: object groups, the older sub-panels' tabs, and the older office
// screen's rows and refresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/building_base.h"
#include "economy/economy_fixture.h"
#include "engine/core/core.h"
#include "engine/testing/harness.h"
#include "head_factory/gather.h"
#include "head_factory/jindu.h"
#include "head_factory/office/office_item.h"
#include "head_factory/older_sub_panels.h"
#include "head_factory/shengji_ui.h"

namespace {

// Reads each object's own switch, in list order, so an inactive parent would not change the
// result. An empty group gives an empty list.
std::vector<bool> States(const Gather& group) {
    std::vector<bool> states;
    for (const eng::Ref<eng::GameObject>& item : group.lstItems) states.push_back(item->activeSelf());
    return states;
}

TEST(Gather, CountActiveShowsTheFirstObjectsOrTheRestAndSmokePlaysOnlyOnObjectsThatTurnOn) {
    // The scene controller's pools make the smoke.
    economy_test::World world(1, false);
    // A bare object stands in for the effect. The group's objects are created without children, so
    // a child count below is a count of smoke.
    eng::Templates::Register("Fx/Fx_Smoke", [] { return eng::GameObject::Create("Smoke"); });
    world.Start();
    eng::testing::Harness& h = world.harness;
    Gather group;
    for (int i = 0; i < 5; ++i) group.lstItems.emplace_back(h.CreateObject("Mould" + std::to_string(i)));
    group.SetCountActive(3, true);
    // The expected list sits in its own parentheses because the macro would otherwise split its
    // arguments at the commas inside the braces.
    EXPECT_EQ(States(group), (std::vector<bool>{true, true, true, false, false}));
    // The flag is the state given to the first three, and the rest get its opposite. This leaves 0
    // to 2 off and 3 and 4 on, the mixed start the smoke check needs.
    group.SetCountActive(3, false);
    EXPECT_EQ(States(group), (std::vector<bool>{false, false, false, true, true}));

    // Already active objects get no smoke; the ones that turn on do (the pooled smoke hangs under them).
    group.SetActives(true, true);
    EXPECT_TRUE(group.itemActive);
    // Object 0 was off before the call and gets one smoke; object 4 was already on and gets none.
    EXPECT_EQ(group.lstItems[0]->transform()->childCount(), 1u);
    EXPECT_EQ(group.lstItems[4]->transform()->childCount(), 0u);
    group.SetActives(false, true);
    EXPECT_EQ(States(group), (std::vector<bool>(5, false)));
    EXPECT_FALSE(group.itemActive);
}

// A press sub-panel with three tabs at levels 0, 2 and 1.
struct Tabs {
    // Builds each tab switched off, because adding the component to an active object would wake it
    // before its looks, level and panel are set. Switching the entry on at the end wakes it with
    // all of them in place.
    Tabs() {
        h.Build([&] {
            panel = h.Add<mujuUI>("mujuUI");
            const int levels[] = {0, 2, 1};
            for (int i = 0; i < 3; ++i) {
                eng::GameObject* entry = h.CreateObject("Tab" + std::to_string(i), panel->transform());
                eng::GameObject* looks[3];
                for (int j = 0; j < 3; ++j)
                    looks[j] = h.CreateObject("A" + std::to_string(j + 1), entry->transform());
                // The level comes with the panel before the tab wakes.
                entry->SetActive(false);
                auto* tab = entry->AddComponent<shengjiUI>();
                tab->A1 = looks[0];
                tab->A2 = looks[1];
                tab->A3 = looks[2];
                tab->dengji = levels[i];
                // The tab's number equals its position in the panel's list, and the panel's
                // selected index is compared with it.
                tab->fangjian1 = i;
                tab->muju = panel;
                entry->SetActive(true);
                tabs.push_back(tab);
                panel->shengji.push_back(UI{entry});
            }
        });
    }
    // "1" selected, "2" locked, "3" unlocked; "-" for none (or more than one) shown.
    std::string Look(int i) const {
        const shengjiUI* tab = tabs[static_cast<std::size_t>(i)];
        const bool a1 = tab->A1->activeSelf(), a2 = tab->A2->activeSelf(), a3 = tab->A3->activeSelf();
        // The three flags add up as integers, so any sum but 1 means no single look is shown.
        if (a1 + a2 + a3 != 1) return "-";
        return a1 ? "1" : a2 ? "2" : "3";
    }
    std::string Looks() const { return Look(0) + Look(1) + Look(2); }

    // Declared first, so it is destroyed last; the pointers below refer to objects made through
    // it.
    eng::testing::Harness h;
    mujuUI* panel = nullptr;
    std::vector<shengjiUI*> tabs;
};

TEST(ShengjiUI, TabsShowTheirLockAndAPressedTabIsSelectedWhileTheOneHeldSelectedIsLeftAsItWas) {
    Tabs t;
    EXPECT_EQ(t.Looks(), "233") << "a tab at level 0 is locked";
    // Tab 0 starts as the held one. Each press leaves out the tab held before it, refreshes the
    // others by level and then selects its own.
    t.panel->xuanzheFJ = 0;
    t.tabs[1]->mujuanxia();
    EXPECT_EQ(t.panel->xuanzheFJ, 1);
    EXPECT_EQ(t.Looks(), "213");
    t.tabs[2]->mujuanxia();
    EXPECT_EQ(t.Looks(), "211") << "tab 1, held as selected, is left out of the refresh";
    // Tab 2 was held, so it keeps its "1"; tab 1 is no longer held and returns to "3" for its
    // level 2; tab 0 becomes "1".
    t.tabs[0]->mujuanxia();
    EXPECT_EQ(t.Looks(), "131");
    t.tabs[1]->jiaobananxia();
    EXPECT_EQ(t.Looks(), "111") << "the stirring panel's press changes that tab alone";
}

TEST(ShengjiUI, ThePressPanelLetsItsTabsLookAgainWhenItStarts) {
    Tabs t;
    // Levels that changed after the tabs woke: the start refreshes all but the one held as selected.
    t.tabs[0]->dengji = 3;
    // With the index untouched, tab 0 counts as held and keeps its "2" despite level 3. Tab 2
    // drops from level 1 to 0 and turns from "3" to "2".
    t.tabs[2]->dengji = 0;
    t.h.Step();
    EXPECT_EQ(t.Looks(), "232");
}

TEST(Jindu, TheStripShowsTheBadgesOfTheCostsAboveZeroAndTheFreeBadgeWhenThereAreNone) {
    eng::testing::Harness h;
    auto* strip = h.Add<jindu>("Strip");
    strip->ElectricThing = h.CreateObject("Electric");
    strip->CoinThing = h.CreateObject("Coin");
    strip->FreeThing = h.CreateObject("Free");
    struct Case {
        int electricity, coins;
        bool electric, coin, free;
    };
    // One strip goes through all four cases, so a badge left on by an earlier case would fail a
    // later one.
    for (const Case c : {Case{0, 0, false, false, true}, Case{5, 0, true, false, false},
                         Case{0, 7, false, true, false}, Case{5, 7, true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.electricity) + " " + std::to_string(c.coins));
        strip->jiage = c.electricity;
        strip->CoinNumber = c.coins;
        strip->UpdatePlane();
        EXPECT_EQ(strip->ElectricThing->activeSelf(), c.electric);
        EXPECT_EQ(strip->CoinThing->activeSelf(), c.coin);
        EXPECT_EQ(strip->FreeThing->activeSelf(), c.free);
    }
}

class RowBuilding : public BuildingBase {
public:
    int refreshes = 0;
    // Replaces the row refresh with a count, so the farm needs no rows of its own.
    void UpdateOfficeUI() override { ++refreshes; }
};

TEST(OfficeItem, ARowOnceUnlockedStaysWithoutItsButtonAndOtherwiseShowsWhetherItCanBeUnlocked) {
    eng::testing::Harness h;
    auto* row = h.Add<OfficeItem>("Row");
    row->LvUpBtn = h.CreateObject("LvUpBtn", row->transform());
    row->LvUpBtnUnlockList = {h.CreateObject("Can", row->LvUpBtn->transform()),
                              h.CreateObject("Cannot", row->LvUpBtn->transform())};
    // The arguments are whether the row is unlocked, whether it can be unlocked, and the text for
    // what is missing. Entry 0 of the list is the "can" look and entry 1 the "cannot" look.
    row->UpdateLvUpBtn(false, false, "Need\nDairy Farm 1\nLevel 3");
    EXPECT_FALSE(row->LvUpBtnUnlockList[0]->activeSelf());
    EXPECT_TRUE(row->LvUpBtnUnlockList[1]->activeSelf());
    row->UpdateLvUpBtn(false, true, "");
    EXPECT_TRUE(row->LvUpBtnUnlockList[0]->activeSelf());
    EXPECT_FALSE(row->LvUpBtnUnlockList[1]->activeSelf());
    row->UpdateLvUpBtn(true, false, "");
    EXPECT_TRUE(row->IsUnlock);
    EXPECT_FALSE(row->LvUpBtn->activeSelf());
    row->UpdateLvUpBtn(false, false, "");
    EXPECT_TRUE(row->IsUnlock);
    EXPECT_FALSE(row->LvUpBtn->activeSelf());
    // Had the last call been applied, its false second argument would have switched this look off.
    // It is still on from the second call, and hiding the parent button does not alter a child's
    // own switch.
    EXPECT_TRUE(row->LvUpBtnUnlockList[0]->activeSelf()) << "a later refresh changes nothing";
}

TEST(OfficePlane, TheBuildingsRefreshTheirRowsEveryTenthFrameWhileTheScreenIsActive) {
    eng::testing::Harness h;
    OfficePlane* screen = nullptr;
    RowBuilding* farm = nullptr;
    h.Build([&] {
        farm = h.Add<RowBuilding>("Farm");
        screen = h.Add<OfficePlane>("OfficePlane");
    });
    h.Step();
    screen->BuildingList = {farm};
    // The single step before the list was filled counts too: 1 + 8 = 9 frames, one short of a
    // refresh.
    h.Step(8);
    EXPECT_EQ(farm->refreshes, 0);
    h.Step();
    EXPECT_EQ(farm->refreshes, 1) << "the tenth frame";
    h.Step(10);
    EXPECT_EQ(farm->refreshes, 2);
    screen->gameObject()->SetActive(false);
    // Thirty frames would bring three more refreshes if the inactive screen kept counting.
    h.Step(30);
    EXPECT_EQ(farm->refreshes, 2);
}

}  // namespace
