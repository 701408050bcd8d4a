#pragma once
// A task-guide arrow in the scene; areas keep them by key and switch them off together. Whoever shows an
// arrow may hear it appear and go.

#include <functional>

#include "engine/core/game_object.h"
#include "framework/base_behavior.h"

class MissionGuideTag : public BaseBehavior {
public:
    // Each runs when set.
    std::function<void()> OnEnableCallBack;
    std::function<void()> OnDisableCallBack;

    void SetActive(bool active) { gameObject()->SetActive(active); }

    void OnEnable() override {
        if (OnEnableCallBack) OnEnableCallBack();
    }
    // The arrow hides itself with its component.
    void OnDisable() override {
        if (alive() && gameObject()->activeSelf()) gameObject()->SetActive(false);
        if (OnDisableCallBack) OnDisableCallBack();
    }
};
