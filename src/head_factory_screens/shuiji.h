#pragma once
// A speed pickup over a Head Factory worker or vehicle: while the speed boost shows it, the unit moves at its
// factor. It enters the boost's effect list and hides itself when it starts, with one of its two looks.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class shuiji : public BaseBehavior {
public:
    float m_fSpeedBuff = 2.0f;
    eng::Ref<eng::SpriteRenderer> speedImg;
    const eng::Sprite* buffImg_1 = nullptr;
    const eng::Sprite* buffImg_2 = nullptr;
    eng::Ref<eng::GameObject> texiao1;
    eng::Ref<eng::GameObject> texiao2;

    void Start() override;
    // m_fSpeedBuff while the pickup's object is active, else 1.
    float GetSpeedBuff() const;
};
