/*
 * Drives an AnimatorStateMachine with chosen time steps and checks the state it reports and the
 * callbacks it sends. Play changes the reported state at once, while parameters take effect and
 * callbacks reach the listener during Step. Most tests share the controller from Worker, and many
 * record callbacks as text, so one comparison covers both their presence and their order.
 */
#include "engine/anim/animator_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace eng {
namespace {

// Writes every callback as text: "event A", "enter Idle", "exit Idle" (updates are left out).
struct Recorder : AnimatorListener {
    std::vector<std::string> log;
    // Runs after the entry is logged, so a handler can call back into the machine in the middle of
    // a Step and the event that caused it still shows in the log.
    std::function<void(const AnimationEvent&)> onEvent;
    void OnAnimationEvent(const AnimationEvent& e) override {
        log.push_back("event " + e.functionName);
        if (onEvent) onEvent(e);
    }
    void OnStateEnter(int, const AnimatorStateInfo& info) override {
        log.push_back("enter " + std::string(info.name()));
    }
    void OnStateExit(int, const AnimatorStateInfo& info) override {
        log.push_back("exit " + std::string(info.name()));
    }
};

using Log_ = std::vector<std::string>;

// Idle is added first and so is the default state. NPC starts at 0, which satisfies Walk -> Idle,
// so tests that want to stay in Walk set it to 2. PutUp can start Lift without a transition
// declared on the running state.
std::shared_ptr<const AnimatorController> Worker() {
    AnimatorControllerBuilder b("worker");
    b.Int("NPC").Trigger("PutUp");
    b.State("Idle", 1.0f, true).Transition("Walk").When("NPC", AnimatorConditionMode::Equals, 1);
    b.State("Walk", 1.0f, true)
        .Event(0.0f, "Step0")
        .Event(0.5f, "Step5")
        .Transition("Idle")
        .When("NPC", AnimatorConditionMode::Equals, 0);
    b.State("Lift", 2.0f).Event(1.0f, "Lifted").Transition("Idle").ExitTime(1.0f).Duration(0.5f);
    b.AnyState("Lift").If("PutUp");
    return b.Build();
}

TEST(AnimatorStateMachine, PlayShowsAtOnceAndCallbacksFollowAtTheNextStep) {
    AnimatorStateMachine m(Worker());
    m.SetInteger("NPC", 2);  // neither Idle -> Walk (1) nor Walk -> Idle (0)
    Recorder r;
    m.Step(0.1f, &r);
    EXPECT_EQ(r.log, Log_{"enter Idle"});
    EXPECT_TRUE(m.Play("Walk"));
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Base Layer.Walk"));
    EXPECT_FALSE(m.CurrentStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.0f);
    m.Step(0.1f, &r);
    EXPECT_EQ(r.log, (Log_{"enter Idle", "exit Idle", "enter Walk", "event Step0"}));

    // Playing the running state again goes on; with a time it restarts there.
    m.Play("Walk");
    EXPECT_NEAR(m.CurrentStateInfo(0).normalizedTime, 0.1f, 1e-6f);
    m.Play("Walk", 0, 0.6f);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.6f);

    LogCapture capture;
    EXPECT_FALSE(m.Play("Fly"));
    EXPECT_FALSE(m.Play("Walk", 3));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Fly' could not be found"));
}

TEST(AnimatorStateMachine, NormalizedTimeKeepsGrowingOnLoops) {
    AnimatorStateMachine m(Worker());
    m.SetInteger("NPC", 2);
    m.Play("Walk");
    for (int i = 0; i < 25; ++i) m.Step(0.1f, nullptr);
    // 25 steps of 0.1 s on a 1 s clip make 2.5: the whole part counts finished loops and isn't
    // wrapped away.
    EXPECT_NEAR(m.CurrentStateInfo(0).normalizedTime, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).length, 1.0f);
}

