/*
 * Ties collider components to the physics world and turns the world's answers, which are ids, back
 * into components. Colliders register with PhysicsSystem, which lists them in colliders_ and maps
 * their ids in byId_. At a fixed step, moved transforms and changed layers go to the world first,
 * then the trigger pass runs and its pairs are dispatched to the behaviours on both objects. The
 * Physics functions look up the current engine's system, ask the world as it was last synced and
 * map the ids they get through byId_.
 */
#include "engine/physics/physics.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// A matrix holding NaN still equals itself here, which a float compare would deny, so it is not
// sent again at every step.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    // Exact: any change at all must reach the world, and a bit compare is cheaper than sixteen float ones.
    return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0;
}

}  // namespace

PhysicsSystem::~PhysicsSystem() {
    // The scenes, and with them every collider, are gone before the engine's services.
    if (engine_ && fixedSystem_) engine_->RemoveSystem(fixedSystem_);
}

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
    PhysicsSystem& system = engine.Service<PhysicsSystem>();
    // A null engine_ marks the first use, so the fixed step is hooked up once however often
    // colliders ask for the system.
    if (!system.engine_) {
        system.engine_ = &engine;
        system.fixedSystem_ = engine.AddSystem(FramePhase::FixedStep, [&system] { system.FixedStep(); });
    }
    return system;
}

PhysicsSystem* PhysicsSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindService<PhysicsSystem>() : nullptr;
}

Collider* PhysicsSystem::Find(ColliderId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void PhysicsSystem::Register(Collider* collider) {
    // A collider that already has an id keeps it; a second call changes nothing.
    if (collider->id_ != kNoCollider) return;
    GameObject* object = collider->gameObject();
    ColliderDesc desc;
    desc.shape = collider->WorldShape();
    desc.layer = object ? object->layer() : LayerMask::kDefault;
    desc.isTrigger = collider->isTrigger_;
    desc.enabled = false;  // OnEnable switches it on
    ColliderId id = world_.Add(desc);
    // The world refuses non-finite shapes and layers outside 0-31. The collider then keeps
    // kNoCollider, which makes later SetEnabled, Sync and Unregister calls return at once.
    if (id == kNoCollider) {
        Log::Format(LogLevel::Error, "The collider on '{}' could not join the physics world",
                    collider->name());
        return;
    }
    collider->id_ = id;
    // Records what the world has just been given, so that SyncTransforms sends later changes
    // alone.
    collider->syncedMatrix_ = collider->transform()->localToWorldMatrix();
    collider->syncedLayer_ = desc.layer;
    collider->slot_ = colliders_.size();
    colliders_.push_back(collider);
    byId_[id] = collider;
}

void PhysicsSystem::Forget(Collider* collider) {
    if (collider->id_ != kNoCollider) {
        // The ended pairs are dropped on purpose. Detach has also taken them out of the world's
        // list, so the next trigger pass does not report them either.
        world_.Detach(collider->id_);
        byId_.erase(collider->id_);
        collider->id_ = kNoCollider;
    }
    // Removal in constant time: the last collider moves into the gap and learns its new slot.
    // Taking slot 1 out of four puts the collider from slot 3 there. The order of colliders_ is
    // therefore not the order of registration.
    std::size_t slot = collider->slot_;
    if (slot < colliders_.size() && colliders_[slot] == collider) {
        colliders_[slot] = colliders_.back();
        colliders_[slot]->slot_ = slot;
        colliders_.pop_back();
    }
    collider->system_ = nullptr;
}

void PhysicsSystem::Unregister(Collider* collider) {
    if (collider->id_ == kNoCollider) return;
    const ColliderId id = collider->id_;
    // Leaves the world, byId_ and colliders_ before any callback runs, so code in OnTriggerExit no
    // longer finds this collider by query or by id.
    std::vector<TriggerPair> ended = world_.Detach(id);
    byId_.erase(id);
    std::size_t slot = collider->slot_;
    // The comparison guards against a slot that now belongs to another collider, as it may when
    // this runs again from a callback.
    if (slot < colliders_.size() && colliders_[slot] == collider) {
        colliders_[slot] = colliders_.back();
        colliders_[slot]->slot_ = slot;
        colliders_.pop_back();
    }
    // The contacts end now, while the collider still exists for the other side to look at.
    for (const TriggerPair& pair : ended) {
        Collider* other = Find(pair.first == id ? pair.second : pair.first);
        // The other side may itself have been unregistered by an earlier callback in this loop, in
        // which case Find gives null.
        if (!other || other->gameObject() == collider->gameObject()) continue;
        Deliver(other, collider, &Behaviour::OnTriggerExit, "OnTriggerExit");
        Deliver(collider, other, &Behaviour::OnTriggerExit, "OnTriggerExit");
    }
    collider->id_ = kNoCollider;
}

void PhysicsSystem::SetEnabled(Collider* collider, bool enabled) {
    if (collider->id_ == kNoCollider) return;
    // SyncTransforms passes over disabled colliders, so the world may hold an old place and layer.
    // Syncing before the switch puts the collider into the tree where it is now.
    if (enabled) Sync(collider);
    world_.SetEnabled(collider->id_, enabled);
}

// Sends the shape without comparing matrices, because a new size or centre changes the shape while
// the matrix stays the same.
void PhysicsSystem::Sync(Collider* collider) {
    GameObject* object = collider->gameObject();
    if (!object || collider->id_ == kNoCollider) return;
    const Matrix4x4& matrix = collider->transform()->localToWorldMatrix();
    world_.SetShape(collider->id_, collider->WorldShape());
    collider->syncedMatrix_ = matrix;
    if (object->layer() != collider->syncedLayer_) {
        world_.SetLayer(collider->id_, object->layer());
        collider->syncedLayer_ = object->layer();
    }
}

void PhysicsSystem::SyncTransforms() {
    for (Collider* collider : colliders_) {
        // Colliders that are switched off are left behind here and catch up in SetEnabled.
        if (!collider->isActiveAndEnabled()) continue;
        GameObject* object = collider->gameObject();
        // Checked ahead of the matrix, since an object can change layer without moving and the
        // skip below would then miss it.
        if (object->layer() != collider->syncedLayer_) {
            world_.SetLayer(collider->id_, object->layer());
            collider->syncedLayer_ = object->layer();
        }
        const Matrix4x4& matrix = collider->transform()->localToWorldMatrix();
        // SetShape marks a collider as changed and raises its layer's revision even for an equal
        // shape. Without this skip, colliders at rest would have their trigger pairs tested again
        // at every step, and callers of LayersRevision could not keep their answers.
        if (SameMatrix(matrix, collider->syncedMatrix_)) continue;
        world_.SetShape(collider->id_, collider->WorldShape());
        collider->syncedMatrix_ = matrix;
    }
}

void PhysicsSystem::FixedStep() {
    // Must come before UpdateTriggers, which would otherwise test the shapes of the previous step.
    SyncTransforms();
    // A copy: callbacks may add or switch colliders, which must not disturb the lists being walked.
    TriggerEvents events = world_.UpdateTriggers();
    Dispatch(events.entered, &Behaviour::OnTriggerEnter, "OnTriggerEnter");
    Dispatch(events.stayed, &Behaviour::OnTriggerStay, "OnTriggerStay");
    Dispatch(events.exited, &Behaviour::OnTriggerExit, "OnTriggerExit");
}

// Calls both sides of each pair, the collider with the lower id first. A pair is dropped when
// either collider was unregistered by a callback earlier in the same step.
void PhysicsSystem::Dispatch(const std::vector<TriggerPair>& pairs, void (Behaviour::*callback)(Collider*),
                             const char* name) {
    for (const TriggerPair& pair : pairs) {
        Collider* a = Find(pair.first);
        Collider* b = Find(pair.second);
        // Colliders of one object do not meet each other.
        if (!a || !b || a->gameObject() == b->gameObject()) continue;
        Deliver(a, b, callback, name);
        // Looked up again: nothing stale is handed on, whatever the first side's callbacks did.
        a = Find(pair.first);
        b = Find(pair.second);
        if (a && b) Deliver(b, a, callback, name);
    }
}

void PhysicsSystem::Deliver(Collider* receiver, Collider* other, void (Behaviour::*callback)(Collider*),
                            const char* name) {
    GameObject* object = receiver->gameObject();
    if (!object) return;
    // Components may be added by a callback; the count is read again each time round.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        // Tested on each round because a callback may have destroyed the object, after which its
        // other components get no call.
        if (!object->alive()) return;
        Component* component = object->componentAt(i);
        // The isBehaviour() test is what makes the static_cast valid.
        auto* behaviour =
            component && component->isBehaviour() ? static_cast<Behaviour*>(component) : nullptr;
        if (!behaviour || !behaviour->alive() || !behaviour->isActiveAndEnabled()) continue;
        // A standard exception from one behaviour is logged and the loop goes on, so the other
        // behaviours still get their call.
        try {
            (behaviour->*callback)(other);
        } catch (const std::exception& e) {
            Log::Format(LogLevel::Error, "Exception in {} of '{}': {}", name, object->name(), e.what());
        }
    }
}

