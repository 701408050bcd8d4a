#pragma once
// A "+N" label that rises from below into place while it fades in, then fades out.

#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class MbuttonUp : public BaseBehavior {
public:
    // Entry 0 leads the fade out; the others and the texts follow its colour.
    std::vector<eng::Ref<eng::Image>> images;
    // Entry 0 holds the number.
    std::vector<eng::Ref<eng::Text>> texts;
    float oldy = 0.0f;
    // End height, set in the scene.
    float Targety = 0.0f;
    float xs = 0.0f;

    // "+" and the number at height -30, invisible; rises after the delay.
    void Init(float number, float delay);
    // After the delay: up to Targety in 1 s while fading in; 0.5 s later a fade out of 0.5 s.
    void MoveDo(float delay);

private:
    void SetWhite(float alpha);
    void FadeOut();
};
