/*
 * Tests the choice of language at start-up, the lookup of texts by key and the change of language
 * while the game runs. The stored preferences and the device language are inputs to the choice, so
 * they are set before the manager is first asked for. A lookup goes from the chosen pack to the
 * English one and ends in a visible marker. A change swaps the texts at once, then runs the
 * registered refresh actions in batches over several frames, so the harness is stepped to see the
 * rest.
 */
#include "framework/locale/language_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "framework/save/world_fixture.h"

namespace {

using eng::SystemLanguage;
using eng::testing::Harness;

// ---- choosing the language --------------------------------------------------------------------------------

struct ChoiceCase {
    const char* what;
    const char* stored;  // "Language" before the start ("" for none)
    const char* seen;    // "SystemLanguage" before the start
    SystemLanguage device;
    // The language whose pack is in use. It can differ from storedAfter: a French device gets the
    // English pack while "French" is stored.
    SystemLanguage chosen;
    const char* storedAfter;
    const char* seenAfter;
    const char* claim;  // the text of Button_Claim
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, StoredChoiceDeviceLanguageAndLastSeen) {
    const ChoiceCase& c = GetParam();
    Harness h;
    if (*c.stored) eng::PlayerPrefs::SetString("Language", c.stored);
    if (*c.seen) eng::PlayerPrefs::SetString("SystemLanguage", c.seen);
    eng::Device::SetLanguageOverride(c.device);

    // The choice is made when the manager comes to life, so the preferences and the device
    // language must be set by now.
    LanguageManager* mgr = LanguageManager::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->NowLanguageType, c.chosen);
    EXPECT_EQ(eng::PlayerPrefs::GetString("Language"), c.storedAfter);
    EXPECT_EQ(eng::PlayerPrefs::GetString("SystemLanguage"), c.seenAfter);
    EXPECT_EQ(mgr->GetNewLanguage("Button_Claim"), c.claim);
    EXPECT_EQ(mgr->GetNewLanguage("-1"), "");
}

// The stored choice holds while the last seen device language equals the present one. Seen English
// on a German device replaces ChineseSimplified: both preferences become German, and the texts are
// English for want of a German pack. A name without a pack stays stored, so a later start on the
// same device ends the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"first start", "", "", SystemLanguage::English, SystemLanguage::English, "English",
                   "English", "Claim"},
        ChoiceCase{"first start without a pack", "", "", SystemLanguage::French, SystemLanguage::English,
                   "French", "French", "Claim"},
        ChoiceCase{"same device again without a pack", "French", "French", SystemLanguage::French,
                   SystemLanguage::English, "French", "French", "Claim"},
        ChoiceCase{"stored choice survives", "ChineseSimplified", "English", SystemLanguage::English,
                   SystemLanguage::ChineseSimplified, "ChineseSimplified", "English", "领取"},
        ChoiceCase{"device changed replaces it", "ChineseSimplified", "English", SystemLanguage::German,
                   SystemLanguage::English, "German", "German", "Claim"},
        ChoiceCase{"seen but nothing stored", "", "ChineseSimplified", SystemLanguage::ChineseSimplified,
                   SystemLanguage::ChineseSimplified, "ChineseSimplified", "ChineseSimplified", "领取"},
        ChoiceCase{"stored name without a pack", "Klingon", "English", SystemLanguage::English,
                   SystemLanguage::English, "Klingon", "English", "Claim"},
        ChoiceCase{"plain Chinese takes the simplified pack", "", "", SystemLanguage::Chinese,
                   SystemLanguage::Chinese, "Chinese", "Chinese", "领取"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return "case" + std::to_string(info.index); });

// ---- lookups ----------------------------------------------------------------------------------------------

