#pragma once
// The tap target of a lazy Head Factory milk truck: a tap wakes the idle trucks with the car sound.

#include "framework/audio/audio_mgr.h"
#include "framework/base_behavior.h"

class MilkCar : public BaseBehavior {
public:
    // The trucks' own wake-up and the hub's idle button come with the milk trucks and the hub.
    void IdleEnd() {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Car();
    }
};
