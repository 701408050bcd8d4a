// The Head Factory's offline reward end to end: a player leaves the game, comes back two hours later, taps
// Collect on the pop-up, and the ledger holds the reward once; a short absence afterwards pays nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/ui_driver.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/niu.h"
#include "scenes/box_store.h"

namespace {

constexpr float kIncome = 100.0f;

class EarningFarm : public niu {
public:
    float GetIcomeOneMin() override { return kIncome; }
};

// A farm that earns a fixed income a minute, as the first dairy farm.
void BuildEarningFarm(scenes::HeadFactoryParts& parts) {
    auto* farm = eng::GameObject::Create("EarningFarm")->AddComponent<EarningFarm>();
    parts.hub->niu = farm;
}

int LinesWith(const std::vector<nlohmann::json>& lines, const char* name) {
    int count = 0;
    for (const nlohmann::json& line : lines)
        if (auto it = line.find(name); it != line.end() && it->is_number() && it->get<double>() != 0.0)
            ++count;
    return count;
}

TEST(OfflineRewardEndToEnd, TwoHoursAwayArePaidOnceByTheCollectButton) {
    hfkit::HeadFactoryKit kit;
    kit.Build({scenes::BuildBoxStore, BuildEarningFarm});
    kit.RunMinutes(2.0);
    EXPECT_EQ(kit.Paid("lixian", ResourcesType::Money), 0.0);

    kit.Restart(hfkit::SaveFirst::Yes, 7200.0);
    eng::testing::UIDriver ui(kit.harness());
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/HeadFactoryOffline/Card/BtnCollect")));
    // Once more on the closed pop-up's place: nothing more.
    ui.Tap(ui.Find("Canvas/HeadFactoryOffline/Card/BtnCollect"));
    kit.RunMinutes(2.0);
    // 120 whole minutes of income and 120 order bonus steps at factor 1.
    EXPECT_DOUBLE_EQ(kit.Paid("lixian", ResourcesType::Money), 2.0 * 120.0 * kIncome);
    EXPECT_EQ(LinesWith(kit.LedgerLines(), "pay.lixian.money"), 1);

    // The claim reached the device with its stamp: a kill right after it offers nothing again.
    kit.Restart(hfkit::SaveFirst::No, 30.0);
    kit.RunMinutes(1.5);
    EXPECT_EQ(kit.Paid("lixian", ResourcesType::Money), 0.0);
}

TEST(OfflineRewardEndToEnd, AGameKilledWithThePopUpOpenOffersTheAbsenceAgain) {
    hfkit::HeadFactoryKit kit;
    kit.Build({scenes::BuildBoxStore, BuildEarningFarm});
    kit.RunMinutes(1.0);
    kit.Restart(hfkit::SaveFirst::Yes, 3600.0);
    kit.RunSeconds(20.0);
    kit.Restart(hfkit::SaveFirst::Yes, 10.0);
    eng::testing::UIDriver ui(kit.harness());
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/HeadFactoryOffline/Card/BtnCollect")));
    kit.RunMinutes(1.0);
    // The hour, plus the time the pop-up stood open and the second absence (whole minutes and steps).
    EXPECT_DOUBLE_EQ(kit.Paid("lixian", ResourcesType::Money), 2.0 * 60.0 * kIncome);
}

}  // namespace
