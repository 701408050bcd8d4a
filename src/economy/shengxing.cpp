/*
 * Loads the star level and the money spent from the preferences, and sets the slider's range from
 * that level when UpdateMaxValue is called.
 */
#include "economy/shengxing.h"

#include <array>

#include "engine/platform/player_prefs.h"
#include "engine/ui/slider.h"
#include "framework/game_constants.h"

void shengxing::Start() {
    xingxingshuju = eng::PlayerPrefs::GetInt(G::xingxing2, 0);
    shuju = eng::PlayerPrefs::GetInt(G::xingxing, 0);
}

void shengxing::UpdateMaxValue() {
    static constexpr std::array<float, 5> kMaxima = {80000.0f, 500000.0f, 2700000.0f, 6000000.0f,
                                                     10000000.0f};
    if (xingxingshuju < 0) return;
    eng::Slider* slider = jindu.get();
    if (!slider) return;
    const auto level = static_cast<std::size_t>(xingxingshuju);
    // Level 0 gives 80000 and level 4 gives 10000000; from level 5 on the table has ended and
    // 1000000000 applies.
    slider->SetMaxValue(level < kMaxima.size() ? kMaxima[level] : 1000000000.0f);
}
