/*
 * Handlers for scene objects that show a panel, run a stored callback, log a result, play an
 * effect, switch a chosen button or copy a template. The panel, particle and button references are
 * tested before use, so an unset one skips its step.
 */
#include "head_factory_screens/scene_scripts.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"

void jiemian::shezhikai() {
    if (eng::GameObject* panel = shezhi.get()) panel->SetActive(true);
}

void SDKTEXT::Start() {
    // Moved out and cleared before the call, so an action that the callback itself sets is kept.
    std::function<void()> once = std::move(action);
    action = nullptr;
    if (once) once();
}

void SDKTEXT::Init(const std::string& /*GameManager*/, const std::string& /*appv*/,
                   const std::string& /*optops*/) {}

void SDKTEXT::vornHwSDKCallback(const std::string& result) {
    eng::Log::Warning(result);
}

void SDKTEXT::onFinished(int /*retCode*/, const std::string& /*data*/) {}

void texiao::zhengqi() {
    if (eng::ParticleSystem* particles = par.get()) particles->Play();
    if (au)
        if (AudioMgr* audio = AudioMgr::Instance())
            audio->PlaySfx_3D(asType, true, nullptr, nullptr, 0.0f, 1.0f);
}

void WeatherUI::OnClickWeather(eng::Button* mybutton) {
    // Freed before the new one is disabled; the other way round, a second click on the same button
    // would leave it enabled.
    if (eng::Button* last = lastSelectWeather.get()) last->SetInteractable(true);
    if (!mybutton) return;
    mybutton->SetInteractable(false);
    lastSelectWeather = mybutton;
}

void weizhi::zhishia() {
    eng::Instantiate(zhishijia, transform()->position(), transform()->rotation());
    cunzai = true;
}
