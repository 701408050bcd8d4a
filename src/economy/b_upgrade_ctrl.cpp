/*
 * Reads, raises and presents the levels of buildings and units. Levels come from DataMgr under
 * keys built by SaveTags, and the rows they select come from the area tables of GameData. A click
 * fills the three cache fields through Cache; the screen's view models, UpgradeUnit and
 * UpgradeBuilding work from those fields and give up when they are empty. The static lookups and
 * the overloads that take an area go to the tables directly and need no cache. A raise writes the
 * new level to the store before it refreshes the panel or tells the area object, because the
 * refresh reads the level back from there.
 */
#include "economy/b_upgrade_ctrl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/ui/sprite.h"
#include "framework/camera/camera_mgr.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "screens/upgrade_panel.h"

namespace {

// The area table of the current world; null (logged) when it has none.
BuildingArea* AreaTable(BAreaType area) {
    const GameData* root = DataMgr::gd();
    BuildingArea* table = root ? root->GetAreaData(static_cast<int>(area)) : nullptr;
    if (!table) eng::Log::Error("不存在该数据 " + eng::EnumName(area));
    return table;
}

// The same, quietly: callers that report the miss in their own words.
BuildingArea* FindAreaTable(BAreaType area) {
    const GameData* root = DataMgr::gd();
    return root ? root->GetAreaData(static_cast<int>(area)) : nullptr;
}

// A stored level clamped to the unit's limits (a lower bound above the upper one wins).
int ClampLevel(int level, const UnitData& unit) {
    // With limits 10 to 25, a stored 0 gives 10 and a stored 30 gives 25. With limits 10 and 5,
    // the inner max lifts the upper bound to 10, so every level gives 10.
    return std::max(unit.minLv, std::min(level, std::max(unit.minLv, unit.maxLv)));
}

// Unit levels are read many times a frame (visitors ask the tasting speed at every step); the key text is
// built once per world and unit.
const std::string& UnitLevelKey(const UnitData& unit) {
    static std::map<std::tuple<int, int, int>, std::string> keys;
    const int world = DataMgr::CurrentWorldId();
    // try_emplace inserts an empty string only for a new triple, and the tag is built just then.
    // The world is part of the key, so a world change needs no clearing. The returned reference
    // stays valid because a std::map does not move its nodes on later inserts.
    auto [it, added] = keys.try_emplace({world, unit.unitID, unit.id});
    if (added) it->second = SaveTags::GetBUnitLevelTag(unit.unitID, unit.id, world);
    return it->second;
}

// The raw value, 0 for a unit that was never saved. Callers that pick a row by it pass it through
// ClampLevel first.
int StoredUnitLevel(const UnitData& unit) {
    return DataMgr::GetInt(UnitLevelKey(unit), 0);
}

// Entry `index` of a per-unit list of a level row, the last entry past its end (logged); 0 when empty.
int RowEntry(const std::vector<int>& list, std::size_t index, const char* name, int buildingLevel) {
    // For a list of 10, 25, 50, index 1 gives 25, while index 3 is logged and gives 50.
    if (index < list.size()) return list[index];
    eng::Log::Format(eng::LogLevel::Error, "BUpgradeCtrl: the level {} row has no {} entry {} ({} entries)",
                     buildingLevel, name, index, list.size());
    return list.empty() ? 0 : list.back();
}

// The manager limit of a unit: at the first manager level above the manager's own, the unit may not reach
// the limit level of the same index. Out: the manager level needed and whether the unit is held back.
bool HeldBackByManager(int limitId, int level, int& needLevel, int& managerId) {
    // Both outputs are set before the first return, so a caller can read them whatever the
    // outcome.
    needLevel = 0;
    managerId = 1;
    // An id of 0 or less means that the unit has no limit, which is normal and not logged. A
    // positive id without a row is logged, and it holds nothing back either.
    if (limitId <= 0) return false;
    const GameData* root = DataMgr::gd();
    const UnitUpgradeLimit* limit = root ? root->idUnitUpgradeLimitDict.Find(limitId) : nullptr;
    if (!limit) {
        eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", limitId);
        return false;
    }
    managerId = limit->managerId;
    DirectorMgr* directors = DirectorMgr::Instance();
    const int managerLevel = directors ? directors->GetDiretorLevel(limit->managerId) : 0;
    // Example: manager levels 1, 2, 3 with limit levels 25, 50, 100, and a manager at level 1.
    // Entry 0 is passed over, entry 1 needs manager level 2, and its limit is 50: a unit at 49 may
    // go on, one at 50 is held back. The first entry above the manager's level decides alone, so
    // the list has to ascend. needLevel is filled even when the unit is not held back.
    for (std::size_t i = 0; i < limit->managerLv.size(); ++i) {
        if (limit->managerLv[i] <= managerLevel) continue;
        needLevel = limit->managerLv[i];
        if (limit->limitLv.empty()) {
            eng::Log::Format(eng::LogLevel::Error,
                             "BUpgradeCtrl: limit row {} has no limit levels; nothing is held back", limitId);
            return false;
        }
        if (i >= limit->limitLv.size())
            eng::Log::Format(
                eng::LogLevel::Error,
                "BUpgradeCtrl: limit row {} has {} manager levels but {} limit levels; the last one counts",
                limitId, limit->managerLv.size(), limit->limitLv.size());
        // The size is at least 1 here because the empty list has returned above, so the
        // subtraction cannot wrap around.
        const int limitLevel = limit->limitLv[std::min(i, limit->limitLv.size() - 1)];
        return level >= limitLevel;
    }
    // Reached when the manager has already met each listed level: no limit is left.
    return false;
}

UpgradePanel* Panel() {
    return UpgradePanel::Instance();
}

// A stored building level held within the levels of the building's table (1 to its last level); a level
// outside them is written back clamped, so it is logged once. A building without a table keeps its level.
int StoredBuildingLevel(const BuildingArea& table, int areaId, int buildingId) {
    const std::string key = SaveTags::GetBLevelTag(areaId, buildingId);
    const int level = DataMgr::GetInt(key, 1);
    const int last = table.GetBuildingMaxLv(buildingId);
    // A last level below 1 means that the table lists no levels for the building, so there is
    // nothing to clamp to.
    if (last < 1 || (level >= 1 && level <= last)) return level;
    // std::clamp needs ordered bounds, and the return above guarantees that last is at least 1.
    // With last at 10, a stored 0 becomes 1 and a stored 14 becomes 10.
    const int clamped = std::clamp(level, 1, last);
    eng::Log::Format(eng::LogLevel::Error,
                     "BUpgradeCtrl: the building level \"{}\" is {}, outside the table's levels 1 to {}; it "
                     "becomes {}",
                     key, level, last, clamped);
    DataMgr::SetInt(key, clamped);
    return clamped;
}

}  // namespace