TEST(AnimatorStateMachine, EventsFireOncePerPassAtHighSpeed) {
    AnimatorStateMachine m(Worker());
    m.SetInteger("NPC", 2);
    Recorder r;
    m.Play("Walk");
    m.Step(3.25f, &r);  // 0 -> 3.25: passes 0, 0.5, 1, 1.5, 2, 2.5, 3
    Log_ expected{"enter Walk"};
    for (int i = 0; i < 3; ++i) {
        expected.push_back("event Step0");
        expected.push_back("event Step5");
    }
    expected.push_back("event Step0");
    EXPECT_EQ(r.log, expected);
    r.log.clear();
    // The end of a step is inclusive: 3.5 is reached exactly and fires Step5 here, so the zero
    // step after it must not fire it again.
    m.Step(0.25f, &r);  // 3.25 -> 3.5: the half-way event once more
    EXPECT_EQ(r.log, Log_{"event Step5"});
    r.log.clear();
    m.Step(0.0f, &r);
    EXPECT_TRUE(r.log.empty()) << "standing still passes nothing";
}

TEST(AnimatorStateMachine, PlayAtATimeSkipsEarlierEvents) {
    AnimatorStateMachine m(Worker());
    m.SetInteger("NPC", 2);
    Recorder r;
    m.Play("Walk", 0, 0.5f);
    m.Step(0.6f, &r);  // 0.5 -> 1.1
    // The start time given to Play is inclusive too, so Step5 at 0.5 fires; Step0 then belongs to
    // the second pass, at 1.0.
    EXPECT_EQ(r.log, (Log_{"enter Walk", "event Step5", "event Step0"}));
}

TEST(AnimatorStateMachine, AnEventHandlerThatSwitchesStateStopsTheRest) {
    AnimatorStateMachine m(Worker());
    m.SetInteger("NPC", 2);
    Recorder r;
    m.Play("Walk");
    r.onEvent = [&](const AnimationEvent& e) {
        if (e.functionName == "Step5") m.Play("Idle");
    };
    m.Step(5.0f, &r);
    // The 5 s step would pass many more events, but those after Step5 are dropped once the state
    // changes. Exit Walk and enter Idle are absent because they are owed to the next Step.
    EXPECT_EQ(r.log, (Log_{"enter Walk", "event Step0", "event Step5"}));
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Idle"));
}

TEST(AnimatorStateMachine, AnExitHandlerThatSwitchesTheControllerStopsTheOwedCallbacks) {
    AnimatorControllerBuilder b("lift");
    b.State("Lift", 1.0f).Transition("Rest").ExitTime(1.0f).Duration(0.5f);
    b.State("Rest", 1.0f, true);
    AnimatorStateMachine m(b.Build());
    m.Step(1.05f, nullptr);
    ASSERT_TRUE(m.IsInTransition(0));
    m.Play("Lift");  // both Lift and the fade target Rest are owed an exit

    AnimatorControllerBuilder small("small");
    small.State("Only", 1.0f, true);
    auto replacement = small.Build();
    struct Switcher : AnimatorListener {
        AnimatorStateMachine* machine = nullptr;
        std::shared_ptr<const AnimatorController> next;
        std::vector<std::string> exits;
        void OnStateExit(int, const AnimatorStateInfo& info) override {
            exits.emplace_back(info.name());
            // The exchange leaves next empty, so only the first exit switches the controller; a
            // second exit would just be recorded and fail the comparison below.
            if (next) machine->SetController(std::exchange(next, nullptr));
        }
    } r;
    r.machine = &m;
    r.next = replacement;
    m.Step(0.1f, &r);
    // The exit owed to Rest belonged to the old controller and is dropped with it.
    EXPECT_EQ(r.exits, Log_{"Lift"});
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Only"));
}

