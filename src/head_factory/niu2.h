#pragma once
// The second dairy farm of the Head Factory (area Dairy, building 12). For now it carries what the data hub
// calls: its full-tank marker and the redraw of its tank, which comes with the farm.

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class niu2 : public BuildingBase {
public:
    // Shown while tank 2 is at or above its capacity.
    eng::Ref<eng::GameObject> MaxEmoji;

    // Redraws farm tank 2 from the hub's naitong2 and naitong2max.
    void UpdateTongText() {}
};
