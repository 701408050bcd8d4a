#pragma once
// A small world for the economy tests: tables of our own in a resources folder (a star ladder, start money,
// a diamond generator row, one manager limit, a two-building dairy area and the generator units), and a
// headless scene whose controller wakes and starts on them.
//
// The dairy area: building 11 has, at level 1, units 110101 (type 101, levels 0..3) and 110201 (type 102,
// levels 1..2, held at 1 until manager 3 is hired: limit row 1); at level 2 the limits grow and unit 110301
// (type 103) joins; level 3 is the last. Building 12 holds unit 120401 (type 104) with milestones every 25
// levels.

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "engine/platform/resources.h"
#include "engine/testing/harness.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "new_factory/new_factory_areas.h"

namespace economy_test {

inline constexpr const char* kSceneData = R"({
  "OriginData": {
    "Order_OneMinRewardMul": [1, 2, 3],
    "gameSceneStarData": [
      {"StarLevel": 0, "NeedSumOfValue": 0},
      {"StarLevel": 1, "NeedSumOfValue": 10},
      {"StarLevel": 2, "NeedSumOfValue": 30},
      {"StarLevel": 3, "NeedSumOfValue": 60}
    ],
    "gameSceneOfflineData": {"AdMoney_RewardFactor_Airplane": [5, 6]}
  },
  "unitUpgradeLimits": [{"id": 1, "managerId": 3, "limitLv": [1], "managerLv": [1, 2]}],
  "directorDatas": [
    {"id": 3, "name": "Milk Boss", "quality": "Rare"},
    {"id": 206, "name": "Diamond Maker", "quality": "Epic"}
  ],
  "shopData": {
    "creatDiamondDirectorDates": [{"id": 1, "GenerateEveryFewSeconds": 5, "CreateNumber": 2}],
    "multipleDirectorDates": [{"id": 1, "AddMultiple": 0.25}, {"id": 2, "AddMultiple": 0.5}],
    "offlineDirectorDates": [{"id": 1, "AddSecond": 60}]
  },
  "startConfig": {"money": 100}
})";

inline constexpr const char* kDairyArea = R"({
  "areaId": 1, "name": "Dairy",
  "buildingModles": [
    {"id": 11, "name": "Farm", "upgradeTableId": 11},
    {"id": 12, "name": "Barn", "upgradeTableId": 12}
  ],
  "unitDatas": [
    {"id": 110101, "unitID": 101, "upgradeTableId": 1},
    {"id": 110201, "unitID": 102, "upgradeTableId": 2, "upgradelimitId": 1},
    {"id": 110301, "unitID": 103, "upgradeTableId": 1},
    {"id": 120401, "unitID": 104, "upgradeTableId": 4}
  ],
  "unitModles": [
    {"unitID": 101, "name": "Cows"},
    {"unitID": 102, "name": "Milk"},
    {"unitID": 103, "name": "Robots"},
    {"unitID": 104, "name": "Speed", "mutiplyCount": 25, "mutiplys": [2, 3]}
  ],
  "buildingUpgradeTables": [
    {"tableId": 11, "buildingDataTables": [
      {"level": 1, "coinCost": 5, "electricCost": 3, "unlockStar": 1, "upgradeValue": 4,
       "unitDataIDList": [110101, 110201], "minLevel": [0, 1], "maxLevel": [3, 2]},
      {"level": 2, "coinCost": 8, "electricCost": 3, "unlockStar": 2, "upgradeValue": 6,
       "unitDataIDList": [110101, 110201, 110301], "minLevel": [2, 1, 0], "maxLevel": [5, 4, 2]},
      {"level": 3, "upgradeValue": 0,
       "unitDataIDList": [110101, 110201, 110301], "minLevel": [5, 4, 2], "maxLevel": [5, 4, 2]}
    ]},
    {"tableId": 12, "buildingDataTables": [
      {"level": 1, "unitDataIDList": [120401], "minLevel": [0], "maxLevel": [100]}
    ]}
  ],
  "unitUpgradeTables": [
    {"tableId": 1, "upgradeDatas": [
      {"level": 0, "value": 1, "upgradeCost": 10, "upgradeValue": 1},
      {"level": 1, "value": 2, "upgradeCost": 20, "upgradeValue": 2},
      {"level": 2, "value": 3, "upgradeCost": 30, "upgradeValue": 3},
      {"level": 3, "value": 4, "upgradeCost": 40, "upgradeValue": 4},
      {"level": 4, "value": 5, "upgradeCost": 50, "upgradeValue": 5}
    ]},
    {"tableId": 2, "upgradeDatas": [
      {"level": 0, "value": 100, "upgradeCost": 15, "upgradeValue": 1},
      {"level": 1, "value": 150, "upgradeCost": 25, "upgradeValue": 1},
      {"level": 2, "value": 200, "upgradeCost": 35, "upgradeValue": 1}
    ]},
    {"tableId": 4, "upgradeDatas": [{"level": 0, "value": 1, "upgradeCost": 1, "upgradeValue": 0}]}
  ]
})";

