#pragma once
// The two rack porters of the brine building, who carry racks by hand.
//
// NPChuojia, the empty-rack porter: empty racks from the recycler reach it through a gate; it collects up to
// three, carries them to the soaking area's empty-rack shelves and walks home. NPChuojia1, the pool-2
// porter: it takes one rack group off the pool-2 infeed belt, carries it to the pool-2 holders and walks
// home. Each saves what it carries ("st_empty_rack_carry_npc_01", "st_full_rack_carry_npc_02"); a restart
// puts those racks straight where they were going, and what finds no room stays in the porter's hands.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/actor_base.h"

namespace eng {
class Animator;
class Collider;
class Transform;
}  // namespace eng

class EmptyRackCheck;
class HJ;
class shuju;
class yanshui;
class yanshuichi;

// Walking and posing shared by both porters.
class RackPorter : public ActorBase {
public:
    static constexpr float kHolderReach = 0.25f;
    static constexpr float kHomeReach = 0.01f;
    static constexpr float kSetDown = 0.5f;
    static constexpr float kHomeRest = 0.6f;

    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> target2;
    eng::Ref<eng::GameObject> HJ;
    eng::Ref<eng::Animator> an;
    bool gongzuio = false;
    bool banyun = true;
    float time = 0.0f;
    int zhuangtai = 0;

protected:
    // One walking frame towards the goal; true once within reach (squared distance).
    bool WalkTo(eng::Transform* goal, float walkSpeed, float reach);
    void FaceRotationOf(const eng::Transform* goal);
    // Walks to a holder and waits there; true once, 0.5 s after arriving.
    bool SetDownAt(eng::Transform* goal, float walkSpeed);
    // Walks home and rests; true once, 0.6 s after arriving, when the porter is idle again at its spot.
    bool ReturnHome(float walkSpeed);
    void SetPose(int value);
    void RememberAnimatorSpeed();
    void ScaleAnimator();

    float baseAnimatorSpeed_ = 1.0f;
};

class NPChuojia : public RackPorter {
public:
    static constexpr int kMostCarried = 3;

    eng::Ref<EmptyRackCheck> emptyRackCheck;
    eng::Ref<yanshuichi> yanshui;
    std::vector<eng::Ref<::HJ>> yanshuiHJ;
    std::vector<eng::Ref<eng::GameObject>> trash;
    eng::Ref<::shuju> sj;
    float speed = 0.0f;
    bool change = false;
    bool change1 = true;
    int cheesecout = 0;
    int m_iCarryRackCount = 0;

    void Start() override;
    void Update() override;
    void OnTriggerStay(eng::Collider* other) override;

    bool IsCanPass() const;
    // Free places of the shelves, summed in order, stopping once the sum exceeds `stopAbove`.
    int FreePlaces(int stopAbove) const;

private:
    void Restore();
    void Emoji();
    void ShowStack();
    void SaveCarried();
    ::HJ* FirstShelfWithRoom() const;
    // Walk to the chosen shelf when one has room.
    bool SetOff();

    bool restored_ = false;
};

class NPChuojia1 : public RackPorter {
public:
    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kRestoreDelay = 3.0f;

    eng::Ref<EmptyRackCheck> rackCheck;
    eng::Ref<eng::Transform> handCheeseRacks;
    std::vector<eng::Ref<eng::GameObject>> builds1;
    int m_iCurCarryCount = 0;

    void Start() override;
    void Update() override;
    void OnTriggerStay(eng::Collider* other) override;

    bool IsCanPass() const;

private:
    void Restore();
    yanshui* FirstHolderWithRoom() const;
    yanshui* HolderOf(std::size_t i) const;
    void ShowHand();
    void SaveCarried();

    eng::Ref<yanshui> targetHolder_;
    bool restored_ = false;
};
