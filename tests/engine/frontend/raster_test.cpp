/*
 * Drives the rasterizer, the fill-region geometry and the PNG writer directly, with no engine,
 * canvas or scene behind them. The raster tests clear a small framebuffer to opaque black, draw
 * through a Raster bound to it and judge the result by counting the pixels that changed. The
 * geometry test measures areas on a unit square, so no pixel rounding enters into it. The PNG test
 * goes through a real file in the temporary folder and reads it back with stb_image.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/frontend/image_geometry.h"
#include "engine/frontend/png_writer.h"
#include "engine/frontend/raster.h"
#include "engine/platform/log.h"

namespace eng::frontend {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};

int CountNot(const Framebuffer& fb, Rgba8 colour) {
    int n = 0;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) n += fb.At(x, y) != colour ? 1 : 0;
    return n;
}

TEST(Raster, ShapesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    Framebuffer fb(40, 40);
    fb.Clear(kBlack);
    Raster raster(fb);
    // Two half-transparent triangles that split a slanted quad: a pixel drawn twice would come out brighter,
    // one missed would stay black.
    const Vector2 quad[4] = {{3.3f, 2.7f}, {35.1f, 6.2f}, {31.6f, 37.4f}, {5.2f, 30.9f}};
    const Vector2 first[3] = {quad[0], quad[1], quad[2]};
    const Vector2 second[3] = {quad[0], quad[2], quad[3]};
    raster.FillPolygon(first, Color(1, 0, 0, 0.5f));
    raster.FillPolygon(second, Color(1, 0, 0, 0.5f));
    Framebuffer whole(40, 40);
    whole.Clear(kBlack);
    // The undivided quad is the reference: wherever the two triangles meet, the blended result
    // must equal a single pass.
    Raster(whole).FillPolygon(quad, Color(1, 0, 0, 0.5f));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(fb.At(x, y), whole.At(x, y)) << x << "," << y;
    // The quad's area is about 868 pixels, so this bound stops two empty pictures from passing as
    // equal.
    EXPECT_GT(CountNot(fb, kBlack), 700);
    // Half of 255 over black rounds to 128; a second pass would give about 192.
    EXPECT_EQ(fb.At(20, 20), (Rgba8{128, 0, 0, 255}));
}

TEST(Raster, CoversPixelCentresInsideTheClipAndIgnoresBadInput) {
    Framebuffer fb(10, 10);
    fb.Clear(kBlack);
    Raster raster(fb);
    // Centres 1.5 .. 3.5 lie in [1.2, 3.6): three columns; rows 0.5 .. 1.5: two rows.
    raster.FillRect(1.2f, 0.4f, 3.6f, 1.6f, Color::white);
    EXPECT_EQ(CountNot(fb, kBlack), 6);
    EXPECT_NE(fb.At(1, 0), kBlack);
    EXPECT_EQ(fb.At(4, 0), kBlack);

    fb.Clear(kBlack);
    // The clip is two corners with the far one excluded: columns 2 to 4 and rows 2 to 3, hence 6
    // pixels.
    raster.SetClip({2, 2, 5, 4});
    raster.FillRect(-1e30f, -1e30f, 1e30f, 1e30f, Color::white);
    EXPECT_EQ(CountNot(fb, kBlack), 6);
    // Without this the counts below would see only what lands in those 6 pixels, and the last
    // triangle could not reach 100.
    raster.ResetClip();

    fb.Clear(kBlack);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector2 broken[3] = {{0, 0}, {nan, 5}, {9, 9}};
    const Vector2 huge[3] = {{-inf, 0}, {5, inf}, {9, 9}};
    // All three points lie on y = 5, so the triangle has no area.
    const Vector2 flat[3] = {{0, 5}, {9, 5}, {4, 5}};
    raster.FillPolygon(broken, Color::white);
    raster.FillPolygon(huge, Color::white);
    raster.FillPolygon(flat, Color::white);
    raster.FillRect(nan, 0, 5, 5, Color::white);
    raster.FillRect(0, 0, 9, 9, Color(1, 1, 1, 0));  // fully transparent
    EXPECT_EQ(CountNot(fb, kBlack), 0);

    // Far-away vertices are clamped, not overflowed: the visible part is still drawn.
    const Vector2 big[3] = {{-1e20f, -1e20f}, {1e20f, -1e20f}, {0, 1e20f}};
    raster.FillPolygon(big, Color::white);
    EXPECT_EQ(CountNot(fb, kBlack), 100);
}

TEST(Raster, ContoursRunningTheOtherWayCutHoles) {
    Framebuffer fb(20, 20);
    fb.Clear(kBlack);
    // The outer square has signed area +400 and the inner one -100; the counts array splits the
    // flat list into these two contours.
    const Vector2 points[8] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {5, 15}, {15, 15}, {15, 5}};
    const int counts[2] = {4, 4};
    Raster(fb).FillContours(points, counts, Color::white);
    EXPECT_EQ(CountNot(fb, kBlack), 400 - 100);
    EXPECT_EQ(fb.At(10, 10), kBlack);
}

// Each piece is cut to the unit square, so whatever reaches beyond it adds nothing. SignedArea2
// gives twice the area with a sign that depends on winding, hence the halving and fabs.
// Overlapping pieces would be counted twice and push the sum above the fill amount.
float Area(const std::vector<std::vector<Vector2>>& pieces) {
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float area = 0.0f;
    std::vector<Vector2> clipped;
    for (const auto& piece : pieces) {
        ClipConvex(square, piece, clipped);
        area += std::fabs(SignedArea2(clipped)) * 0.5f;
    }
    return area;
}

TEST(ImageGeometry, EveryFillKeepsItsShareOfTheRectangle) {
    using M = Image::FillMethod;
    std::vector<std::vector<Vector2>> pieces;
    // Horizontal and Vertical also receive origins 2 and 3 and must still cover exactly the
    // amount.
    for (M method : {M::Horizontal, M::Vertical, M::Radial90, M::Radial180, M::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.0f, 0.1f, 0.5f, 0.75f, 1.0f}) {
                    FillRegion(method, origin, amount, clockwise, pieces);
                    float area = Area(pieces);
                    // Radial fills sweep angles, not areas: only the quarter marks must be exact.
                    bool exact = method == M::Horizontal || method == M::Vertical || amount == 0.0f ||
                                 amount == 0.5f || amount == 1.0f ||
                                 (method == M::Radial360 && amount == 0.75f);
                    // For example, Radial90 at 0.75 turns 67.5 of its 90 degrees and leaves a
                    // triangle of tan(22.5°) / 2, about 0.21, so it covers about 0.79 rather than
                    // 0.75.
                    if (exact)
                        EXPECT_NEAR(area, amount, 1e-4f)
                            << static_cast<int>(method) << " " << origin << " " << amount;
                    else
                        EXPECT_GT(area, 0.0f);
                }
}

TEST(Png, WritesAPictureThatReadsBackAndFailsCleanly) {
    Framebuffer fb(3, 2);
    fb.Clear({10, 20, 30, 255});
    // One odd pixel at the end of the second row shows up swapped rows, mirrored columns or a lost
    // alpha.
    fb.row(1)[2] = {200, 100, 50, 128};
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "dairy_png_test";
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "shot.png";
    ASSERT_TRUE(WritePng(fb, file));
    int w = 0, h = 0, n = 0;
    // The final 4 forces four bytes a pixel whatever the file holds, which the offsets below rely
    // on: (1 * 3 + 2) * 4 = 20 is that pixel's red and 23 its alpha.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(data[0], 10);
    EXPECT_EQ(data[(1 * 3 + 2) * 4 + 0], 200);
    EXPECT_EQ(data[(1 * 3 + 2) * 4 + 3], 128);
    stbi_image_free(data);

    // Must exist before the failing writes, since the error they log is checked afterwards.
    LogCapture log;
    EXPECT_FALSE(WritePng(fb, folder / "missing" / "shot.png"));
    // A default framebuffer has no pixels; the write must fail and leave no file behind.
    EXPECT_FALSE(WritePng(Framebuffer(), folder / "empty.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing"));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace eng::frontend
