/*
 * Builds animator controllers from JSON text or from builder calls, and checks and links them
 * before they are handed out as const. Both ways fill the same structures with plain names;
 * Validate then turns the names into indices, sorts the events and looks up the named state
 * behaviours. A controller with an error is logged and comes back as null. Behaviours named in
 * JSON must be registered before the controller is loaded, because that is when their names are
 * resolved.
 */
#include "engine/anim/animator_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/math/mathf.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace eng {

// ---- lookups ----------------------------------------------------------------------------------------------

int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    // The first match wins; the comparison is exact, including case. Validate refuses repeated
    // state names, so in a finished controller the match is unique.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The result is a position in parameters, which Validate stores in the conditions; reordering the
// parameters afterwards would make those indices point at the wrong ones.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// ---- checking ---------------------------------------------------------------------------------------------

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Tells whether a condition's mode can be asked of a parameter type. Equality is for Int alone; a
// Float parameter can be compared with Greater and Less.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
        case Mode::IfNot:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Int || type == Type::Float;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

// Checks and links in one pass. It goes on after a failure, so one run reports as many problems as
// it can find. The controller is changed on the way: indices are filled in, transitions that could
// not be chosen are dropped, events are sorted and behaviour factories are appended.
bool AnimatorController::Validate(std::string_view source) {
    bool ok = true;
    auto fail = [&](const std::string& what) {
        Log::Format(LogLevel::Error, "animator controller {}: {}", source, what);
        ok = false;
    };

    std::set<std::string, std::less<>> parameterNames;
    for (const auto& p : parameters) {
        if (p.name.empty())
            fail("a parameter has no name");
        else if (!parameterNames.insert(p.name).second)
            fail("parameter '" + p.name + "' is declared twice");
        // Checked whatever the parameter's type. A JSON default such as 1e39 has become infinite
        // by now and is refused here.
        if (!Finite(p.defaultFloat)) fail("parameter '" + p.name + "' has a bad default");
    }
    if (layers.empty()) fail("it has no layer");

    for (auto& layer : layers) {
        const std::string where = "layer '" + layer.name + "'";
        // Without states there is nothing to resolve names against, so the rest of this layer is
        // skipped and the next one is checked.
        if (layer.states.empty()) {
            fail(where + " has no state");
            continue;
        }
        std::set<std::string, std::less<>> stateNames;
        for (const auto& s : layer.states) {
            if (s.name.empty())
                fail(where + ": a state has no name");
            else if (!stateNames.insert(s.name).second)
                fail(where + ": state '" + s.name + "' is declared twice");
        }
        // An empty name leaves defaultState at the value it already has.
        if (!layer.defaultStateName.empty()) {
            layer.defaultState = layer.FindState(layer.defaultStateName);
            if (layer.defaultState < 0) {
                fail(where + ": unknown default state '" + layer.defaultStateName + "'");
                // Puts a valid index back in place of -1; the controller is refused all the same.
                layer.defaultState = 0;
            }
        }

        // Serves both the any-state list and the list of each state; from is used for messages
        // alone.
        auto checkTransitions = [&](std::vector<AnimatorStateTransition>& transitions,
                                    const std::string& from) {
            for (auto& t : transitions) {
                const std::string at = where + ", transition " + from + " -> '" + t.destinationName + "'";
                // Names are looked up in the transition's own layer, so a transition cannot lead
                // into another layer.
                t.destination = layer.FindState(t.destinationName);
                if (t.destination < 0) fail(at + ": unknown state");
                // There is no upper limit: an exit time above 1, such as 2.5, is accepted.
                if (!Finite(t.exitTime) || t.exitTime < 0.0f) fail(at + ": bad exit time");
                if (!Finite(t.duration) || t.duration < 0.0f) fail(at + ": bad duration");
                if (!Finite(t.offset)) fail(at + ": bad offset");
                for (auto& c : t.conditions) {
                    c.parameterIndex = FindParameter(c.parameter);
                    // The index has to be tested first, because the mode check below uses it to
                    // read the parameter.
                    if (c.parameterIndex < 0) {
                        fail(at + ": unknown parameter '" + c.parameter + "'");
                    } else if (!ModeFits(c.mode, parameters[static_cast<size_t>(c.parameterIndex)].type)) {
                        fail(at + ": condition " + EnumName(c.mode) + " does not suit parameter '" +
                             c.parameter + "'");
                    }
                    // The threshold must be finite even for If and IfNot.
                    if (!Finite(c.threshold)) fail(at + ": bad threshold");
                }
            }
            // Without exit time and conditions a transition could never be chosen sensibly.
            const auto useless = [](const AnimatorStateTransition& t) {
                return !t.hasExitTime && t.conditions.empty();
            };
            // One warning covers the whole list, however many transitions are dropped, and the
            // controller stays valid. The dropped ones have been through the checks above, so an
            // unknown destination in one of them is still an error.
            if (std::any_of(transitions.begin(), transitions.end(), useless)) {
                Log::Format(
                    LogLevel::Warning,
                    "animator controller {}: {}: a transition from {} has neither exit time nor condition "
                    "and is ignored",
                    source, where, from);
                std::erase_if(transitions, useless);
            }
        };

        checkTransitions(layer.anyStateTransitions, "any state");
        for (auto& s : layer.states) {
            const std::string at = where + ", state '" + s.name + "'";
            // A length of 0 is allowed, and so are a speed of 0 and a negative speed.
            if (!Finite(s.length) || s.length < 0.0f) fail(at + ": bad length");
            if (!Finite(s.speed)) fail(at + ": bad speed");
            for (const auto& e : s.events) {
                // Both ends are included: an event may sit exactly at 0 or at 1.
                if (!Finite(e.time) || e.time < 0.0f || e.time > 1.0f)
                    fail(at + ": event '" + e.functionName + "' is not between 0 and 1");
                if (e.functionName.empty()) fail(at + ": an event has no function name");
            }
            // Events may be declared in any order; those at the same time keep the order of their
            // declaration.
            std::stable_sort(
                s.events.begin(), s.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            for (const auto& name : s.behaviourNames) {
                if (const StateBehaviourFactory* factory = StateBehaviourRegistry::Find(name)) {
                    // The factory is copied, so registering another one under that name later does
                    // not change this controller. Named behaviours come after those added directly
                    // through the builder.
                    s.behaviours.push_back(*factory);
                } else {
                    fail(at + ": unknown state behaviour '" + name + "'");
                }
            }
            // Once resolved, the names are cleared, so another Validate would not append the same
            // factories again.
            s.behaviourNames.clear();
            checkTransitions(s.transitions, "'" + s.name + "'");
        }
    }
    return ok;
}

// ---- JSON -------------------------------------------------------------------------------------------------

namespace {

// Reads one controller; collects the first problem of each kind as a message and stops at structural errors.
class JsonControllerReader {
public:
    // The text is copied into source_, so the reader does not depend on the caller's buffer.
    // Problems come in two kinds: a wrong structure returns false at once, while a field of the
    // wrong type logs, clears ok_ and lets reading go on with its fallback.
    explicit JsonControllerReader(std::string_view source) : source_(source) {}

    // Fills out as it goes, so after a false result out may be half filled and is not to be used.
    // Names are only copied here; whether they refer to anything is Validate's question.
    bool Read(const nlohmann::json& doc, AnimatorController& out) {
        if (!doc.is_object()) return Fail("the document is not an object");
        out.name = String(doc, "name", "");
        if (const auto* params = Array(doc, "parameters")) {
            for (const auto& p : *params) {
                if (!p.is_object()) return Fail("a parameter is not an object");
                AnimatorControllerParameter param;
                param.name = String(p, "name", "");
                // A parameter without a type is a Float.
                auto type = EnumParse<Type>(String(p, "type", "Float"));
                if (!type) return Fail("parameter '" + param.name + "' has an unknown type");
                param.type = *type;
                // The default must match the type: an Int refuses 1.5, a Float accepts the whole
                // number 2, and a Trigger accepts nothing but null. Without this key the parameter
                // keeps its initial values.
                if (p.contains("default")) {
                    const auto& d = p["default"];
                    if (param.type == Type::Bool && d.is_boolean())
                        param.defaultBool = d.get<bool>();
                    else if (param.type == Type::Int && d.is_number_integer())
                        param.defaultInt = ClampInt(d);
                    else if (param.type == Type::Float && d.is_number())
                        param.defaultFloat = ToFloat(d.get<double>());
                    else if (param.type != Type::Trigger || !d.is_null())
                        return Fail("parameter '" + param.name + "' has a default of the wrong type");
                }
                out.parameters.push_back(std::move(param));
            }
        }
        const auto* layers = Array(doc, "layers");
        // Parameters may be left out, layers may not. An empty array passes here and is refused by
        // Validate.
        if (!layers) return Fail("it has no \"layers\" array");
        for (const auto& l : *layers) {
            if (!l.is_object()) return Fail("a layer is not an object");
            AnimatorControllerLayer layer;
            layer.name = String(l, "name", "Base Layer");
            layer.defaultStateName = String(l, "defaultState", "");
            // Transitions returns ok_, so a field problem noted earlier also ends the reading
            // here.
            if (const auto* any = Array(l, "anyState"))
                if (!Transitions(*any, layer.anyStateTransitions)) return false;
            // A layer without this list is still added, and Validate then reports that it has no
            // state.
            if (const auto* states = Array(l, "states")) {
                for (const auto& s : *states) {
                    if (!s.is_object()) return Fail("a state is not an object");
                    AnimatorState state;
                    state.name = String(s, "name", "");
                    // A state that gives nothing but a name lasts 1, does not loop and runs at
                    // speed 1.
                    state.length = Number(s, "length", 1.0f);
                    state.loop = Bool(s, "loop", false);
                    state.speed = Number(s, "speed", 1.0f);
                    if (const auto* events = Array(s, "events"))
                        if (!Events(*events, state.events)) return false;
                    if (const auto* behaviours = Array(s, "behaviours")) {
                        for (const auto& b : *behaviours) {
                            if (!b.is_string()) return Fail("a behaviour name is not a text");
                            // Kept as text, since the registry is asked in Validate.
                            state.behaviourNames.push_back(b.get<std::string>());
                        }
                    }
                    if (const auto* transitions = Array(s, "transitions"))
                        if (!Transitions(*transitions, state.transitions)) return false;
                    layer.states.push_back(std::move(state));
                }
            }
            out.layers.push_back(std::move(layer));
        }
        // False when some field had the wrong type, even though reading reached the end.
        return ok_;
    }

private:
    // Returns false so that callers can report and leave in one statement.
    bool Fail(const std::string& what) {
        Log::Format(LogLevel::Error, "animator controller {}: {}", source_, what);
        ok_ = false;
        return false;
    }
    // Null means there is nothing to read: the key is absent, its value is null, or it is not an
    // array. Only the last is an error. The pointer leads into the document and is valid as long
    // as the document lives.
    const nlohmann::json* Array(const nlohmann::json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return nullptr;
        if (!it->is_array()) {
            Fail(std::string("\"") + key + "\" is not an array");
            return nullptr;
        }
        return &*it;
    }
    // An absent key and an explicit null both give the fallback without a message; another type
    // gives it too, but makes the whole read fail. Number and Bool work the same way. For example,
    // "length": "long" is logged and read as 1, and Read ends with false.
    std::string String(const nlohmann::json& j, const char* key, const char* fallback) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_string()) {
            Fail(std::string("\"") + key + "\" is not a text");
            return fallback;
        }
        return it->get<std::string>();
    }
    float Number(const nlohmann::json& j, const char* key, float fallback) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_number()) {
            Fail(std::string("\"") + key + "\" is not a number");
            return fallback;
        }
        return ToFloat(it->get<double>());
    }
    bool Bool(const nlohmann::json& j, const char* key, bool fallback) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_boolean()) {
            Fail(std::string("\"") + key + "\" is not true or false");
            return fallback;
        }
        return it->get<bool>();
    }
    // A double holds every 32-bit whole number exactly, so the detour through it loses nothing in
    // that range.
    static int ClampInt(const nlohmann::json& j) { return TruncToInt(j.get<double>()); }
    // Beyond the float range a number becomes infinite (and is then refused), never an undefined cast.
    static float ToFloat(double d) {
        // For example, 1e39 is above the largest float, about 3.4e38, and becomes infinity, which
        // the finite checks in Validate catch.
        if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
        if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
        return static_cast<float>(d);
    }

    // Reads events with at most one argument each. The argument's kind follows from which of the
    // keys "int", "float" and "string" is present, and an event with none of them keeps the
    // initial kind.
    bool Events(const nlohmann::json& list, std::vector<AnimationEvent>& out) {
        for (const auto& e : list) {
            if (!e.is_object()) return Fail("an event is not an object");
            AnimationEvent ev;
            ev.time = Number(e, "time", 0.0f);
            ev.functionName = String(e, "function", "");
            int arguments = 0;
            if (e.contains("int")) {
                // Tested here because Number would also let fractions through: 2.5 is refused, not
                // cut to 2.
                if (!e["int"].is_number_integer())
                    return Fail("event '" + ev.functionName + "': \"int\" is not a whole number");
                ev.argument = AnimationEventArgument::Int;
                ev.intParameter = ClampInt(e["int"]);
                ++arguments;
            }
            if (e.contains("float")) {
                ev.argument = AnimationEventArgument::Float;
                ev.floatParameter = Number(e, "float", 0.0f);
                ++arguments;
            }
            if (e.contains("string")) {
                ev.argument = AnimationEventArgument::String;
                ev.stringParameter = String(e, "string", "");
                ++arguments;
            }
            // Counted rather than stopped at the second key, so the three blocks need not know of
            // each other.
            if (arguments > 1) return Fail("event '" + ev.functionName + "' has more than one argument");
            out.push_back(std::move(ev));
        }
        return ok_;
    }

    // Reads the transitions of a state or of a layer's any-state list. A missing "to" becomes an
    // empty name, which Validate refuses.
    bool Transitions(const nlohmann::json& list, std::vector<AnimatorStateTransition>& out) {
        for (const auto& t : list) {
            if (!t.is_object()) return Fail("a transition is not an object");
            AnimatorStateTransition tr;
            tr.destinationName = String(t, "to", "");
            // A transition that gives nothing but "to" ends up with neither exit time nor
            // condition, and Validate drops it with a warning.
            tr.hasExitTime = Bool(t, "hasExitTime", false);
            tr.exitTime = Number(t, "exitTime", 1.0f);
            tr.duration = Number(t, "duration", 0.0f);
            tr.offset = Number(t, "offset", 0.0f);
            if (const auto* conditions = Array(t, "conditions")) {
                for (const auto& c : *conditions) {
                    if (!c.is_object()) return Fail("a condition is not an object");
                    AnimatorCondition cond;
                    cond.parameter = String(c, "parameter", "");
                    // A condition without a mode is an If, which suits Bool and Trigger
                    // parameters; for an Int or Float the mode must be written out.
                    auto mode = EnumParse<Mode>(String(c, "mode", "If"));
                    if (!mode) return Fail("a condition on '" + cond.parameter + "' has an unknown mode");
                    cond.mode = *mode;
                    cond.threshold = Number(c, "threshold", 0.0f);
                    tr.conditions.push_back(std::move(cond));
                }
            }
            out.push_back(std::move(tr));
        }
        return ok_;
    }

    std::string source_;
    bool ok_ = true;
};

}  // namespace

