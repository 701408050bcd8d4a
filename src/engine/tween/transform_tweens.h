#pragma once
// Tweens of a transform. Each returns a handle whose target is the transform (so DOKill(transform) and
// DOTween::Kill(transform) stop it); a tween of a destroyed transform dies silently. A null transform gives
// an empty handle (logged).
//
// Rotations turn by the shortest way from the rotation at the start to the target angles; relative rotations
// add the angles instead, so (0, 360, 0) relative is a full turn. Speed-based rotations take degrees per
// second.

#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace eng {

class Transform;

enum class AxisConstraint {
    None,  // turn freely
    Y,     // turn about the vertical only (the other angles stay as they were)
};

Tween DOMove(Transform* transform, Vector3 endValue, float duration);
Tween DOMoveX(Transform* transform, float endValue, float duration);
Tween DOMoveY(Transform* transform, float endValue, float duration);
Tween DOMoveZ(Transform* transform, float endValue, float duration);
Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform* transform, float endValue, float duration);
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform* transform, float endValue, float duration);

// World rotation to the Euler angles (degrees).
Tween DORotate(Transform* transform, Vector3 endEulerAngles, float duration);
Tween DOLocalRotate(Transform* transform, Vector3 endEulerAngles, float duration);
// Turns the forward axis towards a point, read when the tween starts.
Tween DOLookAt(Transform* transform, Vector3 towards, float duration,
               AxisConstraint constraint = AxisConstraint::None, Vector3 up = Vector3::up);

// Local scale.
Tween DOScale(Transform* transform, Vector3 endValue, float duration);
Tween DOScale(Transform* transform, float endValue, float duration);

}  // namespace eng
