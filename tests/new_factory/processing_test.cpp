// The New Factory's processing: a cycle's batch of milk, the bookings of lumps and case places, the porters'
// routes and hand-overs, the pools' handing over at an upgrade, the mixing workers, the goods shelf and the
// goods porter, and the real scene's milk becoming lumps in cases, seeded, across a kill and a restart.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/testing/harness.h"
#include "head_factory/curd/moju.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/curd/milk_porter.h"
#include "new_factory/curd/milk_processing.h"
#include "new_factory/curd/mixing_worker.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/packing/goods_shelf.h"

namespace {

using hfkit::Counters;
using hfkit::HeadFactoryKit;

// Must match the logged wording character for character. The tests expect this text to be absent,
// so a changed message would let those checks pass without testing anything.
const char* const kWrongPool = "搅拌池牛奶块数量出错，请检查!";
const char* const kFullCase = "运载箱已经满了，不允许继续添加牛奶块！！";

// A building with one pool, `cases` case places of 8 and exit and put-up points for two porters; no
// porters, so the test books by hand.
struct Bench {
    eng::testing::Harness h;
    MilkProcessing* building = nullptr;
    MilkMixingPool* pool = nullptr;

    // Leaves the building as if a batch had just been cut: every lump lies in the pool unbooked
    // and every case is empty. `cases` sets how many places there are, and `lumps` fills the pool.
    explicit Bench(int cases, int lumps) {
        building = h.Add<MilkProcessing>("Processing1");
        pool = h.Add<MilkMixingPool>("Pool", building->transform());
        // The position in each list is the porter's number, so porters 0 and 1 have points and
        // porter 2 has none. The trip test relies on that to get a refusal.
        for (int i = 0; i < 2; ++i) {
            building->lstOutPoint.emplace_back(h.Add<PathCell>("Exit", building->transform()));
            pool->lstPathPoints.emplace_back(h.Add<PathCell>("PutUp", pool->transform()));
        }
        for (int i = 0; i < cases; ++i) {
            // The model and both points are assigned before InitValue runs, so the case is fully
            // wired when it sets itself up.
            auto* place = h.Add<MilkTransportCase>("Case", building->transform());
            place->modle = h.CreateObject("Model", place->transform());
            place->porterPoint = h.Add<PathCell>("PorterPoint", place->transform());
            place->truckPoint = h.Add<PathCell>("TruckPoint", place->transform());
            place->InitValue();
            building->lstTransportCases.emplace_back(place);
        }
        building->m_cCurMixingPool = pool;
        pool->InitValue(building);
        // Written after InitValue so the test's figures stand whatever the set-up puts there.
        // Current and prepare start equal: a booking lowers m_iPrepareLump at once, while
        // m_iCurMilkLump falls at the pick-up.
        pool->m_iMaxMilkLump = lumps;
        pool->m_iCurMilkLump = lumps;
        pool->m_iPrepareLump = lumps;
    }
    // Books with porters 0 and 1 in turn until a request is refused; the lumps booked.
    std::vector<int> BookAll(int carry) {
        // The number of trips so far picks the porter, 0 then 1 then 0 again. The loop has no
        // limit of its own: it ends because each granted trip uses up free lumps and case room.
        // With 16 lumps, carry 2 and two cases, eight requests are granted and the ninth is
        // refused.
        std::vector<int> trips;
        PathCellList up;
        PathCellList down;
        for (int booked = 0;
             building->TryGetWorkPath(static_cast<int>(trips.size() % 2), carry, booked, up, down);)
            trips.push_back(booked);
        return trips;
    }
    // The index counts from 0 and is not checked, so it must be below the `cases` given to the
    // constructor.
    MilkTransportCase* Case(std::size_t i) const { return building->lstTransportCases[i].get(); }
};

int Sum(const std::vector<int>& values) {
    int total = 0;
    for (int v : values) total += v;
    return total;
}

TEST(MilkProcessing, BookingsTakeOnlyWhatIsUnbookedInThePoolAndInACaseAtItsPlace) {
    struct Row {
        const char* what;
        int cases;
        int lumps;
        bool hideCases;
        int trips;
        int booked;
        int leftInPool;
    };
    // Each row is limited by something different: the lumps, the room in the cases, the cases
    // being away, or an odd remainder. In the last row seven trips of 2 make 14 and the eighth
    // takes the single lump left, so 15 lumps still need eight trips.
    const Row rows[] = {
        {"16 lumps, carry 2, two cases of 8: eight trips", 2, 16, false, 8, 16, 0},
        {"two porters and one case stop at 8", 1, 16, false, 4, 8, 8},
        {"no case at its place books nothing", 2, 16, true, 0, 0, 16},
        {"15 lumps with carry 2: the last trip carries 1", 2, 15, false, 8, 15, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Bench bench(row.cases, row.lumps);
        // A place whose model is hidden counts as having no case. The third row therefore books
        // nothing although all 16 lumps are free and the places still exist.
        if (row.hideCases)
            for (const eng::Ref<MilkTransportCase>& place : bench.building->lstTransportCases)
                place->modle->SetActive(false);
        const std::vector<int> trips = bench.BookAll(2);
        EXPECT_EQ(static_cast<int>(trips.size()), row.trips);
        EXPECT_EQ(Sum(trips), row.booked);
        EXPECT_EQ(bench.pool->m_iPrepareLump, row.leftInPool);
        EXPECT_FALSE(bench.h.log().Contains(kWrongPool));
        // A booking has two sides, the lump leaving the pool's unbooked count and the place
        // reserved in a case. Adding up the cases shows that both moved by the same amount, also
        // on the trip that carries 1.
        int casesBooked = 0;
        for (const eng::Ref<MilkTransportCase>& place : bench.building->lstTransportCases)
            casesBooked += place->m_iCurPrepare;
        EXPECT_EQ(casesBooked, row.booked) << "a case place for every lump booked";
    }
}

TEST(MilkProcessing, ATripRunsFromThePorterExitPointAndNoPoolOrPointMeansNoTrip) {
    Bench bench(2, 16);
    PathCellList up;
    PathCellList down;
    int booked = 0;
    // Porter 1 is used, not 0, so that a lookup ignoring the porter's number would return the
    // wrong points and fail the checks below.
    ASSERT_TRUE(bench.building->TryGetWorkPath(1, 2, booked, up, down));
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].get(), bench.building->lstOutPoint[1].get());
    EXPECT_EQ(up[1].get(), bench.pool->lstPathPoints[1].get());
    // The way down also begins at the porter's exit point and ends at the first case, which is
    // still empty and has room.
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].get(), bench.building->lstOutPoint[1].get());
    EXPECT_EQ(down[1].get(), bench.Case(0)->porterPoint.get());
    EXPECT_FALSE(bench.building->TryGetWorkPath(2, 2, booked, up, down)) << "a third porter has no points";
    // 16 less the 2 of the granted trip. The refused third porter must not have booked anything on
    // the way to its refusal.
    EXPECT_EQ(bench.pool->m_iPrepareLump, 14);

    // The need is a whole batch, even with lumps still lying in the pool. It belongs to the
    // current pool and drops to 0 once that is cleared below.
    EXPECT_FLOAT_EQ(bench.building->GetNeedMilk(), 1000.0f);
    bench.building->m_cCurMixingPool = nullptr;
    EXPECT_FALSE(bench.building->TryGetWorkPath(0, 2, booked, up, down));
    // A refusal writes 0, so a caller that reuses the variable is not left with the count of an
    // earlier trip.
    EXPECT_EQ(booked, 0);
    EXPECT_FLOAT_EQ(bench.building->GetNeedMilk(), 0.0f);
    EXPECT_FALSE(bench.building->IsHasMilkLump());
}

