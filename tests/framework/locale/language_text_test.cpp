/*
 * Tests the components that put translated texts on labels. A caption and a keyed text register a
 * refresh with the language manager and so follow a change, while the scene table fills its
 * targets once, on the first step. The tests build the labels, change the language, step until the
 * change is over and compare what the labels show.
 */
#include "framework/locale/language_text.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "framework/locale/language_keys.h"
#include "framework/locale/language_manager.h"
#include "framework/save/world_fixture.h"
#include "framework/ui_services/trends_text.h"

namespace {

using eng::SystemLanguage;

class LanguageTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Device::SetLanguageOverride(SystemLanguage::English);
        mgr = LanguageManager::Instance();
    }
    // Steps until the refresh batches are over, with 200 steps as the limit. Without it a
    // following ChangeText would be refused and labels could still hold the old language.
    void FinishChange() {
        world.harness.StepUntil([&] { return !mgr->InChange; }, 200);
    }

    test_world::WorldScene world{1};
    LanguageManager* mgr = nullptr;
};

TEST_F(LanguageTextTest, CaptionFollowsTheLanguageOnceRegisteredPerEnabling) {
    eng::Text* label = nullptr;
    LanguageText* caption = nullptr;
    world.harness.Build([&] {
        eng::GameObject* go = eng::ui::CreateObject("Claim");
        label = go->AddComponent<eng::Text>();
        caption = go->AddComponent<LanguageText>();
        // Set before the callback returns, so the caption already knows its key when it is
        // enabled.
        caption->Id = ButtonUIText::Button_Claim;
    });
    EXPECT_EQ(label->text(), "Claim");
    // Each enabling registers again and disabling takes nothing back: one from the build and two
    // from this loop make three entries.
    for (int i = 0; i < 2; ++i) {
        caption->gameObject()->SetActive(false);
        caption->gameObject()->SetActive(true);
    }
    EXPECT_EQ(mgr->ReloadAction.size(), 3u);  // one refresh per enabling

    mgr->ChangeText(SystemLanguage::ChineseSimplified);
    FinishChange();
    EXPECT_EQ(label->text(), "领取");

    // The caption is destroyed without unregistering; the next change finds its owner gone and
    // drops all three entries.
    eng::Destroy(caption->gameObject());
    world.harness.Step();
    mgr->ChangeText(SystemLanguage::English);
    FinishChange();
    EXPECT_TRUE(mgr->ReloadAction.empty());
}

TEST_F(LanguageTextTest, CaptionIdsNameTheirFieldAndOthersTakeFree) {
    UIButtonData buttons;
    buttons.Button_Launch = "launch-key";
    buttons.Button_Free = "free-key";
    EXPECT_EQ(ButtonKeyOf(buttons, ButtonUIText::Button_Launch), "launch-key");
    EXPECT_EQ(ButtonKeyOf(buttons, static_cast<ButtonUIText>(6)), "free-key");
    // An id that matches no field, such as 99, falls to Button_Free instead of giving an empty
    // key.
    EXPECT_EQ(ButtonKeyOf(buttons, static_cast<ButtonUIText>(99)), "free-key");

    // Button_None shows nothing: the scene's own wording stays.
    eng::Text* label = nullptr;
    world.harness.Build([&] {
        eng::GameObject* go = eng::ui::CreateObject("Plain");
        label = go->AddComponent<eng::Text>();
        label->SetText("as placed");
        go->AddComponent<LanguageText>();
    });
    EXPECT_EQ(label->text(), "as placed");
}

TEST_F(LanguageTextTest, KeyedTextRefreshesAndTheSceneTableTranslatesOnce) {
    eng::Text* title = nullptr;
    eng::Text* listed = nullptr;
    eng::Text* untouched = nullptr;
    TrendsText* speech = nullptr;
    Language_TextData* table = nullptr;
    world.harness.Build([&] {
        eng::GameObject* go = eng::ui::CreateObject("Title");
        title = go->AddComponent<eng::Text>();
        go->AddComponent<LanguageTypeTextAwake>()->Type = std::string(LanguageKeys::HandBook_Title);

        listed = eng::ui::CreateObject("Shop")->AddComponent<eng::Text>();
        untouched = eng::ui::CreateObject("Empty")->AddComponent<eng::Text>();
        untouched->SetText("kept");
        eng::GameObject* bubble = eng::ui::CreateObject("Bubble");
        bubble->AddComponent<eng::Text>();
        speech = bubble->AddComponent<TrendsText>();

        table = eng::ui::CreateObject("Texts")->AddComponent<Language_TextData>();
        table->ShopTexts.push_back({std::string(LanguageKeys::Shop_Title), listed});
        // An empty key leaves its target's own wording alone, and the null target in the next row
        // is passed over without stopping the rest.
        table->ShopTexts.push_back({"", untouched});
        table->OfficeTexts.push_back({std::string(LanguageKeys::Office_Title), nullptr});
        table->NoviceGuideTrendsTexts.push_back({std::string(LanguageKeys::Guide_01), speech});
    });
    world.harness.Step();  // Start
    EXPECT_EQ(title->text(), "Collection Book");
    EXPECT_EQ(listed->text(), "Shop");
    EXPECT_EQ(untouched->text(), "kept");
    EXPECT_EQ(speech->m_Text,
              "Your milk turns into cheese now! Next it soaks in brine. Let's open the brine pools.");
    // TextDate has one entry for each list in ListOrder, not one for each of the rows added above.
    EXPECT_EQ(table->TextDate.size(), Language_TextData::ListOrder().size());

    mgr->ChangeText(SystemLanguage::ChineseSimplified);
    FinishChange();
    EXPECT_EQ(title->text(), "收藏图鉴");
    EXPECT_EQ(listed->text(), "Shop");  // the scene table changes only with the next scene
}

}  // namespace
