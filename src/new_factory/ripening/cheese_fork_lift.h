#pragma once
// A cheese forklift of the New Factory; for now the unit base and its set-up are all it has.

#include "framework/actor.h"

class CheeseForkLift : public Actor {
public:
    void InitValue() { StartInit(); }
};
