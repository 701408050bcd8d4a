// The New Factory's milk side: the farm tank's payments and cut, the feeding queue, the cows' tables, the
// trucks' pumping at any frame rate, laziness and the automatic wake-up, the storage tank, the stains, and
// the real scene's milk from the cows to the storage, seeded, across a save and a restart.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory_screens/dev/ui_gm_panel.h"
#include "new_factory/milk/dairy_farm.h"
#include "new_factory/milk/feeding_robot.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "new_factory/office/trashes_manager.h"

namespace {

using hfkit::Counters;
using hfkit::HeadFactoryKit;

// Drives the payment counter in steps of 4, so that it lands exactly on 100 before passing it.
// This separates "past 100" from "at least 100".
TEST(MilkTank, EveryTakeThatBringsTheTakenMilkPast100PaysOnceAndStartsAgainAtZero) {
    eng::testing::Harness h;
    auto* tank = h.Add<MilkTank>("Tank");
    // Puts the tank at its starting amount, which the last check of this test counts down from.
    tank->InitValue(nullptr);
    for (int take = 1; take <= 25; ++take) EXPECT_EQ(tank->GetMilk(4), 4);
    EXPECT_EQ(tank->cacheMilk, 100) << "100 is not past 100";
    tank->GetMilk(4);
    EXPECT_EQ(tank->cacheMilk, 0) << "the 26th take pays, and nothing carries over";
    // All 26 takes leave the tank, 26 x 4 = 104, whether or not one of them triggered a payment.
    EXPECT_EQ(tank->m_iCurMilk, MilkTank::kStartMilk - 104);
}

TEST(MilkTank, ATakeGivesWhatIsThereAndMilkPastTheCapacityIsCut) {
    eng::testing::Harness h;
    auto* tank = h.Add<MilkTank>("Tank");
    tank->InitValue(nullptr);
    tank->m_iCurMilk = 30;
    // The return value is what was really taken, 30 of the 50 asked for. Callers must add that to
    // their load and not the amount they wanted.
    EXPECT_EQ(tank->GetMilk(50), 30);
    EXPECT_TRUE(tank->IsEmpty());
    EXPECT_EQ(tank->GetMilk(50), 0);
    tank->SetMaxMilkStorage(100);
    // Two lots of 65 against a capacity of 100: the first fits, the second brings it to 130 and 30
    // is cut.
    tank->AddMilk(65);
    tank->AddMilk(65);
    EXPECT_EQ(tank->m_iCurMilk, 100);
    EXPECT_EQ(tank->m_lCutMilk, 30);
    // The added total counts milk before the cut, 130 and not 100. The balance over the whole
    // scene further down relies on this, as it subtracts the cut separately.
    EXPECT_EQ(tank->m_lAddedMilk, 130);
}

TEST(RobotsRoom, ACallStandsOnceInTheQueueAndCallsAreServedInTheirOrder) {
    eng::testing::Harness h;
    auto* room = h.Add<RobotsRoom>("Room");
    auto* first = h.Add<PathCell>("First");
    auto* second = h.Add<PathCell>("Second");
    room->AddCallPoint(first);
    room->AddCallPoint(second);
    // The first point is still waiting, so the repeated call is dropped and keeps its old place at
    // the front.
    room->AddCallPoint(first);
    // A null point is ignored and never reaches a robot.
    room->AddCallPoint(nullptr);
    ASSERT_EQ(room->queueCallMsgs.size(), 2u);
    PathCell* taken = nullptr;
    ASSERT_TRUE(room->TryGetCallMsg(taken));
    // TryGetCallMsg hands the point over through its reference argument and removes it from the
    // queue; the return value says whether there was one.
    EXPECT_EQ(taken, first);
    ASSERT_TRUE(room->TryGetCallMsg(taken));
    EXPECT_EQ(taken, second);
    EXPECT_FALSE(room->TryGetCallMsg(taken));
}

TEST(FeedingRobot, ARobotWithoutFoodLoadsFirstThenServesTheCallsWithItsTwoServings) {
    eng::testing::Harness h;
    auto* room = h.Add<RobotsRoom>("Room");
    auto* robot = h.Add<FeedingRobot>("Robot", room->transform());
    robot->startPoint = h.Add<PathCell>("Home", robot->transform());
    // The list is filled before InitValue and UpdateRobot, which prepare the robots the room knows
    // of.
    room->lstRobots = {robot};
    room->InitValue();
    room->UpdateRobot(1);
    auto* cow1 = h.Add<PathCell>("Cow1");
    auto* cow2 = h.Add<PathCell>("Cow2");
    // The cows stand on opposite sides, so one stop cannot serve both and the robot has to make
    // two visits.
    cow1->SetPosition({3.0f, 0.0f, 0.0f});
    cow2->SetPosition({-3.0f, 0.0f, 0.0f});
    int fed1 = 0;
    int fed2 = 0;
    // Counts a feeding only if the event carries the float 1. A payload of another type makes
    // any_cast throw, which fails the test rather than passing unnoticed.
    cow1->AddPathEvent(cow1, [&fed1](const std::any& v) { fed1 += std::any_cast<float>(v) == 1.0f; });
    cow2->AddPathEvent(cow2, [&fed2](const std::any& v) { fed2 += std::any_cast<float>(v) == 1.0f; });
    room->AddCallPoint(cow1);
    room->AddCallPoint(cow2);
    h.StepSeconds(0.7);
    EXPECT_EQ(robot->m_eWorkStatus, FeedingRobot::WorkStatus::ToLoadFood) << "no food: it loads first";
    // The calls stay in the queue while the robot fetches food, so none is lost or claimed before
    // there is something to bring.
    EXPECT_EQ(room->queueCallMsgs.size(), 2u);
    h.StepSeconds(8.0);
    // Exactly one feeding each: the two servings of a single load go to two different cows.
    EXPECT_EQ(fed1, 1);
    EXPECT_EQ(fed2, 1);
    EXPECT_TRUE(room->queueCallMsgs.empty());
}

TEST(MilkStorageTank, ATankNearlyFullTakesWhatFitsAndAnEmptyCapacityShowsNoFill) {
    eng::testing::Harness h;
    auto* tank = h.Add<MilkStorageTank>("Tank");
    tank->m_iMaxMilk = 10000;
    tank->m_iCurMilk = 9900;
    // Only 10000 - 9900 = 100 fits. The tank returns the accepted amount, so the giver knows that
    // 150 stayed behind.
    EXPECT_EQ(tank->AddMilk(250), 100);
    EXPECT_EQ(tank->m_iCurMilk, 10000);
    EXPECT_TRUE(tank->IsFullMilk());
    EXPECT_EQ(tank->AddMilk(250), 0);
    tank->milks = {eng::GameObject::Create("Level")->transform()};
    // A capacity of 0 would turn the fill level into a division by zero, with 10000 still in the
    // tank. The expected height is 0, not infinity.
    tank->UpdateMaxMilkStorage(0, false);
    EXPECT_FLOAT_EQ(tank->milks[0]->localScale().y, 0.0f);
}

TEST(TrashesManager, AFarmRollAbove80AndAProcessingRollAbove30LeaveAStainAndACleaningLowersBothSignals) {
    eng::testing::Harness h;
    auto* stains = h.Add<TrashesManager>("Stains");
    eng::GameObject* farmStain = eng::GameObject::Create("FarmStain");
    eng::GameObject* processingStain = eng::GameObject::Create("ProcessingStain");
    stains->dairyFarmAreaTrashList = {farmStain};
    stains->prossesingAreaTrashList = {processingStain};
    int shown = 0;
    // Stands in for the stain's display, so the test counts stains without any visuals.
    stains->showStain = [&shown](eng::GameObject*) { ++shown; };
    std::vector<bool> farm;
    std::vector<bool> processing;
    // Each raise is recorded in order, so the lists show how often a signal came as well as its
    // last value.
    stains->DairyFarmEmoji.Add(stains, [&farm](bool v) { farm.push_back(v); });
    stains->ProcessingEmoji.Add(stains, [&processing](bool v) { processing.push_back(v); });
    // 80 and 30 are the limits themselves and leave no stain; 81 and 31 are the first rolls that
    // do.
    stains->DairyFarmTrashRoll(80);
    stains->ProcessingTrashRoll(30);
    EXPECT_EQ(shown, 0);
    stains->DairyFarmTrashRoll(81);
    stains->ProcessingTrashRoll(31);
    EXPECT_EQ(shown, 2);
    stains->CheckTrash();
    // One true from the roll of 81 and one false from the cleaning. The roll of 80 added no entry,
    // so it was silent as well as stainless.
    EXPECT_EQ(farm, (std::vector<bool>{true, false}));
    EXPECT_EQ(processing, (std::vector<bool>{true, false}));
    // No subscribers and no stains: nothing raised, nothing fails.
    auto* empty = h.Add<TrashesManager>("Empty");
    empty->DairyFarmTrashRoll(99);
    empty->CheckTrash();
}

// ---- the real scene ----

DairyFarmArea* Farms() {
    return MainMgr::Instance()->GetBArea<DairyFarmArea>(BAreaType::Dairy);
}

// Goes from the area to the office inside it and gives null when the scene has no office area, so
// tests can stop with an ASSERT.
Office* Fleet() {
    auto* area = MainMgr::Instance()->GetBArea<FactoryOffice>(BAreaType::Office);
    return area ? area->GetOffice() : nullptr;
}

// Takes the same route as Fleet for the storage area's tank, null included.
MilkStorageTank* Storage() {
    auto* area = MainMgr::Instance()->GetBArea<MilkStorageArea>(BAreaType::Storage);
    return area ? area->GetMilkStorageTank() : nullptr;
}

TEST(NewFactoryCows, LevelsPastTheTablesUseTheirLastEntriesAndAnEmptyTableKeepsTheCowsValues) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    auto* cow = eng::FindObjectOfType<DairyCow>(true);
    ASSERT_NE(cow, nullptr);
    // A reference to the live game data, so each change below is what the cow reads at its next
    // update.
    OriginBuildData& data = DataMgr::gd()->originBuildData;
    data.creatMilkTimes = {50, 49, 48, 47, 46, 45, 44, 43, 42, 41};
    data.creatMilkCounts = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    // With ten entries, level 12 uses the last ones, 41 and 100. Level 0 uses the first ones.
    cow->UpdateCowProduct(12);
    EXPECT_FLOAT_EQ(cow->m_fEatDuration, 41.0f);
    EXPECT_EQ(cow->m_iDefaultCrop, 100);
    cow->UpdateCowProduct(0);
    EXPECT_FLOAT_EQ(cow->m_fEatDuration, 50.0f);
    // With the times cleared, the cow keeps the 50 from the update before. The counts have a
    // single entry, so level 3 falls back on that 7.
    data.creatMilkTimes.clear();
    data.creatMilkCounts = {7};
    cow->UpdateCowProduct(3);
    EXPECT_FLOAT_EQ(cow->m_fEatDuration, 50.0f) << "an empty table is not read";
    EXPECT_EQ(cow->m_iDefaultCrop, 7) << "each table clamps on its own";
}

