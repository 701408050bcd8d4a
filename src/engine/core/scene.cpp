/*
 * Stores the objects a scene owns and passes the free scene and template functions on to the
 * current engine's world. Each object records its index in the scene's list; Release leaves a null
 * behind so the other indexes stay valid, and Compact closes the gaps later. Calls that register,
 * load, keep or instantiate log an error when no engine is running, while the queries quietly give
 * an empty answer.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

World* CurrentWorld(const char* what) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Format(LogLevel::Error, "{}: no engine is running", what);
        return nullptr;
    }
    return &engine->world();
}

}  // namespace

// ---- Scene ----------------------------------------------------------------------------------------------

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

// Defined here because destroying the object list needs the complete GameObject type, which the
// header only declares.
Scene::~Scene() = default;

std::size_t Scene::objectCount() const {
    return objects_.size() - holes_;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    // Taken before the push, so it is the index the object is about to get.
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    std::size_t index = object->sceneIndex_;
    // An object that was already released finds null in its old place and fails this test, so
    // holes_ is never counted twice for it.
    if (index >= objects_.size() || objects_[index].get() != object) return nullptr;
    ++holes_;
    object->scene_ = nullptr;
    // Moving out leaves the null that holes_ has just counted, and the caller becomes the owner.
    // The array keeps its length, so a loop by index over it is not disturbed.
    return std::move(objects_[index]);
}

void Scene::Compact() {
    if (holes_ == 0) return;
    // Creation order is kept, but later objects move down: {A, null, C} becomes {A, C} and C's
    // index goes from 2 to 1. An index held by a running loop is wrong after this.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return !object; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
    holes_ = 0;
}

// ---- AsyncOperation -------------------------------------------------------------------------------------

float AsyncOperation::progress() const {
    return state_ ? state_->progress : 0.0f;
}
bool AsyncOperation::isDone() const {
    return state_ && state_->done;
}
bool AsyncOperation::allowSceneActivation() const {
    return state_ && state_->allowActivation;
}
void AsyncOperation::SetAllowSceneActivation(bool allow) {
    // Copies of an operation share one State, so a change made through one copy is seen by all of
    // them.
    if (state_) state_->allowActivation = allow;
}

// ---- SceneManager ---------------------------------------------------------------------------------------

void SceneManager::Register(std::string name, SceneBuilder builder) {
    if (World* world = CurrentWorld("SceneManager::Register"))
        world->RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    Engine* engine = Engine::Current();
    return engine && engine->world().IsSceneRegistered(name);
}

bool SceneManager::LoadScene(std::string_view name) {
    World* world = CurrentWorld("SceneManager::LoadScene");
    return world && world->LoadScene(name);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    World* world = CurrentWorld("SceneManager::LoadSceneAsync");
    return world ? world->LoadSceneAsync(name) : AsyncOperation();
}

Scene* SceneManager::GetActiveScene() {
    Engine* engine = Engine::Current();
    return engine ? engine->world().activeScene() : nullptr;
}

std::size_t SceneManager::sceneCount() {
    Engine* engine = Engine::Current();
    return engine ? engine->world().sceneCount() : 0;
}

Scene* SceneManager::GetSceneAt(std::size_t index) {
    Engine* engine = Engine::Current();
    return engine ? engine->world().sceneAt(index) : nullptr;
}

void KeepAcrossLoads(GameObject* object) {
    if (World* world = CurrentWorld("KeepAcrossLoads")) world->KeepAcrossLoads(object);
}

// ---- templates ------------------------------------------------------------------------------------------

void Templates::Register(std::string path, TemplateBuilder builder) {
    if (World* world = CurrentWorld("Templates::Register"))
        world->RegisterTemplate(std::move(path), std::move(builder));
}

bool Templates::IsRegistered(std::string_view path) {
    Engine* engine = Engine::Current();
    return engine && engine->world().IsTemplateRegistered(path);
}

Template Templates::Find(std::string_view path) {
    Engine* engine = Engine::Current();
    return engine ? engine->world().FindTemplate(path) : Template();
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    World* world = CurrentWorld("Instantiate");
    // The two nulls say that no world pose was given, as opposed to a pose at the origin.
    return world ? world->Instantiate(original, parent, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
    World* world = CurrentWorld("Instantiate");
    // These pointers refer to this function's own parameters and are valid only until it returns.
    return world ? world->Instantiate(original, parent, &position, &rotation) : nullptr;
}

}  // namespace eng
