// The milk road of the real Head Factory scene, end to end: cows milked in both farms, robots feeding, three
// trucks carrying the farm tanks to the factory tank. Milk is only made by the stalls and only lost where the
// rules drop it (a last unit at a bay, the tank's trim to whole portions, the cut to its capacity), across a
// save and reload and a kill.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/channai.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"

namespace {

using hfkit::HeadFactoryKit;

// Both farms, three trucks and the office built up far enough for the milk to flow on the whole road.
hfkit::KitOptions Grown(std::int32_t seed = 0) {
    hfkit::KitOptions options;
    options.seed = seed;
    options.storeInts = {
        {hfkit::BuildingLevelKey(1, 11), 4},         {hfkit::BuildingLevelKey(1, 12), 3},
        {hfkit::UnitLevelKey(101, 110101), 9},       {hfkit::UnitLevelKey(103, 110301), 4},
        {hfkit::UnitLevelKey(101, 120102), 5},       {hfkit::UnitLevelKey(103, 120302), 2},
        {hfkit::UnlockKey(BAreaType::Dairy, 12), 1}, {hfkit::BuildingLevelKey(8, 81), 3},
        {hfkit::UnitLevelKey(802, 810201), 3},       {hfkit::UnitLevelKey(803, 810301), 4},
    };
    return options;
}

double Figure(const HeadFactoryKit& kit, const std::string& name) {
    const hfkit::Counters figures = kit.Figures();
    auto it = figures.find(name);
    if (it == figures.end()) {
        ADD_FAILURE() << "no figure " << name;
        return 0.0;
    }
    return hfkit::AsNumber(it->second).value_or(0.0);
}

// The milk that exists: in the farm tanks, waiting in the stalls, on the trucks, in the factory tank.
struct Milk {
    double farms, stalls, trucks, tank;
    double Total() const { return farms + stalls + trucks + tank; }
};

Milk Goods(const HeadFactoryKit& kit) {
    return {Figure(kit, "goods.milk.farm1") + Figure(kit, "goods.milk.farm2"),
            Figure(kit, "goods.milk.stalls"),
            Figure(kit, "goods.milk.trucks") + Figure(kit, "goods.milk.reward_truck"),
            Figure(kit, "goods.milk.tank")};
}

// What left the road since this start of the game.
double Lost(const HeadFactoryKit& kit) {
    return Figure(kit, "flow.milk.dropped") + Figure(kit, "flow.milk.trimmed") + Figure(kit, "flow.milk.cut");
}

int Portion() {
    return DataMgr::gd()->originBuildData.cheeseMilk;
}

// The factory tank comes back trimmed to whole portions: the trim its wait would have made.
double Reloaded(const Milk& milk) {
    const double portion = Portion();
    return milk.Total() - (milk.tank - std::floor(milk.tank / portion) * portion);
}

TEST(MilkRoad, PouredLoadedAndDeliveredMilkBalanceAndEachMilkingIsPaidItsFarmsRate) {
    HeadFactoryKit kit(Grown());
    kit.Build();
    const Milk start = Goods(kit);
    kit.RunMinutes(5.0);
    const Milk end = Goods(kit);

    const double poured = Figure(kit, "flow.milk.poured");
    const double loaded = Figure(kit, "flow.milk.loaded");
    const double delivered = Figure(kit, "flow.milk.delivered");
    ASSERT_GT(delivered, 0.0) << "milk reached the factory tank";
    EXPECT_EQ(poured, end.farms - start.farms + loaded + Figure(kit, "flow.milk.dropped"));
    EXPECT_EQ(loaded, delivered + end.trucks - start.trucks);
    // The stirring lines draw from the tank too.
    EXPECT_EQ(delivered, Figure(kit, "flow.milk.trimmed") + Figure(kit, "flow.milk.cut") +
                             Figure(kit, "flow.milk.drawn") + end.tank - start.tank);
    EXPECT_GT(Figure(kit, "flow.milk.trimmed"), 0.0) << "the tank was trimmed to whole portions";
    EXPECT_EQ(static_cast<int>(end.tank) % Portion() != 0, kit.hub()->gct->isAddMilk);

    // Per farm: the milkings (milk poured / the amount of a milking at the farms' levels) times the farm's
    // money per milking; no manager raises the amount.
    const std::vector<int>& counts = DataMgr::gd()->originBuildData.creatMilkCounts;
    struct Farm {
        bool second;
        const char* channel;
        float income;
        int amount;
    };
    shuju* hub = kit.hub();
    const Farm farms[] = {
        {false, "farm1", hub->niu->GetMilkInCome(),
         counts[static_cast<std::size_t>(channai::LevelIndex(false, 4, 3))]},
        {true, "farm2", hub->niu2->GetMilkInCome(),
         counts[static_cast<std::size_t>(channai::LevelIndex(true, 4, 3))]},
    };
    for (const Farm& farm : farms) {
        SCOPED_TRACE(farm.channel);
        std::int64_t milk = 0;
        for (const channai* stall : eng::FindObjectsOfType<channai>(true))
            if (stall->nongchang == farm.second) milk += stall->pouredMilk;
        ASSERT_GT(milk, 0);
        ASSERT_EQ(milk % farm.amount, 0);
        const double milkings = static_cast<double>(milk / farm.amount);
        EXPECT_NEAR(kit.Paid(farm.channel, ResourcesType::Money), milkings * farm.income, 0.01 * milkings);
    }
}

Milk Goods(const hfkit::Counters& goods) {
    auto at = [&goods](const char* name) {
        auto it = goods.find(name);
        return it == goods.end() ? 0.0 : hfkit::AsNumber(it->second).value_or(0.0);
    };
    return {at("goods.milk.farm1") + at("goods.milk.farm2"), at("goods.milk.stalls"),
            at("goods.milk.trucks") + at("goods.milk.reward_truck"), at("goods.milk.tank")};
}

TEST(MilkRoad, ASaveAndReloadAndAKillAtSeededMomentsNeitherLoseNorMakeMilk) {
    for (std::int32_t seed : {3, 17}) {
        SCOPED_TRACE(seed);
        std::mt19937 moments(static_cast<std::uint32_t>(seed));
        HeadFactoryKit kit(Grown(seed));
        kit.Build();
        kit.RunSeconds(std::uniform_real_distribution<double>(60.0, 150.0)(moments));

        // Saved and reloaded: the milk of the moment of the save, less what left the road in the second the
        // new start has run (no stall finishes a milking that soon: they all start unfed).
        const Milk saved = Goods(kit.Restart(hfkit::SaveFirst::Yes));
        ASSERT_GT(saved.trucks + saved.farms, 0.0);
        EXPECT_EQ(Goods(kit).Total() + Lost(kit), Reloaded(saved));

        // Killed: the store holds one moment of the last seconds, all of its milk together.
        kit.RunSeconds(std::uniform_real_distribution<double>(20.0, 60.0)(moments));
        std::vector<Milk> lastSeconds;
        const double frame = kit.harness().frameTime();
        for (double t = 0.0; t < 3.0; t += frame) {
            kit.RunSeconds(frame);
            lastSeconds.push_back(Goods(kit));
        }
        kit.Restart(hfkit::SaveFirst::No);
        const double after = Goods(kit).Total() + Lost(kit);
        bool found = false;
        for (const Milk& moment : lastSeconds) found = found || Reloaded(moment) == after;
        EXPECT_TRUE(found) << "after the kill " << after << ", the last moment "
                           << Reloaded(lastSeconds.back());

        // And the road goes on: milk reaches the factory tank again.
        const double tank = Figure(kit, "flow.milk.delivered");
        kit.RunSeconds(90.0);
        EXPECT_GT(Figure(kit, "flow.milk.delivered"), tank);
    }
}

}  // namespace
