/*
 * Tests the tree of logic nodes that delivers events to listeners and runs update leaves by
 * priority. SendEvent puts an event in a queue that the root works through in its own step,
 * whereas SendEventNow and DispatchEvent reach the listeners before they return. Changes to
 * listeners and leaves asked for inside the root's steps are held until its next tree update; from
 * outside they apply at once. A shared journal of calls with their frame numbers lets one
 * comparison cover order, timing and count.
 */
#include "framework/logic/logic_node_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/harness.h"
#include "framework/logic/timer.h"

namespace {

using eng::testing::Harness;
using LogicType = LogicNode::LogicType;

// Writes "<name>:<key>@<frame>" for every event into a shared journal.
struct Recorder : IEventListener {
    Recorder(std::vector<std::string>* journal, std::string name, int priority = 0)
        : journal(journal), name(std::move(name)), priority(priority) {}

    bool HandleEvent(uint32_t key, const EventParams& paramList) override {
        // The line is written before onEvent runs, so an event sent from the hook shows up after
        // the one that caused it.
        journal->push_back(name + ":" + std::to_string(key) + "@" + std::to_string(eng::Time::frameCount()));
        last = paramList;
        if (onEvent) onEvent(key);
        return result;
    }
    int GetListenerPriority(uint32_t) override { return priority; }

    std::vector<std::string>* journal;
    std::string name;
    int priority;
    // Returned from HandleEvent; false is logged as an error but does not stop the dispatch.
    bool result = true;
    EventParams last;
    std::function<void(uint32_t)> onEvent;
};

// Runs `action` in its Update of one frame (0: never).
struct Poster : eng::Behaviour {
    int frame = 0;
    std::function<void()> action;
    void Update() override {
        if (eng::Time::frameCount() == frame && action) action();
    }
};

struct CountingLogic : ILogic {
    int fixed = 0, update = 0, late = 0;
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void OnFixedUpdate() override { ++fixed; }
    void OnUpdate() override {
        ++update;
        if (journal) journal->push_back(name);
    }
    void OnLateUpdate() override { ++late; }
};

// A listener that lives on a scene object.
struct ScreenListener : eng::Behaviour, IEventListener {
    int heard = 0;
    bool HandleEvent(uint32_t, const EventParams&) override {
        ++heard;
        return true;
    }
};

class LogicTree : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so frame numbers in the expectations count from 0.
    Harness h;
    std::vector<std::string> journal;
};

