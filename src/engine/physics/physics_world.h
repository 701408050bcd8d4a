#pragma once
// The colliders of a scene in world space, with ray and overlap queries and the trigger pairs between fixed
// steps. The collider components keep their shapes here up to date; this class knows no objects, only ids.
//
//   ColliderId crate = world.Add({BoxShape{{0, 0.5f, 0}, {1, 1, 1}}, LayerMask::kExhibition});
//   if (auto hit = world.Raycast(ray, 500.0f, 1u << LayerMask::kExhibition)) ...hit->collider...
//   const TriggerEvents& events = world.UpdateTriggers();   // once after every fixed step

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/layers.h"
#include "engine/physics/shapes.h"

namespace eng {

// Ids count up from 1 and are not reused, so a pair that ends is never mistaken for a new one.
using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;

struct ColliderDesc {
    Shape shape = BoxShape{};
    int layer = LayerMask::kDefault;
    bool isTrigger = false;
    bool enabled = true;
};

// A ray's hit in the world's terms (the Physics facade turns it into a RaycastHit with the component).
struct ColliderHit {
    ColliderId collider = kNoCollider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// A trigger and a collider (or two triggers) that overlap; first < second.
struct TriggerPair {
    ColliderId first = kNoCollider;
    ColliderId second = kNoCollider;
    friend bool operator==(const TriggerPair&, const TriggerPair&) = default;
};

struct TriggerEvents {
    std::vector<TriggerPair> entered;
    std::vector<TriggerPair> stayed;
    // Pairs that stopped overlapping, including those whose collider was disabled or removed since.
    std::vector<TriggerPair> exited;
};

class PhysicsWorld {
public:
    // A shape with a non-finite number, or a layer outside 0-31, is refused (logged, kNoCollider).
    ColliderId Add(const ColliderDesc& desc);
    bool Remove(ColliderId id);
    // Removes the collider and hands back the trigger pairs it was in as of the last UpdateTriggers; they are
    // ended here and will not be reported as exits (for a caller that reports them itself, at once).
    std::vector<TriggerPair> Detach(ColliderId id);
    bool SetShape(ColliderId id, const Shape& shape);
    bool SetLayer(ColliderId id, int layer);
    bool SetTrigger(ColliderId id, bool isTrigger);
    bool SetEnabled(ColliderId id, bool enabled);
    // Null for an unknown (or removed) id.
    const ColliderDesc* Find(ColliderId id) const;
    std::size_t size() const { return slotOf_.size(); }

    // The nearest enabled collider on the mask that the ray enters within maxDistance; equal distances go to
    // the older collider. Triggers are hit like any collider.
    std::optional<ColliderHit> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                       std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers) const;
    // Every such collider, nearest first.
    std::vector<ColliderHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers) const;
    // Enabled colliders on the mask touching the box or sphere, oldest first.
    std::vector<ColliderId> OverlapBox(Vector3 center, Vector3 halfExtents,
                                       Quaternion rotation = Quaternion::identity,
                                       std::uint32_t layerMask = LayerMask::kAllLayers) const;
    std::vector<ColliderId> OverlapSphere(Vector3 center, float radius,
                                          std::uint32_t layerMask = LayerMask::kAllLayers) const;

    // Finds the overlapping pairs in which at least one side is an enabled trigger and compares them with
    // the previous call. Each list is in order of (first, second). Only colliders changed since the previous
    // call are tested again; a pair of two unchanged ones stands as it was.
    const TriggerEvents& UpdateTriggers();
    const TriggerEvents& triggerEvents() const { return events_; }

    // A number that changes whenever a collider on one of the mask's layers is added, removed, reshaped,
    // moved to or from those layers, or switched; while it stays the same, every query on those layers
    // answers as before.
    std::uint64_t LayersRevision(std::uint32_t layerMask) const;

    // Shape pairs tested by UpdateTriggers so far (for benchmarks).
    std::uint64_t triggerTests() const { return triggerTests_; }

    // For tests of the broad phase's balance.
    int BroadPhaseHeight() const { return tree_.Height(); }

private:
    struct Slot {
        ColliderId id = kNoCollider;
        ColliderDesc desc;
        Aabb box;
        int proxy = AabbTree::kNull;  // in the tree while enabled
        // Shape, trigger flag or enabled flag changed since the last UpdateTriggers.
        bool changed = true;
    };

    Slot* Lookup(ColliderId id);
    const Slot* Lookup(ColliderId id) const;
    void Track(int slot);
    void Touch(int layer) { ++layerRevisions_[static_cast<std::size_t>(layer)]; }
    std::vector<ColliderId> Overlap(const Shape& query, std::uint32_t layerMask) const;

    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    std::unordered_map<ColliderId, int> slotOf_;
    AabbTree tree_;
    ColliderId nextId_ = 1;
    std::vector<std::uint64_t> pairs_;
    std::vector<std::uint64_t> scratch_;
    TriggerEvents events_;
    std::uint64_t triggerTests_ = 0;
    std::array<std::uint64_t, 32> layerRevisions_{};
};

}  // namespace eng
