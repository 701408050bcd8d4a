#pragma once
// Town-hall rows of the root configuration ("mayors").

#include <string>
#include <vector>

#include "engine/platform/json_binding.h"

// One line of the mayor.
struct Tall {
    int id = 0;
    std::string desc;
    // Language key of the line.
    std::string value;
    bool isAutoStip = false;
    // Seconds the line stays.
    float duration = 0.0f;
};
ENG_JSON_DECLARE(Tall);

struct MayorData {
    int id = 0;
    // Language key of the mayor's name.
    std::string nameid;
    std::vector<Tall> talls;
};
ENG_JSON_DECLARE(MayorData);
