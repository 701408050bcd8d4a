/*
 * Indexes one area's rows by id and level, then answers lookups for buildings, units and their
 * level rows. BuildingArea::Init runs first: it maps units and tables, then registers each
 * building and pushes its current level's limits into the unit rows. The indexes hold pointers
 * into the row vectors, so those vectors must not grow or be reallocated after Init. The getters
 * for buildings and units return pointers to the shared rows, while the level getters return
 * copies whose changes stay with the caller. A miss gives null, nullopt or 0, which the caller has
 * to check.
 */
#include "framework/config/area_tables.h"

#include "framework/config/config_json_read.h"

#include <cmath>

#include "economy/b_upgrade_ctrl.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "framework/config/game_data.h"

// Clearing first drops pointers left by an earlier call, so running it again after the rows were
// replaced leaves no stale entry.
void BuildingTable::Init() {
    dicBuildingLevelMsgs.clear();
    for (BuildingLevelMsg& row : buildingDataTables) dicBuildingLevelMsgs[row.level] = &row;
}

// On a miss the caller's pointer is overwritten with null; it does not keep its former value.
bool BuildingTable::TryGetLevelMsg(int key, BuildingLevelMsg*& msg) const {
    msg = dicBuildingLevelMsgs.Find(key);
    return msg != nullptr;
}

// Scaling changes the rows in place, so the flag is what keeps a repeated call harmless: with
// valueScale 2 a value of 10 becomes 20, and without the flag a second call would make it 40.
void UpgradeTable::Init() {
    if (!m_bScaled) {
        for (UnitLevelMsg& row : upgradeDatas) row.value *= valueScale;
        m_bScaled = true;
    }
    dicLevelMsgs.clear();
    for (UnitLevelMsg& row : upgradeDatas) dicLevelMsgs[row.level] = &row;
}

// Reads the last row instead of searching for the highest level, so it depends on the rows being
// in ascending order.
std::optional<int> UpgradeTable::GetMaxLevel() const {
    if (upgradeDatas.empty()) return std::nullopt;
    return upgradeDatas.back().level;
}

// The order matters: unit rows and building tables are mapped before the building loop, because
// setting the limits looks up both.
void BuildingArea::Init(GameData& root) {
    dicUnitDatas.clear();
    for (UnitData& row : unitDatas) dicUnitDatas[row.id] = &row;
    dicUnitModles.clear();
    for (UnitModle& row : unitModles) dicUnitModles[row.unitID] = &row;
    dicBuildingTables.clear();
    for (BuildingTable& table : buildingUpgradeTables) {
        table.Init();
        dicBuildingTables[table.tableId] = &table;
    }
    dicUpgradeTables.clear();
    for (UpgradeTable& table : unitUpgradeTables) {
        table.Init();
        dicUpgradeTables[table.tableId] = &table;
    }
    dicBuildingModles.clear();
    for (BuildingModle& building : buildingModles) {
        building.areaType = static_cast<BAreaType>(areaId);
        // Both maps must hold the building before the limits are updated: the update finds it by
        // id in this area's map and returns early when it is absent.
        dicBuildingModles[building.id] = &building;
        root.dicBuildingConfigs[building.id] = &building;
        UpdateUnitLvLimitByBuilding(building.id);
    }
}

