#pragma once
// The tap target of a lazy Head Factory milk truck: a tap plays the car sound, wakes every registered truck
// and hides the hub's idle button.

#include "framework/base_behavior.h"

class MilkCar : public BaseBehavior {
public:
    void IdleEnd();
};
