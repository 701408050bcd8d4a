#pragma once
// Stations below the screens report handbook conditions here (type, level, parameter); the handbook of the
// scene listens while it lives.

#include <string>

#include "framework/owned_event.h"

struct HandBookReports {
    static inline OwnedEvent<const std::string&, int, int> Conditions;
    static void Test(const std::string& type, int level, int param = 0) {
        Conditions.Invoke(type, level, param);
    }
};
