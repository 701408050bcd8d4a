/*
 * Tests the two tab bars: the general TableView, which shows a page for its selected tab, and the
 * handbook's bar, which also resizes its tabs. Build puts together a view with three tabs and
 * their pages, and its OnTabSelect callback records each selection in events. The first selection
 * comes from the view itself after its start, so Build steps the game before a test looks at
 * anything. After that the tests tap tabs and compare events, pages, sprites and label colours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/hand_book_ctrl.h"
#include "screens/table_buttom.h"
#include "screens/table_view.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreenTest;

class TableViewTest : public ScreenTest {
protected:
    // A view of three tabs with a label and an icon each, in the given world.
    void Build(int worldID, bool withTutorial) {
        h.Build([&] {
            World(worldID);
            // The first tab depends on whether this object exists in the scene, so it is left out
            // when a case wants no tutorial.
            if (withTutorial) h.Add<yindao>("yindao");
            view = Widget("Office", {}, {600.0f, 800.0f})->AddComponent<TableView>();
            view->tableBg = Widget("TabBg", {0.0f, 300.0f}, {600.0f, 100.0f}, view->transform())->transform();
            for (int i = 0; i < 3; ++i) {
                eng::GameObject* go = Widget("Tab" + std::to_string(i), {-200.0f + 200.0f * i, 300.0f},
                                             {180.0f, 90.0f}, view->transform());
                go->AddComponent<eng::Image>();
                go->AddComponent<eng::Button>();
                auto* tab = go->AddComponent<TableButtom>();
                auto* icon = Widget("Icon", {}, {40.0f, 40.0f}, go->transform())->AddComponent<eng::Image>();
                icon->SetSprite(&normal);  // catches the tap while the highlight is off
                tab->tabIcon = icon;
                tab->activeImg = &active;
                auto* label =
                    Widget("Label", {}, {160.0f, 40.0f}, go->transform())->AddComponent<eng::Text>();
                // The label lies over the middle of the tab and would take the tap from the icon
                // beneath it.
                label->SetRaycastTarget(false);
                tab->tabText = label;
                view->tableButtoms.push_back(tab);
                // Tabs and pages are matched by their position in the two lists, so both have to
                // be filled in the same order.
                view->tabPages.push_back(
                    Widget("Page" + std::to_string(i), {}, {600.0f, 600.0f}, view->transform()));
            }
            // Set before the first frame, otherwise the view's own first selection would go
            // unrecorded.
            view->OnTabSelect = [this](int tab) { events.push_back(tab); };
        });
        h.Step(2);  // the first selection waits for the end of the start frame
    }
    TableButtom* Tab(int i) const { return view->tableButtoms[i].get(); }
    bool PageShown(int i) const { return view->tabPages[i]->activeSelf(); }
    // The sign of the x scale tells the side: 1 is the normal background and -1 the mirrored one.
    float Mirror() const { return view->tableBg->localScale().x; }

    // The checks compare sprites by address, so the two need to be separate objects but may look
    // the same.
    eng::Sprite normal{"TabNormal", {40.0f, 40.0f}, eng::Color::white};
    eng::Sprite active{"TabActive", {40.0f, 40.0f}, eng::Color::white};
    TableView* view = nullptr;
    std::vector<int> events;
};

TEST_F(TableViewTest, StartsOnTheFirstTabAndTappingATabSwapsThePages) {
    Build(101, false);
    // The view's own first selection raises the event just as a tap does.
    EXPECT_EQ(events, std::vector<int>{0});
    EXPECT_EQ(view->index, 0);
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(PageShown(1));
    EXPECT_FALSE(PageShown(2));
    // Build sets neither the view nor the index on a tab; the view hands them out when it starts.
    EXPECT_EQ(Tab(1)->tabView.get(), view);
    EXPECT_EQ(Tab(2)->tabIndex, 2);
    EXPECT_FLOAT_EQ(Mirror(), 1.0f);

    ASSERT_TRUE(ui.Tap(Tab(2)->gameObject()));
    EXPECT_EQ(events, (std::vector<int>{0, 2}));
    EXPECT_FALSE(PageShown(0));
    EXPECT_TRUE(PageShown(2));
    EXPECT_FLOAT_EQ(Mirror(), -1.0f);
    // Highlight, icon and the New Factory's label colours.
    EXPECT_TRUE(Tab(2)->tabImg->enabled());
    EXPECT_FALSE(Tab(0)->tabImg->enabled());
    EXPECT_EQ(ui.SpriteOf(Tab(2)->tabIcon->gameObject()), &active);
    EXPECT_EQ(ui.SpriteOf(Tab(0)->tabIcon->gameObject()), &normal);
    EXPECT_TRUE(
        eng::Color::Exact(Tab(2)->tabText->color(), eng::Color(117 / 255.0f, 32 / 255.0f, 7 / 255.0f, 1.0f)));
    EXPECT_TRUE(eng::Color::Exact(Tab(0)->tabText->color(), eng::Color(1.0f, 1.0f, 1.0f, 0.4f)));

    // The tab already selected: no event, pages unchanged; the background is mirrored again all the same.
    view->tableBg->SetLocalScale({1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(ui.Tap(Tab(2)->gameObject()));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(PageShown(2));
    EXPECT_FLOAT_EQ(Mirror(), -1.0f);
}

// The second tab comes first only if all three hold: world 1, a tutorial in the scene and its
// finished key at 0. Each of the other cases breaks one of them and starts on tab 0.
TEST_F(TableViewTest, TheHeadFactoryOpensOnTheSecondTabUntilItsTutorialIsFinished) {
    struct Case {
        int world;
        bool tutorial;
        int finished;  // "baocun"
        int firstTab;
    };
    for (const Case& c :
         {Case{1, true, 0, 1}, Case{1, true, 1, 0}, Case{101, true, 0, 0}, Case{1, false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.world << " " << c.tutorial << " " << c.finished);
        // Written before Build, because the first selection already depends on it.
        eng::PlayerPrefs::SetInt(yindao::kFinishedKey, c.finished);
        // The list belongs to the test and not to the view, so the selections of the case before
        // are still in it.
        events.clear();
        Build(c.world, c.tutorial);
        EXPECT_EQ(events, std::vector<int>{c.firstTab});
        EXPECT_TRUE(PageShown(c.firstTab));
        if (c.world == 1) {
            EXPECT_TRUE(eng::Color::Exact(Tab(c.firstTab)->tabText->color(), eng::Color::white));
            // 1 - firstTab is the other of the first two tabs: 1 gives 0 and 0 gives 1. World 1
            // greys the label out where world 101 makes it translucent.
            EXPECT_TRUE(eng::Color::Exact(Tab(1 - c.firstTab)->tabText->color(),
                                          eng::Color(197 / 255.0f, 197 / 255.0f, 197 / 255.0f, 1.0f)));
        }
        // The next case builds its own view, manager and tutorial, and Instance() must not find
        // those of this case.
        eng::Destroy(view->gameObject());
        eng::Destroy(MainMgr::Instance()->gameObject());
        // The cases without a tutorial have no instance to destroy.
        if (yindao* y = yindao::Instance()) eng::Destroy(y->gameObject());
        h.Step();
    }
}

TEST_F(TableViewTest, TheHandbookTabsSwapTheirOwnSpriteAtNativeSize) {
    eng::Sprite normalTab{"HandNormal", {120.0f, 60.0f}, eng::Color::white};
    eng::Sprite activeTab{"HandActive", {150.0f, 80.0f}, eng::Color::white};
    HandBookCtrl* bar = nullptr;
    std::vector<int> selected;
    h.Build([&] {
        bar = h.Add<HandBookCtrl>("HandBookCtrl");
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* go =
                Widget("HandTab" + std::to_string(i), {-200.0f + 200.0f * i, 0.0f}, {120.0f, 60.0f});
            // The normal sprite is given to the image alone, so the tab has to remember it from
            // there to restore it later.
            go->AddComponent<eng::Image>()->SetSprite(&normalTab);
            go->AddComponent<eng::Button>();
            auto* tab = go->AddComponent<TableButtom_HandCtrl>();
            tab->activeImg = &activeTab;
            bar->tableButtoms.push_back(tab);
            bar->tabPages.push_back(
                Widget("HandPage" + std::to_string(i), {0.0f, -300.0f}, {500.0f, 400.0f}));
        }
        bar->tableButtoms[0]->gameObject()->SetActive(false);  // a hidden tab is never selected
        bar->OnTabSelect = [&](int tab) { selected.push_back(tab); };
    });
    h.Step();
    // Tab 0 is hidden, so the first selection moves on to the next tab that shows.
    EXPECT_EQ(selected, std::vector<int>{1});
    TableButtom_HandCtrl* second = bar->tableButtoms[1].get();
    EXPECT_EQ(ui.SpriteOf(second->gameObject()), &activeTab);
    // The tab was built 120 wide and takes the active sprite's own width, 150, when it is
    // selected.
    EXPECT_FLOAT_EQ(eng::AsRect(second->transform())->sizeDelta().x, 150.0f);

    ASSERT_TRUE(ui.Tap(bar->tableButtoms[2]->gameObject()));
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    EXPECT_EQ(ui.SpriteOf(second->gameObject()), &normalTab);
    // Losing the selection brings back the size along with the sprite: 120 again, and not the 150
    // of the active one.
    EXPECT_FLOAT_EQ(eng::AsRect(second->transform())->sizeDelta().x, 120.0f);
    EXPECT_TRUE(bar->tabPages[2]->activeSelf());
    EXPECT_FALSE(bar->tabPages[1]->activeSelf());
}

}  // namespace
