#pragma once
// Two markers that scenes carry and nothing acts on: UIMgr does nothing when it starts or each frame, and
// UITag's kind is never read.

#include "framework/base_behavior.h"

enum class UIType : int { Button = 0, Image = 1, Text = 2 };

class UIMgr : public BaseBehavior {};

class UITag : public BaseBehavior {
public:
    UIType type = UIType::Button;
};
