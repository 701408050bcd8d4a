/*
 * Checks how GameData is put together from JSON files and what its lookups return. The fixture
 * writes a root table, an income table, one world's tables and one area's tables into a resource
 * folder; the first access through DataMgr reads and indexes them. A test that needs other files
 * must therefore change them before that access, or reset or release the data afterwards. World
 * number, stars and income ratios live in the scene's main object, and saved values come through
 * DataMgr, so results can depend on both.
 */
#include "framework/config/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/json.h"
#include "engine/platform/player_prefs.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/save/world_fixture.h"

namespace {

using test_world::ResourceFolder;
using test_world::WorldScene;

// Tables shared by every world. The two rows with AdsID 2 are deliberate: they show which
// duplicate is kept. Order 1 needs 25, order 2 needs two stars, and the order draw relies on both.
constexpr const char* kRoot = R"({
  "orderCustomers": [{"id": 1}, {"id": 2}],
  "selectedOrder": {"orders": [{"id": 1, "customerId": 1, "orderNeed": 25, "maxStar": 5},
                               {"id": 2, "customerId": 2, "orderNeed": 5, "minStar": 2, "maxStar": 5}]},
  "chests": [{"id": 1, "chestTypeStr": "Free", "openCost": {"resourceTypeStr": "Diamond", "useValue": 3}},
             {"id": 2, "chestTypeStr": "Rare"}],
  "chestItems": [{"id": 1, "chestItemType": "Coin"}],
  "adsmessage": [{"AdsID": 2, "AdsType": "first"}, {"AdsID": 2, "AdsType": "later"}],
  "directorEffects": [{"effect": "income", "effectIcon": "buff_income", "effectExplain": "Effect_Income"}]
})";

// Tables of world 1. The manager reaches its levels through upgradeDataId 5, and the effect named
// there has its icon in the root table, so the parts must be linked after reading.
constexpr const char* kWorld1 = R"({
  "startConfig": {"money": 200},
  "originBuildData": {"selectedOrderLimit": 20},
  "directorDatas": [{"id": 1, "upgradeDataId": 5}],
  "directorUpgradeTables": [{"id": 5, "upgradeDatas": [
    {"level": 0, "effect": ["income"], "effectValues": [0]},
    {"level": 1, "effect": ["income"], "effectValues": [2500]}]}],
  "shopData": {"multipleDirectorDates": [{"id": 1, "AddMultiple": 0.5}, {"id": 1, "AddMultiple": 0.25}]},
  "chestBlacklists": [{"chestTypeStr": "Almost", "lstCard": [13]}]
})";

// Filed as the dairy table, but it is the ripening area's.
constexpr const char* kRipeningArea = R"({
  "areaId": 4, "name": "first",
  "buildingModles": [{"id": 41, "upgradeTableId": 41}],
  "unitDatas": [{"id": 410101, "unitID": 401, "upgradeTableId": 1},
                {"id": 410201, "unitID": 402, "upgradeTableId": 2}],
  "unitModles": [{"unitID": 401}],
  "buildingUpgradeTables": [{"tableId": 41, "coinBase": 1.5, "buildingDataTables": [
    {"level": 1, "coinCost": 5, "unitDataIDList": [410101, 410201], "minLevel": [0, 0], "maxLevel": [10, 5]},
    {"level": 2, "coinCost": 7, "unitDataIDList": [410101, 410201, 999999], "minLevel": [10, 5],
     "maxLevel": [20]}]}],
  "unitUpgradeTables": [
    {"tableId": 1, "valueScale": 2, "upgradeDatas": [
      {"level": 0, "value": 3, "upgradeCost": 10, "upgradeValue": 1},
      {"level": 1, "value": 4, "upgradeCost": 20, "upgradeValue": 2}]},
    {"tableId": 2, "upgradeDatas": []},
    {"tableId": 4, "upgradeDatas": [{"level": 1, "value": 100}, {"level": 2, "value": 300},
                                    {"level": 4, "value": 500}]}]
})";

// The files are written after the world scene is constructed, which works because nothing is read
// before the first access to the configuration.
class GameDataTest : public ::testing::Test {
protected:
    GameDataTest() {
        res.Write("GameData/game_data", kRoot);
        res.Write("GameData/profitData", R"({"processIncomeRatios": [1, 1.2]})");
        res.Write("GameData/game_scene_data_1", kWorld1);
        res.Write("GameData/BuildingData/1_dairy_data_1", kRipeningArea);
        res.Write("GameData/Language_Text", "{}");
    }

