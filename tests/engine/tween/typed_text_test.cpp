/*
 * Checks how one text is typed over another, first through the plain functions with fixed inputs
 * and then through a tween that a manager steps. TypedText turns a progress into the visible text,
 * VisibleCharCount gives the number of characters that progress is measured against, and
 * TextTweener reads and writes a string through a getter and a setter.
 */
#include "engine/tween/typed_text.h"

#include <gtest/gtest.h>

#include "engine/tween/tween.h"

namespace eng {
namespace {

struct TypedCase {
    const char* before;
    const char* typed;
    float progress;
    bool rich;
    const char* expected;
};

TEST(TypedText, RevealsOverThePreviousText) {
    // Progress times the visible count is rounded down: 0.8 of the 10 characters in "Loading..."
    // types 8. What the typed part has not covered yet still shows the previous text, as in
    // "Xbcdef", and a progress above 1 counts as 1.
    const TypedCase cases[] = {
        {"", "Hello", 0.0f, true, ""},
        {"", "Hello", 0.4f, true, "He"},
        {"", "Hello", 1.0f, true, "Hello"},
        {"", "Hello", 7.0f, true, "Hello"},
        {"Loading", "Loading...", 0.5f, true, "Loading"},
        {"Loading", "Loading...", 0.8f, true, "Loading."},
        {"abcdef", "XY", 0.5f, true, "Xbcdef"},
        // Tags stay whole and count as no character.
        {"", "<color=#ff0000>Red</color> sky", 0.3f, true, "<color=#ff0000>Re"},
        {"", "<color=#ff0000>Red</color> sky", 0.45f, true, "<color=#ff0000>Red</color>"},
        {"", "<b>ab</b>", 0.5f, true, "<b>a"},
        {"", "<b>ab</b>", 0.5f, false, "<b>a"},
        {"", "<b>ab</b>", 0.1f, false, ""},
        {"", "a<b", 0.7f, true, "a<"},
        // Code points are never split.
        {"", "牛奶工厂", 0.5f, true, "牛奶"},
    };
    for (const TypedCase& c : cases)
        EXPECT_EQ(TypedText(c.before, c.typed, c.progress, c.rich), c.expected)
            << "'" << c.typed << "' at " << c.progress << (c.rich ? " rich" : " plain");
}

TEST(TypedText, CountsVisibleCharacters) {
    EXPECT_EQ(VisibleCharCount("<size=40>牛奶</size>!", true), 3);
    EXPECT_EQ(VisibleCharCount("<b>", false), 3);
    // Empty brackets are not taken for a tag, so both characters count.
    EXPECT_EQ(VisibleCharCount("<>", true), 2);
}

TEST(TypedText, TweenTypesOverTheStartTextAndRestartsInALoop) {
    TweenManager tweens;
    std::string shown = "Loading";
    auto typing = tweens.Make<TextTweener>();
    typing->getter = [&] { return shown; };
    typing->setter = [&](const std::string& s) { shown = s; };
    typing->endValue = "Loading...";
    typing->duration = 1.0f;
    Tween(typing).SetEase(Ease::Linear).SetLoops(-1);
    tweens.Update(0.8f, 0.8f);
    EXPECT_EQ(shown, "Loading.");
    // This ends the first pass exactly, and the next begins in the same update with nothing typed.
    tweens.Update(0.2f, 0.2f);
    EXPECT_EQ(shown, "Loading") << "each pass starts again from the text it began with";
    // 0.95 of 10 characters rounds down to 9, so one dot is still to come.
    tweens.Update(0.95f, 0.95f);
    EXPECT_EQ(shown, "Loading..");
}

}  // namespace
}  // namespace eng
