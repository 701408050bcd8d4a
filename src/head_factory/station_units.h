#pragma once
// The unit type of a unit data id of a station's area table (0 when the station has no area or the
// table no such unit), and the mission report every unit update ends with.

#include "framework/game_enums.h"

class BuildingBase;

BUnitType UnitTypeOfData(const BuildingBase& building, int unitDataId);
void ReportMission(MCType condition, int level);
