#pragma once
// The one place where building and unit levels are read, raised and turned into what the upgrade screen
// shows. Levels live in the world's save store; values, costs and star values in the area tables.
//
// It never charges: the caller pays. UpgradeUnit and UpgradeBuilding report whether a level was raised, so
// that a caller pays only for a real upgrade; pay and save with MainMgr::PayFor:
//
//   main->PayFor(cost, ResourcesType::Money, "upgrade", [&] { return ctrl->UpgradeUnit(unitDataId); });
//
// The instance caches the building the upgrade screen shows. The cache points into the loaded configuration,
// so it is cleared when a world scene ends (ClearCache).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/building_view_msg.h"
#include "engine/math/vector3.h"
#include "framework/config/area_tables.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

class BUpgradeCtrl : public Singleton<BUpgradeCtrl> {
public:
    // ---- static lookups ----
    // The saved building level (default 1) when the world has a table for the area; else 0 (logged).
    static int GetBulidingLevel(BAreaType area, int buildingId);
    // The same, with the area taken from the building's row.
    static int GetBulidingLevel(int buildingId);
    // The saved unit level clamped to the limits of the building's current level; 0 without the area's
    // table or the unit's row. The stored value is not changed.
    static int GetUnitLevel(BAreaType area, int unitDataId);
    // The unit's row at its level, at level - 1 (none at level 0), or at a given level (none when
    // negative, and none for a level below the table's first row). Past the table's end, the table's
    // made-up last row.
    static std::optional<UnitLevelMsg> GetUnitCurLvMsg(BAreaType area, int unitDataId);
    static std::optional<UnitLevelMsg> GetUnitPreLvMsg(BAreaType area, int unitDataId);
    static std::optional<UnitLevelMsg> GetUnitLvMsg(BAreaType area, int unitDataId, int level);
    // The building's level row at its saved level (coin cost already scaled).
    static std::optional<BuildingLevelMsg> GetBuildingLevelMsg(BAreaType area, int buildingId);
    static UnitData* GetUnitDataMsg(BAreaType area, int unitDataId);
    // 1 below the first milestone of the unit's model, then its multiplier of the milestone reached.
    static float GetMutiply(BAreaType area, int unitDataId);
    // Whether the money held buys some unit level of the area now.
    static bool GetBuildingCurLevelCanCost(BAreaType area);

    // ---- the upgrade screen's side ----
    // Caches the building and opens the upgrade screen, after moving the camera onto it when it can.
    void OnClickBuilding(BAreaType area, int buildingId);
    // As OnClickBuilding without the camera move, for the office variant of the screen.
    void OnClickOffice(BAreaType area, int buildingId);
    void UpdateSelecteBuilding(BAreaType area, int buildingId);
    void UpdatePanelMsgs();

    // Null when nothing is cached.
    std::optional<BuildingViewMsg> GetBuildingViewMsg();
    std::optional<std::vector<UnitViewMsg>> GetUnitViewMsgs();
    float GetBuildingProgress();
    // Normalises the unit's stored level to its limits.
    std::optional<UnitViewMsg> GetViewMsg(int unitDataId);
    // The same for any building, from its saved level.
    std::optional<BuildingViewMsg> GetBuildingViewMsg(BAreaType area, int buildingId);
    float GetBuildingProgress(BAreaType area, int buildingId);
    std::optional<std::vector<UnitViewMsg>> GetUnitViewMsgs(BAreaType area, int buildingId);
    std::optional<UnitViewMsg> GetViewMsg(BuildingArea& table, int unitDataId);

    // Whether the unit's manager lets it go past `level`; out: the manager level needed and the manager.
    bool IsCanUpgrade(int limitId, int level, int& needLevel, int& managerId);
    void CheckLimitByUnitDataId(UnitViewMsg& msg);
    // The value text of a unit row: the current value, and the change the next level brings.
    static std::string GetValueShow(int unitType, int maxLevel, const UnitLevelMsg& cur,
                                    const UnitLevelMsg& next);

    // One level more for a unit of the cached building, adding the level's star value; false when nothing
    // was raised (no building cached, unit not in it, at its maximum).
    bool UpgradeUnit(int unitDataId);
    // One building level more for the cached building (another id is logged and the cached one raised);
    // false when nothing is cached or it is at its highest level.
    bool UpgradeBuilding(int buildingId);
    // After an upgrade view: the camera back onto the building, then the upgrade screen restored.
    void RecoverUpgradePanel(BAreaType area, int buildingId);

    // Forgets the cached building (its rows belong to a configuration that is being dropped).
    void ClearCache();
    bool HasCache() const { return m_cCacheArea != nullptr; }

    BuildingArea* m_cCacheArea = nullptr;
    BuildingModle* m_cCacheBuilding = nullptr;
    std::optional<BuildingLevelMsg> m_cCacheBLevelMsg;

private:
    bool Cache(BAreaType area, int buildingId);
    bool HasShownBuilding(const char* what, int id) const;
    // Moves the camera onto the building's upgrade view in 0.3 s; false (nothing moves) without the building,
    // its camera centre or a camera.
    bool MoveCameraOntoBuilding(BAreaType area, int buildingId, std::function<void()> arrived);
    static float Progress(const BuildingArea& table, const BuildingLevelMsg& row);
    void OpenPanel();
};
