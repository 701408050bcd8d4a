#pragma once
// The floating money number of the Head Factory: "+" and the amount at its own place for 3 s. The money it
// shows has already reached the wallet, which reports it to the money missions; the number only shows it
// (a second report would count one payment twice).

#include "framework/base_behavior.h"

class qiantanchu : public BaseBehavior {
public:
    // The amount to show; the caller sets it just before asking for the number.
    float jiage = 0.0f;

    void shengcheng();
};