// An id without a component leaves collider, transform and gameObject null, while point, normal
// and distance are still filled in.
RaycastHit PhysicsSystem::MakeHit(const ColliderHit& hit) const {
    RaycastHit out;
    out.collider = Find(hit.collider);
    if (out.collider) {
        out.transform = out.collider->transform();
        out.gameObject = out.collider->gameObject();
    }
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    return out;
}

// ---- queries ----------------------------------------------------------------------------------------------

namespace Physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return false;
    auto found = system->world().Raycast(ray, maxDistance, layerMask);
    if (!found) return false;
    // Written on success alone, so a caller's earlier hit survives a miss.
    hit = system->MakeHit(*found);
    return true;
}

bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    // Ray makes the direction unit length, so distances are in world units: a direction of (0, 0,
    // 5) reaches no farther than (0, 0, 1).
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return hits;
    for (const ColliderHit& found : system->world().RaycastAll(ray, maxDistance, layerMask))
        hits.push_back(system->MakeHit(found));
    return hits;
}

namespace {
// Keeps the order of the ids. Ids without a component are left out, so the result can be shorter
// than the input.
std::vector<Collider*> ToColliders(const PhysicsSystem& system, const std::vector<ColliderId>& ids) {
    std::vector<Collider*> colliders;
    colliders.reserve(ids.size());
    for (ColliderId id : ids)
        if (Collider* collider = system.Find(id)) colliders.push_back(collider);
    return colliders;
}
}  // namespace

std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                  std::uint32_t layerMask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return {};
    return ToColliders(*system, system->world().OverlapBox(center, halfExtents, orientation, layerMask));
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return {};
    return ToColliders(*system, system->world().OverlapSphere(center, radius, layerMask));
}

void SyncTransforms() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->SyncTransforms();
}

std::uint64_t LayersRevision(std::uint32_t layerMask) {
    const PhysicsSystem* system = PhysicsSystem::Current();
    return system ? system->world().LayersRevision(layerMask) : 0;
}

}  // namespace Physics

}  // namespace eng
