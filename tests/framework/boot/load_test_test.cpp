/*
 * Runs the loading screen from its first frame to the scene change, then checks the login time
 * stamps. The fixture builds the start scene by hand and wires the loader's public fields. The
 * loader fills its bar to 0.9 in two seconds, holds there until IsOK is set, and then lets
 * PlayScene01 activate, while its own object stays alive but inactive. The stamp test calls the
 * static StampLogin with fixed times and needs no loader.
 */
#include "framework/boot/load_test.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/culture.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace {

using eng::testing::Harness;

// The start scene as the loader sees it, and a small stand-in for the Head Factory.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The target scene is registered before the start scene loads, so the name is known by the
        // time the loader asks for it.
        eng::SceneManager::Register("PlayScene01", [](eng::Scene&) { eng::GameObject::Create("World"); });
        h.LoadScene("LoadScene", [this](eng::Scene&) {
            eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
            picture = eng::ui::CreateObject("image", canvas->transform());
            // Picture and error both start hidden, so finding the picture shown after one frame
            // proves that the loader turned it on.
            picture->SetActive(false);
            fill = eng::ui::CreateObject("Fill", picture->transform())->AddComponent<eng::Image>();
            fill->SetType(eng::Image::Type::Filled);
            label = eng::ui::CreateObject("Text", picture->transform())->AddComponent<eng::Text>();
            error = eng::ui::CreateObject("Error", canvas->transform());
            error->SetActive(false);
            loader = eng::GameObject::Create("Load_test")->AddComponent<Load_test>();
            loader->image = picture;
            loader->progress = fill;
            loader->text = label;
            loader->Error = error;
        });
    }

    std::string Scene() { return eng::SceneManager::GetActiveScene()->name(); }
    // Derives the expected label from the bar itself: a fill of 0.9 gives "90%".
    std::string Percent() const { return eng::FormatFloat(fill->fillAmount() * 100.0f) + "%"; }

    Harness h;
    eng::GameObject* picture = nullptr;
    eng::GameObject* error = nullptr;
    eng::Image* fill = nullptr;
    eng::Text* label = nullptr;
    Load_test* loader = nullptr;
};

TEST_F(LoaderTest, ReadyAtStartFillsForTwoSecondsThenActivatesDuringTheLastHalfSecond) {
    h.Step();
    EXPECT_EQ(Load_test::instance.get(), loader);
    EXPECT_TRUE(loader->IsOK);  // the publisher's start-up chain ran inside the loader's start
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_FALSE(error->activeSelf());

    h.StepSeconds(1.0);
    // The bounds are wide on purpose: halfway through the tween the exact fill depends on its
    // easing, but it must lie strictly between 0 and 0.9.
    EXPECT_GT(fill->fillAmount(), 0.0f);
    EXPECT_LT(fill->fillAmount(), 0.9f);
    EXPECT_EQ(label->text(), Percent());
    EXPECT_EQ(Scene(), "LoadScene");

    // The first tween ends at 0.9 after 2 s; the scene takes over at once, well inside the last 0.5 s.
    const bool switched = h.StepUntil([&] { return Scene() == "PlayScene01"; }, 200);
    ASSERT_TRUE(switched);
    EXPECT_GE(eng::Time::time(), 2.0f);
    EXPECT_LT(eng::Time::time(), 2.1f);
    // The loader gets a few more frames to switch itself off after the new scene has taken over.
    h.Step(3);
    ASSERT_TRUE(Load_test::instance);
    EXPECT_FALSE(Load_test::instance->gameObject()->activeSelf());  // kept, inactive
}

TEST_F(LoaderTest, WaitsAtNinetyPercentForTheReadyFlag) {
    h.Step();
    // The flag is cleared after the first frame because the loader's start sets it to true;
    // clearing it earlier would be overwritten.
    loader->IsOK = false;
    h.StepSeconds(2.0);
    // Five seconds in total is well past the two-second fill, so what holds the bar now is the
    // flag and not the tween.
    h.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
    EXPECT_EQ(label->text(), "90%");
    EXPECT_FLOAT_EQ(loader->asyncOperation.progress(), 0.9f);
    EXPECT_FALSE(loader->asyncOperation.allowSceneActivation());
    EXPECT_EQ(Scene(), "LoadScene");

    loader->IsOK = true;
    ASSERT_TRUE(h.StepUntil([&] { return Scene() == "PlayScene01"; }, 10));
    EXPECT_TRUE(loader->asyncOperation.isDone());
    h.Step();
    EXPECT_FALSE(loader->gameObject()->activeSelf());
}

TEST_F(LoaderTest, ALoaderDestroyedMidFillLeavesTheBarsTweenHarmless) {
    h.Step();
    h.StepSeconds(0.5);
    eng::Destroy(loader->gameObject());
    h.StepSeconds(2.0);  // the fill tween lives on with the bar and completes
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
    // The static reference tests false once its object is destroyed, so other code can check it
    // before use.
    EXPECT_FALSE(Load_test::instance);
}

TEST(LoginStamps, FirstStartOnceAndEveryStartPackedNegative) {
    Harness h;
    const eng::DateTime first(2024, 3, 5, 8, 30, 15, eng::DateTimeKind::Local);
    // The first call writes three keys: the packed time under both first_login_time and
    // login_time, and a readable month/day/year text under first_login_play_time.
    Load_test::StampLogin(first);
    const std::string packed = eng::PlayerPrefs::GetString("first_login_time");
    EXPECT_EQ(eng::PlayerPrefs::GetString("login_time"), packed);
    EXPECT_EQ(eng::PlayerPrefs::GetString("first_login_play_time"), "03/05/2024 08:30:15");
    EXPECT_TRUE(h.log().Contains("得到什么字符串03/05/2024 08:30:15"));
    EXPECT_TRUE(h.log().Contains("Saving first login time:03/05/2024 08:30:15"));

    // The packed text is a negative number that reads back as the same local time.
    ASSERT_FALSE(packed.empty());
    // front() on an empty string is undefined and stoll would throw, hence the assertion before
    // these lines.
    EXPECT_EQ(packed.front(), '-');
    const eng::DateTime back = eng::DateTime::FromBinary(std::stoll(packed));
    EXPECT_EQ(back.Ticks(), first.Ticks());
    EXPECT_EQ(back.Kind(), eng::DateTimeKind::Local);

    // The log is emptied so that the later check for a missing message covers the second call
    // alone.
    h.log().Clear();
    const eng::DateTime later(2024, 3, 7, 21, 0, 0, eng::DateTimeKind::Local);
    Load_test::StampLogin(later);
    // Two days later just login_time moves on; both first-login keys keep their values from 5
    // March.
    EXPECT_EQ(eng::PlayerPrefs::GetString("first_login_time"), packed);
    EXPECT_EQ(eng::PlayerPrefs::GetString("first_login_play_time"), "03/05/2024 08:30:15");
    EXPECT_EQ(eng::DateTime::FromBinary(std::stoll(eng::PlayerPrefs::GetString("login_time"))).Ticks(),
              later.Ticks());
    EXPECT_FALSE(h.log().Contains("Saving first login time"));

    // Whatever an existing first stamp holds, it is never rewritten.
    eng::PlayerPrefs::SetString("first_login_time", "not a number");
    // The presence of the key decides, not whether its text can be read as a time.
    Load_test::StampLogin(later);
    EXPECT_EQ(eng::PlayerPrefs::GetString("first_login_time"), "not a number");
}

}  // namespace
