#pragma once
// An older event framework of the Head Factory: the hub ActionCenter registers the scene's ActionBase
// components and raises the static event slots of GameEvent, at once or after a delay. AppMain starts it
// where a scene holds one; GameCache keeps a few static values.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Sprite;
}

class ActionBase : public BaseBehavior {
public:
    virtual void Init() = 0;
    virtual void RegisterAction() = 0;
    virtual void RemoveAction() = 0;
};

// One event slot: listeners keyed by the object that added them. A listener whose object is gone is dropped
// rather than called, so a scene that ends without unsubscribing leaves nothing dangling.
template <typename... Args>
class EventSlot {
public:
    void Add(eng::Object* owner, std::function<void(Args...)> listener) {
        if (listener) listeners_.push_back({eng::Ref<eng::Object>(owner), std::move(listener)});
    }
    // Every listener the owner added.
    void Remove(eng::Object* owner) {
        const eng::Ref<eng::Object> key(owner);
        std::erase_if(listeners_, [&](const Entry& e) { return e.owner == key; });
    }
    bool HasListeners() const {
        for (const Entry& e : listeners_)
            if (e.owner) return true;
        return false;
    }
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
        // A copy: listeners may subscribe or unsubscribe while it runs.
        const std::vector<Entry> current = listeners_;
        for (const Entry& e : current)
            if (e.owner) e.listener(args...);
    }
    void Clear() { listeners_.clear(); }

private:
    struct Entry {
        eng::Ref<eng::Object> owner;
        std::function<void(Args...)> listener;
    };
    std::vector<Entry> listeners_;
};

struct GameEvent {
    static inline EventSlot<> StartCameraControl;
    static inline EventSlot<> StopCameraControl;
    static inline EventSlot<SceneType> SwitchScene;
    static inline EventSlot<eng::Vector3> SwitchView;
    static inline EventSlot<PageType> OpenPage;
    static inline EventSlot<PageType> ClosePage;
    static inline EventSlot<> RefreshPage;
    // A station's progress for the handbook's conditions (unlock type, level, parameter); the handbook
    // screen, a higher floor, tests its conditions on it.
    static inline EventSlot<std::string, int, int> HandBookConditions;
    // The order screen's open button shows (a packing building is unlocked); the order screen, a higher
    // floor, follows it.
    static inline EventSlot<bool> OrderOpenButton;
    // A player upgrade changed how many order carts run; the order screen's fixed-order card re-reads
    // whether it is unlocked and how often it counts.
    static inline EventSlot<> FixedOrderUnlockStatus;

    // Every slot empty again (tests, start-up).
    static void Reset();
};

class ActionCenter : public BaseBehavior {
public:
    static constexpr const char* kObjectName = "ActionCenter";

    static inline eng::Ref<ActionCenter> _instance;
    std::vector<eng::Ref<ActionBase>> actionList;

    // The remembered hub, else the one on the object "ActionCenter" (added when missing), else a new one.
    static ActionCenter* Instance();

    // Registers every ActionBase of the loaded scenes, inactive ones included.
    void Init();
    void AddAction(ActionBase* action);
    // Leaves its listeners subscribed.
    void RemoveAction(ActionBase* action);

    template <typename... Args>
    void DoAction(EventSlot<Args...>& slot, Args... args) {
        if (slot.HasListeners()) slot.Invoke(args...);
    }
    template <typename... Args>
    void DoActionDelay(EventSlot<Args...>& slot, float delay, Args... args) {
        DoActionDelay([&slot, args...] { slot.Invoke(args...); }, delay);
    }
    // Runs the action after `delay` seconds of scaled time, in a routine of the hub.
    void DoActionDelay(std::function<void()> action, float delay);

    void OnDestroy() override;

private:
    eng::Routine RunAfter(std::function<void()> action, float delay);
};

class AppMain : public BaseBehavior {
public:
    void Awake() override;
    // Raises SwitchScene with Main.
    void StartScene();
};

struct GameCache {
    static inline SceneType currentScene = SceneType::Null;
    static inline std::map<std::string, const eng::Sprite*> iconDic;

    // Fills iconDic with the sprites of the resource folder "icons" by name (a later one of a name wins).
    static void Init();
    static void Reset();
};
