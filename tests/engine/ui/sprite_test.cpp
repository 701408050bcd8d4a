/*
 * Checks the sprite catalogue from three sides: the sample entries in its default instance, how a
 * JSON load treats faulty entries, and what adding a name twice does. Lookups hand out pointers,
 * and the tests compare addresses to show that two routes lead to one shared sprite. The load and
 * reload tests build a catalogue of their own, so their entries stay out of the default one.
 */
#include "engine/ui/sprite.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace eng {
namespace {

TEST(SpriteCatalogue, DefaultCatalogueHasTheSampleSpritesAndAtlas) {
    SpriteCatalogue& catalogue = SpriteCatalogue::Default();
    const Sprite* knob = catalogue.GetSprite("Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->size(), Vector2(20, 20));
    EXPECT_EQ(knob->shape(), SpriteShape::Circle);
    const Sprite* panel = catalogue.GetSprite("UISprite");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->hasBorder());
    const SpriteAtlas* common = catalogue.GetAtlas("SpriteAtlas/Common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->GetSprite("Knob"), knob);
    EXPECT_EQ(common->GetSprite("Star"), nullptr);  // in the catalogue but not in this atlas
    // A name with a folder in front finds the same object as the bare name.
    EXPECT_EQ(catalogue.GetSprite("UI/Knob"), knob);
}

TEST(SpriteCatalogue, BadEntriesAreSkippedWithTheirReason) {
    SpriteCatalogue catalogue;
    LogCapture capture;
    // Faulty entries do not fail the load as a whole, so this is true although most of the sprites
    // listed here are wrong in some way.
    EXPECT_TRUE(catalogue.LoadFromText(R"({
        "sprites": [
            {"name": "ok", "width": 10, "height": 12, "color": "#FF000080", "border": [1, 2, 3, 4]},
            {"name": "", "width": 1, "height": 1},
            {"name": "negative", "width": -3, "height": 1},
            {"name": "badColour", "width": 1, "height": 1, "color": "blurple"},
            {"name": "badBorder", "width": 1, "height": 1, "border": [1, 2]}
        ],
        "atlases": [{"name": "A", "sprites": ["ok", "missing"]}]
    })",
                                       "test"));
    const Sprite* ok = catalogue.GetSprite("ok");
    ASSERT_NE(ok, nullptr);
    // The last two hex digits are alpha: 80 is 128, so the alpha is 128 / 255, about 0.5.
    EXPECT_TRUE(Color::Exact(ok->color(), Color(1, 0, 0, 128 / 255.0f)));
    EXPECT_EQ(ok->border(), Vector4(1, 2, 3, 4));
    EXPECT_EQ(catalogue.GetSprite("negative"), nullptr);
    EXPECT_TRUE(capture.Contains("negative"));
    // A bad optional field costs only that field: the colour falls back to white and the
    // two-number border to none, while a negative size above drops the whole sprite.
    ASSERT_NE(catalogue.GetSprite("badColour"), nullptr);
    EXPECT_TRUE(Color::Exact(catalogue.GetSprite("badColour")->color(), Color::white));
    EXPECT_FALSE(catalogue.GetSprite("badBorder")->hasBorder());
    // The atlas lists two names, but only "ok" resolves, so it counts 1.
    EXPECT_EQ(catalogue.GetAtlas("A")->spriteCount(), 1);
    EXPECT_TRUE(capture.Contains("missing"));

    EXPECT_FALSE(catalogue.LoadFromText("{not json", "broken"));
    EXPECT_FALSE(catalogue.Load("Catalogue/does_not_exist"));
}

TEST(SpriteCatalogue, ReloadUpdatesSpritesInPlace) {
    SpriteCatalogue catalogue;
    const Sprite* first = catalogue.Add(Sprite("icon", {10, 10}, Color::red));
    const Sprite* again = catalogue.Add(Sprite("icon", {20, 20}, Color::blue));
    // The address must survive a second Add, so that whoever holds the pointer sees the new size
    // and colour.
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->size(), Vector2(20, 20));
}

}  // namespace
}  // namespace eng
