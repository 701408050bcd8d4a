#pragma once
// A soaking slot of a brine pool. The pool's crane lowers a rack into it; the slot soaks it for the
// configured time, pays the pool's income once when done and waits for the crane to lift it out. Its state
// is saved every frame: "soakingSave" + index (a preference: 1 while it holds a rack), "st_Time_" + tag (the
// seconds soaked) and tag + "_Complete" (1 while it holds a soaked rack).

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class ParticleSystem;
class Slider;
}  // namespace eng

class shengchengqian;
class shuju;

class yanshui1 : public BaseBehavior {
public:
    static constexpr const char* kPayChannel = "浸泡区1 加钱";

    eng::Ref<eng::GameObject> zhishijia;
    eng::Ref<eng::GameObject> zhishijia2;
    eng::Ref<eng::Slider> yanshuiUI;
    float time = 0.0f;
    float sliderTime = 0.0f;
    bool pao = false;
    bool initInfo = false;
    int buildType = 1;
    int index = 0;
    std::string cheeseRackTag = "cheese_rack";
    eng::Ref<shengchengqian> qian;
    eng::Ref<::shuju> sj;
    eng::Ref<eng::ParticleSystem> par;

    void Update() override;

    void InitValue(const std::string& prefix);
    void ActiveItem();
    void FinishStep();
    void Online(int seconds);

    bool HoldsRack() const;
    // The soak pays this much (before truncation).
    float Income() const;

    std::string SaveKey() const;

private:
    void Soaked();
    void Pay();
};
