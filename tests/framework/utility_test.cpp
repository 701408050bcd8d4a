/*
 * Checks general helpers for the transform tree, vectors, stacks, records and maps. The scene
 * tests share a parent with children a, b and c and read the sibling order back by name after each
 * change. The remaining tests need no scene and compare containers or records directly. Many cases
 * sit at the edges: indices outside the range, missing names, null parents, absent values and
 * duplicates.
 */
#include "framework/utility.h"

#include <gtest/gtest.h>

#include <map>
#include <stack>
#include <string>
#include <vector>

#include "engine/platform/json.h"
#include "engine/testing/harness.h"
#include "framework/game_constants.h"
#include "framework/math_util_lite.h"

namespace {

using eng::GameObject;
using eng::Transform;

// An empty component type of the test's own, so the parent can't already have one.
class Marker : public eng::Behaviour {};

std::vector<std::string> ChildNames(const Transform* parent) {
    std::vector<std::string> names;
    for (size_t i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->name());
    return names;
}

class UtilityScene : public ::testing::Test {
protected:
    // parent with children a, b, c
    void SetUp() override {
        parent = h.CreateObject("parent")->transform();
        for (const char* name : {"a", "b", "c"}) h.CreateObject(name, parent);
    }

    eng::testing::Harness h;
    Transform* parent = nullptr;
};

TEST_F(UtilityScene, SetChildClampsTheIndex) {
    struct Case {
        int index;
        std::vector<std::string> order;
    };
    for (const Case& c :
         {Case{10, {"a", "b", "c", "x"}}, Case{-5, {"x", "a", "b", "c"}}, Case{1, {"a", "x", "b", "c"}}}) {
        GameObject* x = h.CreateObject("x");
        Utility::SetChild(parent, x->transform(), c.index);
        EXPECT_EQ(x->transform()->parent(), parent);
        EXPECT_EQ(ChildNames(parent), c.order) << c.index;
        // Detaching x restores a, b, c for the next case; otherwise each case would start with one
        // child more.
        x->transform()->SetParent(nullptr);
    }
    GameObject* y = h.CreateObject("y");
    Utility::SetChild(parent->gameObject(), y, 0);
    EXPECT_EQ(ChildNames(parent).front(), "y");
    // The cast gives the null a type, so the compiler can tell which kind of parent is meant.
    Utility::SetChild(static_cast<Transform*>(nullptr), y, 0);  // logged, nothing moves
    EXPECT_EQ(y->transform()->parent(), parent);
}

TEST_F(UtilityScene, SetChildIndexInParentPutsLargeIndicesLast) {
    GameObject* x = h.CreateObject("x");
    MathUtilLite::SetChildIndexInParent(parent, x->transform(), 3);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c", "x"}));
    // x is already a child here, so this moves it to the front without adding a second entry.
    MathUtilLite::SetChildIndexInParent(parent, x->transform(), -2);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"x", "a", "b", "c"}));
}

TEST_F(UtilityScene, FindTargetPrefersDirectChildrenThenFollowsTheDirection) {
    Transform* a = parent->GetChild(0);
    Transform* c = parent->GetChild(2);
    GameObject* inA = h.CreateObject("target", a);
    GameObject* inC = h.CreateObject("target", c);
    // Both matches are grandchildren at this point: true takes the one under the first child,
    // false the one under the last.
    EXPECT_EQ(Utility::FindTarget(parent, "target", true), inA->transform());
    EXPECT_EQ(Utility::FindTarget(parent, "target", false), inC->transform());

    GameObject* direct = h.CreateObject("target", parent);
    // A direct child of that name now wins over the deeper matches.
    EXPECT_EQ(Utility::FindTarget(parent, "target", false), direct->transform());
    EXPECT_EQ(Utility::FindTarget(parent, "missing", true), nullptr);
    EXPECT_EQ(Utility::FindTarget(nullptr, "target", true), nullptr);
}

TEST_F(UtilityScene, GetOrAddCompomentAddsOnce) {
    GameObject* go = parent->gameObject();
    Marker* first = Utility::GetOrAddCompoment<Marker>(go);
    ASSERT_NE(first, nullptr);
    // Passing the transform must reach the same object and return the component added above, not a
    // second one.
    EXPECT_EQ(Utility::GetOrAddCompoment<Marker>(go->transform()), first);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}

TEST_F(UtilityScene, CleanContentContainerDestroysEveryChild) {
    h.CreateObject("grandchild", parent->GetChild(0));
    G::CleanContentContainer(parent);
    // Destroyed children leave the tree once the frame has been stepped, so counting before this
    // would be too early.
    h.Step();
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_TRUE(parent->gameObject()->alive());
}

