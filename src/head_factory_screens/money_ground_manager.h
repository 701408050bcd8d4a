#pragma once
// The money and diamond pickups on the ground: the tap routers note which one was tapped (curId,
// curDiamondId); the pickup offers' rewards hide that one, and it comes back after 30 s.

#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class Money_Ground;

class MoneyGround_Manager : public BaseBehavior {
public:
    std::vector<eng::Ref<Money_Ground>> moneys;
    std::vector<eng::Ref<Money_Ground>> diamonds;
    float resurrectionTime_Origin = 30.0f;
    int curId = 0;
    int curDiamondId = 0;

    void Start() override;
    // Takes its two reward listeners off the offers again.
    void OnDestroy() override;
    // The money pickup curId (the diamond pickup curDiamondId) is collected.
    void GetReward();
    void GetDiamond();

private:
    static void Collect(const std::vector<eng::Ref<Money_Ground>>& list, int id);
};
