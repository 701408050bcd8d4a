/*
 * Tests how coroutines owned by a behaviour start, wait, nest, stop and fail. The small routines
 * at the top report through pointers into the test's locals: frame numbers, journal lines, resume
 * counts and the number of living coroutine frames. A test starts them on a Host, moves the engine
 * by whole frames with Harness::Step and compares those locals. StartCoroutine runs a routine at
 * once up to its first wait, so expected frame numbers count from the next step. Locals written by
 * Tracker are declared before the Harness, because its teardown destroys routines that are still
 * suspended.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/probe.h"
#include "engine/routine/scheduler.h"
#include "engine/testing/harness.h"

using eng::Routine;
using eng::testing::Harness;
using Lines = std::vector<std::string>;

namespace {

struct Host : eng::Behaviour {};

// Counts live routine frames: one lives in each frame that holds it.
struct Tracker {
    explicit Tracker(int* live) : live(live) { ++*live; }
    // Destroying a suspended coroutine frame also destroys its locals, so the count drops when a
    // routine is stopped and freed as well as when it runs to its end.
    ~Tracker() { --*live; }
    int* live;
};

Routine RecordFrames(std::vector<int>* frames, int waits) {
    for (int i = 0; i < waits; ++i) {
        co_await eng::NextFrame();
        frames->push_back(eng::Time::frameCount());
    }
}

Routine WaitThenRecord(float seconds, bool realtime, int* frame) {
    if (realtime)
        co_await eng::WaitRealtime(seconds);
    else
        co_await eng::WaitSeconds(seconds);
    *frame = eng::Time::frameCount();
}

// Has no exit of its own: its frame goes away when the routine is stopped or the engine is torn
// down. The increment comes after the wait, so the run up to the first wait is not counted as a
// resume.
Routine Forever(int* live, int* resumes) {
    Tracker t(live);
    while (true) {
        co_await eng::NextFrame();
        ++*resumes;
    }
}

// The text is taken by value because a coroutine copies its parameters into its frame; a reference
// to a temporary could dangle after a wait.
Routine Note(probe::Journal* j, std::string what) {
    j->lines.push_back(what);
    co_return;
}

Routine Child(probe::Journal* j, int* live, int frames) {
    Tracker t(live);
    j->lines.push_back("child begins");
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
    j->lines.push_back("child ends");
}

// Awaiting a Routine nests it, so while the child waits two frames are alive, and a stop of the
// outer routine has to free both.
Routine Parent(probe::Journal* j, int* live, int childFrames) {
    Tracker t(live);
    j->lines.push_back("parent begins");
    co_await Child(j, live, childFrames);
    j->lines.push_back("parent resumes at " + std::to_string(eng::Time::frameCount()));
}

// Waits on the handle of a routine that was started separately, unlike Parent, which awaits a
// nested Routine.
Routine AwaitOther(probe::Journal* j, eng::Coroutine other) {
    co_await other;
    j->lines.push_back("other ended at " + std::to_string(eng::Time::frameCount()));
}

}  // namespace

TEST(Routines, NextFrameResumesOncePerFrameInTheRoutineStep) {
    Harness h;
    auto* host = h.Add<Host>();
    std::vector<int> frames;
    host->StartCoroutine(RecordFrames(&frames, 3));
    // Two steps more than the three waits, to show that a finished routine records nothing
    // further.
    h.Step(5);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));

    // Started inside a frame, the first resume is in the next frame.
    struct Starter : eng::Behaviour {
        std::vector<int>* frames = nullptr;
        bool started = false;
        void Update() override {
            // std::exchange returns the old flag, so the routine is started in the first Update
            // and not again in later ones.
            if (!std::exchange(started, true)) StartCoroutine(RecordFrames(frames, 2));
        }
    };
    std::vector<int> later;
    h.Add<Starter>()->frames = &later;  // first Update in frame 6
    h.Step(4);
    EXPECT_EQ(later, (std::vector<int>{7, 8}));
}

TEST(Routines, WaitSecondsFollowsScaledTimeAndWaitRealtimeDoesNot) {
    struct Case {
        float timeScale;
        float seconds;
        bool realtime;
        int frame;  // frame of the resume at 1/60 s per frame, started before the first frame
    };
    // At scale 2 a frame adds 2/60 s, so one scaled second takes 30 frames; at 0.5 it takes 120.
    // The realtime case ignores the scale and stays at 60. Zero and negative waits still give up
    // one frame.
    for (Case c : {Case{1.0f, 1.0f, false, 60}, Case{2.0f, 1.0f, false, 30}, Case{0.5f, 1.0f, false, 120},
                   Case{2.0f, 1.0f, true, 60}, Case{1.0f, 0.0f, false, 1}, Case{1.0f, -3.0f, false, 1}}) {
        Harness h;
        eng::Time::SetTimeScale(c.timeScale);
        int frame = -1;
        h.Add<Host>()->StartCoroutine(WaitThenRecord(c.seconds, c.realtime, &frame));
        // Stops one frame short to prove the wait does not end early; the single step below proves
        // it does not end late. For a case of frame 1 this is Step(0).
        h.Step(c.frame - 1);
        EXPECT_EQ(frame, -1) << c.timeScale << " " << c.seconds;
        h.Step();
        EXPECT_EQ(frame, c.frame) << c.timeScale << " " << c.seconds;
    }
}

TEST(Routines, ConditionsAreTestedAtOnceThenEachFrame) {
    Harness h;
    auto* host = h.Add<Host>();
    bool ready = true;
    int resumedAt = -1;
    // The routine gets its state as parameters, which are copied into the coroutine frame. Lambda
    // captures would stay in the closure object, and the closure would then have to outlive the
    // waits.
    auto routine = [](bool* flag, int* at, bool until) -> Routine {
        if (until)
            co_await eng::WaitUntil([flag] { return *flag; });
        else
            co_await eng::WaitWhile([flag] { return !*flag; });
        *at = eng::Time::frameCount();
    };
    // Both passes wait for the same thing, as WaitWhile is given the negated flag. The -1 cannot
    // be mistaken for a frame number.
    for (bool until : {true, false}) {
        ready = true;
        resumedAt = -1;
        host->StartCoroutine(routine(&ready, &resumedAt, until));
        EXPECT_EQ(resumedAt, eng::Time::frameCount()) << "already true: no wait";

        ready = false;
        resumedAt = -1;
        host->StartCoroutine(routine(&ready, &resumedAt, until));
        h.Step(3);
        EXPECT_EQ(resumedAt, -1);
        ready = true;
        h.Step();
        EXPECT_EQ(resumedAt, eng::Time::frameCount());
    }
}

TEST(Routines, FixedStepAndEndOfFrameWaitsResumeAtTheirPlaceInTheFrame) {
    probe::Journal j;
    Harness h;
    auto* p = h.CreateObject("p")->AddComponent<probe::Probe>(&j, "p");
    auto waits = [](probe::Journal* jr) -> Routine {
        co_await eng::WaitFixedStep();
        jr->lines.push_back("after fixed step");
        co_await eng::WaitEndOfFrame();
        jr->lines.push_back("end of frame");
    };
    p->StartCoroutine(waits(&j));
    // Drops what was recorded while the component was added, so the expected list begins with
    // Start. The routine is already suspended at its first wait and has written nothing yet.
    j.lines.clear();
    h.Step();  // 1/60 s: no fixed step yet
    h.Step();
    // The fixed step is longer than one frame of 1/60 s but fits into two, so FixedUpdate first
    // runs in frame 2. The routine goes on right after it, and its second wait ends after
    // LateUpdate of that same frame.
    EXPECT_EQ(j.lines, (Lines{"p.Start", "p.Update", "p.LateUpdate", "p.FixedUpdate", "after fixed step",
                              "p.Update", "p.LateUpdate", "end of frame"}));
}

TEST(Routines, NestedRoutineRunsAtOnceAndItsEndResumesTheOuterOne) {
    probe::Journal j;
    int live = 0;
    Harness h;
    auto* host = h.Add<Host>();
    host->StartCoroutine(Parent(&j, &live, 2));
    EXPECT_EQ(j.lines, (Lines{"parent begins", "child begins"}));
    EXPECT_EQ(live, 2);
    // The child's two waits end in frame 2 and the parent goes on within that frame, not one
    // later. The third step leaves the frame count at 3 for the check further down.
    h.Step(3);
    EXPECT_EQ(j.lines, (Lines{"parent begins", "child begins", "child ends", "parent resumes at 2"}));
    EXPECT_EQ(live, 0);

    // A nested routine that ends without waiting lets the outer one go on at once.
    j.lines.clear();
    host->StartCoroutine(Parent(&j, &live, 0));
    EXPECT_EQ(j.lines.back(), "parent resumes at 3");
    EXPECT_EQ(h.engine().routines().liveCount(), 0u);
}

TEST(Routines, AwaitingAHandleResumesWhenItFinishesOrIsStopped) {
    probe::Journal j;
    int live = 0;
    Harness h;
    auto* host = h.Add<Host>();
    eng::Coroutine finishing = host->StartCoroutine(Child(&j, &live, 2));
    host->StartCoroutine(AwaitOther(&j, finishing));
    h.Step(3);
    EXPECT_EQ(j.lines.back(), "other ended at 2");

    int resumes = 0;
    eng::Coroutine endless = host->StartCoroutine(Forever(&live, &resumes));
    host->StartCoroutine(AwaitOther(&j, endless));
    h.Step();
    // Stopping wakes the waiter inside this call, with no step between, so it still reads frame 4.
    host->StopCoroutine(endless);
    EXPECT_EQ(j.lines.back(), "other ended at 4");
    EXPECT_FALSE(endless.running());

    // A handle that already ended does not make the waiter wait.
    host->StartCoroutine(AwaitOther(&j, endless));
    EXPECT_EQ(j.lines.back(), "other ended at 4");

    // A stopped waiter is forgotten: the routine that reuses its place is not woken for it.
    eng::Coroutine target = host->StartCoroutine(Forever(&live, &resumes));
    // The waiter runs up to its wait on target and is then stopped, which leaves its place free
    // for the next routine started.
    host->StopCoroutine(host->StartCoroutine(AwaitOther(&j, target)));
    int reuserResumes = 0;
    host->StartCoroutine(Forever(&live, &reuserResumes));
    host->StopCoroutine(target);
    EXPECT_EQ(reuserResumes, 0);
    EXPECT_EQ(j.lines.back(), "other ended at 4");
    host->StopAllCoroutines();
    EXPECT_EQ(live, 0);
}

TEST(Routines, StoppedRoutinesNeverResumeAndTheirFramesAreFreed) {
    int live = 0, resumesA = 0, resumesB = 0, resumesC = 0;
    probe::Journal j;
    Harness h;
    auto* host = h.Add<Host>();
    eng::Coroutine a = host->StartCoroutine(Forever(&live, &resumesA));
    host->StartCoroutine("named", Forever(&live, &resumesB));
    host->StartCoroutine("named", Forever(&live, &resumesB));
    host->StartCoroutine(Forever(&live, &resumesC));
    host->StartCoroutine(Parent(&j, &live, 1000));  // outer and nested frame
    // One frame for a, two for "named", one for the third counter, and two for Parent with its
    // Child.
    EXPECT_EQ(live, 6);
    h.Step();

    host->StopCoroutine(a);
    EXPECT_EQ(live, 5);
    // Several routines may share a name, and this stops both of them: 5 - 2 = 3.
    host->StopCoroutine("named");
    EXPECT_EQ(live, 3);
    host->StopCoroutine("no such name");
    host->StopCoroutine(a);  // twice is harmless
    h.Step();
    EXPECT_EQ(resumesA, 1);
    // Two routines share this counter and each resumed once, in the step before the stop.
    EXPECT_EQ(resumesB, 2);
    EXPECT_EQ(resumesC, 2);

    host->StopAllCoroutines();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(h.engine().routines().liveCount(), 0u);
    h.Step();
    EXPECT_EQ(resumesC, 2);
}

TEST(Routines, OwnerDisabledDeactivatedOrDestroyedStopsEverything) {
    enum class Action { Disable, DeactivateParent, Destroy };
    for (Action action : {Action::Disable, Action::DeactivateParent, Action::Destroy}) {
        int live = 0, resumes = 0;
        probe::Journal j;
        Harness h;
        eng::GameObject* parent = h.CreateObject("parent");
        auto* host = h.Add<Host>("host", parent->transform());
        host->StartCoroutine(Forever(&live, &resumes));
        host->StartCoroutine(Parent(&j, &live, 1000));
        h.Step();
        ASSERT_EQ(live, 3);
        // Disabling and deactivating stop the routines at once, so resumes stays at 1. Destroy
        // takes effect later: the next frame still resumes the routine once more, which gives 2.
        switch (action) {
            case Action::Disable:
                host->SetEnabled(false);
                break;
            case Action::DeactivateParent:
                parent->SetActive(false);
                break;
            case Action::Destroy:
                eng::Destroy(parent);
                break;
        }
        h.Step(2);
        EXPECT_EQ(live, 0) << static_cast<int>(action);
        EXPECT_EQ(j.lines, (Lines{"parent begins", "child begins"})) << "the outer routine must not resume";
        EXPECT_EQ(resumes, action == Action::Destroy ? 2 : 1) << static_cast<int>(action);
    }
}

TEST(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    int live = 0;
    int after = 0;
    Harness h;
    eng::GameObject* go = h.CreateObject("self");
    auto* host = go->AddComponent<Host>();
    auto selfStop = [](eng::GameObject* obj, int* lv, int* aft) -> Routine {
        Tracker t(lv);
        co_await eng::NextFrame();
        obj->SetActive(false);  // stops this very routine
        ++*aft;                 // still runs: the routine is on the stack
        // The condition is already true and would normally not suspend. The wait is still the
        // point where the pending stop takes hold, so the frame is freed here and the line below
        // is not reached.
        co_await eng::WaitUntil([] { return true; });
        ++*aft;  // never
    };
    host->StartCoroutine(selfStop(go, &live, &after));
    h.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(live, 0);
}

TEST(Routines, StartOnAnInactiveObjectIsRefusedAndFreesTheFrame) {
    int live = 0, resumes = 0;
    Harness h;
    eng::GameObject* go = h.CreateObject("off");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    // The Routine object exists before StartCoroutine can refuse it, so the refusal must release
    // its frame and hand back an empty handle.
    eng::Coroutine c = host->StartCoroutine(Forever(&live, &resumes));
    EXPECT_FALSE(c);
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "not active"));
}

TEST(Routines, AnExceptionEndsOnlyThatRoutine) {
    probe::Journal j;
    Harness h;
    auto* host = h.Add<Host>();
    auto throwing = []() -> Routine {
        co_await eng::NextFrame();
        throw std::runtime_error("bad data");
    };
    host->StartCoroutine(throwing());
    host->StartCoroutine(Note(&j, "other"));
    h.Step(2);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "bad data"));
    EXPECT_EQ(h.engine().routines().liveCount(), 0u);
    EXPECT_EQ(j.lines, (Lines{"other"}));
}

TEST(Routines, EngineTeardownFreesSuspendedFrames) {
    int live = 0, resumes = 0;
    probe::Journal j;
    {
        Harness h;
        auto* host = h.Add<Host>();
        host->StartCoroutine(Forever(&live, &resumes));
        host->StartCoroutine(Parent(&j, &live, 1000));
        // A kept object does not go away with its scene, so teardown has to reach the routines of
        // such owners as well. The inner scope ends the Harness while live and the journal still
        // exist.
        eng::KeepAcrossLoads(host->gameObject());
        h.Step();
        EXPECT_EQ(live, 3);
    }
    EXPECT_EQ(live, 0);
}
