#pragma once
// A small world for the manager, mission and chest tests: tables of our own (eight managers with two level
// tables, four chest kinds and their items, blacklists, a two-batch task list with town-hall and handbook
// missions) and a world scene whose controller names the world; the tables load on first use.
//
// Managers (quality, hiring condition):
//   1 Rare "star" 2 (table 1)   2 Epic "level" 2 of building 11, shared (saveTag 1, table 2)
//   3 Rare "activity" 101       4 Epic "workshop" 1       5 Rare "other"
//   6, 7 Rare "workshop" 0 (always hireable)              8 Epic "workshop" 0
// Blacklists: Rare chests never draw 7; no chest draws 8.
// Table 1: level 0 (buff 0, 3 cards, 10 coins), 1 (1500: 0.15, 5 cards, 20 coins), 2 (2500, the last).
// Table 2: no level-0 row (4 cards to hire), 1 (2500), 2 (4000, the last).

#include <string>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/chest_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/world_fixture.h"
#include "new_factory/new_factory_areas.h"

namespace rewards_test {

inline constexpr const char* kRoot = R"({
  "chests": [
    {"id": 1, "chestTypeStr": "Free", "rareCardCount": 1, "itemIdList": [1, 2, 3]},
    {"id": 2, "chestTypeStr": "Rare", "rareCardCount": 5, "itemIdList": [3, 3, 2]},
    {"id": 3, "chestTypeStr": "Epic", "epicCardCount": 2, "itemIdList": [4, 5, 99]},
    {"id": 4, "chestTypeStr": "Newbie", "rareCardCount": 3, "itemIdList": [6, 7]}
  ],
  "chestItems": [
    {"id": 1, "chestItemType": "Money", "name": "Money", "minCount": 2, "maxCount": 5},
    {"id": 2, "chestItemType": "Coin", "name": "Coins", "minCount": 3, "maxCount": 6},
    {"id": 3, "chestItemType": "RareCard", "name": "Rare", "minCount": 1, "maxCount": 2},
    {"id": 4, "chestItemType": "EpicCard", "name": "Epic", "minCount": 1, "maxCount": 9},
    {"id": 5, "chestItemType": "SpecifiedCard", "name": "Chosen", "minCount": 1, "specifiedCardId": 8},
    {"id": 6, "chestItemType": "SpecifiedCard", "name": "Picked", "minCount": 1, "specifiedCardId": 7},
    {"id": 7, "chestItemType": "Coin", "name": "Flat", "minCount": 4, "maxCount": 4}
  ],
  "directorEffects": [{"effect": "income", "effectIcon": "buff_income", "effectExplain": "Effect_Income"}],
  "activityTimeConfig": {"Open_MissionId": 1003}
})";

inline constexpr const char* kScene = R"({
  "OriginData": {
    "Order_OneMinRewardMul": [1, 1, 1, 1],
    "gameSceneStarData": [{"StarLevel": 0, "NeedSumOfValue": 0}, {"StarLevel": 1, "NeedSumOfValue": 10},
                          {"StarLevel": 2, "NeedSumOfValue": 20}, {"StarLevel": 3, "NeedSumOfValue": 30}]
  },
  "directorDatas": [
    {"id": 1, "name": "Milk Boss", "quality": "Rare", "employType": "star", "employCondition": 2,
     "buildId": 11, "upgradeDataId": 1},
    {"id": 2, "name": "Shared", "quality": "Epic", "saveTag": 1, "unlockCount": 4, "employType": "level",
     "employCondition": 2, "buildId": 11, "dec": "Dairy Farm", "upgradeDataId": 2},
    {"id": 3, "name": "Event", "quality": "Rare", "employType": "activity", "employCondition": 101,
     "upgradeDataId": 1},
    {"id": 4, "name": "Cook", "quality": "Epic", "employType": "workshop", "employCondition": 1,
     "upgradeDataId": 1},
    {"id": 5, "name": "Nobody", "quality": "Rare", "employType": "other", "upgradeDataId": 1},
    {"id": 6, "name": "Six", "quality": "Rare", "employType": "workshop", "upgradeDataId": 1},
    {"id": 7, "name": "Seven", "quality": "Rare", "employType": "workshop", "upgradeDataId": 1},
    {"id": 8, "name": "Eight", "quality": "Epic", "employType": "workshop", "upgradeDataId": 1}
  ],
  "directorUpgradeTables": [
    {"id": 1, "upgradeDatas": [
      {"level": 0, "effect": ["income"], "effectValues": [0], "needExp": 3, "needCoin": 10},
      {"level": 1, "effect": ["income"], "effectValues": [1500], "needExp": 5, "needCoin": 20},
      {"level": 2, "effect": ["income"], "effectValues": [2500]}]},
    {"id": 2, "upgradeDatas": [
      {"level": 1, "effect": ["income"], "effectValues": [2500], "needExp": 2, "needCoin": 5},
      {"level": 2, "effect": ["income"], "effectValues": [4000]}]}
  ],
  "chestBlacklists": [{"chestTypeStr": "Rare", "lstCard": [7]}, {"chestTypeStr": "Almost", "lstCard": [8]}]
})";