TEST(LanguageLookup, FallsBackToEnglishThenMarksTheKey) {
    Harness h;
    eng::Device::SetLanguageOverride(SystemLanguage::ChineseSimplified);
    LanguageManager* mgr = LanguageManager::Instance();
    EXPECT_EQ(mgr->GetNewLanguage("Button_Close"), "关闭");
    // Taking the key out of the active dictionary alone leaves EnglishDic as the next place to
    // look.
    mgr->LanguagePackDic.erase("Button_Close");
    EXPECT_EQ(mgr->GetNewLanguage("Button_Close"), "Close");
    EXPECT_EQ(mgr->GetNewLanguage("No_Such_Key"), "No_Such_Key(没有找到相应配置)");
    EXPECT_EQ(mgr->GetNewLanguage(""), "(没有找到相应配置)");
    // A null C string and an empty optional both count as a missing key and show NULL with a space
    // before the marker, unlike the empty key above, which shows the marker alone.
    EXPECT_EQ(mgr->GetNewLanguage(static_cast<const char*>(nullptr)), "NULL (没有找到相应配置)");
    EXPECT_EQ(mgr->GetNewLanguage(std::optional<std::string>()), "NULL (没有找到相应配置)");
    EXPECT_EQ(mgr->GetNewLanguage("-1"), "");
}

TEST(LanguageLookup, ManagerIsMadeOnceAndKeptAcrossScenes) {
    Harness h;
    LanguageManager* mgr = LanguageManager::Instance();
    EXPECT_EQ(mgr->gameObject()->name(), "Singleton ofLanguageManager");
    h.LoadScene("Next");
    EXPECT_EQ(LanguageManager::Instance(), mgr);
    EXPECT_EQ(mgr->allLanguageInformation.languageInformation.size(), 2u);
}

TEST(LanguageLookup, LogoAndSpinSpritesOfTheChosenLanguage) {
    Harness h;
    eng::Device::SetLanguageOverride(SystemLanguage::ChineseSimplified);
    LanguageManager* mgr = nullptr;
    eng::Image* logo = nullptr;
    // LogoImage is set inside the Build callback so that the manager already has it when it wakes
    // and picks the sprites.
    h.Build([&] {
        logo = eng::ui::CreateObject("Logo")->AddComponent<eng::Image>();
        mgr = h.Add<LanguageManager>("Languages");
        mgr->LogoImage = logo;
    });
    ASSERT_NE(logo->sprite(), nullptr);
    EXPECT_EQ(logo->sprite()->name(), "Logo_ChineseSimplified");
    ASSERT_NE(mgr->SpinSprite, nullptr);
    EXPECT_EQ(mgr->SpinSprite->name(), "Spin_ChineseSimplified");
}

TEST(LanguageLookup, MissingEnglishPackIsLoggedAndNothingBreaks) {
    GameSprites::Ensure();
    test_world::ResourceFolder folder;
    folder.Write(
        "GameData/Language_data",
        R"({"languageCorrespondings": [{"Language": "ChineseSimplified", "LanguageJson": "Packs/zh"}]})");
    folder.Write("Packs/zh", R"({"datas": [{"Type": "Hello", "Language": "你好"}]})");

    for (SystemLanguage device : {SystemLanguage::English, SystemLanguage::ChineseSimplified}) {
        Harness h;
        eng::Device::SetLanguageOverride(device);
        LanguageManager* mgr = LanguageManager::Instance();
        // The missing English pack is reported even when the chosen Chinese pack loads, since
        // English is also the fallback for lookups.
        EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "English"));
        EXPECT_TRUE(mgr->EnglishDic.empty());
        EXPECT_EQ(mgr->GetNewLanguage("Hello"),
                  device == SystemLanguage::English ? "Hello(没有找到相应配置)" : "你好");
    }
}

// ---- changing the language --------------------------------------------------------------------------------

class LanguageChange : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Device::SetLanguageOverride(SystemLanguage::English);
        mgr = LanguageManager::Instance();
        // Nothing hands the overlay to the manager: being a child of its transform is enough for
        // ChangeText to show it.
        overlay = eng::GameObject::Create("Changing", mgr->transform());
        overlay->SetActive(false);
    }

    Harness h;
    LanguageManager* mgr = nullptr;
    eng::GameObject* overlay = nullptr;
};