TEST(MilkTransportCase, AHandOverIsClampedAFullCaseRefusesAndAForkliftTakesOrBringsACase) {
    Bench bench(1, 16);
    MilkTransportCase* place = bench.Case(0);
    // Set directly, without a booking, to bring the case one lump short of its 8. The hand-over of
    // 2 then makes 9 and has to be cut to 8.
    place->m_iCurLump = 7;
    place->porterPoint->InvokeEvent(std::any(2));
    EXPECT_EQ(place->m_iCurLump, 8) << "2 into 7 leaves 8";
    // Nothing fits any more: the count stays at 8 and the refusal is logged, which the clamped
    // hand-over before it is not checked for.
    place->porterPoint->InvokeEvent(std::any(2));
    EXPECT_EQ(place->m_iCurLump, 8);
    EXPECT_TRUE(bench.h.log().Contains(kFullCase));
    PathCell* point = nullptr;
    EXPECT_TRUE(bench.building->TryGetFullCasesPoint(point));
    EXPECT_EQ(point, place->truckPoint.get());
    // Gives the booked count something to clear. Were it to survive the case being taken away, the
    // next empty case would look fully booked and get no lumps.
    place->m_iCurPrepare = 8;
    // The truck point's event carries no value and works as a switch on the model: with a case
    // there it takes it away, with none there it brings an empty one. Taking it adds its 8 lumps
    // to m_lTakenAway and zeroes both counts.
    place->truckPoint->InvokeEvent();
    EXPECT_FALSE(place->modle->activeSelf());
    EXPECT_EQ(place->m_iCurLump, 0);
    EXPECT_EQ(place->m_iCurPrepare, 0);
    EXPECT_EQ(place->m_lTakenAway, 8);
    EXPECT_TRUE(bench.building->TryGetNullCasesPoint(point));
    // The reservation affects which points are offered, not what the event does: the forklift
    // holding the point can still put its case down, as the next event shows.
    place->truckPoint->isUsed = true;
    EXPECT_FALSE(bench.building->TryGetNullCasesPoint(point)) << "never a reserved point";
    place->truckPoint->InvokeEvent();
    EXPECT_TRUE(place->modle->activeSelf()) << "an empty case brought back";
}

