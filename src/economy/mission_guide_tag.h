#pragma once
// A task-guide arrow in the scene; areas keep them by key and switch them off together.

#include "engine/core/game_object.h"
#include "framework/base_behavior.h"

class MissionGuideTag : public BaseBehavior {
public:
    void SetActive(bool active) { gameObject()->SetActive(active); }
};
