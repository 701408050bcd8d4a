/*
 * Runs resource lookup against a temporary folder that SetUp fills before each fixture test and
 * makes the resource root. The root is static state, so TearDown resets it, or later tests would
 * look in a deleted folder. Lookups take a path without extension. A miss is logged as a warning
 * and an unsafe path as an error.
 */
#include "engine/platform/resources.h"

#include "engine/platform/log.h"
#include "engine/platform/scoped_test_env.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(root_ / "GameData/both.json", "json");
        WriteFile(root_ / "GameData/both.txt", "txt");
        // The length is given because the first byte is zero, which would end a plain C string at
        // once.
        WriteFile(root_ / "GameData/raw.bytes", std::string("\0\1", 2));
        WriteFile(root_ / "GameData/empty.txt", "");
        WriteFile(root_ / "top.txt", "outside GameData");
        std::filesystem::create_directories(root_ / "GameData/folder.json");
        Resources::SetRoot(root_.Path());
    }
    void TearDown() override { Resources::ResetRoot(); }

    TempDir root_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionInExtensionOrder) {
    EXPECT_EQ(Resources::LoadText("GameData/both"), "json");
    EXPECT_EQ(Resources::LoadText("GameData/raw"), std::string("\0\1", 2));
    // An empty file is a successful load with empty text, distinct from the false result of a
    // missing one.
    EXPECT_EQ(Resources::LoadText("GameData/empty"), "");
    EXPECT_EQ(Resources::LoadText("./GameData/both"), "json");
    EXPECT_EQ(Resources::Find("top"), root_ / "top.txt");
}

TEST_F(ResourcesTest, MissingResourcesAreLoggedWithTheirPath) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("GameData/game_data"));
    EXPECT_FALSE(Resources::LoadText("GameData/folder"));  // a folder named like a file is not a resource
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameData/game_data"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 2);
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    for (const char* path :
         {"../top", "GameData/../../top", "..", "GameData/..", "/etc/passwd", "", "GameData/"}) {
        // A fresh capture per path keeps an earlier refusal from satisfying this check.
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << path;
    }
    // Two dots are refused as a whole path component, not as the start of a name.
    EXPECT_TRUE(Resources::IsSafePath("GameData/..both"));
    EXPECT_FALSE(Resources::IsSafePath(std::string_view("Game\0Data", 9)));
}

TEST(ResourcesRoot, EnvironmentVariableWinsOverDiscovery) {
    testing_support::ScopedEnv env{{"DAIRY_RESOURCES", "/some/where"}};
    // The variable is set before the reset, so the next Root() call works the root out with it in
    // place.
    Resources::ResetRoot();
    EXPECT_EQ(Resources::Root(), "/some/where");
    Resources::SetRoot("/else");
    EXPECT_EQ(Resources::Root(), "/else");
    Resources::ResetRoot();
}

}  // namespace
}  // namespace eng