// ---- static lookups ----

int BUpgradeCtrl::GetBulidingLevel(BAreaType area, int buildingId) {
    // Not a pure read: a level outside the table is corrected in the save store on the way.
    const BuildingArea* table = AreaTable(area);
    if (!table) return 0;
    return StoredBuildingLevel(*table, static_cast<int>(area), buildingId);
}

int BUpgradeCtrl::GetBulidingLevel(int buildingId) {
    const GameData* root = DataMgr::gd();
    const BuildingModle* building = root ? root->dicBuildingConfigs.Find(buildingId) : nullptr;
    if (!building) {
        eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", buildingId);
        return 0;
    }
    return GetBulidingLevel(building->areaType, buildingId);
}

// The 0 for a missing unit looks the same as a real level 0, so callers that need the difference
// have to look up the unit themselves, as GetUnitLvMsg does.
int BUpgradeCtrl::GetUnitLevel(BAreaType area, int unitDataId) {
    BuildingArea* table = AreaTable(area);
    const UnitData* unit = table ? table->GetUnitData(unitDataId) : nullptr;
    if (!unit) return 0;
    return ClampLevel(StoredUnitLevel(*unit), *unit);
}

std::optional<UnitLevelMsg> BUpgradeCtrl::GetUnitLvMsg(BAreaType area, int unitDataId, int level) {
    // Tested before the table lookup, so that GetUnitPreLvMsg at level 0 ends here without logging
    // anything.
    if (level < 0) return std::nullopt;
    BuildingArea* table = AreaTable(area);
    const UnitData* unit = table ? table->GetUnitData(unitDataId) : nullptr;
    if (!unit) return std::nullopt;
    return table->GetUnitLevelMsg(unit->upgradeTableId, level);
}

