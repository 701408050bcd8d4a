// The novice guide on the real Head Factory: a player who presses where it points goes through its 19 steps
// to its end, which both tutorials' flags mark and a kill keeps; its top-ups, its continue button, its
// deferred steps and its unlocks; and the lazy milk truck's lesson, which never starts inside the guide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/selectable.h"
#include "framework/game_constants.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui1.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/novice_guide.h"
#include "meta_screens/order_panel.h"
#include "meta_screens/order_selected_card.h"
#include "publisher/plugin/stand_in_plugin.h"
#include "publisher/plugin/vorn_plugin.h"
#include "screens/office_panel.h"
#include "screens/tasks_panel.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::KitOptions;

// Past the first tutorial, at the guide's step 0: the tutorial's hand-over is the test's first NextGuide.
KitOptions GuideAhead(float money) {
    // The first tutorial counts as done but the guide does not, and `money` is what the wallet
    // holds at the start. At 30 frames a second there are half as many frames to step as at 60.
    KitOptions options;
    options.guideFinished = false;
    options.money = money;
    options.frameTime = 1.0 / 30.0;
    return options;
}

// A reference that is empty counts as not shown, and so does a button that is on itself but sits
// under a parent that is off.
bool Shows(const eng::Ref<eng::Button>& button) {
    const eng::Button* b = button.get();
    return b && b->gameObject()->activeInHierarchy();
}

bool Shows(const eng::Ref<eng::GameObject>& object) {
    const eng::GameObject* go = object.get();
    return go && go->activeInHierarchy();
}

// Finds the unlock card of a building through the upgrade panel's office panel. It returns null
// when one of the panels is missing or no card has that id; empty entries in the list are passed
// over.
UIUnlockItem* Card(int building) {
    UpgradePanel* panel = UpgradePanel::Instance();
    OfficePanel* office = panel ? panel->officePanel.get() : nullptr;
    if (!office) return nullptr;
    for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems)
        if (entry && entry->buildId == building) return entry.get();
    return nullptr;
}

class NoviceGuideTest : public ::testing::Test {
protected:
    NoviceGuideTest() : plugin(std::make_shared<StandInPlugin>()) { VornPlugin::Install(plugin); }
    ~NoviceGuideTest() override { VornPlugin::Install(nullptr); }

    // Looked up anew on each call, because a restart replaces the guide and a kept pointer would
    // be stale.
    NoviceGuide* Guide() { return NoviceGuide::Instance(); }

    // The parameters of one statistics event, in the order sent.
    std::vector<std::string> Events(const std::string& name) {
        // Waits until the plugin has worked off its calls; reading earlier could miss the last
        // events. The first argument is the event's name, the second a JSON object whose tab_a is
        // the step.
        std::vector<std::string> steps;
        plugin->WaitIdle();
        for (const StandInCall& call : plugin->Calls())
            if (call.method == "pushEvent" && call.args.size() > 1 && call.args[0] == name)
                steps.push_back(nlohmann::json::parse(call.args[1])["tab_a"].get<std::string>());
        return steps;
    }

