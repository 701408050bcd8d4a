#pragma once
// The Head Factory milk trucks: `che` and its variant `che1`. For now they carry the tap boost the office
// trigger asks for; their trips come with the milk trucks.

#include "head_factory/tap_boost.h"

class che : public TapBoost {};
class che1 : public TapBoost {};
