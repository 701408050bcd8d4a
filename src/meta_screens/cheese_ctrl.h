#pragma once
// The scene's spawner of handbook collectibles; the scene manager holds it. For now it carries the claims of
// tapped collectibles: the claimed model goes (its payment and handbook entry come with the handbook).

#include "engine/core/core.h"
#include "framework/base_behavior.h"

class CheeseCtrl : public BaseBehavior {
public:
    // A dropped cheese note of that area was tapped.
    void GetNoteReward(int areaNumber, eng::GameObject* model) { Claim(areaNumber, model); }
    // A dropped humorous cheese of that area was tapped.
    void GetCheeseHumorousReward(int areaNumber, eng::GameObject* model) { Claim(areaNumber, model); }

private:
    void Claim(int areaNumber, eng::GameObject* model) {
        (void)areaNumber;
        if (!model) return;
        model->SetActive(false);
        eng::Destroy(model);
    }
};
