#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/frontend/frame_drawer.h"
#include "engine/frontend/scene_source.h"
#include "frontend_fixture.h"

namespace eng::frontend {
namespace {

using Interface = FrontendTest;

constexpr Rgba8 kBackground = CameraView::kNoCameraBackground;

bool Near(Rgba8 a, Rgba8 b, int tolerance = 1) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(Interface, ImagesShowTheirSpriteColourTintedAndFadedByGroups) {
    // A plain image in the top-left corner.
    AddImage("Corner", canvas, {-90, 65}, {20, 20}, Color::red);
    // A grey sprite tinted green.
    const Sprite* grey = SpriteCatalogue::Default().Add(Sprite("TestGrey", {8, 8}, Color(0.5f, 0.5f, 0.5f)));
    AddImage("Tinted", canvas, {0, 0}, {20, 20}, Color::green, grey);
    // A blue image under a half-transparent group.
    RectTransform* group = Box("Group", canvas, {60, -40}, {40, 40});
    group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    AddImage("Faded", group, {0, 0}, {20, 20}, Color::blue);
    Draw();

    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);
    EXPECT_EQ(At(-99.5f, 74.5f), kRed);  // the very corner pixel
    EXPECT_EQ(At(-80.5f, 55.5f), kRed);
    EXPECT_EQ(At(-79.5f, 55.5f), kBackground);  // just outside: the rectangle's right edge is exact
    EXPECT_EQ(At(-80.5f, 54.5f), kBackground);
    EXPECT_TRUE(Near(At(0, 0), Rgba8{0, 128, 0, 255}));
    EXPECT_TRUE(Near(At(60, -40), Rgba8{12, 13, 144, 255}));  // half blue over the background
}

TEST_F(Interface, FilledImagesCoverTheirFillAmount) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;  // offsets from the image's centre
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Horizontal, 0, true, 0.5f, {-20, 0}, {20, 0}},
        {M::Horizontal, 1, true, 0.5f, {20, 0}, {-20, 0}},
        {M::Vertical, 0, true, 0.5f, {0, -10}, {0, 10}},
        {M::Vertical, 1, true, 0.5f, {0, 10}, {0, -10}},
        // From the bottom, clockwise: the left half first; counter-clockwise: the right half.
        {M::Radial360, 0, true, 0.5f, {-20, 5}, {20, 5}},
        {M::Radial360, 0, false, 0.5f, {20, 5}, {-20, 5}},
        {M::Radial360, 2, true, 0.5f, {20, 5}, {-20, 5}},
        {M::Radial180, 0, true, 0.5f, {-20, 5}, {20, 5}},
        {M::Radial90, 0, true, 0.5f, {-30, 15}, {30, -15}},
        {M::Radial360, 0, true, 0.25f, {-20, -10}, {-20, 10}},
    };
    Image* image = AddImage("Fill", canvas, {0, 0}, {80, 40}, Color::red);
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                          << " clockwise " << c.clockwise << " amount " << c.amount);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Draw();
        int covered = Count(kRed, -40, -20, 40, 20);
        EXPECT_NEAR(covered, 3200 * c.amount, 3200 * 0.02);
        EXPECT_EQ(Count(kRed, -60, -40, 60, 40), covered);  // nothing outside the rectangle
        EXPECT_EQ(At(c.inside.x, c.inside.y), kRed);
        EXPECT_EQ(At(c.outside.x, c.outside.y), kBackground);
    }
    image->SetFillAmount(0.0f);
    Draw();
    EXPECT_EQ(Count(kRed, -40, -20, 40, 20), 0);
}

TEST_F(Interface, MasksClipTheirChildren) {
    // A hidden mask graphic 40 x 40 at the centre; a child bar runs far past it on both sides.
    RectTransform* holder = Box("Mask", canvas, {0, 0}, {40, 40});
    holder->gameObject()->AddComponent<Image>()->SetColor(Color::blue);
    holder->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    AddImage("Bar", holder, {0, 0}, {160, 10}, Color::green);
    // A 2D rect mask with padding inside the first: clips to their intersection.
    RectTransform* inner = Box("Inner", holder, {30, 30}, {40, 40});
    inner->gameObject()->AddComponent<RectMask2D>()->SetPadding({0, 0, 5, 0});
    AddImage("Corner", inner, {0, 0}, {40, 40}, Color::red);
    Draw();

    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(At(19.5f, 0), kGreen);
    EXPECT_EQ(At(20.5f, 0), kBackground);
    EXPECT_EQ(At(-20.5f, 0), kBackground);
    EXPECT_EQ(At(0, 10), kBackground);  // the hidden mask graphic is not drawn
    // The red square is inside both masks only where [10, 20] x [10, 20] of the outer mask meets the inner.
    EXPECT_EQ(Count(kRed, -100, -75, 100, 75), 100);
    EXPECT_EQ(At(15, 15), kRed);
}

