#pragma once
// The tap target of a lazy Head Factory milk truck: a tap wakes the idle trucks with the car sound and hides
// the hub's idle button. The trucks' own wake-up comes with the milk trucks.

#include "framework/base_behavior.h"

class MilkCar : public BaseBehavior {
public:
    void IdleEnd();
};
