#pragma once
// The animator component: runs a controller on its object in the engine's animator phase (after tweens),
// on scaled frame time times `speed`. Animation events call the handlers that components of the same object
// registered under the event's name (AnimationEventReceiver); state behaviours get enter, update and exit.
// A disabled animator, or one on an inactive object, stands still and keeps its state.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_state_machine.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/component.h"

namespace eng {

class Animator : public Behaviour {
public:
    static constexpr float kKeepTime = AnimatorStateMachine::kKeepTime;

    Animator();
    ~Animator() override;

    // Starts over on the controller: default states, default parameter values, fresh state behaviours.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return machine_.controller();
    }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // At once visible in the state info. Layer -1: the first layer with that state. kKeepTime: a state that
    // already plays goes on, another one starts at 0. False (logged) for an unknown state.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
        return machine_.Play(stateName, layer, normalizedTime);
    }

    void SetFloat(std::string_view name, float value) { machine_.SetFloat(name, value); }
    void SetInteger(std::string_view name, int value) { machine_.SetInteger(name, value); }
    void SetBool(std::string_view name, bool value) { machine_.SetBool(name, value); }
    void SetTrigger(std::string_view name) { machine_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { machine_.ResetTrigger(name); }
    float GetFloat(std::string_view name) const { return machine_.GetFloat(name); }
    int GetInteger(std::string_view name) const { return machine_.GetInteger(name); }
    bool GetBool(std::string_view name) const { return machine_.GetBool(name); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const {
        return machine_.CurrentStateInfo(layer);
    }
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const { return machine_.NextStateInfo(layer); }
    bool IsInTransition(int layer) const { return machine_.IsInTransition(layer); }
    int layerCount() const { return machine_.layerCount(); }

    // One step of `dt` seconds (before `speed`); the engine calls it once per frame.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AnimatorService;
    class Relay;

    using StateBehaviours = std::vector<std::unique_ptr<StateMachineBehaviour>>;
    template <typename Call>
    void ForBehaviours(int layer, const AnimatorStateInfo& info, Call call);
    void DispatchEvent(const AnimationEvent& event);

    AnimatorStateMachine machine_;
    float speed_ = 1.0f;
    // [layer][state]
    std::vector<std::vector<StateBehaviours>> behaviours_;
    // Behaviours replaced while one of them ran; freed at the next step.
    std::vector<std::vector<StateBehaviours>> retired_;
    unsigned behaviourGeneration_ = 0;
    std::vector<std::string> unhandled_;  // event names already reported as having no handler
    std::unique_ptr<Relay> relay_;
    std::uint64_t sequence_ = 0;  // place in the animator phase
};

}  // namespace eng