// GetUnitLevel gives 0 for an unknown unit, but GetUnitLvMsg looks the unit up again and returns
// nothing, so that 0 never selects a row.
std::optional<UnitLevelMsg> BUpgradeCtrl::GetUnitCurLvMsg(BAreaType area, int unitDataId) {
    return GetUnitLvMsg(area, unitDataId, GetUnitLevel(area, unitDataId));
}

// The level is clamped before 1 is taken off, not after. A unit standing at its lower limit
// therefore asks for the row just below that limit.
std::optional<UnitLevelMsg> BUpgradeCtrl::GetUnitPreLvMsg(BAreaType area, int unitDataId) {
    return GetUnitLvMsg(area, unitDataId, GetUnitLevel(area, unitDataId) - 1);
}

std::optional<BuildingLevelMsg> BUpgradeCtrl::GetBuildingLevelMsg(BAreaType area, int buildingId) {
    BuildingArea* table = AreaTable(area);
    const BuildingModle* building = table ? table->GetBuildingConfig(buildingId) : nullptr;
    if (!building) return std::nullopt;
    // upgradeTableId picks the set of rows, which is not the building id, and the saved level
    // picks the row within it.
    return table->GetBuildingLevelMsg(building->upgradeTableId, GetBulidingLevel(area, buildingId));
}

UnitData* BUpgradeCtrl::GetUnitDataMsg(BAreaType area, int unitDataId) {
    BuildingArea* table = AreaTable(area);
    return table ? table->GetUnitData(unitDataId) : nullptr;
}

float BUpgradeCtrl::GetMutiply(BAreaType area, int unitDataId) {
    BuildingArea* table = AreaTable(area);
    const UnitData* unit = table ? table->GetUnitData(unitDataId) : nullptr;
    const UnitModle* model = unit ? table->GetUnitModle(unit->unitID) : nullptr;
    if (!model) return 1.0f;
    const int level = ClampLevel(StoredUnitLevel(*unit), *unit);
    const int step = model->mutiplyCount;
    // The step test prevents a division by zero. The level test keeps the milestone index below
    // from becoming -1, which would turn into a huge unsigned number.
    if (step <= 0 || level < step || model->mutiplys.empty()) return 1.0f;
    // With a step of 25, level 60 gives 60 / 25 = 2, less 1 is index 1: the second multiplier.
    // Levels 25 to 49 give index 0.
    const std::size_t milestone = static_cast<std::size_t>(level / step - 1);
    if (milestone >= model->mutiplys.size()) {
        eng::Log::Format(
            eng::LogLevel::Error,
            "BUpgradeCtrl: unit {} at level {} reached milestone {} but its model lists {}; the last "
            "one counts",
            unitDataId, level, milestone + 1, model->mutiplys.size());
        return model->mutiplys.back();
    }
    return model->mutiplys[milestone];
}

bool BUpgradeCtrl::GetBuildingCurLevelCanCost(BAreaType area) {
    BuildingArea* table = FindAreaTable(area);
    MainMgr* main = MainMgr::Instance();
    if (!table || !main) return false;
    for (const UnitData& unit : table->unitDatas) {
        const int level = ClampLevel(StoredUnitLevel(unit), unit);
        // A unit at its upper limit has no level left to buy, whatever its row costs.
        if (level >= unit.maxLv) continue;
        // The row of the current level carries the price of leaving that level, the same row from
        // which GetViewMsg takes upgradeCost.
        const std::optional<UnitLevelMsg> row = table->GetUnitLevelMsg(unit.upgradeTableId, level);
        if (row && main->IsEnoughResouce(row->upgradeCost, ResourcesType::Money)) return true;
    }
    return false;
}

// ---- the cache ----

bool BUpgradeCtrl::Cache(BAreaType area, int buildingId) {
    BuildingArea* table = FindAreaTable(area);
    if (!table) {
        eng::Log::Error("没有找到对应的建筑配置！！" + eng::EnumName(area));
        return false;
    }
    BuildingModle* building = table->GetBuildingConfig(buildingId);
    if (!building) return false;
    std::optional<BuildingLevelMsg> row =
        table->GetBuildingLevelMsg(building->upgradeTableId, GetBulidingLevel(area, buildingId));
    if (!row) return false;
    // Assigned only after all the lookups have succeeded, so a failed call leaves the earlier
    // building cached instead of a mix of two.
    m_cCacheArea = table;
    m_cCacheBuilding = building;
    m_cCacheBLevelMsg = std::move(row);
    return true;
}

