/*
 * Exercises the static PlayerPrefs calls, which all work on one shared store: values stay in
 * memory until Open attaches a file, earlier changes are carried into it, and Save, Close or a
 * timed AutoSave writes them out. Since the state outlives a test, the fixture closes the store
 * before each one and resets it afterwards. Saved results are read through a separate
 * PreferenceStore on the same file.
 */
#include "engine/platform/player_prefs.h"

#include "engine/platform/log.h"
#include "engine/platform/scoped_test_env.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace eng {
namespace {

using testing_support::TempDir;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::ResetInMemory(); }
    std::filesystem::path File() const { return dir_ / PlayerPrefs::kFileName; }
    TempDir dir_;
};

TEST_F(PlayerPrefsTest, WithoutAStoreItWorksInMemoryAndWarnsOnce) {
    LogCapture log;
    PlayerPrefs::SetInt("Audio", 0);
    PlayerPrefs::SetString("Language", "English");
    EXPECT_EQ(PlayerPrefs::GetInt("Audio", 1), 0);
    // The key holds an int, so asking for a float gives the default instead of a converted 0.
    EXPECT_EQ(PlayerPrefs::GetFloat("Audio", 2.0f), 2.0f);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "in memory only"));
}

TEST_F(PlayerPrefsTest, OpenKeepsEarlierChangesAndCloseSavesThem) {
    PlayerPrefs::SetInt("early", 1);
    PlayerPrefs::SetInt("dropped", 1);
    PlayerPrefs::DeleteKey("dropped");
    {
        // The file gets its own values after the early changes, so Open has to merge: early is
        // added, the pending deletion beats the stored 5, and kept stays 7.
        PreferenceStore seed(File());
        seed.SetInt("dropped", 5);
        seed.SetInt("kept", 7);
        ASSERT_TRUE(seed.Save());
    }
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);
    PlayerPrefs::SetFloat("st_money_1", 12.5f);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());

    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("early"), 1);
    EXPECT_FALSE(reopened.HasKey("dropped"));
    EXPECT_EQ(reopened.GetFloat("st_money_1"), 12.5f);
}

TEST_F(PlayerPrefsTest, AutoSaveWritesChangesOnceTheyAreASecondOld) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PreferenceStore& store = PlayerPrefs::Store();
    PlayerPrefs::AutoSave(10.0);  // nothing pending: nothing to do
    PlayerPrefs::SetInt("a", 1);
    // SetInt is given no time, so the age counts from the first AutoSave that sees the change:
    // 10.1 starts it, 11.0 is too early and 11.1 saves.
    PlayerPrefs::AutoSave(10.1);
    PlayerPrefs::AutoSave(11.0);
    EXPECT_TRUE(store.HasUnsavedChanges());
    PlayerPrefs::AutoSave(11.1);
    EXPECT_FALSE(store.HasUnsavedChanges());

    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::AutoSave(20.0);
    PlayerPrefs::AutoSave(
        std::numeric_limits<double>::quiet_NaN());  // a broken clock never saves every frame
    PlayerPrefs::AutoSave(20.5);
    EXPECT_TRUE(store.HasUnsavedChanges());
    PlayerPrefs::AutoSave(21.5);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(File()).GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, AutoSaveWaitsBeforeRetryingAFailedSave) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the file's write lock at once and holds it until the COMMIT below, so
    // saves fail in between.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    PlayerPrefs::SetInt("a", 2);
    // The change is first seen at 0.0 and tried at 1.0. The next try is due a second after that
    // failure, so 1.5 adds no second error and 2.0 saves.
    PlayerPrefs::AutoSave(0.0);
    PlayerPrefs::AutoSave(1.0);  // fails: the file is locked
    PlayerPrefs::AutoSave(1.5);  // too soon to retry
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::AutoSave(2.0);
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
}

TEST(ScopedPrefsFolderTest, GivesAFreshFileBackedStoreAndCleansUp) {
    std::filesystem::path folder;
    {
        ScopedPrefsFolder prefs;
        folder = prefs.Folder();
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));
        PlayerPrefs::SetInt("x", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(std::filesystem::exists(prefs.File()));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

}  // namespace
}  // namespace eng
