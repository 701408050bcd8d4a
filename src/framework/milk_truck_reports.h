#pragma once
// The New Factory's milk trucks tell the display, a higher floor, when the fleet turns lazy and when it is
// woken; the display of the scene listens while it lives. The display's wake-up button answers through the
// list its trucks fill.

#include "framework/owned_event.h"

struct MilkTruckReports {
    // true: a truck turned lazy (the wake-up button shows); false: a truck was woken (it hides).
    static inline OwnedEvent<bool> WakeUpButton;
    // The display's wake-up button: each truck adds its camera move to the storage while it lives.
    static inline OwnedEvent<> WakeUpMilkTruck;
};
