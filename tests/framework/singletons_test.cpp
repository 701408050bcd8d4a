/*
 * Checks when the singleton bases find an existing component, make a new one or report none, and
 * that a delayed call on a BaseBehavior ends with deactivation. The first test is one long
 * sequence: a scene with inactive instances, a fresh scene, then destruction within it. Its stages
 * cannot be reordered, because each builds on the instances stored by the one before.
 */
#include "framework/singletons.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/harness.h"
#include "framework/time_manager.h"

namespace {

using eng::testing::Harness;

struct PlacedPanel : SingletonMono<PlacedPanel> {};
struct ServiceMgr : SingletonAutoMono<ServiceMgr> {};
struct SceneHolder : SingleInstance<SceneHolder> {
    // Static, because Instance() makes the object itself and the count has to span several
    // instances.
    static inline int inits = 0;
    void Init() override { ++inits; }
};
struct Calculator : Singleton<Calculator> {
    int uses = 0;
};

TEST(Singletons, EachBaseFindsOrMakesByItsOwnRule) {
    Harness h;
    EXPECT_EQ(PlacedPanel::Instance(), nullptr);  // never made
    EXPECT_FALSE(PlacedPanel::IsInitialized());

    // The null answer above is not remembered: the panel is found once it exists.
    auto* panel = h.Add<PlacedPanel>("panel");
    auto* service = h.Add<ServiceMgr>("service");
    auto* holder = h.Add<SceneHolder>("holder");
    for (auto* go : {panel->gameObject(), service->gameObject(), holder->gameObject()}) go->SetActive(false);

    // Only inactive instances: the first two take them, SingleInstance makes its own.
    EXPECT_EQ(PlacedPanel::Instance(), panel);
    EXPECT_EQ(ServiceMgr::Instance(), service);
    SceneHolder::inits = 0;
    SceneHolder* made = SceneHolder::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, holder);
    EXPECT_EQ(made->gameObject()->name(), "Singleton ofSceneHolder");
    EXPECT_EQ(SceneHolder::Instance(), made);
    EXPECT_EQ(SceneHolder::inits, 1);  // only when taken up anew
    // Three placed objects plus the one that SingleInstance made.
    EXPECT_EQ(h.scene().rootCount(), 4u);

    // A new scene: every stored instance reads as absent.
    h.LoadScene("Next");
    // Asked before Instance(), which would make one.
    EXPECT_FALSE(ServiceMgr::IsInitialized());
    ServiceMgr* fresh = ServiceMgr::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), eng::TypeName<ServiceMgr>());  // the full name
    EXPECT_TRUE(ServiceMgr::IsInitialized());
    auto* placed = h.Add<SceneHolder>("placed");
    EXPECT_EQ(SceneHolder::Instance(), placed);
    EXPECT_EQ(SceneHolder::inits, 2);
    EXPECT_EQ(PlacedPanel::Instance(), nullptr);

    // Destroyed within the scene: there until the frame's end, then made anew.
    eng::Destroy(fresh->gameObject());
    EXPECT_EQ(ServiceMgr::Instance(), fresh);
    h.Step(1);
    EXPECT_FALSE(ServiceMgr::IsInitialized());
    ServiceMgr* remade = ServiceMgr::Instance();
    EXPECT_NE(remade, nullptr);
    EXPECT_EQ(remade->gameObject()->name(), eng::TypeName<ServiceMgr>());

    EXPECT_NE(TimeManager::Instance(), nullptr);
    EXPECT_EQ(TimeManager::Instance()->gameObject()->name(), "Singleton ofTimeManager");
}

TEST(Singletons, APlainSingletonOutlivesScenesAndEngines) {
    Calculator* first = nullptr;
    {
        Harness h;
        first = Calculator::Instance();
        // The value lives past the end of this harness, and so into later tests of the same
        // process.
        first->uses = 3;
        h.LoadScene("Next");
        EXPECT_EQ(Calculator::Instance(), first);
    }
    Harness again;
    EXPECT_TRUE(Calculator::IsInitialized());
    EXPECT_EQ(Calculator::Instance()->uses, 3);
}

TEST(BaseBehaviorTest, InvokeRunsAfterScaledDelayUnlessStopped) {
    Harness h(0.25);
    struct Screen : BaseBehavior {};
    auto* screen = h.Add<Screen>("screen");
    int ran = 0;
    screen->Invoke([&] { ++ran; }, 0.5f);
    screen->Invoke(nullptr, 0.25f);  // nothing to run
    // Frames are 0.25 s long, so the 0.5 s wait ends on the second.
    h.Step(1);
    EXPECT_EQ(ran, 0);
    h.Step(1);
    EXPECT_EQ(ran, 1);

    screen->Invoke([&] { ++ran; }, 0.5f);
    screen->gameObject()->SetActive(false);
    screen->gameObject()->SetActive(true);
    // Four frames are 1 s, twice the delay, so a wait that was only paused or restarted by the
    // reactivation would have run.
    h.Step(4);
    EXPECT_EQ(ran, 1);  // the wait stopped with the deactivation
}

}  // namespace