TEST(MilkPorter, FromHomeItWalksToThePutUpPointAndAChainedTripBeginsAtTheExitPoint) {
    Bench bench(2, 16);
    bench.h.Build([&] {
        auto* porter = bench.h.Add<MilkPorter>("Porter", bench.building->transform());
        porter->startPoint = bench.h.Add<PathCell>("Home", porter->transform());
        bench.building->lstPorter = {porter};
        // Number 0 ties this porter to the first exit point and the first put-up point.
        porter->InitValue(bench.building, 0);
    });
    MilkPorter* porter = bench.building->lstPorter[0].get();
    // The points are set apart so that each leg takes several frames and StepUntil can catch the
    // porter in each status.
    bench.building->lstOutPoint[0]->SetPosition({0.0f, 0.0f, 2.0f});
    bench.pool->lstPathPoints[0]->SetPosition({0.0f, 0.0f, -2.0f});
    bench.Case(0)->porterPoint->SetPosition({0.0f, 0.0f, 4.0f});
    // Just short of the 0.5 s wait, so the porter must still be idle. The limit of 120 frames
    // below then leaves 2 s for the wait to end.
    bench.h.StepSeconds(0.45);
    EXPECT_EQ(porter->curStatus, AStatus::Idle) << "a milk porter waits 0.5 s";
    ASSERT_TRUE(bench.h.StepUntil([&] { return porter->m_eWorkStatus == RoutePorter::PWork::ToPutUp; }, 120));
    // The building hands out two points, exit and put-up. From home the porter drops the exit
    // point, since it has not just come out of the case side; the chained trip at the end keeps
    // both.
    ASSERT_EQ(porter->lstPutUpPath.size(), 1u);
    EXPECT_EQ(porter->lstPutUpPath[0].get(), bench.pool->lstPathPoints[0].get());
    ASSERT_TRUE(
        bench.h.StepUntil([&] { return porter->m_eWorkStatus == RoutePorter::PWork::ToPutDown; }, 3000));
    // The lumps leave the pool at the pick-up, not at the booking: 16 less 2 leaves 14, and the
    // same 2 are now in the porter's hands.
    EXPECT_EQ(porter->m_iInHands, 2);
    EXPECT_EQ(bench.pool->m_iCurMilkLump, 14);
    // Going to the put-up point a second time means that the first load was put down and a new
    // trip granted without a walk home.
    ASSERT_TRUE(
        bench.h.StepUntil([&] { return porter->m_eWorkStatus == RoutePorter::PWork::ToPutUp; }, 3000));
    EXPECT_EQ(bench.Case(0)->m_iCurLump, 2);
    EXPECT_EQ(porter->m_iInHands, 0);
    // Two points this time, with the exit point first: the porter comes from a case and has to
    // pass the exit to reach the pool.
    ASSERT_EQ(porter->lstPutUpPath.size(), 2u);
    EXPECT_EQ(porter->lstPutUpPath[0].get(), bench.building->lstOutPoint[0].get());
}

