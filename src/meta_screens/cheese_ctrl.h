#pragma once
// The scene's spawner of handbook collectibles; the scene manager holds it. For now it carries the claims of
// tapped collectibles: the claimed model goes (its payment and handbook entry come with the handbook).

#include <string>

#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/base_behavior.h"

class CheeseCtrl : public BaseBehavior {
public:
    // A dropped cheese note of that area was tapped.
    void GetNoteReward(int areaNumber, eng::GameObject* model) { Claim(areaNumber, model); }
    // A dropped humorous cheese of that area was tapped.
    void GetCheeseHumorousReward(int areaNumber, eng::GameObject* model) { Claim(areaNumber, model); }
    // A ripened or dried cheese of that spawn set may drop a collectible; the drops come with the handbook.
    // A set below 0 is a scene fault and only logged.
    void ShowCheese(int index) {
        if (index < 0) eng::Log::Error("CheeseCtrl.ShowCheese: no spawn set " + std::to_string(index));
    }

private:
    void Claim(int areaNumber, eng::GameObject* model) {
        (void)areaNumber;
        if (!model) return;
        model->SetActive(false);
        eng::Destroy(model);
    }
};
