// The game's own balancing tables, loaded the way a world scene loads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/json.h"
#include "engine/platform/resources.h"
#include "framework/config/food_workshop_config.h"
#include "framework/config/game_data.h"
#include "framework/config/language_text_data.h"
#include "framework/config/leaderboard_cofing.h"
#include "framework/save/data_mgr.h"
#include "framework/save/world_fixture.h"
#include "scenes/workshop_builders.h"

namespace {

using test_world::WorldScene;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ids that game code names, kept by the table generator.
const nlohmann::json& RequiredIds() {
    static const nlohmann::json ids = [] {
        const std::filesystem::path file = std::filesystem::path(DAIRY_SOURCE_RESOURCES).parent_path() /
                                           "tools" / "config_gen" / "required_ids.json";
        return nlohmann::json::parse(ReadFile(file));
    }();
    return ids;
}

bool NamesWorld(const nlohmann::json& entry, int world) {
    for (const nlohmann::json& w : entry["worlds"])
        if (w.get<int>() == world) return true;
    return false;
}

// Keys of the file that the record does not have: a field name the game would silently ignore.
void CollectUnknownKeys(const nlohmann::json& source, const nlohmann::json& written, const std::string& where,
                        std::vector<std::string>& unknown) {
    if (source.is_object() && written.is_object()) {
        for (auto it = source.begin(); it != source.end(); ++it) {
            auto match = written.find(it.key());
            if (match == written.end())
                unknown.push_back(where + "." + it.key());
            else
                CollectUnknownKeys(it.value(), *match, where + "." + it.key(), unknown);
        }
    } else if (source.is_array() && written.is_array() && source.size() == written.size()) {
        for (size_t i = 0; i < source.size(); ++i)
            CollectUnknownKeys(source[i], written[i], where + "[" + std::to_string(i) + "]", unknown);
    }
}

template <typename T>
std::function<std::optional<nlohmann::json>(const std::string&, const std::string&)> Reads() {
    return [](const std::string& text, const std::string& path) -> std::optional<nlohmann::json> {
        std::optional<T> value = eng::Json::Read<T>(text, path);
        if (!value) return std::nullopt;
        return nlohmann::json::parse(eng::Json::Write(*value));
    };
}

TEST(RealTables, EveryFileParsesAndEveryKeyIsAFieldOfItsRecord) {
    eng::Resources::ResetRoot();
    const std::filesystem::path root = eng::Resources::Root() / "GameData";
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    eng::LogCapture log;
    int files = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (!item.is_regular_file() || item.path().extension() != ".json") continue;
        ++files;
        const std::string path =
            std::filesystem::relative(item.path(), root).replace_extension().generic_string();
        SCOPED_TRACE(path);
        const std::string text = ReadFile(item.path());
        nlohmann::json source;
        ASSERT_NO_THROW(source = nlohmann::json::parse(text));

        std::function<std::optional<nlohmann::json>(const std::string&, const std::string&)> read;
        if (path == "game_data") read = Reads<GameData>();
        if (path == "profitData") read = Reads<ProfitData>();
        if (path.starts_with("game_scene_data_")) read = Reads<GameSceneData>();
        if (path.starts_with("BuildingData/")) read = Reads<BuildingArea>();
        if (path == "leaderboardCofing") read = Reads<LeaderboardCofing>();
        if (path == "foodWorkshopConfig") read = Reads<FoodWorkshopConfig>();
        if (path == "ABTest/chest_abtest") read = Reads<ABTestChest>();
        if (path == "Language_Text") read = Reads<LanguageTextData>();
        if (!read) continue;
        std::optional<nlohmann::json> written = read(text, path);
        ASSERT_TRUE(written);
        std::vector<std::string> unknown;
        CollectUnknownKeys(source, *written, path, unknown);
        EXPECT_TRUE(unknown.empty()) << "first unknown key: " << (unknown.empty() ? "" : unknown.front())
                                     << " (" << unknown.size() << " in all)";
    }
    EXPECT_GE(files, 33);
    // A value of the wrong type would have been logged and dropped.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);
}

class RealWorld : public ::testing::TestWithParam<int> {
protected:
    RealWorld() { eng::Resources::ResetRoot(); }

    WorldScene scene{GetParam()};
};

