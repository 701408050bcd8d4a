#pragma once
// The tap target on a working vehicle. One tap opens the upgrade screen at the vehicle's office row once the
// tap window has passed; a second tap within the window speeds the vehicle up instead. An order cart's
// window is 0 (its single tap counts at the next frame); a feeding robot only reacts to a second tap.

#include <functional>

#include "framework/base_behavior.h"
#include "framework/game_enums.h"

class OfficeTrigger : public BaseBehavior {
public:
    OfficeItemType offcieItemTag = OfficeItemType::MilkTruck;
    int clickTimes = 0;
    bool isClick = false;
    // The tap window; for ForkLift_2 the scene's value, for the others set at start.
    float limmitClickTime_base = 0.0f;
    float limmitClickTime = 0.0f;
    // What the window's end runs; it stays set after it ran.
    std::function<void()> clickCallBack;

    void Start() override;
    void Update() override;
    // A tap on the vehicle.
    void isClicked();

private:
    void OpenOfficeRow();
    // The speed-up of the vehicle among the parents, or nothing when none is found.
    std::function<void()> SpeedUpAction();
};