// In its step the root first delivers the events moved over earlier, then moves the queue over for
// the next frame. An event posted before the move in frame 3, by an earlier behaviour or by a
// handler, arrives in frame 4. Timer callbacks, later behaviours and late steps post after the
// move, so theirs is moved in frame 4 and arrives in frame 5. An event posted before frame 1 is
// moved in frame 1 and heard in frame 2.
TEST(LogicTreeTiming, EventsArriveInTheFrameTheirSenderImplies) {
    constexpr uint32_t A = 7, B = 17;
    struct Case {
        const char* name;
        int postFrame;
        int deliveredFrame;
    };
    // Posting happens at `postFrame` in the way the case says; B is the event looked for.
    const Case cases[] = {
        {"before the first step", 0, 2},  // posted between frames, before frame 1
        {"by a behaviour running before the root", 3, 4},
        {"by a handler during dispatch", 3, 4},
        {"by a timer callback", 3, 5},
        {"by a behaviour running after the root", 3, 5},
        {"in a late step", 3, 5},
        {"at once from a handler", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        std::vector<std::string> lines;
        // The order of creation sets the order of updates: early runs before the root, late after
        // it.
        auto* early = harness.Add<Poster>("early");
        LogicNodeMgr* root = LogicNodeMgr::Instance();
        auto* late = harness.Add<Poster>("late");
        Recorder listener(&lines, "r");
        root->AttachListener(A, &listener);
        root->AttachListener(B, &listener);
        std::string name = c.name;
        auto send = [root] { root->SendEvent(B, {}); };
        if (name == "before the first step") {
            send();
        } else if (name == "by a behaviour running before the root") {
            early->frame = c.postFrame;
            early->action = send;
        } else if (name == "by a behaviour running after the root") {
            late->frame = c.postFrame;
            late->action = send;
        } else if (name == "by a timer callback") {
            // Stepping to frame 2 first makes a timer of one frame fire in frame 3.
            harness.Step(c.postFrame - 1);
            Timer::FrameTimer(1, send);
        } else if (name == "in a late step") {
            struct LateSender : ILogic {
                std::function<void()> send;
                void OnFixedUpdate() override {}
                void OnUpdate() override {}
                void OnLateUpdate() override {
                    if (eng::Time::frameCount() == 3) send();
                }
            };
            auto sender = std::make_shared<LateSender>();
            sender->send = send;
            root->AttachLogic(sender, LogicType::LateUpdate, 0);
        } else {
            // A is posted so that it arrives at postFrame; its handler sends B.
            early->frame = c.postFrame - 1;
            early->action = [root] { root->SendEvent(A, {}); };
            listener.onEvent = [&, root](uint32_t key) {
                // The same listener hears B as well; without this return the handler would send B
                // again each time B arrives.
                if (key != A) return;
                if (name == "at once from a handler") {
                    root->SendEventNow(B, {});
                    lines.push_back("outer returns");
                } else {
                    root->SendEvent(B, {});
                }
            };
        }
        // Goes up to frame 6 whatever was stepped before, one frame past the latest delivery, so a
        // repeat in the following frame would be caught.
        harness.Step(6 - eng::Time::frameCount());
        std::string expected = "r:17@" + std::to_string(c.deliveredFrame);
        std::vector<std::string> gotB;
        for (const auto& line : lines)
            if (line.rfind("r:17@", 0) == 0) gotB.push_back(line);
        EXPECT_EQ(gotB, std::vector<std::string>{expected});
        if (name == "at once from a handler") {
            EXPECT_EQ(lines, (std::vector<std::string>{"r:7@3", "r:17@3", "outer returns"}));
        }
    }
}

TEST_F(LogicTree, ListenersRunByPriorityThenAttachmentAndOncePerKey) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    Recorder a(&journal, "a", 0), b(&journal, "b", 5), c(&journal, "c", 0), d(&journal, "d", 5);
    // b and d have priority 5 and go first; within one priority the order of attachment decides,
    // so the order is b, d, a, c.
    for (Recorder* r : {&a, &b, &c, &d}) root->AttachListener(1, r);
    root->AttachListener(1, &a);  // twice: still once per event
    root->AttachListener(2, &a);
    root->SendEventNow(1, {});
    root->SendEventNow(2, {42});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:1@0", "d:1@0", "a:1@0", "c:1@0", "a:2@0"}));
    ASSERT_NE(a.last.Get<int>(0), nullptr);
    EXPECT_EQ(*a.last.Get<int>(0), 42);
    EXPECT_EQ(a.last.Get<float>(0), nullptr);  // another type
    EXPECT_EQ(a.last.Get<int>(1), nullptr);    // past the end
}

TEST_F(LogicTree, DispatchResultsAndFailingListeners) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    EXPECT_FALSE(root->DispatchEvent(99, {}));  // never registered
    Recorder a(&journal, "a");
    root->AttachListener(5, &a);
    // Detaching the last listener keeps the list for the key, which is why the result differs from
    // that of a key never registered.
    root->DetachListener(5, &a);
    EXPECT_TRUE(root->DispatchEvent(5, {}));  // a list that exists but is empty

    struct MainMgr : Recorder {
        using Recorder::Recorder;
    };
    MainMgr failing(&journal, "f");
    Recorder after(&journal, "after");
    failing.result = false;
    root->AttachListener(17, &failing);
    root->AttachListener(17, &after);
    eng::LogCapture capture;
    // The first listener fails, yet the walk goes on to the second, and its true becomes the
    // result.
    EXPECT_TRUE(root->DispatchEvent(17, {}));  // the last listener's result
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "MainMgr 17 is Error"));
    EXPECT_EQ(journal.back(), "after:17@0");
    after.result = false;
    EXPECT_FALSE(root->DispatchEvent(17, {}));
}

TEST_F(LogicTree, DetachingDuringADispatchStageTakesEffectNextFrame) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    Recorder first(&journal, "first"), second(&journal, "second"), third(&journal, "third");
    for (Recorder* r : {&first, &second, &third}) root->AttachListener(3, r);
    // The hook runs inside the root's step, so both removals wait for the next tree update. The
    // two events moved over together reach all three listeners in frame 2; the event sent after
    // that arrives in frame 4, when only second is left.
    first.onEvent = [&](uint32_t) {
        root->DetachListener(3, &first);
        root->DetachListener(3, &third);
    };
    root->SendEvent(3, {});
    root->SendEvent(3, {});  // same stage: still heard by all three
    h.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:3@2", "second:3@2", "third:3@2", "first:3@2",
                                                 "second:3@2", "third:3@2"}));
    journal.clear();
    root->SendEvent(3, {});
    h.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"second:3@4"}));
}

