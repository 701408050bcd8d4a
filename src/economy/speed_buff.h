#pragma once
// The speed-up bubble over a moving unit: while it shows, the unit moves at its factor (2).

#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

class SpeedBuff : public BaseBehavior {
public:
    eng::Ref<eng::Image> speedImg;
    std::vector<const eng::Sprite*> lstEmojis;
    float m_fSpeedBuff = 2.0f;

    // Shows the bubble with one of its sprites drawn at random (none when the list is empty).
    void ShowBuff();
    void HideBuff();
    // m_fSpeedBuff while the bubble shows, else 1.
    float GetSpeedBuff() const;
};