// Rooms take cows in list order, eight at a time over two machines of four. Of 13 cows the first
// room shows 8, and the remaining 5 fall to the second room, which is locked.
TEST(NewFactoryFarm, ThirteenCowsFillTheUnlockedRoomAndTheLockedOneShowsNone) {
    eng::testing::Harness h;
    auto* farm = h.Add<DairyFarm>("Farm");
    for (int r = 0; r < 2; ++r) {
        auto* room = h.Add<MilkingRoom>("Room", farm->transform());
        room->machine01 = h.Add<MilkingMachine>("M1", room->transform());
        room->machine02 = h.Add<MilkingMachine>("M2", room->transform());
        room->unlockBuildingLv = r == 0 ? 1 : 5;
        // The farm's level is 1, so the room that opens at 1 is unlocked and the one that opens at
        // 5 is not.
        room->UpdateUnlockStatus(1);
        farm->lstMilkingRooms.emplace_back(room);
    }
    farm->ShowCows(13);
    EXPECT_EQ(farm->lstMilkingRooms[0]->CowsShown(), 8);
    EXPECT_EQ(farm->lstMilkingRooms[0]->machine01->m_iCurShowCows, 4);
    EXPECT_EQ(farm->lstMilkingRooms[1]->CowsShown(), 0) << "a locked room takes its share and shows none";
}

