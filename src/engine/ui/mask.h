#pragma once
// Masks clip what lies under them to their rectangle, for drawing and for pointer hits.
// Mask clips to its graphic (which it may hide); RectMask2D clips to its rectangle less its padding.

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"

namespace eng {

class Graphic;
class RectTransform;

class Mask final : public Behaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    Graphic* graphic() const;
    RectTransform* rectTransform() const;
    // False when the mask is enabled and the point lies outside it.
    bool IsRaycastLocationValid(Vector2 screenPoint) const;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D final : public Behaviour {
public:
    // Left, bottom, right, top insets of the clipping rectangle.
    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 padding) { padding_ = padding; }
    RectTransform* rectTransform() const;
    // The clipping rectangle in local space.
    Rect clipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint) const;

private:
    Vector4 padding_;
};

}  // namespace eng