TEST_P(RealWorld, LoadsWithoutAnErrorAndHoldsEveryIdTheGameNames) {
    const int world = GetParam();
    GameData* root = DataMgr::gd();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(scene.log().CountAtLeast(eng::LogLevel::Error), 0);
    EXPECT_FALSE(scene.log().Contains("Json:"));

    const nlohmann::json& ids = RequiredIds();
    for (const nlohmann::json& entry : ids["buildings"]) {
        if (!NamesWorld(entry, world)) continue;
        const int id = entry["id"];
        const BuildingModle* building = root->dicBuildingConfigs.Find(id);
        EXPECT_NE(building, nullptr) << "building " << id << ": " << entry["why"];
        if (building) {
            EXPECT_EQ(static_cast<int>(building->areaType), id / 10) << "building " << id;
        }
    }
    for (const nlohmann::json& entry : ids["unitData"]) {
        if (!NamesWorld(entry, world)) continue;
        const int id = entry["id"];
        const BuildingArea* area = root->GetAreaData(id / 10000 / 10);
        EXPECT_TRUE(area && area->dicUnitDatas.Find(id)) << "unit data " << id << ": " << entry["why"];
    }
    for (const nlohmann::json& type : ids["unitTypes"]) {
        const int id = type;
        const BuildingArea* area = root->GetAreaData(id / 100);
        EXPECT_TRUE(area && area->dicUnitModles.Find(id)) << "unit type " << id;
    }
    for (const nlohmann::json& manager : ids["managers"]) {
        const int id = manager;
        const DirectorData* row = root->dicDirectorDatas.Find(id);
        ASSERT_NE(row, nullptr) << "manager " << id;
        EXPECT_NE(root->dicDirectorUpgradeTables.Find(row->upgradeDataId), nullptr) << "manager " << id;
    }
    const nlohmann::json& rows = ids["rows"];
    for (int id : rows["chests"]) EXPECT_NE(root->chestDic.Find(id), nullptr) << "chest " << id;
    const std::vector<int> offers = rows["adsmessage"];
    ASSERT_GE(root->adsmessage.size(), offers.size());
    for (size_t i = 0; i < offers.size(); ++i)
        EXPECT_EQ(root->adsmessage[i].AdsID, offers[i]) << "offer row " << i;
    for (int id : rows["LimitedActivityRewardDatas"])
        EXPECT_NE(root->LimitedActivityRewardDic.Find(id), nullptr) << "event " << id;
    for (int id : rows["worldConfigs"]) {
        EXPECT_TRUE(std::any_of(root->worldConfigs.begin(), root->worldConfigs.end(),
                                [&](const WorldConfig& w) { return w.id == id; }))
            << "world " << id;
    }
    for (int id : rows["shopData.creatDiamondDirectorDates"])
        EXPECT_NE(root->shopData.creatDiamondDirectorDic.Find(id), nullptr) << "diamond generator row " << id;

    ASSERT_FALSE(root->selectedOrder.orders.empty());
    for (const OrderData& order : root->selectedOrder.orders)
        EXPECT_NE(root->dicOrderCustomers.Find(order.customerId), nullptr) << "order " << order.id;
    EXPECT_NE(root->dicOrderCustomers.Find(root->fixedOrder.order.customerId), nullptr);
}

