#pragma once
// The running state of one animator over a controller, stepped by frame time as plain code. The Animator
// component wraps it; tests and benchmarks can drive it directly.
//
// Each step, per layer: the state entered by Play or a transition since the last step gets its enter
// callback; the current state (and, during a cross-fade, the next one) advances by dt x state speed / clip
// length in normalised time; every animation event whose time the play head passes fires once per pass, in
// time order, even when one step crosses several loops; then, unless a cross-fade runs, the first transition
// whose exit time and conditions hold is taken (any-state transitions first); update callbacks run last.
// The normalised time of a state keeps growing past 1 (looping: 2.5 is halfway through the third loop).

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace eng {

struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;
    const AnimatorControllerLayer* layer = nullptr;
    float normalizedTime = 0.0f;
    // Seconds of one pass at the state's own speed.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // The state's name, or "Layer.State".
    bool IsName(std::string_view name) const;
    std::string_view name() const;
    bool valid() const { return state != nullptr; }
};

// Receives what a step produces.
class AnimatorListener {
public:
    virtual ~AnimatorListener() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) { (void)event; }
    virtual void OnStateEnter(int layer, const AnimatorStateInfo& info) { (void)layer, (void)info; }
    virtual void OnStateUpdate(int layer, const AnimatorStateInfo& info) { (void)layer, (void)info; }
    virtual void OnStateExit(int layer, const AnimatorStateInfo& info) { (void)layer, (void)info; }

    // False while OnStateUpdate does nothing: the machine then skips the call it would make every step.
    bool wantsStateUpdates() const { return wantsStateUpdates_; }

protected:
    bool wantsStateUpdates_ = true;
};

class AnimatorStateMachine {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    // Starts over on the given controller (null: none): parameters at their defaults, default states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. An unknown name or a parameter of another type is logged and ignored (getters give 0).
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Switches at once (visible in the state info straight away) and cancels a cross-fade. Layer -1 picks the
    // first layer that has the state. kKeepTime: a state already playing goes on, another starts at 0.
    // False (logged) when no such state exists.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);

    // `dt` in seconds, already scaled by the animator's speed; negative and NaN count as 0.
    void Step(float dt, AnimatorListener* listener);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    AnimatorStateInfo CurrentStateInfo(int layer) const;
    // The destination of a running cross-fade, else an invalid info.
    AnimatorStateInfo NextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0.0;  // normalised
        bool fresh = true;  // nothing of it has played: events at its start time are still due
    };
    struct LayerRun {
        Playing current;
        Playing next;  // valid while a cross-fade runs
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        bool enterPending = false;         // the current state's enter callback is due
        std::vector<Playing> exitPending;  // states left by Play since the last step
        unsigned epoch = 0;                // changes whenever the layer switches state
    };

    int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* what) const;
    AnimatorStateInfo Info(int layer, const Playing& playing) const;
    // False when a callback switched the layer (or the controller) meanwhile.
    bool Advance(int layer, Playing& playing, float dt, AnimatorListener* listener);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& state, double before,
                         double after, bool fresh) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void Take(int layer, const AnimatorStateTransition& t, AnimatorListener* listener);
    // Whether the layer is still as it was (no Play, transition or new controller) since `epoch` was read.
    bool Unchanged(int layer, unsigned epoch, unsigned generation) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    unsigned generation_ = 0;  // changes with the controller
};

}  // namespace eng
