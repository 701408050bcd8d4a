#pragma once
// The moving parts of the pressing building's die line: the pieces riding the conveyor, the workers at the
// cutter, filter and press, the trigger volumes that tell the machine where a piece is, and the relays that
// turn the machines' animation events into the machine's calls.
//
// Nothing here is saved: after a restart the conveyor is empty.

#include "engine/anim/animation_event_receiver.h"
#include "engine/core/ref.h"
#include "engine/nav/path_curve.h"
#include "framework/actor.h"
#include "framework/base_behavior.h"
#include "framework/owned_event.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

class DieMachine;

// One piece on the conveyor: cut curd (status 1), pressed (2), packed (3). It keeps its own height and
// follows the path in x and z while it may move and its building's shelf has room.
class DieItem : public BaseBehavior {
public:
    static constexpr const char* kTag = "DieItem";

    // Child 0 cut curd, child 1 pressed, child 2 packed.
    eng::Ref<eng::Transform> milkStatus;
    eng::Ref<eng::PathCurve> conveyorPath;
    eng::EndOfPathInstruction endOfPathInstruction = eng::EndOfPathInstruction::Stop;
    float distanceTravelled = 0.0f;
    float speed = 2.0f;
    float startSpeed = 2.0f;
    bool m_bIsCanMove = false;
    bool m_bIsMachineStop = false;
    eng::Ref<DieMachine> machine;

    void InitValue(DieMachine* owner);
    void InitStart();
    void ChangeStatus(int tag);
    // The squeeze of the cut curd, 0 (none) to 1 (flat).
    void UpdatePress(float value);
    void FinishProgress();
    void StopMove() { m_bIsCanMove = false; }
    void StartMove() { m_bIsCanMove = true; }
    void UpdateSpeed(float mul) { speed = startSpeed * mul; }
    void UpdateMachineStatus(bool stop) { m_bIsMachineStop = stop; }

    void FixedUpdate() override;

private:
    void UpdatePosition();
};

// A worker of the die line; its animations follow the machine's triggers.
class DieWorker : public Actor {
public:
    void InitValue() { StartInit(); }
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
};

// A trigger volume on the conveyor: a piece entering it is handed to the listeners.
class FinishingRange : public BaseBehavior {
public:
    OwnedEvent<DieItem*> ItemTriggerEvent;

    void OnTriggerEnter(eng::Collider* other) override;
};

// On the cutter: its "Cutting" clip calls AddNewFrag once per piece it cuts.
class LumpCuttingEvent : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    OwnedEvent<> AddNewFragMilkEvent;

    void Awake() override;
    void AddNewFrag() { AddNewFragMilkEvent.Invoke(); }
};

// On the press: its "Die" clip calls PressLump when the piece is pressed.
class FragPressEvent : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    OwnedEvent<> AddNewPressLumpEvent;

    void Awake() override;
    void PressLump() { AddNewPressLumpEvent.Invoke(); }
};

// A relay for an animation event that nothing listens to.
class DiePressEvent : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    OwnedEvent<> AddMilkEvent;

    void Awake() override;
    void AddMilkLump() { AddMilkEvent.Invoke(); }
};

// On a package machine: its "Package" clip calls AddPackaging when a piece is wrapped.
class PackageEvent : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    OwnedEvent<> AddNewPackageEvent;

    void Awake() override;
    void AddPackaging() { AddNewPackageEvent.Invoke(); }
};
