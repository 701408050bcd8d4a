// The developer panels on the real Head Factory scene, through their buttons where the scene has them: the
// income overlay, the A/B switch, the next-day shortcut, the resets, the test chain, the New Factory's milk
// and the tutorial skip.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/find.h"
#include "engine/platform/clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"
#include "framework/game_constants.h"
#include "framework/save/data_mgr.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory_screens/dev/gmui.h"
#include "head_factory_screens/renwujiemian.h"
#include "head_factory_screens/yindao.h"
#include "publisher/abtest/ab_test.h"

namespace {

using hfkit::HeadFactoryKit;

// Taps the developer panels of a running scene and checks what follows in live objects, saved
// preferences and scene loads. Every test starts with Build, which creates the kit, then the UI
// driver on its harness and the GMUI pointer that the helpers and test bodies use. Where an action
// reloads the scene or restarts the game, the test lets simulated time run or restarts the kit,
// then asks for the controllers again, because pointers taken earlier belong to the old scene.
class DeveloperPanel : public ::testing::Test {
protected:
    // `prefs` writes the device's preferences before the first start.
    void Build(hfkit::KitOptions options = {}, const std::function<void()>& prefs = {}) {
        // The kit comes first, then the preferences, then the scene, so that whatever prefs writes
        // is already stored when the scene's objects start.
        kit.emplace(options);
        if (prefs) prefs();
        kit->Build();
        ui.emplace(kit->harness());
        gm = GMUI::Instance();
        ASSERT_NE(gm, nullptr);
    }
    // The button path is relative to GMUI1, while Open taps btnGM one level above it. Tests that
    // use Tap call Open first.
    bool Tap(const std::string& button) { return ui->Tap(ui->Find("Canvas/GMUI/GMUI1/" + button)); }
    void Open() { ASSERT_TRUE(ui->Tap(ui->Find("Canvas/GMUI/btnGM"))); }

