/*
 * Keeps one baked mesh per scene and moves agents and path movers each frame. Ground sources
 * register under their scene and only mark its entry dirty; the bake runs when MeshOf, MeshFor or
 * Step next needs that mesh, so several changes cost one bake. Step hands agents their mesh and
 * its generation, then runs the movers. Meshes are given out as raw pointers owned by the entry,
 * so they last only until its next bake or until its last source leaves.
 */
#include "engine/nav/navigation.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/nav/nav_ground.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/path_mover.h"
#include "engine/platform/log.h"

namespace eng {

// Each item stores its own index in the list, which lets RemoveFrom find it without a search.
template <typename T>
void NavigationSystem::AddTo(std::vector<T*>& list, T* item) {
    item->slot_ = list.size();
    list.push_back(item);
}

// Leaves a hole while a step walks the list (compacted afterwards), else swaps the last one in.
template <typename T>
void NavigationSystem::RemoveFrom(std::vector<T*>& list, T* item, bool stepping) {
    std::size_t slot = item->slot_;
    // Ignores an item that is not in the list, whose slot is out of range or belongs to another.
    if (slot >= list.size() || list[slot] != item) return;
    if (stepping) {
        // Step walks by index up to a count taken beforehand, so the list must neither shrink nor
        // shift under it.
        list[slot] = nullptr;
        return;
    }
    // [A, B, C] without A becomes [C, B], and C's slot changes from 2 to 0.
    list[slot] = list.back();
    list[slot]->slot_ = slot;
    list.pop_back();
}

// Closing the holes shifts later items forward, so every slot is written again.
template <typename T>
void NavigationSystem::Compact(std::vector<T*>& list) {
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->slot_ = i;
}

NavigationSystem::~NavigationSystem() {
    // The scenes, and with them every piece, agent and mover, are gone before the engine's services.
    if (engine_ && navigationSystem_) engine_->RemoveSystem(navigationSystem_);
}

NavigationSystem& NavigationSystem::Of(Engine& engine) {
    NavigationSystem& system = engine.Service<NavigationSystem>();
    if (!system.engine_) {
        // Setting the engine pointer marks the system as registered, so Step is added to the frame
        // once only.
        system.engine_ = &engine;
        system.navigationSystem_ = engine.AddSystem(FramePhase::Navigation, [&system] { system.Step(); });
    }
    return system;
}

NavigationSystem* NavigationSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindService<NavigationSystem>() : nullptr;
}

void NavigationSystem::SetBuildSettings(const NavBuildSettings& settings) {
    settings_ = settings;
    // Nothing is baked here; each mesh is rebuilt at its next use.
    for (auto& entry : meshes_) entry.dirty = true;
}

// ---- meshes -----------------------------------------------------------------------------------------------

NavigationSystem::SceneMesh* NavigationSystem::Entry(const Scene* scene) {
    if (!scene) return nullptr;
    // The handle is compared too, so a scene that reuses an earlier one's address but has another
    // handle does not get its entry.
    for (auto& entry : meshes_)
        if (entry.scene == scene && entry.handle == scene->handle()) return &entry;
    return nullptr;
}

void NavigationSystem::AddSource(NavSource* source) {
    GameObject* object = source->gameObject();
    // Without a scene the source stays unregistered and its system_ is left as it was.
    if (!object || !object->scene()) return;
    const Scene* scene = object->scene();
    SceneMesh* entry = Entry(scene);
    if (!entry) {
        // Growing the vector can move the entries, so no SceneMesh pointer may be kept across this
        // call. The meshes themselves stay put behind their unique_ptr.
        meshes_.emplace_back();
        entry = &meshes_.back();
        entry->scene = scene;
        entry->handle = scene->handle();
    }
    entry->sources.push_back(source);
    entry->dirty = true;
    source->system_ = this;
    source->scene_ = scene;
}

void NavigationSystem::RemoveSource(NavSource* source) {
    for (auto it = meshes_.begin(); it != meshes_.end(); ++it) {
        // Looks under the scene recorded by AddSource, not the one the object is in now.
        if (it->scene != source->scene_) continue;
        auto found = std::find(it->sources.begin(), it->sources.end(), source);
        if (found == it->sources.end()) continue;
        it->sources.erase(found);
        it->dirty = true;
        // The scene's last piece took its mesh with it (a scene unloading, say).
        if (it->sources.empty()) meshes_.erase(it);
        // Erasing the entry invalidates the iterator, so the loop has to end here.
        break;
    }
    source->system_ = nullptr;
    source->scene_ = nullptr;
}

void NavigationSystem::SourceChanged(const NavSource* source) {
    for (auto& entry : meshes_)
        if (entry.scene == source->scene_) entry.dirty = true;
}