TEST(MilkMixingPool, AnUpgradeHandsTheNewPoolTheUnbookedLumpsOrTheWholeBatchOfACycleUnderWay) {
    struct Row {
        const char* what;
        bool processing;
        int lumps;
        int unbooked;
        int newPool;
        int oldPool;
    };
    // Outside a cycle only unbooked lumps move: of 10 lying, 6 go over and the 4 booked stay.
    // During a cycle the whole batch of 16 moves, whether or not its lumps have appeared. The last
    // row guards against counting them twice, which would give 32.
    const Row rows[] = {
        {"6 unbooked of 10 lying", false, 10, 6, 6, 4},
        {"mid-cycle, before the lumps appear", true, 0, 0, 16, 0},
        {"mid-cycle, after the lumps appear", true, 16, 16, 16, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Bench bench(2, 16);
        auto* next = bench.h.Add<MilkMixingPool>("Pool2", bench.building->transform());
        bench.pool->m_bIsProcessing = row.processing;
        bench.pool->m_iCurMilkLump = row.lumps;
        bench.pool->m_iPrepareLump = row.unbooked;
        // The argument is worked out before Unlock is entered, so the old pool has given up its
        // lumps before the new one takes them and no lump is in both.
        next->Unlock(bench.pool->GiveUpBatch(), bench.building);
        EXPECT_EQ(next->m_iCurMilkLump, row.newPool);
        EXPECT_EQ(next->m_iPrepareLump, row.newPool) << "all of it bookable";
        EXPECT_EQ(bench.pool->m_iCurMilkLump, row.oldPool) << "the booked ones wait for their porters";
        EXPECT_EQ(bench.pool->m_iPrepareLump, 0);
    }
}

TEST(MixingWorker, AWorkerThatArrivesAfterTheCuttingCallKeepsMixing) {
    eng::testing::Harness h;
    auto* worker = h.Add<MixingWorker>("Worker");
    worker->startPoint = h.Add<PathCell>("Home", worker->transform());
    worker->workPoint = h.Add<PathCell>("Work", worker->transform());
    // 3 units at speed 1 is a walk of about 3 s. The cutting call after 1 s therefore finds the
    // worker still on its way, and the 5 s after it are enough to arrive.
    worker->workPoint->transform()->SetLocalPosition({3.0f, 0.0f, 0.0f});
    worker->moveSpeed = 1.0f;
    worker->InitValue();
    worker->StartMixing();
    h.StepSeconds(1.0);
    worker->StartCutting();
    EXPECT_EQ(worker->curStatus, AStatus::Move);
    h.StepSeconds(5.0);
    EXPECT_EQ(worker->curStatus, AStatus::Work);
    EXPECT_EQ(worker->m_eWorkStatus, MixingWorker::WorkStatus::Mixing);
    // Waits on after the arrival to show that the missed cutting call is not kept and carried out
    // late.
    h.StepSeconds(5.0);
    EXPECT_EQ(worker->m_eWorkStatus, MixingWorker::WorkStatus::Mixing) << "until a later cycle's cutting";
}

TEST(GoodsShelf, PlacesFillGroupByGroupAndWhatDoesNotFitOrIsNotThereIsClamped) {
    eng::testing::Harness h;
    auto* shelf = h.Add<GoodsShelf>("Shelf");
    shelf->putDownGoods = h.Add<PathCell>("Down", shelf->transform());
    shelf->putUpGoods = h.Add<PathCell>("Up", shelf->transform());
    // Kept as one flat list in group order, so that the first 5 entries are the places that should
    // be filled: all of the first group and one of the second.
    std::vector<eng::GameObject*> places;
    for (int size : {4, 4, 2}) {
        eng::GameObject* group = h.CreateObject("Group", shelf->transform());
        for (int i = 0; i < size; ++i) places.push_back(h.CreateObject("Place", group->transform()));
        shelf->goodsGroups.emplace_back(group->transform());
    }
    shelf->InitValue(5);
    // 4 + 4 + 2 places. The smaller last group shows that the real places are counted; three
    // groups taken as 4 each would give 12.
    EXPECT_EQ(shelf->m_iMaxStorge, 10);
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i]->activeSelf(), i < 5) << "place " << i;
    shelf->m_iCurStorge = 9;
    shelf->putDownGoods->InvokeEvent(std::any(2));
    EXPECT_EQ(shelf->m_iCurStorge, 10) << "the second piece is lost";
    EXPECT_TRUE(shelf->IsFull());
    EXPECT_FALSE(shelf->IsEmpty(1));
    shelf->m_iCurStorge = 1;
    // Asks for 3 with 1 in stock: the count stops at 0 instead of going to -2, and the shortage is
    // logged.
    shelf->putUpGoods->InvokeEvent(std::any(3));
    EXPECT_EQ(shelf->m_iCurStorge, 0);
    EXPECT_TRUE(h.log().Contains("数据有问题！！"));
}

