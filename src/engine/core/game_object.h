#pragma once
// Scene objects: a name, a tag, a layer (0-31), an active flag, a transform and components.
// Objects are owned by their scene; keep eng::Ref<GameObject> (or a Ref to a component) to refer to one.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    static constexpr const char* kDefaultName = "New Game Object";
    static constexpr const char* kUntagged = "Untagged";

    // A new active object in the active scene, under `parent` when given (local position, rotation and scale
    // left at zero, identity and one).
    static GameObject* Create(std::string name = kDefaultName, Transform* parent = nullptr);
    // The same with a transform of another kind (for example a rect transform of the interface).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
    }

    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Outside 0-31 the call is refused and logged.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable down the tree for every behaviour whose state changes.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        if constexpr (std::is_base_of_v<Behaviour, T>)
            raw->Behaviour::phases_ = Behaviour::DeclaredPhases<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        return found;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return existing;
        return AddComponent<T>();
    }
    // This object, then its ancestors. Objects inactive in the hierarchy are skipped unless asked for.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parentObject()) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (T* match = go->GetComponent<T>()) return match;
        }
        return nullptr;
    }
    // This object and its descendants, depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        Component* found =
            FindInHierarchy(includeInactive, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        return found ? dynamic_cast<T*>(found) : nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        for (GameObject* go : Hierarchy(includeInactive))
            for (const auto& component : go->components_)
                if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        return found;
    }

    std::size_t componentCount() const { return components_.size(); }
    Component* componentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // The first object active in the hierarchy with this name, over the loaded scenes. A path "a/b" finds b
    // under an active a; "/a/b" starts from a root object.
    static GameObject* Find(std::string_view nameOrPath);

    // This object and its descendants, depth first in child order.
    std::vector<GameObject*> Hierarchy(bool includeInactive) const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateWithTransform(std::string name, Transform* parent,
                                           std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    GameObject* parentObject() const;
    Component* FindInHierarchy(bool includeInactive, bool (*match)(Component*)) const;

    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // the transform first
    Scene* scene_ = nullptr;
    std::size_t sceneIndex_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace eng
