#pragma once
// The loader of the start scene: starts the publisher layer, stamps the first and the latest start, loads
// "PlayScene01" in the background behind a progress bar, waits for the publisher's ready flag and lets the
// new scene take over. It survives the scene loads and ends inactive.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/platform/date_time.h"
#include "engine/tween/tween.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Load_test : public eng::Behaviour {
public:
    static constexpr float kLoadedFill = 0.9f;
    static constexpr float kFirstFillSeconds = 2.0f;
    static constexpr float kLastFillSeconds = 0.5f;

    // The one loader, set when it wakes; the publisher layer reaches it here.
    static inline eng::Ref<Load_test> instance;

    // The loading picture, shown when loading begins.
    eng::Ref<eng::GameObject> image;
    // The fill of the progress bar.
    eng::Ref<eng::Image> progress;
    // The percentage beside the bar.
    eng::Ref<eng::Text> text;
    eng::AsyncOperation asyncOperation;
    // The ready flag; only the publisher layer sets it.
    bool IsOK = false;
    // Hidden at start; only the publisher layer shows it.
    eng::Ref<eng::GameObject> Error;

    void Awake() override;
    void Start() override;

    // Ends the application (for a button of the start scene).
    void QuitGame();

    // "first_login_time" and "first_login_play_time" when the first is missing, "login_time" always.
    static void StampLogin(eng::DateTime localNow);
    // A local date-time in its packed 64-bit form, as decimal text.
    static std::string PackedText(eng::DateTime local);

private:
    void BeginLoading();
    void RefreshText();
    eng::Routine Finish();

    eng::Tween fillTween_;
};
