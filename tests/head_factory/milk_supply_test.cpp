// The parts of the milk supply: the whole-unit transfer rule, the factory tank's trim, the milking stalls'
// pending milk, the feeding robots' rounds, the trucks' bays, road slots and laziness, the reward truck, the
// office's truck units, the farms' income estimate and the cats' state draw.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/b_area_base.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/date_time.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/save/data_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/channai.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/dairy_farm_base.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory/milk/milk_car.h"
#include "head_factory/milk/milk_truck_full.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "head_factory/office/office_building_base.h"
#include "head_factory/visitors/cat_state_behaviour.h"
#include "scenes/milk_farm_builders.h"
#include "scenes/milk_road_builders.h"

namespace {

using hfkit::HeadFactoryKit;

// che1 to che3, active or not.
std::vector<che*> Trucks() {
    // Slot k stands for the truck named che(k+1), whatever order the search returns them in. A
    // name that is not found leaves its slot null, which the expectation below reports.
    std::vector<che*> trucks(3, nullptr);
    for (che* truck : eng::FindObjectsOfType<che>(true))
        for (std::size_t k = 0; k < 3; ++k)
            if (truck->gameObject()->name() == "che" + std::to_string(k + 1)) trucks[k] = truck;
    for (const che* truck : trucks) EXPECT_NE(truck, nullptr);
    return trucks;
}

// A miss records a failure without stopping the test and returns null, so a caller that goes on to
// use the stall should assert it first.
channai* Stall(const std::string& tag) {
    for (channai* stall : eng::FindObjectsOfType<channai>(true))
        if (stall->saveTag == tag) return stall;
    ADD_FAILURE() << "no stall " << tag;
    return nullptr;
}

// The first farm at level `farmLevel` with `cows` and `robots`, the office with `trucks` trucks.
hfkit::KitOptions Farm(int farmLevel, int cows, int robots, int trucks = 0) {
    // The farm's level, cows, robots and the truck count come from the arguments. The office level
    // 3 and the last unit's level 4 are the same for every caller.
    hfkit::KitOptions options;
    options.storeInts = {
        {hfkit::BuildingLevelKey(1, 11), farmLevel}, {hfkit::UnitLevelKey(101, 110101), cows},
        {hfkit::UnitLevelKey(103, 110301), robots},  {hfkit::BuildingLevelKey(8, 81), 3},
        {hfkit::UnitLevelKey(802, 810201), trucks},  {hfkit::UnitLevelKey(803, 810301), 4}};
    return options;
}

TEST(MilkTransfer, MovesTheRoundedShareOnceAboveOneCutToRoomAndStockAndDropsTheRest) {
    eng::testing::Harness h;
    che* truck = nullptr;
    h.Build([&] { truck = h.Add<che>("Truck"); });
    struct Case {
        const char* what;
        std::vector<float> adds;
        int room, stock;
        // One expected result for each entry of `adds`; the loop below reads both lists with the
        // same index, so they must be equally long.
        std::vector<int> moved;
    };
    // The first two rows pin the rounding together: halves rounded up would make 2.5 a 3, and
    // cutting the fraction off would make 3.5 a 3. In the third row the first share of 1.0 moves
    // nothing and stays in the cache; the next 0.1 makes it 1.1, which moves 1. 250 / 60 is 4.17,
    // so 4 move in a frame.
    const Case cases[] = {
        {"2.5 rounds to even", {2.5f}, 100, 100, {2}},
        {"3.5 rounds to even", {3.5f}, 100, 100, {4}},
        {"exactly 1 waits until it grows", {1.0f, 0.1f}, 100, 100, {0, 1}},
        {"250 a second at 60 frames", {250.0f / 60.0f, 250.0f / 60.0f}, 100, 100, {4, 4}},
        {"cut to the receiver's room", {8.4f}, 3, 100, {3}},
        {"cut to the source's stock", {8.4f}, 100, 2, {2}},
        {"a full receiver takes nothing and the share is dropped", {8.4f, 0.5f}, 0, 100, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One truck serves all the cases, so a share left in its cache by one row would be added
        // to the next row's first one.
        truck->m_fCacheAddMilk = 0.0f;
        for (std::size_t i = 0; i < c.adds.size(); ++i)
            EXPECT_EQ(truck->TakeTransfer(c.adds[i], c.room, c.stock), c.moved[i]) << "step " << i;
    }
}

TEST(FactoryTank, TrimsToWholePortionsOneWaitAfterTheLastChangeAndCutsToItsCapacity) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildFactoryTank});
    shuju* hub = kit.hub();
    gongchangtong* tank = hub->gct.get();
    ASSERT_NE(tank, nullptr);
    const int portion = DataMgr::gd()->originBuildData.cheeseMilk;
    // Room for 20 portions keeps the capacity out of the first part, where the level stays below 9
    // portions.
    hub->GCtong1max = 20 * portion;

    // Deliveries closer than the wait postpone the trim until they stop.
    hub->GCtong1 = 8 * portion + portion / 3;
    // Each call starts the wait anew. The first check comes 1.2 seconds after the first call but
    // 0.6 after the second, so nothing is trimmed yet; the next comes 1.2 seconds after the second
    // call and finds the trim done.
    tank->GCtong();
    kit.RunSeconds(0.6);
    tank->GCtong();
    kit.RunSeconds(0.6);
    EXPECT_EQ(hub->GCtong1, 8 * portion + portion / 3);
    kit.RunSeconds(0.6);
    EXPECT_EQ(hub->GCtong1, 8 * portion);
    // The tank counts what the trim took, here the odd third of a portion, and the stored level is
    // the trimmed one.
    EXPECT_EQ(tank->trimmedMilk, portion / 3);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(G::storagenai), 8 * portion);

    // Whole portions are left alone.
    tank->GCtong();
    kit.RunSeconds(1.5);
    EXPECT_EQ(hub->GCtong1, 8 * portion);

    // Above a lower capacity: cut at the next refresh, and the text shows the capacity.
    hub->GCtong1max = 5 * portion;
    // The capacity cut does not wait as the trim does: it happens within this call. From 8
    // portions to a capacity of 5, the 3 lost ones are counted in cutMilk, apart from trimmedMilk.
    tank->UpdateShowMilk();
    EXPECT_EQ(hub->GCtong1, 5 * portion);
    EXPECT_EQ(tank->cutMilk, 3 * portion);
    EXPECT_EQ(tank->tongTEXT->text(), std::to_string(5 * portion));
    EXPECT_TRUE(tank->barrelEmoji->activeSelf());

    // A table without a positive portion never divides: the tank keeps its milk.
    DataMgr::gd()->originBuildData.cheeseMilk = 0;
    // `portion` still holds the value read before the table was zeroed. The one unit above two
    // whole portions is what a working trim would take, so its survival shows that the trim was
    // left out.
    hub->GCtong1 = 2 * portion + 1;
    tank->GCtong();
    kit.RunSeconds(1.5);
    EXPECT_EQ(hub->GCtong1, 2 * portion + 1);
    EXPECT_TRUE(kit.harness().log().Contains(eng::LogLevel::Error, "cheeseMilk"));
}

