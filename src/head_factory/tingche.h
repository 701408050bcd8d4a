#pragma once
// The Head Factory car park. For now the data hub only holds it and the scene controller sums its income.

#include "economy/building_base.h"

class tingche : public BuildingBase {};
