#pragma once
// The Head Factory's seven-day login reward: on each calendar day the next reward of a fixed row of seven,
// once, plain or doubled (chests are never doubled); after the seventh the pop-up no longer shows. Shown by
// the Head Factory's offline earnings once their pop-up is collected; the daily reset there clears "tian2".
// The reward and the two keys reach the device together.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class ParticleSystem;
}  // namespace eng

class CameraControl;
class guanbi;
class shuju;

class denglu7 : public BaseBehavior {
public:
    static constexpr const char* kDoublePlacement = "七天登陆双倍奖励";
    static constexpr int kDays = 7;

    // The day whose reward is next (1 to 7; 8 and more when all are claimed).
    int tian = 1;
    // 1 when today's reward was claimed.
    int tian2 = 0;

    // ---- scene references ----
    eng::Ref<eng::GameObject> qiUI;
    // Seven day tiles and seven "claimed" marks, day 1 first.
    std::vector<eng::Ref<eng::GameObject>> UI;
    std::vector<eng::Ref<eng::GameObject>> OverTakeUI;
    eng::Ref<guanbi> gb;
    eng::Ref<guanbi> closeFunc;
    eng::Ref<CameraControl> cam;
    eng::Ref<eng::ParticleSystem> PRA1;
    eng::Ref<eng::ParticleSystem> PRA2;
    eng::Ref<shuju> sj;
    eng::Ref<eng::Button> RewardBtn;
    eng::Ref<eng::Button> DoubleRewardBtn;

    void Start() override;

    // Shows the pop-up when today's reward is due.
    void qitian();
    void qitianUI();
    // Claims today's reward (doubled when isDouble is 1); a day already claimed grants nothing.
    void GetReward(int isDouble);

private:
    void ShowMarks();
    void CloseAfterClaim();
};