// Writes the level range of the building's current level straight into the UnitData rows, so
// anyone holding a pointer from GetUnitData sees the new limits at once.
void BuildingArea::UpdateUnitLvLimitByBuilding(int buildingId) {
    BuildingModle* building = GetBuildingConfig(buildingId);
    if (!building) return;
    const int level = BUpgradeCtrl::GetBulidingLevel(buildingId);
    std::optional<BuildingLevelMsg> msg = GetBuildingLevelMsg(building->upgradeTableId, level);
    // Without a row for the current level the units keep the limits they had.
    if (!msg) return;
    const size_t count = msg->unitDataIDList.size();
    if (msg->minLevel.size() < count || msg->maxLevel.size() < count) {
        eng::Log::Format(eng::LogLevel::Error,
                         "BuildingArea {}: building {} level {} lists {} units but {} minimum and {} maximum "
                         "levels; the units without both keep their limits",
                         areaId, buildingId, level, count, msg->minLevel.size(), msg->maxLevel.size());
    }
    // Stops at the shortest of the three lists. With units {11, 12}, minimums {1, 1} and maximums
    // {25}, unit 11 gets 1 to 25 and unit 12 keeps its limits.
    for (size_t i = 0; i < count && i < msg->minLevel.size() && i < msg->maxLevel.size(); ++i) {
        // A unit the area does not hold is logged by GetUnitData and has nothing to limit.
        if (UnitData* unit = GetUnitData(msg->unitDataIDList[i])) {
            unit->minLv = msg->minLevel[i];
            unit->maxLv = msg->maxLevel[i];
        }
    }
}

BuildingModle* BuildingArea::GetBuildingConfig(int id) const {
    BuildingModle* row = dicBuildingModles.Find(id);
    if (!row) eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", id);
    return row;
}

UnitData* BuildingArea::GetUnitData(int id) const {
    UnitData* row = dicUnitDatas.Find(id);
    if (!row) eng::Log::Format(eng::LogLevel::Error, "{} 不存在配置，id {}", dicUnitDatas.size(), id);
    return row;
}

UnitModle* BuildingArea::GetUnitModle(int id) const {
    UnitModle* row = dicUnitModles.Find(id);
    if (!row) eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", id);
    return row;
}

// Scales a copy, so the stored row keeps its unscaled cost and repeated lookups do not compound
// coinBase. A missing table or level is logged and gives nullopt.
std::optional<BuildingLevelMsg> BuildingArea::GetBuildingLevelMsg(int tableId, int lv) const {
    const BuildingTable* table = dicBuildingTables.Find(tableId);
    if (!table) {
        eng::Log::Format(eng::LogLevel::Error, "不存在配置，tableId {}", tableId);
        return std::nullopt;
    }
    BuildingLevelMsg* row = nullptr;
    if (!table->TryGetLevelMsg(lv, row)) {
        eng::Log::Format(eng::LogLevel::Error, "BuildingTable:: 不存在改等级数据！！{}", lv);
        return std::nullopt;
    }
    BuildingLevelMsg copy = row->Clone();
    // Rounded from the single-precision product and held at the ends of the int range: a cost of 715,827,883
    // or more at coinBase 3 would otherwise become a negative price.
    const float scaled = table->coinBase * static_cast<float>(row->coinCost);
    // In the default rounding mode ties go to the even number: at coinBase 1.5 a cost of 5 gives
    // 7.5 and becomes 8, while 3 gives 4.5 and becomes 4.
    copy.coinCost = eng::SaturateToInt(std::nearbyint(scaled));
    return copy;
}

// Counts the mapped levels, which equals the top level when they run from 1 without gaps. It
// searches the maps directly, so an unknown building or table gives 0 without a log entry.
int BuildingArea::GetBuildingMaxLv(int buildingId) const {
    const BuildingModle* building = dicBuildingModles.Find(buildingId);
    if (!building) return 0;
    const BuildingTable* table = dicBuildingTables.Find(building->upgradeTableId);
    return table ? static_cast<int>(table->dicBuildingLevelMsgs.size()) : 0;
}

