#pragma once
// The milk forklift of the New Factory; for now the unit base is all it has.

#include "framework/actor.h"

class MilkForkLift : public Actor {};
