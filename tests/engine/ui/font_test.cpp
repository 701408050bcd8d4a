/*
 * Checks text handling from raw bytes up to laid-out lines: UTF-8 decoding, rich text tags, glyph
 * metrics, width measuring and wrapping. The decoding and tag tests need no font at all. Tests on
 * the DefaultFont fixture compare against real glyph metrics, so they skip when the face they need
 * is not installed. The last test builds a font from a path that does not exist and pins the fixed
 * metrics used in that case.
 */
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace eng {
namespace {

TEST(Utf8, DecodesByCodePointAndReplacesBrokenBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Broken input yields one U+FFFD for each bad byte, not one for each bad sequence: the three
    // bytes of the surrogate half give three replacements.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9", U"\u00E9"},
        {"中文", U"中文"},
        {"\xF0\x9F\x90\x84", U"\U0001F404"},
        {"a\x80z", U"a\uFFFDz"},                 // stray continuation byte
        {"\xE4\xB8", U"\uFFFD\uFFFD"},           // truncated sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}  // surrogate half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
    }
    // Valid text must survive a decode and encode round trip byte for byte, including a four-byte
    // code point.
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("中文 ok \xF0\x9F\x90\x84")), "中文 ok \xF0\x9F\x90\x84");
}

TEST(RichText, StripsOnlyRecognisedClosedTags) {
    struct Case {
        const char* in;
        const char* visible;
    };
    // A tag that is unknown, unclosed or has a bad value stays visible as typed, and so does its
    // closing tag. A colour may be a name or hex digits, but five digits are rejected.
    const Case cases[] = {
        {"<color=#FF0000>Red</color> text", "Red text"},
        {"<b>bold</b><i>it</i><size=30>big</size>", "bolditbig"},
        {"<color=red><b>x</b></color>", "x"},
        {"<b>never closed", "<b>never closed"},
        {"a < b > c", "a < b > c"},
        {"<u>unknown</u>", "<u>unknown</u>"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"</b>stray", "</b>stray"},
        {"<b>中<i>文</i></b>", "中文"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichTextTags(c.in), c.visible) << c.in;
}

TEST(RichText, RunsCarryColourSizeAndStyle) {
    auto runs = ParseRichText("a<color=#00FF0080>b<size=40><b>c</b></size></color>d");
    // The runs are a, b, c and d, split wherever the style changes. The assert stops the test
    // before the indexing below could go out of range.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_TRUE(runs[1].hasColor);
    // The last hex pair is alpha: 80 is 128 of 255.
    EXPECT_TRUE(Color::Exact(runs[1].color, Color(0, 1, 0, 128 / 255.0f)));
    EXPECT_EQ(runs[2].text, U"c");
    EXPECT_EQ(runs[2].size, 40);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_TRUE(runs[2].hasColor);
    // Size 0 marks a run with no size tag around it.
    EXPECT_EQ(runs[3].size, 0);
    EXPECT_FALSE(runs[3].hasColor);
}

class DefaultFont : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A skip inside SetUp also keeps the test body from running, so the exact pixel values are
        // never compared against fixed metrics.
        if (font->usesFixedMetrics()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    std::shared_ptr<Font> font;
};

TEST_F(DefaultFont, LatinWidthUsesHintedAdvancesAndKerning) {
    TextSettings s;
    s.fontSize = 20;
    // DejaVu Sans at 20 px: A and V advance 14 each and kern by -1.
    EXPECT_EQ(font->Advance(U'A', 20, FontStyle::Normal), 14);
    EXPECT_EQ(font->Kerning(U'A', U'V', 20, FontStyle::Normal), -1);
    // 14 + 14 - 1 = 27: the kerning applies between the pair.
    EXPECT_FLOAT_EQ(MeasureTextWidth(*font, "AV", s), 27.0f);
    EXPECT_FLOAT_EQ(MeasureTextWidth(*font, "Hello World", s), 115.0f);
    EXPECT_EQ(font->LineHeight(20), 23);
    EXPECT_EQ(font->LineHeight(14), 16);
}

TEST_F(DefaultFont, ChineseFallsBackToTheCjkFace) {
    if (font->faces(false).size() < 2) GTEST_SKIP() << "Noto Sans CJK is not installed";
    TextSettings s;
    s.fontSize = 20;
    // The result is an index into the face list; 0 is the main face and 1 the fallback.
    EXPECT_EQ(font->FaceFor(U'中', false), 1);
    EXPECT_EQ(font->FaceFor(U'A', false), 0);
    // Ideographs are one em wide; mixed text keeps each glyph's own face.
    EXPECT_FLOAT_EQ(MeasureTextWidth(*font, "升级中文", s), 80.0f);
    // 14 for the A plus 20 for the ideograph.
    EXPECT_FLOAT_EQ(MeasureTextWidth(*font, "A中", s), 34.0f);
}

TEST_F(DefaultFont, RichTagsChangeMeasureButNotWhenRichTextIsOff) {
    TextSettings s;
    s.fontSize = 20;
    float plain = MeasureTextWidth(*font, "Hello", s);
    EXPECT_FLOAT_EQ(MeasureTextWidth(*font, "<color=#FF0000>Hello</color>", s), plain);
    // The size tag replaces the font size of 20, so the width must equal that of untagged text set
    // at 40.
    EXPECT_FLOAT_EQ(MeasureTextWidth(*font, "<size=40>Hello</size>", s), MeasureTextWidth(*font, "Hello", [] {
                        TextSettings big;
                        big.fontSize = 40;
                        return big;
                    }()));
    EXPECT_GT(MeasureTextWidth(*font, "<b>Hello</b>", s), plain);
    s.richText = false;
    // With rich text off the tags are measured as ordinary characters, so the string is wider than
    // the bold word alone.
    EXPECT_GT(MeasureTextWidth(*font, "<b>Hello</b>", s), MeasureTextWidth(*font, "<b>Hello</b>", [] {
                  TextSettings rich;
                  rich.fontSize = 20;
                  return rich;
              }()));
}

TEST_F(DefaultFont, WrapsAtBlanksBetweenIdeographsAndInsideOverlongWords) {
    TextSettings s;
    s.fontSize = 20;
    s.wrap = true;
    float word = MeasureTextWidth(*font, "aaaa", s);
    s.wrapWidth = word * 2 + 10;  // two words with their blank, not three
    TextLayout layout = LayoutText(*font, "aaaa aaaa aaaa", s);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Two words of four letters and two blanks make 10 glyphs.
    EXPECT_EQ(layout.lines[0].glyphCount, 10u);  // trailing blank stays on the line but is not measured
    EXPECT_FLOAT_EQ(layout.lines[0].width, MeasureTextWidth(*font, "aaaa aaaa", s));

    s.wrapWidth = 60;  // three ideographs
    layout = LayoutText(*font, "一二三四五六七", s);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].glyphCount, 3u);
    EXPECT_EQ(layout.lines[2].glyphCount, 1u);

    // Closing punctuation is not left alone at the start of a line.
    layout = LayoutText(*font, "一二三，四", s);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Three ideographs would fill the 60 px, but the comma would then open the next line. The
    // third one moves down with it, leaving 2 glyphs here.
    EXPECT_EQ(layout.lines[0].glyphCount, 2u);

    // Half a word's width forces breaks inside the word, as it has no blank to break at.
    s.wrapWidth = word / 2;
    layout = LayoutText(*font, "aaaa", s);
    EXPECT_GE(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) EXPECT_GE(line.glyphCount, 1u);

    s.wrapWidth = 0;  // nothing fits: still one glyph per line, never a hang
    layout = LayoutText(*font, "abc", s);
    EXPECT_EQ(layout.lines.size(), 3u);
}

