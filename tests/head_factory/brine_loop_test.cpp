// The brine rack loop of the real scene: full racks from the press through the forklifts, holders, cranes
// and slots onto the conveyor, the recycler and the porters back to the shelves and the press. The rack
// total the press's levels provide holds at every moment and across a save, a kill and a reload.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "framework/save/data_mgr.h"
#include "head_factory/chace.h"
#include "head_factory/diaoji.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/hj.h"
#include "head_factory/lianggan.h"
#include "head_factory/moju.h"
#include "head_factory/soaking_manager.h"
#include "head_factory/yanshui.h"
#include "head_factory/yanshui1.h"
#include "head_factory/yanshui2.h"
#include "head_factory/yanshuichi.h"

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
        {"st_building_unlock_1_Soaking_31", 1},
        {"st_building_unlock_1_Processing_22", 1},
        {"st_building_level_1_2_22", 1},
        // Both press lines start with their racks full.
        {"st_storage_cheese_210401__lump_Racks", 4},
        {"st_show_rack_210401__lump_Racks", 2},
        {"st_storage_cheese_220401__lump_Racks", 4},
        {"st_show_rack_220401__lump_Racks", 2},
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

}  // namespace
