/*
 * Keeps a binary tree of boxes in one node array: leaves are the proxies handed out, and an inner
 * node's box is the union of its two children's. Insert and Move choose a sibling by surface cost
 * and hang the leaf beside it under a new inner node; Remove and Move unlink a leaf together with
 * its parent. Refit then climbs from the changed spot to the root, rotating through Balance and
 * recomputing heights and boxes. Nodes link by index because the array may reallocate.
 */
#include "engine/physics/aabb_tree.h"

#include <algorithm>

namespace eng {
namespace {

// A box of side 1 comes out with side 1.5, so it can shift by 0.25 along each axis before Move
// re-inserts it.
Aabb Fatten(const Aabb& box) {
    const Vector3 m{AabbTree::kMargin, AabbTree::kMargin, AabbTree::kMargin};
    return {box.min - m, box.max + m};
}

}  // namespace

int AabbTree::Allocate() {
    if (freeList_ != kNull) {
        int node = freeList_;
        // In a free node the parent field holds the next free index, so it is read before the
        // reset wipes it.
        freeList_ = nodes_[static_cast<std::size_t>(node)].parent;
        nodes_[static_cast<std::size_t>(node)] = Node{};
        return node;
    }
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size() - 1);
}

void AabbTree::Free(int node) {
    Node& n = nodes_[static_cast<std::size_t>(node)];
    n = Node{};
    n.height = -1;
    n.parent = freeList_;
    freeList_ = node;
}

int AabbTree::Insert(const Aabb& box, int payload) {
    int leaf = Allocate();
    Node& n = nodes_[static_cast<std::size_t>(leaf)];
    n.box = Fatten(box);
    n.payload = payload;
    n.height = 0;
    // n must not be used after this call, which may allocate an inner node and so move the array.
    InsertLeaf(leaf);
    ++proxyCount_;
    return leaf;
}

void AabbTree::Remove(int proxy) {
    // Unlinking comes first because it needs the parent link, which Free overwrites.
    RemoveLeaf(proxy);
    Free(proxy);
    --proxyCount_;
}

bool AabbTree::Move(int proxy, const Aabb& box) {
    const Aabb fat = Fatten(box);
    // For a cube of side 1 the fat box has half area 3 * 1.5 * 1.5 = 6.75, so a stored cube around
    // it is kept up to side 3 (half area 27).
    const Aabb& stored = nodes_[static_cast<std::size_t>(proxy)].box;
    // Kept while it still holds the box and is not grossly larger (a collider that shrank).
    if (stored.Contains(box) && stored.HalfArea() <= 4.0f * fat.HalfArea()) return false;
    // The leaf's node is not freed, so the proxy id and its payload survive the move.
    RemoveLeaf(proxy);
    nodes_[static_cast<std::size_t>(proxy)].box = fat;
    InsertLeaf(proxy);
    return true;
}

