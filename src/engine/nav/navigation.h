#pragma once
// The per-engine navigation system: one baked mesh per scene with ground pieces (nav_ground.h), and the
// agents and path movers it moves in the navigation phase of every frame (after the animators, before
// LateUpdate). A scene without ground has no mesh; its agents then move straight to their goals.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_types.h"

namespace eng {

class GameObject;
class NavMeshAgent;
class NavSource;
class PathMover;
class Scene;

class NavigationSystem {
public:
    NavigationSystem() = default;
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The engine's system, registered with its frame on first use.
    static NavigationSystem& Of(Engine& engine);
    // The current engine's system when it has one.
    static NavigationSystem* Current();

    // Agent size and voxel settings of every bake; changing them re-bakes every mesh.
    const NavBuildSettings& buildSettings() const { return settings_; }
    void SetBuildSettings(const NavBuildSettings& settings);

    // The scene's mesh, baked first when its ground changed. Null when the scene has no ground or its bake
    // failed (the failure is logged once per bake).
    const NavMesh* MeshOf(const Scene* scene);
    // The mesh an object's agent uses: its scene's, else the active scene's.
    const NavMesh* MeshFor(const GameObject* object);
    // Bakes the scene's mesh again at its next use (after ground pieces were moved, say).
    void Rebuild(const Scene* scene);
    // Bumped by every bake, so agents know to plan again.
    std::uint64_t meshGeneration(const Scene* scene) const;

    // The navigation phase: agents, then path movers, in the order they were enabled.
    void Step();

private:
    friend class NavSource;
    friend class NavMeshAgent;
    friend class PathMover;

    struct SceneMesh {
        const Scene* scene = nullptr;
        int handle = 0;
        std::vector<NavSource*> sources;
        std::unique_ptr<NavMesh> mesh;
        std::uint64_t generation = 0;
        bool dirty = true;
    };

    SceneMesh* Entry(const Scene* scene);
    void AddSource(NavSource* source);
    void RemoveSource(NavSource* source);
    void SourceChanged(const NavSource* source);
    void Bake(SceneMesh& entry);

    template <typename T>
    static void AddTo(std::vector<T*>& list, T* item);
    template <typename T>
    static void RemoveFrom(std::vector<T*>& list, T* item, bool stepping);
    template <typename T>
    static void Compact(std::vector<T*>& list);

    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    void AddMover(PathMover* mover);
    void RemoveMover(PathMover* mover);

    Engine* engine_ = nullptr;
    SystemId navigationSystem_ = 0;
    NavBuildSettings settings_;
    std::vector<SceneMesh> meshes_;
    // Null where one left during a step; compacted after it.
    std::vector<NavMeshAgent*> agents_;
    std::vector<PathMover*> movers_;
    bool stepping_ = false;
};

namespace Navigation {

// Over the active scene's mesh (none: no path, no hit).
NavPath CalculatePath(Vector3 from, Vector3 to, std::uint32_t areaMask = NavArea::kAllAreas);
NavMeshHit SamplePosition(Vector3 point, float maxDistance, std::uint32_t areaMask = NavArea::kAllAreas);
// The active scene's mesh, or null.
const NavMesh* ActiveMesh();
void Rebuild();

}  // namespace Navigation

}  // namespace eng
