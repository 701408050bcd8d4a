/*
 * Brings the player from the start scene into the play scene. Start runs the publisher's chain,
 * writes the login stamps and begins a background load whose activation is held back. The bar's
 * first tween then hands over to Finish, which waits for the load and for IsOK before it lets the
 * new scene in. Tween callbacks hold a Ref to the loader and check it, since either side may go
 * first.
 */
#include "framework/boot/load_test.h"

#include "engine/core/core.h"
#include "engine/platform/clock.h"
#include "engine/platform/culture.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/game_constants.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"

void Load_test::Awake() {
    instance = this;
    eng::KeepAcrossLoads(gameObject());
}

void Load_test::Start() {
    // The publisher's start-up chain runs to its end here, so the ready flag may already be up below.
    if (MyVornHwSDK* sdk = MyVornHwSDK::Instance()) sdk->InitVorn();
    StampLogin(eng::Clock::NowLocal());
    BeginLoading();
}

void Load_test::QuitGame() {
    eng::Application::Quit();
}

std::string Load_test::PackedText(eng::DateTime local) {
    // The time is marked local before packing because the packed number carries the kind along
    // with the ticks.
    return std::to_string(eng::DateTime::SpecifyKind(local, eng::DateTimeKind::Local).ToBinary());
}

void Load_test::StampLogin(eng::DateTime localNow) {
    // The first-start pair is written together and hangs on this one key, so later starts leave
    // both values alone.
    if (!eng::PlayerPrefs::HasKey("first_login_time")) {
        const std::string played = localNow.ToString();
        eng::PlayerPrefs::SetString("first_login_time", PackedText(localNow));
        eng::PlayerPrefs::SetString("first_login_play_time", played);
        eng::Log::Info("得到什么字符串" + eng::PlayerPrefs::GetString("first_login_play_time"));
        eng::Log::Info("Saving first login time:" + played);
    }
    eng::PlayerPrefs::SetString("login_time", PackedText(localNow));
}

void Load_test::BeginLoading() {
    if (eng::GameObject* picture = image.get()) picture->SetActive(true);
    if (eng::Image* bar = progress.get()) {
        bar->SetFillAmount(0.0f);
        RefreshText();
        // The tween lives with the bar, which belongs to the start scene, not with the loader.
        eng::Ref<Load_test> self = this;
        fillTween_ = eng::DOFillAmount(bar, kLoadedFill, kFirstFillSeconds)
                         .OnUpdate([self] {
                             if (Load_test* loader = self.get()) loader->RefreshText();
                         })
                         .OnComplete([self] {
                             if (Load_test* loader = self.get()) loader->StartCoroutine(loader->Finish());
                         });
    }
    asyncOperation = eng::SceneManager::LoadSceneAsync(Scenes::PLAY_SCENE_01);
    // While activation is held back the scene cannot take over, so Finish waits for a progress of
    // kLoadedFill here and for isDone only after it has released the scene.
    asyncOperation.SetAllowSceneActivation(false);
    // Without a bar there is nothing to wait for on screen; the load still waits for the ready flag.
    if (!progress) {
        eng::Log::Warning("Load_test: no progress bar");
        // Started after asyncOperation is assigned, because Finish reads its progress straight
        // away.
        StartCoroutine(Finish());
    }
}

void Load_test::RefreshText() {
    eng::Text* label = text.get();
    const eng::Image* bar = progress.get();
    // A fill of 0.5 shows as 50 and a percent sign.
    if (label && bar) label->SetText(eng::FormatFloat(bar->fillAmount() * 100.0f) + "%");
}

eng::Routine Load_test::Finish() {
    co_await eng::WaitWhile([this] { return asyncOperation.progress() < kLoadedFill; });
    // The flag may have gone up long before this point, in which case the wait ends at once.
    co_await eng::WaitWhile([this] { return !IsOK; });
    eng::Ref<Load_test> self = this;
    // Runs on the updates of the last tween, so the scene is released as the bar starts its final
    // stretch from 0.9 to 1 and not at its end. Repeated calls set the same flag again.
    auto activate = [self] {
        if (Load_test* loader = self.get()) {
            loader->asyncOperation.SetAllowSceneActivation(true);
            loader->RefreshText();
        }
    };
    if (eng::Image* bar = progress.get())
        fillTween_ = eng::DOFillAmount(bar, 1.0f, kLastFillSeconds).OnUpdate(activate);
    else
        activate();
    co_await eng::WaitUntil([this] { return asyncOperation.isDone(); });
    // The loader outlives the scene change, so it has to switch itself off once the new scene is
    // in.
    gameObject()->SetActive(false);
}
