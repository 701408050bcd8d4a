#pragma once
// The broad phase: a dynamic bounding-volume tree over enlarged boxes. A moving collider is re-inserted only
// when it leaves its enlarged box, and the tree is kept balanced by rotations, so queries stay logarithmic
// whatever the mix of collider sizes (a big floor beside small crates) and however they move.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/vector3.h"

namespace eng {

struct Aabb {
    Vector3 min;
    Vector3 max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
               max.y >= o.max.y && max.z >= o.max.z;
    }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)};
    }
    // Half the surface area: the cost a box adds to every query that reaches it.
    float HalfArea() const {
        Vector3 d = max - min;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
};

class AabbTree {
public:
    static constexpr int kNull = -1;
    // Enlargement of each stored box, in world units: a unit walking 2.5 m/s re-inserts every fifth fixed
    // step.
    static constexpr float kMargin = 0.25f;

    // Returns the proxy id; `payload` is handed back by the queries.
    int Insert(const Aabb& box, int payload);
    void Remove(int proxy);
    // Returns true when the proxy had to be re-inserted.
    bool Move(int proxy, const Aabb& box);

    const Aabb& FatBox(int proxy) const { return nodes_[static_cast<std::size_t>(proxy)].box; }
    int payload(int proxy) const { return nodes_[static_cast<std::size_t>(proxy)].payload; }
    int Height() const { return root_ == kNull ? 0 : nodes_[static_cast<std::size_t>(root_)].height; }
    int proxyCount() const { return proxyCount_; }

    // Calls visit(payload) for every stored box that overlaps `box`.
    template <typename Visit>
    void Query(const Aabb& box, Visit&& visit) const;

    // Walks the boxes the ray crosses within [0, maxDistance]. visit(payload, maxDistance) returns the new
    // limit: pass it back unchanged to see every box, or lower it to the nearest hit so far.
    // `direction` need not be a unit vector; distances are in its lengths.
    template <typename Visit>
    void Raycast(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const;

private:
    struct Node {
        Aabb box;
        int parent = kNull;
        int child1 = kNull;
        int child2 = kNull;
        int height = 0;  // 0 for a leaf, -1 when free
        int payload = -1;
        bool leaf() const { return child1 == kNull; }
    };

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int node);
    void Refit(int node);

    // A traversal stack that lives on the call's own stack frame, so queries may nest (a visitor may query).
    template <typename T>
    class SmallStack {
    public:
        void Push(T item) {
            if (size_ < kInline)
                inline_[size_] = item;
            else
                spill_.push_back(item);
            ++size_;
        }
        T Pop() {
            --size_;
            if (size_ < kInline) return inline_[size_];
            T item = spill_.back();
            spill_.pop_back();
            return item;
        }
        bool empty() const { return size_ == 0; }

    private:
        static constexpr int kInline = 128;
        T inline_[kInline];
        int size_ = 0;
        std::vector<T> spill_;
    };

    std::vector<Node> nodes_;
    int root_ = kNull;
    int freeList_ = kNull;
    int proxyCount_ = 0;
};

template <typename Visit>
void AabbTree::Query(const Aabb& box, Visit&& visit) const {
    if (root_ == kNull) return;
    SmallStack<int> stack;
    stack.Push(root_);
    while (!stack.empty()) {
        const Node& node = nodes_[static_cast<std::size_t>(stack.Pop())];
        if (!node.box.Overlaps(box)) continue;
        if (node.leaf()) {
            visit(node.payload);
        } else {
            stack.Push(node.child1);
            stack.Push(node.child2);
        }
    }
}

template <typename Visit>
void AabbTree::Raycast(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const {
    if (root_ == kNull || !(maxDistance >= 0.0f)) return;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    float inv[3];
    for (int i = 0; i < 3; ++i) inv[i] = d[i] != 0.0f ? 1.0f / d[i] : 0.0f;
    // Entry distance of the ray into a box within [0, limit], or -1 when it misses.
    auto entry = [&](const Aabb& b, float limit) {
        const float mn[3] = {b.min.x, b.min.y, b.min.z};
        const float mx[3] = {b.max.x, b.max.y, b.max.z};
        float t0 = 0.0f, t1 = limit;
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0.0f) {
                if (o[i] < mn[i] || o[i] > mx[i]) return -1.0f;
                continue;
            }
            float n = (mn[i] - o[i]) * inv[i], f = (mx[i] - o[i]) * inv[i];
            if (n > f) std::swap(n, f);
            if (n > t0) t0 = n;
            if (f < t1) t1 = f;
            if (t0 > t1) return -1.0f;
        }
        return t0;
    };
    struct Pending {
        int node;
        float entry;
    };
    float limit = maxDistance;
    float rootEntry = entry(nodes_[static_cast<std::size_t>(root_)].box, limit);
    if (rootEntry < 0.0f) return;
    // Nearer children are opened first, so a visitor that lowers the limit prunes what lies behind its hit.
    SmallStack<Pending> stack;
    stack.Push({root_, rootEntry});
    while (!stack.empty()) {
        Pending top = stack.Pop();
        if (top.entry > limit) continue;
        const Node& node = nodes_[static_cast<std::size_t>(top.node)];
        if (node.leaf()) {
            limit = visit(node.payload, limit);
            continue;
        }
        float e1 = entry(nodes_[static_cast<std::size_t>(node.child1)].box, limit);
        float e2 = entry(nodes_[static_cast<std::size_t>(node.child2)].box, limit);
        Pending near{node.child1, e1}, far{node.child2, e2};
        if (e2 >= 0.0f && (e1 < 0.0f || e2 < e1)) std::swap(near, far);
        if (far.entry >= 0.0f) stack.Push(far);
        if (near.entry >= 0.0f) stack.Push(near);
    }
}

}  // namespace eng
