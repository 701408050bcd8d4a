#pragma once
// A cheese forklift of the New Factory; for now the unit base is all it has.

#include "framework/actor.h"

class CheeseForkLift : public Actor {};