TEST(NewFactoryTrucks, RouteAndLanesAndAThirdTruckSharesLaneTwo) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    DairyFarmArea* farms = Farms();
    ASSERT_NE(farms, nullptr);
    MilkTank* farm1 = farms->GetMilkTank(1);
    // The scene's own trucks may have claimed these points while it was built, so both are freed
    // to make the first call start at lane 1.
    for (PathCell* point : {farm1->loadMilkPath01.get(), farm1->loadMilkPath02.get()}) point->isUsed = false;
    const PathCellList lane1 = farms->GetPathCells();
    // The next line reads the last entry but one; with a shorter list the unsigned subtraction
    // would wrap around.
    ASSERT_GE(lane1.size(), 2u);
    EXPECT_EQ(lane1[lane1.size() - 2].get(), farm1->loadMilkPath01.get());
    EXPECT_EQ(lane1.back().get(), farm1->loadMilkPath01.get()) << "farm 2 locked: farm 1's point twice";
    // Asking for a route also claims its loading point, so the same call gives lane 2 the second
    // time. With both points taken, the third call falls back on lane 2.
    const PathCellList lane2 = farms->GetPathCells();
    EXPECT_EQ(lane2.back().get(), farm1->loadMilkPath02.get());
    EXPECT_EQ(farms->GetPathCells().back().get(), farm1->loadMilkPath02.get())
        << "a third truck: lane 2 again";
    // Farm tanks are numbered from 1, and a number past the two farms gives null.
    EXPECT_EQ(farms->GetMilkTank(3), nullptr);
}