TEST_F(LogicTree, SendNowFromOutsideTheStepsSurvivesListChangesInHandlers) {
    // Outside the root's steps changes apply at once, while the list is being walked.
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    Recorder first(&journal, "first"), second(&journal, "second"), third(&journal, "third");
    Recorder added(&journal, "added");
    for (Recorder* r : {&first, &second, &third}) root->AttachListener(4, r);
    // second is detached before its turn and is skipped, third is still reached although entries
    // before it went away, and added is heard only from the next send on.
    first.onEvent = [&](uint32_t) {
        root->DetachListener(4, &first);
        root->DetachListener(4, &second);
        root->AttachListener(4, &added);
    };
    root->SendEventNow(4, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"first:4@0", "third:4@0"}));
    journal.clear();
    root->SendEventNow(4, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"third:4@0", "added:4@0"}));
}

TEST_F(LogicTree, AnInactiveRootHoldsItsQueueAndLeavesUntilReactivated) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    Recorder r(&journal, "r");
    root->AttachListener(1, &r);
    root->AttachListener(2, &r);
    root->AttachListener(3, &r);
    auto logic = std::make_shared<CountingLogic>();
    root->AttachLogic(logic, LogicType::Update, 0);
    h.Step(1);
    ASSERT_EQ(logic->update, 1);

    // From frame 2 to 9 the root does not step, first because of its object and then because of
    // the component. The events stay queued in order, and no frame passes between the two states.
    root->gameObject()->SetActive(false);
    root->SendEvent(1, {});
    root->SendEvent(2, {});
    h.Step(3);
    root->SendEvent(3, {});
    h.Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(logic->update, 1);
    EXPECT_EQ(root->PendingEventCount(), 3u);

    root->gameObject()->SetActive(true);
    root->SetEnabled(false);  // a disabled component holds them just the same
    h.Step(2);
    EXPECT_TRUE(journal.empty());
    root->SetEnabled(true);
    h.Step(2);  // frame 10 swaps, frame 11 delivers
    EXPECT_EQ(journal, (std::vector<std::string>{"r:1@11", "r:2@11", "r:3@11"}));
    // The leaf ran in frames 1, 10 and 11; the missed frames are not made up.
    EXPECT_EQ(logic->update, 3);
}

TEST_F(LogicTree, LeavesRunByPriorityAndDefaultLeavesInEveryStep) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    auto low = std::make_shared<CountingLogic>(), high = std::make_shared<CountingLogic>();
    auto both = std::make_shared<CountingLogic>();
    low->journal = high->journal = both->journal = &journal;
    low->name = "low";
    high->name = "high";
    both->name = "both";
    // The order of attachment differs from the run order 3, 0, -1, so the journal shows that
    // priority decides.
    root->AttachLogic(low, LogicType::Update, -1);
    root->AttachLogic(both, LogicType::Default, 0);
    root->AttachLogic(high, LogicType::Update, 3);
    h.Step(1);  // 1/60 s: no fixed step yet
    EXPECT_EQ(both->fixed, 0);
    h.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"high", "both", "low", "high", "both", "low"}));
    h.Step(1);
    EXPECT_EQ(both->fixed, 2);  // 3/60 s hold two fixed steps of 0.02 s
    EXPECT_EQ(both->late, 3);

    {
        eng::LogCapture capture;
        root->AttachLogic(both, LogicType::Update, 9);  // attached already: the first stands
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "attached already"));
    }
    // Outside the root's steps this applies at once and takes the leaf out of all three kinds of
    // step; low keeps running, 3 + 3 = 6 updates.
    root->DetachLogic(both.get());
    EXPECT_FALSE(root->HasLogic(both.get()));
    h.Step(3);
    EXPECT_EQ(both->update, 3);
    EXPECT_EQ(both->fixed, 2);
    EXPECT_EQ(both->late, 3);
    EXPECT_EQ(low->update, 6);
}

TEST_F(LogicTree, ChangesMadeInsideAStepWaitForTheNextTreeUpdate) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    auto added = std::make_shared<CountingLogic>();
    struct Adder : ILogic {
        LogicNodeMgr* root;
        std::shared_ptr<CountingLogic> added;
        bool done = false;
        void OnFixedUpdate() override {}
        void OnUpdate() override {
            // Without the flag the leaf would be asked for again in each update.
            if (done) return;
            done = true;
            root->AttachLogic(added, LogicType::Update, 100);  // higher priority, yet deferred
            // The request is only queued here, so the leaf is not in the tree even right after the
            // call.
            EXPECT_FALSE(root->HasLogic(added.get()));
        }
        void OnLateUpdate() override {}
    };
    auto adder = std::make_shared<Adder>();
    adder->root = root;
    adder->added = added;
    root->AttachLogic(adder, LogicType::Update, 0);
    h.Step(1);
    EXPECT_FALSE(root->HasLogic(added.get()));
    h.Step(1);
    // Applied at this frame's tree update, which runs before the frame's leaves.
    EXPECT_TRUE(root->HasLogic(added.get()));
    EXPECT_EQ(added->update, 1);
}

