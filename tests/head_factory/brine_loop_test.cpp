// The brine rack loop of the real scene: full racks from the press through the forklifts, holders, cranes
// and slots onto the conveyor, the recycler and the porters back to the shelves and the press. The rack
// total the press's levels provide holds at every moment and across a save, a kill and a reload.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/chace.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/hj.h"
#include "head_factory/brine/lianggan.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui.h"
#include "head_factory/brine/yanshui1.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/milk_lump_racks.h"
#include "head_factory/curd/moju.h"
#include "head_factory/head_factory_kit.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::SaveFirst;

// Stands in for the ripening forklift at the conveyor's end: it wants every rack that comes.
class RipeningStandIn : public eng::Behaviour {
public:
    eng::Ref<yanshui2> conveyor;
    void Update() override {
        if (yanshui2* belt = conveyor.get()) SetPoint(belt->weizhi, yanshui2::kEndGate, true);
    }
};

hfkit::KitOptions Brine(std::int32_t seed = 0) {
    hfkit::KitOptions options;
    options.seed = seed;
    options.storeInts = {
        {hfkit::UnlockKey(BAreaType::Soaking, 31), 1},
        {hfkit::UnlockKey(BAreaType::Processing, 22), 1},
        {hfkit::BuildingLevelKey(2, 22), 1},
        // Both press lines start with their racks full.
        {SaveTags::CheeseStorage("210401__lump_Racks"), 4},
        {SaveTags::ShowRackTag("210401__lump_Racks"), 2},
        {SaveTags::CheeseStorage("220401__lump_Racks"), 4},
        {SaveTags::ShowRackTag("220401__lump_Racks"), 2},
    };
    options.frameTime = 0.05;
    return options;
}

struct Loop {
    explicit Loop(hfkit::KitOptions options = Brine()) : kit(std::move(options)) { Start(); }

    void Start() {
        kit.Build();
        Attach();
    }
    void Attach() {
        yanshuichi* pools = kit.hub()->yanshui.get();
        ASSERT_NE(pools, nullptr);
        auto* standIn = pools->yanshui->gameObject()->AddComponent<RipeningStandIn>();
        standIn->conveyor = pools->yanshui;
        soakingManager::Instance()->SeparateRackEvent.Add(nullptr, [this] { ++separated; });
    }
    soakingManager* books() const { return soakingManager::Instance(); }
    // Counts both totals now.
    std::pair<int, int> Count() const {
        books()->CheckSceneCheeseRack();
        return {books()->m_iCacheDataAllRacks, books()->m_iCacheActualAllRacks};
    }

    HeadFactoryKit kit;
    int separated = 0;
};

TEST(BrineLoop, RacksCirculateAndTheTotalHoldsAtEveryMoment) {
    Loop loop;
    const auto [expected, start] = loop.Count();
    ASSERT_GT(expected, 0);
    EXPECT_EQ(start, expected);
    for (int step = 0; step < 60; ++step) {
        loop.kit.RunSeconds(10.0);
        const auto [want, found] = loop.Count();
        ASSERT_EQ(found, want) << "after " << (step + 1) * 10 << " s";
    }
    EXPECT_GT(loop.separated, 0);
    EXPECT_EQ(loop.books()->m_iAdjustRackCount, 0);
    EXPECT_GT(loop.kit.Paid("brine", ResourcesType::Money), 0.0);
}

// Runs until `ready` holds (at most a simulated `most` seconds); false when it never did.
template <typename Ready>
bool RunUntil(Loop& loop, Ready ready, double most = 300.0) {
    for (double t = 0.0; t < most; t += 0.5) {
        if (ready()) return true;
        loop.kit.RunSeconds(0.5);
    }
    return ready();
}

TEST(BrineLoop, ASaveAndRestartWithRacksOnTheForksOrTheHookReturnsEveryRack) {
    Loop loop;
    moju* press = loop.kit.hub()->muju.get();
    ASSERT_TRUE(RunUntil(loop, [&] { return DataMgr::GetInt("st_full_rack_fork_truck_chace") > 0; }));
    const std::string tag = DataMgr::GetString("st_processing_target_fork_truck_chace");
    MilkLumpRacks* group = press->GetLumpRacksByTag(tag);
    ASSERT_NE(group, nullptr);
    const int carried = DataMgr::GetInt("st_full_rack_fork_truck_chace");
    const int before = group->GetFullRack();
    const auto [expected, found] = loop.Count();
    EXPECT_EQ(found, expected);
    loop.kit.Restart(SaveFirst::Yes);
    loop.Attach();
    press = loop.kit.hub()->muju.get();
    EXPECT_EQ(press->GetLumpRacksByTag(tag)->GetFullRack(), before + carried);
    EXPECT_EQ(DataMgr::GetInt("st_full_rack_fork_truck_chace"), 0);
    EXPECT_EQ(loop.Count(), std::make_pair(expected, expected));

    // The crane between lifting a rack and lowering it.
    ASSERT_TRUE(RunUntil(loop, [] {
        return DataMgr::GetInt("st_full_rack_mechanical_arm_1") +
                   DataMgr::GetInt("st_complete_rack_mechanical_arm_1") >
               0;
    }));
    EXPECT_EQ(loop.Count(), std::make_pair(expected, expected));
    loop.kit.Restart(SaveFirst::Yes);
    loop.Attach();
    EXPECT_EQ(DataMgr::GetInt("st_full_rack_mechanical_arm_1"), 0);
    EXPECT_EQ(DataMgr::GetInt("st_complete_rack_mechanical_arm_1"), 0);
    EXPECT_EQ(loop.Count(), std::make_pair(expected, expected));
    loop.kit.RunSeconds(120.0);
    EXPECT_EQ(loop.Count(), std::make_pair(expected, expected));
    EXPECT_EQ(loop.books()->m_iAdjustRackCount, 0);
}

TEST(BrineLoop, RestartsAtSeededMomentsKeepTheTotalAndAKillIsEvenedByTheCheck) {
    Loop loop(Brine(7));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> pause(5.0, 60.0);
    const int expected = loop.Count().first;
    for (int round = 0; round < 4; ++round) {
        loop.kit.RunSeconds(pause(random));
        ASSERT_EQ(loop.Count().second, expected) << "round " << round;
        loop.kit.Restart(SaveFirst::Yes);
        loop.Attach();
        ASSERT_EQ(loop.Count().second, expected) << "after restart " << round;
    }
    EXPECT_GT(loop.separated, 0);

    // A kill keeps only what the file had; the first check after the start evens any difference.
    loop.kit.RunSeconds(pause(random));
    loop.kit.Restart(SaveFirst::No);
    loop.Attach();
    loop.kit.RunSeconds(soakingManager::kFirstCheck + 1.0);
    EXPECT_EQ(loop.Count(), std::make_pair(expected, expected));
}

}  // namespace
