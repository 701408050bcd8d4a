/*
 * Steps the enabled animators once per frame and connects each state machine to the state
 * behaviours and event receivers of its object. Enabling an animator puts it into the engine's
 * AnimatorService, whose Step calls Advance; the machine then reports back through the Relay.
 * Handlers may enable, disable or destroy animators or swap the controller in the middle of a
 * step, so list changes are deferred and replaced behaviours are kept alive for a while.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animation_event_receiver.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace eng {

// The engine's list of enabled animators, stepped in creation order once per frame.
struct AnimatorService {
    std::vector<Animator*> animators;
    std::vector<Animator*> added;  // enabled while the list was being stepped
    // Starts at 1 because 0 marks an animator that has no place yet.
    std::uint64_t nextSequence = 1;
    bool scheduled = false;
    bool stepping = false;

    // Null without a current engine. Without create, a missing service stays missing, so disabling
    // or destroying an animator does not bring one into being. The flag keeps Step from being
    // added to the frame twice.
    static AnimatorService* Of(bool create) {
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        if (!create) return engine->FindService<AnimatorService>();
        AnimatorService& service = engine->Service<AnimatorService>();
        if (!service.scheduled) {
            service.scheduled = true;
            engine->AddSystem(FramePhase::Animators, [&service] { service.Step(Time::deltaTime()); });
        }
        return &service;
    }

    // Sorted by sequence number, so an animator that is enabled again returns to its old place.
    void Insert(Animator* a) {
        auto at = std::upper_bound(
            animators.begin(), animators.end(), a,
            [](const Animator* x, const Animator* y) { return x->sequence_ < y->sequence_; });
        animators.insert(at, a);
    }

    // The number is given at the first enable and then kept. During a step the animator waits in
    // added, since an insertion would shift the indices Step is walking over; its first step comes
    // in the next frame.
    void Add(Animator* a) {
        if (a->sequence_ == 0) a->sequence_ = nextSequence++;
        if (stepping)
            added.push_back(a);
        else
            Insert(a);
    }

    void Remove(Animator* a) {
        // The slot is nulled rather than erased, so that a removal during a step does not make
        // Step skip the next animator. Step erases the empty slots when it is done.
        std::replace(animators.begin(), animators.end(), a, static_cast<Animator*>(nullptr));
        std::erase(added, a);
        if (!stepping) std::erase(animators, nullptr);
    }

    void Step(float dt) {
        stepping = true;
        for (size_t i = 0; i < animators.size(); ++i)
            if (Animator* a = animators[i]) a->Advance(dt);
        stepping = false;
        std::erase(animators, nullptr);
        for (Animator* a : added) Insert(a);
        added.clear();
    }
};

// Turns the state machine's callbacks into behaviour calls and event dispatch.
class Animator::Relay final : public AnimatorListener {
public:
    explicit Relay(Animator& owner) : owner_(owner) {}
    void SetWantsStateUpdates(bool wants) { wantsStateUpdates_ = wants; }
    void OnAnimationEvent(const AnimationEvent& event) override { owner_.DispatchEvent(event); }
    void OnStateEnter(int layer, const AnimatorStateInfo& info) override {
        owner_.ForBehaviours(layer, info,
                             [&](StateMachineBehaviour& b) { b.OnStateEnter(owner_, info, layer); });
    }
    void OnStateUpdate(int layer, const AnimatorStateInfo& info) override {
        owner_.ForBehaviours(layer, info,
                             [&](StateMachineBehaviour& b) { b.OnStateUpdate(owner_, info, layer); });
    }
    void OnStateExit(int layer, const AnimatorStateInfo& info) override {
        owner_.ForBehaviours(layer, info,
                             [&](StateMachineBehaviour& b) { b.OnStateExit(owner_, info, layer); });
    }

private:
    Animator& owner_;
};

Animator::Animator() : relay_(std::make_unique<Relay>(*this)) {}

Animator::~Animator() {
    if (AnimatorService* service = AnimatorService::Of(false)) service->Remove(this);
}

// The old behaviours move to retired_ instead of being destroyed, because one of them may be the
// caller. The raised generation makes a ForBehaviours loop still running over them stop.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    retired_.insert(retired_.end(), std::make_move_iterator(behaviours_.begin()),
                    std::make_move_iterator(behaviours_.end()));
    behaviours_.clear();
    ++behaviourGeneration_;
    unhandled_.clear();
    if (controller) {
        for (const auto& layer : controller->layers) {
            // One entry per state, even an empty one, because ForBehaviours uses the state's
            // position as index.
            std::vector<StateBehaviours> states(layer.states.size());
            for (size_t s = 0; s < layer.states.size(); ++s)
                for (const auto& factory : layer.states[s].behaviours)
                    if (auto behaviour = factory ? factory() : nullptr)
                        states[s].push_back(std::move(behaviour));
            behaviours_.push_back(std::move(states));
        }
    }
    // Most controllers have no state behaviours: nothing to tell them every frame.
    bool anyBehaviour = false;
    for (const auto& layer : behaviours_)
        for (const StateBehaviours& state : layer) anyBehaviour = anyBehaviour || !state.empty();
    relay_->SetWantsStateUpdates(anyBehaviour);
    machine_.SetController(std::move(controller));
}

template <typename Call>
void Animator::ForBehaviours(int layer, const AnimatorStateInfo& info, Call call) {
    // The state's index is its distance from the start of the layer's state array, so info has to
    // come from the current controller. The loop looks everything up again and compares the
    // generation before each call, since the previous behaviour may have replaced the controller.
    if (!info.state || !info.layer || layer < 0 || static_cast<size_t>(layer) >= behaviours_.size()) return;
    const size_t state = static_cast<size_t>(info.state - info.layer->states.data());
    const unsigned generation = behaviourGeneration_;
    for (size_t i = 0;
         generation == behaviourGeneration_ && state < behaviours_[static_cast<size_t>(layer)].size() &&
         i < behaviours_[static_cast<size_t>(layer)][state].size();
         ++i)
        call(*behaviours_[static_cast<size_t>(layer)][state][i]);
}

void Animator::DispatchEvent(const AnimationEvent& event) {
    bool handled = false;
    if (GameObject* go = gameObject())
        for (AnimationEventReceiver* receiver : go->GetComponents<AnimationEventReceiver>())
            handled = receiver->ReceiveAnimationEvent(event) || handled;
    if (handled || std::find(unhandled_.begin(), unhandled_.end(), event.functionName) != unhandled_.end())
        return;
    // Remembered so that a looping state warns once per event name; SetController clears the list.
    unhandled_.push_back(event.functionName);
    Log::Format(LogLevel::Warning, "animator on '{}': animation event '{}' has no handler", name(),
                event.functionName);
}

void Animator::Advance(float dt) {
    // Frees what earlier controller changes retired, before the machine makes this step's calls.
    retired_.clear();
    machine_.Step(dt * speed_, relay_.get());
}

void Animator::OnEnable() {
    if (AnimatorService* service = AnimatorService::Of(true)) service->Add(this);
}

void Animator::OnDisable() {
    if (AnimatorService* service = AnimatorService::Of(false)) service->Remove(this);
}

}  // namespace eng
