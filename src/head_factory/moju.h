#pragma once
// The press building of the Head Factory's three processing lines. For now the data hub only holds it and
// the scene controller sums its income.

#include "economy/building_base.h"

class moju : public BuildingBase {};
