// The handbook in the Head Factory: conditions, ownership, the ladders' arithmetic, dropped cheeses and their
// taps, the first reading's diamonds and the visitor queue.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "economy/game_scene_manager.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "meta_screens/cheese_ctrl.h"
#include "meta_screens/hand_book_ctrl.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/milestone_ladder.h"
#include "meta_screens/prop.h"
#include "screens/world_screen_fixture.h"

namespace {

// Only conditionValue is set; the other Mission fields keep their defaults, so the arithmetic
// below rests on the targets and their order alone.
std::vector<Mission> Targets(std::initializer_list<float> targets) {
    std::vector<Mission> missions;
    for (float target : targets) {
        Mission mission;
        mission.conditionValue = target;
        missions.push_back(mission);
    }
    return missions;
}

TEST(MilestoneLadder, BarFillsAndScrolls) {
    // Each rung owns an equal share of the bar: with two rungs, 3 of 5 fills 0.6 of the first
    // half, which is 0.3.
    EXPECT_FLOAT_EQ(milestone_ladder::BarFill(Targets({5, 10}), 0, 3.0f), 0.3f);
    // With three rungs the first is done and counts 1; 150 lies a quarter of the way from 100 to
    // 300, so the fill is (1 + 0.25) / 3 = 0.4167.
    EXPECT_NEAR(milestone_ladder::BarFill(Targets({100, 300, 600}), 1, 150.0f), 0.4167f, 1e-4f);
    // Equal targets and a first target of 0 count as a full span, never a division by zero.
    EXPECT_FLOAT_EQ(milestone_ladder::BarFill(Targets({5, 5}), 1, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(milestone_ladder::BarFill(Targets({0, 5}), 0, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(milestone_ladder::BarFill(Targets({}), 0, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(milestone_ladder::ScrollX(1, 3), 0.0f);
    EXPECT_FLOAT_EQ(milestone_ladder::ScrollX(2, 8), 1.0f / 8.0f);
    // The offset for index 5 is that of index 2 plus three steps of 1/6, where 6 is the count 8
    // less 2: 0.125 + 0.5 = 0.625.
    EXPECT_FLOAT_EQ(milestone_ladder::ScrollX(5, 8), 1.0f / 8.0f + 3.0f / 6.0f);
}

// Loads the scene with the handbook and the cheese controller and lets a test script the
// controller's random numbers. A failed assertion in SetUp keeps the test body from running, so
// the tests use both pointers unchecked.
class HandBookTest : public screens_test::WorldScreenTest {
protected:
    void SetUp() override {
        Load("PlayScene01");
        // These frames run before the lists are cleared below, so that what the panel and the
        // farms add at their start is already in by then.
        h.Step(HandBookPanel::kInitFrames + 2);
        book = HandBookPanel::Instance();
        ASSERT_NE(book, nullptr);
        cheeses = GameSceneManager::Instance()->cheeseCtrl.get();
        ASSERT_NE(cheeses, nullptr);
        // No humorous roll comes between the rolls a test sets.
        cheeses->humorous.candidates.clear();
        cheeses->humorous.came.clear();
        cheeses->humorous.names.clear();
    }
    static std::vector<std::string> Paths(const CheeseCtrl::Kind& kind) {
        std::vector<std::string> paths;
        for (const eng::Template& t : kind.candidates) paths.push_back(t.path());
        return paths;
    }
    static bool Has(const CheeseCtrl::Kind& kind, const std::string& model) {
        const std::vector<std::string> paths = Paths(kind);
        return std::find(paths.begin(), paths.end(), "Model/" + model) != paths.end();
    }
    // The rolls and draws the controller takes, in order; 0 once they run out.
    void Rolls(std::deque<int> values) {
        rolls = std::move(values);
        // The lambda reads the fixture's deque at each call, so a second Rolls() in the same test
        // takes over at once. An empty deque answers with the caller's lower bound. The upper
        // bound is ignored, so a value has to fit the draw it is meant for.
        cheeses->randomRange = [this](int min, int) {
            if (rolls.empty()) return min;
            const int r = rolls.front();
            rolls.pop_front();
            return r;
        };
    }
    eng::GameObject* Lying(const CheeseCtrl::Kind& kind, std::size_t i) {
        return i < kind.lying.size() ? kind.lying[i].model.get() : nullptr;
    }

    HandBookPanel* book = nullptr;
    CheeseCtrl* cheeses = nullptr;
    std::deque<int> rolls;
};

TEST_F(HandBookTest, HeadFactoryReportsMakeEntriesCollectable) {
    // The farms report "DairyFarm" at their start: cheese 2 (DairyFarm 1) may drop, as may the cheese of no
    // condition.
    EXPECT_TRUE(Has(cheeses->cheeses, "CheeseNote_02"));
    EXPECT_TRUE(Has(cheeses->cheeses, "CheeseNote_01"));
    cheeses->cheeses.candidates.clear();
    cheeses->cheeses.came.clear();
    cheeses->cheeses.names.clear();

    Tables().collectionCustomer[9].Param = 1;  // customer 10, "Vault" 2, never collectable now
    const std::size_t queued = book->NewAdd.size();
    book->TestConditions("Vault", 3, 0);
    h.Step();
    EXPECT_EQ(book->NewAdd.size(), queued);
    // One report feeds several lists. CheeseNote_01 has no condition, so a Vault report brings it
    // back too, while CheeseNote_02 waits for its DairyFarm report; hence the single candidate.
    EXPECT_TRUE(Has(cheeses->humorous, "HumorousCheese_04"));
    EXPECT_TRUE(Has(cheeses->cheeses, "CheeseNote_01"));
    EXPECT_EQ(cheeses->cheeses.candidates.size(), 1u);

    Tables().collectionCustomer[9].Param = 0;
    book->TestConditions("Vault", 3, 0);
    h.Step();
    EXPECT_EQ(book->NewAdd.size(), queued + 1);
    // A level below the condition makes nothing collectable.
    book->TestConditions("Vault", 2, 0);
    // Still one after two reports of level 3, so a model that is already a candidate is not added
    // again.
    EXPECT_EQ(cheeses->humorous.candidates.size(), 1u);
}

TEST_F(HandBookTest, NewUnlockOwnsOnce) {
    EXPECT_FALSE(book->NewUnlock("Cheese", 0));
    EXPECT_FALSE(book->NewUnlock("Nothing", 1));
    const int before = eng::PlayerPrefs::GetInt("Cheese", 0);
    const std::size_t tips = book->showTips.size();
    ASSERT_TRUE(book->NewUnlock("Cheese", 3));
    // An unlock writes two values: the count under the type's name, and a flag for the entry with
    // the type in lower case and the number in two digits.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Cheese", 0), before + 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("HandBook_cheese_03", 0), 1);
    EXPECT_EQ(book->showTips.size(), tips + 1);
    EXPECT_TRUE(book->IsOwned(1, 3));
    EXPECT_FALSE(book->NewUnlock("Cheese", 3));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Cheese", 0), before + 1);
    // A count at the table's length unlocks nothing more.
    eng::PlayerPrefs::SetInt("Cheese", static_cast<int>(Tables().collectionCheese.size()));
    EXPECT_FALSE(book->NewUnlock("Cheese", 4));
}

TEST_F(HandBookTest, FirstReadingPaysThreeDiamondsOnce) {
    ASSERT_TRUE(book->NewUnlock("Cheese", 2));
    // The item is searched by m_TagID because the panel sorts its items by their order, so a
    // position in the list does not tell the entry.
    HandBookItem* item = nullptr;
    for (const eng::Ref<HandBookItem>& view : book->handbookItems[1])
        if (view && view->m_TagID == 2) item = view.get();
    ASSERT_NE(item, nullptr);
    const float diamonds = main->GetCurResources(ResourcesType::Diamond);
    book->ShowInformation(item);
    EXPECT_FLOAT_EQ(main->GetCurResources(ResourcesType::Diamond), diamonds + 3.0f);
    book->ShowInformation(item);
    EXPECT_FLOAT_EQ(main->GetCurResources(ResourcesType::Diamond), diamonds + 3.0f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Cheese_2Tag", 0), 1);
    // Seven cheeses lie in three rows.
    EXPECT_GE(book->parents[1]->childCount(), (Tables().collectionCheese.size() + 2) / 3);
}

TEST_F(HandBookTest, NotesDropByChanceAndFreeTheirPoint) {
    ASSERT_TRUE(cheeses->cheeses.areas[0]);
    // Roll 31 at 30 %: nothing.
    Rolls({31});
    cheeses->ShowCheese(0);
    EXPECT_EQ(cheeses->number, 0);
    EXPECT_FALSE(cheeses->isStarttimer);
    // Roll 30 drops the first candidate never dropped, whatever the draw.
    const std::size_t points = cheeses->cheeses.showtrans[0].size();
    // The chance is inclusive: 30 passes where 31 failed. The 1 that follows would draw another
    // candidate than the first, yet came[0] is the one set below.
    Rolls({30, 1, 0, 0});
    cheeses->ShowCheese(0);
    EXPECT_EQ(cheeses->number, 1);
    EXPECT_TRUE(cheeses->isStarttimer);
    // A lying cheese takes its point out of the area's free points, so two cheeses cannot share
    // one; the tap below puts it back.
    EXPECT_EQ(cheeses->cheeses.showtrans[0].size(), points - 1);
    EXPECT_TRUE(cheeses->cheeses.came[0]);
    // The tap pays and frees the point in its own area.
    eng::GameObject* model = Lying(cheeses->cheeses, 0);
    ASSERT_NE(model, nullptr);
    const float money = main->GetCurResources(ResourcesType::Money);
    // The Prop that answers the tap sits on the model's first child, not on the model itself.
    model->transform()->GetChild(0)->gameObject()->GetComponent<Prop>()->TriggerEffect();
    EXPECT_EQ(cheeses->number, 0);
    EXPECT_EQ(cheeses->cheeses.showtrans[0].size(), points);
    EXPECT_GT(main->GetCurResources(ResourcesType::Money), money);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("HandBook_cheese_01", 0), 1);
}

TEST_F(HandBookTest, EachAreaFreesItsOwnPoint) {
    for (int area = 0; area < CheeseCtrl::kAreas; ++area) {
        ASSERT_TRUE(cheeses->cheeses.areas[static_cast<std::size_t>(area)]) << area;
        // The flag may otherwise still be set from the previous area's drop when the next area
        // tries to drop.
        cheeses->isStarttimer = false;
        const std::size_t points = cheeses->cheeses.showtrans[static_cast<std::size_t>(area)].size();
        Rolls({0, 0, 0, 0});
        cheeses->ShowCheese(area);
        ASSERT_EQ(cheeses->cheeses.lying.size(), 1u) << area;
        eng::GameObject* model = Lying(cheeses->cheeses, 0);
        model->transform()->GetChild(0)->gameObject()->GetComponent<Prop>()->TriggerEffect();
        for (int other = 0; other < CheeseCtrl::kAreas; ++other) {
            if (other == area) {
                EXPECT_EQ(cheeses->cheeses.showtrans[static_cast<std::size_t>(other)].size(), points) << area;
            }
        }
    }
}

TEST_F(HandBookTest, VisitorLooksWaitForTheTastingRoom) {
    eng::PlayerPrefs::SetInt("Collction", 0);
    book->NewAdd.clear();
    const eng::Template a = eng::Templates::Find("Model/Visitor_01");
    const eng::Template b = eng::Templates::Find("Model/Visitor_02");
    ASSERT_TRUE(a);
    book->AddNewVisitorModel(a);
    book->AddNewVisitorModel(b);
    // Called without a template it adds nothing and only tries to place what is queued; with
    // Collction at 0 both stay.
    book->AddNewVisitorModel();
    EXPECT_EQ(book->NewAdd.size(), 2u);
    eng::PlayerPrefs::SetInt("Collction", 1);
    book->AddNewVisitorModel();
    EXPECT_TRUE(book->NewAdd.empty());
}

TEST_F(HandBookTest, CountersAreSaved) {
    const int ground = DataMgr::GetInt("Money_Ground", 0);
    book->CheckGarbageCleaning();
    book->CheckGarbageCleaning();
    book->CheckMoney_Ground();
    EXPECT_EQ(DataMgr::GetInt("Money_Ground", 0), ground + 1);
    EXPECT_EQ(book->garbageCleaningNumber, DataMgr::GetInt("StainCleaning", 0));
}

// The customers' page shows two rows of its grid; a player drags the rest into view.
TEST_F(HandBookTest, TheLastCustomerIsReachedByDraggingThePage) {
    // The tasting room's opening shows the customers' tab.
    eng::PlayerPrefs::SetInt("Collction", 1);
    book->customerObj->SetActive(true);
    book->ShowPanel();
    book->handbookCtrl->SelectTab(0);
    h.Step(2);
    ASSERT_GT(book->handbookItems[0].size(), 6u) << "a page of more than two rows";
    eng::GameObject* page = book->handbookCtrl->tabPages[0].get();
    ASSERT_TRUE(page && page->activeInHierarchy());
    // The last in the grid's order (the panel sorts the items by their order).
    HandBookItem* last = book->handbookItems[0].back().get();
    // Corner 0 is the lower left and corner 1 the upper left, so only bottoms and tops are
    // compared. The corners are read anew at each call, since a drag moves the item; half a unit
    // of slack absorbs rounding.
    const auto inside = [&] {
        const std::array<eng::Vector3, 4> view = eng::AsRect(page->transform())->GetWorldCorners();
        const std::array<eng::Vector3, 4> item = eng::AsRect(last->transform())->GetWorldCorners();
        return item[0].y >= view[0].y - 0.5f && item[1].y <= view[1].y + 0.5f;
    };
    // The item must be out of view at first, or the loop would not drag and the test would prove
    // nothing.
    EXPECT_FALSE(inside());
    const eng::Vector2 middle = ui.ScreenCenter(page);
    // Ten drags bound the loop, so a page that does not scroll fails the last check instead of
    // hanging.
    for (int drag = 0; drag < 10 && !inside(); ++drag) {
        ui.Drag(middle, middle + eng::Vector2(0.0f, 400.0f));  // finger up: the rows below come up
        h.StepSeconds(0.5);
    }
    EXPECT_TRUE(inside());
}

}  // namespace
