#pragma once
// A milk truck of the New Factory. For now it carries its wake-up: a tap on a lazy truck's wake-up target
// wakes every milk truck of the office.

#include "framework/actor.h"

class MilkTruck : public Actor {
public:
    // Trips left before the truck gets lazy again.
    int m_iIdleCount = 0;
    bool isLazy = false;

    // The idle count becomes 2 and a lazy truck resumes its trips.
    void NoLazyStatus() {
        m_iIdleCount = 2;
        isLazy = false;
    }
};
