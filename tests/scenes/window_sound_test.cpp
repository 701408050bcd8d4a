// The window plays the game's sounds: the Head Factory runs in the front end off screen (SDL's dummy video
// driver) with SDL's file-writing sound driver, a tap on the shop's button opens the shop with its sound, and
// the samples written are not silent; with the sounds switched off in the settings the same tap is silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "economy/economy_fixture.h"
#include "engine/core/core.h"
#include "engine/frontend/window.h"
#include "engine/input/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/selectable.h"
#include "framework/game_constants.h"
#include "scenes/scenes.h"
#include "screens/shop_plane.h"

namespace {

struct Heard {
    bool windowOpened = false;
    bool shopOpened = false;
    int peak = 0;  // the loudest 16-bit sample written
};

class WindowSound : public ::testing::Test {
protected:
    // Runs the scene in the window for about a second of real time, tapping the shop button after a while.
    Heard TapTheShop(bool sounds) {
        Heard heard;
        const std::filesystem::path file = h.dataFolder() / "sound.raw";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        eng::PlayerPrefs::SetInt("baocun", 1);  // past the first tutorial
        eng::PlayerPrefs::SetInt("NoviceGuide", 1);
        eng::PlayerPrefs::SetInt(G::BGM, 0);  // no music: what is heard is the tap's
        eng::PlayerPrefs::SetInt(G::AUDIO, sounds ? 1 : 0);
        scenes::RegisterAll();
        if (!eng::SceneManager::LoadScene("PlayScene01")) return heard;
        h.StepSeconds(1.0);
        ShopPlane* shop = eng::FindObjectOfType<ShopPlane>();
        if (!shop || !shop->ShowShopPanelBtn) return heard;

        {
            eng::frontend::GameWindow window;
            heard.windowOpened = window.Open({});
            if (!heard.windowOpened) return heard;
            int frame = 0;
            eng::InputState& input = eng::Input::Current();
            window.Run(h.engine(), [&] {
                ++frame;
                if (frame == 10) {
                    input.SetMousePosition(ui.ScreenCenter(shop->ShowShopPanelBtn->gameObject()));
                    input.PressMouseButton(0);
                } else if (frame == 12) {
                    input.ReleaseMouseButton(0);
                }
                return frame > 70;
            });
            heard.shopOpened = shop->ShopPanel && shop->ShopPanel->activeInHierarchy();
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            heard.peak = std::max(heard.peak, std::abs(static_cast<int>(sample)));
        }
        return heard;
    }

    economy_test::CleanStatics clean_;
    eng::testing::Harness h;
    eng::testing::UIDriver ui{h};
};

TEST_F(WindowSound, ATapOnAButtonIsHeard) {
    const Heard heard = TapTheShop(true);
    ASSERT_TRUE(heard.windowOpened);
    EXPECT_TRUE(heard.shopOpened);
    EXPECT_GT(heard.peak, 1000);
}

TEST_F(WindowSound, WithTheSoundsOffTheSameTapIsSilent) {
    const Heard heard = TapTheShop(false);
    ASSERT_TRUE(heard.windowOpened);
    EXPECT_TRUE(heard.shopOpened);
    EXPECT_EQ(heard.peak, 0);
}

}  // namespace