// An exact row wins; the other cases are sorted out by the last level. With rows 1, 2 and 4, level
// 0 gives nullopt silently, level 3 gives nullopt with an error, and level 5 gets a made-up row
// carrying level 4's value.
std::optional<UnitLevelMsg> BuildingArea::GetUnitLevelMsg(int tableId, int lv) const {
    const UpgradeTable* table = dicUpgradeTables.Find(tableId);
    if (!table) {
        eng::Log::Format(eng::LogLevel::Error, "不存在配置，tableId {}", tableId);
        return std::nullopt;
    }
    if (const UnitLevelMsg* row = table->dicLevelMsgs.Find(lv)) return *row;
    const std::optional<int> maxLevel = table->GetMaxLevel();
    const UnitLevelMsg* last = maxLevel ? table->dicLevelMsgs.Find(*maxLevel) : nullptr;
    if (!last) {
        eng::Log::Format(eng::LogLevel::Error, "UpgradeTable {}: no level rows, so no level {}", tableId, lv);
        return std::nullopt;
    }
    // Only a unit beyond its last level keeps the last level's value: below the first row (the previous
    // level of a table that starts at 1) or in a gap, the last row's value would be a value from the far end.
    if (lv <= *maxLevel) {
        // Reading the front row is valid here because a found last row means the table is not
        // empty.
        if (lv > table->upgradeDatas.front().level)
            eng::Log::Format(eng::LogLevel::Error, "UpgradeTable {}: no row for level {}", tableId, lv);
        return std::nullopt;
    }
    UnitLevelMsg madeUp;
    madeUp.level = lv;
    madeUp.upgradeCost = kMadeUpUpgradeCost;
    // Already multiplied by valueScale in UpgradeTable::Init, so it is copied without scaling
    // again.
    madeUp.value = last->value;
    madeUp.upgradeValue = last->upgradeValue;
    return madeUp;
}

int BuildingArea::GetUnitIdByData(int dataId) const {
    const UnitData* row = GetUnitData(dataId);
    return row ? row->unitID : 0;
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(BuildingModle, areaType, id, name, upgradeTableId, upgradeType)
ENG_JSON_DEFINE(UnitModle, IsSingle, unitID, name, LanguageId, icon, lockIcon, dec, buyDescribe, mutiplyCount,
                mutiplys, unitType, usePurpleBg)
ENG_JSON_DEFINE(UnitData, id, unitID, unlockCost, directorId, unlockValue, dataType, upgradeTableId,
                upgradelimitId, effectId, predecessorDataID, predecessorLevel, minLv, maxLv)
ENG_JSON_DEFINE(BuildingLevelMsg, level, coinCost, electricCost, achievementCost, unlockStar, upgradeValue,
                unitDataIDList, minLevel, maxLevel)
ENG_JSON_DEFINE(BuildingTable, tableId, buildingDataTables, coinBase)
ENG_JSON_DEFINE(UnitLevelMsg, level, value, upgradeCost, upgradeValue)
ENG_JSON_DEFINE(UpgradeTable, tableId, des, valueScale, upgradeDatas)
ENG_JSON_DEFINE(BuildingArea, areaId, name, buildingModles, unitDatas, unitModles, buildingUpgradeTables,
                unitUpgradeTables)
ENG_JSON_DEFINE(UnitUpgradeLimit, id, managerId, limitLv, managerLv)
ENG_JSON_DEFINE(OriginBuildData, parkingCount, staffLoungeCount, churchSeatCount, cemeteryRowCount,
                cemeteryColumnCount, cemetertBusCount, originMoney, vaultMoney, creatMilkCounts,
                creatMilkTimes, soakingSliderTime, carLoadSpeed, carLoadMinNumb, craneMoveSpeed, cheeseMilk,
                selectedOrderLimit, ripeningSliderTime, addOffsetOrderCount, packageWorkerSpeed,
                packageTrackSpeed, proccessingWorkerSpeed, CheeseHumorusMaxNumber, soakingCraneSpeed)
ENG_JSON_DEFINE(OfficeFacilitieInfo, id, icon, FacilitieTopTitle, FacilitieTopDes)
ENG_JSON_DEFINE(OfficeTVInfo, id, icon, TVTitle, TVDes)
ENG_JSON_DEFINE(OfficeItemInfos, id, icon, BuildTypeName, BuildDes, LockDes, UnlockCost, builType, buildId,
                PreUnlockType, PreUnlockBuildId, PreUnlockLevel)
