/*
 * Helpers that find a unit's type through its building's area table and pass a level on as mission
 * progress.
 */
#include "head_factory/station_units.h"

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/mission_mgr.h"
#include "framework/config/area_tables.h"

BUnitType UnitTypeOfData(const BuildingBase& building, int unitDataId) {
    const BAreaBase* owner = building.area.get();
    const BuildingArea* table = owner ? owner->Data() : nullptr;
    // Without an area or a table the result is the enum value 0.
    if (!table) return static_cast<BUnitType>(0);
    return static_cast<BUnitType>(table->GetUnitIdByData(unitDataId));
}

void ReportMission(MCType condition, int level) {
    if (MissionMgr* missions = MissionMgr::Instance())
        missions->UpdateMissionProgress(condition, static_cast<float>(level));
}