    // The first call reads the files; later ones return the same data until it is reset or
    // released.
    GameData& Load() {
        GameData* root = DataMgr::gd();
        EXPECT_NE(root, nullptr);
        return *root;
    }
    BuildingArea& Ripening() {
        BuildingArea* area = Load().GetAreaData(4);
        EXPECT_NE(area, nullptr);
        return *area;
    }

    ResourceFolder res;
    WorldScene world{1};
};

TEST_F(GameDataTest, AnAreaTableIsFoundUnderItsOwnAreaId) {
    GameData& root = Load();
    ASSERT_NE(root.GetAreaData(4), nullptr);
    EXPECT_EQ(root.GetAreaData(4)->name, "first");
    // The file name begins with 1, but the area is filed under the areaId inside it, which is 4.
    EXPECT_EQ(root.GetAreaData(1), nullptr);
    ASSERT_NE(root.dicBuildingConfigs.Find(41), nullptr);
    EXPECT_EQ(root.dicBuildingConfigs.Find(41)->areaType, BAreaType::Ripening);
}

TEST_F(GameDataTest, OfTwoAreaTablesWithOneAreaIdTheLaterWins) {
    res.Write("GameData/BuildingData/3_soaking_data_1",
              R"({"areaId": 4, "name": "later", "buildingModles": [{"id": 42}]})");
    GameData& root = Load();
    EXPECT_EQ(root.GetAreaData(4)->name, "later");
    // The earlier table's buildings stay reachable by id.
    ASSERT_NE(root.dicBuildingConfigs.Find(41), nullptr);
    // Reading a field through this index needs the replaced table to be still in memory, not just
    // its id.
    EXPECT_EQ(root.dicBuildingConfigs.Find(41)->upgradeTableId, 41);
}

TEST_F(GameDataTest, BuildingPricesAreScaledByCoinBaseHalfToEven) {
    BuildingArea& area = Ripening();
    // 5 x 1.5 = 7.5 goes up to 8 while 7 x 1.5 = 10.5 goes down to 10, since a half goes to the
    // even neighbour. Plain rounding up would give 11 for the second.
    EXPECT_EQ(area.GetBuildingLevelMsg(41, 1)->coinCost, 8);   // 7.5
    EXPECT_EQ(area.GetBuildingLevelMsg(41, 2)->coinCost, 10);  // 10.5
    // The rows themselves keep their price, so a new coin base counts from the next lookup.
    EXPECT_EQ(area.buildingUpgradeTables[0].buildingDataTables[0].coinCost, 5);
    area.buildingUpgradeTables[0].coinBase = 2.0f;
    EXPECT_EQ(area.GetBuildingLevelMsg(41, 1)->coinCost, 10);

    EXPECT_FALSE(area.GetBuildingLevelMsg(99, 1));
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "不存在配置，tableId 99"));
    EXPECT_FALSE(area.GetBuildingLevelMsg(41, 3));
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "BuildingTable:: 不存在改等级数据！！3"));
    // The highest level comes from the rows; a building without a table has 0, and that makes it
    // distinct from a real level.
    EXPECT_EQ(area.GetBuildingMaxLv(41), 2);
    EXPECT_EQ(area.GetBuildingMaxLv(7), 0);
}

// A float outside the int range must be limited before the conversion, which is undefined in C++
// for such values. In the first case the exact product 2147483646 would still fit, but float
// arithmetic makes it 2147483648, one more than the largest int.
TEST_F(GameDataTest, BuildingPricesBeyondTheIntRangeAreHeldAtItsEnds) {
    BuildingArea& area = Ripening();
    BuildingTable& table = area.buildingUpgradeTables[0];
    struct Case {
        int cost;
        float base;
        int price;
    };
    const Case cases[] = {
        {715827882, 3.0f, 2147483647},  // the float product rounds up to 2^31
        {715827883, 3.0f, 2147483647},
        {2147483647, 3.0f, 2147483647},
        {-2147483647 - 1, 3.0f, -2147483647 - 1},
        {1000, 1e30f, 2147483647},
        {100, 1.5f, 150},
    };
    for (const Case& c : cases) {
        // Changing the row and the coin base in place is enough, because the price is worked out
        // at each lookup.
        table.buildingDataTables[0].coinCost = c.cost;
        table.coinBase = c.base;
        EXPECT_EQ(area.GetBuildingLevelMsg(41, 1)->coinCost, c.price) << c.cost << " x " << c.base;
    }
}

