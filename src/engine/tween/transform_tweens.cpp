/*
 * Builds the tweens that move, turn and scale a transform. Positions and scales use the generic
 * value tweener with a getter and setter over a Ref, while rotations have their own tweeners, as
 * they can't be blended component by component. Those record the start in Capture and compute each
 * rotation from it in Apply, so Capture has to come first. A null transform gives a logged warning
 * and an empty Tween.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/tween/dotween.h"
#include "engine/tween/target_tween.h"

namespace eng {

namespace {

// From a start rotation to an end rotation the short way: start * AngleAxis(angle * t, axis).
struct ShortestTurn {
    Quaternion start;
    Vector3 axis = Vector3::up;
    float angle = 0.0f;

    // The delta is taken in the frame of the start rotation, so start * delta gives the end. It
    // has to be applied on the right, as At does.
    void Between(Quaternion from, Quaternion to) {
        start = from;
        Quaternion delta = Quaternion::Inverse(from) * to;
        // q and -q are the same rotation, but a negative w describes the way round that is longer
        // than half a turn. A turn of 270 degrees has w = cos(135) = -0.707; negated, it becomes
        // 90 degrees about the opposite axis.
        if (delta.w < 0.0f) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
        delta.ToAngleAxis(angle, axis);
        // A rotation without a usable angle counts as no turn.
        if (!std::isfinite(angle)) angle = 0.0f;
    }
    // t is not limited: 0 gives the start, 1 the end, and 2 turns by the same angle once more.
    Quaternion At(float t) const { return start * Quaternion::AngleAxis(angle * t, axis); }
};

// Absolute tweens take the shortest turn to the end rotation. Relative ones add Euler angles to
// the start, which keeps a turn of more than half a circle that the shortest way would cut down.
class RotateTweener final : public TweenCore {
public:
    Ref<Transform> transform;
    bool local = false;
    // The end rotation, or the amount to add when the tween is relative.
    Vector3 endEuler;

protected:
    bool Capture() override {
        Transform* t = transform.get();
        if (!t) return false;
        const Quaternion now = local ? t->localRotation() : t->rotation();
        if (relative) {
            // Just one of startEuler_ and turn_ is filled, depending on `relative`; Apply tests
            // the same flag to choose between them.
            startEuler_ = now.eulerAngles();
        } else {
            turn_.Between(now, Quaternion::Euler(endEuler));
        }
        return true;
    }
    void Apply(float progress, int increment) override {
        Transform* t = transform.get();
        if (!t) return;
        // Each increment adds one whole change on top of the progress: progress 0.5 with increment
        // 2 gives 2.5 times the turn, so repeats continue where the last one ended.
        const float k = progress + static_cast<float>(increment);
        const Quaternion q = relative ? Quaternion::Euler(startEuler_ + endEuler * k) : turn_.At(k);
        if (local)
            t->SetLocalRotation(q);
        else
            t->SetRotation(q);
    }
    // For an absolute tween this is 0 until Capture has measured the turn.
    float ChangeSize() const override { return relative ? endEuler.magnitude() : turn_.angle; }

private:
    ShortestTurn turn_;
    Vector3 startEuler_;
};

// The end rotation is worked out once, in Capture, from the position at that time. If the
// transform moves during the tween, the end does not follow.
class LookAtTweener final : public TweenCore {
public:
    Ref<Transform> transform;
    Vector3 towards;
    Vector3 up = Vector3::up;
    AxisConstraint constraint = AxisConstraint::None;

protected:
    bool Capture() override {
        Transform* t = transform.get();
        if (!t) return false;
        const Quaternion now = t->rotation();
        Quaternion end = now;
        const Vector3 direction = towards - t->position();
        // A point closer than about 0.00001 gives no direction to look in, so the end stays the
        // current rotation and the tween turns by nothing.
        if (direction.sqrMagnitude() > 1e-10f) {
            end = Quaternion::LookRotation(direction, up);
            if (constraint == AxisConstraint::Y) {
                // Takes just the y angle from the look rotation and keeps the present x and z, so
                // the object turns without tilting.
                const Vector3 keep = now.eulerAngles();
                end = Quaternion::Euler(keep.x, end.eulerAngles().y, keep.z);
            }
        }
        turn_.Between(now, end);
        return true;
    }
    void Apply(float progress, int increment) override {
        if (Transform* t = transform.get())
            t->SetRotation(turn_.At(progress + static_cast<float>(increment)));
    }
    float ChangeSize() const override { return turn_.angle; }

private:
    ShortestTurn turn_;
};

// `what` is the name of the public function, so that the warning tells which call was given the
// null.
Tween Missing(const char* what) {
    Log::Format(LogLevel::Warning, "tween: {} on a missing transform", what);
    return Tween();
}

enum class Space { World, Local };

Tween Move(Transform* t, Vector3 end, float duration, Space space, const char* what) {
    if (!t) return Missing(what);
    // The closures hold a Ref and test it on every call, so they do nothing harmful if they run
    // after the transform is destroyed.
    Ref<Transform> ref(t);
    auto tween = MakeTargetTween<ValueTweener<Vector3>>(t);
    if (space == Space::World) {
        tween->getter = [ref] { return ref ? ref->position() : Vector3(); };
        tween->setter = [ref](const Vector3& v) {
            if (ref) ref->SetPosition(v);
        };
    } else {
        tween->getter = [ref] { return ref ? ref->localPosition() : Vector3(); };
        tween->setter = [ref](const Vector3& v) {
            if (ref) ref->SetLocalPosition(v);
        };
    }
    tween->endValue = end;
    tween->duration = duration;
    return Tween(tween);
}

Tween MoveAxis(Transform* t, int axis, float end, float duration, Space space, const char* what) {
    if (!t) return Missing(what);
    Ref<Transform> ref(t);
    auto tween = MakeTargetTween<ValueTweener<float>>(t);
    const bool world = space == Space::World;
    tween->getter = [ref, axis, world] {
        if (!ref) return 0.0f;
        const Vector3 p = world ? ref->position() : ref->localPosition();
        // 0 is x, 1 is y and anything else z; the setter has to use the same mapping.
        return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
    };
    tween->setter = [ref, axis, world](const float& v) {
        if (!ref) return;
        // Reads the position afresh and replaces one component, so tweens on other axes can run at
        // the same time: DOMoveX and DOMoveY together don't undo each other.
        Vector3 p = world ? ref->position() : ref->localPosition();
        (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v;
        if (world)
            ref->SetPosition(p);
        else
            ref->SetLocalPosition(p);
    };
    tween->endValue = end;
    tween->duration = duration;
    return Tween(tween);
}

Tween Rotate(Transform* t, Vector3 end, float duration, bool local, const char* what) {
    if (!t) return Missing(what);
    auto tween = MakeTargetTween<RotateTweener>(t);
    // The tweener keeps its own reference besides the target and link that MakeTargetTween sets,
    // as Capture and Apply work through it.
    tween->transform = t;
    tween->local = local;
    tween->endEuler = end;
    tween->duration = duration;
    return Tween(tween);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
    return Move(t, end, duration, Space::World, "DOMove");
}
Tween DOMoveX(Transform* t, float end, float duration) {
    return MoveAxis(t, 0, end, duration, Space::World, "DOMoveX");
}
Tween DOMoveY(Transform* t, float end, float duration) {
    return MoveAxis(t, 1, end, duration, Space::World, "DOMoveY");
}
Tween DOMoveZ(Transform* t, float end, float duration) {
    return MoveAxis(t, 2, end, duration, Space::World, "DOMoveZ");
}
Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    return Move(t, end, duration, Space::Local, "DOLocalMove");
}
Tween DOLocalMoveX(Transform* t, float end, float duration) {
    return MoveAxis(t, 0, end, duration, Space::Local, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
    return MoveAxis(t, 1, end, duration, Space::Local, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform* t, float end, float duration) {
    return MoveAxis(t, 2, end, duration, Space::Local, "DOLocalMoveZ");
}

Tween DORotate(Transform* t, Vector3 end, float duration) {
    return Rotate(t, end, duration, false, "DORotate");
}
Tween DOLocalRotate(Transform* t, Vector3 end, float duration) {
    return Rotate(t, end, duration, true, "DOLocalRotate");
}

Tween DOLookAt(Transform* t, Vector3 towards, float duration, AxisConstraint constraint, Vector3 up) {
    if (!t) return Missing("DOLookAt");
    auto tween = MakeTargetTween<LookAtTweener>(t);
    tween->transform = t;
    tween->towards = towards;
    tween->constraint = constraint;
    tween->up = up;
    tween->duration = duration;
    return Tween(tween);
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
    if (!t) return Missing("DOScale");
    Ref<Transform> ref(t);
    auto tween = MakeTargetTween<ValueTweener<Vector3>>(t);
    // Falls back to a scale of one, not zero, when the transform is gone.
    tween->getter = [ref] { return ref ? ref->localScale() : Vector3::one; };
    tween->setter = [ref](const Vector3& v) {
        if (ref) ref->SetLocalScale(v);
    };
    tween->endValue = end;
    tween->duration = duration;
    return Tween(tween);
}

Tween DOScale(Transform* t, float end, float duration) {
    // Uniform scale: 2 becomes (2, 2, 2). The null check is left to the vector overload.
    return DOScale(t, Vector3(end, end, end), duration);
}

}  // namespace eng
