#include "head_factory/milk_car.h"

#include "economy/shuju.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/che.h"

void MilkCar::IdleEnd() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Car();
    che::AllIdleEnd();
    if (shuju* hub = shuju::instance.get()) hub->MilkCarEndIdle();
}