    std::optional<HeadFactoryKit> kit;
    std::optional<eng::testing::UIDriver> ui;
    // Not owned, and set only by Build. After a reload the tests go through GMUI::Instance()
    // instead.
    GMUI* gm = nullptr;
};

// Packs a date into one decimal number, the form stored under G::xiangzi: 5 March 2024 gives
// 20240000 + 300 + 5 = 20240305.
int CalendarDate(const eng::DateTime& local) {
    return local.Year() * 10000 + local.Month() * 100 + local.Day();
}

TEST_F(DeveloperPanel, TheIncomeButtonPressedTwiceRemovesEveryLineItAdded) {
    Build();
    Open();
    ASSERT_TRUE(Tap("btnShowOneMinIncome"));
    ASSERT_TRUE(gm->OneMinIncomeObj->activeSelf());
    // One line per station the hub holds: both farms, the press, the tasting room and the parking at least.
    const std::size_t lines = gm->minIncomeObjs.size();
    EXPECT_GE(lines, 5u);
    // The list and the hierarchy must agree, so that emptying one without the other is noticed
    // after the second press.
    EXPECT_EQ(gm->OneMinIncomeObj->transform()->childCount(), lines);
    eng::GameObject* first = gm->minIncomeObjs.front().get();
    ASSERT_NE(first, nullptr);
    // With start position 0, rfind can match only at index 0, so this tests the prefix and leaves
    // the amount after the colon open.
    EXPECT_EQ(ui->TextOf(first).rfind("奶牛场1 ：", 0), 0u) << ui->TextOf(first);

    ASSERT_TRUE(Tap("btnShowOneMinIncome"));
    kit->RunSeconds(0.1);
    EXPECT_FALSE(gm->OneMinIncomeObj->activeSelf());
    EXPECT_TRUE(gm->minIncomeObjs.empty());
    EXPECT_EQ(gm->OneMinIncomeObj->transform()->childCount(), 0u);
}

TEST_F(DeveloperPanel, WithABContentAppliedTheSwitchTurnsItOffAndReloadsTheSceneAfterAMoment) {
    // Has to be stored before the first start, since isGMAB and the button's caption are expected
    // to reflect it as soon as Build returns.
    Build({}, [] { eng::PlayerPrefs::SetInt(ABTest::ABTEST, 1); });
    ASSERT_TRUE(gm->isGMAB);
    EXPECT_EQ(ui->TextOf(gm->btnOpenAb->gameObject()), "关闭AB测试");
    // A handle, since a new controller may take the old one's address.
    const eng::Ref<MainMgr> before(kit->main());
    Open();
    ASSERT_TRUE(Tap("btnOpenAb"));
    EXPECT_FALSE(ABTest::IsAbTest());
    EXPECT_FALSE(gm->GMUI1->activeSelf());
    // Together with the next wait this brackets the reload: 0.2 simulated seconds after the tap
    // the old MainMgr must still be there, and after 0.7 it must be gone.
    kit->RunSeconds(0.2);
    EXPECT_TRUE(before && kit->main() == before.get()) << "not yet";
    kit->RunSeconds(0.5);
    ASSERT_NE(kit->main(), nullptr);
    EXPECT_FALSE(before) << "the scene was loaded again";
    ASSERT_NE(GMUI::Instance(), nullptr);
    EXPECT_FALSE(GMUI::Instance()->isGMAB);
}

TEST_F(DeveloperPanel, NextDayRunsTheDailyResetAgainOnlyWhenItRanToday) {
    Build();
    const eng::DateTime today = eng::Clock::NowLocal();
    // The day is subtracted before packing, because arithmetic on the packed number fails at a
    // month's start: 20240301 - 1 would be 20240300, which is no date.
    const int yesterday = CalendarDate(today.AddDays(-1.0));
    struct Case {
        int stored;
        int written;
        bool reloads;
    };
    // A reset not yet run today: nothing. Run today: yesterday is written and the scene loads again, whose
    // daily reset then runs once more.
    const int twoDaysAgo = CalendarDate(today.AddDays(-2.0));
    // Traced for 10 March 2024: a stored 20240308 stays and the scene lives on, while a stored
    // 20240310 becomes 20240309, and the reloaded scene's reset writes 20240310 again.
    for (const Case& c : {Case{twoDaysAgo, twoDaysAgo, false}, Case{CalendarDate(today), yesterday, true}}) {
        SCOPED_TRACE(c.stored);
        kit->RunSeconds(0.5);
        eng::PlayerPrefs::SetInt(G::xiangzi, c.stored);
        const eng::Ref<MainMgr> before(kit->main());
        GMUI::Instance()->GMNextDay();
        // Read before any time runs, since the reload's own daily reset replaces yesterday's date
        // with today's.
        EXPECT_EQ(eng::PlayerPrefs::GetInt(G::xiangzi, 0), c.written);
        kit->RunSeconds(1.0);
        // The handle turns empty once its MainMgr is destroyed, so an empty handle stands for a
        // reload.
        EXPECT_EQ(!before, c.reloads);
        if (c.reloads) {
            EXPECT_EQ(eng::PlayerPrefs::GetInt(G::xiangzi, 0), CalendarDate(today));
        }
    }
}

TEST_F(DeveloperPanel, ResettingTheTasksPutsTheOpenBookBackOnPageOneAndAKillKeepsItWithTheManagers) {
    // A finished page 3 whose second ten diamonds were taken.
    Build({}, [] {
        eng::PlayerPrefs::SetInt(renwujiemian::kPageKey, 3);
        for (int row = 1; row <= renwujiemian::kRows; ++row)
            eng::PlayerPrefs::SetInt(renwujiemian::RowKey(row), 1);
        eng::PlayerPrefs::SetInt(renwujiemian::kDoubleKey, 1);
    });
    DirectorMgr* directors = DirectorMgr::Instance();
    // Levels above 0 make the zeros expected later attributable to the reset. Manager 13's
    // preference is also written directly below, with a different number, so the stored key is
    // checked as well as the manager's own answer.
    for (int id : {1, 11, 12, 13}) directors->SetDiretorLevel(id, 3);
    eng::PlayerPrefs::SetInt("jingliLV13", 4);
    ASSERT_TRUE(ui->Tap(ui->Find("Canvas/BtnTaskBook")));
    kit->RunSeconds(0.5);
    auto* book = eng::FindObjectOfType<renwujiemian>(true);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->renwuye, 3);
    ASSERT_FALSE(book->renwu[0]->wancheng->activeSelf()) << "a taken row hides its claim";
    // The panel opens over the book, as a tester would use it.
    Open();
    ASSERT_TRUE(Tap("GM8"));
    EXPECT_EQ(book->renwuye, 1);
    EXPECT_EQ(book->Claimed(1) + book->Claimed(2) + book->Claimed(3), 0);
    EXPECT_EQ(book->renwuDouble, 0);
    for (const auto& row : book->renwu)
        EXPECT_TRUE(row->wancheng->activeSelf()) << "page 1's rows can be claimed";
    for (int id : {1, 11, 12, 13}) EXPECT_EQ(directors->GetDiretorLevel(id), 0) << id;

