#pragma once
// The money and diamond pickups on the ground. For now it carries the pickups last tapped.

#include "framework/base_behavior.h"

class MoneyGround_Manager : public BaseBehavior {
public:
    int curId = 0;
    int curDiamondId = 0;
};