TEST(FactoryTank, TheOlderButtonsPayTheirPriceAndStopAtTheirLimits) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildFactoryTank});
    gongchangtong* tank = kit.hub()->gct.get();
    // Every entry has its own price, so a button that read another entry's price would change the
    // total.
    tank->Price0 = {0, 10, 20, 30, 40, 50};
    const float money = kit.main()->Money();
    // The truck button raises its entry up to 2, the last one up to 3.
    for (int i = 0; i < 4; ++i) tank->shengji2();
    // Presses beyond the limit must cost nothing: of four presses of the first button two are
    // paid, of these five three are, which makes 2 x 20 + 3 x 50 = 190.
    for (int i = 0; i < 5; ++i) tank->shengji5();
    EXPECT_EQ(tank->niuLV[2], 2);
    EXPECT_EQ(tank->niuLV[5], 3);
    EXPECT_FLOAT_EQ(kit.main()->Money(), money - 2 * 20 - 3 * 50);
    EXPECT_DOUBLE_EQ(kit.Paid("storage", ResourcesType::Money), -(2 * 20 + 3 * 50));
    // Without the money nothing changes.
    tank->Price0[4] = 1000000;
    // The price is checked before anything is raised, so a purchase that cannot be paid leaves the
    // entry at 0.
    tank->shengji4();
    EXPECT_EQ(tank->niuLV[4], 0);
}

