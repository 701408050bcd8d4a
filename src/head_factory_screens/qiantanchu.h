#pragma once
// The floating money number of the Head Factory: "+" and the amount at its own place for 3 s. The money it
// shows has already reached the wallet, which reports it to the money missions; the number only shows it
// (a second report would count one payment twice).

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
    // The same for a whole amount. IsEarnMoney is kept for its callers: the wallet that was credited is
    // the one that reports the money to the missions.
    void shengcheng(int number, bool IsEarnMoney);

private:
    void Show(const std::string& text);
};
