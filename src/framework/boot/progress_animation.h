#pragma once
// An animated fill bar with an effect riding on the fill edge and a short colour flash (the rows of the
// upgrade screen).

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
}

class ProgressAnimation : public BaseBehavior {
public:
    static constexpr eng::Color kFlashColor{0.28627452f, 0.9019608f, 0.08235294f, 1.0f};
    static constexpr eng::Color kRestColor{0.34901962f, 0.78039217f, 0.20392157f, 1.0f};

    eng::Ref<eng::Image> progressImg;
    eng::Ref<eng::GameObject> progressFx;
    eng::Ref<eng::Transform> progressLeftPoint;
    eng::Ref<eng::Transform> progressRightPoint;

    // Fills to `endValue` over `duration` with one flash; at once when the bar is not active in the scene.
    void ShowAnimation(float endValue, float duration);
    void StopAnimation() { StopAllCoroutines(); }
    void HideFx();
    // One flash on its own.
    void ShowFlash();

private:
    eng::Routine FillRoutine(float endValue, float duration);
    eng::Routine Flash();
    void PlaceFx();

    float startValue_ = 0.0f;
};
