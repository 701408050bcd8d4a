#include <gtest/gtest.h>

#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "scenes/scenes.h"
#include "screens/home_panel.h"

namespace {

class HeadFactoryHub : public ::testing::Test {
protected:
    // A player who has played before: the tutorial is over and the wallet holds 5000.
    void ReturningPlayer() {
        eng::PlayerPrefs::SetInt("baocun", 1);
        eng::PlayerPrefs::SetInt("NoviceGuide", 1);
        eng::PlayerPrefs::SetFloat("st_money_1", 5000.0f);
        eng::PlayerPrefs::SetString("data_int1", R"({"keys":["st_first_load_scene_1"],"values":[1]})");
    }
    void Load() {
        scenes::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadScene("PlayScene01"));
        h.StepSeconds(1.0);
    }

    // Static state clean before the scene and after its teardown (declared first, so destroyed last).
    struct Clean {
        Clean() { Reset(); }
        ~Clean() { Reset(); }
        static void Reset() {
            DataMgr::ResetForTests();
            ResMgr::ClearCache();
            PanelStatus::Reset();
        }
    } clean_;
    eng::testing::Harness h;
};

TEST_F(HeadFactoryHub, TheSceneMarksItselfWithTheHubAndShowsTheWalletOnTheOlderCounters) {
    ReturningPlayer();
    Load();
    shuju* hub = shuju::instance.get();
    ASSERT_NE(hub, nullptr);
    MainMgr* main = MainMgr::Instance();
    EXPECT_EQ(main->data.get(), hub);
    // The wallet of the last session is not money earned in this one.
    EXPECT_FLOAT_EQ(hub->qianjia, 0.0f);

    eng::testing::UIDriver ui(h);
    HomePanel* board = HomePanel::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(hub->qianUI, board->txtMoney);
    // One star bar for the display and the hub: flying stars head for it.
    ASSERT_TRUE(board->starProgress);
    EXPECT_EQ(hub->starProgress, board->starProgress);
    EXPECT_EQ(ui.TextOf(board->txtMoney->gameObject()), "5K");
    main->AddRescoure(1300.0f, ResourcesType::Money, "test");
    main->AddRescoure(4.0f, ResourcesType::Achievement, "test");
    h.Step();
    EXPECT_EQ(ui.TextOf(board->txtMoney->gameObject()), "6.3K");
    ASSERT_TRUE(hub->txtAchievement);
    EXPECT_EQ(ui.TextOf(hub->txtAchievement->gameObject()), "4");
    EXPECT_FLOAT_EQ(hub->qianjia, 1300.0f);

    // The tap router, the pop-up numbers and the star counter are in place.
    shexian* router = hub->shexian.get();
    ASSERT_NE(router, nullptr);
    EXPECT_TRUE(router->kaiguan2);
    ASSERT_TRUE(router->cr && router->came);
    EXPECT_EQ(router->cr->cc.get(), router->came.get());
    ASSERT_TRUE(hub->shengchengqian);
    EXPECT_TRUE(hub->shengchengqian->qianchu);
    EXPECT_TRUE(hub->shengxing);
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Error), 0);
}

TEST_F(HeadFactoryHub, BeforeTheTutorialEndsTheFactoryStartsWith200) {
    eng::PlayerPrefs::SetFloat("st_money_1", 5000.0f);
    eng::PlayerPrefs::SetString("data_int1", R"({"keys":["st_first_load_scene_1"],"values":[1]})");
    Load();
    eng::testing::UIDriver ui(h);
    EXPECT_FLOAT_EQ(MainMgr::Instance()->Money(), 200.0f);
    EXPECT_EQ(ui.TextOf(HomePanel::Instance()->txtMoney->gameObject()), "200");
    EXPECT_GT(shuju::instance->naitong1, 0);
}

}  // namespace
