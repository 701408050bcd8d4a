#pragma once
// Small components the level designers put on scene objects and effect templates of both worlds: a liquid
// wobble and a scrolling trail for the shaders, an effect spawner for animation events, a replayed smoke,
// random animation variants, billboards, the upgrade arrow of a building, and a few without any effect.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/platform/date_time.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace eng

// Drives the shader heights "_MaxHeightInX" and "_MaxHeightInZ" of a liquid from its container's motion:
// moving, the heights follow the velocities; at rest the surface swings and dies out.
class GetVertexHight : public BaseBehavior {
public:
    // The wobble is gone 1 / RecoverySpeed seconds after the last push.
    float RecoverySpeed = 1.0f;
    // Swings per second at rest.
    float speed = 1.0f;
    float VelocityFactor = 1.0f;
    float AngleVelocityFactor = 1.0f;
    eng::Ref<eng::Renderer> m_renderer;
    eng::Vector3 LastFramePos;
    eng::Vector3 LastFrameRot;
    eng::Vector3 velocity;
    eng::Vector3 LastFrameVelocity;
    eng::Vector3 AngleVelocity;
    eng::Vector3 LastFrameAngleVelocity;
    float MaxHeightInX = 0.0f;
    float MaxHeightInZ = 0.0f;
    eng::Vector2 MaxAmplitude;
    eng::Vector2 amplitude;
    float time = 0.0f;

    void Start() override;
    void Update() override;

    // This frame is a push: a speed grew, or stayed exactly the same without being zero.
    bool isAccelerating() const;
    eng::Vector2 getAmplitude(eng::Vector3 linear, eng::Vector3 angular) const;
};

// Scrolls the trail texture ("_offset_U") with the distance travelled.
class Trail_offset : public BaseBehavior {
public:
    eng::Vector3 poslow;
    eng::Vector3 posnew;
    std::shared_ptr<eng::Material> mat;
    float dis = 0.0f;
    float offset = 0.0f;
    eng::Vector3 lowpos;
    float offsetSize = 0.0f;

    void Start() override;
    void Update() override;
    void OnLowPosSave();
};

struct EffectData {
    int id = 0;
    eng::Template effect;
    eng::Vector3 pos;
    eng::Vector3 rotation;
    eng::Vector3 scale{1.0f, 1.0f, 1.0f};
};

// Spawns effects by id from animation events; each copy lives 5 s.
class AnimationEventSetting : public BaseBehavior {
public:
    static constexpr float kEffectLifetime = 5.0f;

    std::vector<EffectData> effectData;
    std::map<int, EffectData> effectDict;

    void Start() override;
    void CreateEvent(int id);
};

// Plays its smoke again every 7 s.
class Fx_smok : public BaseBehavior {
public:
    eng::Ref<eng::ParticleSystem> effect;

    void Start() override;

private:
    eng::Routine Replay();
};

// On an animator state: entering it sets the int parameter `stateName` to a random 1..idCount.
class RandomStateTag : public eng::StateMachineBehaviour {
public:
    std::string stateName = "RandomTag";
    int idCount = 3;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

// The upgrade arrow of a Head Factory building: green when an upgrade can be paid, grey otherwise.
class jiantou : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> shengjilv;
    eng::Ref<eng::GameObject> shengjihui;
    BAreaType bAreaType = BAreaType::Default;

    void UnlockTriangle(bool UnlockState);
};

// Turns the same side to the main camera.
class FaceToCamera : public BaseBehavior {
public:
    void LateUpdate() override;
};

// The main camera renders a depth texture, for shaders that read the scene depth.
class CameraDepthMode : public BaseBehavior {
public:
    void Start() override;
};

// Scripts without an effect anyone can see.
class AdsBoard : public BaseBehavior {
public:
    void Update() override;

private:
    eng::Routine OneFrame();
};

class EffectManager : public BaseBehavior {
public:
    // Never set.
    eng::DateTime dateTime;
    int jishi = 0;

    void Start() override;
};

class OutLineSync : public BaseBehavior {};
