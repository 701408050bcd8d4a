#include <atomic>
#include <thread>

#include "publisher/plugin/zep_sdk.h"
#include "publisher/plugin/zep_sdk_behaviour.h"
#include "publisher_fixture.h"

namespace {

using Queue = PublisherTest;

TEST_F(Queue, CallsBeforeTheObjectStartsWaitForItsFirstFrameInOrder) {
    ZepSDK::instance.RequestReview();
    ZepSDK::instance.LbScore(7);
    ZepSDK::instance.PushEvent("Stars", {{"tab_a", "2"}});
    EXPECT_TRUE(plugin->Calls().empty()) << "the object has not started: even main-thread calls wait";
    ASSERT_NE(ZepSDKBehaviour::Current(), nullptr);
    EXPECT_EQ(ZepSDKBehaviour::Current()->gameObject()->name(), "VornHwSDK");

    h.Step();
    const std::vector<StandInCall> calls = plugin->Calls();
    // The recorded list keeps the order of the calls, so comparing it whole shows that the queue
    // is first in, first out and has dropped nothing.
    ASSERT_EQ(plugin->Methods(), (std::vector<std::string>{"requestReview", "lbScore", "pushEvent"}));
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"7"});
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"Stars", R"({"tab_a":"2"})"}));
    for (const StandInCall& call : calls) {
        EXPECT_EQ(call.threadId, VornPlugin::CurrentThreadId());
        EXPECT_EQ(call.frame, 1);
    }

    // Started: a main-thread call now goes out at once.
    ZepSDK::instance.AppOpenAdStop();
    EXPECT_EQ(plugin->Methods().back(), "appOpenAdStop");
}

TEST_F(Queue, AnswerFromThePluginThreadRunsInTheNextFrameOnTheMainThread) {
    StartWrapper();
    int ranOn = 0;
    int ranInFrame = 0;
    std::string answer = "unset";
    ZepSDK::instance.RewardAdPreload([&](int ret, std::string msg, std::string) {
        ranOn = VornPlugin::CurrentThreadId();
        ranInFrame = eng::Time::frameCount();
        answer = std::to_string(ret) + msg;
    });
    ASSERT_EQ(plugin->Methods(), std::vector<std::string>{"rewardAdPreLoad"});
    plugin->WaitIdle();  // onFinish has run on the worker
    // The worker is idle by now, so the unchanged text shows that the answer is parked in the
    // queue and not merely late.
    EXPECT_EQ(answer, "unset");
    EXPECT_EQ(ZepSDKBehaviour::QueuedActions(), 1u);

    h.Step();
    EXPECT_EQ(answer, "1success");
    EXPECT_EQ(ranOn, VornPlugin::CurrentThreadId());
    // StartWrapper ran frame 1, so the step above is frame 2.
    EXPECT_EQ(ranInFrame, 2);
}

TEST_F(Queue, AnActionQueuedByAnActionRunsAFrameLater) {
    StartWrapper();
    std::vector<int> frames;
    ZepSDKBehaviour::QueueOnMainThread([&] {
        frames.push_back(eng::Time::frameCount());
        // Queued while frame 2 is running the outer action. It has to wait for frame 3, so an
        // action that keeps queuing itself cannot hold a frame up for ever.
        ZepSDKBehaviour::QueueOnMainThread([&] { frames.push_back(eng::Time::frameCount()); });
    });
    h.Step();
    EXPECT_EQ(frames, std::vector<int>{2});
    h.Step();
    EXPECT_EQ(frames, (std::vector<int>{2, 3}));
}

TEST_F(Queue, CallsFromAnotherThreadAreQueuedForTheMainThread) {
    StartWrapper();
    std::thread other([] {
        ZepSDK::instance.LbScore(1);
        ZepSDK::instance.LbScore(2);
    });
    // After the join both calls have been made, so an empty list shows that they were held back
    // and not that the thread was slow.
    other.join();
    EXPECT_TRUE(plugin->Calls().empty());
    h.Step();
    const std::vector<StandInCall> calls = plugin->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ(calls[1].threadId, VornPlugin::CurrentThreadId());
}

TEST_F(Queue, ManyPluginThreadsLoseNoAnswer) {
    StartWrapper();
    std::atomic<int> delivered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) ZepSDKBehaviour::QueueOnMainThread([&] { ++delivered; });
        });
    }
    // Frames run while the threads queue: every action lands in exactly one frame.
    while (delivered < 1000) {
        h.Step();
        // The cap ends the loop if an action is lost. The join and the extra step then let slow
        // threads finish before the total is checked.
        if (h.engine().time().frameCount > 10000) break;
    }
    for (std::thread& thread : threads) thread.join();
    h.Step();
    EXPECT_EQ(delivered, 1000);
}

TEST_F(Queue, AnswerModesOfTheStandIn) {
    StartWrapper();
    struct Case {
        StandInAnswer mode;
        int laterFrames;
        int framesUntilAnswer;  // -1: never
    };
    const Case cases[] = {
        {StandInAnswer::CallingThread, 1, 0},
        {StandInAnswer::WorkerThread, 1, 1},
        {StandInAnswer::LaterFrame, 3, 3},
        {StandInAnswer::Never, 1, -1},
    };
    for (const Case& c : cases) {
        plugin->SetAnswer(c.mode, c.laterFrames);
        int answered = -1;
        const int asked = eng::Time::frameCount();
        ZepSDK::instance.RewardAdPreload(
            [&](int, std::string, std::string) { answered = eng::Time::frameCount() - asked; });
        // Stops at the first answer or after five frames, so Never ends with answered still at -1.
        // Settle waits for the worker before each step, which makes the worker's answer land
        // exactly one frame after the call.
        for (int i = 0; i < 5 && answered < 0; ++i) Settle();
        EXPECT_EQ(answered, c.framesUntilAnswer) << static_cast<int>(c.mode);
    }
}

}  // namespace