    // A player: presses what the guide shows (continue once the bubble is typed out), accepts the order
    // and closes the task panel it opens, until the guide stands at `step` or has ended.
    void PlayUntil(HeadFactoryKit& kit, int step, double maxSeconds = 240.0) {
        // A failed assertion in here leaves only this helper, not the test that called it, so the
        // callers check the state they need afterwards.
        eng::testing::UIDriver ui(kit.harness());
        const double frame = kit.harness().frameTime();
        for (double t = 0.0; t < maxSeconds; t += frame) {
            NoviceGuide* guide = Guide();
            ASSERT_NE(guide, nullptr);
            const yindao* first = yindao::Instance();
            // The guide stands at step 0 while the first tutorial runs, so its index says nothing
            // until baocun1 is set. This is why PlayUntil(kit, 1) plays the whole tutorial first.
            const bool tutorialRuns = first && first->isActiveAndEnabled() && first->baocun1 == 0;
            // At or past the step, since one press may move the guide on by more than one; a guide
            // that has ended also stops the loop.
            if (!tutorialRuns && (guide->NowGuideIndex >= step || !guide->isNoviceGuide)) return;
            // The order of the cases matters: what lies on top is dealt with first. The tutorial
            // comes before all else, then an open task panel, then the order panel, and only then
            // the guide's own continue, hand and order buttons.
            eng::GameObject* target = nullptr;
            const OrderPanel* orders = OrderPanel::Instance();
            if (yindao* tutorial = yindao::Instance();
                tutorial && tutorial->isActiveAndEnabled() && tutorial->baocun1 == 0) {
                // The first tutorial before it.
                if (tutorial->UI->activeInHierarchy() && TrendsText::TrendsTextFinish)
                    target = tutorial->UI.get();
            } else if (TasksPanel* tasks = TasksPanel::Instance(); tasks && TasksPanel::IsShow)
                target = tasks->closeBtn->gameObject();
            else if (orders && orders->IsShow())
                target = orders->orderSelected->btnAccept->gameObject();
            else if (Shows(guide->transText_Btn) && TrendsText::TrendsTextFinish)
                target = guide->transText_Btn->gameObject();
            else if (Shows(guide->clickNextGuideBtn))
                target = guide->clickNextGuideBtn->gameObject();
            else if (Shows(guide->clickOpenOrderBtn))
                target = guide->clickOpenOrderBtn->gameObject();
            // A tap that hits goes straight to the next pass, which looks at the screen again.
            // With no target, or one that cannot be hit yet, a frame passes instead.
            if (target && target->activeInHierarchy() && ui.Tap(target)) continue;
            kit.RunSeconds(frame);
        }
        // Reached only when the time has run out; the step in the message shows where the guide
        // got stuck.
        FAIL() << "the guide stands at step " << Guide()->NowGuideIndex;
    }

    std::shared_ptr<StandInPlugin> plugin;
};

TEST_F(NoviceGuideTest, APlayerWhoPressesWhereItPointsReachesTheEndWhichAKillKeeps) {
    KitOptions fresh;
    fresh.returningPlayer = false;
    fresh.frameTime = 1.0 / 30.0;
    HeadFactoryKit kit(fresh);
    kit.Build();
    NoviceGuide* guide = Guide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->isNoviceGuide);
    ASSERT_TRUE(kit.main()->IsHasGuide());
    for (const eng::Ref<eng::GameObject>& item : guide->mainItemList)
        EXPECT_FALSE(Shows(item)) << "the display's buttons wait for the guide";
    // The brine pools and the packing line cost no more than a top-up leaves.
    ASSERT_NE(Card(NoviceGuide::kSoakingBuilding), nullptr);
    ASSERT_NE(Card(NoviceGuide::kPackingBuilding), nullptr);
    // The guide buys both buildings itself, so a card dearer than the top-up could leave the
    // player stuck at that step.
    EXPECT_LE(Card(NoviceGuide::kSoakingBuilding)->needMoney, NoviceGuide::kTopUp);
    EXPECT_LE(Card(NoviceGuide::kPackingBuilding)->needMoney, NoviceGuide::kTopUp);

    // The first tutorial hands over at the guide's step 0.
    PlayUntil(kit, 1);
    ASSERT_EQ(yindao::Instance()->baocun1, 1);
    // The soaking building is bought by step 3 and the packing line by step 12, so each is checked
    // once the guide stands one step further.
    PlayUntil(kit, 4);
    EXPECT_TRUE(UIUnlockItem::IsBought(BAreaType::Soaking, NoviceGuide::kSoakingBuilding));
    PlayUntil(kit, 13);
    EXPECT_TRUE(UIUnlockItem::IsBought(BAreaType::Packing, NoviceGuide::kPackingBuilding));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(NoviceGuide::kFinishedKey, 0), 0) << "not before the end";
    // After the last step the index moves on once more, so one past kLastStep marks a finished
    // guide, in memory as in the save.
    PlayUntil(kit, NoviceGuide::kLastStep + 1);
    ASSERT_FALSE(guide->isNoviceGuide);
    EXPECT_EQ(guide->NowGuideIndex, NoviceGuide::kLastStep + 1);
    EXPECT_EQ(DataMgr::GetInt(NoviceGuide::kStepKey, 0), NoviceGuide::kLastStep + 1);
    EXPECT_EQ(DataMgr::GetInt(NoviceGuide::kHasClickKey, 0), 1) << "the stain's step";
    EXPECT_TRUE(OrderPanel::Instance()->orderSelected->IsAccept()) << "the first order";
    EXPECT_EQ(eng::PlayerPrefs::GetInt(NoviceGuide::kFinishedKey, 0), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(yindao::kFinishedKey, 0), 1);
    kit.RunSeconds(1.0);
    EXPECT_FALSE(kit.main()->IsGuideLimit());
    EXPECT_TRUE(kit.main()->CameraDragCtrl) << "the closed task panel gave the camera back";
    EXPECT_FALSE(Shows(guide->guideHand));
    // The buttons hidden at the start must all be back; empty entries of the list are skipped.
    for (const eng::Ref<eng::GameObject>& item : guide->mainItemList)
        if (item) {
            EXPECT_TRUE(Shows(item)) << item->name();
        }
    // The first tutorial leaves 80: step 1 tops the wallet up.
    EXPECT_GE(kit.Paid("novice_guide", ResourcesType::Money), 200.0);

    // The first tutorial's 1 to 18, then the guide's 19 to 37.
    std::vector<std::string> expected;
    // The guide's 19 steps are sent with kEventOffset on top, so they follow the tutorial's 18 and
    // end at 37. Comparing the whole list also catches a step sent twice or out of order.
    for (int step = 1; step <= NoviceGuide::kLastStep + 1 + NoviceGuide::kEventOffset; ++step)
        expected.push_back(std::to_string(step));
    EXPECT_EQ(Events(NoviceGuide::kEvent), expected);

    // Restarting without saving stands for a kill: what is checked below must have been written
    // when the guide ended, not on leaving.
    kit.Restart(hfkit::SaveFirst::No);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_FALSE(Guide()->isNoviceGuide);
    EXPECT_FALSE(yindao::Instance()->gameObject()->activeSelf()) << "no replay";
    EXPECT_TRUE(UIUnlockItem::IsBought(BAreaType::Packing, NoviceGuide::kPackingBuilding)) << "no wipe";
}