// The three fields are dropped together because HasCache looks at the area pointer alone.
void BUpgradeCtrl::ClearCache() {
    m_cCacheArea = nullptr;
    m_cCacheBuilding = nullptr;
    m_cCacheBLevelMsg.reset();
}

// The screen opens only when both view models could be built. Building the unit views also writes
// their clamped levels back to the store, through GetViewMsg.
void BUpgradeCtrl::OpenPanel() {
    UpgradePanel* panel = Panel();
    std::optional<BuildingViewMsg> building = GetBuildingViewMsg();
    std::optional<std::vector<UnitViewMsg>> units = GetUnitViewMsgs();
    if (panel && building && units) panel->ShowPanel(*building, *units);
}

bool BUpgradeCtrl::MoveCameraOntoBuilding(BAreaType area, int buildingId, std::function<void()> arrived) {
    MainMgr* main = MainMgr::Instance();
    BAreaBase* owner = main ? main->GetArea(area) : nullptr;
    BuildingBase* building = owner ? owner->GetBuilding(buildingId) : nullptr;
    eng::Vector3 position;
    float size = 0.0f;
    CameraMgr* camera = CameraMgr::Instance();
    // TryGetUpgradeCameraValue comes last in the test, so it is called only with a building and a
    // camera at hand. On false the callback is dropped without being called, and a caller that
    // needs the follow-up has to do it itself, as OnClickBuilding does.
    if (!building || !camera || !building->TryGetUpgradeCameraValue(position, size)) return false;
    camera->CameraMoveView(position, size, 0.3f, std::move(arrived));
    return true;
}

void BUpgradeCtrl::OnClickBuilding(BAreaType area, int buildingId) {
    if (!Cache(area, buildingId)) return;
    const bool moving = MoveCameraOntoBuilding(area, buildingId, [] {
        // The cache may have been cleared while the camera was travelling, so it is tested again
        // on arrival. No building is captured: the panel opens for whichever one is cached by
        // then.
        if (BUpgradeCtrl* ctrl = BUpgradeCtrl::Instance(); ctrl->HasCache()) ctrl->OpenPanel();
    });
    if (!moving) OpenPanel();
}

void BUpgradeCtrl::OnClickOffice(BAreaType area, int buildingId) {
    if (!Cache(area, buildingId)) return;
    UpgradePanel* panel = Panel();
    std::optional<BuildingViewMsg> building = GetBuildingViewMsg();
    std::optional<std::vector<UnitViewMsg>> units = GetUnitViewMsgs();
    if (panel && building && units) panel->ShowOfficePanel(*building, *units);
}

// Switches the cached building and refreshes the panel through UpdatePanelMsgs, without a camera
// move. If the new building cannot be cached, the panel is not touched.
void BUpgradeCtrl::UpdateSelecteBuilding(BAreaType area, int buildingId) {
    if (!Cache(area, buildingId)) return;
    UpdatePanelMsgs();
}

void BUpgradeCtrl::UpdatePanelMsgs() {
    if (!m_cCacheArea) return;
    UpgradePanel* panel = Panel();
    std::optional<BuildingViewMsg> building = GetBuildingViewMsg();
    std::optional<std::vector<UnitViewMsg>> units = GetUnitViewMsgs();
    if (panel && building && units) panel->UpdatePanelMsgs(*building, *units);
}

// ---- view models ----