TEST_F(GameDataTest, UnitLevelsAreScaledOnceAndMadeUpPastTheLastLevel) {
    BuildingArea& area = Ripening();
    // The table's valueScale of 2 turns 3 into 6 and 4 into 8. Unlike building prices, unit values
    // are scaled in the stored rows, so a second pass would show 12. The repeated lookup and the
    // explicit Init below both guard against that.
    for (int lookup = 0; lookup < 2; ++lookup) {
        EXPECT_FLOAT_EQ(area.GetUnitLevelMsg(1, 0)->value, 6.0f);
        EXPECT_FLOAT_EQ(area.GetUnitLevelMsg(1, 1)->value, 8.0f);
    }
    area.unitUpgradeTables[0].Init();
    EXPECT_FLOAT_EQ(area.GetUnitLevelMsg(1, 0)->value, 6.0f);

    // Level 5 lies past the last row, level 1. The made-up row copies that row's scaled value 8
    // and its upgradeValue 2, but takes the requested level and a price of 9857 in place of 20.
    const std::optional<UnitLevelMsg> past = area.GetUnitLevelMsg(1, 5);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->level, 5);
    EXPECT_FLOAT_EQ(past->upgradeCost, 9857.0f);
    EXPECT_FLOAT_EQ(past->value, 8.0f);
    EXPECT_FLOAT_EQ(past->upgradeValue, 2.0f);

    // A table without rows has no last level to copy.
    EXPECT_FALSE(area.GetUnitLevelMsg(2, 0));
    EXPECT_FALSE(area.GetUnitLevelMsg(3, 0));
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "不存在配置，tableId 3"));
}

// Table 4 has rows for levels 1, 2 and 4. Below the first row the answer is empty without an
// error, in a gap it is empty with one, and past the end the last row serves as model.
TEST_F(GameDataTest, OnlyALevelPastTheLastRowIsMadeUp) {
    BuildingArea& area = Ripening();
    EXPECT_FALSE(area.GetUnitLevelMsg(4, 0)) << "below the first row there is no value";
    EXPECT_FALSE(world.log().Contains(eng::LogLevel::Error, "no row for level 0"));
    EXPECT_FLOAT_EQ(area.GetUnitLevelMsg(4, 1)->value, 100.0f);
    EXPECT_FALSE(area.GetUnitLevelMsg(4, 3)) << "a gap in the table";
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "UpgradeTable 4: no row for level 3"));
    EXPECT_FLOAT_EQ(area.GetUnitLevelMsg(4, 5)->value, 500.0f);
}

TEST_F(GameDataTest, LookupsThatMissLogAndReturnNothing) {
    BuildingArea& area = Ripening();
    // Loading may have logged something already, so the messages checked below must come from
    // these lookups.
    world.log().Clear();
    EXPECT_EQ(area.GetUnitData(999), nullptr);
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "2 不存在配置，id 999"));
    EXPECT_EQ(area.GetBuildingConfig(7), nullptr);
    EXPECT_EQ(area.GetUnitModle(402), nullptr);
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "不存在配置，id 402"));
    // Data id 410101 belongs to unit 401; an id without data gives 0.
    EXPECT_EQ(area.GetUnitIdByData(410101), 401);
    EXPECT_EQ(area.GetUnitIdByData(999), 0);
}

// A unit's level range is taken from the row of its building's current level while the area is
// loaded. Level 1 lists both units with ranges 0 to 10 and 0 to 5.
TEST_F(GameDataTest, UnitLimitsFollowTheSavedBuildingLevel) {
    {
        BuildingArea& area = Ripening();
        EXPECT_EQ(area.GetUnitData(410101)->maxLv, 10);
        EXPECT_EQ(area.GetUnitData(410201)->maxLv, 5);
        // The default level was read, so it is saved with the world.
        EXPECT_EQ(DataMgr::keyValueIntDic.at("st_building_level_1_4_41"), 1);
    }
    // Drops everything loaded, so the area from the block above is gone; the block keeps its
    // reference from being used here. The stored level must be in place before the next load reads
    // it.
    DataMgr::ResetForTests();
    eng::PlayerPrefs::SetString("data_int1", R"({"keys":["st_building_level_1_4_41"],"values":[2]})");
    BuildingArea& area = Ripening();
    EXPECT_EQ(area.GetUnitData(410101)->minLv, 10);
    EXPECT_EQ(area.GetUnitData(410101)->maxLv, 20);
    // The level-2 row gives no complete range for the other units: they keep what they had.
    EXPECT_EQ(area.GetUnitData(410201)->maxLv, 0);
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "lists 3 units but 2 minimum and 1 maximum"));
}

