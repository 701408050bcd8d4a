/*
 * Checks a typewriter effect from its two pure steps up to the running component. Prepare turns a
 * string into code points with indents, and Reveal turns a fractional position into the visible
 * prefix; the component moves that position on with physics steps. Play clears the text and the
 * static TrendsTextFinish flag, and reaching the end sets the flag and raises the callback once.
 * Stop ends the reveal without doing either. A clip, when given, takes over the pace and holds
 * back completion.
 */
#include "framework/ui_services/trends_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace {

using eng::testing::Harness;

// Both functions work on vectors of code points, so expected values are written as UTF-32 literals
// and converted here.
std::vector<char32_t> Chars(const std::u32string& text) {
    return {text.begin(), text.end()};
}

TEST(TrendsTextPrepare, IndentsTheStartAndEveryLine) {
    // U+3000 is the full-width space; an indent of 2 puts two of them at the start and after each
    // line break.
    EXPECT_EQ(TrendsText::Prepare("ab\ncd", 2), Chars(U"\u3000\u3000ab\n\u3000\u3000cd"));
    EXPECT_EQ(TrendsText::Prepare("ab\ncd", 0), Chars(U"ab\ncd"));
    // Code points, not bytes: a Chinese line is three characters.
    EXPECT_EQ(TrendsText::Prepare("你好吗", 0).size(), 3u);
}

// The character at the whole part of the position is shown too: 1.5 in "abcd" gives two
// characters. Blanks that follow are added at once and the position moves past them, so "ab  cd"
// at 1.5 shows four characters and continues from 3.5. A position past the end shows the whole
// text.
TEST(TrendsTextReveal, WhiteSpaceAtTheCursorCostsNoTime) {
    struct Case {
        std::u32string text;
        float position;
        std::u32string shown;
        float after;
    };
    const Case cases[] = {
        {U"abcd", 1.5f, U"ab", 1.5f},
        {U"ab  cd", 1.5f, U"ab  ", 3.5f},  // the blanks come with the character before them
        {U"a\n\u3000\u3000b", 0.2f, U"a\n\u3000\u3000", 3.2f},  // line break and full-width spaces alike
        {U"你好", 0.0f, U"你", 0.0f},
        {U"ab", 5.0f, U"ab", 5.0f},
    };
    for (const Case& c : cases) {
        // Reveal changes the position it is given, so it works on a copy of the constant case.
        float position = c.position;
        EXPECT_EQ(TrendsText::Reveal(Chars(c.text), position), c.shown);
        EXPECT_FLOAT_EQ(position, c.after);
    }
}

class TypewriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static, and the test that stops a text midway leaves it false.
        TrendsText::TrendsTextFinish = true;
        h.Build([&] {
            eng::GameObject* go = eng::ui::CreateObject("dialogue");
            text = go->AddComponent<eng::Text>();
            writer = go->AddComponent<TrendsText>();
        });
        writer->m_FinishCallBack.AddListener([this] { ++finished; });
    }
    std::string Shown() const { return text->text(); }

    Harness h;
    eng::Text* text = nullptr;
    TrendsText* writer = nullptr;
    int finished = 0;
};

