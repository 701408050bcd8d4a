// The New Factory's pressing: the area's case slots and the forklifts' load point, the pressing building's
// porter trips, the die line's level sets, end of line and pick-ups, the arm's arrival on its rail, the
// office's forklift units, and the real scene's full cases becoming pieces on the goods shelf, seeded.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/testing/harness.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/curd/die_item.h"
#include "new_factory/curd/die_machine.h"
#include "new_factory/curd/finishing_die.h"
#include "new_factory/curd/mechanical_arm.h"
#include "new_factory/curd/milk_fork_lift.h"
#include "new_factory/curd/milk_porter.h"
#include "new_factory/curd/milk_processing.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "new_factory/packing/goods_shelf.h"
#include "new_factory/ripening/cheese_fork_lift.h"
#include "scenes/new_factory_pressing_builders.h"

namespace {

using hfkit::Counters;
using hfkit::HeadFactoryKit;

// BuildingLevelKey in the seeded test takes the area as an int, so the enum value is converted
// once here.
constexpr int kPressingArea = static_cast<int>(BAreaType::FinishingDie);
constexpr int kNewFactory = 101;
// These four texts are looked up in the log exactly as written. Several checks expect one to be
// absent and would pass unnoticed if the logged wording changed; each text is therefore also
// expected to be present in at least one DieMachine test, which fails on such a change.
const char* const kWrongPick = "数据出错！";
const char* const kOverflow = "机器产能溢出了!!";
const char* const kPressError = "压缩 牛奶出现问题请检查！！";
const char* const kPackageError = "包装 牛奶出现问题请检查！！";

// An area with `full` full-case slots and `empty` empty-case slots, and one pressing building whose shelf
// holds 8 places; nothing runs until the test steps.
struct Bench {
    eng::testing::Harness h;
    FinishingDieArea* area = nullptr;
    FinishingDie* die = nullptr;
    GoodsShelf* shelf = nullptr;
    DieMachine* machine = nullptr;

