// The Head Factory's managers view reads and writes the manager service, so its level-ups reach the buffs.

#include <gtest/gtest.h>

#include "economy/director_mgr.h"
#include "economy/rewards_fixture.h"
#include "engine/input/input.h"
#include "engine/platform/player_prefs.h"
#include "head_factory_screens/jingli_uisj.h"

namespace {

using rewards_test::RewardsWorld;

TEST(HeadFactoryManagersView, ALevelUpGoesThroughTheServiceAndItsSpentCardsStaySpent) {
    RewardsWorld world;
    world.Load();
    jingliUISJ* view = nullptr;
    world.world.harness.Build([&] { view = world.world.harness.Add<jingliUISJ>("jingliUISJ"); });
    world.world.harness.Step();
    DirectorMgr& directors = world.directors();
    MainMgr& main = world.main();
    directors.AddDirectorCards(1, 3.0f, "test");
    main.AddRescoure(15.0f, ResourcesType::Coin, "test");
    EXPECT_EQ(view->pai[1], 3) << "the card listener refreshed the view";
    EXPECT_TRUE(view->IsCanUpgradeDirector());

    view->dakai(1);
    view->shengji();
    EXPECT_EQ(directors.GetDiretorLevel(1), 1);
    EXPECT_FLOAT_EQ(directors.GetDirectorBuff(1), 0.15f);
    EXPECT_EQ(directors.GetDiretorCardCount(1), 0);
    EXPECT_FLOAT_EQ(main.Coin(), 5.0f);
    EXPECT_EQ(view->LV[1], 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(jingliUISJ::LevelKey(1), 0), 1);
    // A card refresh shows what the service holds: the three cards spent do not come back.
    view->UpdateDirectorCardDate();
    EXPECT_EQ(view->pai[1], 0);
    EXPECT_FALSE(view->IsCanUpgradeDirector());

    // Short of cards and coins without the not-enough pop-up: nothing changes.
    view->shengji();
    EXPECT_EQ(directors.GetDiretorLevel(1), 1);

    // The developer key L: one card for each of managers 1 to 13, through the service.
    eng::Input::Current().PressKey(eng::KeyCode::L);
    world.world.harness.Step();
    eng::Input::Current().ReleaseKey(eng::KeyCode::L);
    world.world.harness.Step();
    EXPECT_EQ(directors.GetDiretorCardCount(1), 1);
    EXPECT_EQ(view->pai[1], 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(jingliUISJ::CardKey(1), 0), 1);
}

}  // namespace
