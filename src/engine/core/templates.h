#pragma once
// Object templates: builder functions registered under a resource path ("UI/FlyMoney"). Instantiating a
// template runs its builder, which makes the objects in the active scene and returns the root. Live objects
// are never cloned.
//
//   eng::Templates::Register("UI/FlyMoney", [] {
//       auto* go = eng::GameObject::Create("FlyMoney");
//       go->AddComponent<FlyMoney>()->speed = 3.0f;
//       return go;
//   });
//   eng::GameObject* copy = eng::Instantiate(eng::Templates::Find("UI/FlyMoney"), parentTransform);
//
// The new objects' Awake/OnEnable run when the builder has returned and the root has been placed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

class GameObject;
class Transform;

using TemplateBuilder = std::function<GameObject*()>;

// A registered template (or none). Cheap to copy; stays usable after the registry changes.
class Template {
public:
    Template() = default;
    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& path() const { return path_; }

private:
    friend class World;
    Template(std::string path, std::shared_ptr<const TemplateBuilder> builder)
        : path_(std::move(path)), builder_(std::move(builder)) {}
    std::string path_;
    std::shared_ptr<const TemplateBuilder> builder_;
};

namespace Templates {

// Registering a path again replaces its builder.
void Register(std::string path, TemplateBuilder builder);
bool IsRegistered(std::string_view path);
// An empty template when the path is not registered (not logged: callers decide).
Template Find(std::string_view path);

}  // namespace Templates

// Null (logged) for an empty template or when the builder returns no object. Under a parent the root keeps
// the local position, rotation and scale the builder gave it.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// Placed at a world position and rotation.
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace eng
