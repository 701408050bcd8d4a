/*
 * Turns an object's motion, an animation event or the main camera into something seen on screen,
 * through shader floats, spawned copies, animator parameters and active flags. The components work
 * independently of one another. Those that follow motion keep the last position and measure
 * against it, so Start has to record one before the first Update. The billboards share one cached
 * rotation.
 */
#include "framework/scene_scripts/decoration_scripts.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/math/same_bits.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace {

// Compared with squared magnitudes, so rest means slower than 0.00001 per second, for the linear
// and the angular velocity alike.
constexpr float kAtRest = 1e-10f;

// The camera's rotation through its Euler angles, as the billboards take it. They all face the one camera,
// so the round trip is made once for each turn of it, not once for each billboard every frame.
eng::Quaternion FacingFor(const eng::Quaternion& camera) {
    static bool known = false;
    static eng::Quaternion lastCamera;
    static eng::Quaternion lastFacing;
    // Without the flag, a first camera rotation equal to the initial lastCamera would return a
    // facing that was never computed.
    if (!known || !eng::SameBits(camera, lastCamera)) {
        known = true;
        lastCamera = camera;
        lastFacing = eng::Quaternion::Euler(camera.eulerAngles());
    }
    return lastFacing;
}

}  // namespace

void GetVertexHight::Start() {
    LastFramePos = transform()->position();
    LastFrameRot = transform()->eulerAngles();
    velocity = LastFrameVelocity = AngleVelocity = LastFrameAngleVelocity = eng::Vector3::zero;
    MaxAmplitude = amplitude = eng::Vector2();
    time = 0.0f;
    if (!m_renderer) eng::Log::Error("Missing renderer");
}

bool GetVertexHight::isAccelerating() const {
    const float v = velocity.magnitude();
    const float lastV = LastFrameVelocity.magnitude();
    const float a = AngleVelocity.magnitude();
    const float lastA = LastFrameAngleVelocity.magnitude();
    // The equality cases make steady motion count as a push too, so the wobble does not fade while
    // the container moves at a constant speed. Slowing down on both counts is not a push.
    return v > lastV || a > lastA || (v == lastV && v != 0.0f) || (a == lastA && a != 0.0f);
}

eng::Vector2 GetVertexHight::getAmplitude(eng::Vector3 linear, eng::Vector3 angular) const {
    return {angular.z * AngleVelocityFactor - linear.x * VelocityFactor,
            -linear.z * VelocityFactor - angular.x * AngleVelocityFactor};
}

void GetVertexHight::Update() {
    const float dt = eng::Time::deltaTime();
    // A frame without time has no velocity; the motion is measured over the next one.
    if (!(dt > 0.0f)) return;
    const eng::Vector3 position = transform()->position();
    const eng::Vector3 angles = transform()->eulerAngles();
    velocity = (position - LastFramePos) / dt;
    AngleVelocity = (angles - LastFrameRot) / dt;
    LastFramePos = position;
    LastFrameRot = angles;

    if (isAccelerating()) {
        // Restarting the clock puts the fade back to its beginning, so it runs its full length
        // from the last push.
        time = 0.0f;
        const eng::Vector2 target = getAmplitude(velocity, AngleVelocity);
        // Goes half of the way to the target in each pushing frame, which softens jerks: from 0
        // towards a steady 1 it takes 0.5, 0.75, 0.875.
        MaxAmplitude = MaxAmplitude + (target - MaxAmplitude) * 0.5f;
    }
    // Stored after isAccelerating has compared them; earlier, the velocities would be compared
    // with themselves.
    LastFrameVelocity = velocity;
    LastFrameAngleVelocity = AngleVelocity;
    time += dt;
    // With RecoverySpeed 2, a quarter of a second after the push k is 0.5 and half the amplitude
    // is left; from half a second on it stays at zero.
    const float k = eng::Mathf::Clamp01(time * RecoverySpeed);
    amplitude = MaxAmplitude * (1.0f - k);

    if (velocity.sqrMagnitude() < kAtRest && AngleVelocity.sqrMagnitude() < kAtRest) {
        const float swing = std::sin(2.0f * eng::Mathf::PI * speed * time);
        MaxHeightInX = amplitude.x * swing;
        MaxHeightInZ = amplitude.y * swing;
    } else {
        MaxHeightInX = amplitude.x;
        MaxHeightInZ = amplitude.y;
    }
    if (eng::Renderer* renderer = m_renderer.get())
        if (std::shared_ptr<eng::Material> material = renderer->sharedMaterial()) {
            // This writes to the shared material, so other renderers using the same one show these
            // heights as well.
            material->SetFloat("_MaxHeightInX", MaxHeightInX);
            material->SetFloat("_MaxHeightInZ", MaxHeightInZ);
        }
}

