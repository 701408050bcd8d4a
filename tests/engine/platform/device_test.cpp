/*
 * Checks the device layer: the language taken from locale variables, screen size, recorded
 * requests such as vibration and links, the data folder and the power flags. The device's settings
 * and records are shared by the whole process, so most tests use a fixture that resets them before
 * and after. Environment variables are changed in scoped blocks and files go into a temporary
 * folder. Errors and log lines are read through a capture that is created before the call it
 * watches.
 */
#include "engine/platform/device.h"

#include "engine/platform/log.h"
#include "engine/platform/scoped_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// The reset before each test guards against state left by other code in the process, and the one
// after it keeps overrides, openers and folders from reaching later tests.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

TEST(SystemLanguageTest, KeepsTheFixedNumbersAndNames) {
    // The numeric values are part of the contract, so inserting or reordering a language has to
    // fail here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(EnumName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    // Every number from 0 to 42 is a member, in order.
    const auto& entries = EnumTable<SystemLanguage>::entries;
    // Stops here on a wrong count; the loop below then compares each entry's value with its
    // position.
    ASSERT_EQ(entries.size(), 43u);
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(static_cast<size_t>(entries[i].value), i);
}

// The language part ends at an underscore, hyphen, dot or @ sign, and upper or lower case makes no
// difference. Chinese is traditional for TW and HK and simplified for CN, SG or no region. The
// plain C and POSIX locales count as English, while an empty or unlisted language is unknown.
TEST(SystemLanguageTest, FromLocaleNames) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"de_DE@euro", SystemLanguage::German},
        {"JA_JP", SystemLanguage::Japanese},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {".UTF-8", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG.
TEST_F(DeviceTest, LanguageFollowsLocaleVariablesInOrderUnlessOverridden) {
    {
        ScopedEnv env{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "zh_CN.UTF-8"}};
        EXPECT_EQ(Device::Language(), SystemLanguage::French);
    }
    {
        // An empty variable counts as not set, so the search goes on to the next one.
        ScopedEnv env{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "zh_CN.UTF-8"}};
        EXPECT_EQ(Device::Language(), SystemLanguage::German);
    }
    {
        ScopedEnv env{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "zh_TW.UTF-8"}};
        EXPECT_EQ(Device::Language(), SystemLanguage::ChineseTraditional);
        Device::SetLanguageOverride(SystemLanguage::Korean);
        EXPECT_EQ(Device::Language(), SystemLanguage::Korean);
        // Clearing the override brings back the language from the environment.
        Device::SetLanguageOverride(std::nullopt);
        EXPECT_EQ(Device::Language(), SystemLanguage::ChineseTraditional);
    }
    {
        ScopedEnv env{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}};
        // With no variable to go by, the language is English rather than unknown.
        EXPECT_EQ(Device::Language(), SystemLanguage::English);
    }
}

TEST_F(DeviceTest, ScreenSizeDefaultsAndRefusesNonPositiveSizes) {
    EXPECT_EQ(Device::ScreenWidth(), 750);
    EXPECT_EQ(Device::ScreenHeight(), 1334);
    Device::SetScreenSize(1080, 1920);
    // Created after the valid call, so the count of two comes from the refused sizes alone.
    LogCapture log;
    Device::SetScreenSize(0, 1920);
    Device::SetScreenSize(1080, -1);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 2);
    // A refused call changes neither side: the width of 1080 and the height of 1920 from the last
    // good call remain.
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
}

TEST_F(DeviceTest, VibrationAndLinksAreRecordedAndLoggedOnly) {
    LogCapture log;
    Device::Vibrate();
    Device::OpenUrl("https://example.com/privacy");
    Device::Impact(HapticImpact::Medium);
    // Requests come back in call order; for a link the detail is the address, and for an impact it
    // is the strength in lower case.
    const std::vector<DeviceRequest> requests = Device::Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, DeviceRequestKind::Vibrate);
    EXPECT_EQ(requests[1].kind, DeviceRequestKind::OpenUrl);
    EXPECT_EQ(requests[1].detail, "https://example.com/privacy");
    EXPECT_EQ(requests[2].kind, DeviceRequestKind::Impact);
    EXPECT_EQ(requests[2].detail, "medium");
    EXPECT_TRUE(log.Contains("https://example.com/privacy"));
    Device::ClearRequests();
    EXPECT_TRUE(Device::Requests().empty());
}

TEST_F(DeviceTest, LinksReachTheOpenerOnlyWhileOneIsSetAndResetRemovesIt) {
    std::vector<std::string> opened;
    Device::OpenUrl("https://example.com/a");
    // The opener receives a view, so the text is copied into a string that outlives the call. The
    // list is captured by reference and stays valid because the reset below removes the opener
    // first.
    Device::SetUrlOpener([&opened](std::string_view url) { opened.emplace_back(url); });
    Device::OpenUrl("https://example.com/b");
    // Drops both the opener and the recorded requests, so of the three links only the last is
    // still on record at the end.
    Device::Reset();
    Device::OpenUrl("https://example.com/c");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/b"});
    // Recorded whether or not anything opened them.
    EXPECT_EQ(Device::Requests().size(), 1u);
}

TEST_F(DeviceTest, DataFolderFollowsXdgThenHomeAndIsCreatedOnFirstUse) {
    TempDir temp;
    {
        ScopedEnv env{{"XDG_DATA_HOME", (temp / "xdg").string()}, {"HOME", (temp / "home").string()}};
        // The folder gets a subfolder of its own below the XDG path; asking for the path is what
        // creates it, as the next check shows.
        EXPECT_EQ(Device::DataFolder(), temp / "xdg" / "dairy");
        EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "dairy"));
    }
    {
        // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
        ScopedEnv env{{"XDG_DATA_HOME", "relative"}, {"HOME", (temp / "home").string()}};
        // The same process now gets another path, so the earlier answer was not kept when the
        // environment changed.
        EXPECT_EQ(Device::DataFolder(), temp / "home" / ".local" / "share" / "dairy");
        EXPECT_TRUE(std::filesystem::is_directory(temp / "home" / ".local" / "share" / "dairy"));
    }
    // An explicit folder is used exactly as given, with no subfolder added, and missing parents
    // are created too.
    Device::SetDataFolder(temp / "explicit" / "data");
    EXPECT_EQ(Device::DataFolder(), temp / "explicit" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "explicit" / "data"));

    // A plain file where a parent folder should be makes creation fail.
    testing_support::WriteFile(temp / "file", "x");
    Device::SetDataFolder(temp / "file" / "data");
    LogCapture log;
    // The path is returned even though it could not be created, so the logged error is the sign of
    // failure here.
    EXPECT_EQ(Device::DataFolder(), temp / "file" / "data");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create the data folder"));
}

TEST_F(DeviceTest, PowerFlagsAreSettings) {
    // Both flags are off after the fixture's reset.
    EXPECT_FALSE(Device::KeepAwake());
    EXPECT_FALSE(Device::RunInBackground());
    Device::SetKeepAwake(true);
    Device::SetRunInBackground(true);
    EXPECT_TRUE(Device::KeepAwake());
    EXPECT_TRUE(Device::RunInBackground());
}

}  // namespace
}  // namespace eng
