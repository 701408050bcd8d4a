#pragma once
// Tweens of interface elements and of the camera's view size. As with transforms, each tween's target is the
// element it changes (so DOKill(element) stops it) and dies silently with it; a null element gives an empty
// handle (logged).

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween.h"

namespace eng {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration);
Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration);

Tween DOColor(Graphic* graphic, Color endValue, float duration);
// The alpha of the graphic's colour.
Tween DOFade(Graphic* graphic, float endValue, float duration);
Tween DOFillAmount(Image* image, float endValue, float duration);
Tween DOFade(CanvasGroup* group, float endValue, float duration);
Tween DOValue(Slider* slider, float endValue, float duration);

// Half the view height of an orthographic camera.
Tween DOOrthoSize(Camera* camera, float endValue, float duration);

// Scroll position, 0 to 1 on each axis (0 is the left or bottom end).
Tween DONormalizedPos(ScrollRect* scroll, Vector2 endValue, float duration);
Tween DOHorizontalNormalizedPos(ScrollRect* scroll, float endValue, float duration);
Tween DOVerticalNormalizedPos(ScrollRect* scroll, float endValue, float duration);

// Types `endValue` over the text that is shown when the tween starts: character by character (code points),
// rich-text tags kept whole when `richTextEnabled`. Speed-based: characters per second.
Tween DOText(Text* text, std::string endValue, float duration, bool richTextEnabled = true);

}  // namespace eng
