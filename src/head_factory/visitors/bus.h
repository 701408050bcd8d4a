#pragma once
// The visitor bus: when it stops (animation event Bus_Arrive) it lets out five visitors at 2 s intervals,
// each followed 0.75 s later by a companion, and drives off (animator int "Bus_Progress" 1) once ten of them
// have boarded again; the end of its animation (BusQuit) hides it.

#include "engine/anim/animation_event_receiver.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class youke;

class Bus : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    static constexpr int kVisitorsPerStop = 5;
    static constexpr int kPassengers = 10;
    static constexpr float kInterval = 2.0f;
    static constexpr float kCompanionDelay = 0.75f;

    eng::Ref<eng::Animator> bus_Ani;
    // Where passengers get off and board.
    eng::Ref<eng::Transform> OffPoint;
    // The companion.
    eng::Template customer;
    // Passengers back on board.
    int customerCount = 0;
    bool openDoor = false;
    // Visitors let out at this stop.
    int times = 0;
    float time = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Bus_Arrive() { openDoor = true; }
    // A passenger of this bus has boarded for good.
    void BusLeave();
    void BusQuit();

private:
    void LetOut();
    void WalkOut(eng::Transform* passenger, bool visitor);
};