TEST_F(LogicTree, RefusedRequestsAreLogged) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    eng::LogCapture capture;
    root->AttachLogicNode(nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "AttachLogicNode_Now -> node is Null"));
    auto* child = h.Add<LogicNode>("child");
    root->AttachLogicNode(child);
    root->AttachLogicNode(child);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "AttachLogicNode_Now -> node is Exit"));
    child->AttachLogicNode(root);  // a cycle would make every walk endless
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "would contain itself"));
    root->AttachLogic(static_cast<ILogic*>(nullptr), LogicType::Update, 0);
    EXPECT_TRUE(
        capture.Contains(eng::LogLevel::Error, "LogicNode, AttachLogic_Now: failed due to logic null."));
    // Cleared so that the count below covers only the null requests that are ignored without a
    // message; the two steps would bring out anything deferred.
    capture.Clear();
    root->AttachListener(1, nullptr);
    root->DetachListener(1, nullptr);
    root->DetachLogic(nullptr);
    h.Step(2);
    EXPECT_EQ(capture.CountAtLeast(eng::LogLevel::Warning), 0);
}

TEST_F(LogicTree, ChildNodesTakeEventsAndStepsFirst) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    auto* child = h.Add<LogicNode>("child");
    root->AttachLogicNode(child);
    Recorder atRoot(&journal, "root"), atChild(&journal, "child");
    root->AttachListener(1, &atRoot);
    root->AttachListener(2, &atRoot);
    child->AttachListener(1, &atChild);
    // Key 1 has a list in the child, so the event ends there and the root's own listener is not
    // called.
    EXPECT_TRUE(root->DispatchEvent(1, {}));  // the child took it
    EXPECT_TRUE(root->DispatchEvent(2, {}));  // the child has no list: the root's listeners
    EXPECT_EQ(journal, (std::vector<std::string>{"child:1@0", "root:2@0"}));

    auto leaf = std::make_shared<CountingLogic>();
    child->AttachLogic(leaf, LogicType::Update, 0);
    h.Step(1);
    EXPECT_EQ(leaf->update, 1);
    // An inactive child is passed over: the same event now reaches the root's listener, and the
    // leaf misses the step.
    child->gameObject()->SetActive(false);
    journal.clear();
    root->DispatchEvent(1, {});
    h.Step(1);
    EXPECT_EQ(leaf->update, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"root:1@1"});
}

TEST_F(LogicTree, DestroyedComponentsAreNeitherCalledNorKept) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    auto* screen = h.Add<ScreenListener>("screen");
    root->AttachListener(1, screen);
    root->SendEventNow(1, {});
    ASSERT_EQ(screen->heard, 1);
    // The root has to notice by itself that the listener's object is gone, since calling through
    // the kept pointer would reach a dead component.
    eng::Destroy(screen->gameObject());  // without detaching
    h.Step(1);
    EXPECT_TRUE(root->DispatchEvent(1, {}));  // its list exists; nobody is called
    auto* next = h.Add<ScreenListener>("next");
    root->AttachListener(1, next);
    root->SendEventNow(1, {});
    EXPECT_EQ(next->heard, 1);
}

TEST_F(LogicTree, TheRootIsFoundOrMadeAndEndsWithItsScene) {
    // IsInitialized only looks; Instance makes the root if there is none.
    EXPECT_FALSE(LogicNodeMgr::IsInitialized());
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "LogicNodeMgr");
    EXPECT_TRUE(LogicNodeMgr::IsInitialized());
    EXPECT_EQ(LogicNodeMgr::Instance(), root);
    Recorder r(&journal, "r");
    root->AttachListener(1, &r);
    root->SendEvent(1, {});

    // The root goes with its scene, and the event queued and the listener attached above go with
    // it.
    h.LoadScene("Next");
    EXPECT_FALSE(LogicNodeMgr::IsInitialized());
    auto* placed = h.Add<LogicNodeMgr>("placed by the level");
    EXPECT_EQ(LogicNodeMgr::Instance(), placed);
    // Delivery takes two frames, so three steps would show an event that had been carried over.
    h.Step(3);
    EXPECT_TRUE(journal.empty());  // nothing carried over

    placed->AttachListener(1, &r);
    placed->SendEvent(1, {});
    // Quitting drops both the waiting event and the attached listener, without a further step.
    h.engine().RaiseQuit();
    EXPECT_EQ(placed->PendingEventCount(), 0u);
    EXPECT_FALSE(placed->HasListener(1, &r));
}

}  // namespace
