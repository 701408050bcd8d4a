#pragma once
// The packing line's conveyors and their machines. `liushuixian` puts one piece or box on its conveyor
// path when a worker sets one down, at one of the packing building's conveyor speeds, and keeps the
// packing-robot sound on until 6 s after the last. `qiege` is the cutter: a wheel tagged "zhishi" that
// touches it becomes three slices, one at once and then one every 0.3 s. `zhuangche` is the older loading
// dock, which pays 100 for each wheel it receives; `tong` notices contacts and does nothing with them.

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class Collider;
class ParticleSystem;
class PathCurve;
class Text;
}  // namespace eng

class liushuixianUI;
class shuju;

// Puts a copy of the template on the path, moving at the conveyor's speed; the copy stops at the path's end.
eng::GameObject* PutOnConveyor(const eng::Template& goods, eng::Transform* parent, eng::PathCurve* path,
                               float speed);

class liushuixian : public BaseBehavior {
public:
    eng::Template zhishijia;
    eng::Ref<eng::PathCurve> mubiao1;
    eng::Ref<liushuixianUI> lsx;
    // 1: goods move at the building's speed2, 2: at speed3, otherwise at their own speed.
    int a = 1;
    float m_fDuration = 6.0f;
    float m_fSoundTimer = 0.0f;
    bool m_bStartMachine = false;
    // Goods put on this conveyor since the scene started.
    long long spawned = 0;

    void shengcheng();
    void Update() override;
};

class qiege : public BaseBehavior {
public:
    static constexpr const char* kWheelTag = "zhishi";
    static constexpr int kSlicesPerWheel = 3;
    static constexpr float kSliceSeconds = 0.3f;

    eng::Template zhishijia;
    eng::Ref<eng::PathCurve> mubiao1;
    eng::Ref<liushuixianUI> lsx;
    eng::Ref<eng::Animator> an;
    eng::Ref<eng::ParticleSystem> par;
    int shuliang = 0;
    float time = 0.0f;

    void OnTriggerEnter(eng::Collider* other) override;
    void Update() override;
};

class zhuangche : public BaseBehavior {
public:
    eng::Ref<shuju> sj;
    eng::Ref<eng::Text> qian;

    void OnTriggerEnter(eng::Collider* other) override;
};

class tong : public BaseBehavior {
public:
    void OnTriggerEnter(eng::Collider* other) override { (void)other; }
};