TEST(MilkingStall, PendingMilkWaitsForRoomForAllOfItIsPaidOnceAndComesBackToTheSameStallAfterARestart) {
    // Without cows the stalls make no milk of their own, so the 100 given below is the only
    // pending milk in the farm.
    HeadFactoryKit kit(Farm(1, 0, 1));
    kit.Build({scenes::BuildDairyFarms});
    shuju* hub = kit.hub();
    channai* stall = Stall("farm1_room1_stall1");
    ASSERT_NE(stall, nullptr);
    // Adding the difference puts the tank exactly 50 below its maximum, whatever level it started
    // at. The 100 that follow then have room for half of them.
    hub->MilkAdd(hub->naitong1max - 50 - hub->naitong1, false);
    stall->StartAddMilk(100);
    kit.RunSeconds(0.5);
    EXPECT_EQ(stall->m_iCacheMilk, 100) << "never in part";
    EXPECT_TRUE(stall->MaxEmoji->activeSelf());
    EXPECT_TRUE(stall->IsFullMilk());

    // Saved under the stall's own tag: a restart gives it back to this stall, not another.
    kit.Restart(hfkit::SaveFirst::Yes);
    // The restart builds the scene anew, so the pointers taken before it must be fetched again.
    hub = kit.hub();
    stall = Stall("farm1_room1_stall1");
    EXPECT_EQ(stall->m_iCacheMilk, 100);
    for (const channai* other : eng::FindObjectsOfType<channai>(true))
        EXPECT_EQ(other->m_iCacheMilk, other == stall ? 100 : 0) << other->saveTag;

    // The room grows from 50 to 110, enough for the whole 100, so the stall can empty itself in
    // one go.
    hub->MilkReduce(60, false);
    const int level = hub->naitong1;
    kit.RunSeconds(0.1);
    EXPECT_EQ(hub->naitong1, level + 100);
    EXPECT_EQ(stall->m_iCacheMilk, 0);
    EXPECT_FALSE(stall->MaxEmoji->activeSelf());
    // One delivery earns one milking's income. A payment when the milk was made and another when
    // it was poured would show here as double the sum.
    EXPECT_NEAR(kit.Paid("farm1", ResourcesType::Money), hub->niu->GetMilkInCome(), 1e-3);
}

TEST(MilkingStall, TheCycleRowFollowsTheFarmLevelsAndShortTablesStandAtTheirLastRow) {
    struct Case {
        bool second;
        int first, own, index;
    };
    // For the first farm the row is its level minus one, and level 0 still gives row 0. The second
    // farm's rows here fit its own level in the same way, held between 0 and 3: own level 5 gives
    // 3, 3 gives 2 and 0 gives 0, whatever the first farm's level.
    for (const Case& c : {Case{false, 1, 0, 0}, Case{false, 0, 0, 0}, Case{false, 4, 0, 3},
                          Case{true, 3, 5, 3}, Case{true, 4, 3, 2}, Case{true, 1, 0, 0}})
        EXPECT_EQ(channai::LevelIndex(c.second, c.first, c.own), c.index) << c.second << c.first << c.own;

    // A farm at level 4 reads row 3; tables of one row make every milking that row's.
    HeadFactoryKit kit(Farm(4, 9, 3));
    kit.Build({scenes::BuildDairyFarms});
    DataMgr::gd()->originBuildData.creatMilkTimes = {5};
    DataMgr::gd()->originBuildData.creatMilkCounts = {7};
    kit.RunSeconds(40.0);
    // A stall that poured nothing also passes the check for multiples of 7, so the sum has to
    // prove that milk was made at all.
    std::int64_t poured = 0;
    for (const channai* stall : eng::FindObjectsOfType<channai>(true)) {
        EXPECT_EQ(stall->pouredMilk % 7, 0) << stall->saveTag;
        poured += stall->pouredMilk;
    }
    EXPECT_GT(poured, 0);

    // Empty tables make no milk and say why.
    DataMgr::gd()->originBuildData.creatMilkTimes.clear();
    // Only the times are emptied and the counts keep their row, so the error must name the table
    // that really has no entry.
    kit.RunSeconds(20.0);
    EXPECT_TRUE(kit.harness().log().Contains(eng::LogLevel::Error, "creatMilkTimes"));
}

