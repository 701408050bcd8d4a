#pragma once
// The Head Factory's older star counter: its level gates the older upgrade strips. Its values are read at
// start ("xingxing2" the level, "xingxing" the money spent) and the hub writes the spent total into it.

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Slider;
}

class shengxing : public BaseBehavior {
public:
    eng::Ref<eng::Slider> jindu;
    // The money spent in total, as the hub last wrote it.
    int shuju = 0;
    // The older star level.
    int xingxingshuju = 0;

    void Start() override;
    // The slider's maximum for the star level; a negative level changes nothing.
    void UpdateMaxValue();
};