    // The slot lists, the shelf and the die line are wired up before the single Step at the end,
    // so the first frame that runs the components finds them complete. A test therefore starts one
    // frame in, with the area's counters already set.
    Bench(int full, int empty) {
        area = h.Add<FinishingDieArea>("FinishingDieArea");
        for (int i = 0; i < full; ++i) area->lstGrabCases.emplace_back(Slot("Full"));
        for (int i = 0; i < empty; ++i) area->lstEmptyCases.emplace_back(Slot("Empty"));
        die = h.Add<FinishingDie>("FinishingDie1", area->transform());
        shelf = h.Add<GoodsShelf>("Shelf", die->transform());
        eng::GameObject* places = h.CreateObject("Places", shelf->transform());
        // Eight places set the shelf's capacity, and tests rely on the number: Fill(8) makes an
        // empty shelf full, and a porter row with 7 pieces leaves room for 1.
        for (int i = 0; i < 8; ++i) h.CreateObject("Place", places->transform());
        shelf->goodsGroups = {places->transform()};
        shelf->putDownGoods = h.Add<PathCell>("PutDown", shelf->transform());
        shelf->putUpGoods = h.Add<PathCell>("PutUp", shelf->transform());
        shelf->InitValue(0);
        machine = scenes::BuildDieMachine(die->transform());
        die->goodsShelf = shelf;
        die->dieMachine = machine;
        machine->InitValue(die);
        // Level 1 selects the first machine set, so pressMachine is available to every bench test
        // without a further call.
        machine->UpdateMachineLv(1);
        area->lstBuildings.emplace_back(die);
        h.Step();
    }
    // A slot has two ends. On a full-case slot the truck point brings a case and the arm point
    // takes it away; on an empty-case slot the arm point brings and the truck point takes. The
    // model's active flag is what the tests read as "a case stands here".
    TransportCase* Slot(const char* name) {
        auto* slot = h.Add<TransportCase>(name, nullptr);
        slot->transform()->SetParent(area->transform());
        slot->modle = h.CreateObject("Model", slot->transform());
        slot->armPoint = h.Add<PathCell>("Arm", slot->transform());
        slot->truckPoint = h.Add<PathCell>("Truck", slot->transform());
        return slot;
    }
    // Adds pieces the way a porter's arrival does, through the put-down event. std::any keeps the
    // exact type, so the payload has to be an int. Fill(0) is used too, by the rows that want an
    // empty shelf.
    void Fill(int pieces) { shelf->putDownGoods->InvokeEvent(std::any(pieces)); }
};

TEST(FinishingDieArea, StartsWithThreeEmptyCasesAndTheQueriesPickTheirSlots) {
    Bench bench(3, 4);
    FinishingDieArea& area = *bench.area;
    EXPECT_EQ(area.m_iCurGrabCases, 0);
    EXPECT_EQ(area.m_iCurEmptyCases, 3);
    // Four slots and three starting cases: slots 0 to 2 show their model and slot 3 stays hidden,
    // which makes slot 3 the only place to set a case down below.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(area.lstEmptyCases[i]->modle->activeSelf(), i < 3) << i;

    // Forklifts drop full cases at slots 0 and 2.
    area.lstGrabCases[0]->truckPoint->InvokeEvent();
    // Slot 1 is left out on purpose. With cases at 0 and 2, the last full slot (2) and the first
    // free one (1) differ, so a search running in the wrong direction would be caught.
    area.lstGrabCases[2]->truckPoint->InvokeEvent();
    EXPECT_EQ(area.m_iCurGrabCases, 2);
    PathCell* point = nullptr;
    ASSERT_TRUE(area.TryGetFullCasesPoint(point));
    EXPECT_EQ(point, area.lstGrabCases[2]->armPoint.get()) << "the arm takes the last full case";
    ASSERT_TRUE(area.TryGetNullFullCasesPoint(point));
    EXPECT_EQ(point, area.lstGrabCases[1]->truckPoint.get()) << "a forklift fills the first free slot";
    // isUsed is the reservation mark of a point. Slots 0 and 2 hold cases and slot 1 is now
    // reserved, so the query has nothing left to offer.
    area.lstGrabCases[1]->truckPoint->isUsed = true;
    EXPECT_FALSE(area.TryGetNullFullCasesPoint(point)) << "the only free slot is reserved";

    ASSERT_TRUE(area.TryGetNullEmptyCasesPoint(point));
    // The arm sets an empty case down at the free slot, 3, while a forklift fetches from the first
    // slot that holds one, 0. Each query answers with the point of the side that will drive there.
    EXPECT_EQ(point, area.lstEmptyCases[3]->armPoint.get());
    ASSERT_TRUE(area.TryGetEmptyCasesPoint(point));
    EXPECT_EQ(point, area.lstEmptyCases[0]->truckPoint.get());

    // The arm's pick-up at slot 2 hides its case; hand-overs beyond the slots are clamped.
    area.lstGrabCases[2]->armPoint->InvokeEvent();
    EXPECT_FALSE(area.lstGrabCases[2]->modle->activeSelf());
    EXPECT_EQ(area.m_iCurGrabCases, 1);
    // One case is left when the arm point fires three times: the count goes from 1 to 0 and stays
    // there instead of reaching -2.
    for (int i = 0; i < 3; ++i) area.lstGrabCases[0]->armPoint->InvokeEvent();
    EXPECT_EQ(area.m_iCurGrabCases, 0);
    EXPECT_FALSE(area.TryGetFullCasesPoint(point));
    // The same at the upper end: the count starts at 3 of 4, the first event makes it 4, and the
    // other two change nothing.
    for (int i = 0; i < 3; ++i) area.lstEmptyCases[3]->armPoint->InvokeEvent();
    EXPECT_EQ(area.m_iCurEmptyCases, 4);
    EXPECT_FALSE(area.TryGetNullEmptyCasesPoint(point)) << "every empty-case slot counted full";
}

// A trip needs onShelf + carry to be at most 8 and atMachine to be at least carry. So 6 + 2 = 8 is
// sent, 7 + 2 = 9 is not, and 1 piece does not serve a carry of 2.
TEST(FinishingDie, ThePorterIsSentOnlyWhenTheShelfHasRoomForTheCarryAndTheMachineHoldsIt) {
    struct Row {
        const char* what;
        int onShelf;
        int atMachine;
        int carry;
        bool sent;
    };
    const Row rows[] = {
        {"room and pieces", 0, 3, 1, true},
        {"a carry of 2 onto a shelf with room for 1", 7, 4, 2, false},
        {"a carry of 2 onto a shelf with room for 2", 6, 4, 2, true},
        {"fewer pieces than the carry", 0, 1, 2, false},
        {"a full shelf", 8, 4, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Bench bench(1, 3);
        bench.Fill(row.onShelf);
        // The count at the end of the line is written directly, so no pressing has to run before
        // the porter is asked.
        bench.machine->m_iCurMilks = row.atMachine;
        int carry = 0;
        PathCellList up;
        PathCellList down;
        // carry, up and down are filled in by the call. They are checked only for a trip that is
        // sent; on a refusal the rows claim nothing about them.
        EXPECT_EQ(bench.die->TryGetPorterWorkPath(1, row.carry, carry, up, down), row.sent);
        if (row.sent) {
            ASSERT_EQ(up.size(), 1u);
            EXPECT_EQ(up[0].get(), bench.machine->putUpPoint.get());
            EXPECT_EQ(down[0].get(), bench.shelf->putDownGoods.get());
            EXPECT_EQ(carry, row.carry);
        }
    }
}

// Counts the models under compressedMilks by their own active flag, whatever the state of their
// parents. The tests compare it with m_iCurMilks to see that display and counter move together.
int ModelsShown(const DieMachine& machine) {
    int shown = 0;
    for (std::size_t i = 0; i < machine.compressedMilks->childCount(); ++i)
        shown += machine.compressedMilks->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return shown;
}

TEST(DieMachine, TheLevelSetsShowTheLevelsMachinesAndTheWorkersBelowLevel3) {
    // The arguments are the level and the number of sets. A level n maps to index n - 1, kept
    // within the sets: level 0 of 3 gives 0 rather than -1, and -1 is kept for the case of no sets
    // at all.
    EXPECT_EQ(DieMachine::LevelSetIndex(0, 3), 0);
    EXPECT_EQ(DieMachine::LevelSetIndex(2, 0), -1) << "no set to show";
    struct Row {
        int level;
        std::size_t set;
        bool workers;
    };
    // Level 5 shows set 2 just as level 3 does, because levels past the last set keep using it.
    // The workers are shown at level 1 and gone from level 3 on.
    const Row rows[] = {{1, 0, true}, {3, 2, false}, {5, 2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        Bench bench(1, 3);
        DieMachine& machine = *bench.machine;
        machine.UpdateMachineLv(row.level);
        for (std::size_t i = 0; i < machine.lstLvMachines.size(); ++i)
            EXPECT_EQ(machine.lstLvMachines[i]->gameObject()->activeSelf(), i == row.set) << "set " << i;
        // The press has to follow the visible set. If it still pointed at the old one, the press
        // animation would play on a hidden machine.
        EXPECT_EQ(machine.pressMachine.get(), machine.lstLvMachines[row.set]->pressMachine.get());
        EXPECT_EQ(machine.workers->activeSelf(), row.workers);
    }
    eng::testing::Harness h;
    auto* bare = h.Add<DieMachine>("Bare");
    // With no sets wired, the update has to log and return without touching a machine.
    bare->UpdateMachineLv(2);
    EXPECT_TRUE(h.log().Contains("DieMachine: no machine set")) << "a machine without sets logs";
}

// One pressing on the bench: the cutter cuts four pieces, each passes the filter, the press and the package
// machine and is counted at the end; a second request during the cut is refused and pays nothing.
TEST(DieMachine, APressingCutsFourPiecesThatRideThroughThePressAndPackageToTheEnd) {
    Bench bench(1, 3);
    DieMachine& machine = *bench.machine;
    ASSERT_TRUE(machine.TryStartDiePressing());
    EXPECT_FALSE(machine.TryStartDiePressing()) << "the cutter is still cutting";
    // The refused second request leaves the counter at 1, so only a pressing that really started
    // is counted.
    EXPECT_EQ(machine.m_lPressings, 1);
    // Remembers whether any piece ever showed its pressed model. It has to be sampled on each
    // step, since by the end all pieces are back in the idle queue and no longer tell what they
    // went through.
    bool pressedSeen = false;
    ASSERT_TRUE(bench.h.StepUntil(
        [&] {
            for (const eng::Ref<DieItem>& item : machine.lstDieItems)
                pressedSeen = pressedSeen || item->milkStatus->GetChild(1)->gameObject()->activeSelf();
            return machine.m_iCurMilks == 4;
        },
        60 * 30));
    EXPECT_TRUE(pressedSeen);
    EXPECT_EQ(machine.m_lPiecesCut, 4);
    EXPECT_EQ(machine.lstDieItems.size(), 4u) << "the first piece and three copies";
    // Pieces are pooled: one that reaches the end is counted in m_iCurMilks and returns to the
    // idle queue, so lstDieItems keeps its four entries while none is on the conveyor.
    EXPECT_EQ(machine.PiecesOnConveyor(), 0) << "every piece back in the idle queue";
    EXPECT_EQ(machine.m_iOverflow, 0);
    EXPECT_EQ(ModelsShown(machine), 4);
    EXPECT_FALSE(bench.h.log().Contains(kPressError));
    EXPECT_FALSE(bench.h.log().Contains(kPackageError));

    // The porter takes 1 of 4, then more than there are.
    machine.putUpPoint->InvokeEvent(std::any(1));
    EXPECT_EQ(machine.m_iCurMilks, 3);
    EXPECT_EQ(ModelsShown(machine), 3);
    // The log is still free of the wrong-pick line after a proper pick-up, so its presence further
    // down can only come from the oversized one.
    EXPECT_FALSE(bench.h.log().Contains(kWrongPick));
    // Taking 4 from 3 empties the end of the line. The count stops at 0 instead of going to -1,
    // and the mismatch is logged.
    machine.putUpPoint->InvokeEvent(std::any(4));
    EXPECT_EQ(machine.m_iCurMilks, 0);
    EXPECT_TRUE(bench.h.log().Contains(kWrongPick)) << "more taken than there were";

    // A second pressing reuses the pieces; a fifth arrival at a full end is counted as overflow.
    machine.m_iCurMilks = 3;
    ASSERT_TRUE(machine.TryStartDiePressing());
    // A fixed time instead of a wait for m_iCurMilks to reach 4, because that is already true at
    // the first arrival, while the three that overflow come later.
    bench.h.StepSeconds(15.0);
    EXPECT_EQ(machine.lstDieItems.size(), 4u) << "no piece made while idle ones wait";
    EXPECT_EQ(machine.m_iCurMilks, 4);
    EXPECT_EQ(machine.m_iOverflow, 3);
    EXPECT_TRUE(bench.h.log().Contains(kOverflow));
}

TEST(DieMachine, TwoPiecesAtABusyPressWaitAndTheSecondIsSqueezedAfterTheFirstPass) {
    Bench bench(1, 3);
    DieMachine& machine = *bench.machine;
    bench.h.StepSeconds(0.6);  // the press loop's first wait
    // The cut is called directly, without a pressing, so exactly two pieces exist and the test
    // decides when they get to the press.
    machine.CuttingMiklLump();
    machine.CuttingMiklLump();
    ASSERT_EQ(machine.lstDieItems.size(), 2u);
    DieItem* first = machine.lstDieItems[0].get();
    DieItem* second = machine.lstDieItems[1].get();
    // Both pieces enter the press queue in the same frame, the first ahead of the second. The
    // press works on one piece at a time, in this order.
    machine.TriggerDieArea(first);
    machine.TriggerDieArea(second);
    // Pressing flattens child 0 of milkStatus, so an x scale below 1 means squeezing has begun and
    // exactly 1 means the piece has not been touched.
    const auto squeeze = [](const DieItem* item) { return item->milkStatus->GetChild(0)->localScale().x; };
    bench.h.StepSeconds(0.5);
    EXPECT_LT(squeeze(first), 1.0f) << "the first piece is being pressed";
    EXPECT_EQ(squeeze(second), 1.0f) << "the second waits";
    EXPECT_EQ(machine.pressItems.size(), 2u);
    // A piece leaves pressItems when its press pass ends, so a size of 1 marks the moment between
    // the two passes.
    ASSERT_TRUE(bench.h.StepUntil([&] { return machine.pressItems.size() == 1; }, 600));
    EXPECT_TRUE(first->m_bIsCanMove) << "pressed and moving on";
    // Child 1 is the pressed look, which takes over once the pass is done.
    EXPECT_TRUE(first->milkStatus->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(squeeze(second), 1.0f) << "not before the first pass has ended";
    ASSERT_TRUE(bench.h.StepUntil([&] { return squeeze(second) < 1.0f; }, 600));
    // The second pass has to play the press animation again, not just scale the piece.
    EXPECT_TRUE(machine.pressMachine->GetCurrentAnimatorStateInfo(0).IsName("Die"));

    // Events with no piece where they work log and change nothing.
    machine.pressItems.clear();
    machine.PressMilkFrag();
    machine.PackageLumps();
    EXPECT_TRUE(bench.h.log().Contains(kPressError));
    EXPECT_TRUE(bench.h.log().Contains(kPackageError));
}

TEST(DieMachine, AFullShelfStopsThePiecesAndRefusesPressings) {
    Bench bench(1, 3);
    DieMachine& machine = *bench.machine;
    ASSERT_TRUE(machine.TryStartDiePressing());
    // Gives the cutter time to put at least one piece on the conveyor. The assertion after the
    // fill guards this, since a standstill of no pieces would prove nothing.
    bench.h.StepSeconds(1.0);
    bench.Fill(8);
    ASSERT_GT(machine.PiecesOnConveyor(), 0);
    // Positions are noted once the shelf is full and compared exactly afterwards: a piece that
    // stands still keeps the same float, so no tolerance is wanted.
    std::vector<float> at;
    for (const eng::Ref<DieItem>& item : machine.lstDieItems) at.push_back(item->distanceTravelled);
    bench.h.StepSeconds(3.0);
    // Runs over the noted positions rather than lstDieItems, so each index has an earlier value to
    // compare with.
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_EQ(machine.lstDieItems[i]->distanceTravelled, at[i]) << "piece " << i << " stands still";
    EXPECT_FALSE(machine.TryStartDiePressing()) << "no pressing while the shelf is full";
    EXPECT_EQ(machine.m_lPressings, 1);
}

TEST(MechanicalArm, AStepArrivesWhenItEndsNearTheTargetOrPassesItEvenFarBeyondTwiceTheOffset) {
    struct Row {
        const char* what;
        float before;
        // The position after the step is passed unwrapped, so it may lie outside 0 to 20: the rows
        // use -0.4 and 20.5.
        float after;
        float target;
        bool arrives;
    };
    // A rail of 20, arrival within 0.05.
    const Row rows[] = {
        {"short step ending near the target", 5.0f, 4.96f, 4.93f, true},
        {"short step still short of it", 5.0f, 4.96f, 4.8f, false},
        {"long step (speed upgrades) over the target", 5.0f, 4.5f, 4.7f, true},
        {"long step backwards across the rail's start", 0.2f, -0.4f, 19.8f, true},
        {"long step forwards across the rail's end", 19.9f, 20.5f, 0.3f, true},
        {"long step that has not reached it", 5.0f, 4.5f, 3.0f, false},
        {"the target behind the arm is not passed", 5.0f, 4.5f, 5.2f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A step arrives by ending within 0.05 of the target or by passing it. 4.96 is 0.03 from
        // 4.93 and arrives; it is 0.16 from 4.8 and does not. From 5.0 to 4.5 the arm ends 0.2
        // away from 4.7 but has crossed it. Across the rail's start, 19.8 is the same place as
        // -0.2, which lies between 0.2 and -0.4; across its end, 0.3 counts as 20.3, between 19.9
        // and 20.5.
        EXPECT_EQ(MechanicalArm::StepReaches(row.before, row.after, row.target, 20.0f, 0.05f), row.arrives);
    }
}

// Looks the area up afresh on every call, so it answers for the scene now running. It needs a
// built kit, and a pointer kept from before a restart must not be used afterwards.
FinishingDieArea* PressingArea() {
    return MainMgr::Instance()->GetBArea<FinishingDieArea>(BAreaType::FinishingDie);
}

// n counts from 1, as the building names do, and must lie within lstBuildings; the index is not
// checked. The answer is null if there is no pressing area or the entry is of another type.
FinishingDie* Pressing(int n) {
    FinishingDieArea* area = PressingArea();
    return area ? dynamic_cast<FinishingDie*>(area->lstBuildings[static_cast<std::size_t>(n - 1)].get())
                : nullptr;
}

Office* TheOffice() {
    auto* area = MainMgr::Instance()->GetBArea<FactoryOffice>(BAreaType::Office);
    return area ? area->GetOffice() : nullptr;
}

// A figure that is not a number comes back as -1, which no real count can be, so a check for more
// than 0 fails instead of passing on a default.
double Figure(const Counters& figures, const char* name) {
    return hfkit::AsNumber(figures.at(name)).value_or(-1.0);
}

TEST(Office, TheForkliftNumberUnitsShowTheFirstNForkliftsAndLeaveTheTrucksAlone) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    Office* office = TheOffice();
    ASSERT_NE(office, nullptr);
    ASSERT_EQ(office->lstForkTrucks.size(), 2u);
    // Which trucks are shown at the start is up to the scene, so their state is noted here and
    // compared later instead of being assumed.
    std::vector<bool> trucks;
    for (const eng::Ref<MilkTruck>& truck : office->lstMilkTrucks)
        trucks.push_back(truck->gameObject()->activeSelf());
    const int n = static_cast<int>(office->GetUnitLvValue(BUnitType::ForkTruckNumber));
    // The unit's value is a count, not an index: with n = 1 only forklift 0 is shown, with n = 2
    // both are.
    for (std::size_t i = 0; i < office->lstForkTrucks.size(); ++i)
        EXPECT_EQ(office->lstForkTrucks[i]->gameObject()->activeSelf(), static_cast<int>(i) < n) << i;
    // Both forklifts shown at the unit's next value: the trucks stay as they were.
    for (const eng::Ref<MilkForkLift>& forklift : office->lstForkTrucks) forklift->UpdateActive(true, false);
    for (std::size_t i = 0; i < office->lstMilkTrucks.size(); ++i)
        EXPECT_EQ(office->lstMilkTrucks[i]->gameObject()->activeSelf(), trucks[i]) << "truck " << i;
}

// On the real scene, where building 1 is built and building 2 locked; the shelves are set by hand.
TEST(FinishingDieArea, TheLoadPointNeedsAnUnlockedBuildingWhoseShelfHoldsTheLoadAndAFreePoint) {
    struct Row {
        const char* what;
        int first;
        int second;
        int load;
        bool reserved;
        int answer;  // the building whose point answers, 0 for none
    };
    const Row rows[] = {
        {"a load of 4 from a shelf of 3", 3, 0, 4, false, 0},
        {"a load of 3 from a shelf of 3", 3, 0, 3, false, 1},
        {"the point reserved", 3, 0, 3, true, 0},
        {"a locked building with pieces", 0, 4, 1, false, 0},
    };
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    FinishingDieArea* area = PressingArea();
    ASSERT_TRUE(Pressing(1)->IsUnlock());
    ASSERT_FALSE(Pressing(2)->IsUnlock());
    // The rows share one scene, unlike the bench tests, so each row sets both shelves and the
    // reservation itself and inherits nothing from the row before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pressing(1)->goodsShelf->m_iCurStorge = row.first;
        Pressing(2)->goodsShelf->m_iCurStorge = row.second;
        PathCell* putUp = Pressing(1)->goodsShelf->putUpGoods.get();
        putUp->isUsed = row.reserved;
        // Starts as null so that a refusal can be seen to leave the caller's pointer alone; a
        // point written before the answer is no would show up in the second check.
        PathCell* target = nullptr;
        EXPECT_EQ(area->TryGetLoadPoint(row.load, target), row.answer != 0);
        EXPECT_EQ(target, row.answer == 1 ? putUp : nullptr) << "unchanged on no";
        putUp->isUsed = false;
    }
}

// Building 1's arm on the real scene, the forklifts parked: the test brings and takes the cases.
TEST(MechanicalArm, WaitsAtADumpWithAFullShelfHoldsItsEmptyCaseWithoutASlotAndTurnsBackForANewCase) {
    HeadFactoryKit kit({.scene = "PlayScene101", .seed = 3});
    kit.Build();
    // With the forklifts switched off, cases move only when the test fires a slot's point, so
    // every wait below has a known cause.
    for (const eng::Ref<MilkForkLift>& forklift : TheOffice()->lstForkTrucks)
        forklift->gameObject()->SetActive(false);
    // The die forklifts too, which would take pieces off the full shelf.
    for (const eng::Ref<CheeseForkLift>& forklift : TheOffice()->lstDieForkLifts)
        forklift->gameObject()->SetActive(false);
    FinishingDieArea* area = PressingArea();
    FinishingDie* die = Pressing(1);
    MechanicalArm* arm = die->mechanicalArm.get();
    GoodsShelf* shelf = die->goodsShelf.get();
    eng::testing::Harness& h = kit.harness();
    using WS = MechanicalArm::WorkStatus;

    // The stock counter is set to its maximum directly, which makes the shelf full without
    // pressing a single piece.
    shelf->m_iCurStorge = shelf->m_iMaxStorge;
    area->lstGrabCases[0]->truckPoint->InvokeEvent();
    // ToDump together with Work means the arm has reached the dump point and stands there. ToDump
    // alone would already hold on the way.
    ASSERT_TRUE(h.StepUntil(
        [&] { return arm->m_eWorkStatus == WS::ToDump && arm->curStatus == AStatus::Work; }, 60 * 60));
    h.StepSeconds(3.0);
    EXPECT_TRUE(arm->m_bIsFullCase) << "it waits at the dump point with the full case";
    EXPECT_EQ(arm->m_lTipped, 0);
    EXPECT_EQ(kit.Paid("pressing_tip", ResourcesType::Money), 0.0) << "nothing paid while the shelf is full";

    shelf->m_iCurStorge = 0;
    // Both conditions are needed: m_lTipped rises at the tip itself, while Idle tells that the arm
    // has gone home afterwards, still holding the emptied case.
    ASSERT_TRUE(h.StepUntil([&] { return arm->m_lTipped == 1 && arm->curStatus == AStatus::Idle; }, 60 * 30));
    EXPECT_NEAR(kit.Paid("pressing_tip", ResourcesType::Money), die->PressingIncome(), 1e-3);

    // Every empty-case slot holds a case: it stays idle with its empty case and leaves a new full case.
    ASSERT_EQ(area->m_iCurEmptyCases, area->m_iMaxEmptyCases);
    area->lstGrabCases[1]->truckPoint->InvokeEvent();
    h.StepSeconds(3.0);
    EXPECT_EQ(arm->curStatus, AStatus::Idle);
    EXPECT_TRUE(arm->m_bIsHasCase);
    EXPECT_FALSE(arm->m_bIsFullCase);
    EXPECT_TRUE(area->lstGrabCases[1]->modle->activeSelf()) << "no full case taken meanwhile";

    // A forklift takes an empty case: the arm sets its own down there and heads home, but a full case
    // showing up on the way sends it there at once.
    area->lstGrabCases[1]->armPoint->InvokeEvent();
    area->lstEmptyCases[0]->truckPoint->InvokeEvent();
    ASSERT_TRUE(h.StepUntil(
        [&] { return arm->m_eWorkStatus == WS::ToIdle && arm->curStatus == AStatus::Move; }, 60 * 60));
    EXPECT_TRUE(area->lstEmptyCases[0]->modle->activeSelf()) << "the empty case is back in its slot";
    EXPECT_FALSE(arm->m_bIsHasCase);
    area->lstGrabCases[2]->truckPoint->InvokeEvent();
    // Remembers an idle state on any step of the wait. Looking only at the end would miss an arm
    // that went home first and set out again.
    bool wentIdle = false;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            wentIdle = wentIdle || arm->curStatus == AStatus::Idle;
            return arm->m_eWorkStatus == WS::ToGrab;
        },
        60 * 2));
    EXPECT_FALSE(wentIdle) << "it turned back without going home first";

