// The New Factory's cheese line by its parts: the cheese forklifts' hand-over timing and reservations, the
// packed cheese store's counts, capacity and grid, the packing building's porter trips and the packing
// machine's cut and box, and the older packing area's camera views.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "economy/b_area_base.h"
#include "economy/economy_fixture.h"
#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/nav/path_curve.h"
#include "engine/ui/text.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "new_factory/packing/cheese_packing.h"
#include "new_factory/packing/goods_shelf.h"
#include "new_factory/packing/packed_cheeses.h"
#include "new_factory/packing/packing_area.h"
#include "new_factory/packing/packing_machine.h"
#include "new_factory/ripening/cheese_fork_lift.h"
#include "new_factory/truck_path.h"
#include "screens/upgrade_panel.h"

namespace {

// An area that offers its first free point to forklifts while it is `open`, counting the questions.
template <BAreaType Type>
class PointArea : public BAreaBase, public ITruckLoadPath, public ITruckUpLoadPath {
public:
    // Offered before the spare. A null or used point is skipped, so a test may set just one of
    // them.
    eng::Ref<PathCell> point;
    eng::Ref<PathCell> spare;
    bool open = true;
    // Counts refused questions as well, and adds loading and unloading questions together.
    int asked = 0;

    // The type comes from the template argument, so one class can stand in for both the loading
    // and the unloading area.
    BAreaType GetAreaType() override { return Type; }
    bool TryGetLoadPoint(int load, PathCell*& target) override { return Offer(load, target); }
    bool TryGetUpLoadPoint(int upload, PathCell*& target) override { return Offer(upload, target); }

private:
    // Offers a point without reserving it: isUsed is left to the forklift that accepts. If the
    // forklift did not mark it, the next one asking would get the same point. On false the target
    // is left as it was.
    bool Offer(int count, PathCell*& target) {
        (void)count;
        // Counted before the open check, so a closed area still shows that it was asked.
        ++asked;
        if (!open) return false;
        for (PathCell* cell : {point.get(), spare.get()})
            if (cell && !cell->isUsed) {
                target = cell;
                return true;
            }
        return false;
    }
};
using Loading = PointArea<BAreaType::FinishingDie>;
using Unloading = PointArea<BAreaType::Ripening>;

// A yard with two forklifts between one loading and one unloading area. The constructor wires
// everything, starts the world, initialises the forklifts and then listens at the main loading
// point.
struct Yard {
    Yard() : world(101, false) {
        eng::testing::Harness& h = world.harness;
        load = h.Add<Loading>("Loading");
        unload = h.Add<Unloading>("Unloading");
        load->point = h.Add<PathCell>("LoadPoint");
        unload->point = h.Add<PathCell>("UnloadPoint");
        // Two loading points, one unloading point: only the unloading point keeps a second forklift back.
        load->spare = h.Add<PathCell>("SpareLoadPoint");
        for (int i = 0; i < 2; ++i) {
            auto* forklift = h.Add<CheeseForkLift>("CheeseForkLift" + std::to_string(i));
            forklift->startPoint = h.Add<PathCell>("Home", forklift->transform());
            // These types must match the areas created above, because the forklift is given an
            // area type and not the area object.
            forklift->loadArea = BAreaType::FinishingDie;
            forklift->uploadArea = BAreaType::Ripening;
            forklifts.push_back(forklift);
        }
        world.Start();
        // Runs after the world has started, when the objects it may look up are in place.
        for (CheeseForkLift* forklift : forklifts) forklift->InitValue();
        // The pointer form of any_cast gives null for another payload, so only events carrying an
        // int are recorded as pieces. The handler captures this, so a Yard must not be copied or
        // moved while it is in use.
        load->point->AddPathEvent(load, [this](const std::any& v) {
            if (std::any_cast<int>(&v)) loadTimes.push_back(static_cast<double>(eng::Time::time()));
        });
    }

