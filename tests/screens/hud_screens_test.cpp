/*
 * Drives the HUD of a world scene through simulated taps and drags and checks what the player
 * would see: the counters, the diamond generator's offer, the world map and the settings. Each
 * test calls Open() first, which loads the scene and sets board; panels without a member are then
 * searched for in the scene. Two tests change rows of the shared tables before the screen reads
 * them, so the order of edit, frames or tap, and check matters. Results are read from the widgets,
 * the wallet, the saved preferences or the device's recorded requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "publisher/plugin/publisher_settings.h"
#include "screens/create_diamond_plane.h"
#include "screens/home_panel.h"
#include "screens/settings_ui.h"
#include "screens/shop_plane.h"
#include "screens/toast.h"
#include "screens/world_map_panel.h"
#include "world_screen_fixture.h"

namespace {

using eng::PlayerPrefs;

class HudScreensTest : public screens_test::WorldScreenTest {
protected:
    void Open() {
        Load(scenes::kPlayScene101);
        h.Step(3);
        board = HomePanel::Instance();
        ASSERT_NE(board, nullptr);
    }
    // A hidden toast counts as no message, whatever text it still holds; the map test relies on
    // this to tell a new message from an old one.
    std::string Toast() const {
        return main->toast->gameObject()->activeSelf() ? main->toast->toastText->text() : "";
    }
    eng::GameObject* Button(const char* name) const { return ui.Find(std::string("Canvas/") + name); }

    HomePanel* board = nullptr;
};

// ---- the display ----

TEST_F(HudScreensTest, TheCountersShowTheWalletShortAndTheShortcutsAnswerTaps) {
    Open();
    const struct {
        float value;
        const char* shown;
    } cases[] = {{0.0f, "0"}, {1000000.0f, "1M"}, {12345678.0f, "12.3M"}};
    for (const auto& c : cases) {
        Hold(ResourcesType::Money, c.value);
        EXPECT_EQ(board->txtMoney->text(), c.shown) << c.value;
    }

    ASSERT_TRUE(ui.Tap(board->btnShopDiamond->gameObject()));
    EXPECT_TRUE(ShopPlane::instance->ShopPanel->activeSelf());
    ASSERT_TRUE(ui.Tap(ShopPlane::instance->CloseBtn->gameObject()));

    // Hidden twice under the upgrade screen, shown once: everything is back.
    main->UpgradeShowOrHideUI(false);
    main->UpgradeShowOrHideUI(false);
    // The counter hides through its alpha and the home button by being switched off, so the two
    // are checked in different ways.
    EXPECT_FLOAT_EQ(ui.AlphaOf(board->txtMoney->gameObject()), 0.0f);
    EXPECT_FALSE(board->btnGoHome->gameObject()->activeSelf());
    main->UpgradeShowOrHideUI(true);
    EXPECT_FLOAT_EQ(ui.AlphaOf(board->txtMoney->gameObject()), 1.0f);
    EXPECT_TRUE(board->btnGoHome->gameObject()->activeSelf());

    // The board belongs to the scene that is being left, so it is not used after this tap.
    ASSERT_TRUE(ui.Tap(board->btnGoHome->gameObject()));
    h.StepSeconds(1.0);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), scenes::kPlayScene01);
}

// ---- the diamond generator ----

TEST_F(HudScreensTest, TheGeneratorOffersWholePeriodsOnlyAfterTheDailyRewardAndKeepsTheRest) {
    Open();
    // A pointer into the live table: the loop below changes the generator's period and yield
    // through it.
    CreatDiamondDirectorDate* row = Tables().shopData.creatDiamondDirectorDic.Find(1);
    ASSERT_NE(row, nullptr);
    auto* plane = eng::FindObjectOfType<CreateDiamondPlane>(true);
    ASSERT_NE(plane, nullptr);
    const auto shown = [plane] { return plane->Plane->activeSelf(); };

    const struct {
        const char* name;
        float period;
        int perPeriod;
        bool overAwake;
        bool shows;
        const char* text;
        float diamonds;
        float left;
    } cases[] = {
        {"before the daily reward", 3600.0f, 2, false, false, "", 0.0f, 7300.0f},
        {"two hours", 3600.0f, 2, true, true, "Your generator made 4 diamonds in 2 hours!", 4.0f, 100.0f},
        {"half-hour periods", 1800.0f, 5, true, true, "Your generator made 20 diamonds in 0 hours!", 20.0f,
         100.0f},
        {"a period of 0", 0.0f, 2, true, false, "", 0.0f, 7300.0f},
    };
    // Of 7300 seconds, periods of 3600 fit twice: 2 x 2 = 4 diamonds, and 7300 - 7200 = 100
    // seconds stay. Periods of 1800 fit four times: 4 x 5 = 20, again with 100 left. A period of 0
    // offers nothing and leaves the time as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row->GenerateEveryFewSeconds = c.period;
        row->CreateNumber = c.perPeriod;
        main->CreateDiamondTime = 7300.0f;
        main->IsOverAwake = c.overAwake;
        const float diamonds = main->Diamond();
        h.StepSeconds(1.5);
        ASSERT_EQ(shown(), c.shows);
        if (c.shows) {
            EXPECT_EQ(plane->GetText->text(), c.text);
            ASSERT_TRUE(ui.Tap(plane->GetButtons.front()->gameObject()));
            EXPECT_FALSE(shown());
        }
        EXPECT_FLOAT_EQ(main->Diamond(), diamonds + c.diamonds);
        EXPECT_FLOAT_EQ(main->CreateDiamondTime, c.left);
    }
}

// ---- the world map ----

TEST_F(HudScreensTest, TheMapShowsLocksStarsAndTheCurrentWorldAndAGoAnswersComingSoonOnce) {
    Open();
    std::vector<WorldConfig>& worlds = Tables().worldConfigs;
    ASSERT_EQ(worlds.size(), 2u);
    // Above the 2 stars given next, so this world is locked when the map opens.
    worlds[0].unlockStar = 3;
    main->UpdateStar(2, true);
    auto* map = eng::FindObjectOfType<WorldMapPanel>(true);
    ASSERT_NE(map, nullptr);

    ASSERT_TRUE(ui.Tap(map->showBtn->gameObject()));
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(map->showBtn->gameObject()->activeSelf());
    EXPECT_EQ(map->allStarText->text(), "2/10");
    ASSERT_EQ(map->worldSelecteItems.size(), 2u);
    WorldSelecteItem* locked = map->worldSelecteItems[0].get();
    WorldSelecteItem* here = map->worldSelecteItems[1].get();
    EXPECT_TRUE(locked->lockObj->activeSelf());
    EXPECT_FALSE(locked->starObjs->activeSelf());
    EXPECT_FALSE(locked->selecteBtn->gameObject()->activeSelf());
    EXPECT_EQ(ui.SpriteOf(locked->icon->gameObject())->name(), "world_1_lock");
    EXPECT_TRUE(here->hereTip->activeSelf());
    EXPECT_FALSE(here->selecteBtn->gameObject()->activeSelf());
    int lit = 0;
    for (std::size_t i = 0; i < here->showStar->childCount(); ++i)
        lit += here->showStar->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 2);
    ASSERT_TRUE(ui.Tap(map->closeBtn->gameObject()));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());

    // Unannounced and then open: its Go answers once.
    worlds[0].unlockStar = 999;
    locked->InitValue(worlds[0], true, false);
    EXPECT_EQ(locked->unlockText->text(), "???");
    worlds[0].unlockStar = 0;
    locked->InitValue(worlds[0], true, false);
    ASSERT_TRUE(ui.Tap(map->showBtn->gameObject()));
    ASSERT_TRUE(locked->selecteBtn->gameObject()->activeSelf());
    ASSERT_TRUE(ui.Tap(locked->selecteBtn->gameObject()));
    h.Step(2);
    EXPECT_EQ(Toast(), "Coming soon...");
    h.StepSeconds(2.0);
    // The first message has to be gone before the second tap, or the empty result at the end would
    // not show that this tap was silent.
    ASSERT_EQ(Toast(), "");
    ASSERT_TRUE(ui.Tap(locked->selecteBtn->gameObject()));
    h.Step(2);
    EXPECT_EQ(Toast(), "");
}

// ---- the settings ----

TEST_F(HudScreensTest, TheSwitchesToggleOnceByTapTurnOnFromX27WhenDraggedAndTheLinksReachTheBrowser) {
    Open();
    auto* settings = eng::FindObjectOfType<SettingsUI>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(ui.Tap(Button("BtnSettings")));
    ASSERT_TRUE(settings->panel->activeSelf());
    h.StepSeconds(0.3);
    EXPECT_TRUE(settings->audioOn && settings->hapticsOn && settings->bgmOn);
    const auto knobX = [](const eng::Ref<eng::Button>& knob) {
        return eng::AsRect(knob->transform())->anchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(knobX(settings->bgmSwitch), SettingsUI::kKnobOn);

    // A tap on the knob of the sound switch, and one on the vibration track: each toggles once.
    ASSERT_TRUE(ui.Tap(settings->audioSwitch->gameObject()));
    ASSERT_TRUE(ui.Tap(settings->HapticSwitch.get()));
    h.StepSeconds(0.3);
    // The default of -1 tells a value never stored from a stored 0. A switch toggled twice would
    // be back at 1 and fail here.
    EXPECT_EQ(PlayerPrefs::GetInt("Audio", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Haptics", -1), 0);
    EXPECT_FALSE(main->m_bIsHapticsOn);
    EXPECT_FLOAT_EQ(knobX(settings->hapticsSwitch), SettingsUI::kKnobOff);

    // Dragged to 26 and let go: off, without a toggle on the release; from there to 27: on.
    const struct {
        float delta;
        float at;
        int stored;
    } drags[] = {{-24.0f, 26.0f, 0}, {23.0f, 27.0f, 1}};
    // The knob rests at 50 when on and at 4 when off, as the table implies: 50 - 24 = 26 and 4 +
    // 23 = 27. One unit divides off from on, and the side is judged by the knob's place at the
    // release.
    for (const auto& d : drags) {
        if (d.delta > 0.0f) h.StepSeconds(0.3);  // back at its end
        const float from = knobX(settings->bgmSwitch);
        ui.PointerDown(settings->BgmSwitch.get());
        const eng::Vector2 start = ui.ScreenCenter(settings->BgmSwitch.get());
        // Four moves of a quarter each, measured from the fixed start, so the drag builds up as a
        // finger's would and does not jump: 6 units a move for the first drag.
        for (int step = 1; step <= 4; ++step)
            ui.PointerMove({start.x + d.delta * static_cast<float>(step) / 4.0f, start.y});
        EXPECT_FLOAT_EQ(knobX(settings->bgmSwitch), from + d.delta);
        EXPECT_FLOAT_EQ(knobX(settings->bgmSwitch), d.at);
        ui.PointerUp();
        // Two frames give a click that follows the release the chance to act, so an unwanted
        // second toggle would show in the stored value.
        h.Step(2);
        EXPECT_EQ(PlayerPrefs::GetInt("Bgm", -1), d.stored) << d.at;
    }

    // Drops requests made earlier, so the size and the indexes below count the two links alone, in
    // the order tapped.
    eng::Device::ClearRequests();
    ASSERT_TRUE(ui.Tap(settings->privacyPolicy->gameObject()));
    ASSERT_TRUE(ui.Tap(settings->userTerms->gameObject()));
    const std::vector<eng::DeviceRequest> requests = eng::Device::Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].detail, PublisherSettings::SiteAddress() + "/index/tavrel/index");
    EXPECT_EQ(requests[1].detail, PublisherSettings::SiteAddress() + "/index/tavrel/user");
}

}  // namespace