TEST(MilkingStall, AnUnfedStallRaisesItsAngrySignOnceAfter30Seconds) {
    HeadFactoryKit kit(Farm(1, 0, 1));
    kit.Build({scenes::BuildDairyFarms});
    // No cows: no robot comes.
    channai* stall = Stall("farm1_room1_stall0");
    // The checks at 28 and 31 seconds lie on either side of the 30-second limit.
    kit.RunSeconds(28.0);
    EXPECT_FALSE(stall->AngerEmoji->activeSelf());
    kit.RunSeconds(3.0);
    EXPECT_TRUE(stall->AngerEmoji->activeSelf());
    EXPECT_TRUE(stall->IsShowEmoji);
    // Feeding takes the sign down within the call, without waiting for the next frame.
    stall->Feed();
    EXPECT_FALSE(stall->AngerEmoji->activeSelf());
}

TEST(FeedingRobot, ALoadFeedsTwoStallsThenTheRobotLoadsAgainAndAStallWithWaitingMilkIsSkipped) {
    // One cow (one stall) and one robot: load, feed, wait for the same stall's next round, feed, load.
    HeadFactoryKit kit(Farm(1, 1, 1));
    kit.Build({scenes::BuildDairyFarms});
    // With the robot unit at level 1, entry 1 of the farm's list is the robot that is switched on.
    jiqiren* robot = kit.hub()->niu->jiqiren[1].get();
    ASSERT_TRUE(robot->gameObject()->activeSelf());
    robot->UpdateSpeed(1.5f);
    EXPECT_FLOAT_EQ(robot->speed, 7.5f);

    // Only changes are noted, so a state that lasts many frames appears once. 0 is loading, 1 is
    // on the way to a stall or waiting for one, and 2 is feeding; the two 2s between the 0s are
    // the two stalls one load feeds.
    std::vector<int> states{robot->zhuangtai};
    for (int frame = 0; frame < 60 * 150 && states.size() < 6; ++frame) {
        // One frame at a time, so that a short state is not stepped over. The loop ends at the
        // sixth state or after its frame limit.
        kit.RunSeconds(kit.harness().frameTime());
        if (robot->zhuangtai != states.back()) states.push_back(robot->zhuangtai);
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 1, 2, 0}));

    // A full tank holds the stall's milk back; the robot waits instead of feeding it.
    shuju* hub = kit.hub();
    // A whole capacity added on top fills the tank from any level, so the next milking finds no
    // room and stays pending in its stall.
    hub->MilkAdd(hub->naitong1max, false);
    channai* stall = Stall("farm1_room1_stall0");
    kit.RunSeconds(120.0);
    EXPECT_TRUE(stall->IsFullMilk());
    EXPECT_FALSE(stall->kaiguan2);
    // The robot has loaded again and stays in state 1 with that load: a stall whose milk waits is
    // not a place to feed.
    EXPECT_EQ(robot->zhuangtai, 1);
}

