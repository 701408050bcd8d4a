/*
 * Checks that text resources load by folder and name or by a joined path, and that cached loads
 * hold on to their first answer, found or not. Each test writes its files through a ResourceFolder
 * and reads them back through ResMgr. The load switch and the cache are static and outlive a test,
 * so a test that changes them has to put them back.
 */
#include "framework/config/res_mgr.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/ui/sprite.h"
#include "framework/save/world_fixture.h"

namespace {

TEST(ResMgr, TextAssetsLoadByPathAndMissingOnesQuietlyGiveNull) {
    test_world::ResourceFolder res;
    res.Write("GameData/table", R"({"a":1})");
    eng::LogCapture log;
    std::shared_ptr<const TextAsset> asset = ResMgr::Load<TextAsset>("GameData", "table", false);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "table");
    EXPECT_EQ(asset->text, R"({"a":1})");
    EXPECT_FALSE(ResMgr::Load<TextAsset>("GameData/none"));
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);

    // With the switch on the load still returns the asset but logs an error, so it is flipped only
    // after the count above, which that error would spoil.
    ResMgr::LoadByAB = true;
    EXPECT_TRUE(ResMgr::Load<TextAsset>("GameData/table"));
    ResMgr::LoadByAB = false;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "这个接口没法加载 AB 包"));
}

TEST(ResMgr, TheCacheKeepsWhatItLoadedByNameAndChecksTheType) {
    test_world::ResourceFolder res;
    ResMgr::ClearCache();
    res.Write("UI/icons", "first");
    EXPECT_EQ(ResMgr::LoadCache<TextAsset>("UI", "icons", false)->text, "first");
    res.Write("UI/icons", "second");
    EXPECT_EQ(ResMgr::LoadCache<TextAsset>("UI", "icons", false)->text, "first");
    // Keyed by name alone, and a resource of another type reads as none.
    EXPECT_EQ(ResMgr::LoadCache<TextAsset>("SpriteAtlas", "icons", false)->text, "first");
    EXPECT_FALSE(ResMgr::LoadCache<eng::SpriteAtlas>("UI", "icons", false));
    // A miss is kept too.
    EXPECT_FALSE(ResMgr::LoadCache<TextAsset>("UI", "later", false));
    res.Write("UI/later", "now here");
    EXPECT_FALSE(ResMgr::LoadCache<TextAsset>("UI", "later", false));
    ResMgr::ClearCache();
}

}  // namespace