TEST_F(NoviceGuideTest, TheFirstSoakedRackOfAFreshStartComesOffTheShelvesFilledAfterIt) {
    KitOptions fresh;
    fresh.returningPlayer = false;
    HeadFactoryKit kit(fresh);
    kit.Build();
    ASSERT_TRUE(kit.main()->IsHasGuide());
    kit.RunSeconds(1.0);
    const yanshuichi* pools = kit.hub()->yanshui.get();
    ASSERT_NE(pools, nullptr);
    // Slot 0 is the one whose rack the tutorial has the player lift, so it must hold a rack that
    // is already soaked.
    const yanshui1* first = pools->dj->Slot(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HoldsRack() && first->pao) << "the tutorial's rack to lift";
    soakingManager* books = soakingManager::Instance();
    // Counts the racks again from the scene, so that the count can be compared with the total in
    // the data; a rack placed without being booked would make them differ.
    books->CheckSceneCheeseRack();
    EXPECT_EQ(books->m_iCacheActualAllRacks, books->m_iCacheDataAllRacks) << "the rack total";
}

TEST_F(NoviceGuideTest, StepsOneAndElevenTopUpAWalletBelowTwoHundred) {
    struct Case {
        int step;
        float held;
        float after;
    };
    // The top-up adds 200 to a wallet below 200 and does not fill it up to a fixed sum: 150
    // becomes 350. 500 is left alone.
    for (const Case c : {Case{1, 150.0f, 350.0f}, Case{1, 500.0f, 500.0f}, Case{11, 150.0f, 350.0f},
                         Case{11, 500.0f, 500.0f}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " with " << c.held);
        HeadFactoryKit kit(GuideAhead(c.held));
        kit.Build();
        // The cards are bought already: only the top-up moves the wallet.
        for (int building : {NoviceGuide::kSoakingBuilding, NoviceGuide::kPackingBuilding})
            DataMgr::SetInt(SaveTags::GetBUnlockTag(Card(building)->baType, building), 1);
        // NextGuide runs the step that the index stands at and then moves the index on, so setting
        // it beforehand picks the step to test.
        Guide()->NowGuideIndex = c.step;
        Guide()->NextGuide();
        // Gives the delayed parts of the step time to run, so a second top-up or a purchase would
        // show in the wallet too.
        kit.RunSeconds(1.5);
        EXPECT_FLOAT_EQ(kit.main()->Money(), c.after);
    }
}

