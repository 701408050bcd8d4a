/*
 * Pins the small helpers and constants that other code builds on: time text, random chance,
 * one-line array logging, and the strings and layer numbers used as keys, tags and masks. Log
 * output is read back through a LogCapture, which has to exist before the calls it records.
 */
#include "framework/game_constants.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/game_enums.h"

namespace {

TEST(G, FormatTimeHasUnlimitedMinutes) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "00:00"}, Case{59, "00:59"}, Case{125, "02:05"}, Case{3600, "60:00"}, Case{6000, "100:00"}})
        EXPECT_EQ(G::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(G, GuessAtTheEnds) {
    // A fixed seed makes the count repeatable. Out of 2000 even draws 1000 hits are expected with
    // a deviation of about 22, so the limits of 150 either way are wide.
    eng::Random::InitState(3);
    int half = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(G::Guess(0.0f));
        EXPECT_TRUE(G::Guess(1.0f));
        half += G::Guess(0.5f) ? 1 : 0;
    }
    EXPECT_GT(half, 850);
    EXPECT_LT(half, 1150);
}

TEST(G, DebugArrayWritesOneLine) {
    eng::LogCapture capture;
    // An empty label, like one left out, drops the "label: " prefix.
    G::DebugArray(std::vector<int>{}, "");
    G::DebugArray(std::vector<int>{1, 2, 3}, "ids");
    G::DebugArray(std::vector<ResourcesType>{ResourcesType::Coin, ResourcesType::Star});
    auto records = capture.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].text, "[ ]");
    EXPECT_EQ(records[1].text, "ids: [ 1 2 3 ]");
    EXPECT_EQ(records[2].text, "[ Coin Star ]");
}

TEST(G, SharedEntriesAndTags) {
    // Both event constants name one preference entry; racks carry one tag whether full or empty.
    EXPECT_EQ(G::ACTIVITY_START_TIME, G::ACTIVITY_END_TIME);
    EXPECT_EQ(Tag::FullRack, "EmptyRack");
    EXPECT_EQ(Tag::EmptyRack, Tag::FullRack);
    EXPECT_EQ(G::STAR_NUMBER + std::to_string(101), "Star_Number_101");
    EXPECT_EQ(std::to_string(1) + G::MISSIONS_SAVE, "1mission_save");
    // EXHIBITION is the layer's number, 8, and has to be shifted before it serves as a mask.
    EXPECT_EQ(1 << Layer::EXHIBITION, 256);
}

}  // namespace
