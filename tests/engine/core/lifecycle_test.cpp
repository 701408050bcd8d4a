/*
 * Pins down when a behaviour's callbacks run, from Awake to OnDestroy, and in which order across
 * objects. Probes write "name.Callback" lines into a journal, and tests compare the whole journal
 * or filter it by callback, often clearing it first to look at a single step. Activation and
 * creation report at once, while Start waits for the next frame and destruction for the end of the
 * current one. With harness frames of 1/60 s and a fixed step of 0.02 s, the first frame has no
 * FixedUpdate and the second has one, which explains where those lines appear.
 */
#include <gtest/gtest.h>

#include "engine/core/probe.h"
#include "engine/testing/harness.h"

using eng::GameObject;
using eng::Ref;
using eng::testing::Harness;
using probe::Journal;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

// A type of its own, so that GetComponent can pick out one of two probes on the same object.
struct QuietProbe : Probe {
    using Probe::Probe;
};

// Makes a probed object in its Update of the first frame.
class Spawner : public eng::Behaviour {
public:
    explicit Spawner(Journal* j) : journal(j) {}
    Journal* journal;
    void Update() override {
        if (spawned) return;
        // Set before the child is made, and checked on each Update, so later frames do not spawn
        // again.
        spawned = true;
        journal->lines.push_back("spawn");
        GameObject::Create("child")->AddComponent<Probe>(journal, "child");
    }
    bool spawned = false;
};

}  // namespace

TEST(Lifecycle, FirstFrameRunsAwakeEnableStartUpdateLateInOrder) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    h.CreateObject("a")->AddComponent<Probe>(&j, "a");
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "a.OnEnable"}));  // at once on an active object
    h.Step();
    // No FixedUpdate line: 1/60 s is still short of the 0.02 s fixed step.
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    h.Step(5);
    EXPECT_EQ(j.Count("a.Start"), 1);
    EXPECT_EQ(j.Count("a.Awake"), 1);
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    h.CreateObject("spawner")->AddComponent<Spawner>(&j);
    h.Step();
    // The child wakes inside the spawner's Update, but the running frame does not pick it up for
    // its remaining phases.
    EXPECT_EQ(j.lines, (Lines{"spawn", "child.Awake", "child.OnEnable"}));  // no Update or LateUpdate yet
    j.lines.clear();
    h.Step();
    ASSERT_GE(j.lines.size(), 2u);
    // Start has to come before everything else of the new frame, the FixedUpdate of this second
    // frame included; that is why the first line is checked and Update is filtered out separately.
    EXPECT_EQ(j.lines[0], "child.Start");
    EXPECT_EQ(j.Only("Update"), (Lines{"child.Update"}));
}

TEST(Lifecycle, InactiveObjectAndDisabledBehaviourWaitForActivation) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    GameObject* go = h.CreateObject("a");
    // Deactivated before the probe is added, so even Awake is held back until the object becomes
    // active.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>(&j, "a");
    h.Step();
    EXPECT_TRUE(j.lines.empty());

    go->SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "a.OnEnable"}));

    // Disabled on an active object: awoken, but no OnEnable, Start or Update until enabled.
    j.lines.clear();
    auto* q = h.CreateObject("b")->AddComponent<Probe>(&j, "b");
    q->SetEnabled(false);
    // Adding b woke and enabled it, and disabling it reported as well; these lines are dropped so
    // that the next frame stands alone.
    j.lines.clear();
    h.Step();
    EXPECT_TRUE(j.Only("Start") == (Lines{"a.Start"}));
    EXPECT_TRUE(j.Only("Update") == (Lines{"a.Update"}));
    q->SetEnabled(true);
    h.Step();
    // Start was put off, not lost: it runs once in the first frame after enabling, together with
    // the first Update.
    EXPECT_EQ(j.Count("b.Start"), 1);
    EXPECT_EQ(j.Count("b.Update"), 1);
    (void)p;
}

TEST(Lifecycle, ActivationRunsDownTheTreeSkippingInactiveBranches) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    GameObject* parent = h.CreateObject("p");
    GameObject* child = h.CreateObject("c", parent->transform());
    GameObject* hidden = h.CreateObject("g", child->transform());
    hidden->SetActive(false);
    parent->AddComponent<Probe>(&j, "p");
    child->AddComponent<Probe>(&j, "c");
    // Added under an inactive object, this probe has not been awoken, so it stays out of the two
    // lists that follow.
    hidden->AddComponent<Probe>(&j, "g");
    j.lines.clear();

    parent->SetActive(false);
    // Parents report before children. The child is now inactive in the hierarchy but keeps its own
    // active flag, which is what lets it return with its parent.
    EXPECT_EQ(j.lines, (Lines{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    j.lines.clear();
    parent->SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"p.OnEnable", "c.OnEnable"}));

    j.lines.clear();
    hidden->SetActive(true);
    // The first activation brings the Awake that was held back; after that, only OnEnable and
    // OnDisable alternate.
    EXPECT_EQ(j.lines, (Lines{"g.Awake", "g.OnEnable"}));

    // Moving under an inactive parent deactivates too.
    GameObject* off = h.CreateObject("off");
    off->SetActive(false);
    j.lines.clear();
    // Both objects keep their own active flags; the new inactive parent alone switches them off,
    // again from the top down.
    child->transform()->SetParent(off->transform());
    EXPECT_EQ(j.lines, (Lines{"c.OnDisable", "g.OnDisable"}));
}

