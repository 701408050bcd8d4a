#pragma once
// Money (or a diamond) lying on the ground, whose tap opens the pickup's reward offer.

#include "framework/base_behavior.h"

class Money_Ground : public BaseBehavior {
public:
    int Id = 0;
};
