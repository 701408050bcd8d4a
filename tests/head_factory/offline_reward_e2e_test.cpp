// The Head Factory's offline rewards end to end: a player leaves the game, comes back two hours later and
// taps through what shows, as a player would. World 1 has two offline rewards (its own card and the world's
// pop-up); each pays its own amount once, at the tap, and neither takes the other's away.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/find.h"
#include "engine/platform/clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/ui_driver.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/niu.h"
#include "head_factory_screens/lixian.h"
#include "scenes/packing_box_store_builders.h"
#include "screens/offline_plane.h"

namespace {

constexpr float kIncome = 100.0f;
// 120 whole minutes of income and 120 order bonus steps at factor 1.
constexpr double kCardReward = 2.0 * 120.0 * kIncome;

constexpr const char* kCardCollect = "Canvas/HeadFactoryOffline/Card/BtnCollect";
constexpr const char* kLoginClaim = "Canvas/LoginDays/Card/BtnClaim";
constexpr const char* kWorldCollect = "Canvas/OfflinePlane/Root/BgUnder/CloseBtn1";
constexpr const char* kDailyCollect = "Canvas/DailyReward/Root/Box/NormalBtn";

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

// Steps until the widget can be tapped and stands still (at most `seconds`): a tap on a panel still sliding
// in presses on one place and lifts on another, which is no click.
bool ShowsWithin(hfkit::HeadFactoryKit& kit, eng::testing::UIDriver& ui, const char* path, double seconds) {
    std::optional<eng::Vector2> last;
    for (double waited = 0.0; waited < seconds; waited += 0.1) {
        eng::GameObject* widget = ui.Find(path);
        if (widget && ui.IsHittable(widget)) {
            const eng::Vector2 at = ui.ScreenCenter(widget);
            if (last && *last == at) return true;
            last = at;
        } else {
            last.reset();
        }
        kit.RunSeconds(0.1);
    }
    return false;
}

TEST(OfflineRewardEndToEnd, TwoHoursAwayShowTheCardThenTheWorldsPopUpEachPaidOnceAtItsTap) {
    hfkit::HeadFactoryKit kit;
    kit.Build({scenes::BuildBoxStore, BuildEarningFarm});
    kit.RunMinutes(2.0);
    EXPECT_EQ(kit.Paid("lixian", ResourcesType::Money), 0.0);

    kit.Restart(hfkit::SaveFirst::Yes, 7200.0);
    eng::testing::UIDriver ui(kit.harness());
    auto* world = eng::FindObjectOfType<OfflinePlane>(true);
    ASSERT_NE(world, nullptr);
    // The card first; the world's pop-up waits for it.
    ASSERT_TRUE(ui.IsHittable(ui.Find(kCardCollect)));
    EXPECT_FALSE(world->IsShowPlane);

    const float before = kit.main()->Money();
    ASSERT_TRUE(ui.Tap(ui.Find(kCardCollect)));
    // Credited at the tap, not when the icons arrive.
    EXPECT_FLOAT_EQ(kit.main()->Money(), before + static_cast<float>(kCardReward));
    // Once more on the closed card's place: nothing more.
    ui.Tap(ui.Find(kCardCollect));

    ASSERT_TRUE(ShowsWithin(kit, ui, kLoginClaim, 1.0));
    ASSERT_TRUE(ui.Tap(ui.Find(kLoginClaim)));

    // The world's pop-up still has its own two hours to pay.
    ASSERT_TRUE(ShowsWithin(kit, ui, kWorldCollect, 2.0));
    EXPECT_EQ(world->Offline_Time, 7200);
    const float worldReward = world->GetMoney;
    EXPECT_GT(worldReward, 0.0f);
    const float beforeWorld = kit.main()->Money();
    ASSERT_TRUE(ui.Tap(ui.Find(kWorldCollect)));
    EXPECT_FLOAT_EQ(kit.main()->Money(), beforeWorld + worldReward);
    EXPECT_FALSE(world->IsShowPlane);

    ASSERT_TRUE(ShowsWithin(kit, ui, kDailyCollect, 1.0));
    ASSERT_TRUE(ui.Tap(ui.Find(kDailyCollect)));
    kit.RunMinutes(2.0);
    EXPECT_DOUBLE_EQ(kit.Paid("lixian", ResourcesType::Money), kCardReward);
    EXPECT_EQ(LinesWith(kit.LedgerLines(), "pay.lixian.money"), 1);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());

    // The claims reached the device with their stamps: a kill right after offers nothing again.
    kit.Restart(hfkit::SaveFirst::No, 30.0);
    kit.RunMinutes(1.5);
    EXPECT_EQ(kit.Paid("lixian", ResourcesType::Money), 0.0);
    EXPECT_FALSE(eng::FindObjectOfType<OfflinePlane>(true)->IsShowPlane);
}

TEST(OfflineRewardEndToEnd, AGameKilledWithThePopUpOpenOffersTheAbsenceAgain) {
    hfkit::HeadFactoryKit kit;
    kit.Build({scenes::BuildBoxStore, BuildEarningFarm});
    kit.RunMinutes(1.0);
    kit.Restart(hfkit::SaveFirst::Yes, 3600.0);
    kit.RunSeconds(20.0);
    kit.Restart(hfkit::SaveFirst::Yes, 10.0);
    eng::testing::UIDriver ui(kit.harness());
    ASSERT_TRUE(ui.Tap(ui.Find(kCardCollect)));
    kit.RunMinutes(1.0);
    // The hour, plus the time the pop-up stood open and the second absence (whole minutes and steps).
    EXPECT_DOUBLE_EQ(kit.Paid("lixian", ResourcesType::Money), 2.0 * 60.0 * kIncome);
}

TEST(OfflineRewardEndToEnd, ARunAcrossMidnightMakesTheDailyReset) {
    hfkit::HeadFactoryKit kit;
    kit.Build({scenes::BuildBoxStore, BuildEarningFarm});
    kit.RunSeconds(5.0);
    // Back at 23:59:00 local time (an absence of some hours, whatever the kit's clock reads now).
    const eng::DateTime now = eng::Clock::NowLocal();
    const eng::DateTime lateEvening = now.Date().AddDays(1) - eng::TimeSpan::FromSeconds(60.0);
    kit.Restart(hfkit::SaveFirst::Yes, (lateEvening - now).TotalSeconds());
    eng::testing::UIDriver ui(kit.harness());
    if (ShowsWithin(kit, ui, kCardCollect, 1.0)) ui.Tap(ui.Find(kCardCollect));
    const int today = eng::PlayerPrefs::GetInt("xiangzi1", 0);
    eng::PlayerPrefs::SetInt("zuanshiguanggao", 0);
    eng::PlayerPrefs::SetInt("tian2", 1);
    kit.RunSeconds(30.0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("xiangzi1", 0), today);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("tian2", 0), 1);

    kit.RunSeconds(45.0);
    const eng::DateTime after = eng::Clock::NowLocal();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("xiangzi1", 0),
              after.Year() * 10000 + after.Month() * 100 + after.Day());
    EXPECT_NE(eng::PlayerPrefs::GetInt("xiangzi1", 0), today);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("zuanshiguanggao", 0), 2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("tian2", 1), 0);
}

}  // namespace
