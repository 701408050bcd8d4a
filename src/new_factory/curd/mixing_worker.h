#pragma once
// A mixing pool's worker: operates the pool when a cycle starts (the first worker only), walks to the
// pool, stirs, cuts the curd twice when the pool says so, walks home and idles. The pool's own animation
// makes the lumps; the workers only act it out.

#include "engine/core/ref.h"
#include "framework/actor.h"

class PathCell;

class MixingWorker : public Actor {
public:
    enum class WorkStatus { None = 0, Mixing = 1, Cutting = 2 };
    static constexpr float kArriveDistance = 0.02f;

    eng::Ref<PathCell> startPoint;
    // Its rotation is the facing at work and at home.
    eng::Ref<PathCell> workPoint;
    WorkStatus m_eWorkStatus = WorkStatus::None;

    void InitValue();
    void StartOperation();
    void StartMixing();
    void StartCutting();
    void FinishWorlk();
    void StartIdle();
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
    bool MoveToPoint(PathCell* cell);

private:
    eng::Routine MixingProcess();
    eng::Routine FinishWork_();
    // The current state of the first layer has played to `time` (at once without an animator).
    bool PlayedTo(float time) const;
};
