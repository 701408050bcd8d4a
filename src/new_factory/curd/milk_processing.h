#pragma once
// A milk-processing building of the New Factory. For now it carries what the upgrade screen reads: the milk
// the building needs. The station comes with the New Factory.

#include "economy/building_base.h"

class MilkProcessing : public BuildingBase {
public:
    float needMilk = 0.0f;

    virtual float GetNeedMilk() { return needMilk; }
};