TEST(MilkTrucks, AtMostTwoDriveTheFarmLegOneLoadsAtEachBayAndTheFreeSlotGoesByPriority) {
    HeadFactoryKit kit(Farm(4, 9, 4, 3));
    kit.Build();
    shuju* hub = kit.hub();
    // With a full farm tank the trucks have milk to fetch at once, so what holds one back is the
    // road slots or the bays and not a lack of milk.
    hub->MilkAdd(hub->naitong1max, false);
    const std::vector<che*> trucks = Trucks();
    ASSERT_EQ(trucks.size(), 3u);
    kit.RunSeconds(0.2);
    // The list is static and shared by all trucks; its order is the order of priority, counted
    // from 1.
    ASSERT_EQ(che::lstMilkTrucks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(che::lstMilkTrucks[i]->m_iPriority, static_cast<int>(i) + 1);
    EXPECT_TRUE(trucks[0]->gongzuio && trucks[1]->gongzuio);
    EXPECT_FALSE(trucks[2]->gongzuio) << "the third waits at the tank";

    bool thirdStarted = false;
    // The limits are checked after each single frame, because two trucks could share a bay for a
    // moment that a longer step would miss.
    for (int frame = 0; frame < 60 * 180; ++frame) {
        kit.RunSeconds(kit.harness().frameTime());
        int onLeg = 0;
        int atBay6 = 0;
        int atBay8 = 0;
        for (const che* truck : trucks) {
            onLeg += truck->curWorkStatus ? 1 : 0;
            atBay6 += truck->T == 6 ? 1 : 0;
            atBay8 += truck->T == 8 ? 1 : 0;
        }
        ASSERT_LE(onLeg, 2) << "frame " << frame;
        ASSERT_LE(atBay6, 1) << "frame " << frame;
        ASSERT_LE(atBay8, 1) << "frame " << frame;
        // Kept once true, since the third truck may be back at the tank when the loop ends.
        // Without this the limits would also hold for a truck that never left.
        thirdStarted = thirdStarted || trucks[2]->gongzuio;
    }
    EXPECT_TRUE(thirdStarted);
}

TEST(MilkTrucks, ATruckGetsLazy180SecondsAfterWakingOnceTheFirstLoginIsADayBackAndATapWakesThemAll) {
    HeadFactoryKit kit(Farm(4, 9, 4, 3));
    kit.Build();
    gongchangtong* tank = kit.hub()->gct.get();
    const std::vector<che*> trucks = Trucks();
    EXPECT_FALSE(tank->secondLogin) << "the first day";
    // Longer than the 180 seconds of working time, so it is the missing second login that keeps
    // the trucks awake here.
    kit.RunSeconds(200.0);
    for (const che* truck : trucks) EXPECT_TRUE(truck->CanWork);

    eng::PlayerPrefs::SetString(G::FIRST_LOGIN_TIME,
                                std::to_string(eng::Clock::NowLocal().AddDays(-3.0).ToBinary()));
    tank->secondLogin = kit.main()->Is24HoursLater();
    ASSERT_TRUE(tank->secondLogin);
    // The 200 seconds before do not count: had they been added up, every truck would be lazy at
    // once. 179 seconds and then 2 more put the checks on either side of the limit.
    kit.RunSeconds(179.0);
    for (const che* truck : trucks) EXPECT_TRUE(truck->CanWork);
    kit.RunSeconds(2.0);
    for (const che* truck : trucks) EXPECT_FALSE(truck->CanWork);
    // Each becomes lazy at the tank once its load is poured; room in the tank, so none waits at its inlet.
    kit.hub()->GCtong1 = 0;
    // CanWork turns false first and gongzuio later, because a truck already on its way still
    // finishes its round. The time here covers that round.
    kit.RunSeconds(120.0);
    for (const che* truck : trucks) {
        EXPECT_FALSE(truck->gongzuio);
        EXPECT_TRUE(truck->MilkCollider->activeSelf());
    }
    EXPECT_GT(kit.hub()->idleCarTag, 0);

    // The tap goes to the second truck alone, yet all three wake and the shared idle tag returns
    // to 0.
    trucks[1]->MilkCollider->GetComponent<MilkCar>()->IdleEnd();
    for (const che* truck : trucks) {
        EXPECT_TRUE(truck->CanWork);
        EXPECT_FALSE(truck->MilkCollider->activeSelf());
    }
    EXPECT_EQ(kit.hub()->idleCarTag, 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(G::MilkCarGuide), 1);

    // The automatic mode, once unlocked and on, keeps them working.
    eng::PlayerPrefs::SetInt("st_milk_car_auto_unlock_1", 1);
    tank->FreshCarAutoStatus();
    // More than twice the working time, so a truck that could still get lazy would have done so.
    kit.RunSeconds(400.0);
    for (const che* truck : trucks) EXPECT_TRUE(truck->CanWork);
}

TEST(RewardMilkTruck, Pours3600At500ASecondWaitsAtAFullTankAndLeaves) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildFactoryTank, scenes::BuildMilkTrucks});
    shuju* hub = kit.hub();
    // Far more room than the 3600 of the load, so the first second of pouring is not cut by the
    // capacity.
    hub->GCtong1max = 10000;
    MilkTruck_Full* truck = hub->milkCar.get();
    bool told = false;
    truck->UIAct = [&told] { told = true; };
    truck->gameObject()->SetActive(true);
    truck->CarStartMove();
    // Finish is false only while the truck pours, so this waits for it to reach the tank; the
    // second argument limits the number of frames.
    kit.harness().StepUntil([truck] { return !truck->Finish; }, 60 * 60);
    ASSERT_FALSE(truck->Finish);
    const int before = hub->GCtong1;
    kit.RunSeconds(1.0);
    // The share is rounded in every frame and its rest is not carried over, so a second moves 480
    // and not 500.
    EXPECT_EQ(hub->GCtong1 - before, 8 * 60) << "8 (8.33 rounded) a frame";

    // A tank that fills up stops the pour; the trim waits while the truck stays, so no milk is cut away. The
    // capacity is not a whole number of portions, which the trim would cut down.
    const int portion = DataMgr::gd()->originBuildData.cheeseMilk;
    ASSERT_GT(portion, 1);
    // Milk in the tank plus milk still on the truck: pouring moves it from one to the other, so
    // the sum must not change.
    const int milk = hub->GCtong1 + hub->che3;
    // The new capacity always lies above the present level. With a portion of 100 and a level of
    // 1080 it is (10 + 2) x 100 + 50 = 1250, which leaves room for 170.
    hub->GCtong1max = (hub->GCtong1 / portion + 2) * portion + portion / 2;
    kit.RunSeconds(4.0);
    EXPECT_EQ(hub->GCtong1, hub->GCtong1max);
    EXPECT_GT(hub->che3, 0);
    // The tank stays marked as receiving while the truck waits, which is what holds the trim off.
    EXPECT_TRUE(hub->gct->isAddMilk);
    EXPECT_EQ(hub->gct->trimmedMilk, 0);
    EXPECT_EQ(hub->GCtong1 + hub->che3, milk) << "no milk vanishes while the truck waits";
    // New room lets the waiting truck go on by itself; the whole load must then have arrived in
    // spite of the pause.
    hub->GCtong1max = 10000;
    kit.harness().StepUntil([truck] { return truck->Finish; }, 60 * 60);
    EXPECT_EQ(hub->che3, 0);
    EXPECT_EQ(truck->pouredMilk, MilkTruck_Full::kLoad);
    kit.harness().StepUntil([&told] { return told; }, 60 * 120);
    EXPECT_TRUE(told);
    EXPECT_FALSE(truck->gameObject()->activeSelf());
}

