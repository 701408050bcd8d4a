#pragma once
// Physics queries over the collider components, and the per-engine system that keeps the physics world in
// step with them and calls the trigger callbacks.
//
//   eng::RaycastHit hit;
//   if (eng::Physics::Raycast(camera->ScreenPointToRay(tap), hit, 500.0f, 1u << eng::LayerMask::kExhibition))
//       if (hit.gameObject->CompareTag("BuildingArea")) ...
//
// Triggers hit by rays like any collider. Layer masks are bit masks over the 32 layers (an int -1 is all).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace eng {

class Behaviour;
class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

namespace Physics {

// The nearest collider on the mask that the ray enters within maxDistance. False (hit left as it was) when
// there is none, when the direction is zero or a number is not finite, or when no engine runs.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
             std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
// Every collider the ray enters, nearest first (equal distances: the older collider first).
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                   std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
// Colliders on the mask touching the box (half extents, turned by orientation) or the sphere, oldest first.
std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                  Quaternion orientation = Quaternion::identity,
                                  std::uint32_t layerMask = LayerMask::kAllLayers);
std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                     std::uint32_t layerMask = LayerMask::kAllLayers);
// Brings every collider up to its transform and layer now (the fixed step does this by itself).
void SyncTransforms();
// Changes whenever an overlap or ray query on the mask's layers could answer differently (0 without a
// physics world): a caller that asks the same question every frame keeps its answer while it stays.
std::uint64_t LayersRevision(std::uint32_t layerMask);

}  // namespace Physics

// One per engine (engine.Service), made when the first collider wakes.
class PhysicsSystem {
public:
    PhysicsSystem() = default;
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The engine's system, registered with its frame on first use.
    static PhysicsSystem& Of(Engine& engine);
    // The current engine's system when it has one (queries do not make one).
    static PhysicsSystem* Current();

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }
    // The collider component of a world id, null when unknown.
    Collider* Find(ColliderId id) const;
    std::size_t colliderCount() const { return colliders_.size(); }

    // Every collider whose transform or layer changed since it was last synced.
    void SyncTransforms();
    // Runs once per fixed step: sync, then the trigger pass and its callbacks.
    void FixedStep();

    RaycastHit MakeHit(const ColliderHit& hit) const;

private:
    friend class Collider;

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    // Drops a collider that is going away without its callbacks (freed in a teardown): no calls are made.
    void Forget(Collider* collider);
    void SetEnabled(Collider* collider, bool enabled);
    void Sync(Collider* collider);
    void Dispatch(const std::vector<TriggerPair>& pairs, void (Behaviour::*callback)(Collider*),
                  const char* name);
    void Deliver(Collider* receiver, Collider* other, void (Behaviour::*callback)(Collider*),
                 const char* name);

    Engine* engine_ = nullptr;
    SystemId fixedSystem_ = 0;
    PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::unordered_map<ColliderId, Collider*> byId_;
};

}  // namespace eng
