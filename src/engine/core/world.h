#pragma once
// The engine's object world: scenes and their objects, the behaviour lists and the lifecycle rules written
// in component.h, the destroy queue, scene loading and templates. Game code uses the facades instead
// (GameObject, SceneManager, Templates, Destroy, FindObjectOfType).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace eng {

class Engine;
class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

// The structure revision of the current engine's world (see World::structureRevision); nothing without one.
void TouchStructure();

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects and components.
    GameObject* CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(GameObject* object, std::unique_ptr<Component> component);
    void SetActive(GameObject* object, bool active);
    void SetEnabled(Behaviour* behaviour, bool enabled);
    // After the object's parent changed: its scene and its activity in the hierarchy follow the parent.
    void OnParentChanged(GameObject* object);
    void RequestDestroy(Object* object, double delay);
    void KeepAcrossLoads(GameObject* object);
    void SetExecutionOrder(const std::type_info& type, int order);
    void Forget(Behaviour* behaviour);

    // Builds defer Awake/OnEnable of what they make.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Frame steps.
    void MergeAdded();
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue();
    void ProcessSceneSwitch();
    void Compact();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Destroys every scene (with OnDisable/OnDestroy); the engine does this before it goes.
    void TearDown();

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsSceneRegistered(std::string_view name) const;
    bool LoadScene(std::string_view name);
    AsyncOperation LoadSceneAsync(std::string_view name);
    Scene* activeScene() const;
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene* sceneAt(std::size_t index) const {
        return index < scenes_.size() ? scenes_[index].get() : nullptr;
    }
    Scene* keepScene() const { return keepScene_.get(); }

    // Templates.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool IsTemplateRegistered(std::string_view path) const;
    Template FindTemplate(std::string_view path) const;
    GameObject* Instantiate(const Template& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation);

    // Search over the loaded scenes, then the keep-across-loads scene; creation order.
    GameObject* Find(std::string_view nameOrPath) const;
    Component* FindComponent(bool includeInactive, bool (*match)(Component*)) const;
    void CollectComponents(bool includeInactive, bool (*match)(Component*),
                           std::vector<Component*>& out) const;

    std::size_t behaviourCount() const;
    int callbackDepth() const { return callbackDepth_; }

    // Counts the changes that walks of the object tree made every frame depend on: objects made,
    // destroyed, moved in the tree or (de)activated, components added, removed, enabled or disabled, and
    // the few interface settings such a walk reads. A walk that saw the same count last time may skip.
    std::uint64_t structureRevision() const { return structureRevision_; }
    void TouchStructure() { ++structureRevision_; }

private:
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation::State> operation;
        SceneBuilder builder;
    };

    struct RunsBefore;
    void Sync(Behaviour* behaviour);
    void RefreshHierarchy(GameObject* root);
    void RunTeardownCallbacks(const std::vector<GameObject*>& objects);
    void CollectFlips(GameObject* object, bool parentActive);
    void DestroyNow(Object* object);
    void DestroyTree(GameObject* root);
    void DestroyComponent(Component* component);
    void FreeObject(GameObject* object);
    void Unregister(Component* component);
    void UnloadScene(Scene& scene);
    void MoveTree(GameObject* root, Scene& target);
    void Activate(PendingLoad& load);
    void RunPhase(void (Behaviour::*callback)(), const std::vector<std::uint32_t>& list, const char* name);
    template <typename F>
    void Broadcast(F&& call, const char* name);
    void Invoke(Behaviour* behaviour, void (Behaviour::*callback)(), const char* name);
    template <typename F>
    void Guarded(Behaviour* behaviour, const char* name, F&& call);
    int OrderOf(const std::type_info& type) const;
    bool SceneSwitchAllowedNow() const;
    std::vector<Scene*> SearchOrder() const;

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepScene_;
    int nextSceneHandle_ = 0;

    std::vector<Behaviour*> behaviours_;  // by (execution order, creation); null where one was freed
    // For each phase (fixed, update, late), the places in behaviours_ of those that run it, ascending: most
    // behaviours run no phase at all, so a phase visits only its own.
    std::vector<std::uint32_t> phaseLists_[3];
    std::vector<Behaviour*> added_;  // since the last merge
    std::vector<Behaviour*> mergeScratch_;
    std::size_t holes_ = 0;
    bool resort_ = false;
    std::uint64_t nextSequence_ = 1;
    std::unordered_map<std::type_index, int> executionOrder_;

    std::vector<Ref<Behaviour>> pendingAwake_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Behaviour*> startBatch_;
    std::vector<GameObject*> flips_;  // scratch stack of RefreshHierarchy
    int buildDepth_ = 0;
    int callbackDepth_ = 0;
    std::uint64_t structureRevision_ = 1;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyBatch_;
    std::vector<DelayedDestroy> delayedDestroy_;

    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::deque<PendingLoad> loads_;
    bool switching_ = false;

    std::map<std::string, std::shared_ptr<const TemplateBuilder>, std::less<>> templates_;
};

}  // namespace eng