// Parses, reads and validates in that order and gives null at the first stage that fails; each
// stage logs its own reason. The source text serves the messages alone.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                       std::string_view source) {
    std::string error;
    std::optional<nlohmann::json> doc = Json::ParseText(text, error);
    if (!doc) {
        Log::Format(LogLevel::Error, "animator controller {}: not valid JSON ({})", source, error);
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    // The reader is a temporary that lives through this statement; nothing it returns is kept.
    if (!JsonControllerReader(source).Read(*doc, *controller)) return nullptr;
    if (!controller->Validate(source)) return nullptr;
    return controller;
}

// The path also names the controller in the messages. Null when the text cannot be loaded.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) return nullptr;
    return FromJson(*text, resourcePath);
}

// ---- behaviour registry -----------------------------------------------------------------------------------

namespace {
// Created at the first call, so behaviours can be registered from static initialisers of other
// source files, whatever order those run in.
std::map<std::string, StateBehaviourFactory, std::less<>>& BehaviourFactories() {
    static std::map<std::string, StateBehaviourFactory, std::less<>> factories;
    return factories;
}
}  // namespace

// Registering a name again replaces its factory for controllers validated from then on.
void StateBehaviourRegistry::Register(std::string name, StateBehaviourFactory factory) {
    BehaviourFactories()[std::move(name)] = std::move(factory);
}

