#pragma once
// The star bar of the heads-up display. For now it carries the place of its star icon, where flying star
// icons head for.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/base_behavior.h"

class StarProgress : public BaseBehavior {
public:
    eng::Ref<eng::Transform> starPosition;
};