// A good the kit does not know comes back as -1, which cannot be mistaken for an empty tank.
double Good(const HeadFactoryKit& kit, const char* name) {
    return kit.Good(name).value_or(-1.0);
}

TEST(NewFactoryTrucks, AtThreeHundredFramesASecondATruckStillLoadsAndDelivers) {
    // At a speed of 250 a second, a frame of 1/300 s moves 250 / 300 = 0.83 milk. Cut to a whole
    // number that is 0 in every frame, and the truck would never fill.
    HeadFactoryKit kit({.scene = "PlayScene101", .frameTime = 1.0 / 300.0});
    kit.Build();
    kit.RunSeconds(40.0);
    const Counters figures = kit.Figures();
    // A figure that is not a number counts as 0 and fails the check.
    EXPECT_GT(hfkit::AsNumber(figures.at("flow.milk.loaded")).value_or(0.0), 0.0);
    EXPECT_GT(hfkit::AsNumber(figures.at("flow.milk.delivered")).value_or(0.0), 0.0);
}

TEST(NewFactoryTrucks, PumpingAt250ASecondFills3000In750FramesAndADryTankDrivesOnOrWaits) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    Office* office = Fleet();
    ASSERT_NE(office, nullptr);
    ASSERT_FALSE(office->lstMilkTrucks.empty());
    MilkTruck* truck = office->lstMilkTrucks.front().get();
    MilkTank* farm1 = Farms()->GetMilkTank(1);
    // Parked at farm 1 with a full tank, pumping at 250 a second.
    truck->idleCount = 99;
    truck->m_iStartLoadSpeed = 250;
    truck->m_fLoadSpeedMul = 1.0f;
    truck->m_iMaxMilk = 3000;
    truck->m_iCurMilk = 0;
    // The capacity goes up before the tank is filled, because milk above the capacity is cut.
    // 100000 also cannot run dry while the truck takes its 3000.
    farm1->SetMaxMilkStorage(100000);
    farm1->m_iCurMilk = 100000;
    // Status, kind of work and tank are set together to put the truck straight into pumping,
    // without waiting for it to drive there.
    truck->curStatus = AStatus::Work;
    truck->m_eCurWork = MilkTruck::WorkStatus::LoadMilk;
    truck->m_cLoadTank = farm1;
    kit.harness().Step(749);
    // 250 a second is 4.17 a frame at 60 frames a second, of which 4 whole units are loaded: 749 x
    // 4 = 2996. The next frame makes it 3000.
    EXPECT_EQ(truck->m_iCurMilk, 2996);
    kit.harness().Step(1);
    EXPECT_EQ(truck->m_iCurMilk, 3000);
    EXPECT_EQ(truck->curStatus, AStatus::Move) << "full: off to the storage";

    // Farm 2 locked, farm 1 dry: 999 waits, 1000 leaves.
    truck->m_iLeaveMilk = 1000;
    // The limit itself is enough to leave: 1000 departs and 999 stays, so both sides of the
    // comparison are covered.
    for (int load : {999, 1000}) {
        SCOPED_TRACE(load);
        truck->m_iCurMilk = load;
        farm1->m_iCurMilk = 0;
        // False stands for no further farm to visit, so the load alone decides whether the truck
        // waits.
        truck->m_bIsSecondary = false;
        truck->curStatus = AStatus::Work;
        truck->m_eCurWork = MilkTruck::WorkStatus::LoadMilk;
        kit.harness().Step(10);
        EXPECT_EQ(truck->curStatus, load < 1000 ? AStatus::Work : AStatus::Move);
    }
    // Dry at farm 1 on the way to an open farm 2, with 800: it drives on.
    truck->m_iCurMilk = 800;
    // Now a second farm lies ahead, so 800 is below the leaving limit and the truck still must not
    // wait.
    truck->m_bIsSecondary = true;
    truck->curStatus = AStatus::Work;
    truck->m_eCurWork = MilkTruck::WorkStatus::LoadMilk;
    kit.harness().Step(2);
    EXPECT_EQ(truck->curStatus, AStatus::Move);
    // It moves but is still in its loading phase: the next stop is another farm and not the
    // storage.
    EXPECT_EQ(truck->m_eCurWork, MilkTruck::WorkStatus::LoadMilk);
    // The flag is used up by driving on, so a dry tank at the next farm is judged by the load
    // again.
    EXPECT_FALSE(truck->m_bIsSecondary);
}

