#pragma once
// The brine pools of the Head Factory. For now it carries the two capacity numbers that the older level
// rows write ("SoakNumber") and the empty racks the press lines ask the brine area to own; the pools
// themselves come later.

#include <string>

#include "economy/building_base.h"

class yanshuichi : public BuildingBase {
public:
    // Written for strip 0 and for any other strip.
    int MaxNumber1 = 0;
    int MaxNumber2 = 0;
    // The empty racks the press lines need: set when the press starts, raised by its unlocks and upgrades.
    int m_iEmptyRacksWanted = 0;
    std::string m_strEmptyRacksPrefix;

    void InitEmptyRacks(int count, const std::string& prefix) {
        m_iEmptyRacksWanted = count;
        m_strEmptyRacksPrefix = prefix;
    }
    void AddEmptyRacks(int count) { m_iEmptyRacksWanted += count; }
};
