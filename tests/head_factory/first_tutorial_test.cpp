// The Head Factory's first tutorial on the real scene: a fresh start wipes world 1 and begins at step 0, a
// player who taps continue whenever it shows reaches the hand-over to the novice guide with the first cow,
// robot and truck, the payments and the levels reach the device together, a kill before the guide's end
// replays it from step 0, and the New Factory is left alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "framework/game_constants.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/novice_guide.h"
#include "publisher/plugin/stand_in_plugin.h"
#include "publisher/plugin/vorn_plugin.h"
#include "scenes/first_tutorial_builders.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::KitOptions;

constexpr int kFirstCows = 110101;
constexpr int kMilkTrucks = 810201;

KitOptions FreshWorld() {
    KitOptions options;
    options.returningPlayer = false;
    // Coarser frames: the tutorial takes about a simulated minute.
    options.frameTime = 1.0 / 30.0;
    return options;
}

// The level the device holds (what a kill keeps), not the one in memory.
int CommittedInt(const std::string& key) {
    const nlohmann::json ints =
        nlohmann::json::parse(eng::PlayerPrefs::GetString("data_int1", "{}"), nullptr, false);
    if (!ints.contains("keys")) return 0;
    for (std::size_t i = 0; i < ints["keys"].size(); ++i)
        if (ints["keys"][i] == key) return ints["values"][i].get<int>();
    return 0;
}

// The save keys of the two units, by their unit types in the real tables (cows 101, trucks 802).
std::string UnitKey(int dataId) {
    return dataId == kFirstCows ? hfkit::UnitLevelKey(101, 110101) : hfkit::UnitLevelKey(802, 810201);
}

class FirstTutorial : public ::testing::Test {
protected:
    FirstTutorial() : plugin(std::make_shared<StandInPlugin>()) { VornPlugin::Install(plugin); }
    ~FirstTutorial() override { VornPlugin::Install(nullptr); }

    yindao* Tutorial() { return yindao::Instance(); }

    // A player: taps continue whenever it shows, until the tutorial stands at `step` (or hands over).
    void PlayUntil(HeadFactoryKit& kit, int step, double maxSeconds = 240.0) {
        eng::testing::UIDriver ui(kit.harness());
        const double frame = kit.harness().frameTime();
        for (double t = 0.0; t < maxSeconds; t += frame) {
            yindao* tutorial = Tutorial();
            ASSERT_NE(tutorial, nullptr);
            if (tutorial->cishu >= step || tutorial->baocun1 == 1) return;
            eng::GameObject* next = eng::GameObject::Find(scenes::kTutorialContinuePath);
            if (next && next->activeInHierarchy() && TrendsText::TrendsTextFinish)
                ui.Tap(next);
            else
                kit.RunSeconds(frame);
        }
        FAIL() << "the tutorial stands at step " << Tutorial()->cishu;
    }

    // The "NewbieGuide" steps sent so far.
    std::vector<std::string> GuideEvents() {
        std::vector<std::string> steps;
        plugin->WaitIdle();
        for (const StandInCall& call : plugin->Calls())
            if (call.method == "pushEvent" && call.args.size() > 1 && call.args[0] == "NewbieGuide")
                steps.push_back(nlohmann::json::parse(call.args[1])["tab_a"].get<std::string>());
        return steps;
    }

    std::shared_ptr<StandInPlugin> plugin;
};

TEST_F(FirstTutorial, AFreshStartWipesWorldOneAndBeginsAtStepZeroWithTheCameraHeld) {
    // A world 1 that was played before the tutorial was ever finished.
    eng::PlayerPrefs::SetString("data_int1", R"({"keys":[")" + UnitKey(kFirstCows) + R"("],"values":[7]})");
    eng::PlayerPrefs::SetFloat("st_money_1", 9999.0f);
    HeadFactoryKit kit(FreshWorld());
    kit.Build();

    yindao* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->cishu, 0);
    EXPECT_EQ(tutorial->baocun1, 0);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, kFirstCows), 0) << "the old save is gone";
    EXPECT_FLOAT_EQ(kit.main()->Money(), 200.0f) << "the tutorial's start money, not the old wallet";
    EXPECT_EQ(eng::PlayerPrefs::GetInt(G::xiangzia, 0), yindao::kChestCountAtStart);
    EXPECT_FALSE(kit.main()->CameraDragCtrl);
    EXPECT_TRUE(kit.main()->IsGuideLimit());
    // The first bubbles show at 1 s, the continue control at 1.5 s.
    EXPECT_TRUE(tutorial->UI1[1]->activeSelf());
    kit.RunSeconds(1.0);
    EXPECT_TRUE(tutorial->UI->activeSelf());
    EXPECT_FALSE(kit.main()->CameraDragCtrl) << "still held while the steps run";
}

TEST_F(FirstTutorial, ContinueIsIgnoredWhileTheTypewriterWrites) {
    HeadFactoryKit kit(FreshWorld());
    kit.Build();
    yindao* tutorial = Tutorial();
    kit.RunSeconds(1.0);
    TrendsText::TrendsTextFinish = false;
    tutorial->jindu();
    EXPECT_EQ(tutorial->cishu, 0);
    TrendsText::TrendsTextFinish = true;
    tutorial->jindu();
    EXPECT_EQ(tutorial->cishu, 1);
    EXPECT_FALSE(tutorial->UI->activeSelf()) << "until the next step lets the player continue";
}

