#pragma once
// The level and unlock steps the New Factory's line stations (the pressing and the packing building) take
// alike: the building level's mission report, the camera's move for a level-up, the first unlock's mission
// count and the manager-buffed pay of one hand-over. Each station names its missions and its smoke here
// and keeps its own machine, units and names.

#include "engine/math/vector3.h"
#include "framework/game_enums.h"

class BuildingBase;

struct LineStationLevels {
    // Reported with the building's level after every building level change.
    MCType upgradeMission;
    // Reported with the count of the area's unlocked buildings, this one included, on its first unlock.
    MCType unlockMission;
    // The area whose upgrade view the camera moves to.
    BAreaType areaType;
    // The smoke of an unlock or a building level-up, under the building.
    eng::Vector3 smokeScale;
    eng::Vector3 smokeOffset;
};

// The machine speed factor of the speed units; 0.01 without a game manager.
float LineStationZoomCount();

// The building level's report, after the station set its machine's level.
void ReportLineStationLevel(const LineStationLevels& levels, int level);

// A level-up: the camera moves to the upgrade view, then the smoke, the station's UpdateBuilding and the
// usage log.
void UpgradeLineStation(BuildingBase& building, const LineStationLevels& levels, int id, int level);

// An unlock: on the first the mission report and the smoke; then the built model shows, the unlock is
// saved and logged.
void UnlockLineStation(BuildingBase& building, const LineStationLevels& levels);

// One hand-over's pay before double income: the income unit x the income ratio x (1 + the manager's buff).
float LineStationIncome(BuildingBase& building, BUnitType incomeUnit);
