#pragma once
// The brine pools of the Head Factory. For now it carries the two capacity numbers that the older level
// rows write ("SoakNumber"); the pools themselves come later.

#include "economy/building_base.h"

class yanshuichi : public BuildingBase {
public:
    // Written for strip 0 and for any other strip.
    int MaxNumber1 = 0;
    int MaxNumber2 = 0;
};