TEST_F(FirstTutorial, APlayerReachesTheHandOverWithTheFirstCowRobotAndTruckPaidAndSaved) {
    HeadFactoryKit kit(FreshWorld());
    kit.Build();
    yindao* tutorial = Tutorial();

    PlayUntil(kit, 7);
    // Step 6 paid 10 and raised the first cow; both are on the device, not only in memory.
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, kFirstCows), 1);
    EXPECT_EQ(CommittedInt(UnitKey(kFirstCows)), 1);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("st_money_1", 0.0f), kit.main()->Money());

    PlayUntil(kit, 15);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kMilkTrucks), 1);
    EXPECT_EQ(CommittedInt(UnitKey(kMilkTrucks)), 1);
    ASSERT_TRUE(tutorial->che);
    EXPECT_TRUE(tutorial->che->gameObject()->activeSelf()) << "the first truck drives";

    PlayUntil(kit, yindao::kLastStep + 1);
    kit.RunSeconds(1.0);
    EXPECT_EQ(tutorial->baocun1, 1);
    EXPECT_FALSE(kit.main()->IsGuideLimit());
    EXPECT_FALSE(tutorial->UI->activeSelf());
    // 10 + 10 + 50 from the hub, 50 at the hand-over.
    EXPECT_DOUBLE_EQ(kit.Paid("yindao", ResourcesType::Money), -120.0);
    // The novice guide took over at its step 0; both flags wait for its end.
    NoviceGuide* guide = NoviceGuide::Instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isNoviceGuide);
    EXPECT_EQ(guide->NowGuideIndex, 1);
    EXPECT_FALSE(tutorial->isFinishNewHand());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(NoviceGuide::kFinishedKey, 0), 0);
    // Its first bubble comes with its deferred actions, which hold the camera.
    kit.RunSeconds(1.2);
    EXPECT_TRUE(guide->TrendsTexts[0]->activeSelf());
    EXPECT_FALSE(kit.main()->CameraDragCtrl) << "held while the guide runs";

    // 1 to 18 from continue, 4 and 11 from the automatic steps; then the guide's first step, numbered on.
    std::vector<std::string> expected;
    for (int step = 1; step <= yindao::kLastStep + 1; ++step) expected.push_back(std::to_string(step));
    EXPECT_EQ(GuideEvents(), expected);

    // A kill before the guide's end replays both from a wiped world.
    kit.Restart(hfkit::SaveFirst::No);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(Tutorial()->gameObject()->activeSelf());
    EXPECT_EQ(Tutorial()->cishu, 0);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, kFirstCows), 0);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kMilkTrucks), 0);
    ASSERT_NE(NoviceGuide::Instance(), nullptr);
    EXPECT_EQ(NoviceGuide::Instance()->NowGuideIndex, 0);
}

TEST_F(FirstTutorial, AKillDuringTheTruckStepReplaysTheTutorialFromAWipedWorld) {
    HeadFactoryKit kit(FreshWorld());
    kit.Build();
    PlayUntil(kit, 14);
    kit.RunSeconds(2.0);
    ASSERT_EQ(Tutorial()->cishu, 14);
    ASSERT_EQ(CommittedInt(UnitKey(kMilkTrucks)), 1);

    kit.Restart(hfkit::SaveFirst::No);
    yindao* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->cishu, 0);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, kFirstCows), 0);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Office, kMilkTrucks), 0);
    EXPECT_FALSE(tutorial->che->gameObject()->activeSelf());
    EXPECT_FALSE(kit.main()->CameraDragCtrl);
}

TEST_F(FirstTutorial, AReturningPlayerSeesNoTutorialAndKeepsTheSave) {
    KitOptions options;
    options.storeInts = {{UnitKey(kFirstCows), 3}};
    HeadFactoryKit kit(options);
    kit.Build();
    yindao* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, kFirstCows), 3);
    EXPECT_TRUE(kit.main()->CameraDragCtrl);
    EXPECT_FALSE(kit.main()->IsGuideLimit());
}

TEST(FirstTutorialElsewhere, InTheNewFactoryItTouchesNothingWhateverTheFlagHolds) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        DataMgr::ResetForTests();
        eng::testing::Harness h;
        eng::PlayerPrefs::SetInt(yindao::kFinishedKey, flag);
        const std::string world1 = R"({"keys":["a"],"values":[4]})";
        eng::PlayerPrefs::SetString("data_int1", world1);
        eng::PlayerPrefs::SetFloat("st_money_1", 50.0f);
        yindao* tutorial = nullptr;
        MainMgr* main = nullptr;
        h.Build([&] {
            main = h.Add<MainMgr>("MainMgr");
            main->worldID = 101;
            tutorial = h.Add<yindao>("yindao");
        });
        h.StepSeconds(3.0);
        EXPECT_EQ(eng::PlayerPrefs::GetString("data_int1", ""), world1);
        EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("st_money_1", 0.0f), 50.0f);
        EXPECT_EQ(tutorial->cishu, 0);
        EXPECT_TRUE(tutorial->gameObject()->activeSelf());
        EXPECT_TRUE(main->CameraDragCtrl);
        EXPECT_FALSE(main->IsGuideLimit());
        DataMgr::ResetForTests();
    }
}

}  // namespace