TEST(FarmTanks, MilkThatIsNoWholeCheesePortionSurvivesEveryRestart) {
    HeadFactoryKit kit(Farm(1, 0, 0));
    kit.Build({scenes::BuildDairyFarms});
    const int portion = DataMgr::gd()->originBuildData.cheeseMilk;
    ASSERT_GT(portion, 1);
    // Brings the level to one portion and 7 units from wherever it starts; the assertion below
    // makes sure that this is no whole number of portions.
    kit.hub()->MilkAdd(portion + 7 - kit.hub()->naitong1, false);
    const int milk = kit.hub()->naitong1;
    ASSERT_NE(milk % portion, 0);
    // The second restart begins from a level that was itself restored, so a loss in either saving
    // or loading has two chances to show.
    for (int restart = 0; restart < 2; ++restart) {
        kit.Restart();
        EXPECT_EQ(kit.hub()->naitong1, milk) << "restart " << restart;
    }
}

TEST(OfficeTrucks, TheNumberUnitSwitchesTrucksOnByLevelAndSpeedAndCapacityReachEveryTruck) {
    HeadFactoryKit kit(Farm(1, 0, 1, 0));
    kit.Build();
    auto* office = eng::FindObjectOfType<OfficeBuildingBase>();
    ASSERT_NE(office, nullptr);
    const std::vector<che*> trucks = Trucks();
    // Level n switches on the first n trucks: at level 2 che1 and che2 are on and che3 is off.
    for (int level = 0; level <= 3; ++level) {
        office->UpdateUnit(810201, level);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(trucks[static_cast<std::size_t>(i)]->gameObject()->activeSelf(), level > i) << level;
    }
    // The speed is a percentage; the capacity shows on every truck, on or off.
    const float speed = office->GetUnitLvValue(BUnitType::MilkTruckSpeed) * 0.01f;
    const float capacity = office->GetUnitLvValue(BUnitType::MilkTruckCapacity);
    // A capacity of 0 could match trucks that were never told anything, so the checks below need a
    // positive one.
    ASSERT_GT(capacity, 0.0f);
    for (const che* truck : trucks) {
        EXPECT_FLOAT_EQ(truck->officeSpeedAdd, speed);
        EXPECT_EQ(truck->m_iCurMaxMilk, static_cast<int>(capacity));
        EXPECT_EQ(truck->text2->text(), std::to_string(static_cast<int>(capacity)));
    }
}

