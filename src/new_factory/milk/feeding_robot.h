#pragma once
// The feeding robot of the New Factory; for now the unit base is all it has.

#include "framework/actor.h"

class FeedingRobot : public Actor {};
