#pragma once
// The floating money number of the Head Factory: "+" and the amount at its own place for 3 s, and the
// amount, cut to a whole number, added to the money missions. The wallet reports the same money on its own:
// the missions' targets are set for both reports.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class qiantanchu : public BaseBehavior {
public:
    static constexpr float kSeconds = 3.0f;

    // The amount to show; the caller sets it just before asking for the number.
    float jiage = 0.0f;
    eng::Ref<eng::GameObject> qian;

    void shengcheng();
    // The same for a whole amount, which reaches the missions only when IsEarnMoney is set.
    void shengcheng(int number, bool IsEarnMoney);

private:
    void Show(const std::string& text);
    static void ReportEarned(float amount);
};