TEST(Lifecycle, BuildWakesEverythingAfterItEnds) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    bool sawSecondObject = false;
    // Awake writes through saw, so the pointer must be set first. Outside Build, AddComponent
    // would run Awake at once, with saw still null.
    struct Finder : eng::Behaviour {
        bool* saw = nullptr;
        int value = 0;
        int valueAtAwake = -1;
        void Awake() override {
            *saw = GameObject::Find("second") != nullptr;
            valueAtAwake = value;
        }
    };
    Finder* finder = nullptr;
    h.Build([&] {
        finder = h.CreateObject("first")->AddComponent<Finder>();
        finder->saw = &sawSecondObject;
        finder->value = 7;  // a builder fills fields before Awake
        h.CreateObject("second")->AddComponent<Probe>(&j, "second");
        EXPECT_TRUE(j.lines.empty());
    });
    EXPECT_TRUE(sawSecondObject);
    // 7 and not 0 shows that Awake ran after the builder had filled the field.
    EXPECT_EQ(finder->valueAtAwake, 7);
    EXPECT_EQ(j.lines, (Lines{"second.Awake", "second.OnEnable"}));
}

TEST(Lifecycle, DestroyWaitsForTheFrameEndAndThenHandlesReadAbsent) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    GameObject* go = h.CreateObject("a");
    // The kid's probe is added before its parent's, so in the frame's phases the kid reports
    // first, while teardown goes from the parent down.
    h.CreateObject("kid", go->transform())->AddComponent<Probe>(&j, "kid");
    Ref<Probe> p = go->AddComponent<Probe>(&j, "a");
    Ref<GameObject> ref = go;
    h.Step();
    j.lines.clear();

    eng::Destroy(go);
    // Destroy only marks the object: handles to it still work until the end of the next stepped
    // frame.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->destroyRequested());
    h.Step();
    // The object still ran this frame; teardown is OnDisable for all, then OnDestroy for all.
    EXPECT_EQ(j.lines,
              (Lines{"kid.FixedUpdate", "a.FixedUpdate", "kid.Update", "a.Update", "kid.LateUpdate",
                     "a.LateUpdate", "a.OnDisable", "kid.OnDisable", "a.OnDestroy", "kid.OnDestroy"}));
    // Handles to the object and to its component both read absent, and the child went along,
    // leaving the scene empty.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(p);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(h.scene().objectCount(), 0u);
    j.lines.clear();
    h.Step();
    EXPECT_TRUE(j.lines.empty());
}

TEST(Lifecycle, DelayedDestroyCountsScaledSeconds) {
    struct Case {
        float timeScale;
        int framesAlive;  // at 1/60 s, Destroy(go, 0.5)
    };
    // At full speed 0.5 s is 30 frames, so the object is alive after 29 and gone after the 30th.
    // At half speed a frame counts 1/120 s, which makes 60 frames, alive after 59.
    for (Case c : {Case{1.0f, 29}, Case{0.5f, 59}}) {
        Harness h;
        eng::Time::SetTimeScale(c.timeScale);
        Ref<GameObject> go = h.CreateObject("a");
        eng::Destroy(go, 0.5f);
        h.Step(c.framesAlive);
        EXPECT_TRUE(go) << c.timeScale;
        h.Step();
        EXPECT_FALSE(go) << c.timeScale;
    }
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    GameObject* go = h.CreateObject("a");
    go->AddComponent<Probe>(&j, "a");
    go->AddComponent<QuietProbe>(&j, "q");
    eng::Destroy(go->GetComponent<QuietProbe>());
    eng::Destroy(go->transform());  // refused: a transform goes only with its object
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "transform cannot be destroyed"));
    h.Step();
    EXPECT_EQ(go->GetComponent<QuietProbe>(), nullptr);
    // The other probe must survive, and its id shows that it is the one added first.
    ASSERT_NE(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(go->GetComponent<Probe>()->id, "a");
    EXPECT_EQ(j.Count("q.OnDestroy"), 1);
    EXPECT_EQ(j.Count("a.OnDestroy"), 0);
}

// OnDestroy is paired with Awake: the object stayed inactive, so the probe never woke and has
// nothing to undo.
TEST(Lifecycle, NeverWokenBehaviourGetsNoOnDestroy) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    GameObject* go = h.CreateObject("a");
    go->SetActive(false);
    go->AddComponent<Probe>(&j, "a");
    eng::Destroy(go);
    h.Step();
    EXPECT_TRUE(j.lines.empty());
}

