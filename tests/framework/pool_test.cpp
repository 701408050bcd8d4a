/*
 * Exercises two kinds of pool: named pools of game objects behind one shared manager, and the
 * generic ObjectPool with its ListPool. The fixture registers a template that counts how often it
 * is built, so reuse and new building can be told apart. Objects go out through GetGameObject and
 * come back through RemoveGameObject or when their lifetime runs out. Time moves only when the
 * harness steps, and destruction asked for earlier takes effect in a step as well.
 */
#include "framework/game_object_pool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "framework/object_pool.h"

namespace {

using eng::GameObject;
using eng::testing::Harness;

// Gives each test a fresh harness and one pool named Smoke with its prefab set. The pool has to be
// created before objects are asked for by that name.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Templates::Register("FX/Smoke", [this] {
            ++built;
            return GameObject::Create("Smoke");
        });
        pool = manager->CreateObjectPool<GameObjectPool>("Smoke");
        pool->SetPrefab(eng::Templates::Find("FX/Smoke"));
    }

    // One step lasts 0.25 s, so four steps make a second. It is declared first, so it exists
    // before the manager instance is fetched.
    Harness h{0.25};
    GameObjectPoolMgr* manager = GameObjectPoolMgr::instance();
    GameObjectPool* pool = nullptr;
    int built = 0;
};

TEST_F(Pools, KeepsMaxCountPlusOneIdleCopiesAndDestroysTheRest) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 12; ++i) out.push_back(manager->GetGameObject("Smoke", 0.0f));
    EXPECT_EQ(std::set<GameObject*>(out.begin(), out.end()).size(), 12u);
    for (GameObject* go : out) {
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform()->parent()->gameObject()->name(), "Smoke");
        EXPECT_EQ(go->GetComponent<GameObjectInfo>()->poolName, "Smoke");
    }
    EXPECT_EQ(manager->RootPoolTrans()->gameObject()->name(), "ObjcetPoolManager");

    // Returned objects are switched off and kept until eleven are idle; the twelfth finds no room
    // and is destroyed.
    for (GameObject* go : out) manager->RemoveGameObject("Smoke", go, true);
    EXPECT_EQ(pool->IdleCount(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(out[i]->activeSelf());
    EXPECT_TRUE(out[11]->destroyRequested());
    // Lets the requested destruction happen before objects are taken out again.
    h.Step(1);

    // Warm: the next eleven cost no building.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(manager->GetGameObject("Smoke", 0.0f), out[i]);
    // The objects came back in the order they were returned, oldest first, and none was built
    // anew.
    EXPECT_EQ(built, 12);
    // Nothing is idle any more, so this call has to build the thirteenth.
    EXPECT_NE(manager->GetGameObject("Smoke", 0.0f), nullptr);
    EXPECT_EQ(built, 13);
}

TEST_F(Pools, ALifetimeHandsTheCopyBackOnce) {
    GameObject* timed = manager->GetGameObject("Smoke", 2.0f);
    GameObject* early = manager->GetGameObject("Smoke", 2.0f);
    h.Step(4);  // 1 s: its user hands `early` back and takes it again with no lifetime
    manager->RemoveGameObject("Smoke", early, true);
    // The returned object is the only idle one, so the pool must give the same pointer; the rest
    // of the test relies on that.
    ASSERT_EQ(manager->GetGameObject("Smoke", 0.0f), early);
    // Now at 1.75 s, one step short of the lifetime.
    h.Step(3);
    EXPECT_TRUE(timed->activeSelf());
    h.Step(1);  // 2 s
    EXPECT_FALSE(timed->activeSelf());
    EXPECT_EQ(pool->IdleCount(), 1u);
    // Goes on to 4 s, well past the moment when the first lifetime would have ended.
    h.Step(8);
    EXPECT_TRUE(early->activeSelf());  // its first lifetime ended with the early return
}

TEST_F(Pools, PlacementAndRefusals) {
    GameObject* placed = manager->GetGameObject("Smoke", eng::Vector3(1, 2, 3), eng::Vector3(0, 90, 0), 0.0f);
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->transform()->position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 90.0f, 1e-3f);

    eng::LogCapture capture;
    // A lifetime below zero is refused, whereas 0 means no limit.
    EXPECT_EQ(manager->GetGameObject("Smoke", -1.0f), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Info, "-------Error : lifeTime-------"));
    EXPECT_EQ(manager->GetGameObject("Nothing", 0.0f), nullptr);
    // An unknown pool name leaves the object as it was, still active and in use.
    manager->RemoveGameObject("Nothing", placed, true);
    EXPECT_TRUE(placed->activeSelf());

    manager->RemoveGameObject("Smoke", placed, true);
    // The second return is only logged. Were it stored again, two later callers would get the same
    // object.
    manager->RemoveGameObject("Smoke", placed, true);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Info, "----对象已在池中不能销毁-----"));
    EXPECT_EQ(pool->IdleCount(), 1u);

    struct OtherPool : GameObjectPool {};
    EXPECT_EQ(manager->CreateObjectPool<GameObjectPool>("Smoke"), pool);
    // A name belongs to the type it was created with: the same type gets the existing pool,
    // another type gets null.
    EXPECT_EQ(manager->CreateObjectPool<OtherPool>("Smoke"), nullptr);
    EXPECT_TRUE(manager->IsContainsPool("Smoke"));
}