void Trail_offset::Start() {
    lowpos = transform()->position();
    if (eng::Renderer* renderer = GetComponent<eng::Renderer>()) mat = renderer->material();
}

void Trail_offset::Update() {
    // The old position must be taken before lowpos is overwritten, or the distance would be zero.
    poslow = lowpos;
    lowpos = transform()->position();
    posnew = lowpos;
    dis = eng::Vector3::Distance(poslow, posnew);
    offsetSize += dis;
    if (mat) mat->SetFloat("_offset_U", offsetSize * offset);
}

void Trail_offset::OnLowPosSave() {
    // Moves the starting point of the next measurement here, so a jump made just before this call
    // adds nothing to the scroll.
    lowpos = transform()->position();
}

void AnimationEventSetting::Start() {
    // When two entries have the same id, the later one wins. The map holds copies, so changes to
    // effectData after Start have no effect on spawning.
    for (const EffectData& entry : effectData) effectDict[entry.id] = entry;
}

void AnimationEventSetting::CreateEvent(int id) {
    auto it = effectDict.find(id);
    if (it == effectDict.end()) return;
    const EffectData& entry = it->second;
    eng::GameObject* copy = eng::Instantiate(entry.effect, transform());
    if (!copy) return;
    // The stored placement is relative to this object, the parent of the copy.
    copy->transform()->SetLocalPosition(entry.pos);
    copy->transform()->SetLocalEulerAngles(entry.rotation);
    copy->transform()->SetLocalScale(entry.scale);
    eng::Destroy(copy, kEffectLifetime);
}

void Fx_smok::Start() {
    StartCoroutine(Replay());
}

eng::Routine Fx_smok::Replay() {
    while (true) {
        if (eng::ParticleSystem* smoke = effect.get()) smoke->Play();
        co_await eng::WaitSeconds(7.0f);
    }
}

void RandomStateTag::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    // The upper bound is exclusive, hence the + 1: an idCount of 3 draws 1, 2 or 3. A count of
    // zero or less leaves the parameter alone.
    if (idCount > 0) animator.SetInteger(stateName, eng::Random::Range(1, idCount + 1));
}

void jiantou::UnlockTriangle(bool UnlockState) {
    if (eng::GameObject* green = shengjilv.get()) green->SetActive(UnlockState);
    if (eng::GameObject* grey = shengjihui.get()) grey->SetActive(!UnlockState);
}

void FaceToCamera::LateUpdate() {
    // Done in LateUpdate, after the Update calls of the frame, so a camera moved there is followed
    // without a frame's delay.
    if (const eng::Camera* camera = eng::Camera::main())
        transform()->SetRotation(FacingFor(camera->transform()->rotation()));
}

void CameraDepthMode::Start() {
    if (eng::Camera* camera = eng::Camera::main()) camera->SetDepthTextureMode(eng::DepthTextureMode::Depth);
}

void AdsBoard::Update() {
    StartCoroutine(OneFrame());
}

eng::Routine AdsBoard::OneFrame() {
    co_await eng::NextFrame();
}

void EffectManager::Start() {
    // Whole hours between the two dates, with the fraction dropped.
    jishi = eng::TruncToInt((eng::DateTime(2022, 4, 20) - dateTime).TotalHours());
}
