#pragma once
// The New Factory's order building, which sends its order carts to the orders of the order screen. For now
// it carries what the order screen calls: taking an order and finishing it; the carts come with the
// building.

#include "economy/building_base.h"
#include "framework/game_enums.h"

class OrderBuilding : public BuildingBase {
public:
    // The last order handed over and whether it was a hand-over after a scene load, for the carts to come.
    OrderType lastAccepted = OrderType::None;
    bool lastWasResumed = false;
    int lastCheese = 0;

    void OrderAccept(OrderType type, bool accept, int cheese) {
        lastAccepted = type;
        lastWasResumed = accept;
        lastCheese = cheese;
    }
    void OrderComplete(OrderType type) { (void)type; }
};