    // Far past twice the offset per step, it still arrives at every target.
    arm->UpdateSpeed(40.0f, false);
    // The product is the distance covered in one fixed step. At more than ten times the offset,
    // the arm can jump clean over the arrival window, so it can only arrive by having passed its
    // target.
    ASSERT_GT(arm->moveSpeed * eng::Time::fixedDeltaTime(), 10.0f * arm->offset);
    // Frees a slot for the second empty case. Without it the arm would tip the case from slot 2
    // and then keep holding the empty one, as it did above.
    area->lstEmptyCases[1]->truckPoint->InvokeEvent();
    EXPECT_TRUE(h.StepUntil([&] { return arm->m_lTipped == 2 && !arm->m_bIsHasCase; }, 60 * 30))
        << "grabbed, tipped and set down at the faster speed";
}

TEST(MilkForkLift, NoFullCaseTripWhileEverySlotIsTakenAndTheLanesSelectMasks13And21) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    MilkForkLift* forklift = TheOffice()->lstForkTrucks[0].get();
    ASSERT_EQ(forklift->curStatus, AStatus::Idle);
    ASSERT_NE(forklift->m_cMeshAgent.get(), nullptr);
    // The mask is a set of area bits: 13 is 1 + 4 + 8 and 21 is 1 + 4 + 16. The two lanes share
    // the first two areas and differ in the last one, which keeps a forklift off the opposite
    // lane.
    EXPECT_EQ(forklift->m_cMeshAgent->areaMask(), 13u) << "idle in the up lane";
    forklift->SetSlopeMaskStatus(false);
    EXPECT_EQ(forklift->m_cMeshAgent->areaMask(), 21u);
    // Puts the up lane back, so the trips asked for below start from the state of an idle
    // forklift.
    forklift->SetSlopeMaskStatus(true);

    auto* processing = MainMgr::Instance()->GetBArea<MilkProcessingArea>(BAreaType::Processing);
    MilkTransportCase* full =
        dynamic_cast<MilkProcessing*>(processing->lstBuildings[0].get())->lstTransportCases[0].get();
    full->m_iCurLump = full->m_iMaxLump;
    FinishingDieArea* area = PressingArea();
    // No slot event is fired here, so the models and the area's counter have to be set together by
    // hand. The same holds where one slot is freed further down.
    for (const eng::Ref<TransportCase>& slot : area->lstGrabCases) slot->SetShow(true);
    area->m_iCurGrabCases = area->m_iMaxGrabCases;
    EXPECT_FALSE(forklift->FindToCarryMilkCase()) << "every full-case slot is taken";
    // A refused trip must not leave the source reserved, or no forklift could fetch that case
    // later.
    EXPECT_FALSE(full->truckPoint->isUsed);

    area->lstGrabCases[1]->SetShow(false);
    area->m_iCurGrabCases -= 1;
    ASSERT_TRUE(forklift->FindToCarryMilkCase());
    // Source and destination are reserved together when the trip is accepted, so a second forklift
    // cannot pick the same case or head for the same slot.
    EXPECT_TRUE(full->truckPoint->isUsed) << "both ends are reserved";
    EXPECT_TRUE(area->lstGrabCases[1]->truckPoint->isUsed);
    EXPECT_EQ(forklift->m_eWorkStatus, MilkForkLift::WorkStatus::ToPutUpMilk);
}

