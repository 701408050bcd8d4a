#pragma once
// The configuration root: read from "GameData/game_data", completed by the world's own file, the income table
// and the area tables, then indexed. Loaded and handed out by DataMgr; read-only afterwards except for the
// A/B switches.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/area_tables.h"
#include "framework/config/chest_tables.h"
#include "framework/config/director_tables.h"
#include "framework/config/mayor_data.h"
#include "framework/config/order_tables.h"
#include "framework/config/row_index.h"
#include "framework/config/world_tables.h"

// "GameData/game_scene_data_<world>": the world's own tables.
struct GameSceneData {
    GameSceneOriginData OriginData;
    std::vector<UnitUpgradeLimit> unitUpgradeLimits;
    std::vector<OfficeItemInfos> officeItemInfos;
    OriginBuildData originBuildData;
    std::vector<DirectorUIConfig> workshopUIConfigs;
    std::vector<DirectorUIConfig> salesUIConfigs;
    std::vector<DirectorUIConfig> superUIConfigs;
    std::vector<DirectorData> directorDatas;
    std::vector<DirectorUpgradeTable> directorUpgradeTables;
    ShopData shopData;
    SceneStartConfig startConfig;
    SceneVehicleConfig sceneVehicleConfig;
    // Not read: the handbook lists come from the root file.
    std::vector<Collectionmsg> collectionCustomer;
    std::vector<Collectionmsg> collectionCheese;
    std::vector<ChestBlacklist> chestBlacklists;
};
ENG_JSON_DECLARE(GameSceneData);

class GameData {
public:
    static inline const std::string kProfitDataPath = "GameData/profitData";
    static inline const std::string kSceneDataPath = "GameData/game_scene_data_";
    static inline const std::string kBuildingDataPath = "GameData/BuildingData/";
    // The area tables in loading order; the file name is followed by the world id.
    static inline const std::vector<std::string> kAreaFileNames = {
        "1_dairy_data_",   "2_processing_data_", "3_soaking_data_",   "4_ripening_data_",
        "5_parking_data_", "6_vault_data_",      "7_generator_data_", "8_office_data_",
        "9_tasting_data_", "10_packing_data_",   "11_storage_data_",  "12_finishingDie_data_"};

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    GameData(GameData&&) = default;
    GameData& operator=(GameData&&) = default;

    std::vector<WorldConfig> worldConfigs;
    std::vector<Collectionmsg> collectionCustomer;
    RowIndex<int, Collectionmsg> collectionCustomerDict;
    std::vector<Collectionmsg> collectionCheese;
    RowIndex<int, Collectionmsg> collectionCheeseDict;
    std::vector<Collectionmsg> collectionCheeseHumorous;
    RowIndex<int, Collectionmsg> collectionCheeseHumorousDict;
    std::vector<MayorData> mayors;
    PropMsg propmsg;
    AdsConfig adsConfig;
    std::vector<ADSMessage> adsmessage;
    RowIndex<int, ADSMessage> adsmessageDict;
    std::vector<ShopManagermsg> shopSuperManager;
    RowIndex<int, ShopManagermsg> shopSuperManagerDict;
    std::vector<ShopManagerPanelmsg> shopManagerPanelmsg;
    RowIndex<int, ShopManagerPanelmsg> shopManagerPanelmsgDict;
    std::vector<TreasureChestData> chests;
    std::vector<ChestItem> chestItems;
    std::vector<ChestBlacklist> chestBlacklists;
    RowIndex<int, TreasureChestData> chestDic;
    RowIndex<int, ChestItem> chestItemDic;
    RowIndex<ChestType, ChestBlacklist> chestBlacklistDic;
    std::vector<DirectorUIConfig> workshopUIConfigs;
    std::vector<DirectorUIConfig> salesUIConfigs;
    std::vector<DirectorUIConfig> superUIConfigs;
    std::vector<DirectorData> directorDatas;
    std::vector<DirectorEffect> directorEffects;
    std::vector<DirectorUpgradeTable> directorUpgradeTables;
    RowIndex<int, DirectorData> dicDirectorDatas;
    RowIndex<int, DirectorUpgradeTable> dicDirectorUpgradeTables;
    RowIndex<std::string, DirectorEffect> dicDirectorEffects;
    DiamondsValue diamondsValue;
    std::vector<OrderCustomer> orderCustomers;
    FixedOrderConfig fixedOrder;
    SelectedOrderConfig selectedOrder;
    RowIndex<int, OrderCustomer> dicOrderCustomers;
    OfflineConfig offlineConfig;
    OfficeFacilitieInfo officefacilitieInfo;
    OfficeTVInfo officeTVInfo;
    std::vector<OfficeItemInfos> officeItemInfos;
    RowIndex<int, OfficeItemInfos> dicOfficeItemInfos;
    ActivityTime activityTimeConfig;
    std::vector<LimitedActivityReward> LimitedActivityRewardDatas;
    RowIndex<int, LimitedActivityReward> LimitedActivityRewardDic;
    LimetedTime limtedTimeConfig;
    UnlockBuidingCanvasConfig unlockBuidingCanvasConfig;
    // All areas together, by building id.
    RowIndex<int, BuildingModle> dicBuildingConfigs;
    // The area tables by their own areaId.
    RowIndex<int, BuildingArea> dicBAreaConfigs;
    std::vector<UnitUpgradeLimit> unitUpgradeLimits;
    RowIndex<int, UnitUpgradeLimit> idUnitUpgradeLimitDict;
    OriginBuildData originBuildData;
    SceneStartConfig startConfig;
    ShopData shopData;
    SceneVehicleConfig sceneVehicleConfig;
    // The world file as read; its OriginData is read through it.
    std::optional<GameSceneData> gameSceneData;
    // Empty when "GameData/profitData" could not be read.
    std::optional<ProfitData> profitData;

    // Completes and indexes the root for a world. False, with the error logged, when neither the world's file
    // nor world 1's can be read: the root is then incomplete and must not be used.
    bool Init(int worldId);
    // Copies the world's tables into the root.
    void InitGameSceneData(const GameSceneData& scene);
    // The area table whose areaId is `areaType`, or null.
    BuildingArea* GetAreaData(int areaType) const { return dicBAreaConfigs.Find(areaType); }
    // The preference int "daily_reward_day", default 1.
    static int GetIndexDay();

    // A/B overrides (the switch value picks an entry of the profit table's lists; at most the last entry).
    void ReplaceData_Process_Income(int value) const;
    void ReplaceData_Ads_Money_Reward(int value) const;
    // The chest rows become `rows`, each entered in chestDic under its id; rows of other ids stay there.
    void ReplaceChests(std::vector<TreasureChestData> rows);

private:
    void BuildLookups();
    void LoadAreaTables(int worldId);

    // Every area table read, also those a later table of the same areaId replaced in dicBAreaConfigs: the
    // building map still points at their buildings.
    std::vector<std::unique_ptr<BuildingArea>> m_areaTables;
    // Chest rows replaced by ReplaceChests, kept for the chestDic entries that still point at them.
    std::vector<std::vector<TreasureChestData>> m_replacedChests;
};
ENG_JSON_DECLARE(GameData);
