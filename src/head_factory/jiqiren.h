#pragma once
// The Head Factory feeding robot. For now it carries the unit base; its feeding rounds come with the farms.

#include "head_factory/actor_base.h"

class jiqiren : public ActorBase {};