TEST(Utility, RotateAboutAnAxis) {
    eng::Vector3 v = Utility::Rotate(eng::Vector3(1, 0, 0), eng::Vector3(0, 1, 0), 90);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    // A quarter turn about y takes +x to -z. The comparison allows a small error because the
    // cosine of 90 degrees is not exactly 0 in floating point.
    EXPECT_NEAR(v.z, -1.0f, 1e-6f);
}

std::stack<int> StackOf(std::vector<int> bottomToTop) {
    std::stack<int> s;
    for (int v : bottomToTop) s.push(v);
    return s;
}

// The stack is taken by value, so emptying it leaves the caller's untouched. Elements come off
// from the top, and inserting each at the front restores the bottom-to-top order.
std::vector<int> BottomToTop(std::stack<int> s) {
    std::vector<int> out;
    for (; !s.empty(); s.pop()) out.insert(out.begin(), s.top());
    return out;
}

TEST(Utility, StackRemovals) {
    auto s = StackOf({1, 2, 3, 2, 5});
    EXPECT_EQ(Utility::PopStack(s, 2), 2);
    EXPECT_EQ(BottomToTop(s), (std::vector<int>{1, 2, 3, 5}));  // the topmost 2 went
    EXPECT_EQ(Utility::PopStack(s, 9), std::nullopt);
    EXPECT_EQ(BottomToTop(s), (std::vector<int>{1, 2, 3, 5}));

    // PopStackAt counts from just below the top: in {2, 3, 5}, with 5 on top, index 0 removes 3.
    // Index -1 stands for the bottom element. With two elements left, 1 is already out of range,
    // as is -2, and the stack stays as it was.
    EXPECT_EQ(Utility::PopStackAt(s, -1), 1);
    EXPECT_EQ(BottomToTop(s), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(Utility::PopStackAt(s, 0), 3);
    EXPECT_EQ(BottomToTop(s), (std::vector<int>{2, 5}));
    EXPECT_EQ(Utility::PopStackAt(s, 1), std::nullopt);
    EXPECT_EQ(Utility::PopStackAt(s, -2), std::nullopt);
    EXPECT_EQ(BottomToTop(s), (std::vector<int>{2, 5}));

    // The numbering differs from PopStackAt: here the top is 0, so 7 under 8 and 9 is at 2, and -1
    // means not found.
    EXPECT_EQ(Utility::StackIndexOf(StackOf({7, 8, 9}), 7), 2);
    EXPECT_EQ(Utility::StackIndexOf(StackOf({}), 7), -1);
}

struct OrderRow {
    int id = 0;
    std::string name;
    float price = 0.0f;
    std::vector<int> items;
};
ENG_JSON_RECORD(OrderRow, id, name, price, items)

struct OrderView {
    // The defaults are distinctive, so a field the copy didn't touch can be told from one set to
    // zero or empty.
    std::string name = "none";
    std::vector<int> items;
    std::string price = "unset";  // same name, other type
    int extra = 7;                // not in the input
};
ENG_JSON_RECORD(OrderView, name, items, price, extra)

TEST(Utility, TransReflectionCopiesSameNamedFieldsOnly) {
    eng::LogCapture log;
    const OrderRow row{12, "cheese \"brie\"", 2.5f, {3, 4}};
    const OrderView view = Utility::TransReflection<OrderRow, OrderView>(row);
    EXPECT_EQ(view.name, row.name);
    EXPECT_EQ(view.items, row.items);
    // Equal names are not enough: a float can't fill a string, so the default stays and the log
    // names the field.
    EXPECT_EQ(view.price, "unset");
    EXPECT_EQ(view.extra, 7);
    EXPECT_TRUE(log.Contains("price"));

    const OrderRow back = Utility::TransReflection<OrderView, OrderRow>(view);
    // OrderView has no id, and its price is text that doesn't fit a float, so both keep OrderRow's
    // defaults.
    EXPECT_EQ(back.id, 0);
    EXPECT_EQ(back.name, row.name);
    EXPECT_EQ(back.price, 0.0f);
}

TEST(Utility, KeysByValue) {
    std::map<std::string, int> levels{{"a", 1}, {"b", 2}, {"c", 1}};
    std::string key;
    EXPECT_TRUE(Utility::TryGetKey(levels, 1, key));
    // Both a and c hold 1; the first in the map's key order is returned.
    EXPECT_EQ(key, "a");
    EXPECT_FALSE(Utility::TryGetKey(levels, 3, key));
    std::vector<std::string> keys;
    EXPECT_TRUE(Utility::TryGetKeys(levels, 1, keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(Utility::TryGetKeys(levels, 3, keys));
    // A failed search also empties the output, which still held a and c from the call before.
    EXPECT_TRUE(keys.empty());
}

}  // namespace