TEST_F(Interface, SlicedImagesKeepTheirCornersAndCanLeaveTheCentreOpen) {
    const Sprite* frame = SpriteCatalogue::Default().Add(
        Sprite("TestFrame", {32, 32}, Color::white, SpriteShape::RoundedRect, Vector4(10, 10, 10, 10)));
    Image* image = AddImage("Frame", canvas, {0, 0}, {120, 60}, Color::blue, frame);
    image->SetType(Image::Type::Sliced);
    Draw();
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(-59.5f, 0), kBlue);            // the straight left edge
    EXPECT_EQ(At(-59.5f, 29.5f), kBackground);  // the rounded corner
    // The corner radius (8 sprite pixels) does not stretch with the 120 x 60 rectangle.
    EXPECT_EQ(At(-52.5f, 29.5f), kBlue);
    EXPECT_EQ(At(-56.5f, 26.5f), kBlue);

    image->SetFillCenter(false);
    Draw();
    EXPECT_EQ(At(0, 0), kBackground);
    EXPECT_EQ(At(-45.5f, 0), kBackground);  // just inside the 10 px border
    EXPECT_EQ(At(-50.5f, 0), kBlue);
    EXPECT_EQ(At(0, 25.5f), kBlue);
}

// The columns and rows where a text left ink, in centre-relative screen pixels.
struct Ink {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    int pixels = 0;
};
Ink FindInk(
    const FrontendTest& test, float x0, float y0, float x1, float y1,
    bool (*match)(Rgba8) = [](Rgba8 p) { return p != kBackground; }) {
    Ink ink;
    for (float y = y0 + 0.5f; y < y1; y += 1.0f)
        for (float x = x0 + 0.5f; x < x1; x += 1.0f) {
            Rgba8 p =
                test.picture.AtScreen({FrontendTest::kWidth * 0.5f + x, FrontendTest::kHeight * 0.5f + y});
            if (!match(p)) continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x - 0.5f);
            ink.right = std::max(ink.right, x + 0.5f);
            ink.bottom = std::min(ink.bottom, y - 0.5f);
            ink.top = std::max(ink.top, y + 0.5f);
        }
    return ink;
}

TEST_F(Interface, TextsAreDrawnWhereAndAsWideAsTheyAreMeasured) {
    if (Font::Default()->usesFixedMetrics()) GTEST_SKIP() << "DejaVu Sans is not installed";
    RectTransform* rt = Box("Label", canvas, {0, 0}, {180, 60});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetColor(Color::white);
    text->SetText("Hello World");
    const float width = text->preferredWidth();
    ASSERT_GT(width, 100.0f);

    struct Case {
        TextAnchor alignment;
        float expectLeft;  // where the measured line starts, centre-relative
        bool top;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, -90.0f, true},
        {TextAnchor::MiddleCenter, -width * 0.5f, false},
        {TextAnchor::LowerRight, 90.0f - width, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text->SetAlignment(c.alignment);
        Draw();
        Ink ink = FindInk(*this, -100, -75, 100, 75);
        ASSERT_GT(ink.pixels, 100);
        // Glyphs stand within their advances, give or take a side bearing.
        EXPECT_NEAR(ink.left, c.expectLeft, 3.0f);
        EXPECT_NEAR(ink.right, c.expectLeft + width, 3.0f);
        EXPECT_GE(ink.bottom, -30.0f);
        EXPECT_LE(ink.top, 30.0f);
        if (c.top) {
            EXPECT_GT(ink.top, 20.0f);
        }
    }
    // Pure white ink exists: the text's colour is drawn as it is.
    EXPECT_GT(FindInk(*this, -100, -75, 100, 75,
                      [](Rgba8 p) {
                          return p == Rgba8{255, 255, 255, 255};
                      })
                  .pixels,
              20);
}

TEST_F(Interface, RichTextColoursItsRunsAndChineseFallsBackToTheCjkFace) {
    if (Font::Default()->faces(false).size() < 2) GTEST_SKIP() << "Noto Sans CJK is not installed";
    RectTransform* rt = Box("Label", canvas, {0, 0}, {180, 40});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetColor(Color::white);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetText("<color=#FF0000>AB</color>升级");
    Draw();
    auto red = [](Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto white = [](Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    Ink redInk = FindInk(*this, -100, -75, 100, 75, red);
    Ink whiteInk = FindInk(*this, -100, -75, 100, 75, white);
    ASSERT_GT(redInk.pixels, 20);
    ASSERT_GT(whiteInk.pixels, 40);
    EXPECT_LT(redInk.right, whiteInk.left + 2.0f);  // "AB" red, then the ideographs in the text's colour
    EXPECT_NEAR(whiteInk.right, -90.0f + text->preferredWidth(), 3.0f);
}

TEST_F(Interface, TheDrawerDrawsInTheFrameAtTheScreenSize) {
    AddImage("Square", canvas, {0, 0}, {20, 20}, Color::red);
    FrameDrawer drawer(h.engine(), false);
    h.Step();
    EXPECT_EQ(drawer.framesDrawn(), 0);
    drawer.RequestFrame();
    h.Step();
    EXPECT_EQ(drawer.framesDrawn(), 1);
    h.Step();
    EXPECT_EQ(drawer.framesDrawn(), 1);
    EXPECT_EQ(drawer.picture().AtScreen({100, 75}), kRed);

    // The screen grows: the canvas follows in the next frame and the picture with it.
    Device::SetScreenSize(300, 100);
    drawer.RequestFrame();
    h.Step();
    ASSERT_EQ(drawer.picture().width(), 300);
    ASSERT_EQ(drawer.picture().height(), 100);
    EXPECT_EQ(drawer.picture().AtScreen({150, 50}), kRed);
}

}  // namespace
}  // namespace eng::frontend