inline constexpr const char* kDairyArea = R"({
  "areaId": 1, "name": "Dairy",
  "buildingModles": [{"id": 11, "name": "Farm", "upgradeTableId": 11}],
  "unitDatas": [], "unitModles": [],
  "buildingUpgradeTables": [{"tableId": 11, "buildingDataTables": [
    {"level": 1, "unitDataIDList": [], "minLevel": [], "maxLevel": []},
    {"level": 2, "unitDataIDList": [], "minLevel": [], "maxLevel": []},
    {"level": 3, "unitDataIDList": [], "minLevel": [], "maxLevel": []}]}],
  "unitUpgradeTables": []
})";

// World 1: batch 101 (missions 1001 money, 1002 farm level, an empty slot), then 102 (1003 tips); world
// 101: batch 201 (2001 orders). Town hall 3001 and 3002 (boxes), handbook 4001 and 4002 in world 1.
inline constexpr const char* kMissions = R"({
  "worldMissions": [{"id": 1, "batchMissionIds": [101, 102, 555]}, {"id": 101, "batchMissionIds": [201]}],
  "batchMissionGroup": {"desc": "Group", "tips": "Tip", "batchMissions": [
    {"id": 101, "missionIds": [1001, 1002, 0], "rewardTypeStr": "Coin", "rewardValue": 5},
    {"id": 102, "missionIds": [1003], "rewardTypeStr": "Diamond", "rewardValue": 7},
    {"id": 201, "missionIds": [2001], "rewardTypeStr": "Coin", "rewardValue": 1}]},
  "missions": [
    {"id": 1001, "conditionTypeStr": "EarnMoney", "conditionValue": 50, "rewardTypeStr": "Diamond", "rewardValue": 2},
    {"id": 1002, "conditionTypeStr": "UpgradeDairy", "conditionValue": 3, "rewardTypeStr": "Coin", "rewardValue": 1},
    {"id": 1003, "conditionTypeStr": "GetTips", "conditionValue": 2, "rewardTypeStr": "Money", "rewardValue": 100},
    {"id": 2001, "conditionTypeStr": "CompleteOrder", "conditionValue": 1, "rewardTypeStr": "Coin", "rewardValue": 1}],
  "municipalMissionGroup": [{"id": 1, "missions": [
    {"id": 3001, "conditionTypeStr": "CompletedCheese", "conditionValue": 5, "rewardTypeStr": "Coin", "rewardValue": 3},
    {"id": 3002, "conditionTypeStr": "CompletedCheese", "conditionValue": 3, "rewardTypeStr": "Coin", "rewardValue": 4}]}],
  "handBookMissionGroup": [{"id": 1,
    "missions_Customer": [{"id": 4001, "conditionTypeStr": "CompletedCollection_Customer", "conditionValue": 1,
                           "rewardTypeStr": "Diamond", "rewardValue": 1}],
    "missions_Cheese": [{"id": 4002, "conditionTypeStr": "CompletedCollection_Cheese", "conditionValue": 2,
                         "rewardTypeStr": "Diamond", "rewardValue": 1}]}]
})";

// A station with a fixed money per minute, so that chest money has something to be worth.
class FixedIncome : public BuildingBase {
public:
    float income = 60.0f;
    float GetIcomeOneMin() override { return income; }
};

// The tables in a resources folder and a world scene whose controller names the world.
class RewardsWorld {
public:
    explicit RewardsWorld(int worldId = 1, const char* missions = kMissions) : world(worldId) {
        res.Write("GameData/game_data", kRoot);
        res.Write("GameData/profitData", "{}");
        res.Write("GameData/Language_Text", "{}");
        for (const char* id : {"1", "7", "101"}) {
            res.Write(std::string("GameData/game_scene_data_") + id, kScene);
            res.Write(std::string("GameData/BuildingData/1_dairy_data_") + id, kDairyArea);
        }
        if (missions) res.Write(MissionMgr::MissionPath, missions);
    }

    MainMgr& main() { return *world.main; }
    DirectorMgr& directors() { return *DirectorMgr::Instance(); }
    // The missions of the world, loaded with the tables.
    MissionMgr& missions() {
        Load();
        return *MissionMgr::Instance();
    }
    GameData& Load() {
        GameData* root = DataMgr::gd();
        EXPECT_NE(root, nullptr);
        return *root;
    }
    // The controller's world becomes another one: the save store and tables of the old one are saved and
    // dropped, the new one's load on next use.
    void SwitchWorld(int worldId) {
        DataMgr::Save();
        DataMgr::DataRelease();
        world.main->worldID = worldId;
        Load();
    }
    // A station earning `income` a minute, so that GetCheeseValue(1) is `income`.
    void AddIncome(float income) {
        world.harness.Build([&] {
            eng::GameObject* area = world.harness.CreateObject("IncomeArea");
            DairyFarmArea* dairy = area->AddComponent<DairyFarmArea>();
            FixedIncome* station = world.harness.Add<FixedIncome>("Station", area->transform());
            station->income = income;
            dairy->lstBuildings.push_back(station);
        });
    }
    eng::LogCapture& log() { return world.log(); }

    test_world::ResourceFolder res;
    test_world::WorldScene world;
};

}  // namespace rewards_test
