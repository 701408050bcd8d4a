#pragma once
// The Head Factory's order office. For now it carries the refresh of its office rows, which the older office
// screen asks for after the buildings', and the order count the task book reads; its trucks, carriers and
// order display come with the order office.

#include "framework/base_behavior.h"

class dingdan : public BaseBehavior {
public:
    // Selected orders completed since the scene loaded: the order office adds 1 per completion
    // (CountCompletedOrder); the task book's claims set it to 2 or 1.
    float cishu = 0.0f;

    void CountCompletedOrder() { cishu += 1.0f; }
    // Its two truck rows; filled in with the order office.
    void UpdateOfficeUI() {}
};