// The pointer stays valid while other names are added, because a std::map does not move its
// elements. Registering the same name again changes the factory it points at.
const StateBehaviourFactory* StateBehaviourRegistry::Find(std::string_view name) {
    auto& factories = BehaviourFactories();
    auto it = factories.find(name);
    return it == factories.end() ? nullptr : &it->second;
}

// ---- builder ----------------------------------------------------------------------------------------------

AnimatorStateTransition& AnimatorTransitionBuilder::Get() {
    // The builders hold indices and look the element up on each call, because adding layers,
    // states or transitions can move the vectors' contents. A state index below 0 stands for the
    // layer's any-state list.
    auto& layer = owner_->controller_.layers[static_cast<size_t>(layer_)];
    auto& list =
        state_ < 0 ? layer.anyStateTransitions : layer.states[static_cast<size_t>(state_)].transitions;
    return list[static_cast<size_t>(index_)];
}

// Each call adds one more condition. The parameter may be declared later, since its name is
// resolved in Build.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::When(std::string parameter, AnimatorConditionMode mode,
                                                           float threshold) {
    AnimatorCondition c;
    c.parameter = std::move(parameter);
    c.mode = mode;
    c.threshold = threshold;
    Get().conditions.push_back(std::move(c));
    return *this;
}

// Sets the flag together with the time, so an exit time of 0 still counts as given. A transition
// without this call needs at least one condition, or Build drops it.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::ExitTime(float normalizedTime) {
    Get().hasExitTime = true;
    Get().exitTime = normalizedTime;
    return *this;
}

