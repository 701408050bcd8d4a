/*
 * Runs one shared, read-only controller for one animator: it holds the parameter values and, for
 * each layer, the current state, the target of a running cross-fade and the callbacks still owed.
 * Setters and Play just record changes; Step later moves the clocks, fires animation events and
 * takes transitions, telling a listener as it goes. A listener may call back into Play or
 * SetController, so each layer has an epoch and the whole machine a generation. Code that goes on
 * after a callback compares them with copies taken earlier and gives up work that no longer
 * applies.
 */
#include "engine/anim/animator_state_machine.h"

#include <cmath>

#include "engine/platform/log.h"

namespace eng {

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Loops reported one by one within a single step; beyond this only a pathological speed gets there.
constexpr double kMaxLoopsPerStep = 1000.0;

}  // namespace

// ---- state info -------------------------------------------------------------------------------------------

std::string_view AnimatorStateInfo::name() const {
    return state ? std::string_view(state->name) : std::string_view();
}

// Accepts the bare state name or the form "Layer.State". For layer "Base Layer" and state "Idle"
// the long form has 10 + 1 + 4 = 15 characters with the dot at index 10; testing the size first
// keeps that index in range.
bool AnimatorStateInfo::IsName(std::string_view text) const {
    if (!state) return false;
    if (text == state->name) return true;
    if (!layer) return false;
    const std::string& l = layer->name;
    return text.size() == l.size() + 1 + state->name.size() && text.substr(0, l.size()) == l &&
           text[l.size()] == '.' && text.substr(l.size() + 1) == state->name;
}

// ---- set-up and parameters --------------------------------------------------------------------------------

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// A null controller leaves the machine empty, and Step then does nothing. The new generation tells
// a Step or Advance still running further up the stack that its layer references are gone.
void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ++generation_;
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    // Values are kept in the order of the controller's parameters, so a parameter index, including
    // the one stored in a condition, serves for both lists.
    for (const auto& p : controller_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        // -1 marks a layer without states, which Step skips. The enter callback of the default
        // state is owed until the first Step, as there is no listener here.
        run.current.state = layer.states.empty() ? -1 : layer.defaultState;
        run.enterPending = run.current.state >= 0;
        layers_.push_back(std::move(run));
    }
}

// A wrong type counts the same as an unknown name: a warning and -1, after which setters change
// nothing and getters return zero or false.
int AnimatorStateMachine::ParameterIndex(std::string_view name, Type type, const char* what) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Log::Format(LogLevel::Warning, "animator: {}: parameter '{}' does not exist", what, name);
        return -1;
    }
    const Type actual = controller_->parameters[static_cast<size_t>(index)].type;
    if (actual != type) {
        Log::Format(LogLevel::Warning, "animator: {}: parameter '{}' is of type {}", what, name,
                    EnumName(actual));
        return -1;
    }
    return index;
}

void AnimatorStateMachine::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, Type::Float, "SetFloat"); i >= 0)
        values_[static_cast<size_t>(i)].f = value;
}
void AnimatorStateMachine::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, Type::Int, "SetInteger"); i >= 0)
        values_[static_cast<size_t>(i)].i = value;
}
void AnimatorStateMachine::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, Type::Bool, "SetBool"); i >= 0)
        values_[static_cast<size_t>(i)].b = value;
}
// Triggers share the bool slot. One stays set, over several steps if need be, until a transition
// with a condition on it is taken or ResetTrigger clears it.
void AnimatorStateMachine::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, Type::Trigger, "SetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)].b = true;
}
void AnimatorStateMachine::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, Type::Trigger, "ResetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)].b = false;
}
float AnimatorStateMachine::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, Type::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
int AnimatorStateMachine::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, Type::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
bool AnimatorStateMachine::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, Type::Bool, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
bool AnimatorStateMachine::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- play and info ----------------------------------------------------------------------------------------

