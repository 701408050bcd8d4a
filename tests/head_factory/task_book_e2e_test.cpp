// The task book in the whole "PlayScene01": its measures follow the stations' levels, so page 1 can be
// finished, and what it pays is saved with what it records.

#include <gtest/gtest.h>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/find.h"
#include "engine/platform/player_prefs.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/niu.h"
#include "head_factory_screens/renwujiemian.h"

namespace {

using hfkit::HeadFactoryKit;
using M = renwujiemian::Measure;

TEST(TaskBookScene, PageOneIsFinishedFromTheStationsAndAKillAfterTheTurnKeepsPageAndDiamonds) {
    hfkit::KitOptions options;
    // Farm 1 with many cows and fast robots; the office's milk trucks at speed level 3; the tank's
    // capacity 2.
    options.storeInts = {{hfkit::BuildingLevelKey(1, 11), 4},    {hfkit::UnitLevelKey(101, 110101), 20},
                         {hfkit::UnitLevelKey(104, 110401), 12}, {hfkit::BuildingLevelKey(8, 81), 3},
                         {hfkit::UnitLevelKey(801, 810101), 3},  {hfkit::UnitLevelKey(1101, 1110101), 2}};
    HeadFactoryKit kit(options);
    kit.Build();
    auto* book = eng::FindObjectOfType<renwujiemian>(true);
    ASSERT_NE(book, nullptr);
    niu* farm = kit.hub()->niu.get();
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(book->Read(M::Cows), static_cast<float>(farm->GetCows()));
    EXPECT_GE(book->Read(M::Cows), 8.0f);
    // The levels as the stations apply them (held within each unit's level range).
    auto level = [](BAreaType area, int unit) {
        return static_cast<float>(BUpgradeCtrl::GetUnitLevel(area, unit));
    };
    EXPECT_EQ(book->Read(M::RobotSpeed), level(BAreaType::Dairy, 110401));
    EXPECT_GE(book->Read(M::RobotSpeed), 10.0f);
    EXPECT_EQ(book->Read(M::MilkTruckSpeed), level(BAreaType::Office, 810101));
    EXPECT_GT(book->Read(M::MilkTruckSpeed), 0.0f);
    EXPECT_EQ(book->Read(M::TankCapacity), level(BAreaType::Storage, 1110101));
    EXPECT_GT(book->Read(M::TankCapacity), 0.0f);

    book->zhixing();
    ASSERT_EQ(book->renwuye, 1);
    kit.hub()->qianjia = 1000.0f;
    const float money = kit.main()->GetCurResources(ResourcesType::Money);
    book->wancheng1();
    book->wancheng2();
    book->wancheng3();
    EXPECT_FLOAT_EQ(kit.main()->GetCurResources(ResourcesType::Money), money + 450.0f);
    const float diamonds = kit.main()->GetCurResources(ResourcesType::Diamond);
    book->zuanshi();
    EXPECT_EQ(book->renwuye, 2);

    kit.Restart(hfkit::SaveFirst::No);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("renwu0", 0), 2);
    EXPECT_FLOAT_EQ(kit.main()->GetCurResources(ResourcesType::Diamond), diamonds + 10.0f);
    auto* again = eng::FindObjectOfType<renwujiemian>(true);
    ASSERT_NE(again, nullptr);
    again->zhixing();
    EXPECT_EQ(again->renwuye, 2);
    EXPECT_EQ(again->Claimed(1) + again->Claimed(2) + again->Claimed(3), 0);
}

}  // namespace