// Negative or non-finite values are accepted here and refused by Build.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::Duration(float seconds) {
    Get().duration = seconds;
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::Offset(float normalizedTime) {
    Get().offset = normalizedTime;
    return *this;
}

// The reference is good until the next state or layer is added, so callers use it at once and do
// not keep it.
AnimatorState& AnimatorStateBuilder::Get() {
    return owner_->controller_.layers[static_cast<size_t>(layer_)].states[static_cast<size_t>(state_)];
}

AnimatorStateBuilder& AnimatorStateBuilder::Loop(bool loop) {
    Get().loop = loop;
    return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Speed(float speed) {
    Get().speed = speed;
    return *this;
}

// Adds an event without argument. The order of the calls matters only for events at the same time,
// because Build sorts by time.
AnimatorStateBuilder& AnimatorStateBuilder::Event(float normalizedTime, std::string function) {
    AnimationEvent e;
    e.time = normalizedTime;
    e.functionName = std::move(function);
    Get().events.push_back(std::move(e));
    return *this;
}

// Adds the plain event first and then completes the last one in the list, which is the one just
// added. The C++ type of the argument picks the overload: 2 gives an Int event, 2.0f a Float
// event. A double such as 2.0 does not compile, because it converts to int and float equally well.
AnimatorStateBuilder& AnimatorStateBuilder::Event(float normalizedTime, std::string function, int argument) {
    Event(normalizedTime, std::move(function));
    Get().events.back().argument = AnimationEventArgument::Int;
    Get().events.back().intParameter = argument;
    return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Event(float normalizedTime, std::string function,
                                                  float argument) {
    Event(normalizedTime, std::move(function));
    Get().events.back().argument = AnimationEventArgument::Float;
    Get().events.back().floatParameter = argument;
    return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Event(float normalizedTime, std::string function,
                                                  std::string argument) {
    Event(normalizedTime, std::move(function));
    Get().events.back().argument = AnimationEventArgument::String;
    Get().events.back().stringParameter = std::move(argument);
    return *this;
}

// Takes a factory and not an object, because each animator using the controller calls it for
// behaviours of its own. An empty factory is accepted here, and Animator::SetController skips it.
AnimatorStateBuilder& AnimatorStateBuilder::Behaviour(StateBehaviourFactory factory) {
    Get().behaviours.push_back(std::move(factory));
    return *this;
}

// The returned builder addresses the new transition, so calls chained after this one set up the
// transition and no longer the state. The index is that of the last element, read after the push.
AnimatorTransitionBuilder AnimatorStateBuilder::Transition(std::string destination) {
    AnimatorStateTransition t;
    t.destinationName = std::move(destination);
    Get().transitions.push_back(std::move(t));
    return AnimatorTransitionBuilder(owner_, layer_, state_, static_cast<int>(Get().transitions.size()) - 1);
}

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) {
    controller_.name = std::move(name);
}

// A parameter's index is its place in the order of declaration, across the types. A repeated name
// is added here without complaint and refused by Build.
AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Float;
    p.defaultFloat = value;
    controller_.parameters.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Int;
    p.defaultInt = value;
    controller_.parameters.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Bool;
    p.defaultBool = value;
    controller_.parameters.push_back(std::move(p));
    return *this;
}

// Takes no default value, just as the JSON reader allows none but null.
AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Trigger;
    controller_.parameters.push_back(std::move(p));
    return *this;
}

