#pragma once
// The Head Factory milk trucks: `che` and its variant `che1`. For now they carry the unit base the office
// trigger asks for; their trips come with the milk trucks.

#include "head_factory/actor_base.h"

class che : public ActorBase {};
class che1 : public ActorBase {};
