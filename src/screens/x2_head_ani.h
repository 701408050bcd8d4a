#pragma once
// The "x2" mark that rises over a station paying while double income runs. The scene controller takes it
// from its pool ("Res_Fx_X2Ani", template "Fx/X2Ani") with a lifetime of 2 s and starts it.

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "framework/base_behavior.h"

namespace eng {
class Graphic;
class Image;
class Text;
}  // namespace eng

class X2HeadAni : public BaseBehavior {
public:
    static constexpr const char* kTemplate = "Fx/X2Ani";

    eng::Ref<eng::Image> img;
    eng::Ref<eng::Text> text;

    // The picture rises; the text is hidden.
    void Anishowimg();
    // The text "x" and the number rises; the picture is hidden.
    void Anishowtext(float number);
    // Up to 0.5 while turning opaque, a pause, then up to 1.2 while fading out; the mark goes back to its
    // pool 3 s later unless its pool lifetime took it back first.
    void FlyTo(eng::Graphic* graphic, eng::Color color);

private:
    eng::Routine BackToPool();
};
