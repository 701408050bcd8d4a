/*
 * Runs one timer that is also the fill of the jar: Update advances it and shows the jar,
 * CurrentTip turns it into money, and ClickGetTip pays that and starts it again.
 */
#include "new_factory/office/vault_tip.h"

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"

void VaultTip::Awake() {
    instance = this;
}

void VaultTip::Update() {
    // A full jar stops counting and keeps the state it last had until a tap resets the timer.
    if (m_fTimer >= maxTime) return;
    m_fTimer += eng::Time::deltaTime();
    if (eng::GameObject* jar = model.get()) jar->SetActive(m_fTimer > showTime);
}

float VaultTip::CurrentTip() const {
    // A jar set up without a time span pays nothing rather than dividing by zero.
    if (!(maxTime > 0.0f)) return 0.0f;
    // With the default values, 90 of 180 seconds pay 0.5 * 100 = 50.
    return m_fTimer / maxTime * m_fMaxTip;
}

void VaultTip::ClickGetTip() {
    const eng::Vector3 at = model ? model->transform()->position() : transform()->position();
    if (MainMgr* main = MainMgr::Instance()) {
        MainMgr::LedgerSource source("vault");
        main->AddSceneRescoure(at, ResourcesType::Money, CurrentTip(), "");
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
    if (eng::ParticleSystem* fx = moneyFx.get()) fx->Play();
    // Reset after the payment, which reads the timer. The next Update then hides the jar.
    m_fTimer = 0.0f;
    if (MissionMgr* missions = MissionMgr::Instance()) missions->UpdateMissionProgress(MCType::GetTips, 1.0f);
}

bool VaultTip::CanClickStatus() const {
    const eng::GameObject* jar = model.get();
    return jar && jar->activeSelf();
}

bool VaultTip::IsCanClick() {
    const VaultTip* jar = instance.get();
    return jar && jar->CanClickStatus();
}
