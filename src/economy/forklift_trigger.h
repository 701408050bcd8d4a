#pragma once
// A slope trigger: a Head Factory soaking forklift that drives into it switches to the walkable areas of the
// level it heads for.

#include "engine/physics/collider.h"
#include "framework/base_behavior.h"

class ForkliftTrigger : public BaseBehavior {
public:
    bool Isup = false;

    void OnTriggerEnter(eng::Collider* other) override;
};
