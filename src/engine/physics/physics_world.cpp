/*
 * Holds collider shapes by id and answers ray, overlap and trigger questions about them, knowing
 * nothing of components. A collider's data sits in a reusable slot, and enabled colliders also
 * have an entry in a tree of enlarged boxes. Queries walk the tree for candidates, filter them by
 * layer and then test the shapes. Edits to a shape, trigger flag or enabled state set the slot's
 * changed flag, which lets UpdateTriggers retest just the pairs that may differ. Edits also raise
 * a revision count per layer, by which callers can tell whether an earlier answer still holds.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/math/same_bits.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Checked before a shape is stored or used as a query: comparisons with NaN are false, so boxes
// made from such numbers could not be ordered or matched.
bool Finite(const Shape& shape) {
    struct Visitor {
        bool operator()(const BoxShape& b) const {
            return Finite(b.center) && Finite(b.size) && std::isfinite(b.rotation.x) &&
                   std::isfinite(b.rotation.y) && std::isfinite(b.rotation.z) && std::isfinite(b.rotation.w);
        }
        bool operator()(const SphereShape& s) const { return Finite(s.center) && std::isfinite(s.radius); }
        bool operator()(const CapsuleShape& c) const {
            return Finite(c.point0) && Finite(c.point1) && std::isfinite(c.radius);
        }
    };
    return std::visit(Visitor{}, shape);
}

Aabb ToAabb(const Bounds& b) {
    return {b.min(), b.max()};
}

// One key per pair whichever way round it is given, with the lower id in the high half: (7, 3) and
// (3, 7) both give 3 * 2^32 + 7. Sorted keys therefore run by lower id, then by higher id.
std::uint64_t PairKey(ColliderId a, ColliderId b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

TriggerPair FromKey(std::uint64_t key) {
    return {static_cast<ColliderId>(key >> 32), static_cast<ColliderId>(key & 0xFFFFFFFFu)};
}

// A usable query ray: finite origin, non-zero direction made unit length, distance not negative.
std::optional<Ray> QueryRay(const Ray& ray, float maxDistance) {
    // Written as a negated >= so that a NaN distance is refused too; infinity passes.
    if (!(maxDistance >= 0.0f) || !Finite(ray.origin) || !Finite(ray.direction)) return std::nullopt;
    float length2 = ray.direction.sqrMagnitude();
    // Directions shorter than about 1e-6 count as zero, as they are too short to normalize
    // reliably.
    if (length2 < 1e-12f) return std::nullopt;
    // A ray made by eng::Ray is already unit length; normalizing again would shift its distances.
    if (std::fabs(length2 - 1.0f) < 1e-6f) return ray;
    return Ray(ray.origin, ray.direction);
}

}  // namespace

// The pointer leads into slots_. Remove clears a slot and Add may hand it to another id, so it
// must not be kept across those calls.
PhysicsWorld::Slot* PhysicsWorld::Lookup(ColliderId id) {
    auto it = slotOf_.find(id);
    return it == slotOf_.end() ? nullptr : &slots_[static_cast<std::size_t>(it->second)];
}

const PhysicsWorld::Slot* PhysicsWorld::Lookup(ColliderId id) const {
    auto it = slotOf_.find(id);
    return it == slotOf_.end() ? nullptr : &slots_[static_cast<std::size_t>(it->second)];
}

// Brings the tree into line with the slot: an enabled collider is inserted or moved, a disabled
// one is taken out if it was in. It reads desc.enabled and box, so callers set those first.
void PhysicsWorld::Track(int slotIndex) {
    Slot& slot = slots_[static_cast<std::size_t>(slotIndex)];
    if (slot.desc.enabled) {
        if (slot.proxy == AabbTree::kNull)
            slot.proxy = tree_.Insert(slot.box, slotIndex);
        else
            tree_.Move(slot.proxy, slot.box);
    } else if (slot.proxy != AabbTree::kNull) {
        tree_.Remove(slot.proxy);
        // Clearing the proxy makes the next enable insert afresh instead of moving an entry that
        // is gone.
        slot.proxy = AabbTree::kNull;
    }
}

ColliderId PhysicsWorld::Add(const ColliderDesc& desc) {
    if (!Finite(desc.shape)) {
        Log::Error("Physics: collider with a non-finite shape refused");
        return kNoCollider;
    }
    if (!LayerMask::Valid(desc.layer)) {
        Log::Format(LogLevel::Error, "Physics: collider layer {} is outside 0-31; refused", desc.layer);
        return kNoCollider;
    }
    int index;
    // Slots of removed colliders are used again, so a slot index says nothing about age; the ids
    // do.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    // After 2^32 ids, skip 0 and any id still in use.
    while (nextId_ == kNoCollider || slotOf_.count(nextId_)) ++nextId_;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // Ids count upwards, so until they wrap round a lower id means an older collider. The tie
    // rules and the oldest-first results rest on this.
    slot.id = nextId_++;
    slot.desc = desc;
    slot.box = ToAabb(ShapeBounds(desc.shape));
    slot.proxy = AabbTree::kNull;
    // Makes the next UpdateTriggers test the newcomer against its neighbours.
    slot.changed = true;
    slotOf_[slot.id] = index;
    Track(index);
    Touch(desc.layer);
    return slot.id;
}

// Leaves pairs_ alone, so contacts of a collider removed this way are reported as exited by the
// next UpdateTriggers. Detach hands them back at once instead.
bool PhysicsWorld::Remove(ColliderId id) {
    auto it = slotOf_.find(id);
    if (it == slotOf_.end()) return false;
    int index = it->second;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // The proxy and the layer must be read before the slot is reset below, or the tree would keep
    // an entry for an empty slot.
    if (slot.proxy != AabbTree::kNull) tree_.Remove(slot.proxy);
    Touch(slot.desc.layer);
    slot = Slot{};
    slotOf_.erase(it);
    freeSlots_.push_back(index);
    return true;
}

std::vector<TriggerPair> PhysicsWorld::Detach(ColliderId id) {
    std::vector<TriggerPair> ended;
    if (!Remove(id)) return ended;
    // Collects and erases in one pass. The remaining keys keep their order, which matters because
    // UpdateTriggers merges pairs_ as a sorted list.
    std::erase_if(pairs_, [&](std::uint64_t key) {
        TriggerPair pair = FromKey(key);
        if (pair.first != id && pair.second != id) return false;
        ended.push_back(pair);
        return true;
    });
    return ended;
}

bool PhysicsWorld::SetShape(ColliderId id, const Shape& shape) {
    Slot* slot = Lookup(id);
    if (!slot) return false;
    // A refused shape leaves the previous one in force, in the tree as well as in the slot.
    if (!Finite(shape)) {
        Log::Error("Physics: non-finite collider shape ignored");
        return false;
    }
    slot->desc.shape = shape;
    slot->box = ToAabb(ShapeBounds(shape));
    slot->changed = true;
    Track(slotOf_.at(id));
    Touch(slot->desc.layer);
    return true;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Slot* slot = Lookup(id);
    if (!slot) return false;
    if (!LayerMask::Valid(layer)) {
        Log::Format(LogLevel::Error, "Physics: collider layer {} is outside 0-31; ignored", layer);
        return false;
    }
    // Queries on the old layer lose this collider and queries on the new one gain it, so both
    // counts are raised. The changed flag stays as it is, because the trigger pass does not look
    // at layers.
    if (slot->desc.layer != layer) {
        Touch(slot->desc.layer);
        Touch(layer);
    }
    slot->desc.layer = layer;
    return true;
}

bool PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Slot* slot = Lookup(id);
    if (!slot) return false;
    // A pair needs at least one trigger, so switching the flag can start or end contacts and the
    // collider has to be tested again.
    if (slot->desc.isTrigger != isTrigger) {
        slot->changed = true;
        Touch(slot->desc.layer);
    }
    slot->desc.isTrigger = isTrigger;
    return true;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Slot* slot = Lookup(id);
    if (!slot) return false;
    if (slot->desc.enabled != enabled) {
        // A disabled collider leaves the tree and is not tested, so with this flag set its pairs
        // are not carried over and come out as exited in the next trigger pass.
        slot->changed = true;
        Touch(slot->desc.layer);
    }
    slot->desc.enabled = enabled;
    Track(slotOf_.at(id));
    return true;
}

std::uint64_t PhysicsWorld::LayersRevision(std::uint32_t layerMask) const {
    // Each count only grows, so their sum changes whenever one of them does.
    std::uint64_t sum = 0;
    // If layers 8 and 9 stand at 5 and 2, mask 0x300 gives 7; one change on layer 9 takes it to 8.
    // Sums are comparable for the same mask only.
    for (std::size_t layer = 0; layer < layerRevisions_.size(); ++layer)
        if (layerMask & (1u << layer)) sum += layerRevisions_[layer];
    return sum;
}

const ColliderDesc* PhysicsWorld::Find(ColliderId id) const {
    const Slot* slot = Lookup(id);
    return slot ? &slot->desc : nullptr;
}

std::optional<ColliderHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                 std::uint32_t layerMask) const {
    auto query = QueryRay(ray, maxDistance);
    if (!query) return std::nullopt;
    std::optional<ColliderHit> best;
    // The callback returns the limit for the rest of the walk. A miss or a filtered layer hands
    // back the current one.
    tree_.Raycast(query->origin, query->direction, maxDistance, [&](int index, float limit) {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        if (!LayerMask::Includes(layerMask, slot.desc.layer)) return limit;
        auto hit = RaycastShape(slot.desc.shape, *query, limit);
        if (!hit) return limit;
        // At equal distance the lower id wins, so the result does not hang on the order in which
        // the tree visits its entries.
        if (!best || hit->distance < best->distance ||
            (hit->distance == best->distance && slot.id < best->collider))
            best = ColliderHit{slot.id, hit->point, hit->normal, hit->distance};
        // Shortens the search: after a hit at 12 on a ray of 500, whatever starts beyond 12 can no
        // longer win.
        return best->distance;
    });
    return best;
}

std::vector<ColliderHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                  std::uint32_t layerMask) const {
    std::vector<ColliderHit> hits;
    auto query = QueryRay(ray, maxDistance);
    if (!query) return hits;
    tree_.Raycast(query->origin, query->direction, maxDistance, [&](int index, float limit) {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        if (LayerMask::Includes(layerMask, slot.desc.layer))
            if (auto hit = RaycastShape(slot.desc.shape, *query, limit))
                hits.push_back({slot.id, hit->point, hit->normal, hit->distance});
        // The limit stays at full length because farther hits are wanted too.
        return limit;
    });
    std::sort(hits.begin(), hits.end(), [](const ColliderHit& a, const ColliderHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

std::vector<ColliderId> PhysicsWorld::Overlap(const Shape& query, std::uint32_t layerMask) const {
    std::vector<ColliderId> found;
    const Aabb bounds = ToAabb(ShapeBounds(query));
    // A box that is not turned is its own bounds: whatever lies within them touches it.
    const auto* box = std::get_if<BoxShape>(&query);
    // Compares bits, so a rotation that merely comes close to identity takes the full shape test.
    const bool axisAligned = box && SameBits(box->rotation, Quaternion::identity);
    tree_.Query(bounds, [&](int index) {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        // The tree's boxes are enlarged: the collider's own bounds rule most candidates out first.
        if (!LayerMask::Includes(layerMask, slot.desc.layer) || !slot.box.Overlaps(bounds)) return;
        // For an unturned box, a collider whose bounds lie wholly inside needs no shape test: a
        // query spanning -5 to 5 on each axis takes in one spanning 1 to 2. The bounds of a turned
        // box also cover space outside it, so the shortcut would give false matches there.
        if ((axisAligned && bounds.Contains(slot.box)) || ShapesOverlap(slot.desc.shape, query))
            found.push_back(slot.id);
    });
    // The tree yields candidates in no useful order; sorting by id puts the oldest first.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                 std::uint32_t layerMask) const {
    // BoxShape holds the full size: half extents of (2, 1, 2) become (4, 2, 4).
    Shape box = BoxShape{center, halfExtents * 2.0f, rotation};
    if (!Finite(box)) return {};
    return Overlap(box, layerMask);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vector3 center, float radius,
                                                    std::uint32_t layerMask) const {
    Shape sphere = SphereShape{center, radius};
    if (!Finite(sphere)) return {};
    return Overlap(sphere, layerMask);
}

// Builds the new set of touching pairs in scratch_ and compares it with pairs_, the set from the
// last pass, to sort the contacts into entered, stayed and exited. The cost follows the number of
// changed colliders, since pairs at rest are carried over without a shape test.
const TriggerEvents& PhysicsWorld::UpdateTriggers() {
    scratch_.clear();
    // Two colliders that kept still overlap as they did; a removed one ends its pairs.
    for (std::uint64_t key : pairs_) {
        const TriggerPair pair = FromKey(key);
        const Slot* a = Lookup(pair.first);
        const Slot* b = Lookup(pair.second);
        // A pair with a changed side is left out here and comes back through the tests below if
        // the two still touch.
        if (a && b && !a->changed && !b->changed) scratch_.push_back(key);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& self = slots_[i];
        if (self.id == kNoCollider || !self.changed || !self.desc.enabled) continue;
        tree_.Query(self.box, [&](int index) {
            const Slot& other = slots_[static_cast<std::size_t>(index)];
            if (&other == &self || (!self.desc.isTrigger && !other.desc.isTrigger)) return;
            // Two changed colliders find each other; the older one tests the pair.
            if (other.changed && other.id < self.id) return;
            if (!self.box.Overlaps(other.box)) return;
            ++triggerTests_;
            if (ShapesOverlap(self.desc.shape, other.desc.shape))
                scratch_.push_back(PairKey(self.id, other.id));
        });
    }
    // Cleared after the whole loop, because each collider's test also reads the flag of the other
    // side.
    for (Slot& slot : slots_) slot.changed = false;
    // The merge below needs both lists ascending and without repeats.
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

    events_.entered.clear();
    events_.stayed.clear();
    events_.exited.clear();
    // Walks both sorted lists together. With old keys {10, 20} and new keys {20, 30}, 10 is found
    // in the old list alone and has exited, 20 is in both and stayed, and 30 is in the new list
    // alone and has entered.
    std::size_t p = 0, c = 0;
    while (p < pairs_.size() || c < scratch_.size()) {
        if (c == scratch_.size() || (p < pairs_.size() && pairs_[p] < scratch_[c])) {
            events_.exited.push_back(FromKey(pairs_[p++]));
        } else if (p == pairs_.size() || scratch_[c] < pairs_[p]) {
            events_.entered.push_back(FromKey(scratch_[c++]));
        } else {
            events_.stayed.push_back(FromKey(scratch_[c++]));
            ++p;
        }
    }
    // The new set becomes the old one for the next pass, and the former list's storage serves as
    // scratch space.
    pairs_.swap(scratch_);
    // A reference to a member that the next call overwrites; a caller that needs the events for
    // longer has to copy them.
    return events_;
}

}  // namespace eng