// A building that grants 3 per trip from A to B.
class GrantingBuilding : public BuildingBase {
public:
    eng::Ref<PathCell> from;
    eng::Ref<PathCell> to;
    // Counts refused requests too, so the test can tell when the porter first asked.
    int asked = 0;
    bool TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                              PathCellList& putDownPath) override {
        (void)tag, (void)workValue;
        // One trip is granted and later requests are refused with the outputs untouched. That
        // sends the porter home and keeps the list of hand-overs to a single trip.
        if (++asked > 1) return false;
        curValue = 3;
        putUpPath = {from};
        putDownPath = {to};
        return true;
    }
};

TEST(GoodsPorter, AGrantOf3ShowsThreePiecesAndHandsOver3AtBothPoints) {
    eng::testing::Harness h;
    auto* building = h.Add<GrantingBuilding>("Building");
    building->from = h.Add<PathCell>("From");
    building->to = h.Add<PathCell>("To");
    building->from->SetPosition({1.0f, 0.0f, 0.0f});
    building->to->SetPosition({-1.0f, 0.0f, 0.0f});
    std::vector<int> handed;
    // Both points report into one list, in the order of the visits. any_cast throws if the value
    // handed over is not an int, so the type is checked along with the number.
    for (PathCell* cell : {building->from.get(), building->to.get()})
        cell->AddPathEvent(cell, [&handed](const std::any& v) { handed.push_back(std::any_cast<int>(v)); });
    GoodsPorter* porter = nullptr;
    std::vector<eng::GameObject*> pieces;
    h.Build([&] {
        porter = h.Add<GoodsPorter>("Porter");
        porter->startPoint = h.Add<PathCell>("Home", porter->transform());
        eng::GameObject* hands = h.CreateObject("Hands", porter->transform());
        // One piece more than the grant of 3, so that showing every piece would fail the check.
        for (int i = 0; i < 4; ++i) pieces.push_back(h.CreateObject("Piece", hands->transform()));
        porter->handLumps = hands;
        porter->InitValue(building, 1);
    });
    EXPECT_EQ(porter->m_iCarryCount, 1);
    h.Step(2);
    EXPECT_EQ(building->asked, 1) << "a goods porter asks at once";
    // The pieces shown follow the granted 3 and not the carry count of 1 that the porter was
    // initialised with.
    for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->activeSelf(), i < 3);
    h.StepSeconds(10.0);
    EXPECT_EQ(handed, (std::vector<int>{3, 3}));
    EXPECT_EQ(porter->curStatus, AStatus::Idle) << "home again";
}

TEST(MilkProcessing, TheIncomeEstimateTakes54SecondsBelowSpeed100And054TimesTheSpeedAbove) {
    // EXPECT_FLOAT_EQ allows 4 units in the last place, and 54.000004 is one such step above 54,
    // so speeds 50 and 100 are held to practically the same time. At 200 it is 0.54 x 200 = 108.
    EXPECT_FLOAT_EQ(moju::CycleSeconds(50.0f), 54.000004f);
    EXPECT_FLOAT_EQ(moju::CycleSeconds(100.0f), 54.0f);
    EXPECT_FLOAT_EQ(moju::CycleSeconds(200.0f), 108.0f);
}

// ---- the real scene ----

MilkProcessing* Processing(int n) {
    // `n` counts from 1 and must name a building in the list, as the index is not checked. The
    // result is null without the area or if the building there is of another type.
    auto* area = MainMgr::Instance()->GetBArea<MilkProcessingArea>(BAreaType::Processing);
    return area ? dynamic_cast<MilkProcessing*>(area->lstBuildings[static_cast<std::size_t>(n - 1)].get())
                : nullptr;
}

