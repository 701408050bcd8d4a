// A headless run of the real scenes travels from the Head Factory to the New Factory and back: the overlay
// texts, each world's own wallet, the shared diamonds, and the run's figures and ledger naming the scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "../screens/event_fixture.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "framework/boot/switch_loading.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/ledger/figure_board.h"
#include "framework/ledger/ledger_writer.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "scenes/scenes.h"

namespace {

class WorldTravel : public ::testing::Test {
protected:
    WorldTravel() { Reset(); }
    ~WorldTravel() override { Reset(); }
    static void Reset() {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        PanelStatus::Reset();
    }
};

// Travels and steps until the other world's controller runs; the overlay's first text.
std::string Travel(eng::testing::Harness& h, const std::string& scene, int world) {
    MainMgr::Instance()->JumpOtherWorld(scene);
    SwitchLoading* overlay = SwitchLoading::Instance();
    const std::string text = overlay && overlay->LoadingText ? overlay->LoadingText->text() : "";
    EXPECT_TRUE(
        h.StepUntil([world] { return MainMgr::Instance() && MainMgr::Instance()->worldID == world; }, 600));
    h.StepSeconds(1.0);
    return text;
}

TEST_F(WorldTravel, AHeadlessRunGoesToTheNewFactoryAndBackKeepingEachWorldsWalletAndTheSharedDiamonds) {
    // Ends before the fixture resets the stores, so the last scene's save finds its world.
    eng::testing::Harness h;
    // A player past the first tutorial: until then every start of the Head Factory begins again at 200.
    eng::PlayerPrefs::SetInt("baocun", 1);
    eng::PlayerPrefs::SetInt("NoviceGuide", 1);
    scenes::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadScene("PlayScene01"));
    h.StepSeconds(2.0);
    LedgerWriter ledger;
    const std::filesystem::path file = h.dataFolder() / "travel.jsonl";
    ASSERT_TRUE(ledger.Open(file));

    MainMgr* main = MainMgr::Instance();
    ASSERT_EQ(main->worldID, 1);
    main->AddRescoure(250.0f, ResourcesType::Money, "test_earning");
    main->AddRescoure(7.0f, ResourcesType::Diamond, "test_reward");
    const float headFactoryMoney = main->Money();
    const float diamonds = main->Diamond();
    ledger.Write(FigureBoard::Current().Read());

    // The way in is a running event period.
    screens_test::RunTheEvent();
    EXPECT_EQ(Travel(h, "PlayScene101", 101), "Traveling to the New Factory");
    main = MainMgr::Instance();
    EXPECT_EQ(DataMgr::LoadedWorldId(), 101);
    EXPECT_FALSE(SwitchLoading::IsInitialized()) << "the new scene removed the overlay";
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds);
    // The mixing pools start a paid cycle on the storage's first milk as soon as they run.
    double mixingPay = 0.0;
    for (const Figure& figure : FigureBoard::Current().Read())
        if (figure.name == "flow.money.mixing") mixingPay = std::get<double>(figure.value);
    EXPECT_FLOAT_EQ(main->Money(), DataMgr::gd()->startConfig.money + static_cast<float>(mixingPay))
        << "the New Factory's own start money";
    main->AddRescoure(1234.0f, ResourcesType::Money, "test_earning");
    const float newFactoryMoney = main->Money();
    EXPECT_NE(FigureBoard::StatusLine(FigureBoard::Current().Read()).find("scene PlayScene101"),
              std::string::npos);
    ledger.Write(FigureBoard::Current().Read());

    EXPECT_EQ(Travel(h, "PlayScene01", 1), "Returning to Head Factory");
    main = MainMgr::Instance();
    EXPECT_EQ(DataMgr::LoadedWorldId(), 1);
    EXPECT_FLOAT_EQ(main->Money(), headFactoryMoney);
    EXPECT_FLOAT_EQ(main->Diamond(), diamonds);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("st_money_101", 0.0f), newFactoryMoney);
    ledger.Write(FigureBoard::Current().Read());

    std::ifstream text(file);
    std::vector<std::string> scenes;
    for (std::string line; std::getline(text, line);)
        scenes.push_back(line.find("\"PlayScene101\"") != std::string::npos ? "101" : "1");
    EXPECT_EQ(scenes, (std::vector<std::string>{"1", "101", "1"}));

    for (const eng::LogRecord& record : h.log().Records())
        if (record.level == eng::LogLevel::Error) ADD_FAILURE() << record.text;
}

}  // namespace
