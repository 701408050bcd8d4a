/*
 * Checks what both resource loaders do when there is nothing to load: direct loads return null and
 * log where they looked, and background loads still finish, with no asset. Results of background
 * loads come in later frames, so the tests step the harness before reading them.
 */
#include "framework/assets/ab_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/platform/resources.h"
#include "engine/testing/harness.h"
#include "framework/assets/resources_load_manager.h"

namespace {

using eng::testing::Harness;

TEST(BundleLoader, FindsNoBundlesAndSaysWhere) {
    Harness h;
    ABMgr* ab = ABMgr::Instance();
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ABMgr::PathUrl(), (eng::Resources::Root() / "StreamingAssets").string() + "/");
    // The checks below hold only where this folder is absent, so the test stops here if it exists.
    ASSERT_FALSE(std::filesystem::exists(ABMgr::PathUrl()));

    EXPECT_EQ(ab->LoadRes("ui", "Panel"), nullptr);
    EXPECT_EQ(ab->mainAB, nullptr);
    EXPECT_TRUE(ab->abDic.empty());
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "no asset bundle at " + ABMgr::PathUrl() + "Android"));

    // The callback still comes, with nothing, a frame later: a caller never waits for ever.
    int calls = 0;
    // A non-null marker that is never dereferenced: finding null in it later proves that the
    // callback wrote it.
    eng::Object* delivered = reinterpret_cast<eng::Object*>(&calls);
    ab->LoadResAsync("ui", "Panel", [&](eng::Object* asset) {
        ++calls;
        delivered = asset;
    });
    EXPECT_EQ(calls, 0);
    h.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delivered, nullptr);

    // Unloading a bundle that was never loaded must be harmless.
    ab->UnLoadAB("ui");
    ab->ClearAB();
    EXPECT_TRUE(ab->abDic.empty());
}

TEST(ResourceCatalogue, BackgroundLoadOfAMissingResourceFinishes) {
    Harness h;
    ResourcesLoadManager* res = ResourcesLoadManager::Instance();
    ASSERT_TRUE(res->StartCoroutine(res->AsyncGetRes()));
    // The request must exist as soon as the coroutine has started, before a frame has passed.
    ASSERT_TRUE(res->request);
    EXPECT_FALSE(res->request->isDone);
    h.Step(2);
    EXPECT_TRUE(res->request->isDone);
    EXPECT_FALSE(res->request->asset);
    EXPECT_TRUE(h.log().Contains("Load Done"));
}

}  // namespace
