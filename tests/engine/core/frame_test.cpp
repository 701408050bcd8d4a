/*
 * Feeds the engine frames of chosen length and checks what one frame does: how many fixed steps it
 * runs, what the time values read, and in which order behaviours, systems and coroutines are
 * called. Further tests cover services, the autosave of preferences, object handles and basic
 * object properties. A harness has to exist before objects are made or time is set, as it owns the
 * engine that they belong to. Journals and flags written during teardown are declared before the
 * harness so that they outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/probe.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"

using eng::FramePhase;
using eng::testing::Harness;
using Lines = std::vector<std::string>;

namespace {

// Keeps the delta time as read inside FixedUpdate, because after the frame the same call reads the
// frame's own delta again.
struct FixedCounter : eng::Behaviour {
    int fixed = 0;
    float fixedDelta = 0.0f;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = eng::Time::deltaTime();
    }
};

}  // namespace

TEST(FrameLoop, FixedStepsFollowAccumulatedTimeOverUnevenFrames) {
    // Each entry of stepsPerFrame belongs to the frame at the same index; time left over from one
    // frame counts towards the next.
    struct Case {
        std::vector<double> frames;
        std::vector<int> stepsPerFrame;
    };
    for (const Case& c : {
             // With a 0.02 s step, the first 1/60 s is too short and runs none; the second brings
             // 0.0333 s, runs one and leaves 0.0133 s. Six frames make 0.1 s, or five steps, so
             // rounding must not lose the last one. In the third row 0.019999 s must not step yet,
             // but a further 0.000002 s must. In the last, 1/3 s holds 16 whole steps.
             Case{{1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, {0, 1, 1, 1, 1, 1}},
             Case{{0.01, 0.03, 0.05, 0.005, 0.025}, {0, 2, 2, 0, 2}},
             Case{{0.02, 0.0, 0.019999, 0.000002}, {1, 0, 0, 1}},
             Case{{5.0}, {16}},  // capped at maximumDeltaTime (1/3 s)
         }) {
        Harness h;
        auto* counter = h.Add<FixedCounter>();
        h.Step(0);
        std::vector<int> steps;
        for (double dt : c.frames) {
            int before = counter->fixed;
            h.engine().Step(dt);
            steps.push_back(counter->fixed - before);
        }
        // The frame count names the failing row, since the rows have 6, 5, 4 and 1 frames.
        EXPECT_EQ(steps, c.stepsPerFrame) << c.frames.size();
    }
    // Inside a fixed step deltaTime reads the fixed step.
    Harness h;
    auto* counter = h.Add<FixedCounter>();
    h.engine().Step(0.05);
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
}

TEST(FrameLoop, FixedStepsPerFrameAreCappedAndTheBacklogDropped) {
    Harness h;
    auto* counter = h.Add<FixedCounter>();
    eng::Time::SetTimeScale(100.0f);
    h.engine().Step(1.0 / 60);  // 1.67 s of game time
    // 1.67 s would owe 83 steps. Running them all could make the next frame late too, so the
    // engine stops at its limit.
    EXPECT_EQ(counter->fixed, eng::Engine::kMaxFixedStepsPerFrame);
    eng::Time::SetTimeScale(1.0f);
    // A frame of zero length adds no time, so a step run here could only come from a kept backlog.
    h.engine().Step(0.0);
    EXPECT_EQ(counter->fixed, eng::Engine::kMaxFixedStepsPerFrame);  // nothing owed from before
}

TEST(FrameLoop, TimeScaledUnscaledAndReal) {
    Harness h;
    eng::Time::SetTimeScale(0.5f);
    h.engine().Step(0.1);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 0.1f);
    h.engine().Step(2.0);  // a stall: game time advances by at most maximumDeltaTime
    EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 1.0f / 3.0f);
    // Scaled time is 0.05 from the first frame plus half of the capped 1/3 s. Real time below
    // takes the full 0.1 + 2.0 s, as neither the cap nor the scale applies to it.
    EXPECT_NEAR(eng::Time::time(), 0.05 + 0.5 / 3.0, 1e-6);
    EXPECT_NEAR(eng::Time::realtimeSinceStartup(), 2.1, 1e-6);
    EXPECT_EQ(eng::Time::frameCount(), 2);

    // Bad input is refused or neutralised, never propagated.
    h.engine().Step(std::numeric_limits<double>::quiet_NaN());
    h.engine().Step(-1.0);
    EXPECT_EQ(eng::Time::deltaTime(), 0.0f);
    EXPECT_TRUE(std::isfinite(eng::Time::time()));
    eng::Time::SetTimeScale(-1.0f);
    eng::Time::SetFixedDeltaTime(0.0f);
    // Refused values leave the earlier settings in place, so the scale is still 0.5 and not a
    // default of 1.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Error), 2);

    // StepSeconds counts whole frames of the harness frame time.
    EXPECT_EQ(h.StepSeconds(1.0), 60);
}

// Within a phase, the behaviours' own callbacks come before the systems added to it. The frame is
// 0.02 s long, exactly one fixed step, so FixedUpdate appears once.
TEST(FrameLoop, PhasesRunInTheDocumentedOrder) {
    probe::Journal j;
    Harness h;
    auto* p = h.CreateObject("b")->AddComponent<probe::Probe>(&j, "b");
    auto note = [&j](const char* what) { return [&j, what] { j.lines.push_back(what); }; };
    auto& engine = h.engine();
    // Added in reverse on purpose: the phase decides, not the order of addition.
    engine.AddSystem(FramePhase::EndOfFrame, note("system EndOfFrame"));
    engine.AddSystem(FramePhase::Draw, note("system Draw"));
    engine.AddSystem(FramePhase::LateUpdate, note("system LateUpdate"));
    engine.AddSystem(FramePhase::Navigation, note("system Navigation"));
    engine.AddSystem(FramePhase::Animators, note("system Animators"));
    engine.AddSystem(FramePhase::Tweens, note("system Tweens"));
    engine.AddSystem(FramePhase::Update, note("system Update"));
    engine.AddSystem(FramePhase::FixedStep, note("system FixedStep"));
    engine.AddSystem(FramePhase::Input, note("system Input"));
    // The journal is passed as a parameter and not captured: a coroutine keeps its parameters in
    // its own frame, whereas captures stay in the lambda object, which must then outlive the
    // coroutine.
    auto routine = [](probe::Journal* jr) -> eng::Routine {
        co_await eng::NextFrame();
        jr->lines.push_back("routine frame");
        co_await eng::WaitEndOfFrame();
        jr->lines.push_back("routine end of frame");
    };
    p->StartCoroutine(routine(&j));
    // Drops the Awake and OnEnable lines written when the probe was added, leaving just what the
    // frame does.
    j.lines.clear();
    engine.Step(0.02);
    EXPECT_EQ(j.lines, (Lines{"system Input", "b.Start", "b.FixedUpdate", "system FixedStep", "b.Update",
                              "system Update", "routine frame", "system Tweens", "system Animators",
                              "system Navigation", "b.LateUpdate", "system LateUpdate", "system Draw",
                              "routine end of frame", "system EndOfFrame"}));
}

TEST(FrameLoop, SystemsRunByOrderAndCanBeRemovedWhileRunning) {
    Harness h;
    Lines ran;
    auto& engine = h.engine();
    eng::SystemId late = engine.AddSystem(
        FramePhase::Tweens, [&] { ran.push_back("late"); }, 10);
    // The id is known only once AddSystem has returned, so the system captures this variable by
    // reference and reads it when it runs.
    eng::SystemId self = 0;
    self = engine.AddSystem(FramePhase::Tweens, [&] {
        ran.push_back("once");
        h.engine().RemoveSystem(self);
        // A system added while its phase is running waits for the next frame; otherwise "added"
        // would already show up in the first list.
        h.engine().AddSystem(FramePhase::Tweens, [&] { ran.push_back("added"); });
    });
    engine.AddSystem(
        FramePhase::Tweens, [&] { ran.push_back("early"); }, -5);
    h.Step();
    // Lower order runs first: -5, then the default, then 10.
    EXPECT_EQ(ran, (Lines{"early", "once", "late"}));
    ran.clear();
    engine.RemoveSystem(late);
    h.Step();
    EXPECT_EQ(ran, (Lines{"early", "added"}));
}

TEST(FrameLoop, ServicesLiveUntilTheScenesAreGone) {
    struct Registry {
        int members = 0;
        // Points at a flag in the test, so the destructor can report after the engine itself is
        // gone.
        bool* gone = nullptr;
        ~Registry() {
            if (gone) *gone = true;
        }
    };
    struct Member : eng::Behaviour {
        bool sawRegistry = false;
        // Asking for a service creates it if needed; FindService below may answer null instead,
        // which lets teardown tell whether the registry is still there.
        void Awake() override { ++eng::Engine::Current()->Service<Registry>().members; }
        void OnDestroy() override {
            auto* registry = eng::Engine::Current()->FindService<Registry>();
            if (registry) --registry->members;
            sawRegistry = registry != nullptr;
        }
    };
    bool gone = false;
    bool memberSaw = false;
    {
        // The component no longer exists when the test can look, so its finding is copied to a
        // variable outside the harness's scope.
        struct Reporter : Member {
            bool* out = nullptr;
            void OnDestroy() override {
                Member::OnDestroy();
                *out = sawRegistry;
            }
        };
        Harness h;
        h.engine().Service<Registry>().gone = &gone;
        h.Add<Reporter>()->out = &memberSaw;
        EXPECT_EQ(h.engine().Service<Registry>().members, 1);
    }
    EXPECT_TRUE(memberSaw);
    EXPECT_TRUE(gone);
}

TEST(FrameLoop, PreferencesAutosaveByTheClockGivenElseByFrameTime) {
    Harness h;
    const eng::PreferenceStore& store = eng::PlayerPrefs::Store();
    double wall = 0.0;
    // The clock reads a variable of the test, so time on it moves only when the test changes it.
    // Five simulated seconds therefore save nothing, while moving it to 1.0 saves on the next
    // frame.
    h.engine().SetAutoSaveClock([&wall] { return wall; });
    eng::PlayerPrefs::SetInt("a", 1);
    h.StepSeconds(5.0);  // simulated seconds, no time on the given clock
    EXPECT_TRUE(store.HasUnsavedChanges());
    wall = 1.0;
    h.Step(1);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // An empty function gives up the clock and returns to frame time: 0.5 s is too soon to save,
    // 1.1 s is enough.
    h.engine().SetAutoSaveClock({});
    eng::PlayerPrefs::SetInt("a", 2);
    h.StepSeconds(0.5);
    EXPECT_TRUE(store.HasUnsavedChanges());
    h.StepSeconds(0.6);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// Handles of different static types to one object compare equal, and a cast to a type the object
// does not have gives an empty handle.
TEST(Handles, RefReadsAbsentAfterDestructionAndStaysAStableKey) {
    struct Thing : eng::Behaviour {};
    Harness h;
    eng::GameObject* go = h.CreateObject("a");
    Thing* thing = go->AddComponent<Thing>();
    eng::Ref<Thing> ref = thing;
    eng::Ref<eng::Behaviour> base = ref;  // upcast keeps the handle
    eng::Ref<eng::Component> same = thing;
    EXPECT_TRUE(ref == base);
    EXPECT_TRUE(ref == thing);
    EXPECT_EQ(ref.As<eng::Behaviour>().get(), thing);
    EXPECT_FALSE(ref.As<eng::Transform>());
    std::unordered_set<eng::Ref<eng::Component>> set{same};
    EXPECT_EQ(set.count(ref), 1u);

    int id = go->GetInstanceID();
    EXPECT_NE(id, thing->GetInstanceID());
    eng::Destroy(go);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    // Hash and equality must rest on the handle and not on get(), which is null by now; otherwise
    // the entry could no longer be found in the set.
    EXPECT_EQ(set.count(ref), 1u);  // the key did not change when its object died

    // A new object may reuse the handle slot; the old handle must not see it.
    eng::GameObject* next = h.CreateObject("b");
    Thing* other = next->AddComponent<Thing>();
    EXPECT_FALSE(ref);
    EXPECT_NE(next->GetInstanceID(), id);
    eng::Ref<Thing> fresh = other;
    // Even if both use the same slot they must differ, or an old handle would come back to life as
    // a stranger's object.
    EXPECT_FALSE(fresh == ref);
    EXPECT_FALSE(eng::Ref<Thing>());
    EXPECT_TRUE(eng::Ref<Thing>() == nullptr);
}

TEST(Handles, ObjectBasics) {
    Harness h;
    eng::GameObject* go = h.CreateObject();
    EXPECT_EQ(go->name(), "New Game Object");
    EXPECT_EQ(go->tag(), "Untagged");
    go->SetTag("BuildingArea");
    EXPECT_TRUE(go->CompareTag("BuildingArea"));
    // The name belongs to the object, so renaming through its transform renames the object.
    go->transform()->SetName("renamed");
    EXPECT_EQ(go->name(), "renamed");
    for (int layer : {0, 31}) {
        go->SetLayer(layer);
        EXPECT_EQ(go->layer(), layer);
    }
    // Layers run from 0 to 31. Values outside are refused with an error each, and the last good
    // layer, 31, stays.
    go->SetLayer(32);
    go->SetLayer(-1);
    EXPECT_EQ(go->layer(), 31);
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Error), 2);
}
