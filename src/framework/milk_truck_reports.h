#pragma once
// The New Factory's milk trucks tell the display, a higher floor, when the fleet turns lazy and when it is
// woken; the display of the scene listens while it lives.

#include "framework/owned_event.h"

struct MilkTruckReports {
    // true: a truck turned lazy (the wake-up button shows); false: a truck was woken (it hides).
    static inline OwnedEvent<bool> WakeUpButton;
};
