#pragma once
// Scenes: named builders that fill a fresh scene with objects. Loading a scene replaces the loaded ones;
// objects kept across loads (KeepAcrossLoads) live in a scene of their own and survive.
//
//   eng::SceneManager::Register("PlayScene01", [](eng::Scene& scene) { ... build objects ... });
//   eng::SceneManager::LoadScene("PlayScene01");     // false (logged) when no such scene is registered
//
// A load asked for during a frame happens in the frame's scene-switch step (its last step); asked for
// between frames, it happens at once. The old scenes' behaviours get OnDisable and OnDestroy before the new
// scene is built; the new scene's Awake/OnEnable run after its builder returns, Start in the next frame.
//
// LoadSceneAsync: progress() is 0 until the next scene-switch step, then 0.9 ("loaded"); activation (the
// switch) happens at a later scene-switch step once allowSceneActivation is true; then progress() is 1 and
// isDone() is true. A held load makes later loads wait behind it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class World;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // Order of loading since the engine started (the keep-across-loads scene is -1).
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
    // Every object of the scene, in creation order.
    std::size_t objectCount() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;

    Scene(std::string name, int handle);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Compact();

    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  // null where an object left; compacted later
    std::size_t holes_ = 0;
    std::vector<GameObject*> roots_;  // root objects in sibling order
};

class AsyncOperation {
public:
    AsyncOperation() = default;
    // False when the load could not start (unknown scene).
    explicit operator bool() const { return static_cast<bool>(state_); }

    float progress() const;
    bool isDone() const;
    bool allowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);

    struct State {
        std::string sceneName;
        float progress = 0.0f;
        bool done = false;
        bool allowActivation = true;
        bool async = true;
    };
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

using SceneBuilder = std::function<void(Scene&)>;

namespace SceneManager {

// Registering a name again replaces its builder.
void Register(std::string name, SceneBuilder builder);
bool IsRegistered(std::string_view name);
bool LoadScene(std::string_view name);
AsyncOperation LoadSceneAsync(std::string_view name);
// The scene new objects go to (the last one loaded).
Scene* GetActiveScene();
std::size_t sceneCount();
Scene* GetSceneAt(std::size_t index);

}  // namespace SceneManager

// Keeps the object's root (and everything under it) across scene loads.
void KeepAcrossLoads(GameObject* object);

}  // namespace eng