TEST(AnimatorStateMachine, IntConditionsSwitchStates) {
    AnimatorStateMachine m(Worker());
    Recorder r;
    m.Step(0.1f, &r);
    m.SetInteger("NPC", 1);
    m.Step(0.1f, &r);
    // A transition without Duration completes within one Step: exit, enter and the event at time 0
    // come together.
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Walk"));
    EXPECT_EQ(m.GetInteger("NPC"), 1);
    m.SetInteger("NPC", 0);
    m.Step(0.1f, &r);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Idle"));
    EXPECT_EQ(r.log,
              (Log_{"enter Idle", "exit Idle", "enter Walk", "event Step0", "exit Walk", "enter Idle"}));
}

TEST(AnimatorStateMachine, TriggersAreConsumedAndFadesTakeTheirDuration) {
    AnimatorStateMachine m(Worker());
    Recorder r;
    m.SetTrigger("PutUp");
    m.Step(0.1f, &r);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Lift"));
    m.Step(0.1f, &r);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Lift"))
        << "the trigger was used up, and Lift is not re-entered";

    // Lift lasts 2 s; at its end the exit-time transition fades into Idle over 0.5 s.
    for (int i = 0; i < 19; ++i) m.Step(0.1f, &r);
    EXPECT_TRUE(m.IsInTransition(0));
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Lift"));
    EXPECT_TRUE(m.NextStateInfo(0).IsName("Idle"));
    for (int i = 0; i < 5; ++i) m.Step(0.1f, &r);
    EXPECT_FALSE(m.IsInTransition(0));
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Idle"));
    // Idle's clock runs during the fade: five steps of 0.1 s on its 1 s clip give 0.5.
    EXPECT_NEAR(m.CurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // A fade enters its target when it begins and exits its source when it ends, so enter Idle
    // precedes exit Lift. The immediate switch from Idle to Lift has them the other way round.
    EXPECT_EQ(r.log,
              (Log_{"enter Idle", "exit Idle", "enter Lift", "event Lifted", "enter Idle", "exit Lift"}));

    m.SetTrigger("PutUp");
    m.ResetTrigger("PutUp");
    m.Step(0.1f, &r);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Idle"));
}

TEST(AnimatorStateMachine, ParameterMistakesAreLoggedAndHarmless) {
    AnimatorStateMachine m(Worker());
    LogCapture capture;
    m.SetInteger("npc", 1);
    m.SetFloat("NPC", 1.0f);
    m.SetBool("PutUp", true);
    EXPECT_EQ(m.GetInteger("missing"), 0);
    EXPECT_EQ(m.GetInteger("NPC"), 0);
    // The wrong case, the two wrong types and the missing name make the four warnings; reading NPC
    // adds none, and its 0 shows that SetFloat stored nothing.
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Warning), 4);
    EXPECT_TRUE(capture.Contains("'npc' does not exist"));

    // A machine without a controller accepts Step and reports a state info that isn't valid.
    AnimatorStateMachine empty;
    empty.Step(1.0f, nullptr);
    EXPECT_FALSE(empty.CurrentStateInfo(0).valid());
}

TEST(AnimatorStateMachine, ExitTimeOnALoopComesRoundEachLoop) {
    AnimatorControllerBuilder b;
    b.Bool("go");
    b.State("Loop", 1.0f, true).Transition("End").If("go").ExitTime(0.5f);
    b.State("End", 0.0f);
    AnimatorStateMachine m(b.Build());
    m.Step(0.6f, nullptr);  // passes 0.5 while go is false
    m.SetBool("go", true);
    // The exit time is tested as a crossing, not as a threshold: 0.6 -> 0.9 lies past 0.5 but
    // doesn't pass it, so go being true isn't enough.
    m.Step(0.3f, nullptr);  // 0.9: no crossing
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Loop"));
    m.Step(0.7f, nullptr);  // 1.6 crosses 1.5
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("End"));
    m.Step(0.1f, nullptr);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 1.0f) << "a clip of no length is over at once";
}

}  // namespace
}  // namespace eng
