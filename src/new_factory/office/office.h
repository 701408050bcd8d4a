#pragma once
// The office building of the New Factory (the first building of its Office area). For now it carries its
// milk trucks.

#include <vector>

#include "economy/building_base.h"
#include "engine/core/ref.h"
#include "new_factory/milk/milk_truck.h"

class Office : public BuildingBase {
public:
    std::vector<eng::Ref<MilkTruck>> lstMilkTrucks;
};
