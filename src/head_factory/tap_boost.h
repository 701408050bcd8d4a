#pragma once
// The tap boost of a Head Factory unit until the units' own base arrives: 1.5 times speed for 5 s after a
// tap (a later tap restarts the 5 s).

#include <memory>

#include "framework/base_behavior.h"
#include "framework/logic/timer.h"

class TapBoost : public BaseBehavior {
public:
    static constexpr float kSpeedUp = 1.5f;
    static constexpr float kSeconds = 5.0f;

    float clickSpeedAdd = 1.0f;

    virtual void SpeedFast() {
        clickSpeedAdd = kSpeedUp;
        if (boost_) boost_->Cancel();
        boost_ = Timer::DelayTimer(this, kSeconds, [this] { clickSpeedAdd = 1.0f; });
    }

private:
    std::shared_ptr<Timer> boost_;
};