// A full case waits in processing and a case is away there, with empty cases in the pressing area: an idle
// forklift fetches the full case, one driving home (off the slope) fetches an empty case.
TEST(MilkForkLift, AnIdleForkliftTakesTheFullCaseFirstAndAHomingOneTheEmptyCase) {
    for (const bool homing : {false, true}) {
        SCOPED_TRACE(homing ? "driving home" : "idle");
        HeadFactoryKit kit({.scene = "PlayScene101"});
        kit.Build();
        const std::vector<eng::Ref<MilkForkLift>>& fleet = TheOffice()->lstForkTrucks;
        // Only one forklift stays active, so no other can take one of the two trips and change
        // what is left to choose from.
        for (std::size_t i = 1; i < fleet.size(); ++i) fleet[i]->gameObject()->SetActive(false);
        MilkForkLift* forklift = fleet[0].get();
        ASSERT_EQ(forklift->curStatus, AStatus::Idle);
        auto* processing = MainMgr::Instance()->GetBArea<MilkProcessingArea>(BAreaType::Processing);
        auto* building = dynamic_cast<MilkProcessing*>(processing->lstBuildings[0].get());
        MilkTransportCase* full = building->lstTransportCases[0].get();
        MilkTransportCase* away = building->lstTransportCases[1].get();
        full->m_iCurLump = full->m_iMaxLump;
        // A place with no lumps and a hidden model is one whose case is away, which is what makes
        // a trip with an empty case worthwhile.
        away->m_iCurLump = 0;
        away->modle->SetActive(false);
        // Puts the forklift 3 units from its start point and sets target, status and work state by
        // hand, as if it were on its way home. Both trips are open in either pass, so only this
        // state decides which one is taken.
        if (homing) {
            forklift->transform()->SetPosition(forklift->transform()->position() +
                                               eng::Vector3(0.0f, 0.0f, 3.0f));
            forklift->m_cCurWorkTarget = forklift->m_cStartPoint;
            forklift->curStatus = AStatus::Move;
            forklift->m_eWorkStatus = MilkForkLift::WorkStatus::ToIdle;
        }
        // Waits until the forklift has chosen something: ToIdle and None are the two states
        // without a trip.
        ASSERT_TRUE(kit.harness().StepUntil(
            [&] {
                return forklift->m_eWorkStatus != MilkForkLift::WorkStatus::ToIdle &&
                       forklift->m_eWorkStatus != MilkForkLift::WorkStatus::None;
            },
            60));
        EXPECT_EQ(forklift->m_eWorkStatus,
                  homing ? MilkForkLift::WorkStatus::ToPutUpEmpty : MilkForkLift::WorkStatus::ToPutUpMilk);
    }
}

