/*
 * Polls a box for overlaps in an endless coroutine started on each enable.
 */
#include "economy/trigger_event.h"

#include "engine/core/core.h"
#include "engine/physics/physics.h"

void TriggerEvent::OnEnable() {
    StartCoroutine(Sense());
}

eng::Vector3 TriggerEvent::Center() const {
    return transform()->position() + center;
}

eng::Routine TriggerEvent::Sense() {
    co_await eng::WaitSeconds(0.2f);
    while (true) {
        // size holds full extents while OverlapBox takes half extents, hence the 0.5.
        const std::vector<eng::Collider*> found =
            eng::Physics::OverlapBox(Center(), size * 0.5f, eng::Quaternion::identity, trigger);
        if (TriggerAreaFind) TriggerAreaFind(found);
        co_await eng::WaitSeconds(updateDelay);
    }
}
