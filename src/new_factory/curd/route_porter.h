#pragma once
// The walking carrier of the New Factory's buildings: it asks its building for a trip, walks a route to a
// pick-up point, takes what the building granted, walks to the drop point, hands it over and asks again, or
// walks home. The milk porter and the goods porter are this protocol with their own building call, first
// poll, wait after a hand-over and hand models.
//
// The two hand-over cells of a trip are reserved from the start of the trip until the hand-over there.

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/actor.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// One straight walk step towards `target` at `speed`, landing on it when nearer; true when the walker was
// already within arrival distance at the start of the step (nothing moves then).
bool WalkStepTowards(eng::Transform* walker, eng::Vector3 target, float speed);

class RoutePorter : public Actor {
public:
    enum class PWork { None = 0, Doing = 1, ToPutUp = 2, ToPutDown = 3, ToIdle = 4 };
    static constexpr float kArriveDistance = 0.02f;
    static constexpr float kPollSeconds = 0.15f;
    static constexpr float kBeforeHandOverSeconds = 0.2f;

    eng::Ref<PathCell> startPoint;
    eng::Ref<eng::GameObject> handLumps;
    PWork m_eWorkStatus = PWork::None;
    PathCellList lstPutUpPath;
    PathCellList lstPutDownPath;
    int m_iTag = -1;
    int m_iCarryCount = 2;
    // What the building granted for the current trip; this is what is handed over at both points.
    int m_iCurCarry = 0;
    int m_iIndex = 0;
    // Taken at the pick-up and not yet handed over.
    int m_iInHands = 0;

    void StartIdle();
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
    // For animation events; the porter's own cycle starts them itself.
    void PutUpLumps();
    void PutDownLumps();

    void OnEnable() override;
    void Update() override;

protected:
    // The actor's set-up, the tag, the home point kept in place and StartIdle on its plain event.
    void InitPorter(int tag);
    // Asks the building: fills both routes and m_iCurCarry.
    virtual bool AskTrip() = 0;
    virtual float FirstPollSeconds() const = 0;
    // A trip begun at home skips the route's first cell.
    virtual bool SkipFirstCellFromHome() const = 0;
    virtual float AfterHandOverSeconds() const = 0;
    virtual void ShowHandsForTrip() {}

private:
    eng::Routine Poll();
    bool TakeTrip();
    void StartWork();
    void StartToPutUpLumps();
    void StartToPutDownLumps();
    void StartToIdle();
    void CarryPrepare();
    void FinishOnceWork();
    eng::Routine PutUpLumpsShow();
    eng::Routine PutDownLumpsShow();
    PathCell* CurrentCell() const;
    const PathCellList& CurrentRoute() const;
};