// The truck's tilt about x in degrees, -180 to 180.
float Tilt(const MilkForkLift& forklift) {
    const float x = forklift.truck->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

// One full-case trip of the first forklift: a speed upgrade during the leg to processing moves the agent
// only from the next leg; up the slope the truck tilts back, down it forwards; on the slope driving home
// it takes no new trip.
TEST(MilkForkLift, ASpeedUpgradeCountsFromTheNextLegAndTheTruckTiltsOnTheSlope) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    const std::vector<eng::Ref<MilkForkLift>>& fleet = TheOffice()->lstForkTrucks;
    for (std::size_t i = 1; i < fleet.size(); ++i) fleet[i]->gameObject()->SetActive(false);
    MilkForkLift* forklift = fleet[0].get();
    auto* processing = MainMgr::Instance()->GetBArea<MilkProcessingArea>(BAreaType::Processing);
    auto* building = dynamic_cast<MilkProcessing*>(processing->lstBuildings[0].get());
    MilkTransportCase* full = building->lstTransportCases[0].get();
    full->m_iCurLump = full->m_iMaxLump;
    eng::testing::Harness& h = kit.harness();
    using WS = MilkForkLift::WorkStatus;
    ASSERT_TRUE(h.StepUntil([&] { return forklift->m_eWorkStatus == WS::ToPutUpMilk; }, 60));
    const float legSpeed = forklift->m_cMeshAgent->speed();
    // Asks for twice the current speed, expressed as a multiple of the base speed: a base of 2 and
    // a current speed of 3 give 2 * 3 / 2 = 3. The lower bound of 1e-3 keeps a base of zero from
    // dividing by zero.
    forklift->UpdateSpeed(2.0f * forklift->m_CurMoveSpeed / std::max(forklift->m_fBaseMoveSpeed, 1e-3f),
                          false);
    ASSERT_GT(forklift->moveSpeed, legSpeed * 1.5f);
    h.StepSeconds(0.5);
    // moveSpeed has already changed, but the agent received its speed when the leg began and keeps
    // it until the next one.
    EXPECT_EQ(forklift->m_cMeshAgent->speed(), legSpeed) << "the leg under way keeps its speed";
    ASSERT_TRUE(h.StepUntil([&] { return forklift->m_eWorkStatus == WS::ToPutDownMilk; }, 60 * 60));
    // One more step, so that the leg that has just begun has handed its speed to the agent before
    // it is read.
    h.Step();
    EXPECT_EQ(forklift->m_cMeshAgent->speed(), forklift->moveSpeed) << "the next leg takes the new speed";

    // Both start level at 0 and keep the strongest tilt seen: up the lowest value on the loaded
    // leg, down the highest on the way home. A truck that never tilts leaves them at 0 and fails
    // the checks.
    float up = 0.0f;
    float down = 0.0f;
    bool tripOnSlope = false;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (forklift->m_bIsInSlope && forklift->m_eWorkStatus == WS::ToPutDownMilk)
                up = std::min(up, Tilt(*forklift));
            if (forklift->m_bIsInSlope && forklift->m_eWorkStatus == WS::ToIdle) {
                down = std::max(down, Tilt(*forklift));
                // A case to fetch while it is on the slope: none is taken before it is off.
                if (!tripOnSlope) {
                    // Set once only, at the first step on the slope going home. The place was
                    // emptied by this very trip, so both its lumps and its model have to be
                    // restored before it counts as a full case again.
                    tripOnSlope = true;
                    full->m_iCurLump = full->m_iMaxLump;
                    full->modle->SetActive(true);
                }
                EXPECT_EQ(forklift->m_eWorkStatus, WS::ToIdle);
            }
            // Ends the wait at the first step off the slope after the case was offered, so the
            // next check starts right where new trips are allowed again.
            return tripOnSlope && !forklift->m_bIsInSlope;
        },
        60 * 120));
    EXPECT_NEAR(up, -forklift->m_fSlopeRotate, 0.5f) << "tilted back going up";
    EXPECT_NEAR(down, forklift->m_fSlopeRotate, 0.5f) << "tilted forwards coming down";
    EXPECT_TRUE(h.StepUntil([&] { return forklift->m_eWorkStatus == WS::ToPutUpMilk; }, 60))
        << "off the slope it takes the trip";
}

