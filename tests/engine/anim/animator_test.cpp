/*
 * Checks an animator by running small controllers through a simulated frame loop and reading back
 * what its object and its states saw. The Crane controller serves most of the tests: an int
 * parameter moves it from a looping state into a one-pass state whose events reach handlers on the
 * animator's own object. A test creates the harness first, adds an animator, gives it a
 * controller, then sets parameters or calls Play before stepping frames. Results come from
 * recorded handler calls, the state info of layer 0 and the harness log.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

using testing::Harness;

// Idle is left when "diaoche" equals 1, while diao1 and Spin have no way out, so a test that
// enters one of them stays there until it calls Play. Spin has no transition leading to it and is
// reached through Play alone. TakeStep_1 carries the int 7 so that a test can see the parameter
// arrive at the handler.
std::shared_ptr<const AnimatorController> Crane() {
    AnimatorControllerBuilder b("crane");
    b.Int("diaoche");
    b.State("Idle", 1.0f, true).Transition("diao1").When("diaoche", AnimatorConditionMode::Equals, 1);
    b.State("diao1", 2.0f).Event(0.25f, "TakeStep_1", 7).Event(0.75f, "TakeStep_2");
    b.State("Spin", 1.0f, true).Event(0.5f, "Tick");
    return b.Build();
}

// Registers its handlers in Awake, which AddComponent runs at once on an active object, so they
// are in place before the first frame is stepped. Handlers come in two shapes, one taking the
// event and one taking nothing; both append to calls, which therefore shows order as well as
// number.
struct Relay : Behaviour, AnimationEventReceiver {
    std::vector<std::string> calls;
    void Awake() override {
        OnAnimationEvent("TakeStep_1", [this](const AnimationEvent& e) {
            calls.push_back("TakeStep_1(" + std::to_string(e.intParameter) + ")");
        });
        OnAnimationEvent("TakeStep_2", [this] { calls.push_back("TakeStep_2"); });
        OnAnimationEvent("Tick", [this] { calls.push_back("Tick"); });
    }
};

TEST(Animator, EventsCallHandlersOnTheSameObjectOnly) {
    Harness h;
    GameObject* crane = h.CreateObject("crane");
    auto* animator = crane->AddComponent<Animator>();
    animator->SetController(Crane());
    auto* relay = crane->AddComponent<Relay>();
    // A second Relay with the same handlers sits on an object of its own; its empty list shows
    // that events are not broadcast by name across the scene.
    auto* other = h.Add<Relay>("other");

    animator->SetInteger("diaoche", 1);
    // diao1 lasts 2 s, so the extra 0.1 s covers the frame spent on the switch from Idle and
    // carries the state past its end. As it does not loop, both events are expected once.
    h.StepSeconds(2.1);
    EXPECT_EQ(relay->calls, (std::vector<std::string>{"TakeStep_1(7)", "TakeStep_2"}));
    EXPECT_TRUE(other->calls.empty());
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

// Twenty frames of 1.5 loops pass the event at the middle of Spin 30 times. The first frame ends
// at about 1.5 loops, right on an event, so an event on a frame boundary must count for one of the
// two frames, not both and not neither.
TEST(Animator, EventsFireOncePerPassAtHighSpeed) {
    Harness h;
    GameObject* go = h.CreateObject("spinner");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Crane());
    auto* relay = go->AddComponent<Relay>();
    animator->Play("Spin");
    animator->SetSpeed(90.0f);  // 1.5 loops per frame at 60 frames per second
    h.Step(20);                 // 30 loops
    EXPECT_EQ(relay->calls.size(), 30u);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 30.0f, 1e-3f);
}

TEST(Animator, MissingHandlerIsReportedOnce) {
    Harness h;
    auto* animator = h.Add<Animator>("lonely");
    animator->SetController(Crane());
    animator->Play("Spin");
    h.StepSeconds(3.0);
    // Spin passes its Tick about three times in 3 s on an object without a handler, yet one
    // warning is expected. The count covers the whole log, so an unrelated warning or error would
    // fail here too.
    EXPECT_EQ(h.log().CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(h.log().Contains("'Tick' has no handler"));
}

// Sets the animator int "CatState" to 1, 2 or 3 on entering, as a game behaviour would.
struct PickState : StateMachineBehaviour {
    // Static because the registry is given just the type and the test holds no instance to ask.
    // The values outlive a test, so the test sets them back to zero before it starts.
    static inline int enters = 0, updates = 0, exits = 0;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        ++enters;
        animator.SetInteger("CatState", 2);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
};

TEST(Animator, StateBehavioursEnterUpdateAndExit) {
    PickState::enters = PickState::updates = PickState::exits = 0;
    // Registered before the JSON is read, since the controller names the behaviour by this string.
    StateBehaviourRegistry::Register<PickState>("PickState");
    auto controller = AnimatorController::FromJson(R"({"parameters": [{"name": "CatState", "type": "Int"}],
        "layers": [{"states": [{"name": "Sit", "length": 1, "loop": true, "behaviours": ["PickState"]},
                               {"name": "Walk", "length": 1, "loop": true}]}]})",
                                                   "cat");
    ASSERT_TRUE(controller);
    Harness h;
    auto* animator = h.Add<Animator>("cat");
    animator->SetController(controller);
    h.Step(3);
    EXPECT_EQ(PickState::enters, 1);
    // Three frames give three updates, so the frame that enters the state also updates it.
    EXPECT_EQ(PickState::updates, 3);
    EXPECT_EQ(animator->GetInteger("CatState"), 2);
    animator->Play("Walk");
    h.Step();
    EXPECT_EQ(PickState::exits, 1);
    // The frame that leaves Sit calls exit but no further update, so the count stays at 3.
    EXPECT_EQ(PickState::updates, 3);
}

TEST(Animator, DisabledStandsStillAndPlayShowsAtOnce) {
    Harness h;
    auto* animator = h.Add<Animator>("a");
    animator->SetController(Crane());
    h.StepSeconds(0.5);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->SetEnabled(false);
    h.StepSeconds(0.5);
    // Exact equality is wanted: half a second of frames while disabled must not move the state at
    // all.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    animator->SetEnabled(true);
    h.Step();
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);

    // No frame is stepped between Play and the reads below, so the new state and its start at half
    // of the 2 s length must be visible as soon as Play returns.
    EXPECT_TRUE(animator->Play("diao1", 0, 0.5f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("diao1"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

// Sets the int in Update; by LateUpdate of the same frame the animator has switched.
struct Driver : Behaviour {
    Animator* animator = nullptr;
    bool switchedByLate = false;
    void Update() override { animator->SetInteger("diaoche", 1); }
    void LateUpdate() override { switchedByLate = animator->GetCurrentAnimatorStateInfo(0).IsName("diao1"); }
};

// Relies on the frame order Update, animators, LateUpdate. If animators ran before Update, the int
// set there would take effect a frame later and LateUpdate would still see Idle.
TEST(Animator, StepsAfterUpdateWithinTheFrame) {
    Harness h;
    GameObject* go = h.CreateObject("crane");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Crane());
    auto* driver = go->AddComponent<Driver>();
    driver->animator = animator;
    h.Step();
    EXPECT_TRUE(driver->switchedByLate);
}

TEST(Animator, WithoutControllerEverythingIsHarmless) {
    Harness h;
    auto* animator = h.Add<Animator>("empty");
    // With no controller there is no parameter "x" to set; the call must still return normally,
    // Play must answer false and the state info must read as invalid.
    animator->SetInteger("x", 1);
    EXPECT_FALSE(animator->Play("Idle"));
    h.Step();
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).valid());
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
}  // namespace eng
