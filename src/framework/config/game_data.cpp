/*
 * Completes the configuration root for one world and indexes it. Init reads the income table and
 * the world's file, copies the world's tables over the root's own, builds the lookups and then
 * loads the area tables, which are handed the finished root. The lookups store plain pointers to
 * rows held by the root's vectors, so a vector must not be resized or reassigned once it is
 * indexed. After loading, the A/B switches can still change two income ratios and the chest rows.
 */
#include "framework/config/game_data.h"

#include "engine/platform/json.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/res_mgr.h"
#include "framework/game_constants.h"
#include "framework/save/data_mgr.h"

namespace {

// Rebuilds a lookup from scratch; keyOf picks the key of a row. `rows` is taken by reference
// because the addresses of its elements are stored, and of two rows with one key the later wins.
template <typename K, typename T, typename KeyOf>
void Index(RowIndex<K, T>& index, std::vector<T>& rows, KeyOf keyOf) {
    index.clear();
    for (T& row : rows) index[keyOf(row)] = &row;
}

// Entry `value` of a ratio list, at most its last; nullopt for an empty list.
std::optional<float> RatioAt(const std::vector<float>& ratios, int value) {
    if (ratios.empty()) return std::nullopt;
    const size_t last = ratios.size() - 1;
    // Negative values are caught before the cast, which would otherwise turn them into huge
    // numbers and pick the last entry. With three ratios, -1 gives entry 0, 1 gives entry 1 and 5
    // gives entry 2.
    const size_t at = value < 0 ? 0 : std::min(static_cast<size_t>(value), last);
    return ratios[at];
}

}  // namespace

bool GameData::Init(int worldId) {
    profitData = DataMgr::ReadObject<ProfitData>(kProfitDataPath);
    // Loading goes on without the income table; the two ratio switches then change nothing.
    if (!profitData) eng::Log::Error("玩家收益表 加载失败！！");

    gameSceneData = DataMgr::ReadObject<GameSceneData>(kSceneDataPath + std::to_string(worldId));
    if (!gameSceneData) {
        eng::Log::Error("数据表数组越界。当前读取的场景数据为第 -1- 个场景");
        // World 1's file stands in for a missing one, but worldId stays as it was, so the area
        // tables are still looked up under the requested world.
        gameSceneData = DataMgr::ReadObject<GameSceneData>(kSceneDataPath + "1");
    }
    if (!gameSceneData) {
        eng::Log::Error("没有场景专用配置，请检查配置！！");
        return false;
    }
    // Has to come before BuildLookups: assigning the vectors afterwards would leave the lookups
    // pointing at replaced rows.
    InitGameSceneData(*gameSceneData);

    BuildLookups();
    shopData.Init();
    LoadAreaTables(worldId);
    return true;
}

// These lists replace what the root file gave under the same names, even when the world's list is
// empty. The rows are copied, so the lookups point at the root's copies and not into
// gameSceneData.
void GameData::InitGameSceneData(const GameSceneData& scene) {
    unitUpgradeLimits = scene.unitUpgradeLimits;
    officeItemInfos = scene.officeItemInfos;
    originBuildData = scene.originBuildData;
    workshopUIConfigs = scene.workshopUIConfigs;
    salesUIConfigs = scene.salesUIConfigs;
    superUIConfigs = scene.superUIConfigs;
    directorDatas = scene.directorDatas;
    directorUpgradeTables = scene.directorUpgradeTables;
    shopData = scene.shopData;
    startConfig = scene.startConfig;
    sceneVehicleConfig = scene.sceneVehicleConfig;
    chestBlacklists = scene.chestBlacklists;
}

void GameData::BuildLookups() {
    Index(collectionCustomerDict, collectionCustomer, [](const Collectionmsg& r) { return r.Id; });
    Index(collectionCheeseDict, collectionCheese, [](const Collectionmsg& r) { return r.Id; });
    Index(collectionCheeseHumorousDict, collectionCheeseHumorous,
          [](const Collectionmsg& r) { return r.Id; });
    Index(chestDic, chests, [](const TreasureChestData& r) { return r.id; });
    Index(chestItemDic, chestItems, [](const ChestItem& r) { return r.id; });
    // Keyed by chest type, unlike the id lookups around it, so of several rows for one type the
    // last counts.
    Index(chestBlacklistDic, chestBlacklists, [](const ChestBlacklist& r) { return r.chestType; });
    Index(adsmessageDict, adsmessage, [](const ADSMessage& r) { return r.AdsID; });
    Index(dicDirectorDatas, directorDatas, [](const DirectorData& r) { return r.id; });
    dicDirectorUpgradeTables.clear();
    for (DirectorUpgradeTable& table : directorUpgradeTables) {
        dicDirectorUpgradeTables[table.id] = &table;
        // Each table builds its level lookup here, where it already sits at its final place in the
        // vector; a copy made later would carry pointers to this table's rows.
        table.Init();
    }
    Index(dicDirectorEffects, directorEffects, [](const DirectorEffect& r) { return r.effect; });
    Index(dicOrderCustomers, orderCustomers, [](const OrderCustomer& r) { return r.id; });
    Index(dicOfficeItemInfos, officeItemInfos, [](const OfficeItemInfos& r) { return r.id; });
    Index(LimitedActivityRewardDic, LimitedActivityRewardDatas,
          [](const LimitedActivityReward& r) { return r.LimitedActivityMapId; });
    Index(idUnitUpgradeLimitDict, unitUpgradeLimits, [](const UnitUpgradeLimit& r) { return r.id; });
    Index(shopSuperManagerDict, shopSuperManager, [](const ShopManagermsg& r) { return r.Id; });
    Index(shopManagerPanelmsgDict, shopManagerPanelmsg, [](const ShopManagerPanelmsg& r) { return r.Id; });
}

