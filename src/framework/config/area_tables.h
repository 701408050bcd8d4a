#pragma once
// The upgrade tables of one factory area ("GameData/BuildingData/<n>_<name>_data_<world>") and the rows of
// the world file that belong to the same model.

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/row_index.h"

class GameData;

// A building of an area.
struct BuildingModle {
    // Overwritten at load with the table's areaId.
    BAreaType areaType = BAreaType::Default;
    int id = 0;
    std::string name;
    int upgradeTableId = 0;
    int upgradeType = 0;
};
ENG_JSON_DECLARE(BuildingModle);

// A kind of upgradeable unit.
struct UnitModle {
    bool IsSingle = false;
    int unitID = 0;
    std::string name;
    std::string LanguageId = "NULL";
    std::string icon;
    std::string lockIcon;
    std::string dec;
    std::string buyDescribe;
    // At level L >= mutiplyCount (> 0) the unit's multiplier is mutiplys[L / mutiplyCount - 1].
    int mutiplyCount = 0;
    std::vector<float> mutiplys;
    std::string unitType;
    int usePurpleBg = 0;
};
ENG_JSON_DECLARE(UnitModle);

// One upgradeable entry of a building.
struct UnitData {
    int id = 0;
    int unitID = 0;
    int unlockCost = 0;
    int directorId = 0;
    float unlockValue = 0.0f;
    int dataType = 0;
    int upgradeTableId = 0;
    // 0 or less: no limit.
    int upgradelimitId = 0;
    int effectId = 0;
    int predecessorDataID = 0;
    int predecessorLevel = 0;
    // Not in the tables: set from the building's current level row.
    int minLv = 0;
    int maxLv = 0;
};
ENG_JSON_DECLARE(UnitData);

// One level of a building.
struct BuildingLevelMsg {
    int level = 0;
    int coinCost = 0;
    int electricCost = 0;
    int achievementCost = 0;
    int unlockStar = 0;
    float upgradeValue = 0.0f;
    // For each position i the unit unitDataIDList[i] ranges from minLevel[i] to maxLevel[i] at this level.
    std::vector<int> unitDataIDList;
    std::vector<int> minLevel;
    std::vector<int> maxLevel;

    BuildingLevelMsg Clone() const { return *this; }
};
ENG_JSON_DECLARE(BuildingLevelMsg);

// The levels of a building.
struct BuildingTable {
    int tableId = 0;
    std::vector<BuildingLevelMsg> buildingDataTables;
    RowIndex<int, BuildingLevelMsg> dicBuildingLevelMsgs;
    // A factor on every coinCost of the table, applied at lookup.
    float coinBase = 1.0f;

    void Init();
    bool TryGetLevelMsg(int key, BuildingLevelMsg*& msg) const;
};
ENG_JSON_DECLARE(BuildingTable);

// One level of a unit.
struct UnitLevelMsg {
    int level = 0;
    // Scaled by the table's valueScale at load.
    float value = 0.0f;
    // Price of the next level.
    float upgradeCost = 0.0f;
    float upgradeValue = 0.0f;
};
ENG_JSON_DECLARE(UnitLevelMsg);

// The levels of a unit, in ascending order.
struct UpgradeTable {
    int tableId = 0;
    std::string des;
    float valueScale = 1.0f;
    std::vector<UnitLevelMsg> upgradeDatas;
    RowIndex<int, UnitLevelMsg> dicLevelMsgs;

    // Scales every value by valueScale (once: a second call only maps the levels again) and maps the levels.
    void Init();
    // The level of the last row; nullopt for a table without rows.
    std::optional<int> GetMaxLevel() const;

private:
    bool m_bScaled = false;
};
ENG_JSON_DECLARE(UpgradeTable);

// One area table.
class BuildingArea {
public:
    static constexpr float kMadeUpUpgradeCost = 9857.0f;