MilkStorageTank* StorageTank() {
    auto* area = MainMgr::Instance()->GetBArea<MilkStorageArea>(BAreaType::Storage);
    return area ? area->GetMilkStorageTank() : nullptr;
}

double Figure(const Counters& figures, const char* name) {
    // A figure that is not a number becomes -1, which cannot be mistaken for a real count of 0.
    return hfkit::AsNumber(figures.at(name)).value_or(-1.0);
}

// The kit's first second already started a cycle on the 1000 milk the storage starts with.
TEST(NewFactoryProcessing, ThePoolWaitsForItsLastPickUpAndACycleStartsOnlyOnAWholeBatch) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    // With the trucks off, the tank changes only through this test's writes and the cycles' draws.
    // A delivery would otherwise lift the 999 below to a whole batch.
    eng::GameObject::Find("MilkTrucks")->SetActive(false);
    MilkProcessing* building = Processing(1);
    ASSERT_NE(building, nullptr);
    MilkMixingPool* pool = building->m_cCurMixingPool.get();
    ASSERT_NE(pool, nullptr);
    MilkStorageTank* tank = StorageTank();
    ASSERT_EQ(pool->m_lCycles, 1);
    // Enough for five batches, so milk cannot be what holds the second cycle back.
    tank->m_iCurMilk = 5000;
    eng::testing::Harness& h = kit.harness();
    // Two lumps lying and none unbooked is the moment before the last pick-up: seven trips of 2
    // have taken 14 of the 16 and the eighth is booked.
    ASSERT_TRUE(
        h.StepUntil([&] { return pool->m_iCurMilkLump == 2 && pool->m_iPrepareLump == 0; }, 60 * 300));
    EXPECT_EQ(pool->m_lCycles, 1) << "the last two lumps are still lying";
    ASSERT_TRUE(h.StepUntil([&] { return pool->m_lCycles == 2; }, 60 * 30));
    EXPECT_EQ(pool->m_iCurMilkLump, 0) << "the next cycle waited for the eighth pick-up";
    int cased = 0;
    for (const eng::Ref<MilkTransportCase>& place : building->lstTransportCases)
        cased += place->m_iCurPrepare;
    EXPECT_EQ(cased, 16) << "two cases of 8 booked in eight trips";

    // Forklifts take the full cases and bring empty ones; the second batch goes into them.
    tank->m_iCurMilk = 999;
    ASSERT_TRUE(h.StepUntil([&] { return building->lstTransportCases[1]->IsFull(); }, 60 * 120));
    for (const eng::Ref<MilkTransportCase>& place : building->lstTransportCases) {
        // The first event takes the full case away and the second brings an empty one. Without the
        // swap the second batch would find no room, since both cases are booked to their 8.
        place->truckPoint->InvokeEvent();
        place->truckPoint->InvokeEvent();
    }
    ASSERT_TRUE(h.StepUntil([&] { return pool->m_iCurMilkLump == 0 && !pool->m_bIsProcessing; }, 60 * 300));
    kit.RunSeconds(2.0);
    EXPECT_EQ(pool->m_lCycles, 2) << "999 never starts a cycle";
    // Exactly one batch: the limit includes 1000 itself, and the draw takes all of it.
    tank->m_iCurMilk = 1000;
    kit.RunSeconds(0.5);
    EXPECT_EQ(pool->m_lCycles, 3);
    EXPECT_EQ(tank->m_iCurMilk, 0);
    EXPECT_FALSE(h.log().Contains(kWrongPool));
    EXPECT_FALSE(h.log().Contains(kFullCase));
}

TEST(NewFactoryProcessing, WithoutStartWorkerOnlyTheFirstWorkerOperatesAndNoneWalks) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    MilkMixingPool* pool = Processing(1)->m_cCurMixingPool.get();
    pool->isStartWorker = false;
    // Positions are compared for exact equality later, so even one short step by a worker would
    // show. The first worker must reach the Work status while still standing on its home spot.
    std::vector<eng::Vector3> homes;
    for (const eng::Ref<MixingWorker>& worker : pool->lstWorkers)
        homes.push_back(worker->transform()->position());
    ASSERT_TRUE(kit.harness().StepUntil([&] { return pool->m_bIsProcessing; }, 120));
    kit.RunSeconds(14.0);
    EXPECT_EQ(pool->lstWorkers[0]->curStatus, AStatus::Work);
    for (std::size_t i = 0; i < homes.size(); ++i)
        EXPECT_EQ(pool->lstWorkers[i]->transform()->position(), homes[i]) << "worker " << i;
}

