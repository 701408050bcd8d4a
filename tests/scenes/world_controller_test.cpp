#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "../screens/event_fixture.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/input_mgr.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "framework/ledger/figure_board.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "scenes/scenes.h"
#include "screens/home_panel.h"

namespace {

struct WorldCase {
    const char* scene;
    int world;
    int track;
};

class WorldController : public ::testing::TestWithParam<WorldCase> {
protected:
    WorldController() {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        PanelStatus::Reset();
    }
    ~WorldController() override {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        PanelStatus::Reset();
    }
};

TEST_P(WorldController, TheSceneWakesAndStartsItsControllerOnTheRealTablesWithoutAnError) {
    const WorldCase& c = GetParam();
    eng::testing::Harness h;
    // A first visit past the first tutorial, which wipes the Head Factory's save at its start.
    eng::PlayerPrefs::SetInt("baocun", 1);
    eng::PlayerPrefs::SetInt("NoviceGuide", 1);
    scenes::RegisterAll();
    screens_test::RunTheEvent();
    ASSERT_TRUE(eng::SceneManager::LoadScene(c.scene));
    h.StepSeconds(2.0);

    MainMgr* main = MainMgr::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->worldID, c.world);
    EXPECT_EQ(DataMgr::LoadedWorldId(), c.world);
    ASSERT_NE(DataMgr::gd(), nullptr);
    // The start money of the world's first visit, and the first start's electricity from the generator.
    // The New Factory's mixing pools start a paid cycle on the storage's first milk as soon as they run.
    double mixingPay = 0.0;
    for (const Figure& figure : FigureBoard::Current().Read())
        if (figure.name == "flow.money.mixing") mixingPay = std::get<double>(figure.value);
    EXPECT_FLOAT_EQ(main->Money(), DataMgr::gd()->startConfig.money + static_cast<float>(mixingPay));
    EXPECT_GT(main->Electricity(), 0.0f);
    EXPECT_EQ(DataMgr::GetInt("st_first_load_scene_" + std::to_string(c.world), 0), 1);
    // The camera manager started first, so the controller hears the touches.
    EXPECT_GE(InputMgr::Instance()->TouchDownEvent.Count(), 2u);
    EXPECT_TRUE(GameObjectPoolMgr::instance()->IsContainsPool(G::Res_Scene_UI_Number));
    ASSERT_NE(AudioMgr::Instance(), nullptr);
    EXPECT_EQ(AudioMgr::Instance()->m_iCurBgmTag, c.track);

    // The board shows the wallet; a station's income shows there and in the status figures.
    eng::testing::UIDriver ui(h);
    HomePanel* board = HomePanel::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ui.TextOf(board->txtMoney->gameObject()), MathUtilLite::FormatNum(main->Money()));
    main->AddSceneRescoure({0, 0, 0}, ResourcesType::Money, 1300.0f, "test_station");
    h.Step();
    EXPECT_EQ(ui.TextOf(board->txtMoney->gameObject()), MathUtilLite::FormatNum(main->Money()));
    // The status line names the wallet, the star, the income and the station's payment.
    const std::string status = FigureBoard::StatusLine(FigureBoard::Current().Read());
    const std::string money = fmt::format("{}", main->Money());
    const std::string income = fmt::format("{}", main->GetIncomeForAllInOneMinute());
    EXPECT_NE(status.find(" | money " + money + " | coins 0 | diamonds 0 | star 0 | income " + income),
              std::string::npos)
        << status;
    EXPECT_NE(status.find(" | pay.test_station.money 1300"), std::string::npos) << status;

    h.StepSeconds(11.0);  // past the first periodic save
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Error), 0);
    for (const eng::LogRecord& record : h.log().Records())
        if (record.level == eng::LogLevel::Error) ADD_FAILURE() << record.text;
}

INSTANTIATE_TEST_SUITE_P(BothWorlds, WorldController,
                         ::testing::Values(WorldCase{"PlayScene01", 1, 1}, WorldCase{"PlayScene101", 101, 2}),
                         [](const auto& info) { return std::to_string(info.param.world); });

}  // namespace
