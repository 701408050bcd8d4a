/*
 * Checks a saver that copies the remaining seconds of registered timers into DataMgr's float
 * dictionary, once per run of its own looping timer. Registrations wait as pending until the saver
 * takes them over, so removal and replacement are tried on both sides of that point. The tests
 * step quarter-second frames by hand and look at the dictionary directly. The saver belongs to its
 * scene: loading another one ends it, and the next Instance() call makes a new one.
 */
#include "framework/logic/timer_save.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"

namespace {

class TimerSaveTest : public ::testing::Test {
protected:
    // The dictionary is static and outlives a test, so keys left by an earlier test would make
    // Stored() true here.
    void SetUp() override { DataMgr::keyValueFloatDic.clear(); }
    void TearDown() override { DataMgr::keyValueFloatDic.clear(); }

    bool Stored(const std::string& key) const { return DataMgr::keyValueFloatDic.count(key) > 0; }
    // at() throws on a missing key, where operator[] would insert a zero.
    float Value(const std::string& key) const { return DataMgr::keyValueFloatDic.at(key); }

    eng::testing::Harness h{0.25};
};

TEST_F(TimerSaveTest, WritesTheRemainingSecondsOfRegisteredTimersEverySecond) {
    TimerSave* saver = TimerSave::Instance();
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->gameObject()->name(), "TimerSave");

    auto running = Timer::DelayTimer(10.3f, [] {});
    auto paused = Timer::DelayTimer(5.0f, [] {});
    paused->Pause();
    auto done = Timer::DelayTimer(
        0.25f, [] {}, TimerMode::LoopStop);
    saver->AddSaveTimer("order_cd", running);
    saver->AddSaveTimer("paused_cd", paused);
    saver->AddSaveTimer("done_cd", done);
    saver->AddSaveTimer("dropped_cd", running);
    saver->RemoveSaveTimer("dropped_cd");  // still pending: emptied

    h.Step(4);  // 1 s: the saver's own timer has not ended yet
    EXPECT_FALSE(Stored("order_cd"));
    h.Step(1);  // 1.25 s: saved before the cooldown's own step of this frame
    // Four cooldown steps have run, not five: saving after this frame's step would give 10.3 -
    // 1.25.
    EXPECT_FLOAT_EQ(Value("order_cd"), 10.3f - 1.0f);
    EXPECT_EQ(Value("paused_cd"), 0.0f);
    EXPECT_EQ(Value("done_cd"), 0.0f);
    EXPECT_FALSE(Stored("dropped_cd"));

    // A key already taken over stops being written too.
    saver->RemoveSaveTimer("order_cd");
    DataMgr::keyValueFloatDic.clear();
    h.Step(5);
    EXPECT_FALSE(Stored("order_cd"));
    EXPECT_TRUE(Stored("paused_cd"));

    // A registration replaced before it was taken over.
    auto other = Timer::DelayTimer(3.0f, [] {});
    saver->AddSaveTimer("paused_cd", other);
    h.Step(5);
    // The paused timer reports 0, so a positive value must come from its replacement.
    EXPECT_GT(Value("paused_cd"), 0.0f);
}

TEST_F(TimerSaveTest, ReadsStoredValuesAndEndsWithItsScene) {
    TimerSave* saver = TimerSave::Instance();
    DataMgr::SetFloat("order_cd", 42.5f, false);
    EXPECT_EQ(saver->GetSaveTime("order_cd", 0.0f), 42.5f);
    EXPECT_EQ(saver->GetSaveTime("missing_cd", 7.0f), 7.0f);
    EXPECT_EQ(Value("missing_cd"), 7.0f);  // the default is kept

    saver->AddSaveTimer("order_cd", Timer::DelayTimer(10.0f, [] {}));
    h.LoadScene("Next");
    EXPECT_FALSE(TimerSave::IsInitialized());
    DataMgr::keyValueFloatDic.clear();
    // Two seconds exceed the saver's period of five frames, so a surviving saver would have
    // written the key again.
    h.Step(8);
    EXPECT_FALSE(Stored("order_cd"));
    TimerSave* fresh = TimerSave::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(LogicNodeMgr::Instance()->HasLogic(fresh));
}

}  // namespace
