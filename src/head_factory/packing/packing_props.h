#pragma once
// Small props of the packing line that react to the goods passing by (`baozhuang`, `baozhuangzhi`,
// `zhishixiang`), the idle wanderer `NPCBase` that whoever drives it steps each frame, and `banyunHJ`, which
// does nothing.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/platform/random.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace eng

// Plays its effect and its animation for anything that enters its volume.
class baozhuang : public BaseBehavior {
public:
    eng::Ref<eng::ParticleSystem> par;
    eng::Ref<eng::Animator> an;

    void OnTriggerEnter(eng::Collider* other) override;
};

// The same for pieces and boxes ("zhizhikuai"), with two animations.
class baozhuangzhi : public BaseBehavior {
public:
    eng::Ref<eng::ParticleSystem> par;
    eng::Ref<eng::Animator> an;
    eng::Ref<eng::Animator> an2;

    void OnTriggerEnter(eng::Collider* other) override;
};

// A box whose look changes along the line: the third look in a volume tagged "baozhuang1", the second (and
// neither of the others) in one tagged "baozhuang".
class zhishixiang : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> zhishi1;
    eng::Ref<eng::GameObject> zhishi2;
    eng::Ref<eng::GameObject> zhishi3;

    void OnTriggerEnter(eng::Collider* other) override;
};

class banyunHJ : public BaseBehavior {};

class NPCBase : public BaseBehavior {
public:
    static constexpr float kArriveDistance = 1.0f;
    static constexpr float kWalkSpeed = 1.0f;

    // The idle places are this object's children.
    eng::Ref<eng::Transform> IdlePathParent;
    eng::Ref<eng::Transform> NowIdleTranform;
    int NowIdleIndex = 0;
    float NowIdleStandTime = 0.0f;
    float NowIdleStandMaxTime = 0.0f;
    bool GetIdleOnce = true;
    eng::Ref<eng::Animator> M_Animator;
    bool NoWalk = false;

    // Its own generator: a wanderer's whims must not shift the shared one, which chests and visitors draw.
    eng::Rng idleRandom{0x4E50};

    void Awake() override;
    // One frame of idling: stand, pick a place, walk there.
    void IdleDothing();
    // Within 1 of the place on the ground plane.
    bool GetTargetIsArrive() const;
    eng::Transform* GetIdleTranform();
    void ChangeIdle();
    void ChangeDothing();

private:
    void RenewStand();
};
