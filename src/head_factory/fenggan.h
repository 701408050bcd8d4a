#pragma once
// The Head Factory ripening building. For now it carries what the task book reads: its niuLV slots 1
// (ripening count, unit 410101) and 2 (ripening speed, unit 410201), which the ripening building keeps with
// SetNiuLV at its start and in UpdateUnit; the shelves come with the ripening building.

#include "economy/building_base.h"

class fenggan : public BuildingBase {};