bool AnimatorStateMachine::Play(std::string_view stateName, int layer, float normalizedTime) {
    int found = -1;
    if (controller_) {
        // A negative layer means search them in order; the first layer with that state wins and
        // its index replaces the argument. A layer past the end finds nothing and ends in the
        // warning below.
        if (layer < 0) {
            for (size_t l = 0; l < controller_->layers.size() && found < 0; ++l) {
                found = controller_->layers[l].FindState(stateName);
                if (found >= 0) layer = static_cast<int>(l);
            }
        } else if (layer < layerCount()) {
            found = controller_->layers[static_cast<size_t>(layer)].FindState(stateName);
        }
    }
    if (found < 0) {
        Log::Format(LogLevel::Warning, "animator: Play: state '{}' could not be found", stateName);
        return false;
    }
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const bool fading = run.next.state >= 0;
    // With kKeepTime, asking again for the state already playing changes nothing, so repeated
    // calls don't restart it. During a fade the call goes through and cuts the fade short.
    if (normalizedTime == kKeepTime && run.current.state == found && !fading) return true;

    // The states left now get their exit callback at the next step, unless they were never entered.
    if (!run.enterPending && run.current.state >= 0) run.exitPending.push_back(run.current);
    // The fade target had its enter callback when the fade began, so it is owed an exit as well.
    if (fading) run.exitPending.push_back(run.next);
    run.current = {found, std::isfinite(normalizedTime) ? static_cast<double>(normalizedTime) : 0.0, true};
    run.next = {};
    run.fadeElapsed = run.fadeDuration = 0.0f;
    run.enterPending = true;
    // Stops an Advance or Take that is in the middle of this layer when Play is called from one of
    // its callbacks.
    ++run.epoch;
    return true;
}

AnimatorStateInfo AnimatorStateMachine::Info(int layer, const Playing& playing) const {
    AnimatorStateInfo info;
    if (!controller_ || playing.state < 0) return info;
    const auto& l = controller_->layers[static_cast<size_t>(layer)];
    const AnimatorState& s = l.states[static_cast<size_t>(playing.state)];
    // These point into the controller, so the info must not be used after the controller is gone.
    info.state = &s;
    info.layer = &l;
    // Not wrapped for loops: 2.25 means a quarter of the way through the third pass.
    info.normalizedTime = static_cast<float>(playing.time);
    info.speed = s.speed;
    // Real playing time: a 2 second clip at speed 2 reports 1 second. At speed zero or below the
    // clip's own length is given.
    info.length = s.speed > 0.0f ? s.length / s.speed : s.length;
    info.loop = s.loop;
    return info;
}

// A layer out of range gives an empty info, whose name is empty and whose IsName is false.
AnimatorStateInfo AnimatorStateMachine::CurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo AnimatorStateMachine::NextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

// A valid next state is what marks a fade, so a transition with no duration doesn't show up here.
bool AnimatorStateMachine::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next.state >= 0;
}

// ---- stepping ---------------------------------------------------------------------------------------------

bool AnimatorStateMachine::Unchanged(int layer, unsigned epoch, unsigned generation) const {
    return generation == generation_ && layers_[static_cast<size_t>(layer)].epoch == epoch;
}