    // Declared first and so destroyed last. The pointers below refer to objects in its harness and
    // own nothing.
    economy_test::World world;
    Loading* load = nullptr;
    Unloading* unload = nullptr;
    std::vector<CheeseForkLift*> forklifts;
    std::vector<double> loadTimes;
};

TEST(CheeseForkLift,
     LoadsFourPiecesHalfASecondApartAndFreesThePointAfterTheLastAndOnlyOneTakesAnUnloadPoint) {
    Yard yard;
    // Every point stands where the forklifts are: each leg arrives at once.
    double freed = -1.0;
    const double start = static_cast<double>(eng::Time::time());
    int working = -1;
    // Steps one frame at a time so that the moment the point is freed is known to a frame.
    while (static_cast<double>(eng::Time::time()) < start + 5.0) {
        yard.world.harness.Step(1);
        // The point is also free before the trip begins, so its release counts only once a first
        // piece has been loaded.
        if (!yard.loadTimes.empty() && freed < 0.0 && !yard.load->point->isUsed)
            freed = static_cast<double>(eng::Time::time());
    }
    // Exactly four in 5 s also means that no second load began at this point.
    ASSERT_EQ(yard.loadTimes.size(), 4u);
    // With 0.5 s between pieces the fourth comes 1.5 s after the first, so the point stays taken
    // for about 1.0 s more before the release checked below.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(yard.loadTimes[i] - yard.loadTimes[i - 1], 0.5, 0.02) << i;
    // 0.35 s before the first piece, 2.85 s at the point in all.
    EXPECT_NEAR(freed - yard.loadTimes[0], 2.5, 0.05);
    // The first is unloading now; the second was not given the point it holds.
    working = 0;
    // Counts the forklifts that have loaded anything. The spare loading point was free all along,
    // so the loading side cannot be what held the second one back.
    for (const CheeseForkLift* forklift : yard.forklifts) working += forklift->m_lLoaded > 0 ? 1 : 0;
    EXPECT_EQ(working, 1) << "the unloading point was taken with the trip, so the second forklift waits";
    EXPECT_TRUE(yard.unload->point->isUsed);
}

TEST(CheeseForkLift, AFullUnloadingAreaEndsTheSearchWithoutAskingTheLoadingArea) {
    Yard yard;
    // Closed before the first step, so no forklift gets an unloading point.
    yard.unload->open = false;
    yard.world.harness.StepSeconds(2.0);
    // Shows that a search took place; without it the zero for the loading area could simply mean
    // that nobody looked.
    EXPECT_GT(yard.unload->asked, 0);
    EXPECT_EQ(yard.load->asked, 0);
    EXPECT_TRUE(yard.loadTimes.empty());
    // A search that ends early must leave no reservation behind, or the point would be lost to
    // later trips.
    EXPECT_FALSE(yard.load->point->isUsed);
}

// ---- the box store ----

struct StoreBench {
    // Builds a store with one put-down point and two pick-up points, wired before the world
    // starts.
    StoreBench() : world(101, false) {
        eng::testing::Harness& h = world.harness;
        store = h.Add<PackedCheeses>("PackedCheeses");
        store->txtShow = h.Add<eng::Text>("Label", store->transform());
        store->lstPutDownPoints = {h.Add<PathCell>("PutDown", store->transform())};
        store->lstPutUpPoints = {h.Add<PathCell>("PutUp0", store->transform()),
                                 h.Add<PathCell>("PutUp1", store->transform())};
        world.Start();
        store->InitValue(0);
        // The base is set after InitValue, and the maximum is then derived from it again. The
        // tests rely on the resulting 56, as in the label "12/56".
        store->m_iBaseMax = 56;
        store->UpdateStorageMax();
    }
    // Raises the event of the point with a box count, which drives the store without a real
    // porter.
    void Put(int n) { store->lstPutDownPoints[0]->InvokeEvent(std::any(n)); }
    // Uses the second pick-up point, so the store has to listen to more than the first.
    void Take(int n) { store->lstPutUpPoints[1]->InvokeEvent(std::any(n)); }

