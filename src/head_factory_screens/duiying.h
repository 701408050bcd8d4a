#pragma once
// The building unlock card. For now it carries what the upgrade screen calls: it takes the area and the
// building it offers. Its texts, price and button come with the Head Factory screens.

#include "framework/base_behavior.h"
#include "framework/game_enums.h"

class duiying : public BaseBehavior {
public:
    BAreaType unlcokArea = BAreaType::Tasting;
    int buildingId = 91;

    void UpdateUnlockMsg(int area, int building) {
        unlcokArea = static_cast<BAreaType>(area);
        buildingId = building;
    }
};