inline constexpr const char* kGeneratorArea = R"({
  "areaId": 7, "name": "Generator",
  "buildingModles": [{"id": 71, "name": "Generator Room", "upgradeTableId": 71}],
  "unitDatas": [
    {"id": 710101, "unitID": 701, "upgradeTableId": 1},
    {"id": 710201, "unitID": 702, "upgradeTableId": 2}
  ],
  "unitModles": [{"unitID": 701, "name": "Generator"}, {"unitID": 702, "name": "Batteries"}],
  "buildingUpgradeTables": [{"tableId": 71, "buildingDataTables": [
    {"level": 1, "unitDataIDList": [710101, 710201], "minLevel": [0, 0], "maxLevel": [1, 1]}]}],
  "unitUpgradeTables": [
    {"tableId": 1, "upgradeDatas": [{"level": 0, "value": 50}]},
    {"tableId": 2, "upgradeDatas": [{"level": 0, "value": 30}]}
  ]
})";

// A resources root of the test's own files for its lifetime.
class Tables {
public:
    Tables() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() / ("dairy_economy_" + std::to_string(seed()));
        eng::Resources::SetRoot(root_);
        Write("GameData/game_data", "{}");
        Write("GameData/profitData", "{}");
        Write("GameData/Language_Text", "{}");
        for (const char* world : {"1", "101"}) {
            Write(std::string("GameData/game_scene_data_") + world, kSceneData);
            Write(std::string("GameData/BuildingData/1_dairy_data_") + world, kDairyArea);
            Write(std::string("GameData/BuildingData/7_generator_data_") + world, kGeneratorArea);
        }
    }
    ~Tables() {
        eng::Resources::ResetRoot();
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    void Write(const std::string& path, std::string_view text) const {
        const std::filesystem::path file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

// A building that records what reached it.
class ProbeBuilding : public BuildingBase {
public:
    std::vector<std::string> calls;
    float income = 0.0f;

    void InitShow() override { calls.push_back("InitShow"); }
    void UpdateBuilding(int id, int level) override {
        calls.push_back("UpdateBuilding " + std::to_string(id) + " " + std::to_string(level));
    }
    void UpdateUnit(int unitDataId, int level) override {
        calls.push_back("UpdateUnit " + std::to_string(unitDataId) + " " + std::to_string(level));
    }
    void UpgradeUnit(int unitDataId, int level) override {
        calls.push_back("UpgradeUnit " + std::to_string(unitDataId) + " " + std::to_string(level));
    }
    void UpgradeBuilding(int id, int level) override {
        calls.push_back("UpgradeBuilding " + std::to_string(id) + " " + std::to_string(level));
    }
    float GetIcomeOneMin() override { return income; }
};

// The dairy area of the tables (a New Factory dairy area, so that its income counts there).
class DairyTestArea : public DairyFarmArea {};

// Static state of the save store, resources, pop-up flag and upgrade cache, clean before a scene and after
// its teardown: declare it before the harness, so it is destroyed last.
struct CleanStatics {
    CleanStatics() { Reset(); }
    ~CleanStatics() { Reset(); }
    CleanStatics(const CleanStatics&) = delete;
    CleanStatics& operator=(const CleanStatics&) = delete;
    static void Reset() {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        PanelStatus::Reset();
        if (BUpgradeCtrl::IsInitialized()) BUpgradeCtrl::Instance()->ClearCache();
    }
};

// A scene on the tables: the controller of a world, and the dairy area with its two buildings. Nothing has
// run until Start (or the first Step).
class World {
public:
    explicit World(int worldId = 1, bool withArea = true) : World(worldId, withArea, {}) {}
    // `before` runs ahead of the scene: tables of its own, stored preferences.
    World(int worldId, bool withArea, const std::function<void(Tables&)>& before) : withArea_(withArea) {
        if (before) before(tables);
        harness.Build([&] { Place(worldId); });
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The first frame: every Start.
    void Start() { harness.Step(); }

    // Ends this scene (its controller saves and drops the world) and starts a scene of another world.
    void Travel(int worldId) {
        harness.LoadScene("World" + std::to_string(worldId) + "_" + std::to_string(++travels_),
                          [this, worldId](eng::Scene&) { Place(worldId); });
        Start();
    }

private:
    CleanStatics clean_;

public:
    Tables tables;
    eng::testing::Harness harness;
    MainMgr* main = nullptr;
    DairyTestArea* area = nullptr;
    ProbeBuilding* farm = nullptr;
    ProbeBuilding* barn = nullptr;

private:
    void Place(int worldId) {
        main = harness.Add<MainMgr>("MainMgr");
        main->worldID = worldId;
        area = nullptr;
        farm = barn = nullptr;
        if (!withArea_) return;
        area = harness.Add<DairyTestArea>("Dairy");
        farm = harness.Add<ProbeBuilding>("Farm", area->transform());
        barn = harness.Add<ProbeBuilding>("Barn", area->transform());
        area->lstBuildings = {farm, barn};
    }

    bool withArea_;
    int travels_ = 0;
};

}  // namespace economy_test