TEST(Office, Unit822AtValue1ShowsTheFirstForkliftOfEachCheeseList) {
    hfkit::KitOptions options{.scene = "PlayScene101"};
    // The stored level has to be in the options before the kit is created from them, so the scene
    // is built with the unit already at level 1.
    options.storeInts[hfkit::UnitLevelKey(822, 812201, kNewFactory)] = 1;
    HeadFactoryKit kit(options);
    kit.Build();
    Office* office = TheOffice();
    ASSERT_NE(office, nullptr);
    for (auto* list : {&office->lstDieForkLifts, &office->lstCheeseForkLifts}) {
        // The lists are replaced by two known forklifts each, so the test does not depend on how
        // many the scene has. With two entries, value 1 has one to show and one to hide.
        list->clear();
        for (int i = 0; i < 2; ++i) {
            auto* forklift = kit.harness().Add<CheeseForkLift>("CheeseForkLift");
            forklift->InitValue();
            list->emplace_back(forklift);
        }
    }
    office->UpdateUnit(812201, 1);
    for (const auto* list : {&office->lstDieForkLifts, &office->lstCheeseForkLifts}) {
        EXPECT_TRUE((*list)[0]->gameObject()->activeSelf());
        EXPECT_FALSE((*list)[1]->gameObject()->activeSelf());
    }
}