TEST(NewFactoryProcessing, SeededMilkBecomesLumpsInCasesAndEveryCycleIsPaidOnceAcrossAKillAndARestart) {
    HeadFactoryKit kit({.scene = "PlayScene101", .seed = 7});
    kit.Build();
    MilkMixingPool* pool = Processing(1)->m_cCurMixingPool.get();
    StorageTank()->m_iCurMilk = 5000;
    ASSERT_TRUE(kit.harness().StepUntil([&] { return pool->m_lCycles == 2; }, 60 * 300));
    // A kill right after the draw: the pay and the drawn milk are both on the device, once.
    const double money = MainMgr::Instance()->Money();
    const int milk = StorageTank()->m_iCurMilk;
    EXPECT_EQ(milk, 4000);
    kit.Restart(hfkit::SaveFirst::No);
    // The start's first second began a new cycle on the pools, which start empty.
    const Counters started = kit.Figures();
    EXPECT_EQ(Figure(started, "flow.cycles.mixing"), 1.0);
    // 4000 less the new cycle's 1000 is 3000. Had the draw been lost in the kill, the tank would
    // have come back with 5000 and would now show 4000.
    EXPECT_EQ(StorageTank()->m_iCurMilk, milk - 1000) << "the milk drawn before the kill stays drawn";
    EXPECT_NEAR(
        MainMgr::Instance()->Money() - money,
        kit.Paid("processing_tip", ResourcesType::Money) + kit.Paid("dairy_tip", ResourcesType::Money), 1e-3)
        << "the cycle paid before the kill is not paid again";
    EXPECT_NEAR(kit.Paid("processing_tip", ResourcesType::Money), Figure(started, "flow.money.mixing"), 1e-3);

    kit.RunMinutes(4.0);
    const Counters figures = kit.Figures();
    const double cycles = Figure(figures, "flow.cycles.mixing");
    EXPECT_GT(cycles, 0.0);
    const double delivered = Figure(figures, "flow.milk.delivered");
    // What the tank held at the restart, plus deliveries, less what is left, must have gone into
    // cycles. With 4000, no delivery and one cycle, 3000 is left and 1000 was used. `milk` is the
    // right start because the cycle count begins anew with the session.
    EXPECT_DOUBLE_EQ(milk + delivered - Figure(figures, "goods.milk.storage"), 1000.0 * cycles);
    EXPECT_DOUBLE_EQ(Figure(figures, "flow.milk.mixed"), 1000.0 * cycles);
    // Each cycle yields 16 lumps, and each lump is in a pool, in a porter's hands, in a case or
    // shipped. A lump lost or doubled at a hand-over breaks the sum.
    EXPECT_DOUBLE_EQ(16.0 * cycles,
                     Figure(figures, "goods.curd.pools") + Figure(figures, "goods.curd.porters") +
                         Figure(figures, "goods.curd.cases") + Figure(figures, "flow.lumps.shipped"));
    const double once = Processing(1)->CycleIncome();
    // A zero income would make both the expected sum and the tolerance below 0, and the check
    // would say nothing about payments.
    ASSERT_GT(once, 0.0);
    EXPECT_NEAR(Figure(figures, "flow.money.mixing"), once * cycles, 1e-3 * once * cycles)
        << "one payment of unit 201 x the ratio x (1 + the manager's buff) per cycle";
    EXPECT_FALSE(kit.harness().log().Contains(kWrongPool));
    EXPECT_FALSE(kit.harness().log().Contains(kFullCase));

    // Unlike the kill above, this restart is not told to skip the save. It returns the figures of
    // the session that ended, to compare with the new one.
    const Counters before = kit.Restart();
    const Counters again = kit.Figures();
    EXPECT_EQ(Figure(again, "goods.milk.storage"),
              Figure(before, "goods.milk.storage") - 1000.0 * Figure(again, "flow.cycles.mixing"))
        << "the storage keeps its milk; pools and cases start empty and draw anew";
    EXPECT_EQ(Figure(again, "goods.curd.cases"), 0.0);
}

}  // namespace
