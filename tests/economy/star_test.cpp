/*
 * Checks how the sum of upgrade value turns into a star, where both are stored, and how income and
 * rewards follow from them. Every test builds its own World, starts it and drives world.main
 * directly. The star tests read results back from the manager, the preferences, the save store or
 * a listener; the income tests read totals, the wallet, the ledger and the log. Amounts are chosen
 * so that a wrong source or factor gives a different number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"
#include "head_factory/milk/niu.h"
#include "head_factory_screens/shuangbei.h"

namespace {

using economy_test::World;

// Keeps the values of the latest progress event and counts the events. The parameters are
// positional and typed: sum and next threshold as float, then the star as int. The -1 starting
// values cannot be confused with a real sum or star.
class ProgressListener : public IEventListener {
public:
    bool HandleEvent(uint32_t key, const EventParams& paramList) override {
        (void)key;
        sum = *paramList.Get<float>(0);
        next = *paramList.Get<float>(1);
        star = *paramList.Get<int>(2);
        ++count;
        return true;
    }
    int count = 0;
    float sum = -1.0f;
    float next = -1.0f;
    int star = -1;
};

// Star rows of the tables: 0, 10, 30, 60.
TEST(Star, TheSumReachesTheStarsOfTheTableAndStaysWithinIt) {
    World world;
    world.Start();
    struct Step {
        float add;
        float sum;
        int star;
    };
    // The steps run one after another on the same world, so each sum builds on the one before. 30
    // + 45 is held at 60, and the next step starts from that 60, not from 75: 60 - 45 = 15. The
    // excess is dropped, not remembered.
    const std::vector<Step> steps = {
        {9.5f, 9.5f, 0},    {0.5f, 10.0f, 1},                     // exactly a threshold reaches it
        {19.0f, 29.0f, 1},  {1.0f, 30.0f, 2}, {45.0f, 60.0f, 3},  // beyond the last row: its value
        {-45.0f, 15.0f, 1},                                       // lowering lowers the star
        {-100.0f, 0.0f, 0},                                       // never below 0
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.add);
        world.main->AddSumOfUpgradeValue(step.add, false);
        EXPECT_FLOAT_EQ(world.main->SumOfUpgradeValue(), step.sum);
        EXPECT_EQ(world.main->m_iStar, step.star);
        // The fallback of -1 matches no expected value, so a missing key fails even in the steps
        // that expect 0.
        EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("SumOfUpgradeValue1", -1.0f), step.sum);
        EXPECT_EQ(DataMgr::GetInt("Star_Number_1", -1), step.star);
    }
}

TEST(Star, TheProgressEventNamesTheNextThresholdAndTheLastAfterTheLastStar) {
    World world;
    world.Start();
    ProgressListener progress;
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::UpdateStarProgress, &progress);
    // 12 lies between the rows 10 and 30: star 1, with 30 as the next threshold.
    world.main->AddSumOfUpgradeValue(12.0f, true);
    world.harness.Step(3);
    EXPECT_EQ(progress.count, 1);
    EXPECT_FLOAT_EQ(progress.sum, 12.0f);
    EXPECT_FLOAT_EQ(progress.next, 30.0f);
    EXPECT_EQ(progress.star, 1);

    // The sum stops at 60, which is star 3. No row follows, so the threshold reported stays at 60.
    world.main->AddSumOfUpgradeValue(500.0f, true);
    world.harness.Step(3);
    EXPECT_FLOAT_EQ(progress.next, 60.0f);
    EXPECT_EQ(progress.star, 3);
    // The listener is a local that dies before the world does, so it must be detached while it
    // still exists.
    LogicNodeMgr::Instance()->DetachListener(GameEventKey::UpdateStarProgress, &progress);
}

TEST(Star, TheDeveloperFlagLiftsTheStarInMemoryOnly) {
    World world;
    world.Start();
    world.main->AddSumOfUpgradeValue(30.0f, false);
    // A sum of 30 earns star 2. The flag changes what Star() answers, while the stored number
    // stays at 2.
    world.main->SetIsNoStarLimit(true);
    EXPECT_EQ(world.main->Star(), 5);
    EXPECT_EQ(DataMgr::GetInt("Star_Number_1", -1), 2);
}

TEST(Star, TheStarIsReadFromTheSaveStoreAndTheSumFromThePreferences) {
    World world;
    world.Start();
    world.main->AddSumOfUpgradeValue(35.0f, false);
    // The other world starts from its own star, 0. Coming back must therefore reload star 2 and
    // the sum 35 instead of keeping what was in memory.
    world.Travel(101);
    EXPECT_EQ(world.main->m_iStar, 0);
    world.Travel(1);
    EXPECT_EQ(world.main->m_iStar, 2);
    EXPECT_FLOAT_EQ(world.main->SumOfUpgradeValue(), 35.0f);
}

TEST(Income, TheNewFactorySumsItsAreasAndRewardsScaleByTheStar) {
    World world;
    world.Start();
    world.farm->income = 30.0f;
    world.barn->income = 12.0f;
    EXPECT_FLOAT_EQ(world.main->GetIncomeForAllInOneMinute(), 42.0f);
    // Order_OneMinRewardMul is [1, 2, 3]; AdMoney_RewardFactor_Airplane [5, 6].
    EXPECT_FLOAT_EQ(world.main->GetCheeseValue(2), 84.0f);
    // At star 0 the first entries apply: 42 * 2 * 1 = 84 above, and 42 * 5 = 210 here.
    EXPECT_FLOAT_EQ(world.main->GetVipCash(), 210.0f);
    world.main->AddSumOfUpgradeValue(60.0f, false);
    // Star 3 is past both tables: their last entries count, and the gap is logged.
    EXPECT_FLOAT_EQ(world.main->GetCheeseValue(1), 126.0f);
    // With the last entries the results are 42 * 1 * 3 = 126 and 42 * 6 = 252.
    EXPECT_FLOAT_EQ(world.main->GetVipCash(), 252.0f);
    EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Error, "no entry for star 3"));
}

// The first dairy farm, paying what the test says.
class ProbeFarm : public niu {
public:
    float income = 0.0f;
    float GetIcomeOneMin() override { return income; }
};

TEST(Income, TheHeadFactorySumsTheHubsStations) {
    World world;
    eng::GameObject* hubObject = world.harness.CreateObject("shuju");
    auto* hub = hubObject->AddComponent<shuju>();
    auto* farm = world.harness.Add<ProbeFarm>("niu");
    hub->niu = farm;
    world.main->data = hub;
    world.Start();
    // Different incomes on the two farms tell the sources apart: 30 is the hub's station alone, 42
    // would mean that the area was added.
    farm->income = 30.0f;
    world.farm->income = 12.0f;
    // The dairy area's buildings are not the hub's stations: the area is not summed in the Head Factory.
    EXPECT_FLOAT_EQ(world.main->GetIncomeForAllInOneMinute(), 30.0f);

    // The hub's counters mirror the wallet, rounded half to even.
    world.main->AddRescoure(2.5f, ResourcesType::Diamond, "test");
    EXPECT_EQ(hub->zuanshi, 2);
    // The wallet now holds 3.5, which rounds to 4. The counter is rounded from the whole wallet;
    // adding 1 to the earlier 2 would give 3.
    world.main->AddRescoure(1.0f, ResourcesType::Diamond, "test");
    EXPECT_EQ(hub->zuanshi, 4);
    EXPECT_FLOAT_EQ(hub->qian, world.main->Money());
}

TEST(Income, StationIncomeIsDoubledWhileDoubleIncomeRuns) {
    World world;
    world.Start();
    // Without a double-income effect the payment still goes through once, as 10, and a warning is
    // logged.
    world.main->AddSceneRescoure({0, 0, 0}, ResourcesType::Money, 10.0f, "farm");
    EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Warning, "Don't Set DoubleAds.Please Check it"));
    auto* effect = world.harness.Add<shuangbei>("DoubleIncome");
    world.main->doubleAds = effect;
    effect->doubleAdsOpen = true;
    world.main->AddSceneRescoure({0, 0, 0}, ResourcesType::Money, 10.0f, "farm");
    EXPECT_FLOAT_EQ(world.main->Money(), 130.0f);
    // The ledger books what was really paid under the source name: 10 undoubled plus 20 doubled.
    EXPECT_DOUBLE_EQ(world.main->ledger.Total({"farm", ResourcesType::Money}), 30.0);
}

}  // namespace
