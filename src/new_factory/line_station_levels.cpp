/*
 * Shared level-up, unlock and pay steps for buildings that pass in their own missions, area and
 * smoke. The functions keep no state of their own; they read the managers and act on the building
 * given, and a missing manager is replaced by a fixed value.
 */
#include "new_factory/line_station_levels.h"

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "head_factory/station_units.h"
#include "publisher/analytics/sdk_log.h"

float LineStationZoomCount() {
    const MainMgr* main = MainMgr::Instance();
    return main ? main->zoomCount : 0.01f;
}

void ReportLineStationLevel(const LineStationLevels& levels, int level) {
    ReportMission(levels.upgradeMission, level);
}

void UpgradeLineStation(BuildingBase& building, const LineStationLevels& levels, int id, int level) {
    BuildingBase* self = &building;
    // levels is captured by value, so the callback does not depend on the caller's object still
    // existing when it runs.
    building.UpgradeCameraAni(levels.upgradeMission, levels.areaType, building.buildingID,
                              [self, levels, id, level] {
                                  self->ShowUnlockSmokeFx(levels.smokeScale, levels.smokeOffset);
                                  self->UpdateBuilding(id, level);
                                  SDKLog::SendMsgs(self->BuildingName, 0, level);
                              });
}

void UnlockLineStation(BuildingBase& building, const LineStationLevels& levels) {
    if (!building.IsUnlock()) {
        // This building is still locked during the count, hence the added 1: two unlocked
        // neighbours give 3. A repeated unlock skips the report and the smoke.
        int unlocked = 0;
        if (BAreaBase* owner = building.area.get())
            for (const eng::Ref<BuildingBase>& other : owner->lstBuildings)
                if (BuildingBase* live = other.get(); live && live->IsUnlock()) ++unlocked;
        ReportMission(levels.unlockMission, 1 + unlocked);
        building.ShowUnlockSmokeFx(levels.smokeScale, levels.smokeOffset);
    }
    building.UnlockStatus(true);
    building.SaveUnlock();
    SDKLog::SendMsgs(building.BuildingName, 0, 1);
}

float LineStationIncome(BuildingBase& building, BUnitType incomeUnit) {
    const MainMgr* main = MainMgr::Instance();
    DirectorMgr* directors = DirectorMgr::Instance();
    const float buff =
        directors ? directors->GetDirectorBuff(directors->GetBuildingDirectorID(building.buildingID, 1))
                  : 0.0f;
    // A unit value of 100, a ratio of 2 and a buff of 0.5 pay 100 x 2 x 1.5 = 300.
    return building.GetUnitLvValue(incomeUnit) * (main ? main->processIncomeRatio : 1.0f) * (1.0f + buff);
}
