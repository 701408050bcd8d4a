/*
 * Tests the transform's maths and its tree. The maths tests set local or world values on short
 * parent chains and compare the derived ones, such as world position, Euler angles and the inverse
 * matrix, with results worked out by hand. The hierarchy tests check child order, path lookup, the
 * refusal of cycles and component searches. Objects come from a Harness, and apart from one root
 * count the tests read results straight from the transforms and objects, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;
using eng::testing::Harness;

namespace {

// Compares each axis on its own, with the label telling which check failed. Angles are in degrees
// and run up to 360, so callers pass a wider tolerance for them than the default used for
// positions.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

TEST(TransformMaths, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vector3 set;
        Vector3 read;
    };
    Harness h;
    Transform* t = h.CreateObject()->transform();
    // Angles outside the range wrap into it: -90 reads back as 270, -30 as 330, and 720 + 45 as
    // 45.
    for (Case c :
         {Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, -90, 0}, {0, 270, 0}}, Case{{-30, 0, 0}, {330, 0, 0}},
          Case{{0, 0, 720 + 45}, {0, 0, 45}}, Case{{45, 180, 10}, {45, 180, 10}}}) {
        // The transform has no parent, so the world and the local setter must give the same
        // readings.
        t->SetEulerAngles(c.set);
        ExpectNear(t->eulerAngles(), c.read, "eulerAngles", 2e-3f);
        t->SetLocalEulerAngles(c.set);
        ExpectNear(t->localEulerAngles(), c.read, "localEulerAngles", 2e-3f);
    }
    // Y up, left-handed: a quarter turn about Y takes forward (+Z) to right (+X).
    t->SetEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), Vector3::right, "forward");
    ExpectNear(t->right(), -Vector3::forward, "right");
    ExpectNear(t->up(), Vector3::up, "up");
}

TEST(TransformMaths, ChildWorldValuesFollowTheParentChain) {
    Harness h;
    Transform* parent = h.CreateObject("parent")->transform();
    Transform* child = h.CreateObject("child", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    child->SetLocalEulerAngles({0, 90, 0});

    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by (10, 0, 0).
    ExpectNear(child->position(), {12, 0, 0}, "position");  // +Z turned to +X, scaled by 2
    ExpectNear(child->eulerAngles(), {0, 180, 0}, "rotation", 2e-3f);
    ExpectNear(child->lossyScale(), {2, 2, 2}, "scale");
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0}, "TransformPoint");
    ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "InverseTransformPoint");
    // A direction takes the rotation but neither scale nor position, so its length stays 1
    // although the parent is scaled by 2.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0}, "TransformDirection");

    // Moving the parent moves the child; setting the child's world position solves for its local one.
    parent->SetPosition({0, 5, 0});
    ExpectNear(child->position(), {2, 5, 0}, "after parent moved");
    // The offset from the parent is (0, 0, -4). The parent's turn maps local +X to world -Z and
    // its scale is 2, so the local position is 4 / 2 = 2 along X.
    child->SetPosition({0, 5, -4});
    ExpectNear(child->localPosition(), {2, 0, 0}, "local from world");
    // To cancel the parent's 90 degrees the local turn must be -90, which reads as 270.
    child->SetRotation(Quaternion::identity);
    ExpectNear(child->localEulerAngles(), {0, 270, 0}, "local rotation from world", 2e-3f);
}

TEST(TransformMaths, TheInverseFollowsEveryChangeUpTheChain) {
    // The world-to-local matrix is kept between changes: each change above must still reach it.
    Harness h;
    Transform* top = h.CreateObject("top")->transform();
    Transform* middle = h.CreateObject("middle", top)->transform();
    Transform* leaf = h.CreateObject("leaf", middle)->transform();
    Transform* other = h.CreateObject("other")->transform();
    other->SetPosition({0, 0, 100});
    const Vector3 world{3, 4, 5};
    // Goes to local space and back. If the kept inverse missed a change, it would no longer undo
    // the current local-to-world matrix and the point would come back elsewhere. The second check
    // needs no chosen point: a transform's own position is the origin of its local space.
    auto roundTrip = [&](const char* what) {
        ExpectNear(leaf->TransformPoint(leaf->InverseTransformPoint(world)), world, what, 1e-3f);
        ExpectNear(leaf->worldToLocalMatrix().MultiplyPoint3x4(leaf->position()), {0, 0, 0}, what, 1e-3f);
    };
    roundTrip("at first");
    ExpectNear(leaf->InverseTransformPoint(world), world, "unmoved chain");
    top->SetPosition({10, 0, 0});
    // The chain has no turn or scale yet, so the result is a plain difference: 3 - 10 = -7.
    ExpectNear(leaf->InverseTransformPoint(world), {-7, 4, 5}, "top moved");
    top->SetPosition({10, 0, 0});  // the same again: nothing to redo
    ExpectNear(leaf->InverseTransformPoint(world), {-7, 4, 5}, "top set where it was");
    top->SetEulerAngles({0, 90, 0});
    roundTrip("top turned");
    middle->SetLocalScale({2, 2, 2});
    roundTrip("middle scaled");
    leaf->SetLocalPosition({1, 1, 1});
    roundTrip("leaf moved");
    // Keeping the world values rewrites the local ones, while the false in the next SetParent
    // keeps the local ones and lets the world values jump. Both must reach the leaf, whose own
    // values were not touched.
    middle->SetParent(other);
    roundTrip("middle reparented, world kept");
    middle->SetParent(top, false);
    roundTrip("middle reparented, local kept");
    // A flattened axis: the fallback inverse, then back to a true one.
    middle->SetLocalScale({1, 0, 1});
    // A scale of 0 cannot be undone, so a round trip is impossible here; the flattened axis reads
    // as exactly 0.
    EXPECT_EQ(leaf->InverseTransformPoint(world).y, 0.0f);
    middle->SetLocalScale({1, 1, 1});
    roundTrip("scale restored");
}

TEST(TransformMaths, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    Harness h;
    Transform* a = h.CreateObject("a")->transform();
    Transform* b = h.CreateObject("b")->transform();
    Transform* item = h.CreateObject("item")->transform();
    a->SetPosition({1, 2, 3});
    b->SetPosition({-5, 0, 0});
    b->SetEulerAngles({0, 180, 0});
    b->SetLocalScale({1, 4, 1});
    item->SetPosition({0, 1, 0});
    item->SetEulerAngles({0, 30, 0});

    item->SetParent(a);  // keepWorld by default
    ExpectNear(item->position(), {0, 1, 0}, "kept world under a");
    // World minus parent position: (0, 1, 0) - (1, 2, 3) = (-1, -1, -3).
    ExpectNear(item->localPosition(), {-1, -1, -3}, "local under a");

    // The new parent is turned by 180 degrees and stretched by 4 along Y. Keeping the world size
    // of 1 needs a local Y scale of 1/4, which is exact because the item is turned about Y alone.
    item->SetParent(b, true);
    ExpectNear(item->position(), {0, 1, 0}, "kept world under b");
    ExpectNear(item->eulerAngles(), {0, 30, 0}, "kept rotation under b", 2e-3f);
    ExpectNear(item->lossyScale(), {1, 1, 1}, "kept scale under b");

    item->SetParent(a, false);
    // The parent a has neither turn nor scale, so the world position is its position plus the
    // unchanged local one.
    ExpectNear(item->position(), Vector3(1, 2, 3) + item->localPosition(), "kept local under a");

    item->SetParent(nullptr);
    EXPECT_EQ(item->parent(), nullptr);
    EXPECT_EQ(h.scene().rootCount(), 3u);
}

TEST(TransformMaths, LookAtTurnsForwardToTheTarget) {
    Harness h;
    Transform* t = h.CreateObject()->transform();
    t->SetPosition({1, 0, 1});
    t->LookAt(Vector3{1, 0, 5});
    ExpectNear(t->forward(), Vector3::forward, "ahead");
    t->LookAt(Vector3{-3, 0, 1});
    ExpectNear(t->forward(), Vector3::left, "left");
    // The direction to the target has length zero and gives no facing, so the last rotation has to
    // stay.
    t->LookAt(Vector3{1, 0, 1});  // at its own position: unchanged
    ExpectNear(t->forward(), Vector3::left, "unchanged");
}

TEST(TransformHierarchy, ChildrenBySiblingIndexNameAndPath) {
    Harness h;
    Transform* root = h.CreateObject("root")->transform();
    Transform* a = h.CreateObject("a", root)->transform();
    Transform* b = h.CreateObject("b", root)->transform();
    Transform* c = h.CreateObject("c", root)->transform();
    Transform* deep = h.CreateObject("deep", b)->transform();
    // Deactivated on purpose: counting, indexing and path lookup below must still include this
    // child.
    b->gameObject()->SetActive(false);

    EXPECT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->Find("c"), c);
    EXPECT_EQ(root->Find("b/deep"), deep);  // through an inactive child
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);

    struct Case {
        int set;
        int expected;
    };
    // With three children the index is clamped to 0..2, so -5 becomes 0 and 99 becomes 2.
    for (Case k : {Case{0, 0}, Case{-5, 0}, Case{99, 2}, Case{1, 1}}) {
        c->SetSiblingIndex(k.set);
        EXPECT_EQ(c->GetSiblingIndex(), k.expected) << k.set;
        EXPECT_EQ(root->GetChild(static_cast<std::size_t>(k.expected)), c);
    }
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    a->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), a);

    // A transform cannot go under itself or its own descendant.
    root->SetParent(deep);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "under itself"));
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_EQ(deep->root(), root);
}

TEST(TransformHierarchy, ComponentSearchesWalkTheTree) {
    struct Marker : eng::Behaviour {};
    Harness h;
    eng::GameObject* root = h.CreateObject("root");
    eng::GameObject* mid = h.CreateObject("mid", root->transform());
    eng::GameObject* leaf = h.CreateObject("leaf", mid->transform());
    auto* onRoot = root->AddComponent<Marker>();
    auto* onLeaf = leaf->AddComponent<Marker>();

    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
    // The upward search starts at the object itself, which is why the leaf found its own marker,
    // while mid has none and goes on to the root.
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), onRoot);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onRoot, onLeaf}));
    // The leaf's own flag is untouched, but an inactive parent makes it inactive too, so the
    // default searches skip it.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onRoot}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{onRoot, onLeaf}));
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), onLeaf);
    // The first call evaluated adds the component and the other finds it, so a second one must not
    // appear.
    EXPECT_EQ(mid->GetOrAddComponent<Marker>(), mid->GetOrAddComponent<Marker>());
}
