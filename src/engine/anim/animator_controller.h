#pragma once
// Animator controllers are data: parameters, layers of states (clip length, loop, speed, animation events,
// state behaviours) and transitions (conditions, exit time, duration). They are read from a JSON resource or
// made with AnimatorControllerBuilder, checked once, and shared read-only by every animator that uses them.
//
// JSON form (every key but "name" of a state and "to" of a transition may be left out):
//   {"name": "Forklift",
//    "parameters": [{"name": "che", "type": "Int", "default": 0}, {"name": "PutUp", "type": "Trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "anyState": [ <transition> ... ],
//                "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//                            "events": [{"time": 0.5, "function": "TakeStep_1", "int": 2}],
//                            "behaviours": ["CatStateBehaviour"],
//                            "transitions": [{"to": "Move", "hasExitTime": false, "exitTime": 0.9,
//                                             "duration": 0.25, "offset": 0.0,
//                                             "conditions": [{"parameter": "che", "mode": "Equals",
//                                                             "threshold": 1}]}]}]}]}
// Event arguments: at most one of "int", "float", "string". Condition modes: If, IfNot (bool, trigger),
// Greater, Less (int, float), Equals, NotEqual (int). Event times and exit times are normalised (a share of
// the clip); transition durations are seconds.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/enum_table.h"

namespace eng {

class StateMachineBehaviour;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    int parameterIndex = -1;  // filled in when the controller is checked
};

struct AnimatorStateTransition {
    std::string destinationName;
    int destination = -1;  // state index in the layer, filled in when checked
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;  // seconds of cross-fade
    float offset = 0.0f;    // normalised time the destination starts at
};

enum class AnimationEventArgument { None, Int, Float, String };

struct AnimationEvent {
    float time = 0.0f;  // normalised, 0 to 1
    std::string functionName;
    AnimationEventArgument argument = AnimationEventArgument::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // clip seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;  // ordered by time once checked
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::string> behaviourNames;        // from JSON, resolved through the registry
    std::vector<StateBehaviourFactory> behaviours;  // one instance per animator
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::string defaultStateName;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(std::string_view name) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    int FindParameter(std::string_view name) const;

    // Resolves names to indices and checks everything; problems are logged with `source`. False when the
    // controller cannot be used (an unknown state or parameter, a duplicate name, a bad number).
    bool Validate(std::string_view source);

    // nullptr when the text is not a valid controller (logged with the source).
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view text, std::string_view source);
    // A controller resource by path without extension (eng::Resources); nullptr when missing or invalid.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
};

// State behaviours named in JSON controllers are made through factories registered under their names.
namespace StateBehaviourRegistry {
void Register(std::string name, StateBehaviourFactory factory);
const StateBehaviourFactory* Find(std::string_view name);
template <typename T>
void Register(std::string name) {
    Register(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
}
}  // namespace StateBehaviourRegistry

class AnimatorControllerBuilder;

class AnimatorTransitionBuilder {
public:
    AnimatorTransitionBuilder& When(std::string parameter, AnimatorConditionMode mode,
                                    float threshold = 0.0f);
    AnimatorTransitionBuilder& If(std::string parameter) {
        return When(std::move(parameter), AnimatorConditionMode::If);
    }
    AnimatorTransitionBuilder& IfNot(std::string parameter) {
        return When(std::move(parameter), AnimatorConditionMode::IfNot);
    }
    AnimatorTransitionBuilder& ExitTime(float normalizedTime);
    AnimatorTransitionBuilder& Duration(float seconds);
    AnimatorTransitionBuilder& Offset(float normalizedTime);

private:
    friend class AnimatorControllerBuilder;
    friend class AnimatorStateBuilder;
    AnimatorTransitionBuilder(AnimatorControllerBuilder* owner, int layer, int state, int index)
        : owner_(owner), layer_(layer), state_(state), index_(index) {}
    AnimatorStateTransition& Get();

    AnimatorControllerBuilder* owner_;
    int layer_;
    int state_;  // -1: any-state transition
    int index_;
};

class AnimatorStateBuilder {
public:
    AnimatorStateBuilder& Loop(bool loop = true);
    AnimatorStateBuilder& Speed(float speed);
    AnimatorStateBuilder& Event(float normalizedTime, std::string function);
    AnimatorStateBuilder& Event(float normalizedTime, std::string function, int argument);
    AnimatorStateBuilder& Event(float normalizedTime, std::string function, float argument);
    AnimatorStateBuilder& Event(float normalizedTime, std::string function, std::string argument);
    AnimatorStateBuilder& Behaviour(StateBehaviourFactory factory);
    template <typename T>
    AnimatorStateBuilder& Behaviour() {
        return Behaviour([] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
    AnimatorTransitionBuilder Transition(std::string destination);

private:
    friend class AnimatorControllerBuilder;
    AnimatorStateBuilder(AnimatorControllerBuilder* owner, int layer, int state)
        : owner_(owner), layer_(layer), state_(state) {}
    AnimatorState& Get();

    AnimatorControllerBuilder* owner_;
    int layer_;
    int state_;
};

// Builds a controller in code. States go into the last layer begun (a "Base Layer" is begun on demand); the
// first state of a layer is its default state.
//
//   AnimatorControllerBuilder b("Crane");
//   b.Int("diaoche");
//   b.State("Idle", 1.0f).Loop().Transition("diao1").When("diaoche", AnimatorConditionMode::Equals, 1);
//   b.State("diao1", 2.0f).Event(0.5f, "TakeStep_1");
//   auto controller = b.Build();
class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name = "");

    AnimatorControllerBuilder& Float(std::string name, float value = 0.0f);
    AnimatorControllerBuilder& Int(std::string name, int value = 0);
    AnimatorControllerBuilder& Bool(std::string name, bool value = false);
    AnimatorControllerBuilder& Trigger(std::string name);

    AnimatorControllerBuilder& Layer(std::string name);
    AnimatorStateBuilder State(std::string name, float length, bool loop = false, float speed = 1.0f);
    AnimatorControllerBuilder& DefaultState(std::string name);
    AnimatorTransitionBuilder AnyState(std::string destination);

    // nullptr when the controller does not check out (logged).
    std::shared_ptr<const AnimatorController> Build();

private:
    friend class AnimatorStateBuilder;
    friend class AnimatorTransitionBuilder;
    AnimatorControllerLayer& CurrentLayer();

    AnimatorController controller_;
};

}  // namespace eng

ENG_ENUM_TABLE(eng::AnimatorControllerParameterType, {eng::AnimatorControllerParameterType::Float, "Float"},
               {eng::AnimatorControllerParameterType::Int, "Int"},
               {eng::AnimatorControllerParameterType::Bool, "Bool"},
               {eng::AnimatorControllerParameterType::Trigger, "Trigger"});
ENG_ENUM_TABLE(eng::AnimatorConditionMode, {eng::AnimatorConditionMode::If, "If"},
               {eng::AnimatorConditionMode::IfNot, "IfNot"}, {eng::AnimatorConditionMode::Greater, "Greater"},
               {eng::AnimatorConditionMode::Less, "Less"}, {eng::AnimatorConditionMode::Equals, "Equals"},
               {eng::AnimatorConditionMode::NotEqual, "NotEqual"});
