#pragma once
// The Head Factory's order office. For now it carries the refresh of its office rows, which the older office
// screen asks for after the buildings'; its trucks, carriers and order display come with the order office.

#include "framework/base_behavior.h"

class dingdan : public BaseBehavior {
public:
    // Its two truck rows; filled in with the order office.
    void UpdateOfficeUI() {}
};