TEST_P(RealWorld, LevelTablesRunWithoutGapsAndCoverTheUnitsTheyList) {
    GameData* root = DataMgr::gd();
    ASSERT_NE(root, nullptr);
    for (const auto& [areaId, area] : root->dicBAreaConfigs) {
        for (const BuildingModle& building : area->buildingModles) {
            const BuildingTable* table = area->dicBuildingTables.Find(building.upgradeTableId);
            ASSERT_NE(table, nullptr) << "building " << building.id;
            ASSERT_FALSE(table->buildingDataTables.empty()) << "building " << building.id;
            for (size_t i = 0; i < table->buildingDataTables.size(); ++i) {
                const BuildingLevelMsg& row = table->buildingDataTables[i];
                EXPECT_EQ(row.level, static_cast<int>(i) + 1) << "building " << building.id;
                EXPECT_EQ(row.minLevel.size(), row.unitDataIDList.size()) << "building " << building.id;
                EXPECT_EQ(row.maxLevel.size(), row.unitDataIDList.size()) << "building " << building.id;
                for (int unit : row.unitDataIDList)
                    EXPECT_NE(area->dicUnitDatas.Find(unit), nullptr)
                        << "building " << building.id << " unit " << unit;
            }
            EXPECT_EQ(area->GetBuildingMaxLv(building.id),
                      static_cast<int>(table->buildingDataTables.size()));
        }
        for (const UnitData& unit : area->unitDatas) {
            const UpgradeTable* table = area->dicUpgradeTables.Find(unit.upgradeTableId);
            ASSERT_NE(table, nullptr) << "unit " << unit.id;
            ASSERT_FALSE(table->upgradeDatas.empty()) << "unit " << unit.id;
            for (size_t i = 0; i < table->upgradeDatas.size(); ++i)
                EXPECT_EQ(table->upgradeDatas[i].level, static_cast<int>(i)) << "unit " << unit.id;
            EXPECT_NE(area->dicUnitModles.Find(unit.unitID), nullptr) << "unit " << unit.id;
        }
    }
    for (const DirectorUpgradeTable& table : root->directorUpgradeTables) {
        ASSERT_FALSE(table.upgradeDatas.empty()) << "manager table " << table.id;
        for (size_t i = 0; i < table.upgradeDatas.size(); ++i) {
            EXPECT_EQ(table.upgradeDatas[i].level, static_cast<int>(i)) << "manager table " << table.id;
            EXPECT_FALSE(table.upgradeDatas[i].effectValues.empty()) << "manager table " << table.id;
        }
    }
}

TEST_P(RealWorld, TheRipeningTimeHasALevelOneRowThatTakesTime) {
    // The ripening hall sets every slot's time from this row before the unit's own level: without it the
    // slots would finish at once.
    GameData* root = DataMgr::gd();
    ASSERT_NE(root, nullptr);
    const BuildingArea* area = root->GetAreaData(static_cast<int>(BAreaType::Ripening));
    ASSERT_NE(area, nullptr);
    const UnitData* unit = area->dicUnitDatas.Find(410201);
    ASSERT_NE(unit, nullptr);
    const UpgradeTable* table = area->dicUpgradeTables.Find(unit->upgradeTableId);
    ASSERT_NE(table, nullptr);
    const auto row = std::find_if(table->upgradeDatas.begin(), table->upgradeDatas.end(),
                                  [](const auto& level) { return level.level == 1; });
    ASSERT_NE(row, table->upgradeDatas.end());
    EXPECT_GT(row->value, 0.0f);
}

TEST_P(RealWorld, EveryLevelRowOfTheGeneratorRoomHoldsTheBatteryUnit) {
    GameData* root = DataMgr::gd();
    ASSERT_NE(root, nullptr);
    const BuildingArea* area = root->GetAreaData(static_cast<int>(BAreaType::Generator));
    ASSERT_NE(area, nullptr);
    for (const BuildingModle& building : area->buildingModles) {
        const BuildingTable* table = area->dicBuildingTables.Find(building.upgradeTableId);
        ASSERT_NE(table, nullptr) << "building " << building.id;
        for (const BuildingLevelMsg& row : table->buildingDataTables) {
            const bool battery = std::any_of(row.unitDataIDList.begin(), row.unitDataIDList.end(),
                                             [&](int unit) { return area->GetUnitIdByData(unit) == 702; });
            EXPECT_TRUE(battery) << "building " << building.id << " level " << row.level;
        }
    }
}

TEST_P(RealWorld, PerStarArraysReachTheHighestStar) {
    GameData* root = DataMgr::gd();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->gameSceneData);
    const GameSceneOriginData& origin = root->gameSceneData->OriginData;
    const size_t stars = origin.gameSceneStarData.size();
    ASSERT_GE(stars, 2u);
    for (size_t i = 0; i < stars; ++i) EXPECT_EQ(origin.gameSceneStarData[i].StarLevel, static_cast<int>(i));
    const std::map<std::string, const std::vector<float>*> arrays = {
        {"Order_OneMinRewardMul", &origin.Order_OneMinRewardMul},
        {"Cheese_OneMinRewardMul", &origin.Cheese_OneMinRewardMul},
        {"Matter_OneMinRewardMul", &origin.Matter_OneMinRewardMul},
        {"Offline_OneMinRewardMul", &origin.Offline_OneMinRewardMul},
        {"AdMoney_RewardFactor_Airplane", &origin.gameSceneOfflineData.AdMoney_RewardFactor_Airplane},
        {"AdMoney_RewardFactor_Bag", &origin.gameSceneOfflineData.AdMoney_RewardFactor_Bag},
    };
    for (const auto& [name, values] : arrays) EXPECT_GE(values->size(), stars) << name;
}

