// The window plays the game's sounds: the Head Factory runs in the front end off screen (SDL's dummy video
// driver) with SDL's file-writing sound driver and the music off, a tap on the shop's button opens the shop,
// and the samples written hold that screen's opening clip, which the same run without the tap does not;
// with the sounds switched off in the settings the same tap is silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/frontend/window.h"
#include "engine/input/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/resources.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"
#include "framework/game_constants.h"
#include "scenes/scenes.h"
#include "screens/shop_plane.h"

namespace {

using Samples = std::vector<double>;

// The first channel of 16-bit little-endian samples, interleaved by `channels`.
Samples FirstChannel(const std::vector<char>& bytes, std::size_t begin, std::size_t end, int channels) {
    Samples out;
    const std::size_t step = 2 * static_cast<std::size_t>(channels);
    for (std::size_t i = begin; i + 1 < end; i += step)
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    return out;
}

std::vector<char> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of a clip's WAV file (16-bit PCM), empty when it cannot be read.
Samples ClipSamples(const std::filesystem::path& file) {
    const std::vector<char> bytes = ReadAll(file);
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        const std::string id(&bytes[at], 4);
        if (id == "fmt " && at + 12 <= bytes.size())
            channels = static_cast<std::uint8_t>(bytes[at + 10]);
        else if (id == "data" && channels > 0)
            return FirstChannel(bytes, at + 8, std::min(bytes.size(), at + 8 + size), channels);
        at += 8 + size + (size & 1u);
    }
    return {};
}

// How closely some stretch of the recording follows the clip's shape at any loudness: the best normalised
// correlation over every offset (1: the clip alone, scaled; near 0: not there).
double BestMatch(const Samples& recording, const Samples& clip) {
    if (clip.empty() || recording.size() < clip.size()) return 0.0;
    double clipNorm = 0.0;
    for (double v : clip) clipNorm += v * v;
    if (clipNorm <= 0.0) return 0.0;
    double best = 0.0;
    for (std::size_t offset = 0; offset + clip.size() <= recording.size(); ++offset) {
        double dot = 0.0;
        double norm = 0.0;
        for (std::size_t i = 0; i < clip.size(); ++i) {
            const double v = recording[offset + i];
            dot += v * clip[i];
            norm += v * v;
        }
        if (norm > 0.0) best = std::max(best, dot / std::sqrt(norm * clipNorm));
    }
    return best;
}

struct Heard {
    bool windowOpened = false;
    bool shopOpened = false;
    int peak = 0;          // the loudest 16-bit sample written
    double match = 0.0;    // how closely the recording holds the shop's opening clip
    std::string clipName;  // that clip
};

class WindowSound : public ::testing::Test {
protected:
    // Runs the scene in the window for about a second of real time, tapping the shop button after a while
    // when `tap`.
    Heard RunTheShop(bool sounds, bool tap) {
        Heard heard;
        const std::filesystem::path file = h.dataFolder() / "sound.raw";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        eng::PlayerPrefs::SetInt("baocun", 1);  // past the first tutorial
        eng::PlayerPrefs::SetInt("NoviceGuide", 1);
        eng::PlayerPrefs::SetInt(G::BGM, 0);  // no music
        eng::PlayerPrefs::SetInt(G::AUDIO, sounds ? 1 : 0);
        scenes::RegisterAll();
        if (!eng::SceneManager::LoadScene("PlayScene01")) return heard;
        h.StepSeconds(1.0);
        ShopPlane* shop = eng::FindObjectOfType<ShopPlane>();
        const AudioMgr* audio = AudioMgr::Instance();
        if (!shop || !shop->ShowShopPanelBtn || !audio || !audio->show_ui) return heard;
        heard.clipName = audio->show_ui->name();

        {
            eng::frontend::GameWindow window;
            heard.windowOpened = window.Open({});
            if (!heard.windowOpened) return heard;
            int frame = 0;
            eng::InputState& input = eng::Input::Current();
            window.Run(h.engine(), [&] {
                ++frame;
                if (tap && frame == 10) {
                    input.SetMousePosition(ui.ScreenCenter(shop->ShowShopPanelBtn->gameObject()));
                    input.PressMouseButton(0);
                } else if (tap && frame == 12) {
                    input.ReleaseMouseButton(0);
                }
                return frame > 70;
            });
            heard.shopOpened = shop->ShopPanel && shop->ShopPanel->activeInHierarchy();
        }
        const std::vector<char> bytes = ReadAll(file);
        const Samples left = FirstChannel(bytes, 0, bytes.size(), 2);
        for (double v : left) heard.peak = std::max(heard.peak, static_cast<int>(std::abs(v)));
        heard.match =
            BestMatch(left, ClipSamples(eng::Resources::Root() / "Audio" / (heard.clipName + ".wav")));
        return heard;
    }

    economy_test::CleanStatics clean_;
    eng::testing::Harness h;
    eng::testing::UIDriver ui{h};
};

TEST_F(WindowSound, ATapOnTheShopButtonPlaysTheScreensOpeningClip) {
    const Heard heard = RunTheShop(true, true);
    ASSERT_TRUE(heard.windowOpened);
    EXPECT_TRUE(heard.shopOpened);
    EXPECT_GT(heard.peak, 1000);
    EXPECT_GT(heard.match, 0.9) << heard.clipName;
}

TEST_F(WindowSound, WithoutTheTapTheClipIsNotHeard) {
    const Heard heard = RunTheShop(true, false);
    ASSERT_TRUE(heard.windowOpened);
    EXPECT_FALSE(heard.shopOpened);
    EXPECT_LT(heard.match, 0.5) << heard.clipName;
}

TEST_F(WindowSound, WithTheSoundsOffTheSameTapIsSilent) {
    const Heard heard = RunTheShop(false, true);
    ASSERT_TRUE(heard.windowOpened);
    EXPECT_TRUE(heard.shopOpened);
    EXPECT_EQ(heard.peak, 0);
}

}  // namespace
