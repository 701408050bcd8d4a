/*
 * Decides whether a screen point passes a mask and computes the local rectangle a padded mask
 * clips to; disabled masks and objects without a rect transform let every point through.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Graphic* Mask::graphic() const {
    return GetComponent<Graphic>();
}

RectTransform* Mask::rectTransform() const {
    return AsRect(transform());
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return true;
    const RectTransform* rt = rectTransform();
    return !rt || rt->ContainsScreenPoint(screenPoint);
}

RectTransform* RectMask2D::rectTransform() const {
    return AsRect(transform());
}

// With horizontal edges at -50 and 50, a padding of x 10 and z 20 gives -40 and 30; negative
// padding widens the area.
Rect RectMask2D::clipRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    return Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z,
                            r.yMax() - padding_.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return true;
    const RectTransform* rt = rectTransform();
    Vector2 local;
    // A point that cannot be mapped passes here, while Mask rejects it.
    if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local)) return true;
    Rect clip = clipRect();
    return local.x >= clip.xMin() && local.x <= clip.xMax() && local.y >= clip.yMin() &&
           local.y <= clip.yMax();
}

}  // namespace eng