TEST_P(RealWorld, TheCowsMealTablesAreNeitherEmptyNorOfUnequalLength) {
    GameData* root = DataMgr::gd();
    ASSERT_NE(root, nullptr);
    const OriginBuildData& origin = root->originBuildData;
    EXPECT_FALSE(origin.creatMilkTimes.empty());
    EXPECT_EQ(origin.creatMilkTimes.size(), origin.creatMilkCounts.size());
}

// The order screen adds the box store's whole capacity to every offer after addOffsetOrderCount offers; the
// Head Factory fills its orders from that store, so such an order could never be filled.
TEST(RealTables, NoHeadFactoryOrderAsksMoreThanTheBoxStoreHolds) {
    eng::Resources::ResetRoot();
    WorldScene scene{1};
    GameData* root = DataMgr::gd();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->originBuildData.addOffsetOrderCount, INT_MAX);
}

TEST(RealTables, TheFoodWorkshopTableHasEveryLevelArrayADishModelPerRecipeAndEveryRowItNames) {
    eng::Resources::ResetRoot();
    eng::LogCapture log;
    std::optional<FoodWorkshopConfig> read =
        DataMgr::ReadObject<FoodWorkshopConfig>(FoodWorkshopConfig::kPath);
    ASSERT_TRUE(read);
    FoodWorkshopConfig& config = *read;
    config.Init();
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);

    const std::map<std::string, const std::vector<int>*> perLevel = {
        {"maxCheese", &config.maxCheese},
        {"maxSideDishes", &config.maxSideDishes},
        {"maxSeasoning", &config.maxSeasoning},
        {"switchResMaxSideDish", &config.switchResMaxSideDish},
        {"switchResMaxSeasoning", &config.switchResMaxSeasoning},
    };
    for (const auto& [name, values] : perLevel) EXPECT_FALSE(values->empty()) << name;
    EXPECT_FALSE(config.directors.lstDirector.empty());

    // Recipe ids run from 1, one row each, and each has its dish model in the workshop.
    ASSERT_FALSE(config.foods.empty());
    for (std::size_t i = 0; i < config.foods.size(); ++i) {
        const FoodData& food = config.foods[i];
        EXPECT_EQ(food.id, static_cast<int>(i) + 1) << food.foodName;
        EXPECT_LE(food.id, scenes::kWorkshopDishModels) << food.foodName << " has no dish model";
        EXPECT_GT(food.GetMaxStage(), 0) << food.foodName;
        for (const std::vector<int>* stages : {&food.needCheese, &food.needSideDishes, &food.needSeasoning})
            EXPECT_EQ(stages->size(), food.needMinutes.size()) << food.foodName;
        if (food.unlockLimit != 0) {
            EXPECT_NE(config.GetUnlockLimit(food.unlockLimit), nullptr) << food.foodName;
        }
    }
    for (const FoodOrder& order : config.foodOrders) {
        EXPECT_NE(config.GetFood(order.foodId), nullptr) << "food order " << order.id;
        EXPECT_NE(config.GetCustomer(order.customerId), nullptr) << "food order " << order.id;
    }
    for (int id : config.orderOnly) EXPECT_NE(config.GetOrder(id), nullptr) << "order-only " << id;
    for (const FoodUnlockLimit& limit : config.foodUnlockLimits)
        EXPECT_TRUE(limit.limitType == "Star" || limit.limitType == "FoodOrder") << "unlock row " << limit.id;
    EXPECT_EQ(config.dicFoods.size(), config.foods.size());
    EXPECT_EQ(config.dicFoodCustomers.size(), config.foodCustomers.size());
    EXPECT_EQ(config.dicFoodOrders.size(), config.foodOrders.size());
    EXPECT_EQ(config.dicFoodUnlockLimits.size(), config.foodUnlockLimits.size());
}

INSTANTIATE_TEST_SUITE_P(BothWorlds, RealWorld, ::testing::Values(1, 101),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

}  // namespace
