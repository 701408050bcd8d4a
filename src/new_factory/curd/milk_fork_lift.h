#pragma once
// The milk forklift of the New Factory: one transport case per trip, a full one from a processing
// building's case place up the slope to a free full-case slot of the pressing area, or an empty one from an
// empty-case slot back down. It drives on the navigation mesh in the up lane or the down lane and tilts its
// body on the slope. Both ends of a trip are reserved from its choice until the hand-over there.
//
// Nothing is saved: after a restart every forklift starts idle where the scene puts it.

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/actor.h"

namespace eng {
class Collider;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace eng

class FinishingDieArea;
class MilkProcessingArea;

class MilkForkLift : public Actor {
public:
    enum class WorkStatus {
        None = 0,
        ToIdle = 1,
        ToPutUpMilk = 2,
        ToPutDownMilk = 3,
        ToPutUpEmpty = 4,
        ToPutDownEmpty = 5
    };
    static constexpr float kArriveDistance = 0.5f;

    eng::Ref<eng::Transform> truck;
    eng::Ref<eng::GameObject> milkLumpsCase;
    eng::Ref<eng::GameObject> milkLumps;
    eng::Ref<eng::NavMeshAgent> m_cMeshAgent;
    eng::Ref<MilkProcessingArea> m_cProcessingArea;
    eng::Ref<FinishingDieArea> m_cFinishingDieArea;
    eng::Ref<PathCell> m_cCurWorkTarget;
    eng::Ref<PathCell> m_cStartPoint;
    eng::Ref<PathCell> m_cCurProcessingTarget;
    eng::Ref<PathCell> m_cCurFinishingDieTarget;
    WorkStatus m_eWorkStatus = WorkStatus::None;
    bool m_bIsInSlope = false;
    bool m_bIsUpSlope = true;
    float m_fSlopeRotate = 26.5f;
    int m_iUpMask = 13;
    int m_iDownMask = 21;

    // Since the scene started: full cases put into the pressing area, empty ones put back in processing.
    long long m_lFullCases = 0;
    long long m_lEmptyCases = 0;

    void InitValue();
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
    void UpdateActive(bool isActive, bool isUnlockOperation) override;
    void EmojiShow(bool value);
    bool FindToCarryMilkCase();
    bool FindToCarryEmptyCase();
    void SetSlopeMaskStatus(bool isUp);
    // Holds a case on its forks.
    bool IsCarrying() const;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    eng::Routine OnUpdate();
    void WorkToTarget(PathCell* target);
    void DoingWork();
    void GoIdle();
    void TiltTruck(float xAngle);
};
