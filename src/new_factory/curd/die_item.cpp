/*
 * Moves the die line's pieces along the conveyor path and turns engine callbacks into events for
 * listeners. A piece goes through InitValue once and through InitStart at each cut; after that the
 * machine holds and releases it with StopMove and StartMove and hides it with FinishProgress. The
 * same object is used again for later cuts, so InitStart undoes what the previous ride left
 * behind.
 */
#include "new_factory/curd/die_item.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "new_factory/curd/die_machine.h"

// ---- DieItem ----

void DieItem::InitValue(DieMachine* owner) {
    machine = owner;
}

void DieItem::InitStart() {
    distanceTravelled = 0.0f;
    UpdatePosition();
    m_bIsCanMove = true;
    if (eng::Transform* looks = milkStatus.get()) {
        looks->gameObject()->SetActive(true);
        // The last ride's UpdatePress left child 0 shrunk and lowered, so the curd gets its full
        // size and place back.
        if (looks->childCount() > 0) {
            eng::Transform* curd = looks->GetChild(0);
            curd->SetLocalScale(eng::Vector3::one);
            curd->SetLocalPosition(eng::Vector3::zero);
        }
    }
    ChangeStatus(1);
}

void DieItem::ChangeStatus(int tag) {
    eng::Transform* looks = milkStatus.get();
    if (!looks) return;
    for (std::size_t i = 0; i < looks->childCount(); ++i)
        looks->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) == tag - 1);
}

void DieItem::UpdatePress(float value) {
    eng::Transform* looks = milkStatus.get();
    if (!looks || looks->childCount() == 0) return;
    const float squeeze = std::clamp(value, 0.0f, 1.0f);
    eng::Transform* curd = looks->GetChild(0);
    // A squeeze of 0.5 gives half size and lowers the curd by 0.125.
    curd->SetLocalScale(eng::Vector3::one * (1.0f - squeeze));
    curd->SetLocalPosition({0.0f, -0.25f * squeeze, 0.0f});
}

void DieItem::FinishProgress() {
    m_bIsCanMove = false;
    if (eng::Transform* looks = milkStatus.get()) looks->gameObject()->SetActive(false);
}

void DieItem::FixedUpdate() {
    const DieMachine* owner = machine.get();
    // The full shelf is asked about at each physics step and leaves m_bIsCanMove alone, so a piece
    // held at a machine is still held once the shelf has room again.
    if (!conveyorPath || !m_bIsCanMove || (owner && owner->IsStopMachine())) return;
    distanceTravelled += speed * eng::Time::fixedDeltaTime();
    UpdatePosition();
}

void DieItem::UpdatePosition() {
    const eng::PathCurve* path = conveyorPath.get();
    if (!path) return;
    const eng::Vector3 point = path->GetPointAtDistance(distanceTravelled, endOfPathInstruction);
    eng::Transform* self = transform();
    self->SetPosition({point.x, self->position().y, point.z});
    const eng::Vector3 forward =
        path->GetDirectionAtDistance(distanceTravelled, eng::EndOfPathInstruction::Loop);
    self->SetRotation(eng::Quaternion::LookRotation(forward));
}

// ---- DieWorker ----

void DieWorker::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade) ShowUpgradeBoxFx(eng::Vector3::one);
}

// ---- FinishingRange ----

void FinishingRange::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(DieItem::kTag)) return;
    // Listeners get a live DieItem, never null, and may use it unchecked.
    if (DieItem* item = other->gameObject()->GetComponent<DieItem>()) ItemTriggerEvent.Invoke(item);
}

// ---- the relays ----

void LumpCuttingEvent::Awake() {
    BaseBehavior::Awake();
    // The string has to match the event name in the animation clip; the same holds for the other
    // relays below.
    OnAnimationEvent("AddNewFrag", [this] { AddNewFrag(); });
}

void FragPressEvent::Awake() {
    BaseBehavior::Awake();
    OnAnimationEvent("PressLump", [this] { PressLump(); });
}

void DiePressEvent::Awake() {
    BaseBehavior::Awake();
    OnAnimationEvent("AddMilkLump", [this] { AddMilkLump(); });
}

void PackageEvent::Awake() {
    BaseBehavior::Awake();
    OnAnimationEvent("AddPackaging", [this] { AddPackaging(); });
}