// Moves one state on by dt and fires the events passed. Time counts clip lengths, so 0.5 seconds
// of a 2 second clip at speed 1 adds 0.25; at speed zero or below it stands still. False means a
// callback changed the layer or the controller, and the caller must then leave `playing` alone.
bool AnimatorStateMachine::Advance(int layer, Playing& playing, float dt, AnimatorListener* listener) {
    const AnimatorState& s =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playing.state)];
    const double before = playing.time;
    const bool inclusive = playing.fresh;
    double after = before;
    if (s.length <= 0.0f) {
        after = std::max(before, 1.0);  // a clip of no length is over at once
    } else if (s.speed > 0.0f) {
        after = before + static_cast<double>(dt) * s.speed / s.length;
    }
    // Stored before any callback runs, so that a Play made from an event keeps its own start time
    // instead of being overwritten.
    playing.time = after;
    playing.fresh = false;
    if (s.events.empty() || !listener || (after == before && !inclusive)) return true;

    const unsigned epoch = layers_[static_cast<size_t>(layer)].epoch;
    const unsigned generation = generation_;
    // An event exactly at the old time was fired by the previous step, so the start is left out. A
    // fresh state has had no such step, so its start counts and an event at 0 fires.
    auto due = [&](double t) { return (inclusive ? t >= before : t > before) && t <= after; };
    if (!s.loop || s.length <= 0.0f) {
        // Time runs on past 1 in a clip that doesn't loop, so events already passed don't fire
        // again.
        for (const AnimationEvent& e : s.events) {
            if (!due(e.time)) continue;
            listener->OnAnimationEvent(e);
            if (!Unchanged(layer, epoch, generation)) return false;
        }
        return true;
    }
    // In pass k an event lies at k plus its own time. Going from 0.9 to 2.1, an event at 0.5 is
    // tried at 0.5, 1.5 and 2.5, and fires once, at 1.5.
    const double last = std::floor(after);
    double k = std::max(std::floor(before), last - kMaxLoopsPerStep);
    for (; k <= last; k += 1.0) {
        for (const AnimationEvent& e : s.events) {
            if (!due(k + e.time)) continue;
            listener->OnAnimationEvent(e);
            if (!Unchanged(layer, epoch, generation)) return false;
        }
    }
    return true;
}

// All conditions must hold, and an empty list holds at once. Triggers are just read here, so a
// transition that fails on another condition doesn't use them up.
bool AnimatorStateMachine::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameterIndex)];
        const bool isInt = controller_->parameters[static_cast<size_t>(c.parameterIndex)].type == Type::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case Mode::If:
                holds = v.b;
                break;
            case Mode::IfNot:
                holds = !v.b;
                break;
            case Mode::Greater:
                holds = number > c.threshold;
                break;
            case Mode::Less:
                holds = number < c.threshold;
                break;
            case Mode::Equals:
                holds = number == c.threshold;
                break;
            case Mode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// For a clip that doesn't loop, or an exit time of 1 or more, the test stays true once the time is
// reached; 2.5 on a looping state means from two and a half passes onwards.
bool AnimatorStateMachine::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& state,
                                           double before, double after, bool fresh) const {
    if (!t.hasExitTime) return true;
    if (!state.loop || state.length <= 0.0f || t.exitTime >= 1.0f) return after >= t.exitTime;
    // Looping: the exit point comes round once per loop; only passing it counts.
    double point = std::floor(after) + t.exitTime;
    // With exit time 0.9, a step from 1.7 to 1.95 finds the point 1.9 and passes it. The next
    // step, to 2.2, first gets 2.9, drops back to 1.9 and fails, so the conditions have to hold in
    // the very step that passes the point.
    if (point > after) point -= 1.0;
    return fresh ? point >= before : point > before;
}

void AnimatorStateMachine::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameterIndex)].type == Type::Trigger)
            values_[static_cast<size_t>(c.parameterIndex)].b = false;
}

void AnimatorStateMachine::Take(int layer, const AnimatorStateTransition& t, AnimatorListener* listener) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // Cleared before the callbacks, so a trigger set again by one of them is kept for a later
    // transition.
    ConsumeTriggers(t);
    ++run.epoch;
    const Playing destination{t.destination, static_cast<double>(t.offset), true};
    const unsigned epoch = run.epoch;
    const unsigned generation = generation_;
    if (t.duration <= 0.0f) {
        // Copied because the current state is replaced before the exit callback, which already
        // sees the destination as current.
        const Playing left = run.current;
        run.current = destination;
        if (listener) {
            listener->OnStateExit(layer, Info(layer, left));
            // If the exit callback played another state or switched the controller, this
            // destination is no longer the one to enter.
            if (!Unchanged(layer, epoch, generation)) return;
            listener->OnStateEnter(layer, Info(layer, destination));
        }
        return;
    }
    // In a fade the destination is entered at once while the old state plays on; Step sends the
    // old state's exit when the fade ends.
    run.next = destination;
    run.fadeElapsed = 0.0f;
    run.fadeDuration = t.duration;
    if (listener) listener->OnStateEnter(layer, Info(layer, destination));
}

