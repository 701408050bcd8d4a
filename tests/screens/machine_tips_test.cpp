/*
 * Builds a milk tip and a progress tip under one anchor, then moves simulated time forward and
 * checks what each shows. The tests share the fixture's two tip pointers, which are filled during
 * set-up. Waits within a test add up, so changing one shifts the moment at which every later check
 * looks.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "scenes/screen_widgets.h"
#include "screens/milk_tips_canvas.h"
#include "screens/progress_tips_canvas.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreenTest;

// The tips as a stirring line hangs them over its machine.
class MachineTipsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        h.Build([&] {
            eng::GameObject* anchor = h.CreateObject("Anchor");
            anchor->transform()->SetPosition(kAnchor);
            milk = scenes::BuildMilkTipsCanvas(anchor->transform());
            progress = scenes::BuildProgressTipsCanvas(anchor->transform());
        });
        h.Step();
    }
    std::string Count() const { return milk->txtMilkCount->text(); }
    bool Shown() const { return milk->gameObject()->activeSelf(); }

    const eng::Vector3 kAnchor{10.0f, 3.0f, -5.0f};
    MilkTipsCanvas* milk = nullptr;
    ProgressTipsCanvas* progress = nullptr;
};

TEST_F(MachineTipsTest, MilkPopsInCountsUpHoldsAndHidesThenRunsItsFinishOnce) {
    int finished = 0;
    milk->FinishEvent.push_back([&] { ++finished; });
    // Read before the tip is shown, because showing it sets the scale to 0 and this value is the
    // one it must grow back to.
    const eng::Vector3 scale = milk->transform()->localScale();
    milk->ShowAddMilk(250);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Count(), "0");
    // Starts one unit below the anchor: 3 - 1 = 2, rising to 3.
    EXPECT_FLOAT_EQ(milk->transform()->position().y, kAnchor.y - 1.0f);
    EXPECT_FLOAT_EQ(milk->transform()->localScale().x, 0.0f);

    h.StepSeconds(0.32);  // in place; the count has just begun
    EXPECT_NEAR(milk->transform()->position().y, kAnchor.y, 1e-4f);
    EXPECT_FLOAT_EQ(milk->transform()->localScale().x, scale.x);
    h.StepSeconds(0.5);
    const int halfway = std::stoi(Count());
    // Loose bounds around 125, half of 250, so the check does not depend on exact frame timing.
    EXPECT_GT(halfway, 50);
    EXPECT_LT(halfway, 200);
    h.StepSeconds(0.55);
    EXPECT_EQ(Count(), "250");
    // 2.77 seconds in, the tip still holds; by 2.92 it must be gone.
    h.StepSeconds(1.4);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(finished, 0);
    h.StepSeconds(0.15);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(finished, 1);
    // The callback captures a local by reference, so it must not stay registered for a later
    // showing.
    EXPECT_TRUE(milk->FinishEvent.empty());
}

TEST_F(MachineTipsTest, NothingToCountLeavesTheTipUpShowingZeroAndTheWarningForAShortfall) {
    milk->ShowAddMilk(0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Count(), "0");
    EXPECT_FALSE(milk->imgWarning->activeSelf());
    // Longer than the 2.92 seconds in which a positive amount comes and goes, so a pending hide
    // would show up here.
    h.StepSeconds(3.0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Count(), "0");

    milk->ShowAddMilk(-5);
    EXPECT_TRUE(milk->imgWarning->activeSelf());
    EXPECT_EQ(Count(), "0");

    // Already up: a positive amount counts at once and then hides the tip.
    milk->ShowAddMilk(40);
    EXPECT_FALSE(milk->imgWarning->activeSelf());
    h.StepSeconds(1.1);
    EXPECT_EQ(Count(), "40");
    // 2.6 seconds in total, less than the 2.77 at which a freshly popped-in tip is still up: the
    // pop-in was skipped.
    h.StepSeconds(1.5);
    EXPECT_FALSE(Shown());
}

TEST_F(MachineTipsTest, TheProgressBarFillsOverItsDurationThenFinishesAndHides) {
    bool finished = false;
    progress->ShowProgress(3.0f, [&] { finished = true; });
    EXPECT_TRUE(progress->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ui.FillOf(progress->imgProgress->gameObject()), 0.0f);
    h.StepSeconds(1.5);
    const float fill = ui.FillOf(progress->imgProgress->gameObject());
    EXPECT_GT(fill, 0.0f);
    EXPECT_LT(fill, 1.0f);
    // 1.5 + 1.55 = 3.05 seconds, just past the duration of 3.
    h.StepSeconds(1.55);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(progress->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(progress->imgProgress->fillAmount(), 1.0f);

    // Driven by its owner.
    progress->SetActive(true);
    // Sets the fraction directly, with no duration or callback; the tip had to be reactivated
    // first because finishing hid it.
    progress->UpdateProgress(0.25f);
    h.Step();
    EXPECT_FLOAT_EQ(ui.FillOf(progress->imgProgress->gameObject()), 0.25f);
}

}  // namespace