// Every index is built by walking the rows in order, so the last row with an id is the one found.
// The text fields for chest and currency types must have become enum values by then.
TEST_F(GameDataTest, RowsAreIndexedWithLaterRowsWinning) {
    GameData& root = Load();
    EXPECT_EQ(root.adsmessageDict.Find(2)->AdsType, "later");
    EXPECT_FLOAT_EQ(root.shopData.multipleDirectorDic.Find(1)->AddMultiple, 0.25f);
    ASSERT_NE(root.chestBlacklistDic.Find(ChestType::Almost), nullptr);
    EXPECT_EQ(root.chestBlacklistDic.Find(ChestType::Almost)->lstCard, std::vector<int>{13});
    EXPECT_EQ(root.chestDic.Find(1)->chestType, ChestType::Free);
    EXPECT_EQ(root.chestDic.Find(1)->openCost.resourceType, ResourcesType::Diamond);
    EXPECT_EQ(root.chestItemDic.Find(1)->itemType, ChestItemType::Coin);
    EXPECT_FLOAT_EQ(root.startConfig.money, 200.0f);
    EXPECT_EQ(root.originBuildData.selectedOrderLimit, 20);

    const DirectorData* manager = root.dicDirectorDatas.Find(1);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetUpgradeData(1), nullptr);
    EXPECT_EQ(manager->GetUpgradeData(1)->effectValues[0], 2500);
    EXPECT_EQ(manager->GetMaxLv(), 1);
    // The effect is named in the world file, and its icon is looked up in the root file.
    EXPECT_EQ(manager->GetUpgradeData(1)->GetEffectIconName(0), "buff_income");
    // This row has a single effect, so index 3 is past the end and gives an empty text.
    EXPECT_EQ(manager->GetUpgradeData(1)->GetEffectExplain(3), "");

    // Replaced chest rows take their ids; the others stay.
    TreasureChestData rare;
    rare.id = 1;
    rare.name = "replaced";
    // The new row takes over id 1 in the index, while id 2, absent from the new list, must not be
    // lost.
    root.ReplaceChests({rare});
    EXPECT_EQ(root.chestDic.Find(1)->name, "replaced");
    ASSERT_NE(root.chestDic.Find(2), nullptr);
    EXPECT_EQ(root.chestDic.Find(2)->chestType, ChestType::Rare);
    // Nothing in the fixture's files may log an error, which also covers the duplicate rows.
    EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), 0);
}

TEST_F(GameDataTest, TheOrderDrawTakesStarBoxesAndLimitFromTheScene) {
    GameData& root = Load();
    // 30 boxes allow a need of 25, and two stars admit order 2, so both orders can be drawn.
    DataMgr::SetInt(SaveTags::StorageCheeseBox(), 30);
    world.main->m_iStar = 2;
    std::vector<int> drawn = root.selectedOrder.GetRandomOrders(2);
    // The draw is random, so only the set of ids is fixed, not their order.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
    // Star 0 leaves order 2 out; 10 boxes cap the need at the limit of 20, which leaves order 1 out too.
    world.main->m_iStar = 0;
    EXPECT_EQ(root.selectedOrder.GetRandomOrders(1), std::vector<int>{1});
    DataMgr::SetInt(SaveTags::StorageCheeseBox(), 10);
    world.log().Clear();
    // No order passes the filters now. The draw then falls back to a purely random one, so the log
    // is checked and not the result.
    root.selectedOrder.GetRandomOrders(1);
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "订单配置数据不够!(启用纯随机)"));
}

// A world without its own scene file borrows the tables of world 1, and the error log says so. The
// area tables are not borrowed.
TEST_F(GameDataTest, TheEventWorldWithoutItsOwnFilePlaysWithWorldOnesTables) {
    world.main->worldID = 101;
    GameData& root = Load();
    EXPECT_TRUE(
        world.log().Contains(eng::LogLevel::Error, "数据表数组越界。当前读取的场景数据为第 -1- 个场景"));
    EXPECT_FLOAT_EQ(root.startConfig.money, 200.0f);
    // World 101 has no area files, and that is no error.
    EXPECT_EQ(root.GetAreaData(4), nullptr);
    EXPECT_FALSE(world.log().Contains("BuildingData"));
}