TEST(SecondFarm, IsABuildingSiteThatEarnsNothingUntilItsUnlockIsStored) {
    HeadFactoryKit kit(Farm(4, 9, 3));
    kit.Build({scenes::BuildDairyFarms});
    niu2* farm = kit.hub()->niu2.get();
    EXPECT_FALSE(farm->IsUnlock()) << "a fresh start does not unlock it";
    EXPECT_FALSE(farm->normal->activeSelf());
    EXPECT_TRUE(farm->gongdi[0]->activeSelf());
    // The first farm is running at level 4, so the zero belongs to the locked second farm alone.
    EXPECT_EQ(farm->GetIcomeOneMin(), 0.0f);

    farm->Unlock(12);
    EXPECT_TRUE(farm->normal->activeSelf());
    EXPECT_FALSE(farm->gongdi[0]->activeSelf());
}

TEST(DairyIncome, PerMinuteFollowsTheCycleFormulaAndIsZeroWithoutRobotsOrSpeed) {
    struct Case {
        float income, buff;
        int cows, robots;
        float speed, expected;
    };
    // T = (60 / s) x a / b + 70; income x (1 + buff) x a / T x 60.
    const Case cases[] = {
        {100.0f, 0.0f, 3, 1, 1.0f, 100.0f * 3.0f / 250.0f * 60.0f},
        {100.0f, 0.5f, 4, 2, 2.0f, 150.0f * 4.0f / 130.0f * 60.0f},
        {100.0f, 0.0f, 3, 0, 1.0f, 0.0f},
        {100.0f, 0.0f, 3, 1, 0.0f, 0.0f},
        {100.0f, 0.0f, 0, 0, 0.0f, 0.0f},
    };
    // First row: 60 / 1 x 3 / 1 + 70 = 250 seconds a cycle, and 100 x 3 / 250 x 60 = 72 a minute.
    // Second row: 60 / 2 x 4 / 2 + 70 = 130, with the income raised by half to 150. Without robots
    // or speed the formula would divide by zero, so those rows must give 0.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DairyFarmBase::IncomePerMinute(c.income, c.buff, c.cows, c.robots, c.speed),
                        c.expected)
            << c.cows << " " << c.robots << " " << c.speed;
}

TEST(CatState, NeverDrawsTheFirstEntryAndCopesWithShortArrays) {
    // A fixed seed makes the draws the same in every run.
    eng::Random::InitState(5);
    CatStateBehaviour cat;
    std::set<int> drawn;
    // 200 draws over three states make a missing one practically impossible, so the set shows
    // exactly which states can be drawn.
    for (int i = 0; i < 200; ++i) drawn.insert(cat.DrawState());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
    // With a single entry there is nothing after the first, so that one is returned after all; an
    // empty array gives 0.
    cat.m_stateIDArray = {4};
    EXPECT_EQ(cat.DrawState(), 4);
    cat.m_stateIDArray.clear();
    EXPECT_EQ(cat.DrawState(), 0);
}

}  // namespace
