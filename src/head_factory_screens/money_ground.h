#pragma once
// Money (tag "Money_Ground") or a diamond ("Diamond_Ground") lying on the ground. Its tap opens the pickup's
// reward offer; once collected it is away for resetTime_Origin seconds and then lies there again.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class Money_Ground : public BaseBehavior {
public:
    int Id = 0;
    bool isActive = true;
    float resetTime = 30.0f;
    float resetTime_Origin = 30.0f;
    eng::Ref<eng::GameObject> root;

    // Shows or hides the pickup and its tap collider.
    void SetActive(bool shown);
    void Init(int id, float wait);
    void Update() override;
};