    economy_test::World world;
    PackedCheeses* store = nullptr;
};

TEST(PackedCheeses, APickupLowersTheFreeCountOnlyToTheCountSoOtherPorterKeepTheirBoxes) {
    StoreBench bench;
    PackedCheeses* store = bench.store;
    bench.Put(12);
    EXPECT_EQ(store->txtShow->text(), "12/56");
    bench.Take(2);
    // Sets up porters on their way by hand: of the 10 boxes, 3 are free and 7 are promised.
    store->m_iPrepareStorage = 3;
    store->m_iCurStorage = 10;
    bench.Put(5);
    // A put-down raises both numbers by the same amount: 10 + 5 = 15 in the store and 3 + 5 = 8
    // free.
    EXPECT_EQ(store->m_iCurStorage, 15);
    EXPECT_EQ(store->m_iPrepareStorage, 8);
    // The porter picking up 2 had reserved them: 13 boxes, still 8 free for the others.
    bench.Take(2);
    EXPECT_EQ(store->m_iCurStorage, 13);
    EXPECT_EQ(store->m_iPrepareStorage, 8);
    // The saved value follows the count. The default of -1 tells a key that was not written from a
    // stored number.
    EXPECT_EQ(DataMgr::GetInt(SaveTags::StorageCheeseBox(), -1), 13);

    // A put-down past the capacity loses what does not fit; a pickup of more than there is leaves 0.
    bench.Put(100);
    // 13 + 100 is cut to the capacity of 56, and the free count stops at the same limit.
    EXPECT_EQ(store->m_iCurStorage, 56);
    EXPECT_EQ(store->m_iPrepareStorage, 56);
    bench.Take(70);
    EXPECT_EQ(store->m_iCurStorage, 0);
    // The free count may not exceed the count, so it drops to 0 together with it.
    EXPECT_EQ(store->m_iPrepareStorage, 0);

    // Starts at -1 so that the value written by a refused request can be seen.
    int cur = -1;
    EXPECT_FALSE(store->CanUse(5, cur));
    EXPECT_EQ(cur, 1) << "nothing free: 1 and false";
    bench.Put(3);
    // Asking for more than is free still succeeds: 5 are wanted, 3 are free, and cur reports the 3
    // that can be had.
    EXPECT_TRUE(store->CanUse(5, cur));
    EXPECT_EQ(cur, 3);
    // Reserving lowers the free count alone, 3 - 2 = 1; the boxes stay in the store until the
    // pick-up event.
    store->ReduceCheeseBoxPre(2);
    EXPECT_EQ(store->m_iPrepareStorage, 1);
}

TEST(PackedCheeses, CapacityTruncatesTheBuffsRaiseAndTheGridGrowsLayerByLayer) {
    // 56 * 1.25 is exactly 70, while 56 * 1.3 = 72.8 loses its fraction and becomes 72 rather than
    // 73.
    EXPECT_EQ(PackedCheeses::Capacity(56, 0.25f), 70);
    EXPECT_EQ(PackedCheeses::Capacity(56, 0.3f), 72);
    EXPECT_EQ(PackedCheeses::Capacity(56, 0.0f), 56);
    StoreBench bench;
    const eng::Vector3 first = bench.store->GridPosition(0);
    // 0.7 * -5.5 = -3.85. The first box stands left of the centre by five and a half column steps,
    // which centres a row of twelve.
    EXPECT_NEAR(first.x, 0.7f * -5.5f, 1e-4f);
    EXPECT_NEAR(first.z, -0.4f, 1e-4f);
    // Box 24 starts the second layer at row 0, column 0.
    const eng::Vector3 box24 = bench.store->GridPosition(24);
    EXPECT_NEAR(box24.x, first.x, 1e-4f);
    // A layer holds 24 boxes, indices 0 to 23. The next box returns to the x and z of box 0 and
    // differs by the layer height of 0.66.
    EXPECT_NEAR(box24.y, 0.66f, 1e-4f);
    EXPECT_NEAR(box24.z, first.z, 1e-4f);
}

// ---- the packing building and its machine ----

constexpr const char* kPiece = "Test/PackingPiece";

// A small packing building: a shelf with 8 pieces, a machine with two paths and a box of four, and
// a store for 10 boxes. The references are wired before the world starts and the starting values
// are set after it.
struct Line {
    Line() : world(101, false) {
        // Registered before the machine is built, since the machine takes its piece template by
        // this name further down.
        eng::Templates::Register(kPiece, [] {
            eng::GameObject* go = eng::GameObject::Create("CheeseItem");
            go->AddComponent<CheeseItem>();
            return go;
        });
        eng::testing::Harness& h = world.harness;
        store = h.Add<PackedCheeses>("PackedCheeses");
        store->lstPutDownPoints = {h.Add<PathCell>("StoreDrop", store->transform())};
        building = h.Add<CheesePacking>("CheesePacking");
        shelf = h.Add<GoodsShelf>("Shelf", building->transform());
        eng::GameObject* places = h.CreateObject("Places", shelf->transform());
        for (int i = 0; i < 16; ++i) h.CreateObject("Place", places->transform());
        shelf->goodsGroups = {places->transform()};
        shelf->putDownGoods = h.Add<PathCell>("ShelfDown", shelf->transform());
        shelf->putUpGoods = h.Add<PathCell>("ShelfUp", shelf->transform());
        machine = h.Add<PackingMachine>("Machine", building->transform());
        machine->putDownPoint = h.Add<PathCell>("MachineDown", machine->transform());
        machine->putUpPoint = h.Add<PathCell>("MachineUp", machine->transform());
        machine->cheeseItemTemplate = eng::Templates::Find(kPiece);
        eng::GameObject* box = h.CreateObject("Box", machine->transform());
        eng::GameObject* inBox = h.CreateObject("Cheeses", box->transform());
        // Four children, one for each piece that fits into the box; the fourth put-down is the one
        // that closes it.
        for (int i = 0; i < 4; ++i) h.CreateObject("Piece", inBox->transform());
        machine->boxCheeses = inBox->transform();
        // Two parallel paths, 20 units long and one unit apart in z. The start and end points are
        // created before the path component is added to their parent.
        for (int p = 0; p < 2; ++p) {
            eng::GameObject* path = h.CreateObject("Path" + std::to_string(p), machine->transform());
            h.CreateObject("Start", path->transform())->transform()->SetPosition({0.0f, 0.0f, float(p)});
            h.CreateObject("End", path->transform())->transform()->SetPosition({20.0f, 0.0f, float(p)});
            machine->lstPaths.emplace_back(path->AddComponent<eng::PolylinePath>());
        }
        building->cheeseShelf = shelf;
        building->packingMachine = machine;
        building->cheeseStorage = store;
        world.Start();
        // Sets the capacity directly, so a test can fill the store by writing 10 into its count.
        store->m_iMaxStorage = 10;
        shelf->InitValue(8);
        // The machine is handed its building, through which it can learn whether the store has
        // room.
        machine->InitValue(building);
    }
    // Clears both lists first, so after a successful question they hold the points of that trip
    // alone. The amount reported in cur is dropped.
    bool Ask(int tag, int carry) {
        int cur = 0;
        up.clear();
        down.clear();
        return building->TryGetPorterWorkPath(tag, carry, cur, up, down);
    }

