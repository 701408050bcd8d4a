#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "screens/upgrade_auto.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreenTest;

// Frames of 1/64 s with one physics step each, so that held time sums exactly (0.02 s steps add up to a
// hair above 0.5 s after 25 of them).
class UpgradeAutoTest : public ScreenTest {
protected:
    UpgradeAutoTest() : ScreenTest(1.0 / 64.0) {}

    void SetUp() override {
        ScreenTest::SetUp();
        eng::Time::SetFixedDeltaTime(1.0f / 64.0f);
        h.Build([&] {
            button = Widget("Upgrade", {0.0f, -300.0f}, {220.0f, 90.0f});
            button->AddComponent<eng::Image>();
            button->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
            hold = button->AddComponent<UpgradeAuto>();
        });
        h.Step();
    }
    // Held for that many physics steps (the press frame included); the clicks the repeats fired.
    int Hold(int steps) {
        clicks = 0;
        ui.PointerDown(button);
        h.Step(steps - 1);
        ui.PointerUp();
        return clicks - 1;  // the tap's own click on release
    }

    eng::GameObject* button = nullptr;
    UpgradeAuto* hold = nullptr;
    int clicks = 0;
};

TEST_F(UpgradeAutoTest, RepeatsStartAfterHalfASecondAndComeSoonerUpToTwiceTheSpeed) {
    // First repeat in the step after 0.5 s; then gaps of 0.15 / 1.1, 0.15 / 1.2, ... rounded up to whole
    // steps (9, 9, 8, 7, 7, 6, 6, 6, 6 steps), and 0.075 s (5 steps) from the tenth repeat on.
    struct Case {
        int steps;
        int repeats;
    };
    for (const Case& c : {Case{10, 0}, Case{32, 0}, Case{33, 1}, Case{41, 1}, Case{42, 2}, Case{51, 3},
                          Case{97, 10}, Case{101, 10}, Case{102, 11}, Case{117, 14}}) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(Hold(c.steps), c.repeats);
        EXPECT_FALSE(hold->mouseDown);
    }
    EXPECT_FLOAT_EQ(hold->offsetCDSpeed, 2.0f);
    Hold(2);
    EXPECT_FLOAT_EQ(hold->offsetCDSpeed, 1.0f);  // every press starts again from speed 1
}

TEST_F(UpgradeAutoTest, SlidingOffTheButtonKeepsRepeatingUntilTheFingerLifts) {
    clicks = 0;
    ui.PointerDown(button);
    h.Step(20);
    ui.PointerMove({10.0f, 10.0f});  // far from the button
    h.Step(30);
    EXPECT_EQ(clicks, 3);  // repeats at steps 33, 42 and 51 of the 52 held
    ui.PointerUp();
    const int atRelease = clicks;
    h.Step(40);
    EXPECT_EQ(clicks, atRelease);
}

TEST_F(UpgradeAutoTest, OtherCodeStopsTheRepeatsByClearingTheHold) {
    clicks = 0;
    ui.PointerDown(button);
    h.Step(40);
    hold->mouseDown = false;
    h.Step(40);
    EXPECT_EQ(clicks, 1);
    ui.PointerUp();
}

class UpgradeAutoShortPeriodTest : public ScreenTest {
protected:
    UpgradeAutoShortPeriodTest() : ScreenTest(0.02) {}
};

TEST_F(UpgradeAutoShortPeriodTest, APeriodShorterThanAStepFiresSeveralClicksInOneStep) {
    eng::GameObject* go = nullptr;
    UpgradeAuto* hold = nullptr;
    int clicks = 0;
    h.Build([&] {
        go = Widget("Upgrade", {}, {220.0f, 90.0f});
        go->AddComponent<eng::Image>();
        go->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
        hold = go->AddComponent<UpgradeAuto>();
        hold->downCd = 0.0f;
        hold->exitCD = 0.01f;
    });
    h.Step();
    ui.PointerDown(go);
    EXPECT_EQ(clicks, 2);  // 0.02 x 1 / 0.01
    ui.PointerUp();
}

}  // namespace
