#pragma once
// The four singleton bases. Which one a class takes decides whether its instance may be made on demand,
// whether an inactive object counts, and what a made object is called.
//
// The scene bases keep their instance as a handle, so an instance destroyed with its scene reads as absent
// and the next Instance() finds or makes one in the new scene.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace singleton_detail {

// Alive: made and its destruction not begun.
template <typename T>
T* Live(const eng::Ref<T>& ref) {
    T* object = ref.get();
    return object && object->alive() ? object : nullptr;
}

}  // namespace singleton_detail

// Placed by the level and only ever found (inactive objects included); null in a scene without one.
template <typename T>
class SingletonMono : public BaseBehavior {
public:
    static T* Instance() {
        if (T* live = singleton_detail::Live(instance)) return live;
        // Asked every frame in scenes without one (an optional screen): the search is repeated only once
        // another T was made, or in another engine.
        const eng::Engine* engine = eng::Engine::Current();
        if (missed_.engine == engine && missed_.made == made_ && engine) return nullptr;
        instance = eng::FindObjectOfType<T>(true);
        if (!instance) missed_ = {engine, made_};
        return instance.get();
    }
    static bool IsInitialized() { return singleton_detail::Live(instance) != nullptr; }

protected:
    SingletonMono() { ++made_; }

    static inline eng::Ref<T> instance;

private:
    struct Miss {
        const eng::Engine* engine = nullptr;
        std::uint64_t made = 0;
    };
    static inline std::uint64_t made_ = 0;
    static inline Miss missed_;
};

// Found (inactive objects included) or, when the scene has none, made on an object named after the type.
template <typename T>
class SingletonAutoMono : public BaseBehavior {
public:
    static T* Instance() {
        if (T* live = singleton_detail::Live(instance)) return live;
        instance = eng::FindObjectOfType<T>(true);
        if (!instance) {
            eng::GameObject* go = eng::GameObject::Create();
            if (!go) return nullptr;  // no engine (logged by Create)
            T* made = go->AddComponent<T>();
            instance = made;
            go->SetName(eng::TypeName(typeid(*made)));
        }
        return instance.get();
    }
    static bool IsInitialized() { return singleton_detail::Live(instance) != nullptr; }

protected:
    static inline eng::Ref<T> instance;
};

// Found among active objects only, or made on "Singleton of" + the type name; Init runs on every instance
// taken up while none was stored.
template <typename T>
class SingleInstance : public eng::Behaviour {
public:
    static T* Instance() {
        if (T* live = singleton_detail::Live(instance)) return live;
        instance = eng::FindObjectOfType<T>(false);
        if (!instance) {
            eng::GameObject* go = eng::GameObject::Create("Singleton of" + eng::ShortTypeName(typeid(T)));
            if (!go) return nullptr;  // no engine (logged by Create)
            instance = go->AddComponent<T>();
        }
        T* found = instance.get();
        if (found) found->Init();
        return found;
    }

    virtual void Init() {}

protected:
    static inline eng::Ref<T> instance;
};

// A plain object made on first use and kept for the rest of the run.
template <typename T>
class Singleton {
public:
    static T* Instance() {
        if (!instance) instance.reset(new T());
        return instance.get();
    }
    static bool IsInitialized() { return instance != nullptr; }

protected:
    static inline std::unique_ptr<T> instance;
};