TEST_F(DefaultFont, HeightFollowsLinesAndLineSpacing) {
    TextSettings s;
    s.fontSize = 20;
    EXPECT_FLOAT_EQ(LayoutText(*font, "", s).height, 0.0f);
    EXPECT_FLOAT_EQ(LayoutText(*font, "one", s).height, 23.0f);
    // The trailing newline opens an empty third line that still counts: 3 x 23 = 69.
    EXPECT_FLOAT_EQ(LayoutText(*font, "one\ntwo\n", s).height, 69.0f);
    s.lineSpacing = 2.0f;
    // Spacing stretches the step from one line to the next, while the last line adds only its
    // plain height.
    EXPECT_FLOAT_EQ(LayoutText(*font, "one\ntwo", s).height, 23.0f * 2 + 23.0f);
    s.lineSpacing = 1.0f;
    // A line holding a bigger size is as tall as that size's line.
    TextLayout mixed = LayoutText(*font, "a<size=40>B</size>\nc", s);
    EXPECT_FLOAT_EQ(mixed.lines[0].height, static_cast<float>(font->LineHeight(40)));
    EXPECT_FLOAT_EQ(mixed.lines[1].top, mixed.lines[0].height);
}

TEST(Font, MissingFilesFallBackToFixedAdvances) {
    LogCapture capture;
    Font font("Missing", Font::Faces{{{"/nonexistent/font.ttf", 0}}, {}});
    ASSERT_TRUE(font.usesFixedMetrics());
    TextSettings s;
    s.fontSize = 20;
    // Without a face, a Latin letter advances half the font size and an ideograph the full size.
    EXPECT_FLOAT_EQ(MeasureTextWidth(font, "ab", s), 20.0f);
    EXPECT_FLOAT_EQ(MeasureTextWidth(font, "中文", s), 40.0f);
    EXPECT_EQ(font.LineHeight(20), 24);
    // A zero or negative size gives no advance.
    EXPECT_EQ(font.Advance(U'a', 0, FontStyle::Normal), 0);
    EXPECT_EQ(font.Advance(U'a', -5, FontStyle::Normal), 0);
}

}  // namespace
}  // namespace eng