TEST_F(NoviceGuideTest, ContinueWaitsForTheTypewriterAndQueuedStepsForTheEndOfAPopUp) {
    HeadFactoryKit kit(GuideAhead(500.0f));
    kit.Build();
    NoviceGuide* guide = Guide();
    // While a pop-up shows, a step is put in noviceActions instead of being carried out, and the
    // queue runs on once the pop-up is gone.
    PanelStatus::SetIsPopUpShow(true);
    guide->NextGuide();
    kit.RunSeconds(3.0);
    EXPECT_FALSE(Shows(guide->TrendsTexts[0])) << "step 0's bubble waits while a pop-up shows";
    EXPECT_EQ(guide->noviceActions.size(), 1u);
    PanelStatus::SetIsPopUpShow(false);
    kit.RunSeconds(1.2);
    EXPECT_TRUE(Shows(guide->TrendsTexts[0]));
    ASSERT_TRUE(Shows(guide->transText_Btn));

    // Set by hand, so the check does not depend on how long the typing takes. With the text
    // unfinished, a press changes neither the index nor the button.
    TrendsText::TrendsTextFinish = false;
    guide->OnClickToTransText();
    EXPECT_EQ(guide->NowGuideIndex, 1);
    EXPECT_TRUE(Shows(guide->transText_Btn));
    TrendsText::TrendsTextFinish = true;
    // The same press with the text finished runs step 1, which takes the bubble and the continue
    // button away.
    guide->OnClickToTransText();
    EXPECT_EQ(guide->NowGuideIndex, 2);
    EXPECT_FALSE(Shows(guide->transText_Btn));
    EXPECT_FALSE(Shows(guide->TrendsTexts[0]));
}

TEST_F(NoviceGuideTest, AnUnlockStepAfterThePlayerBoughtTheBuildingFromItsCardPaysNothing) {
    struct Case {
        int step;
        int building;
    };
    for (const Case c : {Case{3, NoviceGuide::kSoakingBuilding}, Case{12, NoviceGuide::kPackingBuilding}}) {
        SCOPED_TRACE(c.step);
        HeadFactoryKit kit(GuideAhead(1000.0f));
        kit.Build();
        UIUnlockItem* card = Card(c.building);
        ASSERT_NE(card, nullptr);
        // The player's own purchase, from the card and not through the guide. It takes the price
        // once, and the step that follows must find the building bought.
        card->BuildingUnlock();
        ASSERT_TRUE(card->hasUnlock);
        const float money = kit.main()->Money();
        EXPECT_FLOAT_EQ(money, 1000.0f - card->needMoney);
        Guide()->NowGuideIndex = c.step;
        Guide()->NextGuide();
        kit.RunSeconds(0.3);
        EXPECT_FLOAT_EQ(kit.main()->Money(), money);
        // The step still counts as done, so the guide does not stop at a building the player
        // bought early.
        EXPECT_EQ(Guide()->NowGuideIndex, c.step + 1);
    }
}

