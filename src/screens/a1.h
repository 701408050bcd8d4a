#pragma once
// A marker component some interface objects carry; it does nothing.

#include "framework/base_behavior.h"

class a1 : public BaseBehavior {};