// The new layer becomes the current one: State, DefaultState and AnyState apply to it from here
// on. State builders handed out earlier keep working on their own layer.
AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(std::string name) {
    AnimatorControllerLayer layer;
    layer.name = std::move(name);
    controller_.layers.push_back(std::move(layer));
    return *this;
}

// A controller with a single layer need not call Layer: the first state or transition creates one,
// under the same name the JSON reader gives an unnamed layer.
AnimatorControllerLayer& AnimatorControllerBuilder::CurrentLayer() {
    if (controller_.layers.empty()) Layer("Base Layer");
    return controller_.layers.back();
}

AnimatorStateBuilder AnimatorControllerBuilder::State(std::string name, float length, bool loop,
                                                      float speed) {
    // Fetched before the indices are worked out below, because this call may itself create the
    // first layer. For the first state of a new controller both indices are then 0.
    AnimatorControllerLayer& layer = CurrentLayer();
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.speed = speed;
    layer.states.push_back(std::move(s));
    return AnimatorStateBuilder(this, static_cast<int>(controller_.layers.size()) - 1,
                                static_cast<int>(layer.states.size()) - 1);
}

// The state may be added later, as the name is looked up in Build. Called twice for a layer, the
// last name counts.
AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    CurrentLayer().defaultStateName = std::move(name);
    return *this;
}

// The -1 in place of a state index makes the transition builder work on the any-state list.
AnimatorTransitionBuilder AnimatorControllerBuilder::AnyState(std::string destination) {
    AnimatorControllerLayer& layer = CurrentLayer();
    AnimatorStateTransition t;
    t.destinationName = std::move(destination);
    layer.anyStateTransitions.push_back(std::move(t));
    return AnimatorTransitionBuilder(this, static_cast<int>(controller_.layers.size()) - 1, -1,
                                     static_cast<int>(layer.anyStateTransitions.size()) - 1);
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() {
    // Validate changes what it checks, so it works on a copy. The builder keeps its own data, may
    // be extended further and can build again, and finished controllers do not change with it.
    auto controller = std::make_shared<AnimatorController>(controller_);
    // Gives an unnamed controller a label for the log; its name itself stays empty.
    const std::string source = controller->name.empty() ? std::string("(built in code)") : controller->name;
    if (!controller->Validate(source)) return nullptr;
    return controller;
}

}  // namespace eng