void NavigationSystem::Bake(SceneMesh& entry) {
    // Cleared before the result is known, so a failed bake is not retried and logged every frame;
    // it waits for the next change.
    entry.dirty = false;
    // Counts failed bakes as well, so agents also notice that their mesh has gone. A baked entry
    // is at 1 or more, which leaves 0 to mean no entry or not baked yet.
    ++entry.generation;
    NavMeshBuilder builder(settings_);
    for (const NavSource* source : entry.sources) source->AddTo(builder);
    entry.mesh = builder.Build();
    if (!entry.mesh)
        Log::Format(LogLevel::Error,
                    "Navigation: the mesh of scene '{}' did not bake; its agents move straight",
                    entry.scene->name());
}

const NavMesh* NavigationSystem::MeshOf(const Scene* scene) {
    SceneMesh* entry = Entry(scene);
    if (!entry) return nullptr;
    if (entry->dirty) Bake(*entry);
    return entry->mesh.get();
}

// The active scene stands in only when the object's scene has no entry. If that scene has ground
// but its bake failed, the result is null.
const NavMesh* NavigationSystem::MeshFor(const GameObject* object) {
    if (object)
        if (SceneMesh* entry = Entry(object->scene())) {
            if (entry->dirty) Bake(*entry);
            return entry->mesh.get();
        }
    return MeshOf(SceneManager::GetActiveScene());
}

void NavigationSystem::Rebuild(const Scene* scene) {
    if (SceneMesh* entry = Entry(scene)) entry->dirty = true;
}

std::uint64_t NavigationSystem::meshGeneration(const Scene* scene) const {
    for (const auto& entry : meshes_)
        if (entry.scene == scene && scene && entry.handle == scene->handle()) return entry.generation;
    return 0;
}

// ---- agents and movers ------------------------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent* agent) {
    AddTo(agents_, agent);
    agent->system_ = this;
}

void NavigationSystem::RemoveAgent(NavMeshAgent* agent) {
    RemoveFrom(agents_, agent, stepping_);
    agent->system_ = nullptr;
}

void NavigationSystem::AddMover(PathMover* mover) {
    AddTo(movers_, mover);
    mover->system_ = this;
}

void NavigationSystem::RemoveMover(PathMover* mover) {
    RemoveFrom(movers_, mover, stepping_);
    mover->system_ = nullptr;
}

void NavigationSystem::Step() {
    const float dt = Time::deltaTime();
    stepping_ = true;
    // Those enabled during the step wait for the next frame.
    const std::size_t agentCount = agents_.size();
    const Scene* lastScene = nullptr;
    const NavMesh* mesh = nullptr;
    std::uint64_t generation = 0;
    for (std::size_t i = 0; i < agentCount; ++i) {
        // Reads by index because an agent enabled during the loop can reallocate the vector.
        NavMeshAgent* agent = agents_[i];
        if (!agent) continue;
        // Neighbouring agents mostly share a scene: its mesh is looked up once for the run of them.
        const Scene* scene = agent->gameObject()->scene();
        // The first agent forces a lookup: its scene may be null, which would match the initial
        // lastScene and skip the fallback to the active scene.
        if (i == 0 || scene != lastScene) {
            SceneMesh* entry = Entry(scene);
            if (!entry) entry = Entry(SceneManager::GetActiveScene());
            if (entry && entry->dirty) Bake(*entry);
            mesh = entry ? entry->mesh.get() : nullptr;
            generation = entry ? entry->generation : 0;
            lastScene = scene;
        }
        agent->Step(dt, mesh, generation);
    }
    // Counted after the agents have run, so a mover enabled by an agent's step still moves in this
    // frame.
    const std::size_t moverCount = movers_.size();
    for (std::size_t i = 0; i < moverCount; ++i)
        if (PathMover* mover = movers_[i]) mover->Step(dt);
    stepping_ = false;
    // Only now can the holes go, since both loops relied on fixed positions.
    Compact(agents_);
    Compact(movers_);
}

// ---- facade -----------------------------------------------------------------------------------------------

namespace Navigation {

const NavMesh* ActiveMesh() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Can be slow: it creates the system on first use and bakes the mesh if it is dirty.
    return NavigationSystem::Of(*engine).MeshOf(SceneManager::GetActiveScene());
}

NavPath CalculatePath(Vector3 from, Vector3 to, std::uint32_t areaMask) {
    const NavMesh* mesh = ActiveMesh();
    // Without a mesh the path has no corners and its status is Invalid.
    return mesh ? mesh->FindPath(from, to, areaMask) : NavPath{};
}

NavMeshHit SamplePosition(Vector3 point, float maxDistance, std::uint32_t areaMask) {
    const NavMesh* mesh = ActiveMesh();
    return mesh ? mesh->SamplePosition(point, maxDistance, areaMask) : NavMeshHit{};
}

void Rebuild() {
    if (Engine* engine = Engine::Current())
        NavigationSystem::Of(*engine).Rebuild(SceneManager::GetActiveScene());
}

}  // namespace Navigation

}  // namespace eng
