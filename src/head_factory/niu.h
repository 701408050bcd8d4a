#pragma once
// The first dairy farm of the Head Factory (area Dairy, building 11). For now it carries what the data hub
// calls: its full-tank marker and the redraw of its tank, which comes with the farm.

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class niu : public BuildingBase {
public:
    // The farm's building level.
    int tingcheLV = 1;
    // Shown while tank 1 is at or above its capacity.
    eng::Ref<eng::GameObject> MaxEmoji;

    // Redraws farm tank 1 from the hub's naitong1 and naitong1max.
    void UpdateTongText() {}
};