TEST_F(LanguageChange, RefreshesInBatchesOfFiveThenHidesTheOverlay) {
    // Keyed by frame time, so the actions of one frame fall into one entry and the entries come
    // out in time order.
    std::map<double, int> runsAt;  // frame time -> refresh actions run then
    for (int i = 0; i < 12; ++i) mgr->AddReloadAction([&] { ++runsAt[h.engine().time().time]; });

    mgr->ChangeText(SystemLanguage::ChineseSimplified);
    EXPECT_TRUE(mgr->InChange);
    EXPECT_TRUE(overlay->activeSelf());
    // The texts and the preference change inside the call; only the refresh actions are spread
    // out, 12 of them as 5, 5 and 2.
    EXPECT_EQ(mgr->GetNewLanguage("Button_Claim"), "领取");
    EXPECT_EQ(eng::PlayerPrefs::GetString("Language"), "ChineseSimplified");

    mgr->ChangeText(SystemLanguage::English);  // refused while the change runs
    EXPECT_EQ(mgr->NowLanguageType, SystemLanguage::ChineseSimplified);

    h.StepSeconds(0.5);
    std::vector<std::pair<double, int>> batches(runsAt.begin(), runsAt.end());
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].second, 5);
    EXPECT_EQ(batches[1].second, 5);
    EXPECT_EQ(batches[2].second, 2);
    // The wait of 0.05 s ends on a frame, so a gap may run up to one frame longer; the 1e-6
    // absorbs rounding.
    for (int i = 1; i < 3; ++i) {
        const double gap = batches[i].first - batches[i - 1].first;
        EXPECT_GE(gap, 0.05 - 1e-6);
        EXPECT_LT(gap, 0.05 + h.frameTime() + 1e-6);
    }

    const double lastBatch = batches[2].first;
    ASSERT_TRUE(h.StepUntil([&] { return !mgr->InChange; }, 200));
    // InChange ends about one second after the last batch, and the overlay stays up beyond that,
    // for at most 1.1 s more.
    EXPECT_NEAR(h.engine().time().time - lastBatch, 1.0, 2 * h.frameTime());
    EXPECT_TRUE(overlay->activeSelf());
    h.StepSeconds(1.1);
    EXPECT_FALSE(overlay->activeSelf());

    mgr->ChangeText(SystemLanguage::ChineseSimplified);  // already current
    EXPECT_FALSE(mgr->InChange);
}

TEST_F(LanguageChange, LanguageWithoutPackFallsBackToEnglishKeepingOldTextsOfMissingKeys) {
    mgr->ChangeText(SystemLanguage::ChineseSimplified);
    // ChangeText refuses while InChange is set, so the first change has to finish before the next.
    h.StepUntil([&] { return !mgr->InChange; }, 200);
    mgr->LanguagePackDic["Only_Chinese"] = "只有中文";

    mgr->ChangeText(SystemLanguage::Spanish);
    EXPECT_EQ(mgr->NowLanguageType, SystemLanguage::English);
    // Here the fallback itself is stored, whereas a start on a device without a pack stores the
    // device's own name.
    EXPECT_EQ(eng::PlayerPrefs::GetString("Language"), "English");
    EXPECT_EQ(mgr->GetNewLanguage("Button_Claim"), "Claim");
    EXPECT_EQ(mgr->GetNewLanguage("Only_Chinese"), "只有中文");  // rows overwrite key by key
}

TEST_F(LanguageChange, ActionsOfDestroyedOwnersAreDroppedAndTheRestStillRun) {
    eng::GameObject* row = eng::GameObject::Create("row");
    int ownedRuns = 0, plainRuns = 0;
    mgr->AddReloadAction([&] { ++ownedRuns; }, row);
    mgr->AddReloadAction([&] { ++plainRuns; });
    eng::Destroy(row);
    h.Step();

    mgr->ChangeText(SystemLanguage::ChineseSimplified);
    // No step lies between the change and these checks: the first batch runs inside ChangeText.
    EXPECT_EQ(ownedRuns, 0);
    EXPECT_EQ(plainRuns, 1);
    // The entry of the destroyed owner is gone from the list; the one without an owner stays for
    // later changes.
    EXPECT_EQ(mgr->ReloadAction.size(), 1u);
}

}  // namespace