TEST_F(Pools, CopiesDestroyedElsewhereAreReplacedAndANewSceneStartsAfresh) {
    GameObject* copy = manager->GetGameObject("Smoke", 0.0f);
    manager->RemoveGameObject("Smoke", copy, true);
    // Destroys an idle copy behind the pool's back. The pool still lists it, so the next request
    // must skip it and build another.
    eng::Destroy(copy);
    h.Step(1);
    GameObject* next = manager->GetGameObject("Smoke", 0.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(built, 2);

    // The pools' root goes away with the old scene, so `pool` must not be used from here on.
    h.LoadScene("Next");
    EXPECT_EQ(manager->RootPoolTrans(), nullptr);
    GameObjectPool* fresh = manager->CreateObjectPool<GameObjectPool>("Smoke");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->IdleCount(), 0u);
    EXPECT_EQ(manager->RootPoolTrans()->gameObject()->scene(), &h.scene());

    // Forgets the pools, so the name is unknown again.
    manager->Destroy();
    EXPECT_FALSE(manager->IsContainsPool("Smoke"));
    EXPECT_EQ(manager->GetGameObject("Smoke", 0.0f), nullptr);
}

TEST(ObjectPoolTest, ReleasingAnIdleElementTwiceNeverHandsItOutTwice) {
    int got = 0, released = 0;
    // The callbacks count the accepted calls, and the release callback also empties the string.
    ObjectPool<std::string> pool([&](std::string&) { ++got; },
                                 [&](std::string& s) {
                                     ++released;
                                     s.clear();
                                 });
    auto a = pool.Get();
    auto b = pool.Get();
    *a = "text";
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 2);
    pool.Release(a);
    EXPECT_TRUE(a->empty());

    eng::LogCapture capture;
    // A refused release must not run the callback again, which is why `released` ends at 2 after
    // four calls.
    pool.Release(a);  // on top already
    pool.Release(b);
    pool.Release(a);  // idle, below the top
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Error), 2);
    EXPECT_TRUE(
        capture.Contains("Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(released, 2);

    // The declarations run from left to right: the two idle elements come out first, then a new
    // one is made.
    auto first = pool.Get(), second = pool.Get(), third = pool.Get();
    EXPECT_EQ(first, b);  // last released first
    EXPECT_EQ(second, a);
    EXPECT_NE(third, a);
    EXPECT_EQ(pool.CountAll(), 3);
    // The callback runs for new and reused elements alike: 2 at the start plus 3 here.
    EXPECT_EQ(got, 5);

    // A released list is emptied but stays in the shared pool, and the next Get returns the same
    // one.
    auto list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(ListPool<int>::Get(), list);
}

}  // namespace