    int areaId = 0;
    std::string name;
    std::vector<BuildingModle> buildingModles;
    std::vector<UnitData> unitDatas;
    std::vector<UnitModle> unitModles;
    RowIndex<int, BuildingModle> dicBuildingModles;
    RowIndex<int, UnitData> dicUnitDatas;
    RowIndex<int, UnitModle> dicUnitModles;
    std::vector<BuildingTable> buildingUpgradeTables;
    std::vector<UpgradeTable> unitUpgradeTables;
    RowIndex<int, BuildingTable> dicBuildingTables;
    RowIndex<int, UpgradeTable> dicUpgradeTables;

    // Builds the maps, enters the buildings in the root's building map and sets the unit level limits. The
    // table must already be in root.dicBAreaConfigs: the limits read building levels through it.
    void Init(GameData& root);
    void UpdateUnitLvLimitByBuilding(int buildingId);

    BuildingModle* GetBuildingConfig(int id) const;
    UnitData* GetUnitData(int id) const;
    UnitModle* GetUnitModle(int id) const;
    // A copy of the level row whose coinCost is coinBase x coinCost in single precision, rounded half to
    // even.
    std::optional<BuildingLevelMsg> GetBuildingLevelMsg(int tableId, int lv) const;
    int GetBuildingMaxLv(int buildingId) const;
    // The level row; past the table's last row a made-up row with the last row's value and star value and
    // the price 9857; nullopt when the table is missing or has no rows, and for a level up to the last row
    // that has no row (below the first row, or a gap, which is logged).
    std::optional<UnitLevelMsg> GetUnitLevelMsg(int tableId, int lv) const;
    // The unit type of a unit data row; 0 when the row is missing.
    int GetUnitIdByData(int dataId) const;
};
ENG_JSON_DECLARE(BuildingArea);

// Manager levels needed for unit levels (world file).
struct UnitUpgradeLimit {
    int id = 0;
    int managerId = 0;
    std::vector<int> limitLv;
    std::vector<int> managerLv;
};
ENG_JSON_DECLARE(UnitUpgradeLimit);

// The world's fixed starting values (world file).
struct OriginBuildData {
    int parkingCount = 0;
    int staffLoungeCount = 0;
    int churchSeatCount = 0;
    int cemeteryRowCount = 0;
    int cemeteryColumnCount = 0;
    int cemetertBusCount = 0;
    int originMoney = 0;
    int vaultMoney = 0;
    std::vector<int> creatMilkCounts;
    std::vector<int> creatMilkTimes;
    int soakingSliderTime = 0;
    int carLoadSpeed = 0;
    int carLoadMinNumb = 0;
    int craneMoveSpeed = 0;
    int cheeseMilk = 0;
    int selectedOrderLimit = 0;
    int ripeningSliderTime = 0;
    int addOffsetOrderCount = INT_MAX;
    int packageWorkerSpeed = 0;
    int packageTrackSpeed = 0;
    int proccessingWorkerSpeed = 0;
    int CheeseHumorusMaxNumber = 0;
    std::vector<float> soakingCraneSpeed;
};
ENG_JSON_DECLARE(OriginBuildData);

// Office panel texts (root file).
struct OfficeFacilitieInfo {
    int id = 0;
    int icon = 0;
    std::string FacilitieTopTitle;
    std::string FacilitieTopDes;
};
ENG_JSON_DECLARE(OfficeFacilitieInfo);

struct OfficeTVInfo {
    int id = 0;
    int icon = 0;
    std::string TVTitle;
    std::string TVDes;
};
ENG_JSON_DECLARE(OfficeTVInfo);

// One office unlock item and the unlock chain of the building it offers (world file).
struct OfficeItemInfos {
    int id = 0;
    std::string icon;
    std::string BuildTypeName;
    std::string BuildDes;
    std::string LockDes;
    int UnlockCost = 0;
    int builType = 0;
    int buildId = 0;
    int PreUnlockType = 0;
    int PreUnlockBuildId = 0;
    int PreUnlockLevel = 0;
};
ENG_JSON_DECLARE(OfficeItemInfos);
