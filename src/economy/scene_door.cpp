/*
 * Turns the sensor's reports into a door state and moves all leaves together through one shared
 * scale, curScale, which a coroutine steps once per frame.
 */
#include "economy/scene_door.h"

#include "economy/trigger_event.h"
#include "engine/core/core.h"

void SceneDoor::Start() {
    doorStatus = DoorStatus::Close;
    curScale = closeScale;
    if (!triggerEvent) triggerEvent = GetComponent<TriggerEvent>();
    if (TriggerEvent* sensor = triggerEvent.get())
        sensor->TriggerAreaFind = [this](const std::vector<eng::Collider*>& colliders) {
            FindTarget(colliders);
        };
    ApplyScale();
}

void SceneDoor::FindTarget(const std::vector<eng::Collider*>& colliders) {
    // Acts only on a change of state, so repeated reports of the same kind do not restart the
    // move.
    if (!colliders.empty() && doorStatus == DoorStatus::Close) {
        doorStatus = DoorStatus::Open;
        Animate(openScale);
    } else if (colliders.empty() && doorStatus == DoorStatus::Open) {
        doorStatus = DoorStatus::Close;
        Animate(closeScale);
    }
}

void SceneDoor::Animate(eng::Vector3 target) {
    // Two moves towards opposite targets would hold the leaves between them; the new one takes over.
    StopCoroutine("MoveLeaves");
    StartCoroutine("MoveLeaves", MoveLeaves(target));
}

eng::Routine SceneDoor::MoveLeaves(eng::Vector3 target) {
    while (eng::Vector3::Distance(curScale, target) > kStopDistance) {
        // From 1.0 to 0.1 at speed 8 and 0.02 second frames, each step is 0.16: 0.84, 0.68, 0.52,
        // 0.36, 0.20, then 0.10, as the last step stops at the target.
        curScale = eng::Vector3::MoveTowards(curScale, target, speed * eng::Time::deltaTime());
        ApplyScale();
        co_await eng::NextFrame();
    }
}

void SceneDoor::ApplyScale() {
    for (const eng::Ref<eng::GameObject>& door : lstDoors)
        if (eng::GameObject* leaf = door.get()) leaf->transform()->SetLocalScale(curScale);
}
