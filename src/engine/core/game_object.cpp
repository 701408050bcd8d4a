#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/routine/scheduler.h"

namespace eng {
namespace {

World* CurrentWorld() {
    Engine* engine = Engine::Current();
    return engine ? &engine->world() : nullptr;
}

}  // namespace

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
    if (!transform) transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent,
                                            std::unique_ptr<Transform> transform) {
    World* world = CurrentWorld();
    if (!world) {
        Log::Format(LogLevel::Error, "Object '{}' not made: no engine is running", name);
        return nullptr;
    }
    return world->CreateObject(std::move(name), parent, std::move(transform));
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Format(LogLevel::Error, "Object '{}': layer {} is outside 0-31", name_, layer);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (World* world = CurrentWorld())
        world->SetActive(this, active);
    else
        activeSelf_ = active;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (World* world = CurrentWorld()) {
        world->Attach(this, std::move(component));
    } else {
        component->gameObject_ = this;
        components_.push_back(std::move(component));
    }
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::Hierarchy(bool includeInactive) const {
    std::vector<GameObject*> out;
    std::vector<const Transform*> stack{transform_};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy_) continue;
        out.push_back(go);
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

Component* GameObject::FindInHierarchy(bool includeInactive, bool (*match)(Component*)) const {
    for (GameObject* go : Hierarchy(includeInactive))
        for (const auto& component : go->components_)
            if (match(component.get())) return component.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* world = CurrentWorld();
    return world ? world->Find(nameOrPath) : nullptr;
}

// ---- Component ------------------------------------------------------------------------------------------

namespace {
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}
}  // namespace

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : EmptyName();
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
    return gameObject_ ? gameObject_->tag() : EmptyName();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

// ---- Behaviour ------------------------------------------------------------------------------------------

Behaviour::~Behaviour() {
    // Normally the world has already let go; this covers a behaviour freed some other way.
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (firstRoutine_) engine->routines().StopAll(this);
    if (registered_) engine->world().Forget(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (World* world = CurrentWorld())
        world->SetEnabled(this, enabled);
    else
        enabled_ = enabled;
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return StartCoroutine(std::string(), std::move(routine));
}

Coroutine Behaviour::StartCoroutine(std::string name, Routine routine) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Routine not started: no engine is running");
        return {};
    }
    return engine->routines().Start(this, std::move(name), std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (Engine* engine = Engine::Current()) engine->routines().Stop(routine);
}

void Behaviour::StopCoroutine(std::string_view name) {
    if (Engine* engine = Engine::Current()) engine->routines().StopNamed(this, name);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* engine = Engine::Current()) engine->routines().StopAll(this);
}

}  // namespace eng