    // Nothing more is saved before the kill.
    kit->Restart(hfkit::SaveFirst::No);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(renwujiemian::kPageKey, 0), 1);
    // The default of -1 tells a missing key from a stored 0: the reset has to write the zeros, and
    // deleting the keys would not pass.
    for (int row = 1; row <= renwujiemian::kRows; ++row)
        EXPECT_EQ(eng::PlayerPrefs::GetInt(renwujiemian::RowKey(row), -1), 0) << row;
    EXPECT_EQ(eng::PlayerPrefs::GetInt(renwujiemian::kDoubleKey, -1), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("jingliLV13", -1), 0);
    // The instance is fetched anew here, because the directors pointer was taken before the
    // restart.
    for (int id : {1, 11, 12, 13}) EXPECT_EQ(DirectorMgr::Instance()->GetDiretorLevel(id), 0) << id;
}

TEST_F(DeveloperPanel, TheOlderSaveResetLandsInTheLoadingScene) {
    Build();
    Open();
    ASSERT_TRUE(Tap("GM6"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("mouldLV1", 0), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("niuLV4", 0), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(renwujiemian::kPageKey, 0), 1);
    // The saved values are checked straight after the tap, but the active scene only after some
    // frames have passed.
    kit->RunSeconds(0.1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), GMUI::kResetScene);
}

TEST_F(DeveloperPanel, TheTestChainSpeedsUpTheFirstCraneAndWritesOnlyTheLevelSlotsAStationKeeps) {
    Build();
    gongchangtong* tank = kit->hub()->gct.get();
    ASSERT_NE(tank, nullptr);
    // Cut to two slots so that a write to a further level by way of growing the list would show up
    // in the size check after the tap.
    tank->niuLV.resize(2);
    const yanshuichi* brine = kit->hub()->yanshui.get();
    ASSERT_NE(brine, nullptr);
    ASSERT_NE(brine->dj.get(), nullptr);
    // Kept as a control: the button must change the first crane's speed and leave the second at
    // whatever it was.
    const float secondCrane = brine->dj2->SpeedUp;
    Open();
    ASSERT_TRUE(Tap("GM5"));
    EXPECT_EQ(tank->niuLV.size(), 2u);
    EXPECT_FLOAT_EQ(brine->dj->SpeedUp, GMUI::kTestCraneSpeed);
    EXPECT_FLOAT_EQ(brine->dj2->SpeedUp, secondCrane);
    EXPECT_TRUE(gm->zhishi->activeSelf());
}

TEST_F(DeveloperPanel, TheNewFactoryMilkButtonLeavesTheHeadFactorysMilkAlone) {
    Build();
    ASSERT_TRUE(ui->Tap(ui->Find("Canvas/UIGMPanel/btnShow")));
    // A snapshot of the goods taken once the panel is open, so that only the milk button's effect
    // lies between the two readings.
    const auto before = kit->Goods();
    ASSERT_TRUE(ui->Tap(ui->Find("Canvas/UIGMPanel/panelRoot/btnAddMilk")));
    EXPECT_EQ(kit->Goods(), before);
}

TEST_F(DeveloperPanel, SkippingTheTutorialsSavesTheTruckAndUnlocksBeforeTheReloadAndEndsTheTutorial) {
    hfkit::KitOptions fresh;
    // Without this the kit builds a returning player, for whom the tutorial is already over and
    // there is nothing to skip.
    fresh.returningPlayer = false;
    Build(fresh);
    ASSERT_EQ(yindao::Instance()->baocun1, 0);
    gm->SkipNoviceGuidance();
    // On the device at once: a kill now keeps the truck and the unlocks.
    const nlohmann::json ints = nlohmann::json::parse(eng::PlayerPrefs::GetString("data_int1", "{}"));
    // The save holds two parallel arrays, so a key's level sits at the same index in values: keys
    // [a, b] with values [4, 1] give 1 for b. An absent key gives 0, which fails the checks below.
    auto committed = [&ints](const std::string& key) {
        for (std::size_t i = 0; i < ints["keys"].size(); ++i)
            if (ints["keys"][i] == key) return ints["values"][i].get<int>();
        return 0;
    };
    EXPECT_EQ(committed("st_unit_level_1_802_810201"), 1);
    EXPECT_EQ(committed("st_building_unlock_1_Soaking_31"), 1);
    EXPECT_EQ(committed("st_building_unlock_1_Packing_101"), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("NoviceGuide", 0), 1);

    kit->RunSeconds(1.0);
    yindao* tutorial = yindao::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->baocun1, 1);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf()) << "the reloaded scene starts past the tutorial";
    // Read through DataMgr this time, so it covers what the reloaded scene works with, where the
    // checks above looked at the stored text.
    EXPECT_EQ(DataMgr::GetInt("st_unit_level_1_802_810201", 0), 1) << "and the reload did not wipe it";
}

}  // namespace
