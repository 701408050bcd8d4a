#pragma once
// The upgrade controller. For now it carries the building level lookup that the area tables use.

#include "framework/game_enums.h"

class BUpgradeCtrl {
public:
    // The saved level of a building (default 1) when the world has a table for the area; else 0 (logged).
    static int GetBulidingLevel(BAreaType area, int buildingId);
    // The same, with the area taken from the building's row.
    static int GetBulidingLevel(int buildingId);
};
