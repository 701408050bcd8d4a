/*
 * Runs the life of game objects: creating them, calling their behaviours' callbacks, switching
 * scenes and freeing what was destroyed. Scenes own the objects and objects own their components,
 * while the world keeps flat lists of behaviours for the frame phases. New behaviours wait in
 * added_ until MergeAdded puts them in execution order in behaviours_, and removed ones leave a
 * null there, so a running phase loop keeps its positions. Changes of activity, enabling and
 * destruction pass through Sync, which compares flags and makes the callbacks that are due.
 * Destruction and scene loads are queued, and the frame steps carry them out when no callback is
 * using the objects.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/routine/scheduler.h"

namespace eng {
namespace {

// A destroy that destroys more, or an OnDestroy that makes new objects, must not keep the frame forever.
constexpr int kMaxDestroyPasses = 16;
// Rounds UnloadScene makes over a scene whose callbacks keep creating objects; the last round runs
// no callbacks, so it ends the cycle.
constexpr int kMaxTeardownPasses = 8;
// A Start that enables further behaviours leads to another round in the same RunStarts call. What
// is still queued after 64 rounds stays in pendingStart_ for the next call.
constexpr int kMaxStartRounds = 64;
// Slack in seconds when a due time is compared with the clock, so that rounding in the sum does
// not hold a destroy back for one more frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Execution order, then creation order.
struct World::RunsBefore {
    // Each attached behaviour gets its own sequence_, so two of them do not tie and std::sort
    // gives the same result each time. With (order, sequence) pairs, (-10, 7) runs before (0, 2),
    // which runs before (0, 5).
    bool operator()(const Behaviour* a, const Behaviour* b) const {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->sequence_ < b->sequence_;
    }
};

// The world starts with an empty scene, so objects made before the first load have an active scene
// to own them.
World::World(Engine& engine) : engine_(engine) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled", nextSceneHandle_++)));
}

World::~World() {
    TearDown();
}

// ---- callbacks ------------------------------------------------------------------------------------------

template <typename F>
void World::Guarded(Behaviour* behaviour, const char* name, F&& call) {
    // A depth and not a flag, because callbacks nest: an Awake that creates an object can run
    // another Awake inside it. SceneSwitchAllowedNow reads it to hold back a scene switch.
    // Exceptions stop here, so the count comes back down and one failing behaviour does not keep
    // the others from running.
    ++callbackDepth_;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Format(LogLevel::Error, "Exception in {}.{}: {}", ShortTypeName(typeid(*behaviour)), name,
                    e.what());
    } catch (...) {
        Log::Format(LogLevel::Error, "Exception in {}.{}", ShortTypeName(typeid(*behaviour)), name);
    }
    --callbackDepth_;
}

void World::Invoke(Behaviour* behaviour, void (Behaviour::*callback)(), const char* name) {
    Guarded(behaviour, name, [&] { (behaviour->*callback)(); });
}

// For callers that have no World at hand; without a current engine it does nothing.
void TouchStructure() {
    if (Engine* engine = Engine::Current()) engine->world().TouchStructure();
}

// ---- objects --------------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    // DestroyTree and UnloadScene list their objects before the callbacks run. A child added to a
    // dying parent would be missing from that list and would be left pointing at a freed
    // transform, so it becomes a root object instead.
    if (parent && (!parent->gameObject_ || parent->gameObject_->destroying_)) {
        Log::Format(LogLevel::Warning, "Object '{}' made at the root: its parent is being destroyed", name);
        parent = nullptr;
    }
    // A child belongs to its parent's scene, which may be the kept one and not the active one.
    Scene* scene = parent ? parent->gameObject_->scene_ : activeScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
    GameObject* object = owned.get();
    scene->Adopt(std::move(owned));
    if (parent) {
        // The link is made from both ends, and the cached world matrix is marked stale because it
        // now depends on the parent.
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
        object->transform_->MarkDirty();
    } else {
        scene->roots_.push_back(object);
    }
    RefreshHierarchy(object);
    return object;
}

// The component is owned by its object and registered before Sync, because Sync may call Awake at
// once and Awake may look at the object or add more components. It goes to added_ and not to
// behaviours_, since a phase may be walking the latter.
void World::Attach(GameObject* object, std::unique_ptr<Component> component) {
    TouchStructure();
    Component* raw = component.get();
    raw->gameObject_ = object;
    object->components_.push_back(std::move(component));
    if (!raw->isBehaviour_) return;
    auto* behaviour = static_cast<Behaviour*>(raw);
    behaviour->sequence_ = nextSequence_++;
    behaviour->executionOrder_ = OrderOf(typeid(*behaviour));
    behaviour->registered_ = true;
    behaviour->listIndex_ = Behaviour::kNotListed;
    added_.push_back(behaviour);
    // A behaviour attached to a dying object is still registered, so that freeing the object
    // unregisters it like the rest, but it is not woken.
    if (object->destroying_) return;
    Sync(behaviour);
}

// Under an inactive parent only activeSelf_ changes: CollectFlips finds activeInHierarchy_ as it
// was and no callback runs.
void World::SetActive(GameObject* object, bool active) {
    if (object->activeSelf_ == active) return;
    TouchStructure();
    object->activeSelf_ = active;
    RefreshHierarchy(object);
}

// Before the behaviour is attached only the flag is stored; the Sync in Attach acts on it later.
void World::SetEnabled(Behaviour* behaviour, bool enabled) {
    if (behaviour->enabled_ == enabled) return;
    TouchStructure();
    behaviour->enabled_ = enabled;
    if (behaviour->gameObject_) Sync(behaviour);
}

// The tree changes scene before the refresh, so OnEnable and OnDisable already see the new scene.
// An object that becomes a root stays in the scene it was in.
void World::OnParentChanged(GameObject* object) {
    Transform* parent = object->transform_->parent_;
    if (parent && parent->gameObject_->scene_ != object->scene_)
        MoveTree(object, *parent->gameObject_->scene_);
    RefreshHierarchy(object);
}

// Brings a behaviour's callbacks in line with its flags, and does nothing when they already agree,
// so it may be called at any time. Each flag is set before its callback runs: a nested call, such
// as an OnEnable that disables its own behaviour, then sees the step as taken and does not repeat
// it.
void World::Sync(Behaviour* behaviour) {
    GameObject* object = behaviour->gameObject_;
    if (!object) return;
    auto dying = [&] { return behaviour->destroying_ || object->destroying_; };
    if (!behaviour->awoken_ && !dying() && object->activeInHierarchy_) {
        // While a scene or template is being built, Awake waits for EndBuild, so that it sees the
        // finished tree and not half of it. awakeQueued_ keeps a behaviour from entering the queue
        // twice.
        if (buildDepth_ > 0) {
            if (!behaviour->awakeQueued_) {
                behaviour->awakeQueued_ = true;
                pendingAwake_.emplace_back(behaviour);
            }
        } else {
            behaviour->awoken_ = true;
            Invoke(behaviour, &Behaviour::Awake, "Awake");
        }
    }
    // The wish is worked out after Awake, which may have changed it. If Awake disables its
    // behaviour, want is false and enabledCalled_ is still false, so neither OnEnable nor Start
    // follows.
    if (behaviour->awoken_) {
        bool want = behaviour->enabled_ && object->activeInHierarchy_ && !dying();
        if (want && !behaviour->enabledCalled_) {
            behaviour->enabledCalled_ = true;
            // Start is queued on the first enabling and runs in RunStarts. startQueued_ prevents a
            // second entry when the behaviour is switched off and on again before then.
            if (!behaviour->started_ && !behaviour->startQueued_) {
                behaviour->startQueued_ = true;
                pendingStart_.emplace_back(behaviour);
            }
            Invoke(behaviour, &Behaviour::OnEnable, "OnEnable");
        } else if (!want && behaviour->enabledCalled_) {
            // Routines are stopped after OnDisable, so this also covers routines that OnDisable
            // itself starts.
            behaviour->enabledCalled_ = false;
            Invoke(behaviour, &Behaviour::OnDisable, "OnDisable");
            engine_.routines().StopAll(behaviour);
        }
    }
    // Catches routines the branch above does not reach: those of a behaviour that was already
    // disabled, or never woken, when its object goes inactive or is being destroyed.
    if (behaviour->firstRoutine_ && (!object->activeInHierarchy_ || dying()))
        engine_.routines().StopAll(behaviour);
}

// Updates activeInHierarchy_ from the top down and notes each object that changed, parents before
// children. If a parent goes inactive, a child with activeSelf_ set flips too, while a child that
// was switched off itself is already inactive, and the walk stops there without visiting its
// subtree.
void World::CollectFlips(GameObject* object, bool parentActive) {
    bool now = parentActive && object->activeSelf_;
    if (now == object->activeInHierarchy_) return;  // then nothing below changes either
    object->activeInHierarchy_ = now;
    flips_.push_back(object);
    for (Transform* child : object->transform_->children_) CollectFlips(child->gameObject_, now);
}

void World::RefreshHierarchy(GameObject* root) {
    TouchStructure();
    Transform* parent = root->transform_->parent_;
    // A root object counts as having an active parent, so its own activeSelf_ decides.
    bool parentActive = parent ? parent->gameObject_->activeInHierarchy_ : true;
    // Flags first for the whole subtree, then the callbacks, each re-checking the state it finds.
    std::size_t start = flips_.size();
    CollectFlips(root, parentActive);
    // flips_ works as a stack shared by nested calls. If this call owns entries 0 to 2, a callback
    // that refreshes another tree starts at 3 and cuts the vector back to 3 when done, leaving
    // this range whole. Access is by index because the nested call may reallocate the vector.
    std::size_t end = flips_.size();
    for (std::size_t i = start; i < end; ++i) {
        GameObject* object = flips_[i];
        // The size is read on each turn because a callback may attach components to this object.
        // Attach has synced those already, so a second Sync finds nothing to do.
        for (std::size_t k = 0; k < object->components_.size(); ++k) {
            Component* component = object->components_[k].get();
            if (component->isBehaviour_) Sync(static_cast<Behaviour*>(component));
        }
    }
    flips_.resize(start);
}

// Builds nest when a builder instantiates a template, and only the end of the outermost one wakes
// the behaviours.
void World::EndBuild() {
    if (buildDepth_ <= 0) return;
    if (--buildDepth_ > 0) return;
    while (!pendingAwake_.empty() && buildDepth_ == 0) {
        // The queue is swapped out before it is walked, because an Awake may instantiate a
        // template, which fills pendingAwake_ and drains it in its own EndBuild while this batch
        // is still in progress.
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingAwake_);
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* behaviour = ref.get();
            if (!behaviour) continue;
            // Cleared before Sync so that the behaviour can be queued again. If its object was
            // switched off during the build, Sync does not wake it, and a later activation does.
            behaviour->awakeQueued_ = false;
            Sync(behaviour);
        }
    }
}

// Only queues the object; it stays alive and keeps getting callbacks until ProcessDestroyQueue
// reaches it. Repeated requests may queue it twice, which is harmless because the later entry is
// skipped there.
void World::RequestDestroy(Object* object, double delay) {
    if (!object || object->destroying_) return;
    if (auto* transform = dynamic_cast<Transform*>(object)) {
        Log::Format(LogLevel::Error, "A transform cannot be destroyed on its own; destroy its object '{}'",
                    transform->name());
        return;
    }
    object->destroyRequested_ = true;
    // A delay that is negative, infinite or not a number means the next pass of the queue. Without
    // the finite test, a NaN due time would fail the comparison with the clock and the entry would
    // never come due.
    if (!std::isfinite(delay) || delay <= 0.0)
        destroyQueue_.emplace_back(object);
    else
        delayedDestroy_.push_back({Ref<Object>(object), engine_.time().time + delay});
}

void World::ProcessDestroyQueue() {
    if (!delayedDestroy_.empty()) {
        // With a due time of 2.0 and a clock at 1.9999999, now becomes 2.0000009 and the object
        // goes in this frame.
        double now = engine_.time().time + kTimeEpsilon;
        // Due entries move to the front in the order they were requested, not in the order of
        // their due times. Entries whose object is already gone fall into the rear part and are
        // erased below.
        auto due = std::stable_partition(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [now](const DelayedDestroy& d) { return d.due <= now && d.object; });
        for (auto it = delayedDestroy_.begin(); it != due; ++it) destroyQueue_.push_back(it->object);
        delayedDestroy_.erase(delayedDestroy_.begin(), due);
        std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
    }
    // An OnDestroy that destroys something else fills destroyQueue_ while the swapped batch is
    // walked, and the next pass takes it in the same frame. After the last pass the remainder
    // waits for the next call.
    for (int pass = 0; pass < kMaxDestroyPasses && !destroyQueue_.empty(); ++pass) {
        destroyBatch_.clear();
        std::swap(destroyBatch_, destroyQueue_);
        // The reference is resolved only when its turn comes: if a parent and its child are both
        // queued, destroying the parent frees the child too, and the child's entry is then
        // skipped.
        for (const Ref<Object>& ref : destroyBatch_)
            if (Object* object = ref.get(); object && !object->destroying_) DestroyNow(object);
    }
    destroyBatch_.clear();
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyTree(go);
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponent(component);
}

// Objects already marked as destroying: their behaviours get OnDisable (through Sync), then OnDestroy once.
void World::RunTeardownCallbacks(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects)
        for (std::size_t k = 0; k < object->components_.size(); ++k) {
            Component* component = object->components_[k].get();
            if (component->isBehaviour_) Sync(static_cast<Behaviour*>(component));
        }
    // A second walk, so that OnDisable has run across the whole set before the first OnDestroy,
    // and nothing is freed until both are done. A behaviour that was never woken gets no
    // OnDestroy, and destroyCalled_ is set first so that it cannot run twice.
    for (GameObject* object : objects)
        for (std::size_t k = 0; k < object->components_.size(); ++k) {
            Component* component = object->components_[k].get();
            if (!component->isBehaviour_) continue;
            auto* behaviour = static_cast<Behaviour*>(component);
            if (behaviour->awoken_ && !behaviour->destroyCalled_) {
                behaviour->destroyCalled_ = true;
                Invoke(behaviour, &Behaviour::OnDestroy, "OnDestroy");
            }
        }
}

// The whole tree is marked before any callback, so Sync treats each behaviour as dying and
// CreateObject refuses these objects as parents.
void World::DestroyTree(GameObject* root) {
    TouchStructure();
    std::vector<GameObject*> tree = root->Hierarchy(true);
    for (GameObject* object : tree) object->destroying_ = true;
    RunTeardownCallbacks(tree);
    // Unlinked only after the callbacks, so OnDisable and OnDestroy can still reach the parent,
    // and before freeing, so that neither the parent nor the scene's root list keeps a dead
    // pointer.
    Transform* transform = root->transform_;
    if (Transform* parent = transform->parent_) {
        std::erase(parent->children_, transform);
        transform->parent_ = nullptr;
    } else {
        std::erase(root->scene_->roots_, root);
    }
    for (GameObject* object : tree) FreeObject(object);
}

void World::DestroyComponent(Component* component) {
    TouchStructure();
    GameObject* object = component->gameObject_;
    component->destroying_ = true;
    if (component->isBehaviour_) {
        auto* behaviour = static_cast<Behaviour*>(component);
        Sync(behaviour);
        if (behaviour->awoken_ && !behaviour->destroyCalled_) {
            behaviour->destroyCalled_ = true;
            Invoke(behaviour, &Behaviour::OnDestroy, "OnDestroy");
        }
    }
    // Unregistering comes before the erase below, which frees the component; otherwise the
    // behaviour lists would point at freed memory.
    Unregister(component);
    if (!object) return;
    auto& list = object->components_;
    // Looked up only now, because the callbacks may have added components and moved the list's
    // storage.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void World::Unregister(Component* component) {
    if (!component->isBehaviour_) return;
    auto* behaviour = static_cast<Behaviour*>(component);
    engine_.routines().StopAll(behaviour);
    Forget(behaviour);
}

// Safe to repeat, since registered_ is cleared first. A merged behaviour leaves a null in its slot
// because phaseLists_ holds positions in behaviours_, and erasing would shift the ones behind it
// in the middle of a phase. MergeAdded closes the holes. added_ has no stored positions, so there
// the entry is simply erased.
void World::Forget(Behaviour* behaviour) {
    if (!behaviour->registered_) return;
    behaviour->registered_ = false;
    std::size_t index = behaviour->listIndex_;
    if (index < behaviours_.size() && behaviours_[index] == behaviour) {
        behaviours_[index] = nullptr;
        ++holes_;
    } else {
        std::erase(added_, behaviour);
    }
    behaviour->listIndex_ = Behaviour::kNotListed;
}

void World::FreeObject(GameObject* object) {
    // No list may still name these components when the object is freed below.
    for (auto& component : object->components_) Unregister(component.get());
    std::unique_ptr<GameObject> owned = object->scene_->Release(object);
    owned.reset();
}

// Moves ownership only. The roots_ lists are left to the caller, as KeepAcrossLoads shows.
void World::MoveTree(GameObject* root, Scene& target) {
    TouchStructure();
    for (GameObject* object : root->Hierarchy(true)) {
        if (object->scene_ == &target) continue;
        target.Adopt(object->scene_->Release(object));
    }
}

void World::KeepAcrossLoads(GameObject* object) {
    if (!object || object->destroying_) return;
    TouchStructure();
    GameObject* root = object->transform_->root()->gameObject_;
    if (root != object)
        Log::Format(LogLevel::Warning,
                    "KeepAcrossLoads works on root objects; keeping '{}', the root of '{}'", root->name(),
                    object->name());
    // The kept scene is made on first use and is not part of scenes_, so Activate does not unload
    // it; only TearDown does.
    if (!keepScene_) keepScene_.reset(new Scene("KeepAcrossLoads", -1));
    if (root->scene_ == keepScene_.get()) return;
    // Must come before MoveTree, which changes the scene that root->scene_ names.
    std::erase(root->scene_->roots_, root);
    MoveTree(root, *keepScene_);
    keepScene_->roots_.push_back(root);
}

// Applies to behaviours of exactly this type, not to derived classes, and is stored for those
// attached later, which read it through OrderOf. added_ needs no null test because Forget erases
// from it.
void World::SetExecutionOrder(const std::type_info& type, int order) {
    executionOrder_[std::type_index(type)] = order;
    for (Behaviour* behaviour : behaviours_)
        if (behaviour && typeid(*behaviour) == type) behaviour->executionOrder_ = order;
    for (Behaviour* behaviour : added_)
        if (typeid(*behaviour) == type) behaviour->executionOrder_ = order;
    // Sorting waits for the next merge: a phase may be walking the list right now.
    resort_ = true;
}

int World::OrderOf(const std::type_info& type) const {
    if (executionOrder_.empty()) return 0;
    auto it = executionOrder_.find(std::type_index(type));
    return it == executionOrder_.end() ? 0 : it->second;
}

// ---- frame steps ----------------------------------------------------------------------------------------

void World::MergeAdded() {
    // Rebuilds behaviours_ in execution order without holes. It moves entries, so it must not run
    // while RunPhase or Broadcast walks the list.
    if (added_.empty() && holes_ == 0 && !resort_) return;
    RunsBefore less;
    std::sort(added_.begin(), added_.end(), less);
    mergeScratch_.clear();
    mergeScratch_.reserve(behaviours_.size() - holes_ + added_.size());
    // A changed execution order may have left behaviours_ out of order, and merging needs two
    // sorted inputs, so everything is sorted again.
    if (resort_) {
        for (Behaviour* behaviour : behaviours_)
            if (behaviour) mergeScratch_.push_back(behaviour);
        mergeScratch_.insert(mergeScratch_.end(), added_.begin(), added_.end());
        std::sort(mergeScratch_.begin(), mergeScratch_.end(), less);
    } else {
        // Merges two sorted lists in one walk. Written as order#sequence, behaviours_ {0#1, null,
        // 5#3} and added_ {-1#5, 0#4} give {-1#5, 0#1, 0#4, 5#3}: on equal order the older one
        // goes first, and the null is dropped.
        std::size_t j = 0;
        for (Behaviour* behaviour : behaviours_) {
            if (!behaviour) continue;
            while (j < added_.size() && less(added_[j], behaviour)) mergeScratch_.push_back(added_[j++]);
            mergeScratch_.push_back(behaviour);
        }
        while (j < added_.size()) mergeScratch_.push_back(added_[j++]);
    }
    // The old list's storage becomes the scratch buffer for the next merge, which saves an
    // allocation.
    std::swap(behaviours_, mergeScratch_);
    mergeScratch_.clear();
    // The phase lists hold positions, and those have just changed. A behaviour at position 2 with
    // the update and late bits set puts a 2 in lists 1 and 2, so a phase does not visit behaviours
    // that take no part in it.
    for (std::vector<std::uint32_t>& list : phaseLists_) list.clear();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i]->listIndex_ = i;
        const std::uint8_t phases = behaviours_[i]->phases_;
        const auto place = static_cast<std::uint32_t>(i);
        if (phases & Behaviour::kFixedPhase) phaseLists_[0].push_back(place);
        if (phases & Behaviour::kUpdatePhase) phaseLists_[1].push_back(place);
        if (phases & Behaviour::kLatePhase) phaseLists_[2].push_back(place);
    }
    added_.clear();
    holes_ = 0;
    resort_ = false;
}

void World::RunStarts() {
    // Each round takes what the Starts of the previous one queued, so a behaviour enabled by
    // another's Start still starts within this call.
    for (int round = 0; round < kMaxStartRounds && !pendingStart_.empty(); ++round) {
        startBatch_.clear();
        for (const Ref<Behaviour>& ref : pendingStart_)
            if (Behaviour* behaviour = ref.get()) startBatch_.push_back(behaviour);
        pendingStart_.clear();
        // The queue is in the order of enabling; Starts run in execution order within a round.
        std::sort(startBatch_.begin(), startBatch_.end(), RunsBefore());
        // Starts may free nothing (destruction waits for the frame end), so the raw batch stays valid.
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Behaviour* behaviour = startBatch_[i];
            // Cleared before the test below. A behaviour disabled since it was queued is skipped
            // here, and can be queued again when it is next enabled.
            behaviour->startQueued_ = false;
            if (behaviour->started_ || !behaviour->enabledCalled_) continue;
            behaviour->started_ = true;
            Invoke(behaviour, &Behaviour::Start, "Start");
        }
    }
    startBatch_.clear();
}

void World::RunPhase(void (Behaviour::*callback)(), const std::vector<std::uint32_t>& list,
                     const char* name) {
    // Behaviours added meanwhile wait in added_, so neither list moves under this loop; a freed one leaves
    // a null in behaviours_.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[list[i]];
        // The flags are read at each turn, so a behaviour disabled by an earlier one in the same
        // phase is skipped, and one whose Start has not run yet gets no updates.
        if (behaviour && behaviour->started_ && behaviour->enabledCalled_) Invoke(behaviour, callback, name);
    }
}

void World::RunFixedUpdate() {
    RunPhase(&Behaviour::FixedUpdate, phaseLists_[0], "FixedUpdate");
}
void World::RunUpdate() {
    RunPhase(&Behaviour::Update, phaseLists_[1], "Update");
}
void World::RunLateUpdate() {
    RunPhase(&Behaviour::LateUpdate, phaseLists_[2], "LateUpdate");
}

template <typename F>
void World::Broadcast(F&& call, const char* name) {
    // Less strict than RunPhase: a woken behaviour on an active object gets the message even if it
    // is disabled or has not started.
    auto deliver = [&](Behaviour* behaviour) {
        if (!behaviour || !behaviour->awoken_ || behaviour->destroying_) return;
        GameObject* object = behaviour->gameObject_;
        if (!object || !object->activeInHierarchy_ || object->destroying_) return;
        Guarded(behaviour, name, [&] { call(behaviour); });
    };
    for (std::size_t i = 0; i < behaviours_.size(); ++i) deliver(behaviours_[i]);
    // Behaviours not merged yet are reached here. Access by index with a fresh size lets a
    // callback attach more of them, even if added_ reallocates.
    for (std::size_t i = 0; i < added_.size(); ++i) deliver(added_[i]);
}

void World::BroadcastPause(bool paused) {
    Broadcast([paused](Behaviour* b) { b->OnApplicationPause(paused); }, "OnApplicationPause");
}
void World::BroadcastFocus(bool focused) {
    Broadcast([focused](Behaviour* b) { b->OnApplicationFocus(focused); }, "OnApplicationFocus");
}
void World::BroadcastQuit() {
    Broadcast([](Behaviour* b) { b->OnApplicationQuit(); }, "OnApplicationQuit");
}

std::size_t World::behaviourCount() const {
    // Holes are subtracted at once, without waiting for a merge: 10 slots with 2 holes and 3 added
    // give 11.
    return behaviours_.size() - holes_ + added_.size();
}

void World::Compact() {
    for (auto& scene : scenes_) scene->Compact();
    if (keepScene_) keepScene_->Compact();
}

// ---- scenes ---------------------------------------------------------------------------------------------

Scene* World::activeScene() const {
    // Null only while no scene exists, as after TearDown.
    return scenes_.empty() ? nullptr : scenes_.back().get();
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool World::IsSceneRegistered(std::string_view name) const {
    auto it = sceneBuilders_.find(name);
    // A name registered with an empty builder counts as not registered, which matches the test in
    // the load functions.
    return it != sceneBuilders_.end() && it->second;
}

bool World::SceneSwitchAllowedNow() const {
    // Game code runs only inside a callback, a routine or a builder; from there the switch must wait,
    // because the world is in the middle of something that the switch would free.
    return !engine_.inFrame() && callbackDepth_ == 0 && buildDepth_ == 0 && !switching_ &&
           !engine_.routines().resuming();
}

// True means the load was accepted, not that it has happened. Called from a callback, a routine or
// a builder, it stays queued until ProcessSceneSwitch runs later.
bool World::LoadScene(std::string_view name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end() || !it->second) {
        Log::Format(LogLevel::Error, "Scene '{}' cannot be loaded: no scene of that name is registered",
                    name);
        return false;
    }
    auto state = std::make_shared<AsyncOperation::State>();
    state->sceneName = std::string(name);
    state->async = false;
    loads_.push_back({state, it->second});
    if (SceneSwitchAllowedNow()) ProcessSceneSwitch();
    return true;
}

AsyncOperation World::LoadSceneAsync(std::string_view name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end() || !it->second) {
        Log::Format(LogLevel::Error, "Scene '{}' cannot be loaded: no scene of that name is registered",
                    name);
        return {};
    }
    auto state = std::make_shared<AsyncOperation::State>();
    state->sceneName = std::string(name);
    loads_.push_back({state, it->second});
    return AsyncOperation(state);
}

void World::ProcessSceneSwitch() {
    // A builder or an OnDestroy may ask for another load while this loop runs. That only adds to
    // loads_, and the loop takes it after the current one.
    if (switching_) return;
    switching_ = true;
    while (!loads_.empty()) {
        PendingLoad& front = loads_.front();
        AsyncOperation::State& state = *front.operation;
        // An asynchronous load needs at least two calls: the first sets progress to 0.9 and stops,
        // and a later one activates it if allowActivation is set. Loads run in queue order, so
        // those behind it wait too.
        if (state.async) {
            if (state.progress < 0.9f) {
                state.progress = 0.9f;  // loaded; activation comes at a later switch step
                break;
            }
            if (!state.allowActivation) break;
        }
        // Taken out of the queue before activation, since callbacks and the builder may add to
        // loads_. front and state must not be used after the pop.
        PendingLoad load = std::move(front);
        loads_.pop_front();
        Activate(load);
    }
    switching_ = false;
}

void World::Activate(PendingLoad& load) {
    // The old scenes stay in scenes_ while they unload, so callbacks that create objects still
    // find an active scene; UnloadScene's later passes clear those objects away.
    for (auto& scene : scenes_) UnloadScene(*scene);
    scenes_.clear();
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(load.operation->sceneName, nextSceneHandle_++)));
    Scene& scene = *scenes_.back();
    // Holds back each Awake until the builder has returned, so behaviours can find one another. If
    // the builder throws, the objects made so far stay and are woken by EndBuild.
    BeginBuild();
    try {
        load.builder(scene);
    } catch (const std::exception& e) {
        Log::Format(LogLevel::Error, "Exception while building scene '{}': {}", scene.name(), e.what());
    }
    EndBuild();
    // Reported only after EndBuild, so whoever waits on the operation finds the scene already
    // awake.
    load.operation->progress = 1.0f;
    load.operation->done = true;
}

void World::UnloadScene(Scene& scene) {
    TouchStructure();
    scene.loaded_ = false;
    scene.unloading_ = true;
    for (int pass = 0; pass < kMaxTeardownPasses; ++pass) {
        // Plain pointers are gathered first because callbacks may add objects to the scene while
        // they run. Those are not in this list and are taken by the next pass.
        std::vector<GameObject*> all;
        all.reserve(scene.objects_.size());
        for (auto& owned : scene.objects_)
            if (owned && !owned->destroying_) all.push_back(owned.get());
        if (all.empty()) break;
        // The last pass frees what callbacks keep making, without more callbacks.
        bool callbacks = pass + 1 < kMaxTeardownPasses;
        // With a limit of 8, passes 0 to 6 run callbacks and pass 7 only frees.
        if (!callbacks)
            Log::Format(LogLevel::Error, "Scene '{}': objects kept appearing while it unloaded",
                        scene.name());
        for (GameObject* object : all) object->destroying_ = true;
        if (callbacks) RunTeardownCallbacks(all);
        // Must come before the objects are freed, because the test reads each root's flag.
        std::erase_if(scene.roots_, [](GameObject* root) { return root->destroying_; });
        for (GameObject* object : all) FreeObject(object);
        scene.Compact();
    }
    scene.unloading_ = false;
}

void World::TearDown() {
    // Pending loads and templates go too: their builders may hold game state.
    loads_.clear();
    // Scenes go first, while the behaviour lists and queues below still exist: the callbacks and
    // Unregister use them.
    for (auto& scene : scenes_) UnloadScene(*scene);
    if (keepScene_) UnloadScene(*keepScene_);
    scenes_.clear();
    keepScene_.reset();
    destroyQueue_.clear();
    delayedDestroy_.clear();
    pendingAwake_.clear();
    pendingStart_.clear();
    behaviours_.clear();
    for (std::vector<std::uint32_t>& list : phaseLists_) list.clear();
    added_.clear();
    holes_ = 0;
}

// ---- templates ------------------------------------------------------------------------------------------

void World::RegisterTemplate(std::string path, TemplateBuilder builder) {
    // The builder is shared and constant, so registering a path again puts a new one in the map
    // and does not alter the one an earlier Template refers to.
    templates_[std::move(path)] = std::make_shared<const TemplateBuilder>(std::move(builder));
}

bool World::IsTemplateRegistered(std::string_view path) const {
    auto it = templates_.find(path);
    return it != templates_.end() && it->second && *it->second;
}

Template World::FindTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    if (it == templates_.end() || !it->second || !*it->second) return {};
    return Template(it->first, it->second);
}

GameObject* World::Instantiate(const Template& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the template is empty (not registered?)");
        return nullptr;
    }
    GameObject* root = nullptr;
    // Opens the build before the builder runs and closes it after placement, so Awake sees the
    // final parent and position. Inside a larger build, Awake waits for that one to end.
    BeginBuild();
    try {
        root = (*original.builder_)();
    } catch (const std::exception& e) {
        Log::Format(LogLevel::Error, "Exception while building template '{}': {}", original.path(), e.what());
        root = nullptr;
    }
    if (root) {
        // Parented with its local values kept, so the template's own offset now counts from the
        // parent. The world position and rotation come after this, and apply only when both are
        // given, so they hold whatever the parent's transform is.
        if (parent) root->transform_->SetParent(parent, false);
        if (position && rotation) root->transform_->SetPositionAndRotation(*position, *rotation);
    } else {
        Log::Format(LogLevel::Error, "Template '{}' built no object", original.path());
    }
    // Reached after a failed build as well, so the depth stays balanced and later behaviours are
    // not held back.
    EndBuild();
    return root;
}

// ---- search ---------------------------------------------------------------------------------------------

std::vector<Scene*> World::SearchOrder() const {
    // Loaded scenes come before the kept one, so on equal names an object of a loaded scene is
    // found first.
    std::vector<Scene*> order;
    order.reserve(scenes_.size() + 1);
    for (auto& scene : scenes_) order.push_back(scene.get());
    if (keepScene_) order.push_back(keepScene_.get());
    return order;
}

GameObject* World::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    // "/a/b/c" gives first "a" and rest "b/c", and the slash in front limits the first name to
    // root objects. Without it, "a/b" may start at an object of any depth. A lone "a" leaves rest
    // empty, and the object itself is the result.
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
    for (Scene* scene : SearchOrder()) {
        for (const auto& owned : scene->objects_) {
            GameObject* object = owned.get();
            if (!object || object->destroying_ || !object->activeInHierarchy_ || object->name_ != first)
                continue;
            if (fromRoot && object->transform_->parent_) continue;
            if (rest.empty()) return object;
            Transform* found = object->transform_->Find(rest);
            // Transform::Find also returns inactive children, so the result is tested again. If it
            // fails, the search goes on with the next object named first.
            if (found && found->gameObject_->activeInHierarchy_) return found->gameObject_;
        }
    }
    return nullptr;
}

// Returns the first match in the order of scenes, objects and components. The activity test
// concerns the object only, so a disabled behaviour on an active object is found as well.
Component* World::FindComponent(bool includeInactive, bool (*match)(Component*)) const {
    for (Scene* scene : SearchOrder())
        for (const auto& owned : scene->objects_) {
            GameObject* object = owned.get();
            if (!object || object->destroying_ || (!includeInactive && !object->activeInHierarchy_)) continue;
            for (const auto& component : object->components_)
                if (!component->destroying_ && match(component.get())) return component.get();
        }
    return nullptr;
}

// Matches are appended to out, and what it already holds is kept.
void World::CollectComponents(bool includeInactive, bool (*match)(Component*),
                              std::vector<Component*>& out) const {
    for (Scene* scene : SearchOrder())
        for (const auto& owned : scene->objects_) {
            GameObject* object = owned.get();
            if (!object || object->destroying_ || (!includeInactive && !object->activeInHierarchy_)) continue;
            for (const auto& component : object->components_)
                if (!component->destroying_ && match(component.get())) out.push_back(component.get());
        }
}

}  // namespace eng
