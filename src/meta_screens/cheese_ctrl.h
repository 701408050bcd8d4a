#pragma once
// The scene's spawner of handbook collectibles; the scene manager holds it.

#include "framework/base_behavior.h"

class CheeseCtrl : public BaseBehavior {};
