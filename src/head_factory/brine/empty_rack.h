#pragma once
// Empty racks on the return conveyor from the empty-rack recycler, and the gates that hold them for the rack
// porters. A gate lets a rack through while its pass count stays within its limit and the porters' answer
// (the last callback's) allows it; a held rack tries again every 0.3 s, and counts again at each contact
// check, until a porter clears the gate.

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/ui_services/result_call_back.h"

namespace eng {
class Collider;
class GameObject;
class PathMover;
}  // namespace eng

class lianggan;

class EmptyRackCheck : public BaseBehavior {
public:
    // The rack porters' answers; the last one counts.
    ResultCallBack<bool> IsPassEvent;
    int m_iPassMax = 3;
    int m_iCurPass = 0;

    // A refusal is not counted; otherwise one more pass, allowed while within the limit.
    bool IsPass();
    void SetLimitMax(int limit) { m_iPassMax = limit; }
    void ClearPassLimit() { m_iCurPass = 0; }
};

class EmptyRack : public BaseBehavior {
public:
    static inline const char* const kGateTag = "EmptyRackCheck";
    static inline const char* const kRackAheadTag = "EmptyRackBack";

    eng::Ref<eng::PathMover> spline;
    float m_fCacheSpeed = 0.0f;
    // Shown while the rack is held or rests at the end of the belt.
    eng::Ref<eng::GameObject> stopBack;
    eng::Ref<EmptyRackCheck> rackCheck;
    bool isPass = false;
    float checkTimer = 0.0f;
    float duration = 0.3f;
    eng::Ref<lianggan> emptyRackCtrl;

    void Awake() override;
    void Update() override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    bool IsHeld() const { return held_; }

private:
    void Hold();
    void MoveOn();

    bool held_ = false;
};