TEST_F(TypewriterTest, RevealsPerPhysicsStepAndRaisesTheCompletionOnce) {
    writer->m_ShowSpeed = 50.0f;  // one character per 0.02 s step
    writer->Play("Hello world");
    EXPECT_FALSE(TrendsText::TrendsTextFinish);
    EXPECT_EQ(Shown(), "");  // cleared at once; the reveal starts a frame later
    h.StepSeconds(0.1);
    // About five characters are due after 0.1 s. The bounds are loose because the start takes a
    // frame and physics steps need not line up with frames.
    EXPECT_GT(Shown().size(), 0u);
    EXPECT_LT(Shown().size(), 11u);
    EXPECT_EQ(Shown(), std::string("Hello world").substr(0, Shown().size()));

    // The frame limit turns a reveal that never ends into a failure instead of a hang.
    ASSERT_TRUE(h.StepUntil([] { return TrendsText::TrendsTextFinish; }, 120));
    EXPECT_EQ(Shown(), "Hello world");
    EXPECT_EQ(finished, 1);
    h.StepSeconds(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterTest, ClipSetsThePaceAndTheRevealWaitsForTheSound) {
    const eng::AudioClip* voice = eng::AudioClipCatalogue::Default().Add("test_voice_4s", 4.0f);
    writer->Play(std::string(40, 'x'), voice);
    // 40 characters over a 4 s clip make 10 per second.
    EXPECT_FLOAT_EQ(writer->m_ShowSpeed, 10.0f);
    writer->SetPlaySpeed(99.0f);  // ignored while a clip paces the text
    EXPECT_FLOAT_EQ(writer->m_ShowSpeed, 10.0f);
    ASSERT_NE(writer->GetComponent<eng::AudioSource>(), nullptr);

    h.StepSeconds(2.0);
    // Around 20 characters are due halfway through the clip.
    EXPECT_GT(Shown().size(), 15u);
    EXPECT_LT(Shown().size(), 25u);
    EXPECT_FALSE(TrendsText::TrendsTextFinish);

    ASSERT_TRUE(h.StepUntil([] { return TrendsText::TrendsTextFinish; }, 400));
    EXPECT_GE(h.engine().time().time, 4.0);
    EXPECT_EQ(writer->GetComponent<eng::AudioSource>(), nullptr);  // removed again
    EXPECT_EQ(writer->m_AudioClip, nullptr);
    EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterTest, TapsSpeedUpOnlyWhileRevealing) {
    writer->clickAddSpeed = true;
    writer->addSpeed = 3.0f;
    writer->m_ShowSpeed = 1.0f;
    writer->Play("A long line that takes a while");
    // Press and release fall in separate frames, so one tap takes two steps.
    auto tap = [this] {
        eng::Input::Current().PressMouseButton(0);
        h.Step();
        eng::Input::Current().ReleaseMouseButton(0);
        h.Step();
    };
    tap();
    // One tap adds twice addSpeed: 1 + 2 x 3 = 7, and the next gives 13.
    EXPECT_FLOAT_EQ(writer->m_ShowSpeed, 7.0f);
    tap();
    EXPECT_FLOAT_EQ(writer->m_ShowSpeed, 13.0f);

    ASSERT_TRUE(h.StepUntil([] { return TrendsText::TrendsTextFinish; }, 600));
    tap();
    EXPECT_FLOAT_EQ(writer->m_ShowSpeed, 13.0f);
}

TEST_F(TypewriterTest, PauseHoldsTheTextAndStopEndsWithoutCompletion) {
    writer->m_ShowSpeed = 25.0f;
    writer->Play("Pause here, then stop");
    h.StepSeconds(0.2);
    writer->Pause();
    const std::string held = Shown();
    h.StepSeconds(0.5);
    // At 25 characters per second, half a second would have added about twelve.
    EXPECT_EQ(Shown(), held);

    writer->Recovery();
    h.StepSeconds(0.2);
    EXPECT_GT(Shown().size(), held.size());

    writer->Stop();
    const std::string stopped = Shown();
    // Two seconds are enough to finish the 21 characters, so unchanged text shows that the reveal
    // really ended.
    h.StepSeconds(2.0);
    EXPECT_EQ(Shown(), stopped);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(TrendsText::TrendsTextFinish);
}

TEST_F(TypewriterTest, EnabledTypewriterPlaysWhenEnabledWithItsIndent) {
    // Enabling the object is what starts playback, so the fields are filled in while it is
    // inactive.
    writer->gameObject()->SetActive(false);
    writer->m_Enable = true;
    writer->m_TextIndent = 1;
    writer->m_Text = "一\n二";
    writer->m_ShowSpeed = 100.0f;
    writer->gameObject()->SetActive(true);
    ASSERT_TRUE(h.StepUntil([] { return TrendsText::TrendsTextFinish; }, 60));
    EXPECT_EQ(Shown(), "\u3000一\n\u3000二");
}

}  // namespace
