#pragma once
// The pressing building's arm: it runs one way round the area's rail, takes the last full case from a
// full-case slot, waits at its dump point until the die machine accepts a pressing, tips the curd, sets the
// empty case into the first free empty-case slot and goes home. Nothing is saved: after a restart the arm
// is empty and idle at its start point.

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/actor.h"

namespace eng {
class GameObject;
class PathCurve;
}  // namespace eng

class FinishingDie;
class FinishingDieArea;

class MechanicalArm : public Actor {
public:
    enum class WorkStatus { None = 0, ToIdle = 1, ToDump = 2, ToGrab = 3, ToPutDown = 4 };

    eng::Ref<eng::GameObject> milkLumps;
    eng::Ref<eng::GameObject> lumpCase;
    eng::Ref<PathPoint> startPoint;
    float offset = 0.05f;
    eng::Ref<eng::PathCurve> railPath;
    float distanceTravelled = 0.0f;
    int dir = -1;
    bool debug = false;
    eng::Ref<FinishingDieArea> m_cFinishingDieArea;
    eng::Ref<FinishingDie> m_cFinishingDie;
    eng::Ref<PathCell> m_cWorkTarget;
    WorkStatus m_eWorkStatus = WorkStatus::None;
    bool m_bIsHasCase = false;
    bool m_bIsFullCase = false;

    // Since the scene started: curd cases tipped into the machine.
    long long m_lTipped = 0;

    void InitValue(FinishingDie* building, eng::PathCurve* rail);
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
    void StartToGrabMilkLumps();
    void StartToPutDownCase();
    void StartToDump();
    void StartToIdle();
    void StartIdle();
    // A step from `before` to `after` arrives at `target` when it ends within `offset` of it or passes
    // it on the way; a long step (speed upgrades) would otherwise jump the target and circle for ever.
    static bool StepReaches(float before, float after, float target, float length, float offset);

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    eng::Routine OnUpdate();
    eng::Routine GrabMilkCase();
    eng::Routine DumpMilkLumps();
    eng::Routine PutDownEmtpyCase();
    eng::Routine PlayAndWait(const char* state);
    void PlaceOnRail();
    void ArriveTarget();
    float TargetDistance() const;
};
