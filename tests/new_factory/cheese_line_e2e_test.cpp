// The New Factory's cheese line end to end in the real "PlayScene101": pressed pieces ride the die
// forklifts onto the ripening shelves, ripen and pay once, ride the cheese forklifts to the packing shelf
// and become boxes in the store, with every piece and box accounted for, and a restart that keeps the store
// and the slots as saved.

#include <gtest/gtest.h>

#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "framework/save/data_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/packing/cheese_packing.h"
#include "new_factory/packing/goods_shelf.h"
#include "new_factory/packing/packed_cheeses.h"
#include "new_factory/packing/packing_machine.h"
#include "new_factory/ripening/milk_ripening.h"
#include "new_factory/ripening/milk_ripening_area.h"
#include "new_factory/ripening/ripen_shelf.h"
#include "new_factory/ripening/ripening_goods.h"

namespace {

using hfkit::Counters;
using hfkit::HeadFactoryKit;

// Adds up the figures whose name starts with the prefix, so one call covers a whole group of
// forklifts. rfind with position 0 matches at the start alone. A value that is not a number adds
// 0, and no match at all gives 0.
double Sum(const Counters& figures, const std::string& prefix) {
    double total = 0.0;
    for (const auto& [name, value] : figures)
        if (name.rfind(prefix, 0) == 0) total += hfkit::AsNumber(value).value_or(0.0);
    return total;
}

// Reads one figure by its exact name. An absent or unreadable figure gives -1, which no real count
// can equal, so a misspelt name fails a check instead of passing as 0.
double Figure(const Counters& figures, const std::string& name) {
    const auto found = figures.find(name);
    return found == figures.end() ? -1.0 : hfkit::AsNumber(found->second).value_or(-1.0);
}

// Walks the first ripening building group by group, shelf by shelf, slot by slot. The order is
// fixed by the lists, which lets two snapshots be compared index by index. The result is empty
// when the area is absent or its first building is of another type.
std::vector<RipeningGoods*> Slots() {
    std::vector<RipeningGoods*> slots;
    auto* area = MainMgr::Instance()->GetBArea<MilkRipeningArea>(BAreaType::Ripening);
    auto* hall = area ? dynamic_cast<MilkRipening*>(area->lstBuildings.front().get()) : nullptr;
    if (!hall) return slots;
    for (const eng::Ref<RipenShelfGroup>& group : hall->lstRipenShelves)
        for (const eng::Ref<RipenShelf>& shelf : group->lstRipenShelfs)
            for (const eng::Ref<RipeningGoods>& slot : shelf->lstGoodsGroups) slots.push_back(slot.get());
    return slots;
}

// The defaulted comparison covers all four fields, the timer included, so a slot restored with a
// slightly different timer counts as changed.
struct SlotState {
    int count;
    bool ripening;
    bool completed;
    float timer;
    bool operator==(const SlotState&) const = default;
};

// Copies values rather than keeping slot pointers, so a snapshot taken before a restart can still
// be compared after it.
std::vector<SlotState> SlotStates() {
    std::vector<SlotState> states;
    for (const RipeningGoods* slot : Slots())
        states.push_back({slot->m_iCurStorage, slot->IsRipening(), slot->IsCompleted(), slot->m_fCurTimer});
    return states;
}

// Looks the store up on each call, so after a restart it returns the store of the running scene.
PackedCheeses* Store() {
    auto* area = MainMgr::Instance()->GetBArea<CheesePackingArea>(BAreaType::Packing);
    return area ? area->packedCheeses.get() : nullptr;
}

TEST(NewFactoryCheeseLine, SeededPiecesRipenAndBecomeStoredBoxesWithEveryPieceAndBoxAccountedFor) {
    // The fixed seed is meant to make the run repeatable.
    HeadFactoryKit kit({.scene = "PlayScene101", .seed = 7});
    kit.Build();
    ASSERT_NE(Store(), nullptr);
    kit.RunMinutes(8.0);
    // One snapshot serves all the balances below, so they describe the same moment, with pieces
    // still on forks, in hands and on the conveyor.
    const Counters f = kit.Figures();

    const double offPressing = Sum(f, "flow.pieces.loaded.DieForkLift");
    ASSERT_GT(offPressing, 0.0) << "the die forklifts took pressed pieces";
    EXPECT_EQ(offPressing, Figure(f, "goods.pieces.ripening") + Sum(f, "goods.pieces.forks.") +
                               Sum(f, "flow.pieces.unloaded.CheeseForkLift"))
        << "off the pressing shelf = in the slots + on the forks + onto the packing shelf";
    // What the die forklifts have put down is what they took minus what still lies on their forks.
    EXPECT_EQ(Sum(f, "flow.pieces.unloaded.DieForkLift"),
              Sum(f, "flow.pieces.loaded.DieForkLift") - Sum(f, "goods.pieces.forks.DieForkLift"));

    // A drop takes 4 pieces from the shelf but is cut into 6, so the balance changes units here.
    // Ten drops use 40 shelf pieces and give 60 cut ones, or 54 while the last cut is pending.
    const double drops = Figure(f, "flow.drops.packing");
    ASSERT_GT(drops, 0.0);
    // Every packing building's shelf starts with 8, the locked one's too.
    const double shelves = static_cast<double>(
        MainMgr::Instance()->GetBArea<CheesePackingArea>(BAreaType::Packing)->lstBuildings.size());
    EXPECT_EQ(
        8.0 * shelves + Sum(f, "flow.pieces.unloaded.CheeseForkLift"),
        Figure(f, "goods.pieces.packing_shelf") + Figure(f, "goods.pieces.cheese_porters") + 4.0 * drops)
        << "8 + onto the packing shelf = the shelf + the porter's hands + carry x drops";
    const double cut = Figure(f, "flow.pieces.cut");
    EXPECT_TRUE(cut == 6.0 * drops || cut == 6.0 * (drops - 1)) << "6 pieces a drop, at most one cut to come";
    // A closed box stands for 4 cut pieces. With 60 cut and 14 boxes closed, 56 are packed and the
    // other 4 must be on the conveyor, at its end, in the arm or in the open box.
    const double closed = Figure(f, "flow.boxes.closed");
    ASSERT_GT(closed, 0.0) << "boxes were closed";
    EXPECT_EQ(cut, Figure(f, "goods.pieces.conveyor") + Figure(f, "goods.pieces.line_end") +
                       Figure(f, "goods.pieces.sorting_arm") + Figure(f, "goods.pieces.open_box") +
                       4.0 * closed);
    EXPECT_EQ(closed, Figure(f, "goods.boxes.machine") + Figure(f, "goods.boxes.porters") +
                          Figure(f, "goods.boxes.store") + Figure(f, "flow.boxes.taken"))
        << "every closed box is at the machine, carried, stored or taken by the order porters";
    EXPECT_GT(Figure(f, "goods.boxes.store"), 0.0);

    // One payment per completed slot on the slots' own figure, one packing payment per drop.
    const double ripened = Figure(f, "flow.slots.ripened");
    // Without a completed slot before the restart, the final check that none is paid again would
    // prove nothing.
    ASSERT_GT(ripened, 0.0);
    auto* packing = dynamic_cast<CheesePacking*>(
        MainMgr::Instance()->GetBArea<CheesePackingArea>(BAreaType::Packing)->lstBuildings.front().get());
    EXPECT_NEAR(kit.Paid("packing_tip", ResourcesType::Money), drops * packing->PackingIncome(),
                1e-3 * drops * packing->PackingIncome());
    // Messages that must not turn up in the log during the whole run.
    for (const char* wrong : {"数据有问题！！", "包装芝士块出错！！", "拾取失败！！"})
        EXPECT_FALSE(kit.harness().log().Contains(wrong)) << wrong;

    // Count and slots are read before the restart, since the comparison needs the state at the
    // moment of saving.
    const int boxes = Store()->m_iCurStorage;
    const std::vector<SlotState> slots = SlotStates();
    kit.Restart();
    EXPECT_EQ(Store()->m_iCurStorage, boxes) << "the box count is saved";
    // Boxes reserved by porters on their way do not stay reserved: after loading, the whole count
    // is free again.
    EXPECT_EQ(Store()->m_iPrepareStorage, boxes);
    EXPECT_EQ(SlotStates(), slots) << "every slot comes back with its count, state and timer";
    EXPECT_EQ(Figure(kit.Figures(), "flow.slots.ripened"), 0.0) << "a reload pays no completed slot again";
}

}  // namespace