TEST_F(GameDataTest, WithoutAnyWorldFileTheConfigurationIsNotLoaded) {
    // This takes away the fallback too, since world 101 has no file of its own.
    res.Remove("GameData/game_scene_data_1");
    world.main->worldID = 101;
    EXPECT_EQ(DataMgr::gd(), nullptr);
    EXPECT_FALSE(DataMgr::IsLoaded());
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "没有场景专用配置，请检查配置！！"));
    // Reported once: later accesses do not try again.
    const int errors = world.log().CountAtLeast(eng::LogLevel::Error);
    // A failed load is remembered: the error count stays as it was, so code asking every frame
    // does not flood the log.
    EXPECT_EQ(DataMgr::gd(), nullptr);
    EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), errors);
    // The save maps were loaded all the same.
    EXPECT_EQ(DataMgr::LoadedWorldId(), 101);

    // The next world load tries again.
    res.Write("GameData/game_scene_data_101", kWorld1);
    // The new file alone changes nothing; the release is what allows another attempt.
    DataMgr::DataRelease();
    EXPECT_NE(DataMgr::gd(), nullptr);
}

TEST_F(GameDataTest, AMissingRootOrIncomeTableIsReported) {
    res.Remove("GameData/profitData");
    // The income table is optional: its absence is logged and leaves profitData empty, but the
    // areas are loaded as usual.
    GameData& root = Load();
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "玩家收益表 加载失败！！"));
    EXPECT_FALSE(root.profitData);
    EXPECT_NE(root.GetAreaData(4), nullptr);

    // Needed because the first load succeeded and would be handed out again. The reference root
    // must not be used after it.
    DataMgr::ResetForTests();
    res.Write("GameData/game_data", "{ not json");
    // Without a readable root table there is no configuration at all.
    EXPECT_EQ(DataMgr::gd(), nullptr);
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "GameData/game_data"));
}

TEST_F(GameDataTest, IncomeSwitchesPickARatioEntryAtMostTheLast) {
    Load();
    struct Case {
        int value;
        float ratio;
    };
    // The value is an index into the list 1, 1.2. Index 9 is beyond the end and takes the last
    // entry.
    for (Case c : {Case{1, 1.2f}, Case{9, 1.2f}, Case{0, 1.0f}}) {
        // A value not in the list, so that each case proves the ratio was really written.
        world.main->processIncomeRatio = -1.0f;
        DataMgr::gd()->ReplaceData_Process_Income(c.value);
        EXPECT_FLOAT_EQ(world.main->processIncomeRatio, c.ratio) << c.value;
    }
    // An empty list changes nothing.
    world.main->adsMoneyRewardRatio = 3.0f;
    // The income file has no list for this switch, so there is no last entry to fall back on
    // either.
    DataMgr::gd()->ReplaceData_Ads_Money_Reward(1);
    EXPECT_FLOAT_EQ(world.main->adsMoneyRewardRatio, 3.0f);
}

TEST(ResData, CurrencyNamesAreParsedAfterReading) {
    eng::LogCapture log;
    struct Case {
        const char* res;
        ResourcesType expected;
        bool warned;
    };
    // A number in text form is accepted, an empty name is None without complaint, and names are
    // case-sensitive: coin in lower case gives None and a warning that quotes it.
    for (Case c : {Case{"Coin", ResourcesType::Coin, false}, Case{"", ResourcesType::None, false},
                   Case{"2", ResourcesType::Coin, false}, Case{"coin", ResourcesType::None, true}}) {
        log.Clear();
        const std::string text = std::string(R"({"res":")") + c.res + R"(","value":4})";
        std::optional<ResGetData> reward = eng::Json::Read<ResGetData>(text, "test");
        ASSERT_TRUE(reward) << c.res;
        EXPECT_EQ(reward->resType, c.expected) << c.res;
        // The text has no card, so the default of -1 must survive the reading.
        EXPECT_EQ(reward->CardId, -1);
        EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "\"coin\""), c.warned) << c.res;
    }
    // A cost naming no currency is refused to None.
    std::optional<ResourcesUsed> cost = eng::Json::Read<ResourcesUsed>(
        R"({"resourceType":"Coin","resourceTypeStr":"Gold","useValue":1})", "test");
    ASSERT_TRUE(cost);
    // The text field decides even when it is wrong; the Coin given in resourceType must not slip
    // through.
    EXPECT_EQ(cost->resourceType, ResourcesType::None);
    // The constructors keep the enum and the name in step, whichever of them is given.
    EXPECT_EQ(ResourcesUsed("Diamond").resourceType, ResourcesType::Diamond);
    EXPECT_EQ(ResourcesUsed(ResourcesType::Ticket, 3).resourceTypeStr, "Ticket");
}

}  // namespace