TEST_F(NoviceGuideTest, TheLazyTrucksLessonRunsItsFourStepsOnceTheGuideIsOver) {
    HeadFactoryKit kit;
    kit.Build();
    NoviceGuide* guide = Guide();
    ASSERT_FALSE(guide->isNoviceGuide);
    // The lesson's steps share the guide's index but lie in a range of their own, so the index is
    // put at its first step before it starts.
    guide->NowGuideIndex = NoviceGuide::kFirstMilkCarStep;
    guide->MilkCarGuide();
    kit.RunSeconds(1.5);
    ASSERT_TRUE(Shows(guide->milkGuideMask));
    ASSERT_TRUE(Shows(guide->TrendsTexts[6]));
    EXPECT_TRUE(kit.main()->IsGuideLimit());
    EXPECT_FALSE(kit.main()->CameraDragCtrl);
    TrendsText::TrendsTextFinish = true;
    // Each press runs one of the four steps: the start showed bubble 6, this one brings up the
    // hand, the press at the hand leads to bubble 7, and the last continue ends the lesson.
    guide->OnClickToTransText();
    EXPECT_TRUE(Shows(guide->guideHand));
    EXPECT_FLOAT_EQ(guide->guideHand->transform()->localScale().x, -1.0f) << "mirrored";
    ASSERT_TRUE(Shows(guide->clickNextGuideBtn));
    guide->ClickNextGuide();
    EXPECT_FALSE(Shows(guide->guideHand));
    // The next bubble comes after a delay, so it is looked for only after more than a second.
    kit.RunSeconds(1.2);
    ASSERT_TRUE(Shows(guide->TrendsTexts[7]));
    TrendsText::TrendsTextFinish = true;
    guide->OnClickToTransText();

    EXPECT_EQ(guide->NowGuideIndex, NoviceGuide::kLastMilkCarStep + 1);
    // The finish is stored and the mask, the guide limit and the camera lock are undone; one left
    // behind would keep the player from dragging the scene.
    EXPECT_EQ(DataMgr::GetInt(G::CARLAZYFINISH, 0), 1);
    EXPECT_FALSE(Shows(guide->milkGuideMask));
    EXPECT_FALSE(kit.main()->IsGuideLimit());
    EXPECT_TRUE(kit.main()->CameraDragCtrl);
    EXPECT_EQ(Events(NoviceGuide::kMilkCarEvent), (std::vector<std::string>{"100", "101", "102", "103"}));
    EXPECT_TRUE(Events(NoviceGuide::kEvent).empty()) << "the lesson keeps its own event";
}

TEST_F(NoviceGuideTest, ATruckThatFallsIdleStartsTheLessonOnlyWhenTheGuideDoesNotRun) {
    // The running guide comes first on purpose: both rounds report to the same plugin, so an event
    // sent wrongly in the first would turn up in the second round's list.
    for (const bool guideRuns : {true, false}) {
        SCOPED_TRACE(guideRuns);
        KitOptions options;
        options.guideFinished = !guideRuns;
        // A farm that fills one truck.
        options.storeInts = {{hfkit::BuildingLevelKey(1, 11), 4},   {hfkit::UnitLevelKey(101, 110101), 9},
                             {hfkit::UnitLevelKey(103, 110301), 4}, {hfkit::BuildingLevelKey(8, 81), 3},
                             {hfkit::UnitLevelKey(802, 810201), 1}, {hfkit::UnitLevelKey(803, 810301), 4}};
        HeadFactoryKit kit(options);
        kit.Build();
        NoviceGuide* guide = Guide();
        ASSERT_EQ(guide->isNoviceGuide, guideRuns);
        gongchangtong* tank = kit.hub()->gct.get();
        che* truck = tank->che1.get();
        ASSERT_NE(truck, nullptr);
        // A day after the first start, a truck at the end of its working time.
        tank->secondLogin = true;
        // Clears the mark that the lesson has been given, so that only the running guide can hold
        // it back.
        tank->carGuideFinish = false;
        // It gets lazy at once, and shows it once its load is poured.
        for (double t = 0.0; t < 200.0 && !Shows(truck->MilkCollider); t += 1.0) {
            // Puts a working truck at the end of its working time at once instead of waiting it
            // out. It is repeated each second, as the truck only shows its idle sign after
            // finishing its round.
            if (truck->CanWork) truck->NowWorkTime = truck->MaxWorkTime;
            kit.RunSeconds(1.0);
        }
        ASSERT_TRUE(Shows(truck->MilkCollider)) << "the truck fell idle";
        if (guideRuns) {
            EXPECT_EQ(guide->NowGuideIndex, 0);
            // The lesson must not even be queued, or it would start in the middle of the guide
            // once the queue ran on.
            EXPECT_TRUE(guide->noviceActions.empty());
            EXPECT_FALSE(tank->carGuideFinish) << "the lesson is still to come";
        } else {
            // One past the first step means that this step has run and the lesson now waits for
            // the player's press.
            EXPECT_EQ(guide->NowGuideIndex, NoviceGuide::kFirstMilkCarStep + 1);
            EXPECT_EQ(Events(NoviceGuide::kMilkCarEvent), std::vector<std::string>{"100"});
            EXPECT_TRUE(tank->carGuideFinish);
        }
    }
}

}  // namespace