float BUpgradeCtrl::Progress(const BuildingArea& table, const BuildingLevelMsg& row) {
    long long maxSum = 0;
    long long minSum = 0;
    long long curSum = 0;
    // Example: two units with minimum 0 and maximum 25 each, stored at 10 and 25, give 35 of 50,
    // so 0.7. The two limit lists match unitDataIDList by position. A unit missing from the table
    // adds nothing to the current sum, though its limits still count. The sums are long long so
    // that adding many int levels cannot overflow.
    for (std::size_t i = 0; i < row.unitDataIDList.size(); ++i) {
        maxSum += RowEntry(row.maxLevel, i, "maxLevel", row.level);
        minSum += RowEntry(row.minLevel, i, "minLevel", row.level);
        if (const UnitData* unit = table.GetUnitData(row.unitDataIDList[i])) curSum += StoredUnitLevel(*unit);
    }
    // Equal sums would divide by zero. There is nothing to gain at such a level, so it counts as
    // complete.
    if (maxSum == minSum) return 1.0f;
    // Stored levels are summed unclamped, so the total can lie outside the limits; clamping it
    // keeps the result within 0 to 1. The min and max put the bounds in the order std::clamp
    // requires. Should the sums be reversed, say minimum 50, maximum 20 and current 35, both
    // differences are negative and the result is still 0.5.
    const long long clamped = std::clamp(curSum, std::min(minSum, maxSum), std::max(minSum, maxSum));
    return static_cast<float>(clamped - minSum) / static_cast<float>(maxSum - minSum);
}

float BUpgradeCtrl::GetBuildingProgress() {
    if (!m_cCacheArea || !m_cCacheBLevelMsg) return 0.0f;
    return Progress(*m_cCacheArea, *m_cCacheBLevelMsg);
}

float BUpgradeCtrl::GetBuildingProgress(BAreaType area, int buildingId) {
    std::optional<BuildingLevelMsg> row = GetBuildingLevelMsg(area, buildingId);
    // The quiet lookup is enough, since GetBuildingLevelMsg has already logged a missing table.
    BuildingArea* table = FindAreaTable(area);
    return row && table ? Progress(*table, *row) : 0.0f;
}

namespace {

// Shared by the cached and the uncached GetBuildingViewMsg, so both fill the view alike. The costs
// come from the row of the current level, so row and level have to belong together.
BuildingViewMsg MakeBuildingView(const BuildingArea& table, const BuildingModle& building,
                                 const BuildingLevelMsg& row, int level, float progress) {
    BuildingViewMsg view;
    view.id = building.id;
    view.name = building.name;
    view.curLv = level;
    view.lockStar = row.unlockStar;
    view.progress = progress;
    view.isMaxLv = level >= table.GetBuildingMaxLv(building.id);
    view.coinCost = row.coinCost;
    view.electricCost = row.electricCost;
    view.achievementCost = row.achievementCost;
    return view;
}

}  // namespace

std::optional<BuildingViewMsg> BUpgradeCtrl::GetBuildingViewMsg() {
    if (!m_cCacheArea || !m_cCacheBuilding || !m_cCacheBLevelMsg) return std::nullopt;
    const BAreaType area = static_cast<BAreaType>(m_cCacheArea->areaId);
    return MakeBuildingView(*m_cCacheArea, *m_cCacheBuilding, *m_cCacheBLevelMsg,
                            GetBulidingLevel(area, m_cCacheBuilding->id), GetBuildingProgress());
}

std::optional<BuildingViewMsg> BUpgradeCtrl::GetBuildingViewMsg(BAreaType area, int buildingId) {
    BuildingArea* table = AreaTable(area);
    const BuildingModle* building = table ? table->GetBuildingConfig(buildingId) : nullptr;
    // The row is looked for only when the building was found, so the single test of row below also
    // covers table and building.
    std::optional<BuildingLevelMsg> row = building ? GetBuildingLevelMsg(area, buildingId) : std::nullopt;
    if (!row) return std::nullopt;
    return MakeBuildingView(*table, *building, *row, GetBulidingLevel(area, buildingId),
                            Progress(*table, *row));
}

std::optional<std::vector<UnitViewMsg>> BUpgradeCtrl::GetUnitViewMsgs() {
    if (!m_cCacheArea || !m_cCacheBLevelMsg) return std::nullopt;
    std::vector<UnitViewMsg> views;
    // A unit whose view cannot be built is left out, so the result may be shorter than
    // unitDataIDList and must be matched by id, not by position.
    for (int unitDataId : m_cCacheBLevelMsg->unitDataIDList)
        if (std::optional<UnitViewMsg> view = GetViewMsg(*m_cCacheArea, unitDataId))
            views.push_back(std::move(*view));
    return views;
}