// Transport cases are neither made nor lost: at the case places, in the slots, on forks and on the arms.
int CasesInPlay() {
    int cases = 0;
    auto* processing = MainMgr::Instance()->GetBArea<MilkProcessingArea>(BAreaType::Processing);
    for (const eng::Ref<BuildingBase>& entry : processing->lstBuildings)
        if (auto* building = dynamic_cast<MilkProcessing*>(entry.get()); building && building->IsUnlock())
            for (const eng::Ref<MilkTransportCase>& place : building->lstTransportCases)
                cases += place->HasCase() ? 1 : 0;
    FinishingDieArea* area = PressingArea();
    for (const auto* slots : {&area->lstGrabCases, &area->lstEmptyCases})
        for (const eng::Ref<TransportCase>& slot : *slots) cases += slot->modle->activeSelf() ? 1 : 0;
    for (const eng::Ref<MilkForkLift>& forklift : TheOffice()->lstForkTrucks)
        cases += forklift->IsCarrying() ? 1 : 0;
    for (const eng::Ref<BuildingBase>& entry : area->lstBuildings)
        if (auto* die = dynamic_cast<FinishingDie*>(entry.get()))
            cases += die->mechanicalArm->m_bIsHasCase ? 1 : 0;
    return cases;
}

// Pieces cut against where they are: riding a conveyor, at the end of a line, in a porter's hands, on a
// shelf, taken from a shelf, or lost at a full end.
struct PieceBooks {
    long long cut = 0;
    long long placed = 0;
};

