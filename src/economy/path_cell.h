#pragma once
// A hand-over point: where a carrier stops to deliver or collect goods, or a vehicle parks. It gives its
// place and turn to whoever walks to it, carries a reservation flag so that two carriers never work it at
// once, and tells the owner of the point what happened there through three listener channels.
//
// The protocol: an owner adds its "add" or "reduce" handler when it initialises and hands the point out only
// while isUsed is false; the carrier sets isUsed before it sets off, calls InvokeEvent with the amount (a
// boxed int count, a float progress, the visitor, or nothing) at the hand-over moment, and clears isUsed in
// the same step or later, so the owner's count is up to date before the point is handed out again.
// Listeners are bound to the object that adds them and are dropped once it is destroyed.

#include <any>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/owned_event.h"

namespace eng {
class Transform;
}

class PathCell : public BaseBehavior {
public:
    // The plain channel: a carrier has acted here.
    OwnedEvent<> pathEvent01;
    // The value channel: what the carrier brings or takes.
    OwnedEvent<const std::any&> pathEvent02;
    // The parent channel: the object the point hangs under, so one handler can serve many containers.
    OwnedEvent<eng::Transform*> pathEvent03;
    // Reserved by a carrier; set and cleared by carriers only.
    bool isUsed = false;
    // The marker's size in the level editor.
    float raduis = 1.0f;

    // The point's object is active in the scene (itself and every parent).
    bool isActivated() const;
    eng::Vector3 position() const;
    void SetPosition(eng::Vector3 position);
    // World rotation in degrees: the pose in which work is done at the last point of a route.
    eng::Vector3 eulerAngles() const;
    void SetEulerAngles(eng::Vector3 degrees);

    ListenerId AddPathEvent(const eng::Object* owner, OwnedEvent<>::Callback listener) {
        return pathEvent01.Add(owner, std::move(listener));
    }
    ListenerId AddPathEvent(const eng::Object* owner, OwnedEvent<const std::any&>::Callback listener) {
        return pathEvent02.Add(owner, std::move(listener));
    }
    // There is no removal for this channel.
    ListenerId AddPathEventInParent(const eng::Object* owner,
                                    OwnedEvent<eng::Transform*>::Callback listener) {
        return pathEvent03.Add(owner, std::move(listener));
    }
    // Removes a listener of the plain or the value channel.
    void RemovePathEvent(ListenerId id) {
        pathEvent01.Remove(id);
        pathEvent02.Remove(id);
    }

    // The plain listeners, then the value listeners with `value`, then the parent listeners with the point's
    // parent. Neither reads nor changes isUsed; works whether the point is active or not.
    void InvokeEvent(const std::any& value = {});
};

// A point along a spline (the New Factory press): its distance from the spline's start.
class PathPoint : public PathCell {
public:
    float distanceTravelled = 0.0f;
};

// A carrier's route: points walked in order, the last one being where the work is done.
using PathCellList = std::vector<eng::Ref<PathCell>>;
