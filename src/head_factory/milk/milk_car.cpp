/*
 * Passes one tap on to the audio manager, the trucks and the hub, skipping an absent singleton.
 */
#include "head_factory/milk/milk_car.h"

#include "economy/shuju.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/milk/che.h"

void MilkCar::IdleEnd() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Car();
    che::AllIdleEnd();
    if (shuju* hub = shuju::instance.get()) hub->MilkCarEndIdle();
}