TEST(NewFactoryTrucks, AfterTwoTripsTheTrucksTurnLazyAndTheAutomaticWakeUpWakesThemWithinATenthOfASecond) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    Office* office = Fleet();
    ASSERT_NE(office, nullptr);
    // Long enough for trucks to finish two trips. The count below only asks that some are lazy,
    // since they need not get there at the same moment.
    kit.RunMinutes(3.0);
    int lazy = 0;
    for (const eng::Ref<MilkTruck>& truck : office->lstMilkTrucks)
        if (truck && truck->IsUnlock() && truck->curStatus == AStatus::Lazy) ++lazy;
    EXPECT_GT(lazy, 0);
    // The switch and its unlock are separate settings, and both are set before the automatic
    // wake-up is expected to act.
    eng::PlayerPrefs::SetInt(SaveTags::MilkCarAuto(), 1);
    eng::PlayerPrefs::SetInt(SaveTags::MilkCarAutoUnlock(), 1);
    // A tenth of a second plus a little more than one frame, so the wake-up's interval has surely
    // passed.
    kit.RunSeconds(0.12);
    for (const eng::Ref<MilkTruck>& truck : office->lstMilkTrucks) {
        // Locked trucks take no part in the work, so their status says nothing about the wake-up.
        if (truck && truck->IsUnlock()) {
            EXPECT_NE(truck->curStatus, AStatus::Lazy);
        }
    }
}

TEST(NewFactoryOffice, UnitTwoOfTheTruckNumberShowsTwoOfFourTrucks) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    Office* office = Fleet();
    ASSERT_EQ(office->lstMilkTrucks.size(), 4u);
    // The first two trucks are switched on and the other two off, as a truck number of two asks
    // for.
    for (std::size_t i = 0; i < office->lstMilkTrucks.size(); ++i)
        office->lstMilkTrucks[i]->UpdateActive(i < 2, false);
    // Trucks 1 and 2 are the pair on either side of the limit, so a count that is off by one shows
    // up here.
    EXPECT_TRUE(office->lstMilkTrucks[1]->gameObject()->activeSelf());
    EXPECT_FALSE(office->lstMilkTrucks[2]->gameObject()->activeSelf());
}

// A balance in two parts: milk entering the farms must be found in the farms, in the trucks, in
// the cut or in the deliveries, and deliveries must be found in the storage or in what was mixed.
// The fixed seed makes the run repeatable.
TEST(NewFactoryMilk, SeededMilkFromTheCowsReachesTheStorageAndNothingIsLostOrMadeOnTheWay) {
    HeadFactoryKit kit({.scene = "PlayScene101", .seed = 7});
    kit.Build();
    // The storage before the mixing pools' first draw.
    const double storageStart =
        Good(kit, "milk.storage") + hfkit::AsNumber(kit.Figures().at("flow.milk.mixed")).value_or(0.0);
    kit.RunMinutes(4.0);
    const Counters figures = kit.Figures();
    // A figure missing from the map makes at() throw, so a renamed counter cannot pass as 0.
    auto figure = [&figures](const char* name) { return hfkit::AsNumber(figures.at(name)).value_or(0.0); };
    DairyFarmArea* farms = Farms();
    const double added =
        static_cast<double>(farms->GetMilkTank(1)->m_lAddedMilk + farms->GetMilkTank(2)->m_lAddedMilk);
    // Without milk added and delivered, both balances below would hold with nothing having moved.
    EXPECT_GT(added, 0.0);
    EXPECT_GT(figure("flow.milk.delivered"), 0.0);
    // Both farm tanks begin with kStartMilk, hence the factor of 2. The added total includes milk
    // that did not fit, so the cut has to come off again.
    EXPECT_DOUBLE_EQ(2.0 * MilkTank::kStartMilk + added - figure("flow.milk.cut"),
                     figure("goods.milk.farm1") + figure("goods.milk.farm2") + figure("goods.milk.trucks") +
                         figure("flow.milk.delivered"));
    EXPECT_DOUBLE_EQ(storageStart + figure("flow.milk.delivered") - figure("flow.milk.mixed"),
                     figure("goods.milk.storage"));
    // Every farm payment is one income of the farm.
    auto* farm1 = dynamic_cast<DairyFarm*>(farms->lstBuildings[0].get());
    // What one payment brings: the farm's single income times the current income ratio.
    const double once = farm1->OnceIncome() * MainMgr::Instance()->processIncomeRatio;
    const double paid = kit.Paid("dairy_tip", ResourcesType::Money);
    // Fatal, because the checks below divide by it.
    ASSERT_GT(once, 0.0);
    EXPECT_GT(paid, 0.0);
    // The total must be a whole multiple of one payment. The tolerance only absorbs float rounding
    // in the sum.
    EXPECT_NEAR(paid / once, std::round(paid / once), 1e-3);

    const Counters before = kit.Restart();
    // The storage is saved and must come back exactly as it was in the figures taken before the
    // restart.
    EXPECT_EQ(kit.Good("milk.storage"), hfkit::AsNumber(before.at("goods.milk.storage")));
    EXPECT_EQ(kit.Good("milk.farm1"), MilkTank::kStartMilk) << "the farm tanks start again at 1000, unsaved";
}

}  // namespace

