#pragma once
// The Head Factory feeding robot. For now it carries the tap boost; its feeding rounds come with the farms.

#include "head_factory/tap_boost.h"

class jiqiren : public TapBoost {};