std::optional<std::vector<UnitViewMsg>> BUpgradeCtrl::GetUnitViewMsgs(BAreaType area, int buildingId) {
    BuildingArea* table = AreaTable(area);
    std::optional<BuildingLevelMsg> row = table ? GetBuildingLevelMsg(area, buildingId) : std::nullopt;
    if (!row) return std::nullopt;
    std::vector<UnitViewMsg> views;
    for (int unitDataId : row->unitDataIDList)
        if (std::optional<UnitViewMsg> view = GetViewMsg(*table, unitDataId))
            views.push_back(std::move(*view));
    return views;
}

std::optional<UnitViewMsg> BUpgradeCtrl::GetViewMsg(int unitDataId) {
    if (!m_cCacheArea) return std::nullopt;
    return GetViewMsg(*m_cCacheArea, unitDataId);
}

std::optional<UnitViewMsg> BUpgradeCtrl::GetViewMsg(BuildingArea& table, int unitDataId) {
    const UnitData* unit = table.GetUnitData(unitDataId);
    const UnitModle* model = unit ? table.GetUnitModle(unit->unitID) : nullptr;
    if (!model) return std::nullopt;
    const int level = ClampLevel(StoredUnitLevel(*unit), *unit);
    const std::optional<UnitLevelMsg> cur = table.GetUnitLevelMsg(unit->upgradeTableId, level);
    // Asked for even at the upper limit, and without it the unit gets no view at all. GetValueShow
    // then hides the change at that level.
    const std::optional<UnitLevelMsg> next = table.GetUnitLevelMsg(unit->upgradeTableId, level + 1);
    if (!cur || !next) return std::nullopt;

    UnitViewMsg view;
    view.id = unit->id;
    view.unitId = unit->unitID;
    view.limitId = unit->upgradelimitId;
    view.effectId = unit->effectId;
    // Each world has its own atlas: world 2 loads "UnitSprites2".
    const std::string atlas = "UnitSprites" + std::to_string(DataMgr::CurrentWorldId());
    if (auto sprites = ResMgr::LoadCache<eng::SpriteAtlas>(ResFolder::SpriteAtlas, atlas, false))
        view.headIcon = sprites->GetSprite(model->icon);
    view.name = model->name;
    view.dec = model->dec;
    view.mutiplysCount = model->mutiplyCount;
    view.mutiplys = model->mutiplys;
    view.unitType = model->unitType;
    view.usePurpleBg = model->usePurpleBg == 1;
    view.nextVlue = next->value;
    view.curVlue = cur->value;
    int managerId = 0;
    // limitLv receives the manager level needed, not a unit level. It can be filled even when the
    // upgrade is allowed.
    view.canUpgrade = IsCanUpgrade(view.limitId, level, view.limitLv, managerId);
    if (!view.canUpgrade)
        if (DirectorMgr* directors = DirectorMgr::Instance())
            view.needCardName = directors->GetDirectorName(managerId);
    view.curLv = level;
    view.maxLv = unit->maxLv;
    // A unit with milestones shows the way to the next one; a unit without them shows its place
    // between its limits. At the upper limit a unit with milestones shows a full bar, since the
    // fraction alone could be 0 there.
    if (model->mutiplyCount != 0) {
        if (level >= unit->maxLv) {
            view.progress = 1.0f;
        } else {
            // With 25 levels to a milestone, level 60 gives 2.4, so the bar stands at 0.4. At
            // level 50 it starts again at 0.
            const float steps = static_cast<float>(level) / static_cast<float>(model->mutiplyCount);
            view.progress = steps - std::floor(steps);
        }
    } else {
        // With limits 10 and 30, level 15 gives 5 / 20 = 0.25. Equal limits would divide by zero
        // and count as full.
        view.progress = unit->maxLv == unit->minLv ? 1.0f
                                                   : static_cast<float>(level - unit->minLv) /
                                                         static_cast<float>(unit->maxLv - unit->minLv);
    }
    view.strShowValue = GetValueShow(unit->unitID, unit->maxLv, *cur, *next);
    view.upgradeCost = cur->upgradeCost;
    view.unlockCost = unit->unlockCost;
    // A stored level outside the limits is normalised here, before any level is bought on the screen.
    DataMgr::SetInt(SaveTags::GetBUnitLevelTag(unit->unitID, unit->id), level);
    return view;
}

// ---- manager limits and texts ----

bool BUpgradeCtrl::IsCanUpgrade(int limitId, int level, int& needLevel, int& managerId) {
    return !HeldBackByManager(limitId, level, needLevel, managerId);
}