namespace {

TEST(NewFactoryFarm, AKillRightAfterThePaidUnlockOfFarmTwoOrAnUpgradeKeepsBothPaidOnce) {
    HeadFactoryKit kit({.scene = "PlayScene101", .money = 5000.0f});
    kit.Build();
    auto* farm2 = dynamic_cast<DairyFarm*>(Farms()->lstBuildings[1].get());
    auto* farm1 = dynamic_cast<DairyFarm*>(Farms()->lstBuildings[0].get());
    ASSERT_FALSE(farm2->IsUnlock());
    MainMgr* main = MainMgr::Instance();
    // The purchase runs inside the payment's callback, which reports whether it succeeded. That
    // keeps the money and the unlock in one step, so a restart cannot fall between them.
    ASSERT_TRUE(main->PayFor(100.0f, ResourcesType::Money, "unlock", [farm2] {
        farm2->Unlock(farm2->buildingID);
        return true;
    }));
    // Selects the building whose unit is upgraded, since UpgradeUnit is given only the unit's data
    // id.
    BUpgradeCtrl::Instance()->OnClickBuilding(BAreaType::Dairy, farm1->buildingID);
    const int cowsData = farm1->GetDataId(BUnitType::CowNumber);
    const int before = BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, cowsData);
    ASSERT_TRUE(main->PayFor(10.0f, ResourcesType::Money, "upgrade",
                             [cowsData] { return BUpgradeCtrl::Instance()->UpgradeUnit(cowsData); }));
    // Taken after both payments, 100 and 10, as the mark to compare with after the restart.
    const float money = main->Money();

    // Without a save beforehand, only what the two payments stored themselves can come back.
    kit.Restart(hfkit::SaveFirst::No);
    // Looked up again, because the earlier pointer belongs to the scene before the restart.
    farm2 = dynamic_cast<DairyFarm*>(Farms()->lstBuildings[1].get());
    EXPECT_TRUE(farm2->IsUnlock());
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, cowsData), before + 1);
    // A second charge would leave less than this amount. More is allowed, since the farm can earn.
    EXPECT_GE(MainMgr::Instance()->Money(), money) << "paid once: the payment was saved with the purchase";
}

}  // namespace

namespace {

TEST(NewFactoryStorage, TheDeveloperPanelsMilkButtonPutsAThousandIntoTheStorage) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    auto* gm = eng::FindObjectOfType<UIGMPanel>(true);
    ASSERT_NE(gm, nullptr);
    MilkStorageTank* tank = Storage();
    // The tank takes only what fits, so the capacity is raised far enough for the whole thousand
    // to go in.
    tank->m_iMaxMilk = 100000;
    const int before = tank->m_iCurMilk;
    // Invokes the button's own click event, so the test also covers its connection to the storage.
    // No frame runs before the check, so nothing can draw milk in between.
    gm->btnAddMilk->onClick.Invoke();
    EXPECT_EQ(tank->m_iCurMilk, before + 1000);
}

}  // namespace
