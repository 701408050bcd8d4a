#pragma once
// The construction countdowns of the scene. For now it carries its set-up from the configuration.

#include "framework/base_behavior.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"

class UnlockBuidingManager : public BaseBehavior {
public:
    float originBuidingTime = 0.0f;
    float originAdsSaveTime = 0.0f;
    int extrangeRatio = 0;

    // Copies the reward skip and the diamond rate from the configuration.
    void Init() {
        const GameData* root = DataMgr::gd();
        if (!root) return;
        originAdsSaveTime = root->unlockBuidingCanvasConfig.originAdsSaveTime;
        extrangeRatio = root->unlockBuidingCanvasConfig.extrangeRatio;
    }
};
