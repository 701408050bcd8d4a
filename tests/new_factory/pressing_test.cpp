// The New Factory's pressing: the area's case slots and the forklifts' load point, the pressing building's
// porter trips, the die line's level sets, end of line and pick-ups, the arm's arrival on its rail, the
// office's forklift units, and the real scene's full cases becoming pieces on the goods shelf, seeded.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/testing/harness.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/curd/die_machine.h"
#include "new_factory/curd/finishing_die.h"
#include "new_factory/curd/mechanical_arm.h"
#include "new_factory/curd/milk_fork_lift.h"
#include "new_factory/curd/milk_porter.h"
#include "new_factory/curd/milk_processing.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"
#include "new_factory/packing/goods_shelf.h"

namespace {

using hfkit::Counters;
using hfkit::HeadFactoryKit;

const char* const kWrongPick = "数据出错！";
const char* const kOverflow = "机器产能溢出了!!";

// An area with `full` full-case slots and `empty` empty-case slots, and one pressing building whose shelf
// holds 8 places; nothing runs until the test steps.
struct Bench {
    eng::testing::Harness h;
    FinishingDieArea* area = nullptr;
    FinishingDie* die = nullptr;
    GoodsShelf* shelf = nullptr;
    DieMachine* machine = nullptr;

    Bench(int full, int empty) {
        area = h.Add<FinishingDieArea>("FinishingDieArea");
        for (int i = 0; i < full; ++i) area->lstGrabCases.emplace_back(Slot("Full"));
        for (int i = 0; i < empty; ++i) area->lstEmptyCases.emplace_back(Slot("Empty"));
        die = h.Add<FinishingDie>("FinishingDie1", area->transform());
        shelf = h.Add<GoodsShelf>("Shelf", die->transform());
        eng::GameObject* places = h.CreateObject("Places", shelf->transform());
        for (int i = 0; i < 8; ++i) h.CreateObject("Place", places->transform());
        shelf->goodsGroups = {places->transform()};
        shelf->putDownGoods = h.Add<PathCell>("PutDown", shelf->transform());
        shelf->putUpGoods = h.Add<PathCell>("PutUp", shelf->transform());
        shelf->InitValue(0);
        machine = h.Add<DieMachine>("Machine", die->transform());
        machine->putUpPoint = h.Add<PathCell>("MachinePutUp", machine->transform());
        die->goodsShelf = shelf;
        die->dieMachine = machine;
        machine->InitValue(die);
        area->lstBuildings.emplace_back(die);
        h.Step();
    }
    TransportCase* Slot(const char* name) {
        auto* slot = h.Add<TransportCase>(name, nullptr);
        slot->transform()->SetParent(area->transform());
        slot->modle = h.CreateObject("Model", slot->transform());
        slot->armPoint = h.Add<PathCell>("Arm", slot->transform());
        slot->truckPoint = h.Add<PathCell>("Truck", slot->transform());
        return slot;
    }
    void Fill(int pieces) { shelf->putDownGoods->InvokeEvent(std::any(pieces)); }
};

TEST(FinishingDieArea, StartsWithThreeEmptyCasesAndTheQueriesPickTheirSlots) {
    Bench bench(3, 4);
    FinishingDieArea& area = *bench.area;
    EXPECT_EQ(area.m_iCurGrabCases, 0);
    EXPECT_EQ(area.m_iCurEmptyCases, 3);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(area.lstEmptyCases[i]->modle->activeSelf(), i < 3) << i;

    // Forklifts drop full cases at slots 0 and 2.
    area.lstGrabCases[0]->truckPoint->InvokeEvent();
    area.lstGrabCases[2]->truckPoint->InvokeEvent();
    EXPECT_EQ(area.m_iCurGrabCases, 2);
    PathCell* point = nullptr;
    ASSERT_TRUE(area.TryGetFullCasesPoint(point));
    EXPECT_EQ(point, area.lstGrabCases[2]->armPoint.get()) << "the arm takes the last full case";
    ASSERT_TRUE(area.TryGetNullFullCasesPoint(point));
    EXPECT_EQ(point, area.lstGrabCases[1]->truckPoint.get()) << "a forklift fills the first free slot";
    area.lstGrabCases[1]->truckPoint->isUsed = true;
    EXPECT_FALSE(area.TryGetNullFullCasesPoint(point)) << "the only free slot is reserved";

    ASSERT_TRUE(area.TryGetNullEmptyCasesPoint(point));
    EXPECT_EQ(point, area.lstEmptyCases[3]->armPoint.get());
    ASSERT_TRUE(area.TryGetEmptyCasesPoint(point));
    EXPECT_EQ(point, area.lstEmptyCases[0]->truckPoint.get());

    // The arm's pick-up at slot 2 hides its case; hand-overs beyond the slots are clamped.
    area.lstGrabCases[2]->armPoint->InvokeEvent();
    EXPECT_FALSE(area.lstGrabCases[2]->modle->activeSelf());
    EXPECT_EQ(area.m_iCurGrabCases, 1);
    for (int i = 0; i < 3; ++i) area.lstGrabCases[0]->armPoint->InvokeEvent();
    EXPECT_EQ(area.m_iCurGrabCases, 0);
    EXPECT_FALSE(area.TryGetFullCasesPoint(point));
    for (int i = 0; i < 3; ++i) area.lstEmptyCases[3]->armPoint->InvokeEvent();
    EXPECT_EQ(area.m_iCurEmptyCases, 4);
    EXPECT_FALSE(area.TryGetNullEmptyCasesPoint(point)) << "every empty-case slot counted full";
}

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
        bench.machine->m_iCurMilks = row.atMachine;
        int carry = 0;
        PathCellList up;
        PathCellList down;
        EXPECT_EQ(bench.die->TryGetPorterWorkPath(1, row.carry, carry, up, down), row.sent);
        if (row.sent) {
            ASSERT_EQ(up.size(), 1u);
            EXPECT_EQ(up[0].get(), bench.machine->putUpPoint.get());
            EXPECT_EQ(down[0].get(), bench.shelf->putDownGoods.get());
            EXPECT_EQ(carry, row.carry);
        }
    }
}