TEST(Lifecycle, ExplicitExecutionOrderThenCreationOrder) {
    // Order is set per type, so three types are needed. Being local to the test, they keep its
    // settings away from the behaviours of other tests.
    struct First : Probe {
        using Probe::Probe;
    };
    struct Second : Probe {
        using Probe::Probe;
    };
    struct Early : Probe {
        using Probe::Probe;
    };
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    h.CreateObject()->AddComponent<First>(&j, "first");
    h.CreateObject()->AddComponent<Second>(&j, "second");
    h.CreateObject()->AddComponent<Early>(&j, "early");
    h.Step();
    // With no order set, creation decides.
    EXPECT_EQ(j.Only("Update"), (Lines{"first.Update", "second.Update", "early.Update"}));

    // Takes effect for behaviours that already exist. Early now has -10, Second keeps the default
    // between them, and First has 5; LateUpdate follows the same order.
    eng::SetExecutionOrder<Early>(-10);
    eng::SetExecutionOrder<First>(5);
    j.lines.clear();
    h.Step();
    EXPECT_EQ(j.Only("Update"), (Lines{"early.Update", "second.Update", "first.Update"}));
    EXPECT_EQ(j.Only("LateUpdate"), (Lines{"early.LateUpdate", "second.LateUpdate", "first.LateUpdate"}));
}

TEST(Lifecycle, ApplicationEventsReachAwokenActiveBehaviours) {
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    h.CreateObject("on")->AddComponent<Probe>(&j, "on");
    auto* disabled = h.CreateObject("disabled")->AddComponent<Probe>(&j, "disabled");
    disabled->SetEnabled(false);
    GameObject* off = h.CreateObject("off");
    off->SetActive(false);
    off->AddComponent<Probe>(&j, "off");
    j.lines.clear();

    h.engine().RaisePause(true);
    h.engine().RaiseFocus(false);
    h.engine().RaiseQuit();
    // A disabled behaviour still hears application events, since it was awoken and its object is
    // active; the one on the inactive object does not.
    EXPECT_EQ(j.lines, (Lines{"on.Pause(true)", "disabled.Pause(true)", "on.Focus(false)",
                              "disabled.Focus(false)", "on.Quit", "disabled.Quit"}));

    // Raising the quit event does not set the request flag; Application::Quit does.
    EXPECT_FALSE(eng::Application::quitRequested());
    eng::Application::Quit();
    EXPECT_TRUE(eng::Application::quitRequested());
}

TEST(Lifecycle, AnExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : eng::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal j;  // outlives the harness: teardown still reports
    Harness h;
    h.CreateObject()->AddComponent<Thrower>();
    // Created after the throwing behaviour, so its Update comes later in the same phase and would
    // be skipped if the exception ended the loop.
    h.CreateObject("after")->AddComponent<Probe>(&j, "after");
    h.Step();
    EXPECT_EQ(j.Count("after.Update"), 1);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "boom"));
}

TEST(Lifecycle, EachPhaseCallsOnlyTheBehavioursThatDeclareItInOrder) {
    // Phases keep their own lists of behaviours: those must follow destruction and new behaviours too.
    struct OnlyUpdate : eng::Behaviour {
        OnlyUpdate(Journal* j, std::string n) : journal(j), id(std::move(n)) {}
        Journal* journal;
        std::string id;
        void Update() override { journal->Add(id, "Update"); }
    };
    struct OnlyLate : eng::Behaviour {
        OnlyLate(Journal* j, std::string n) : journal(j), id(std::move(n)) {}
        Journal* journal;
        std::string id;
        void LateUpdate() override { journal->Add(id, "LateUpdate"); }
    };
    // Has no callbacks at all, so it must neither add a line nor disturb the order of the others.
    struct NoPhase : eng::Behaviour {};
    Journal j;
    Harness h;
    h.CreateObject()->AddComponent<OnlyUpdate>(&j, "u1");
    h.CreateObject()->AddComponent<NoPhase>();
    GameObject* doomed = h.CreateObject();
    doomed->AddComponent<OnlyLate>(&j, "l1");
    h.CreateObject()->AddComponent<Probe>(&j, "all");
    h.CreateObject()->AddComponent<OnlyUpdate>(&j, "u2");
    // The first frame fills the lists of each phase, so the changes that follow have to update
    // lists already in use.
    h.Step();
    EXPECT_EQ(j.Only("Update"), (Lines{"u1.Update", "all.Update", "u2.Update"}));
    EXPECT_EQ(j.Only("LateUpdate"), (Lines{"l1.LateUpdate", "all.LateUpdate"}));

    eng::Destroy(doomed);
    h.Step();
    // Made after l1 is gone, so the LateUpdate list has to lose one entry and gain another; the
    // new ones go behind "all", in creation order.
    h.CreateObject()->AddComponent<OnlyLate>(&j, "l2");
    h.CreateObject()->AddComponent<OnlyUpdate>(&j, "u3");
    j.lines.clear();
    h.Step();
    EXPECT_EQ(j.Only("Update"), (Lines{"u1.Update", "all.Update", "u2.Update", "u3.Update"}));
    EXPECT_EQ(j.Only("LateUpdate"), (Lines{"all.LateUpdate", "l2.LateUpdate"}));
    // This is the third frame: 0.0133 s left over plus 1/60 s gives one fixed step, and the probe
    // alone declares FixedUpdate.
    EXPECT_EQ(j.Only("FixedUpdate"), (Lines{"all.FixedUpdate"}));
}
