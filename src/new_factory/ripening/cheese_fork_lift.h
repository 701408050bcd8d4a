#pragma once
// A cheese forklift of the New Factory: m_iCarryCount pieces a trip from a loading area to an unloading area
// (the office's die forklifts from the pressing area to the ripening shelves, its cheese forklifts from the
// ripening shelves to the packing building), which it knows only through the forklift path interfaces. At
// each end it fires one event of 1 per piece, 0.5 s apart from 0.35 s after arrival, and frees the point
// 0.5 s after the last.
//
// Both points of a trip are reserved when the trip is chosen, so no other forklift unloads at the same
// point before this one gets there. Nothing is saved: after a restart every forklift starts idle at home;
// pieces on its forks are lost, pieces handed over stay with the containers.

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/actor.h"
#include "framework/game_enums.h"

namespace eng {
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace eng

class BAreaBase;

class CheeseForkLift : public Actor {
public:
    enum class WorkStatus { None = 0, ToIdle = 1, ToPutUpMilk = 2, ToPutDownMilk = 3 };
    static constexpr float kArriveDistance = 0.5f;
    static constexpr float kBeforeHandOver = 0.35f;
    static constexpr float kBetweenPieces = 0.5f;
    static constexpr float kAfterHandOver = 0.5f;

    eng::Ref<eng::Transform> truck;
    eng::Ref<PathCell> startPoint;
    BAreaType loadArea = BAreaType::Default;
    BAreaType uploadArea = BAreaType::Default;
    eng::Ref<eng::NavMeshAgent> m_cMeshAgent;
    // The areas, looked up 0.5 s after the forklift is enabled; read through their forklift interface.
    eng::Ref<BAreaBase> m_cUpload;
    eng::Ref<BAreaBase> m_cLoad;
    eng::Ref<PathCell> m_cCurWorkTarget;
    eng::Ref<PathCell> m_cCurUploadTarget;
    eng::Ref<PathCell> m_cCurLoadTarget;
    WorkStatus m_eWorkStatus = WorkStatus::None;
    int m_iCarryCount = 4;
    bool m_bIsInSlope = false;
    bool m_bIsUpSlope = true;
    float m_fSlopeRotate = 26.5f;
    int m_iUpMask = 13;
    int m_iDownMask = 21;
    // The pieces' models on the forks, one child each.
    eng::Ref<eng::Transform> forkGoods;

    // Pieces on the forks now; pieces loaded and unloaded since the scene started.
    int m_iOnForks = 0;
    long long m_lLoaded = 0;
    long long m_lUnloaded = 0;

    void InitValue();
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
    void UpdateActive(bool isActive, bool isUnlockOperation) override;
    // Both areas give a point: the trip is reserved and started.
    bool FindToCarryMilkCase();
    void SetSlopeMaskStatus(bool isUp);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    eng::Routine OnUpdate();
    void StartWork();
    void WorkToTarget(PathCell* target);
    eng::Routine MoveAfter(PathCell* target);
    void DoingWork();
    eng::Routine HandOver(bool loading);
    void GoIdle();
    void ShowForkGoods();
};