TEST(DieMachine, LevelSetsEndOfLinePickUpsAndASecondPressingDuringTheCutter) {
    EXPECT_EQ(DieMachine::LevelSetIndex(1, 3), 0);
    EXPECT_EQ(DieMachine::LevelSetIndex(3, 3), 2);
    EXPECT_EQ(DieMachine::LevelSetIndex(5, 3), 2);
    EXPECT_EQ(DieMachine::LevelSetIndex(0, 3), 0);
    EXPECT_EQ(DieMachine::LevelSetIndex(2, 0), -1) << "no set to show";

    Bench bench(1, 3);
    DieMachine& machine = *bench.machine;
    machine.UpdateMachineLv(2);
    EXPECT_TRUE(bench.h.log().Contains("DieMachine: no machine set")) << "a machine without sets logs";
    for (int i = 0; i < 5; ++i) machine.TriggerEndArea();
    EXPECT_EQ(machine.m_iCurMilks, 4);
    EXPECT_EQ(machine.m_iOverflow, 1) << "the fifth piece finds the end full";
    EXPECT_TRUE(bench.h.log().Contains(kOverflow));

    machine.m_iCurMilks = 3;
    machine.putUpPoint->InvokeEvent(std::any(1));
    EXPECT_EQ(machine.m_iCurMilks, 2);
    EXPECT_FALSE(bench.h.log().Contains(kWrongPick));
    machine.putUpPoint->InvokeEvent(std::any(3));
    EXPECT_EQ(machine.m_iCurMilks, 0);
    EXPECT_TRUE(bench.h.log().Contains(kWrongPick)) << "more taken than there were";

    ASSERT_TRUE(machine.TryStartDiePressing());
    EXPECT_FALSE(machine.TryStartDiePressing()) << "the cutter is still cutting";
    EXPECT_EQ(machine.m_lPressings, 1) << "the refused request paid nothing";
    bench.Fill(8);
    bench.h.StepSeconds(3.0);
    EXPECT_FALSE(machine.TryStartDiePressing()) << "no pressing while the shelf is full";
    EXPECT_EQ(machine.m_lPressings, 1);
}

TEST(MechanicalArm, AStepArrivesWhenItEndsNearTheTargetOrPassesItEvenFarBeyondTwiceTheOffset) {
    struct Row {
        const char* what;
        float before;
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
        EXPECT_EQ(MechanicalArm::StepReaches(row.before, row.after, row.target, 20.0f, 0.05f), row.arrives);
    }
}

FinishingDieArea* PressingArea() {
    return MainMgr::Instance()->GetBArea<FinishingDieArea>(BAreaType::FinishingDie);
}

FinishingDie* Pressing(int n) {
    FinishingDieArea* area = PressingArea();
    return area ? dynamic_cast<FinishingDie*>(area->lstBuildings[static_cast<std::size_t>(n - 1)].get())
                : nullptr;
}

Office* TheOffice() {
    auto* area = MainMgr::Instance()->GetBArea<FactoryOffice>(BAreaType::Office);
    return area ? area->GetOffice() : nullptr;
}

double Figure(const Counters& figures, const char* name) {
    return hfkit::AsNumber(figures.at(name)).value_or(-1.0);
}

TEST(Office, TheForkliftNumberUnitsShowTheFirstNForkliftsAndLeaveTheTrucksAlone) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    Office* office = TheOffice();
    ASSERT_NE(office, nullptr);
    ASSERT_EQ(office->lstForkTrucks.size(), 2u);
    std::vector<bool> trucks;
    for (const eng::Ref<MilkTruck>& truck : office->lstMilkTrucks)
        trucks.push_back(truck->gameObject()->activeSelf());
    const int n = static_cast<int>(office->GetUnitLvValue(BUnitType::ForkTruckNumber));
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pressing(1)->goodsShelf->m_iCurStorge = row.first;
        Pressing(2)->goodsShelf->m_iCurStorge = row.second;
        PathCell* putUp = Pressing(1)->goodsShelf->putUpGoods.get();
        putUp->isUsed = row.reserved;
        PathCell* target = nullptr;
        EXPECT_EQ(area->TryGetLoadPoint(row.load, target), row.answer != 0);
        EXPECT_EQ(target, row.answer == 1 ? putUp : nullptr) << "unchanged on no";
        putUp->isUsed = false;
    }
}