    economy_test::World world;
    PackedCheeses* store = nullptr;
    CheesePacking* building = nullptr;
    GoodsShelf* shelf = nullptr;
    PackingMachine* machine = nullptr;
    PathCellList up;
    PathCellList down;
};

TEST(CheesePacking, PortersAreSentOnlyWithRoomInTheStoreAndTheBoxPorterTakesItsWholeCarry) {
    Line line;
    // Tag 1 carries pieces from the shelf to the machine. Its 4 are covered by the 8 on the shelf,
    // and the store is still empty.
    ASSERT_TRUE(line.Ask(1, 4));
    EXPECT_EQ(line.up.front().get(), line.shelf->putUpGoods.get());
    EXPECT_EQ(line.down.front().get(), line.machine->putDownPoint.get());
    EXPECT_FALSE(line.Ask(3, 1)) << "only tags 1 and 2 have trips";

    // A box porter of 2 waits while one box is finished, and then takes both.
    line.machine->m_iCurStorage = 1;
    EXPECT_FALSE(line.Ask(2, 2));
    line.machine->m_iCurStorage = 2;
    // Tag 2 carries finished boxes from the machine to the store's first put-down point.
    ASSERT_TRUE(line.Ask(2, 2));
    EXPECT_EQ(line.down.front().get(), line.store->GetPutDownPoint(0));
    // The event with 2 takes both boxes off the machine and adds them to the total taken, which
    // the piece and box accounts depend on.
    line.machine->putUpPoint->InvokeEvent(std::any(2));
    EXPECT_EQ(line.machine->m_iCurStorage, 0);
    EXPECT_EQ(line.machine->m_lBoxesTaken, 2);

    // A full store sends no cheese porter, whatever waits on the shelf.
    line.store->m_iCurStorage = 10;
    // The building stops at 10 of 10, and the refusal below comes from the store even though the
    // shelf still has its 8 pieces.
    EXPECT_TRUE(line.building->IsStopMachine());
    EXPECT_FALSE(line.Ask(1, 4));
    line.machine->m_iCurStorage = 1;
    // With a finished box waiting and nowhere to take it, the machine stops as well.
    EXPECT_TRUE(line.machine->IsStopMachine());
}

TEST(PackingMachine, ACutPutsSixPiecesOnAlternatePathsAndTheFourthPieceIntoTheBoxClosesIt) {
    Line line;
    PackingMachine* machine = line.machine;
    // Starts a cut directly, without a porter's drop, so the result depends on the machine alone.
    machine->StartCheeseItems();
    ASSERT_EQ(machine->lstAllCheeseItems.size(), 6u) << "the pool was empty: six pieces made";
    // Even indices take the first path and odd ones the second, so neighbouring pieces do not
    // share a path.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(machine->lstAllCheeseItems[i]->pathCreator.get(), machine->lstPaths[i % 2].get()) << i;
    EXPECT_EQ(machine->PiecesOnConveyor(), 6);
    EXPECT_EQ(machine->m_lPiecesCut, 6);
    // Piece i waits i units at 1.5 units a second before it enters its path.
    line.world.harness.StepSeconds(1.0);
    // After 1.0 s the wait covers 1.5 units. Piece 1 needed 1 unit, or 0.67 s, and moves; piece 2
    // needs 2 units, or 1.33 s, and still waits.
    EXPECT_TRUE(machine->lstAllCheeseItems[1]->m_bIsCanMove);
    EXPECT_FALSE(machine->lstAllCheeseItems[2]->m_bIsCanMove);

    // Places five pieces at the end of the line by hand, so the arm can be tried without waiting
    // for the conveyor. Four are taken below, which leaves the 1 checked at the end.
    machine->m_iCurMiniCheese = 5;
    for (int i = 0; i < 3; ++i) {
        // The arm must pick a piece up before it can put one down, so the two calls go in pairs.
        machine->PutUpCheese();
        machine->PutDownCheeseInBox();
    }
    EXPECT_FALSE(machine->m_bIsPackageBox);
    // A put-down without a piece in the arm puts nothing into the box.
    machine->PutDownCheeseInBox();
    // The count stays at 3. If an empty arm counted, the box would close with a piece too few and
    // the piece balance would break.
    EXPECT_EQ(machine->m_iInBoxCheese, 3);
    machine->PutUpCheese();
    machine->PutDownCheeseInBox();
    // The fourth piece starts the packaging at once, but the box is emptied and counted as
    // finished only after the time stepped below.
    EXPECT_TRUE(machine->m_bIsPackageBox);
    line.world.harness.StepSeconds(0.5);
    EXPECT_EQ(machine->m_iInBoxCheese, 0);
    EXPECT_EQ(machine->m_iCurStorage, 1);
    EXPECT_EQ(machine->m_lBoxesClosed, 1);
    EXPECT_EQ(machine->m_iCurMiniCheese, 1);
}

// ---- the older packing area ----

TEST(PackingArea, LooksAtTheFirstBuildingFromFurtherOutAndLowersTheGuideHandForTheLinesRoomsAndStore) {
    economy_test::World world(101, false);
    eng::testing::Harness& h = world.harness;
    // The guide writes its task and hand position to this panel, so the panel has to exist before
    // the area is asked.
    auto* panel = h.Add<UpgradePanel>("UpgradePanel");
    auto* area = h.Add<PackingArea>("PackingArea");
    auto* first = h.Add<economy_test::ProbeBuilding>("First", area->transform());
    first->cameraCenter = h.CreateObject("Centre", first->transform())->transform();
    first->cameraCenter->SetPosition({10.0f, 0.0f, 20.0f});
    auto* second = h.Add<economy_test::ProbeBuilding>("Second", area->transform());
    // The order matters: the first entry gives the view. The second has no camera centre of its
    // own and must not be needed.
    area->lstBuildings = {first, second};
    world.Start();
    EXPECT_EQ(area->GetAreaType(), BAreaType::Packing);
    // The first building's own view: its centre + (7, 0, -7) at size 20.
    const eng::Vector3 further(12.0f, 0.0f, 18.0f);

    eng::Vector3 view;
    float size = 0.0f;
    // Index 2 lies past the two buildings, yet the call succeeds, because the view is taken from
    // the first one.
    EXPECT_TRUE(area->TryGetUpgradePos(2, view, size)) << "whichever building is named";
    // The first building's view is (10 + 7, 0, 20 - 7) = (17, 0, 13), and the area moves it by
    // (-5, 0, 5) to (12, 0, 18). The size stays at 20.
    EXPECT_EQ(view, further);
    EXPECT_EQ(size, 20.0f);

    struct Case {
        MCType task;
        float handY;
    };
    // Three tasks have a hand height of their own, and the fourth shows that another task leaves
    // it at 0.
    for (const Case& c :
         {Case{MCType::UnlockPackingSlice, 270.0f}, Case{MCType::UnlockPackingEquipment, 300.0f},
          Case{MCType::UpgradePackingStorage, 400.0f}, Case{MCType::UpgradePacking, 0.0f}}) {
        SCOPED_TRACE(eng::EnumName(c.task));
        // Reset in each round, so a call that wrote nothing could not pass on the values of the
        // round before.
        view = {};
        size = 0.0f;
        EXPECT_TRUE(area->TryGetUpgradeGuidePos(c.task, view, size));
        EXPECT_EQ(view, further);
        // The guide looks from the same place as the plain view but with a size of 23 instead of
        // 20.
        EXPECT_EQ(size, 23.0f);
        EXPECT_EQ(panel->curMCType, c.task);
        EXPECT_EQ(panel->guidePos, eng::Vector2(0.0f, c.handY));
    }

    // Without buildings the given view only moves.
    area->lstBuildings.clear();
    view = {1.0f, 0.0f, 1.0f};
    size = 5.0f;
    EXPECT_TRUE(area->TryGetUpgradePos(0, view, size));
    // The same shift of (-5, 0, 5) is applied to the view passed in: (1 - 5, 0, 1 + 5). The size
    // of 5 is left alone, since no building supplies another.
    EXPECT_EQ(view, eng::Vector3(-4.0f, 0.0f, 6.0f));
    EXPECT_EQ(size, 5.0f);
}

}  // namespace
