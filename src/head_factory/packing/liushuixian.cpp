/*
 * Puts goods on conveyor paths and reacts to wheels that touch the machines. PutOnConveyor makes
 * the copy for both producers: the conveyor uses it once per shengcheng call, while the cutter
 * uses it from Update for as long as its slice counter, raised by a wheel's contact, is above
 * zero. The dock pays on contact and keeps no state of its own.
 */
#include "head_factory/packing/liushuixian.h"

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/path_curve.h"
#include "engine/nav/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/math_util_lite.h"
#include "head_factory/packing/liushuixian_ui.h"

eng::GameObject* PutOnConveyor(const eng::Template& goods, eng::Transform* parent, eng::PathCurve* path,
                               float speed) {
    eng::GameObject* copy = eng::Instantiate(goods, parent);
    if (!copy) return nullptr;
    eng::PathMover* mover = copy->GetComponent<eng::PathMover>();
    if (!mover) mover = copy->AddComponent<eng::PathMover>();
    mover->SetEndMode(eng::PathEndMode::Stop);
    mover->SetPath(path);
    // Callers pass 0 when they have no speed to give; the mover then keeps the one it has.
    if (speed > 0.0f) mover->SetSpeed(speed);
    return copy;
}

// ---- the conveyor ----

void liushuixian::shengcheng() {
    liushuixianUI* line = lsx.get();
    const float speed = !line ? 0.0f : a == 1 ? line->speed2 : a == 2 ? line->speed3 : 0.0f;
    // Only a copy that was really made is counted, but the sound starts either way, and the timer
    // reset below restarts the full wait.
    if (PutOnConveyor(zhishijia, transform(), mubiao1.get(), speed)) ++spawned;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::packageRobot, true);
    m_bStartMachine = true;
    m_fSoundTimer = 0.0f;
}

void liushuixian::Update() {
    if (!m_bStartMachine) return;
    m_fSoundTimer += eng::Time::deltaTime();
    if (m_fSoundTimer <= m_fDuration) return;
    m_fSoundTimer = 0.0f;
    m_bStartMachine = false;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::packageRobot, false);
}

// ---- the cutter ----

void qiege::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(kWheelTag)) return;
    // Already past kSliceSeconds, so the next Update releases a slice without waiting.
    time = 0.5f;
    if (eng::Animator* animator = an.get()) animator->SetTrigger("New Trigger");
    // Added, not set: a wheel that arrives with 1 slice still due leaves 4.
    shuliang += kSlicesPerWheel;
    eng::Destroy(other->gameObject());
}

void qiege::Update() {
    if (shuliang <= 0) return;
    time += eng::Time::deltaTime();
    if (time < kSliceSeconds) return;
    if (eng::ParticleSystem* fx = par.get()) fx->Play();
    const liushuixianUI* line = lsx.get();
    PutOnConveyor(zhishijia, transform(), mubiao1.get(), line ? line->speed2 : 0.0f);
    shuliang -= 1;
    // Back to zero, so a long frame still releases one slice.
    time = 0.0f;
}

// ---- the older loading dock ----

void zhuangche::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(qiege::kWheelTag)) return;
    other->gameObject()->SetActive(false);
    shuju* hub = sj.get();
    if (!hub) return;
    MainMgr::LedgerSource source("packing");
    hub->AddMoney(100, "未知");
    if (eng::Text* text = qian.get()) text->SetText(MathUtilLite::FormatNum(hub->qian));
}
