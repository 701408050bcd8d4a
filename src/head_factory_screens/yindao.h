#pragma once
// The Head Factory's first tutorial. For now it carries what the tab view asks of it: whether the tutorial
// (this part and the novice guide after it) has finished, kept in the preference int "baocun".

#include "engine/platform/player_prefs.h"
#include "framework/singletons.h"

class yindao : public SingletonMono<yindao> {
public:
    static constexpr const char* kFinishedKey = "baocun";

    // The flag as last read.
    int baocun1 = 0;

    bool isFinishNewHand() {
        baocun1 = eng::PlayerPrefs::GetInt(kFinishedKey, 0);
        return baocun1 == 1;
    }
    // The same test for a scene without the tutorial's object.
    static bool IsFinished() { return eng::PlayerPrefs::GetInt(kFinishedKey, 0) == 1; }
};
