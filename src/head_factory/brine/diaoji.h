#pragma once
// The overhead crane of a brine pool. It lifts full racks from the pool's holders into empty soaking slots
// and soaked racks out of the slots onto the outfeed conveyor, moving straight at SpeedUp between stops. Its
// work at a stop is an animation whose events drive the four hand-overs through the relay diaoji2:
// 1 lift at a holder, 2 lower into a slot, 3 lift a soaked rack, 4 lower it onto the conveyor. What hangs on
// the hook between steps is saved ("st_full_rack_" / "st_complete_rack_" + "mechanical_arm_" + 1 or 2).
//
// States: 0 choose, 1 fetch a full rack, 2 lower it into a slot, 3 lift a soaked rack, 4 lower it onto the
// conveyor. Soaked racks come first; only one crane lowers onto the conveyor at a time (Mutex).

#include <string>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "head_factory/gather.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class yanshui;
class yanshui1;
class yanshui2;
class yanshuichi;

class diaoji : public BaseBehavior {
public:
    static constexpr float kPoll = 0.5f;
    // At a stop within about 0.1 units (squared distance).
    static constexpr float kStopDistance = 0.010000001f;

    std::vector<BuildId> builds1;
    std::vector<BuildId> builds2;
    std::vector<BuildId> builds3;
    eng::Ref<eng::Animator> an;
    eng::Ref<eng::Animator> an2;
    eng::Ref<yanshui2> yanshui;
    eng::Ref<yanshuichi> ysc;
    bool IsSecond = false;
    eng::Ref<diaoji> Mutex;
    float yanshi1 = 0.5f;

    int zhuangtai = 0;
    eng::Ref<eng::Transform> target;
    float time = 0.0f;
    float checkTime = 0.0f;
    float SpeedUp = 2.0f;
    int BuildNumber = 0;
    bool hasPlayedSound = false;
    std::string mechanicalArmTag = "mechanical_arm_";
    eng::Ref<::yanshui> nowStorage;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void TakeStep_1();
    void TakeStep_2();
    void TakeStep_3();
    void TakeStep_4();

    bool IsSoakingNeedFullRack(int needRack);
    int CurStorageFullRacks() const;
    int CurTakeRack() const;
    bool IsNeedFullRack();
    void PlayAni_1(const std::string& name, int value);
    void PlayAni_2(const std::string& name, int value);

    void LoadArchive();

    std::string FullKey() const;
    std::string CompleteKey() const;

    ::yanshui* Holder(std::size_t i) const;
    yanshui1* Slot(std::size_t i) const;

private:
    void Choose();
    void Fetch();
    void Lower();
    void Lift();
    void Drop();
    // True once at the target.
    bool MoveToTarget();
    bool AtTarget() const;
    bool StateDone(const char* name) const;
    void StopSound();
    int Slots() const;
    bool FirstGateOpen() const;
    // Puts what a restore could not place back; true when nothing is left.
    bool PlaceRestored();
    void ResumeWithLoad();

    // What a restore found on the hook and could not yet put back.
    int pendingFull_ = 0;
    int pendingComplete_ = 0;
};

// The relay on the crane model: its animation events call AniSetp with the step.
class diaoji2 : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    eng::Ref<diaoji> m_Crane;

    void Awake() override;
    void AniSetp(int Step);
};

// A crane part that follows the crane along z.
class diaoji3 : public BaseBehavior {
public:
    eng::Ref<eng::Transform> diaoji;

    void Update() override;
};