// Renews only the manager limit fields of an existing view, with the level read from the store and
// not from msg.curLv. needCardName is written only when the unit is held back, so it means
// something only while canUpgrade is false.
void BUpgradeCtrl::CheckLimitByUnitDataId(UnitViewMsg& msg) {
    if (!m_cCacheArea) return;
    const UnitData* unit = m_cCacheArea->GetUnitData(msg.id);
    if (!unit) return;
    int managerId = 0;
    msg.canUpgrade = IsCanUpgrade(msg.limitId, StoredUnitLevel(*unit), msg.limitLv, managerId);
    if (!msg.canUpgrade)
        if (DirectorMgr* directors = DirectorMgr::Instance())
            msg.needCardName = directors->GetDirectorName(managerId);
}

std::string BUpgradeCtrl::GetValueShow(int unitType, int maxLevel, const UnitLevelMsg& cur,
                                       const UnitLevelMsg& next) {
    float curValue = cur.value;
    float nextValue = next.value;
    const BUnitType type = static_cast<BUnitType>(unitType);
    if (type == BUnitType::PackingSpeed || type == BUnitType::ProgressingSpeed) {
        const float base = type == BUnitType::PackingSpeed ? 16.0f : 54.0f;
        // Speeds of 100 and more are shown as the base duration they shorten.
        auto duration = [base](float value) {
            // Negated so that NaN also falls back to the base. Past this test the divisor is at
            // least 1, and the cap keeps an infinite value from giving a duration of 0. With a
            // base of 16, a value of 200 gives 16 / 2 = 8.
            if (!(value >= 100.0f)) return base;
            return base / (std::min(value, 2147483648.0f) / 100.0f);
        };
        // Both values are converted before the difference is taken, so a faster speed shows as a
        // negative change: 200 going to 400 with base 16 reads 8 and then -4.
        curValue = duration(curValue);
        nextValue = duration(nextValue);
    }
    std::string text = "<color=\"#A0A0A0\">" + MathUtilLite::FormatNum(curValue) + "</color>";
    if (cur.level < maxLevel) {
        const float change = nextValue - curValue;
        text += "<color=\"#2EED1A\">  (";
        // The sign is written by hand and the number without one, so a rise gets its plus and a
        // fall does not get two minus signs. A change of 0 shows a plus.
        text += change < 0.0f ? "-" : "+";
        text += MathUtilLite::FormatNum(std::fabs(change)) + ")</color>";
    }
    return text;
}

// ---- raising levels ----

bool BUpgradeCtrl::HasShownBuilding(const char* what, int id) const {
    if (m_cCacheArea && m_cCacheBuilding && m_cCacheBLevelMsg) return true;
    eng::Log::Format(eng::LogLevel::Error, "BUpgradeCtrl: no building is shown, so {} {} is not upgraded",
                     what, id);
    return false;
}

bool BUpgradeCtrl::UpgradeUnit(int unitDataId) {
    if (!HasShownBuilding("unit", unitDataId)) return false;
    const UnitData* unit = m_cCacheArea->GetUnitData(unitDataId);
    if (!unit) return false;
    const std::vector<int>& units = m_cCacheBLevelMsg->unitDataIDList;
    // The unit has to belong to the building's current level row. Its position there also selects
    // its entry in maxLevel.
    const auto found = std::find(units.begin(), units.end(), unitDataId);
    if (found == units.end()) return false;
    const auto index = static_cast<std::size_t>(found - units.begin());
    const std::string key = SaveTags::GetBUnitLevelTag(unit->unitID, unitDataId);
    // Read as stored, without clamping. GetViewMsg has already written the clamped level back when
    // the unit's view was built.
    const int level = DataMgr::GetInt(key, 0);
    if (level >= RowEntry(m_cCacheBLevelMsg->maxLevel, index, "maxLevel", m_cCacheBLevelMsg->level))
        return false;

    MainMgr* main = MainMgr::Instance();
    // The star value comes from the row of the level being left, so it is read with the old level.
    // Without a row the level still rises and no value is added.
    if (std::optional<UnitLevelMsg> row = m_cCacheArea->GetUnitLevelMsg(unit->upgradeTableId, level);
        row && main)
        main->AddSumOfUpgradeValue(row->upgradeValue, false);
    // Has to come before the panel update: GetViewMsg and GetBuildingProgress both read the level
    // from the store.
    DataMgr::SetInt(key, level + 1);

    UpgradePanel* panel = Panel();
    // The last argument is true when the decimal text of the id begins with 8, so for 8012 but not
    // for 1801.
    if (panel)
        if (std::optional<UnitViewMsg> view = GetViewMsg(unitDataId))
            panel->UpdateSignleMsg(*view, GetBuildingProgress(), std::to_string(unitDataId).starts_with('8'));
    if (BAreaBase* owner = main ? main->GetArea(static_cast<BAreaType>(m_cCacheArea->areaId)) : nullptr)
        owner->UpgradeUnit(m_cCacheBuilding->id, unitDataId, level + 1);
    if (panel) panel->UpdateUnitChangeInfos();
    if (main) main->LightShake();
    // True once the level is stored, even without a panel or an area object, because the caller's
    // payment depends on this result.
    return true;
}