// What has left a shelf is no longer in any of the counters read here, so the caller has to count
// it and pass it in. Pieces lost at a full end count as placed. For example, 8 cut may be 2
// riding, 1 at the end, 1 in hands, 3 on the shelf and 1 taken.
PieceBooks Books(long long takenFromShelves) {
    PieceBooks books;
    books.placed = takenFromShelves;
    for (const eng::Ref<BuildingBase>& entry : PressingArea()->lstBuildings) {
        auto* die = dynamic_cast<FinishingDie*>(entry.get());
        if (!die) continue;
        const DieMachine& machine = *die->dieMachine;
        books.cut += machine.m_lPiecesCut;
        books.placed += machine.PiecesOnConveyor() + machine.m_iCurMilks + die->goodsPorter->m_iInHands +
                        die->goodsShelf->m_iCurStorge + machine.m_iOverflow;
    }
    return books;
}

TEST(NewFactoryPressing, SeededFullCasesBecomePiecesOnTheShelfAndEveryTipIsPaidOnce) {
    hfkit::KitOptions options{.scene = "PlayScene101", .seed = 7};
    // Saved levels go into the options before the kit is made. Building 121 at level 2 is why the
    // second machine set, index 1, is expected to be showing after the build.
    options.storeInts[hfkit::BuildingLevelKey(kPressingArea, 121, kNewFactory)] = 2;
    options.storeInts[hfkit::UnitLevelKey(1201, 1210101, kNewFactory)] = 5;
    HeadFactoryKit kit(options);
    kit.Build();
    FinishingDie* die = Pressing(1);
    ASSERT_NE(die, nullptr);
    ASSERT_TRUE(die->IsUnlock());
    ASSERT_EQ(die->dieMachine->m_cCurMachines.get(), die->dieMachine->lstLvMachines[1].get());
    const int unitLevel = die->GetUnitLv(BUnitType::DieIncome);
    // The baseline is taken before any time passes; the sum after the run has to match it.
    const int atStart = CasesInPlay();
    EXPECT_EQ(PressingArea()->m_iCurEmptyCases, 3);
    long long taken = 0;
    // Listens at each shelf before the run starts, so no pick-up is missed. The pointer form of
    // any_cast gives null for a payload that is not an int, which is then skipped instead of
    // throwing.
    for (const eng::Ref<BuildingBase>& entry : PressingArea()->lstBuildings)
        if (auto* building = dynamic_cast<FinishingDie*>(entry.get()))
            building->goodsShelf->putUpGoods->AddPathEvent(nullptr, [&taken](const std::any& value) {
                if (const int* pieces = std::any_cast<int>(&value)) taken += *pieces;
            });
    kit.RunMinutes(6.0);
    EXPECT_EQ(CasesInPlay(), atStart) << "no transport case made or lost";
    const Counters figures = kit.Figures();
    const double pressings = Figure(figures, "flow.pressings.die");
    ASSERT_GT(pressings, 0.0) << "full cases reached the arm and were tipped";
    long long tipped = 0;
    for (const eng::Ref<BuildingBase>& entry : PressingArea()->lstBuildings)
        if (auto* building = dynamic_cast<FinishingDie*>(entry.get()))
            tipped += building->mechanicalArm->m_lTipped;
    // The flow figure and the arms' own counters are kept separately, so their agreement shows
    // that each tip started one pressing.
    EXPECT_EQ(pressings, static_cast<double>(tipped));
    // The tolerance grows with the total, as rounding adds up over many payments. The income is
    // read after the run, so the product only fits while levels and buffs stay as they were from
    // the first tip to the last.
    EXPECT_NEAR(kit.Paid("pressing_tip", ResourcesType::Money), pressings * die->PressingIncome(),
                1e-3 * pressings * die->PressingIncome())
        << "one payment of unit 1201 x the ratio x (1 + the manager's buff) per tip";
    const PieceBooks books = Books(taken);
    EXPECT_GT(books.cut, 0);
    EXPECT_EQ(books.cut, books.placed) << "no piece made or lost";
    EXPECT_EQ(Figure(figures, "flow.pressed.cut"), static_cast<double>(books.cut));
    EXPECT_GT(die->goodsShelf->m_iCurStorge + taken, 0) << "pressed pieces reached the goods shelf";
    // The overflow line is not in this list: a piece lost at a full end may happen here and is
    // accounted for in the books.
    for (const char* line : {kWrongPick, kPressError, kPackageError})
        EXPECT_FALSE(kit.harness().log().Contains(line)) << line;

    // A restart at a seeded moment, pieces on the way: levels stay, the area and the line start anew.
    kit.RunSeconds(17.0);
    kit.Restart();
    // The restart builds the scene again, so the building has to be looked up anew; the old
    // pointer belongs to the scene before it.
    die = Pressing(1);
    EXPECT_TRUE(die->IsUnlock());
    EXPECT_EQ(die->dieMachine->m_cCurMachines.get(), die->dieMachine->lstLvMachines[1].get());
    EXPECT_EQ(die->GetUnitLv(BUnitType::DieIncome), unitLevel);
    // Live counts are not carried over: the area has its three starting empty cases again,
    // whatever was in the slots, and no full ones, while the stored levels checked above survive.
    EXPECT_EQ(PressingArea()->m_iCurEmptyCases, 3);
    EXPECT_EQ(PressingArea()->m_iCurGrabCases, 0);
    for (std::size_t i = 0; i < PressingArea()->lstEmptyCases.size(); ++i)
        EXPECT_EQ(PressingArea()->lstEmptyCases[i]->modle->activeSelf(), i < 3) << "empty slot " << i;
    EXPECT_EQ(die->dieMachine->m_iCurMilks, 0);
    EXPECT_EQ(die->dieMachine->PiecesOnConveyor(), 0);
    EXPECT_EQ(die->goodsShelf->m_iCurStorge, 0);
}

}  // namespace