TEST(MilkForkLift, NoFullCaseTripWhileEverySlotIsTakenAndTheLanesSelectMasks13And21) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    MilkForkLift* forklift = TheOffice()->lstForkTrucks[0].get();
    ASSERT_EQ(forklift->curStatus, AStatus::Idle);
    ASSERT_NE(forklift->m_cMeshAgent.get(), nullptr);
    EXPECT_EQ(forklift->m_cMeshAgent->areaMask(), 13u) << "idle in the up lane";
    forklift->SetSlopeMaskStatus(false);
    EXPECT_EQ(forklift->m_cMeshAgent->areaMask(), 21u);
    forklift->SetSlopeMaskStatus(true);

    auto* processing = MainMgr::Instance()->GetBArea<MilkProcessingArea>(BAreaType::Processing);
    MilkTransportCase* full =
        dynamic_cast<MilkProcessing*>(processing->lstBuildings[0].get())->lstTransportCases[0].get();
    full->m_iCurLump = full->m_iMaxLump;
    FinishingDieArea* area = PressingArea();
    for (const eng::Ref<TransportCase>& slot : area->lstGrabCases) slot->SetShow(true);
    area->m_iCurGrabCases = area->m_iMaxGrabCases;
    EXPECT_FALSE(forklift->FindToCarryMilkCase()) << "every full-case slot is taken";
    EXPECT_FALSE(full->truckPoint->isUsed);

    area->lstGrabCases[1]->SetShow(false);
    area->m_iCurGrabCases -= 1;
    ASSERT_TRUE(forklift->FindToCarryMilkCase());
    EXPECT_TRUE(full->truckPoint->isUsed) << "both ends are reserved";
    EXPECT_TRUE(area->lstGrabCases[1]->truckPoint->isUsed);
    EXPECT_EQ(forklift->m_eWorkStatus, MilkForkLift::WorkStatus::ToPutUpMilk);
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

TEST(NewFactoryPressing, SeededFullCasesBecomePiecesOnTheShelfAndEveryTipIsPaidOnce) {
    HeadFactoryKit kit({.scene = "PlayScene101", .seed = 7});
    kit.Build();
    FinishingDie* die = Pressing(1);
    ASSERT_NE(die, nullptr);
    ASSERT_TRUE(die->IsUnlock());
    const int atStart = CasesInPlay();
    EXPECT_EQ(PressingArea()->m_iCurEmptyCases, 3);
    kit.RunMinutes(6.0);
    EXPECT_EQ(CasesInPlay(), atStart) << "no transport case made or lost";
    const Counters figures = kit.Figures();
    const double pressings = Figure(figures, "flow.pressings.die");
    ASSERT_GT(pressings, 0.0) << "full cases reached the arm and were tipped";
    long long tipped = 0;
    for (const eng::Ref<BuildingBase>& entry : PressingArea()->lstBuildings)
        if (auto* building = dynamic_cast<FinishingDie*>(entry.get()))
            tipped += building->mechanicalArm->m_lTipped;
    EXPECT_EQ(pressings, static_cast<double>(tipped));
    EXPECT_NEAR(kit.Paid("pressing_tip", ResourcesType::Money), pressings * die->PressingIncome(),
                1e-3 * pressings * die->PressingIncome())
        << "one payment of unit 1201 x the ratio x (1 + the manager's buff) per tip";
    DieMachine* machine = die->dieMachine.get();
    GoodsPorter* porter = die->goodsPorter.get();
    // The die forklifts take pieces off the shelf for the ripening hall.
    double takenAway = 0.0;
    for (const auto& [name, value] : figures)
        if (name.rfind("flow.pieces.loaded.DieForkLift", 0) == 0)
            takenAway += hfkit::AsNumber(value).value_or(0.0);
    EXPECT_EQ(Figure(figures, "flow.pressed.pieces"), machine->m_iCurMilks + porter->m_iInHands +
                                                          die->goodsShelf->m_iCurStorge +
                                                          machine->m_iOverflow + takenAway)
        << "every piece is at the end, in the porter's hands, on the shelf or taken by a die forklift";
    EXPECT_GT(die->goodsShelf->m_iCurStorge + takenAway, 0);
    EXPECT_FALSE(kit.harness().log().Contains(kWrongPick));

    kit.Restart();
    EXPECT_EQ(PressingArea()->m_iCurEmptyCases, 3) << "the area starts anew";
    EXPECT_EQ(PressingArea()->m_iCurGrabCases, 0);
    EXPECT_TRUE(Pressing(1)->IsUnlock());
}

}  // namespace