void GameData::LoadAreaTables(int worldId) {
    const std::string suffix = std::to_string(worldId);
    for (const std::string& fileName : kAreaFileNames) {
        // For world 2 the first path is "GameData/BuildingData/1_dairy_data_2".
        const std::string path = kBuildingDataPath + fileName + suffix;
        // A world without a file for an area has no table for it.
        std::shared_ptr<const TextAsset> asset = ResMgr::Load<TextAsset>(path);
        if (!asset) continue;
        std::optional<BuildingArea> table = eng::Json::Read<BuildingArea>(asset->text, path);
        if (!table) continue;
        // Held through unique_ptr so that a table keeps its address when m_areaTables grows;
        // dicBAreaConfigs points at it.
        m_areaTables.push_back(std::make_unique<BuildingArea>(std::move(*table)));
        BuildingArea& area = *m_areaTables.back();
        dicBAreaConfigs[area.areaId] = &area;
        // Runs after the move, on the stored table, so that pointers taken during Init refer to
        // the object that stays.
        area.Init(*this);
    }
}

int GameData::GetIndexDay() {
    return eng::PlayerPrefs::GetInt(G::DAILY_REWARD_DAY, 1);
}

void GameData::ReplaceData_Process_Income(int value) const {
    MainMgr* main = MainMgr::Instance();
    // Without a MainMgr instance the switch value is dropped, not remembered, so the call has to
    // come once the instance exists.
    if (!main || !profitData) return;
    if (std::optional<float> ratio = RatioAt(profitData->processIncomeRatios, value))
        main->processIncomeRatio = *ratio;
}

void GameData::ReplaceData_Ads_Money_Reward(int value) const {
    MainMgr* main = MainMgr::Instance();
    if (!main || !profitData) return;
    if (std::optional<float> ratio = RatioAt(profitData->adsMoneyRewardRatios, value))
        main->adsMoneyRewardRatio = *ratio;
}

void GameData::ReplaceChests(std::vector<TreasureChestData> rows) {
    // Moving a vector hands over its buffer, so the old rows keep their addresses and chestDic
    // entries pointing at them stay valid.
    m_replacedChests.push_back(std::move(chests));
    chests = std::move(rows);
    // chestDic is deliberately not cleared. If ids 1, 2 and 3 are loaded and `rows` holds 2,
    // chestDic gives the new row for 2 and the old ones for 1 and 3, while `chests` lists just the
    // new row.
    for (TreasureChestData& row : chests) chestDic[row.id] = &row;
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(GameSceneData, OriginData, unitUpgradeLimits, officeItemInfos, originBuildData,
                workshopUIConfigs, salesUIConfigs, superUIConfigs, directorDatas, directorUpgradeTables,
                shopData, startConfig, sceneVehicleConfig, collectionCustomer, collectionCheese,
                chestBlacklists)
ENG_JSON_DEFINE(GameData, worldConfigs, collectionCustomer, collectionCheese, collectionCheeseHumorous,
                mayors, propmsg, adsConfig, adsmessage, shopSuperManager, shopManagerPanelmsg, chests,
                chestItems, chestBlacklists, workshopUIConfigs, salesUIConfigs, superUIConfigs, directorDatas,
                directorEffects, directorUpgradeTables, diamondsValue, orderCustomers, fixedOrder,
                selectedOrder, offlineConfig, officefacilitieInfo, officeTVInfo, officeItemInfos,
                activityTimeConfig, LimitedActivityRewardDatas, limtedTimeConfig, unlockBuidingCanvasConfig,
                unitUpgradeLimits, originBuildData, startConfig, shopData, sceneVehicleConfig)