bool BUpgradeCtrl::UpgradeBuilding(int buildingId) {
    if (!HasShownBuilding("building", buildingId)) return false;
    const int cachedId = m_cCacheBuilding->id;
    if (buildingId != cachedId) eng::Log::Error("升级建筑对象出问题！！请检查。");
    const BAreaType area = static_cast<BAreaType>(m_cCacheArea->areaId);
    const std::string key = SaveTags::GetBLevelTag(m_cCacheArea->areaId, cachedId);
    // The corrected level, so the raise below starts from a level that the building's table knows.
    const int level = StoredBuildingLevel(*m_cCacheArea, m_cCacheArea->areaId, cachedId);
    if (level >= m_cCacheArea->GetBuildingMaxLv(cachedId)) return false;

    MainMgr* main = MainMgr::Instance();
    const int tableId = m_cCacheBuilding->upgradeTableId;
    // As with units, the star value belongs to the level being left, so its row is fetched before
    // the level goes up.
    if (std::optional<BuildingLevelMsg> row = m_cCacheArea->GetBuildingLevelMsg(tableId, level); row && main)
        main->AddSumOfUpgradeValue(row->upgradeValue, false);
    // Stored before the steps below: RefreshUnitDataIds and the panel's building view both read
    // the building level from the store.
    DataMgr::SetInt(key, level + 1);
    // The cached row has to follow the new level, since the unit list, limits and progress come
    // from it. Without a next row the old one stays, so the cache is never left without a row.
    if (std::optional<BuildingLevelMsg> next = m_cCacheArea->GetBuildingLevelMsg(tableId, level + 1))
        m_cCacheBLevelMsg = std::move(next);
    // Has to run before UpdatePanelMsgs, whose unit views clamp each level to the unit's limits
    // and write the result back.
    m_cCacheArea->UpdateUnitLvLimitByBuilding(cachedId);
    BAreaBase* owner = main ? main->GetArea(area) : nullptr;
    // A new building level can bring new units.
    if (BuildingBase* building = owner ? owner->GetBuilding(cachedId) : nullptr)
        building->RefreshUnitDataIds();
    UpdatePanelMsgs();

    // The callback can run after the panel's effect, when the area object may be gone, so it holds
    // a Ref and asks it again. The id and the level are captured as values because the cache may
    // hold another building by then.
    eng::Ref<BAreaBase> target(owner);
    auto reach = [target, cachedId, level] {
        if (BAreaBase* areaObject = target.get()) areaObject->UpgradeBuilding(cachedId, level + 1);
    };
    // The screen plays its effect first when it shows; either way the station hears of its level.
    if (UpgradePanel* panel = Panel())
        panel->UpgradeEffect(reach);
    else
        reach();
    return true;
}

void BUpgradeCtrl::RecoverUpgradePanel(BAreaType area, int buildingId) {
    if (!FindAreaTable(area)) {
        eng::Log::Error("没有找到对应的建筑配置！！" + eng::EnumName(area));
        return;
    }
    // The panel is fetched on arrival instead of being captured, since it may no longer exist when
    // the camera move ends.
    MoveCameraOntoBuilding(area, buildingId, [] {
        if (UpgradePanel* panel = UpgradePanel::Instance()) panel->RecoverUpgradePanel();
    });
}