void AabbTree::InsertLeaf(int leaf) {
    auto node = [this](int i) -> Node& { return nodes_[static_cast<std::size_t>(i)]; };
    if (root_ == kNull) {
        root_ = leaf;
        node(leaf).parent = kNull;
        return;
    }
    // Descend to the sibling that grows the tree's total surface least.
    const Aabb leafBox = node(leaf).box;
    int index = root_;
    while (!node(index).leaf()) {
        const int c1 = node(index).child1, c2 = node(index).child2;
        const float area = node(index).box.HalfArea();
        const float combined = Aabb::Union(node(index).box, leafBox).HalfArea();
        // Say the leaf grows this box from half area 12 to 15: pairing here costs 30, and
        // descending passes on 6. An inner child growing from 5 to 7 then costs 8; a leaf child
        // with a union of 7 costs 13, as it needs a new parent of that size.
        const float cost = 2.0f * combined;
        const float inheritance = 2.0f * (combined - area);
        auto descendCost = [&](int child) {
            float grown = Aabb::Union(leafBox, node(child).box).HalfArea();
            return (node(child).leaf() ? grown : grown - node(child).box.HalfArea()) + inheritance;
        };
        const float cost1 = descendCost(c1), cost2 = descendCost(c2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? c1 : c2;
    }

    const int sibling = index;
    const int oldParent = node(sibling).parent;
    // Allocated before p is bound, since this can move the nodes; leafBox is a copy and stays
    // valid.
    const int newParent = Allocate();
    Node& p = node(newParent);
    p.parent = oldParent;
    p.box = Aabb::Union(leafBox, node(sibling).box);
    p.height = node(sibling).height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
    if (oldParent != kNull) {
        if (node(oldParent).child1 == sibling)
            node(oldParent).child1 = newParent;
        else
            node(oldParent).child2 = newParent;
    } else {
        root_ = newParent;
    }
    node(sibling).parent = newParent;
    node(leaf).parent = newParent;
    Refit(newParent);
}

void AabbTree::RemoveLeaf(int leaf) {
    auto node = [this](int i) -> Node& { return nodes_[static_cast<std::size_t>(i)]; };
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    const int parent = node(leaf).parent;
    const int grand = node(parent).parent;
    const int sibling = node(parent).child1 == leaf ? node(parent).child2 : node(parent).child1;
    if (grand != kNull) {
        if (node(grand).child1 == parent)
            node(grand).child1 = sibling;
        else
            node(grand).child2 = sibling;
        node(sibling).parent = grand;
        Free(parent);
        Refit(grand);
    } else {
        root_ = sibling;
        node(sibling).parent = kNull;
        Free(parent);
    }
    node(leaf).parent = kNull;
}

void AabbTree::Refit(int index) {
    while (index != kNull) {
        // Going upwards means both children's heights are already right when Balance compares
        // them. The node it returns may be a different one, now in this place.
        index = Balance(index);
        Node& n = nodes_[static_cast<std::size_t>(index)];
        const Node& c1 = nodes_[static_cast<std::size_t>(n.child1)];
        const Node& c2 = nodes_[static_cast<std::size_t>(n.child2)];
        n.height = 1 + std::max(c1.height, c2.height);
        n.box = Aabb::Union(c1.box, c2.box);
        index = n.parent;
    }
}

// One AVL rotation when the subtree at `a` leans by more than one level; returns the subtree's new root.
int AabbTree::Balance(int a) {
    auto node = [this](int i) -> Node& { return nodes_[static_cast<std::size_t>(i)]; };
    if (node(a).leaf() || node(a).height < 2) return a;
    const int b = node(a).child1, c = node(a).child2;
    const int lean = node(c).height - node(b).height;
    if (lean > -2 && lean < 2) return a;

    // Lift the taller child `up` into a's place; `keep` is a's other child.
    const bool liftC = lean > 1;
    const int up = liftC ? c : b;
    const int keep = liftC ? b : c;
    // A lean of two or more gives up a height of at least 2, so it is an inner node and has both
    // children.
    const int f = node(up).child1, g = node(up).child2;
    node(up).child1 = a;
    node(up).parent = node(a).parent;
    node(a).parent = up;
    if (node(up).parent != kNull) {
        Node& pp = node(node(up).parent);
        if (pp.child1 == a)
            pp.child1 = up;
        else
            pp.child2 = up;
    } else {
        root_ = up;
    }
    // The taller grandchild stays under `up`; the shorter one moves down to a, in the lifted child's slot.
    const int tall = node(f).height > node(g).height ? f : g;
    const int shorter = tall == f ? g : f;
    // With b at height 1 and c at 3, whose children have 2 and 1, c is lifted: a keeps b, takes
    // the child of height 1 and gets height 2, and c stays at 3 where a had 4.
    node(up).child2 = tall;
    if (liftC)
        node(a).child2 = shorter;
    else
        node(a).child1 = shorter;
    node(shorter).parent = a;
    // a now lies below up, so its box and height must be settled before up's.
    node(a).box = Aabb::Union(node(keep).box, node(shorter).box);
    node(a).height = 1 + std::max(node(keep).height, node(shorter).height);
    node(up).box = Aabb::Union(node(a).box, node(tall).box);
    node(up).height = 1 + std::max(node(a).height, node(tall).height);
    return up;
}

}  // namespace eng