void AnimatorStateMachine::Step(float dt, AnimatorListener* listener) {
    if (!controller_) return;
    // Kept alive through the step: a callback may switch the controller.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    // The negated test also catches NaN. A step of zero still delivers owed callbacks, events at a
    // fresh start, and transitions.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    const unsigned generation = generation_;
    for (int l = 0; l < layerCount(); ++l) {
        if (generation != generation_) return;
        LayerRun& run = layers_[static_cast<size_t>(l)];
        if (run.current.state < 0) continue;
        const auto& layer = controller_->layers[static_cast<size_t>(l)];

        // Callbacks owed since the last step (Play, or the first step).
        if (!run.exitPending.empty() || run.enterPending) {
            std::vector<Playing> exits;
            // Emptied before the callbacks run, so a Play made inside one can queue new exits for
            // the next step without disturbing this loop.
            exits.swap(run.exitPending);
            const bool enter = run.enterPending;
            run.enterPending = false;
            const unsigned epoch = run.epoch;
            if (listener) {
                for (const Playing& p : exits) {
                    listener->OnStateExit(l, Info(l, p));
                    if (generation != generation_) return;  // the rest belong to the old controller
                }
                if (enter && Unchanged(l, epoch, generation)) listener->OnStateEnter(l, Info(l, run.current));
                if (generation != generation_) return;
            }
        }

        const unsigned epoch = run.epoch;
        // Advance overwrites both values, and the exit time test further down needs them as they
        // were before the step.
        const double before = run.current.time;
        const bool fresh = run.current.fresh;
        if (!Advance(l, run.current, dt, listener)) continue;
        // No transition is looked for during a fade; a trigger set meanwhile waits until it is
        // over.
        if (run.next.state >= 0) {
            if (!Advance(l, run.next, dt, listener)) continue;
            run.fadeElapsed += dt;
            // Fades count plain seconds, whatever the state speeds: 0.25 seconds in steps of 0.1
            // ends on the third step. The target then becomes current with the time it has already
            // played.
            if (run.fadeElapsed >= run.fadeDuration) {
                const Playing left = run.current;
                run.current = run.next;
                run.next = {};
                ++run.epoch;
                if (listener) listener->OnStateExit(l, Info(l, left));
            }
        } else if (Unchanged(l, epoch, generation)) {
            const AnimatorState& state = layer.states[static_cast<size_t>(run.current.state)];
            const AnimatorStateTransition* chosen = nullptr;
            // Any-state transitions come before the state's own, and within each list the first
            // that fits wins.
            for (const auto& t : layer.anyStateTransitions) {
                // Never from a state into itself: a lasting condition would restart it every frame.
                if (t.destination == run.current.state) continue;
                if (ConditionsHold(t) && ExitTimeReached(t, state, before, run.current.time, fresh)) {
                    chosen = &t;
                    break;
                }
            }
            for (size_t i = 0; !chosen && i < state.transitions.size(); ++i) {
                const auto& t = state.transitions[i];
                if (ConditionsHold(t) && ExitTimeReached(t, state, before, run.current.time, fresh))
                    chosen = &t;
            }
            if (chosen) Take(l, *chosen, listener);
        }

        if (!listener || !listener->wantsStateUpdates() || generation != generation_) continue;
        // Read again because a transition or the end of a fade has raised the epoch in this step.
        // Both states of a fade get an update, unless the first callback changes the layer.
        const unsigned after = run.epoch;
        listener->OnStateUpdate(l, Info(l, run.current));
        if (Unchanged(l, after, generation) && run.next.state >= 0)
            listener->OnStateUpdate(l, Info(l, run.next));
    }
}

}  // namespace eng
