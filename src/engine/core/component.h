#pragma once
// Components and behaviours.
//
// The lifecycle, as the engine runs it (see also engine.h for the frame):
//   Awake      once, when the component is on an object that is active in the hierarchy: at AddComponent,
//              or at the object's first activation. Inside a build (a scene builder, a template builder,
//              BuildScope) it waits until the build ends, so builders can fill fields first and every object
//              of the build exists when the first Awake runs.
//   OnEnable   after Awake, and whenever the behaviour becomes enabled and active again.
//   Start      once, before the behaviour's first FixedUpdate/Update/LateUpdate; a behaviour enabled during a
//              frame's Update starts at the beginning of the next frame.
//   FixedUpdate, Update, LateUpdate   while active and enabled, in execution order (creation order unless a
//              type has an explicit order, see SetExecutionOrder).
//   OnDisable  when disabled, deactivated (itself or an ancestor) or destroyed while enabled. Every routine
//              of the behaviour stops with it (also when its object is deactivated while it is disabled).
//   OnDestroy  when destroyed (end of frame, or its scene unloading) if it had been awoken.
//   OnApplicationPause/Focus/Quit   to every awoken behaviour whose object is active in the hierarchy.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace eng {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // A Behaviour, told without a cast (hot loops over an object's components ask).
    bool isBehaviour() const { return isBehaviour_; }

    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;

    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy (OnEnable has run, OnDisable has not).
    bool isActiveAndEnabled() const { return enabledCalled_; }

    // Runs the routine at once up to its first wait. Refused (logged, empty handle) when the object is not
    // active in the hierarchy or the behaviour is being destroyed.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(Coroutine routine);
    // Every routine started under this name on this behaviour.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // Trigger contacts with another collider (engine/physics): after the fixed step in which the contact
    // began, after every later step while it lasts, and once when it ends, also by a collider being disabled
    // or destroyed. Both objects' behaviours are called, each with the other object's collider.
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }

    // The frame phases a behaviour's class declares (FixedUpdate, Update, LateUpdate, as bits). The world
    // skips the others: most behaviours have no per-frame work, and a call to an empty phase costs as much
    // as a cheap one. AddComponent<T> finds them from T; other ways of adding call every phase.
    enum Phase : std::uint8_t { kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4, kAllPhases = 7 };
    template <typename T>
    static constexpr std::uint8_t DeclaredPhases() {
        using Empty = void (Behaviour::*)();
        std::uint8_t phases = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Empty>) phases |= kFixedPhase;
        if constexpr (!std::is_same_v<decltype(&T::Update), Empty>) phases |= kUpdatePhase;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Empty>) phases |= kLatePhase;
        return phases;
    }

protected:
    Behaviour() { isBehaviour_ = true; }

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    std::uint8_t phases_ = kAllPhases;

    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t listIndex_ = kNotListed;  // place in the world's behaviour list
    bool registered_ = false;

    std::uint64_t sequence_ = 0;  // creation order
    int executionOrder_ = 0;
    std::uint32_t firstRoutine_ = 0;  // head of this behaviour's routine list in the scheduler (0: none)
    bool enabled_ = true;
    bool awoken_ = false;
    bool awakeQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    bool started_ = false;
    bool destroyCalled_ = false;
};

}  // namespace eng

// Component's member templates are defined beside GameObject's (they need the complete class); included here
// so that every unit that calls them also sees their definitions.
#include "engine/core/game_object.h"  // IWYU pragma: export
